#pragma once
// The printed monthly hour timesheet (landscape): per worker the hours of
// every day of the month summed over the shifts, and the month's total.
// The timesheet screen sets the month and year, the period, and previews:
//
//     Form15()->H_Tabel->setParam("mnth", 1);
//     Form15()->H_Tabel->setParam("yea", 2026);
//     Form15()->setTitle("Январь 2026 г.");   // "Данные за: Январь 2026 г., все смены"
//     Form15()->preview();
#include "data/dataset.h"
#include "ui/report.h"

class TForm15 : public report::Report {
    Q_OBJECT
public:
    TForm15();

    // Parameters mnth (1..12) and yea; result fio, sd1 … sd31.
    zdb::Query *H_Tabel;
    // The period, shown after "Данные за:" at the top of the first page
    // with the words that the hours are those of all shifts together (the
    // screen it is printed from shows one shift at a time).
    void setTitle(const QString &period);
    // Opens H_Tabel when it is closed (closing it again afterwards), shows
    // the preview and waits until the user closes it.
    using report::Report::preview;
};

// The one timesheet layout, made on the first call.
TForm15 *Form15();
