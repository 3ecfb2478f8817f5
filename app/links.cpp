// The screens one area opens in another (forms/links.h), filled in once the
// screens are made.
#include "app/menus.h"
#include "forms/links.h"
#include "forms/pay/Unit19.h"
#include "forms/pay/Unit76.h"
#include "forms/pay/Unit78.h"
#include "forms/reports/Unit18.h"
#include "forms/supply/Unit65.h"

namespace links {

Links &links()
{
    static Links l;
    return l;
}

} // namespace links

void wireLinks()
{
    links::Links &l = links::links();
    l.summaryTimesheet = [](int month, int year, int kind) { Form78->openFor(kind, month, year); };
    l.shiftTimesheet = [](int month, int year) { Form19->openFor(month, year); };
    l.timeWork = [](const QDate &day) { Form76->openFor(day); };
    l.summaryReports = [](const QDate &from, const QDate &to) { Form18->showFor(from, to); };
    l.purchaseLinesInto = [](int order) { return Form65->takeInto(order); };
}
