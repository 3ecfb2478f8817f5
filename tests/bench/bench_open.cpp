// How fast the shared item list opens, against a raw libpq fetch of the same
// SQL in the same run, how much memory its snapshot holds against libpq's
// result, and how long one search keystroke takes on it.  Prints medians and
// ratios; it is a measurement, not a test.
//
// Memory is what the C heap holds once the result is read and kept (bytes in
// use, small and large blocks, before and after), for libpq's PGresult and for
// the dataset alike.
#include "data/Unit6.h"
#include "data/connection.h"
#include "data/dataset.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTextStream>

#include "tests/bench/session.h"

#include <libpq-fe.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <vector>

static double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const BenchDb db = benchDb(argc, argv);
    const int runs = argc > 2 ? atoi(argv[2]) : 7;

    TDataModule6 dm(nullptr, false);
    dm.ADO_DB->setConnectionString(db.odbc() + qEnvironmentVariable("BENCH_OPTS"));
    dm.ADO_DB->open();
    const QString sql = TDataModule6::inventoryItemsSql();

    PGconn *pg = connectRaw(db);
    if (!pg) {
        return 1;
    }
    const QByteArray sqlUtf8 = sql.toUtf8();

    std::vector<double> tPq, tOurs, tQt, tKey, tKey2, tItem, tSort;
    int rows = 0, cols = 0;
    auto heap = [] {
        const struct mallinfo2 m = mallinfo2();
        return double(m.uordblks + m.hblkhd);
    };
    double memPq = 0, memOurs = 0, memPqOwn = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        const double heap0 = heap();
        t.start();
        PGresult *r = PQexec(pg, sqlUtf8.constData());
        const int n = PQntuples(r), m = PQnfields(r);
        size_t bytes = 0;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < m; ++j)
                bytes += PQgetisnull(r, i, j) ? 0 : strlen(PQgetvalue(r, i, j));
        const double read = t.nsecsElapsed() / 1e6;
        memPq = heap() - heap0;
        memPqOwn = double(PQresultMemorySize(r));
        t.restart();
        PQclear(r);
        tPq.push_back(read + t.nsecsElapsed() / 1e6);
        rows = n;
        cols = m;
        (void)bytes;

        // Screens close their lists when they close; opening is what the
        // user waits for.
        dm.inventory_items->close();
        const double heap1 = heap();
        t.restart();
        dm.inventory_items->open();
        tOurs.push_back(t.nsecsElapsed() / 1e6);
        memOurs = heap() - heap1;

        if (run < 3 && qEnvironmentVariableIsEmpty("BENCH_SKIP_QT")) {
            t.restart();
            QSqlQuery q(dm.ADO_DB->database());
            q.setForwardOnly(true);
            q.setNumericalPrecisionPolicy(QSql::HighPrecision);
            q.exec(sql);
            int k = 0;
            while (q.next()) {
                for (int j = 0; j < cols; ++j)
                    (void)q.value(j);
                ++k;
            }
            tQt.push_back(t.nsecsElapsed() / 1e6);
        }

        // The item list sorts by name and kind when it is shown.
        t.restart();
        dm.inventory_items->setSort(QStringLiteral("marka, s_nom ASC"));
        tSort.push_back(t.nsecsElapsed() / 1e6);

        // One keystroke in the search box, then the second one.
        t.restart();
        dm.inventory_items->setFilterText(QStringLiteral("marka like 'К%'"));
        dm.inventory_items->setFiltered(true);
        tKey.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        dm.inventory_items->setFilterText(QStringLiteral("marka like 'Кр%'"));
        tKey2.push_back(t.nsecsElapsed() / 1e6);
        // The item list's own search: processes and name, or kind, containing the text.
        t.restart();
        dm.inventory_items->setFilterText(QStringLiteral("tp_cnt>0 and marka like '%Кр%' or s_nom like '%Кр%'"));
        tItem.push_back(t.nsecsElapsed() / 1e6);
        dm.inventory_items->setFiltered(false);
        dm.inventory_items->setSort(QString());
    }
    PQfinish(pg);

    if (tQt.empty()) tQt.push_back(0);
    const double pq = median(tPq), ours = median(tOurs), qt = median(tQt), key = median(tKey), key2 = median(tKey2),
                 item = median(tItem), sort = median(tSort);
    QTextStream out(stdout);
    out << "inventory_items: " << rows << " rows x " << cols << " columns, " << runs << " runs (medians)\n";
    const double mb = 1024.0 * 1024.0;
    out << QStringLiteral("  raw libpq, every cell read     %1 ms  (1.00x)\n").arg(pq, 8, 'f', 1);
    // The server's own time drifts with the machine's load between runs; the
    // ratio of each run's pair (libpq, then the dataset) drifts less.
    std::vector<double> paired;
    for (size_t i = 0; i < tPq.size(); ++i)
        paired.push_back(tOurs[i] / tPq[i]);
    out << QStringLiteral("  P1 dataset open                %1 ms  (%2x raw libpq, %3x the median of each run's ratio; "
                          "goal at most 1.25x)\n")
               .arg(ours, 8, 'f', 1).arg(ours / pq, 0, 'f', 2).arg(median(paired), 0, 'f', 2);
    if (qt > 0)
        out << QStringLiteral("  Qt ODBC QSqlQuery, cell by cell %1 ms  (%2x raw libpq)\n").arg(qt, 7, 'f', 1).arg(qt / pq, 0, 'f', 2);
    out << QStringLiteral("  libpq result in memory         %1 MB  (its own count %2 MB)\n")
               .arg(memPq / mb, 8, 'f', 1).arg(memPqOwn / mb, 0, 'f', 1);
    out << QStringLiteral("  P1 dataset in memory           %1 MB  (%2x libpq; goal at most 2x)\n")
               .arg(memOurs / mb, 8, 'f', 1).arg(memOurs / memPq, 0, 'f', 2);
    out << QStringLiteral("  sort \"marka, s_nom ASC\"          %1 ms\n").arg(sort, 8, 'f', 1);
    out << QStringLiteral("  P2 search keystroke 'К'        %1 ms  (1/%2 of the open; goal at most 1/20)\n").arg(key, 8, 'f', 2).arg(ours / key, 0, 'f', 0);
    out << QStringLiteral("  P2 search keystroke 'Кр'       %1 ms  (1/%2 of the open; goal at most 1/20)\n").arg(key2, 8, 'f', 2).arg(ours / key2, 0, 'f', 0);
    out << QStringLiteral("  P2 item list search 'Кр'       %1 ms  (1/%2 of the open; goal at most 1/20)\n").arg(item, 8, 'f', 2).arg(ours / item, 0, 'f', 0);
    return 0;
}
