// How long the printed reports take on last month of the large data set: the
// monthly timesheet and each period report written to PDF, against the time
// of opening the report's own query.  Prints medians and ratios; it is a
// measurement, not a test.
#include "data/Unit6.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "forms/reports/Unit15.h"
#include "forms/reports/Unit16.h"
#include "forms/reports/Unit17.h"
#include "forms/reports/Unit20.h"
#include "forms/reports/Unit21.h"
#include "forms/reports/Unit25.h"
#include "tests/bench/benchdb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

// Sorts a copy and takes the element at index size / 2, so an even count gives the upper of the
// two middle values: 4, 1, 3, 2 sorts to 1, 2, 3, 4 and yields 3.
static double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One report's line in the table: rows and pages come from the last run, while query and render
// hold median milliseconds over all runs.
struct Figure {
    QString name;
    int rows = 0;
    int pages = 0;
    double query = 0;
    double render = 0;
};

// Opens the report's query, then writes the report to PDF, runs times.
static Figure measure(const QString &name, report::Report *r, int runs, const QString &pdf)
{
    std::vector<double> tq, tr;
    Figure f;
    f.name = name;
    for (int run = 0; run < runs; ++run) {
        zdb::Query *q = r->dataset();
        // Closing first makes the timed open fetch from the server again instead of finding the
        // dataset already open from the previous run or from its screen.
        q->close();
        QElapsedTimer t;
        t.start();
        q->open();
        tq.push_back(t.nsecsElapsed() / 1e6);
        f.rows = q->recordCount();
        // The PDF time starts only after the query is open, so it covers writing the layout from
        // rows already fetched, not the fetch itself.
        t.restart();
        f.pages = report::writePdf(r->layout, *q, pdf);
        tr.push_back(t.nsecsElapsed() / 1e6);
        // Left closed so that the next run, and the next report, start from the same state.
        q->close();
    }
    f.query = median(tq);
    f.render = median(tr);
    return f;
}

int main(int argc, char *argv[])
{
    // Without a display the offscreen platform is used; a platform already set in the environment
    // is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 2 ? atoi(argv[2]) : 3;

    TDataModule6 dm(nullptr, false);
    dm.ADO_DB->setConnectionString(benchDb(argc, argv).odbc());
    dm.ADO_DB->open();

    // The first day of the current month; stepping back one month crosses the year, so a day in
    // January gives the first of December of the year before.
    const QDate thisMonth(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    const QDate lastMonth = thisMonth.addMonths(-1);
    QTemporaryDir dir;

    std::vector<Figure> figures;
    // The timesheet takes its month as a month number and a year, while the period reports below
    // take a start and an end date.
    Form15()->H_Tabel->setParam(QStringLiteral("mnth"), lastMonth.month());
    Form15()->H_Tabel->setParam(QStringLiteral("yea"), lastMonth.year());
    Form15()->setTitle(lastMonth.toString(QStringLiteral("MM.yyyy")));
    figures.push_back(measure(QStringLiteral("timesheet (15)"), Form15(), runs, dir.filePath(QStringLiteral("15.pdf"))));

    const std::vector<std::pair<QString, report::Report *>> period{
        {QStringLiteral("workers (16)"), Form16()},
        {QStringLiteral("products (17)"), Form17()},
        {QStringLiteral("workers in detail (20)"), Form20()},
        {QStringLiteral("products in detail (21)"), Form21()},
        {QStringLiteral("requests (25)"), Form25()},
    };
    for (const auto &[name, r] : period) {
        r->dataset()->setParam(QStringLiteral("data1"), lastMonth);
        r->dataset()->setParam(QStringLiteral("data2"), thisMonth);
        r->setTitle(QStringLiteral("   %1 с %2 по %3").arg(name, lastMonth.toString(QStringLiteral("dd.MM.yyyy")),
                                                            thisMonth.toString(QStringLiteral("dd.MM.yyyy"))));
        // Each report's PDF is named after its layout, so the reports write separate files in the
        // temporary directory.
        figures.push_back(measure(name, r, runs, dir.filePath(r->layout.name + QStringLiteral(".pdf"))));
    }
    QSqlDatabase db = dm.ADO_DB->database();
    // The half-open range from the first of last month up to, not including, the first of this
    // month takes in every day of last month and nothing of this one.
    const int records = int(zdb::fetchAll(db,
                                          QStringLiteral("select count(*) from accounts_dep.smena where data >= '%1' and data < '%2'")
                                              .arg(lastMonth.toString(Qt::ISODate), thisMonth.toString(Qt::ISODate)))
                                .value(0, 0).toLongLong());

    QTextStream out(stdout);
    out << "reports of " << lastMonth.toString(QStringLiteral("MM.yyyy")) << ": " << records << " work records, "
        << runs << " runs (medians)\n";
    out << QStringLiteral("  %1 %2 %3 %4 %5  %6\n")
               .arg(QStringLiteral("report"), -26).arg(QStringLiteral("rows"), 7).arg(QStringLiteral("pages"), 6)
               .arg(QStringLiteral("query ms"), 9).arg(QStringLiteral("PDF ms"), 9).arg(QStringLiteral("PDF / query"));
    const Figure *largest = nullptr;
    for (const Figure &f : figures) {
        out << QStringLiteral("  %1 %2 %3 %4 %5  %6x\n")
                   .arg(f.name, -26).arg(f.rows, 7).arg(f.pages, 6).arg(f.query, 9, 'f', 1).arg(f.render, 9, 'f', 1)
                   .arg(f.render / f.query, 0, 'f', 2);
        // The timesheet, always first, is left out; on equal page counts the earlier report is
        // kept because the comparison is strict.
        if (&f != &figures.front() && (!largest || f.pages > largest->pages))
            largest = &f;
    }
    out << QStringLiteral("  the month's timesheet: PDF %1x its query; the largest period report (%2): PDF %3x its query\n")
               .arg(figures.front().render / figures.front().query, 0, 'f', 2)
               .arg(largest->name)
               .arg(largest->render / largest->query, 0, 'f', 2);
    out << "goal: a report written to PDF in at most 2x the time of its query\n";
    return 0;
}
