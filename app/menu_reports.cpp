// The production journal's "Отчеты" → "Сводные отчеты": the period reports,
// for the period the journal chose; the timesheet's printout.
#include "app/menus.h"
#include "forms/pay/Unit19.h"
#include "forms/reports/Unit15.h"

void wireReports()
{
    // The timesheet screen's "Печать": the month's printed timesheet.
    TForm19::printTimesheet = [](int month, int year) {
        TForm15 *layout = Form15();
        layout->H_Tabel->close();
        layout->H_Tabel->setParam(QStringLiteral("mnth"), month);
        layout->H_Tabel->setParam(QStringLiteral("yea"), year);
        layout->setTitle(TForm19::monthNames().value(month - 1) + QLatin1Char(' ') + QString::number(year)
                         + QStringLiteral(" г."));
        layout->preview(Form19);
    };
}
