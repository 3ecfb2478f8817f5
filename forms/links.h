#pragma once
// The screens one area opens in another, in one place: the program fills
// these in when it makes the screens (app/links.cpp), and a screen reaches
// another area's screen only through here, so the areas never include one
// another.  An item or button whose link is empty stays disabled.
#include <QDate>
#include <functional>
#include <optional>

namespace links {

struct Links {
    // The production journal's menu and its time-work button.
    std::function<void(int month, int year, int kind)> summaryTimesheet;   // kinds 0, 7777, 7778, -1 (all)
    std::function<void(int month, int year)> shiftTimesheet;
    std::function<void(const QDate &from, const QDate &to)> summaryReports;
    std::function<void(const QDate &day)> timeWork;
    // The receipt lines' "Заявка": purchase lines in buying chosen and taken
    // into the order; the purchase request of the last one, nothing when the
    // user chose none.
    std::function<std::optional<int>(int order)> purchaseLinesInto;
};

Links &links();

} // namespace links
