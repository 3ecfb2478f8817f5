// The production journal's "Отчеты" → "Сводные отчеты": the period reports,
// for the period the journal chose.
#include "app/menus.h"
#include "forms/production/Unit45.h"
#include "forms/reports/Unit18.h"

void wireReports()
{
    TForm45::openers().summaryReports = [](const QDate &from, const QDate &to) { Form18->showFor(from, to); };
}
