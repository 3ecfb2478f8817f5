// How fast a month's hour timesheet is rebuilt the way the timesheet screen
// rebuilds it (the month's rows locked and emptied, then a statement a day,
// through the program's own connection and rolled back afterwards), against
// one set-based statement computing the same cells through raw libpq.
// Prints medians and the ratio; it is a measurement, not a test.
#include "data/Unit6.h"
#include "ui/action.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "ui/spreadsheet.h"
#include "data/sqltext.h"
#include "forms/pay/Unit19.h"
#include "tests/support/xlsxread.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTextStream>

#include "tests/bench/session.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>
#include <vector>

static double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The database name is the first argument (read inside benchDb) and the run count the second, five
// when absent.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const BenchDb db = benchDb(argc, argv);
    const int runs = argc > 2 ? atoi(argv[2]) : 5;
    // The first day of the month before the current one; days is that month's length and bounds
    // the day-by-day rebuild below.
    const QDate first = QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1).addMonths(-1);
    const int days = first.daysInMonth();

    TDataModule6 dm(nullptr, false);
    dm.ADO_DB->setConnectionString(db.odbc());
    dm.ADO_DB->open();

    // connectRaw has already printed the reason on standard error when it returns null, so the
    // benchmark just ends with 1.
    PGconn *pg = connectRaw(db);
    if (!pg) {
        return 1;
    }
    // Every cell of the month in one statement: hours per worker, shift and day.
    QString cells = QStringLiteral("select w_id, smena");
    // There are always 31 day columns, whatever the month's length; a day past the month's end
    // matches no row, so its sum is null.
    for (int d = 1; d <= 31; ++d)
        cells += QStringLiteral(", sum(time) filter (where extract(day from data) = %1) as d%1").arg(d);
    // The range is half-open, from the first of the month up to but not including the first of the
    // next month.
    cells += QStringLiteral(" from accounts_dep.smena where data >= '%1' and data < '%2' group by w_id, smena")
                 .arg(first.toString(Qt::ISODate), first.addMonths(1).toString(Qt::ISODate));
    const QByteArray cellsSql = cells.toUtf8();

    std::vector<double> tSet, tRebuild;
    int rows = 0;
    qint64 records = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        PGresult *r = PQexec(pg, cellsSql.constData());
        rows = PQntuples(r);
        PQclear(r);
        // The timed set-based result keeps only rows, the number of worker-shift groups; the cell
        // values are discarded.
        tSet.push_back(t.nsecsElapsed() / 1e6);

        t.restart();
        {
            zdb::Transaction tx;   // rolled back: the month stays as it was
            zdb::Query step;
            // The rebuild is begin, one rebuild_day per day of the month in order, then end. The
            // single query is closed before each new statement is set and opened again.
            step.setSql(QStringLiteral("select accounts_dep.rebuild_begin(%1, %2) as r").arg(first.month()).arg(first.year()));
            step.open();
            for (int d = 1; d <= days; ++d) {
                step.close();
                step.setSql(QStringLiteral("select accounts_dep.rebuild_day(") + sql::date(first.addDays(d - 1))
                            + QStringLiteral(") as r"));
                step.open();
            }
            step.close();
            step.setSql(QStringLiteral("select accounts_dep.rebuild_end(%1, %2) as r").arg(first.month()).arg(first.year()));
            step.open();
        }
        // Taken after the block closes, so the time includes destroying tx as well as the
        // statements.
        tRebuild.push_back(t.nsecsElapsed() / 1e6);
    }
    // The record count is taken once, after every timed run, on the raw session.
    PGresult *r = PQexec(pg, QStringLiteral("select count(*) from accounts_dep.smena where data >= '%1' and data < '%2'")
                                 .arg(first.toString(Qt::ISODate), first.addMonths(1).toString(Qt::ISODate)).toUtf8());
    records = QByteArray(PQgetvalue(r, 0, 0)).toLongLong();
    PQclear(r);
    PQfinish(pg);

    // The month's timesheet to a workbook, against its query alone, and a
    // workbook of 100,000 rows; both read back whole.
    std::vector<double> tQuery, tExport, tBig;
    int sheetRows = 0, bigRows = 0;
    // The opener is set once, before the loop, so every spreadsheet written below goes through it.
    TSpreadsheet::opener() = [](const QString &) { return true; };
    for (int run = 0; run < runs; ++run) {
        zdb::Query hours;
        hours.setSql(TForm19::hoursSql());
        hours.setParam(QStringLiteral("mnth"), first.month());
        hours.setParam(QStringLiteral("yea"), first.year());
        QElapsedTimer t;
        t.start();
        hours.open();
        tQuery.push_back(t.nsecsElapsed() / 1e6);
        TSpreadsheet x;
        x.OpenExcel(QString());
        TForm19::writeTimesheet(x, &hours, QStringLiteral("Timesheet"), nullptr);
        x.ShowExcel(true);
        // The timer is not restarted after the query, so the export time includes the query time
        // and its ratio to the query alone is at least 1.
        tExport.push_back(t.nsecsElapsed() / 1e6);
        // Reading the workbook back happens after the timing, so it is not counted.
        sheetRows = xlsx::read(x.fileName()).rows;

        t.restart();
        TSpreadsheet big;
        big.OpenExcel(QString());
        // Each row gets five cells; the first cycles through 977 names, and the fourth is r times
        // 0.25, so row 6 writes "1.5".
        for (int r = 1; r <= 100000; ++r) {
            big.WriteCell(1, 1, r, QStringLiteral("Изделие %1").arg(r % 977), true, true);
            big.WriteCell(1, 2, r, QStringLiteral("Покраска"), true, true);
            big.WriteCell(1, 3, r, QStringLiteral("Готовая продукция"), true, true);
            big.WriteCell(1, 4, r, QString::number(r * 0.25), false, true);
            big.WriteCell(1, 5, r, QString::number(r), false, true);
        }
        big.ShowExcel(true);
        tBig.push_back(t.nsecsElapsed() / 1e6);
        bigRows = xlsx::read(big.fileName()).rows;
    }

    // The printed ratio is rebuild over set: 300 ms against 20 ms prints 15.00x.
    const double set = median(tSet), rebuild = median(tRebuild);
    QTextStream out(stdout);
    out << QStringLiteral("Timesheet of %1.%2: %3 work records, %4 worker-shift rows, median of %5 runs\n")
               .arg(first.month()).arg(first.year()).arg(records).arg(rows).arg(runs);
    out << QStringLiteral("  one set-based statement (libpq)   %1 ms\n").arg(set, 7, 'f', 1);
    out << QStringLiteral("  rebuild as the screen does it     %1 ms  (%2x)\n").arg(rebuild, 7, 'f', 1).arg(rebuild / set, 0, 'f', 2);
    out << QStringLiteral("Timesheet of the month to a workbook: %1 rows read back\n").arg(sheetRows);
    out << QStringLiteral("  its query alone                   %1 ms\n").arg(median(tQuery), 7, 'f', 1);
    out << QStringLiteral("  query and workbook written        %1 ms  (%2x)\n")
               .arg(median(tExport), 7, 'f', 1).arg(median(tExport) / median(tQuery), 0, 'f', 2);
    out << QStringLiteral("A workbook of 100,000 rows of 5 cells: %1 rows read back, %2 ms\n")
               .arg(bigRows).arg(median(tBig), 0, 'f', 1);
    return 0;
}
