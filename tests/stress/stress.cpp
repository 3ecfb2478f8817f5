// Many users at once on the same rows.  Each round sets up fresh contended
// rows (a receipt order, request lines wanting more material than is free, a
// line in production, a made line on a shipment document, purchase lines),
// then starts several workers, each a process of its own with its own
// connection, doing the plant's actions on those rows at the same time: the
// server functions the screens call, one action per transaction.  After the
// round the database's invariants are checked.
//
//   zelvar_stress [--rounds N] [--workers W] [--actions A] [--variant V] [--no-history] [--spread]
//                 [--pace MS]
//
// --spread gives each worker rows of its own instead: its own material,
// paint and product with their stock rows and process, its own two shop-floor
// workers, request, orders and shipment, so that no two workers wait for
// each other's rows; the month's timesheet, which is the whole plant's, is
// rebuilt by one of them only, as by the plant's one economist.
//
// --pace MS makes each worker a user at work rather than a script: before
// each action it waits a random time, MS milliseconds on average (an
// exponential wait, at most five times MS), as a user reads the list and
// types.  Without it the workers act back to back, which measures how many
// actions the server and the machine can take at all.
//
// Every action is timed from the list read before it to its commit; the
// program prints, per kind of action, how many ran and their median and
// 95th-percentile times (lines "kind NAME COUNT MEDIAN_MS P95_MS").
//
// Each worker's action is named as the program names its actions, so the
// history of changes keeps it; --no-history switches the history's triggers
// off on the round's database (as its owner), for scripts/bench.sh to
// compare.
// CTest runs it short; by hand a long run is e.g. --rounds 40 --workers 8
// --actions 60.  Exit status 1 on any invariant violation, deadlock or
// unexpected error.
#include "ui/action.h"
#include "data/dataset.h"
#include "data/odbchandle.h"
#include "tests/support/plant/shipping.h"
#include "tests/support/testdb.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace {

// The items, stock rows and workers a round's rows are made of: the
// fixture's, or a worker's own with --spread.
struct Items {
    int material = 201, paint = 202, product = 203;
    int materialRow = 601, paintRow = 603;
    int worker1 = 11, worker2 = 12;
};

// What one round works on.
struct Round {
    Items items;
    int order = 0;          // raw receipt order with unaccepted lines
    int takeOrder = 0;      // receipt order purchase lines are taken into
    int workLine = 0;       // line in production
    int shipDoc = 0;        // request of the made line
    int shipmentDoc = 0;    // shipment document
    QString toReserve;      // request lines waiting for material, comma separated
    QString purchaseLines;  // purchase lines in buying
};

struct Tally {
    qint64 done = 0, refused = 0, timeouts = 0, deadlocks = 0, other = 0;
};

int arg(const QStringList &args, const QString &name, int fallback)
{
    const int i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args[i + 1].toInt() : fallback;
}

QString one(QSqlDatabase &db, const QString &sql)
{
    const zdb::Result r = zdb::fetchAll(db, sql);
    return r.isEmpty() ? QString() : zdb::cellString(r.value(0, 0));
}

QStringList column(QSqlDatabase &db, const QString &sql)
{
    QStringList out;
    const zdb::Result r = zdb::fetchAll(db, sql);
    for (int i = 0; i < r.rowCount(); ++i)
        out << zdb::cellString(r.value(i, 0));
    return out;
}

// A worker's own material, paint and product (with its process and stock
// rows) and two workers of its own, copied from the fixture's.
Items ownItems(QSqlDatabase &db, int w)
{
    Items it;
    auto copyItem = [&](int from) {
        return one(db, QString("insert into cmn_inventory_items.inventory_items(marka, id_type, id_nom, id_msm, massa, "
                               "ral, ral_cons, cost_price) select marka || ' %1', id_type, id_nom, id_msm, massa, ral, "
                               "ral_cons, cost_price from cmn_inventory_items.inventory_items where id = %2 returning id")
                           .arg(w).arg(from)).toInt();
    };
    it.material = copyItem(201);
    it.paint = copyItem(202);
    it.product = copyItem(203);
    zdb::execute(db, QString("insert into cmn_gds_and_srv.gds_attr(i_id, f_color_qty) values (%1, 0.2)").arg(it.product));
    const QString proc = one(db, QString("insert into mnf_proc_tech.proc_tech(s_caption, id_inventory_items, id_gds) "
                                         "values ('Кронштейн %1', %2, %3) returning id")
                                     .arg(w).arg(it.product).arg(it.material));
    zdb::execute(db, QString("insert into mnf_operation.operation(id_proc_tech, id_type, id_state, id_inventory_items, price, "
                             "orderby) select %1, id_type, id_state, %2, price, orderby from mnf_operation.operation "
                             "where id_proc_tech = 301 order by orderby").arg(proc).arg(it.product));
    it.materialRow = one(db, QString("insert into stk_stocks.stock(id_stock, id_ii, id_ral, count, reserve, price) "
                                     "values (101, %1, 0, 100, 0, 50) returning id").arg(it.material)).toInt();
    it.paintRow = one(db, QString("insert into stk_stocks.stock(id_stock, id_ii, id_ral, count, reserve, price) "
                                  "values (101, %1, 0, 10, 0, 400) returning id").arg(it.paint)).toInt();
    auto copyPerson = [&](int from) {
        return one(db, QString("insert into cmn_contractor.person(s_caption, b_employee, id_staffpos, id_department, "
                               "id_role) select s_caption || ' %1', b_employee, id_staffpos, id_department, id_role "
                               "from cmn_contractor.person where id = %2 returning id").arg(w).arg(from)).toInt();
    };
    it.worker1 = copyPerson(11);
    it.worker2 = copyPerson(12);
    return it;
}

// Fresh rows, made through the same server functions the screens use.
Round setUp(QSqlDatabase &db, int round, const Items &items = Items())
{
    Round r;
    r.items = items;
    auto id = [&](const QString &sql) { return one(db, sql).toInt(); };
    const QString material = QString::number(items.material), paint = QString::number(items.paint),
                  product = QString::number(items.product);
    const QString materialRow = QString::number(items.materialRow), paintRow = QString::number(items.paintRow);
    const QString doc = one(db, "insert into mnf_app.app_doc(id_jur_person, id_person, d_mnf, d_out) "
                                "values (1, 2, current_date, current_date + 7) returning id");
    // A line in production and a made line received into the finished-goods store.
    const QString shipDoc = one(db, "insert into mnf_app.app_doc(id_jur_person, id_person, d_mnf, d_out) "
                                    "values (1, 2, current_date, current_date + 7) returning id");
    r.shipDoc = shipDoc.toInt();
    zdb::execute(db, "update stk_stocks.stock set count = reserve + 100 where id = " + materialRow + ";"
                     "update stk_stocks.stock set count = reserve + 10 where id = " + paintRow);
    const QString spec = product + ", %1, %2, " + paint + ", " + material + ", 1500, 0";
    r.workLine = id("select mnf_app.ins_app_spec(" + spec.arg(10).arg(doc) + ")");
    const int made = id("select mnf_app.ins_app_spec(" + spec.arg(6).arg(shipDoc) + ")");
    zdb::execute(db, "insert into mnf_app.app_spec_ship(id_ii, id_app_doc, id_ral, cnt) values (" + product + ", "
                         + shipDoc + ", " + paint + ", 6)");
    for (int line : {r.workLine, made}) {
        zdb::execute(db, QString("select stk_stocks.reserve(%1, (select cnt from mnf_app.app_spec where id = %1), 101, 101)")
                             .arg(line));
        zdb::execute(db, QString("select stk_stocks.issue_to_production(%1)").arg(line));
    }
    for (int op = 0; op < 3; ++op)
        zdb::execute(db, QString("select accounts_dep.save_work(%1, %2, current_date, 2, 6, 0, 1, false)")
                             .arg(made).arg(items.worker1));
    const int fg = id("insert into stk_stocks.stock_in(date_in, id_department) values (current_date, 121) returning id");
    zdb::execute(db, QString("select mnf_app.mark_for_receipt(%1, %2)").arg(made).arg(fg));
    zdb::execute(db, QString("select stk_stocks.receive_finished(%1, %2, true)").arg(fg).arg(made));
    r.shipmentDoc = id("insert into stk_stocks.stock_out(id_jur_pers, id_person, date_out, state) "
                       "values (1, 2, current_date, 0) returning id");

    // Four lines of ten brackets (25 kg of sheet, 2 kg of paint each) and
    // free stock for two of them.
    QStringList lines;
    for (int i = 0; i < 4; ++i)
        lines << one(db, "select mnf_app.ins_app_spec(" + spec.arg(10).arg(doc) + ")");
    zdb::execute(db, "insert into mnf_app.app_spec_ship(id_ii, id_app_doc, id_ral, cnt) values (" + product + ", " + doc
                         + ", " + paint + ", 50)");
    zdb::execute(db, "update stk_stocks.stock set count = reserve + 50 where id = " + materialRow + ";"
                     "update stk_stocks.stock set count = reserve + 4 where id = " + paintRow);
    r.toReserve = lines.join(',');

    // A receipt order of eight lines of sheet.
    r.order = id("insert into stk_stocks.stock_in(date_in, id_department) values (current_date, 101) returning id");
    zdb::execute(db, QString("insert into stk_stocks.spec_in(id_stock_in, id_gds, id_msm, cnt_gds, price) "
                             "select %1, %3, 1, 5, %2 from generate_series(1, 8)").arg(r.order).arg(50 + round)
                         .arg(items.material));
    // A purchase request of six lines in buying, and an order to take them into.
    const int purchase = id("insert into stk_purchase.purchase_doc(id_person, d_in, state) values (2, current_date, 1) "
                            "returning id");
    r.purchaseLines = column(db, QString("insert into stk_purchase.purchase_spec(id_purchase_doc, id_gds, cnt, gds_price, "
                                         "state) select %1, %2, 3, 55, 1 from generate_series(1, 6) returning id")
                                     .arg(purchase).arg(items.material)).join(',');
    r.takeOrder = id("insert into stk_stocks.stock_in(date_in, id_department) values (current_date, 101) returning id");
    return r;
}

// ------------------------------------------------------------------ worker

QString pickOf(QRandomGenerator &rnd, const QStringList &ids)
{
    return ids.isEmpty() ? QString() : ids[rnd.bounded(int(ids.size()))];
}

int worker(const QStringList &args)
{
    QTextStream out(stdout);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"));
    db.setDatabaseName(qEnvironmentVariable("ZELVAR_STRESS_CONNECTION"));
    if (!db.open()) {
        std::fprintf(stderr, "worker cannot connect: %s\n", qPrintable(db.lastError().text()));
        return 2;
    }
    zdb::odbc::prepare(db);
    Round r;
    r.order = arg(args, "--order", 0);
    r.takeOrder = arg(args, "--take-order", 0);
    r.workLine = arg(args, "--work-line", 0);
    r.shipDoc = arg(args, "--ship-doc", 0);
    r.shipmentDoc = arg(args, "--shipment", 0);
    r.toReserve = args.value(args.indexOf("--reserve") + 1);
    r.purchaseLines = args.value(args.indexOf("--purchase") + 1);
    r.items.product = arg(args, "--product", 203);
    r.items.paint = arg(args, "--paint", 202);
    r.items.worker1 = arg(args, "--worker1", 11);
    r.items.worker2 = arg(args, "--worker2", 12);
    QRandomGenerator rnd(quint32(arg(args, "--variant", 1)));
    const int actions = arg(args, "--actions", 20);
    // Whether this worker rebuilds the month's timesheet among its actions.
    const bool rebuilds = !args.contains("--no-rebuild");
    const int pace = arg(args, "--pace", 0);
    const QDate today = QDate::currentDate();
    Tally tally;
    QElapsedTimer took;
    for (int i = 0; i < actions; ++i) {
        // As a screen: the list is read first, then the action runs on what the user chose.
        QStringList sqls;
        if (pace > 0) {
            const double u = rnd.generateDouble();
            QThread::msleep(qMin<unsigned long>(5ul * pace, static_cast<unsigned long>(-std::log(1.0 - u) * pace)));
        }
        took.start();
        switch (rnd.bounded(rebuilds ? 8 : 7)) {
        case 0:
            sqls << "select stk_stocks.accept_spec_in(" + pickOf(rnd, column(db, QString("select id from stk_stocks.spec_in "
                                                                                          "where id_stock_in = %1").arg(r.order))) + ")";
            break;
        case 1:
            sqls << "select stk_stocks.reserve(" + pickOf(rnd, r.toReserve.split(',')) + ", 10, 101, 101)";
            break;
        case 2:
            sqls << QString("select accounts_dep.save_work(%1, %2, current_date, 1, 1, 0, 1, false)")
                        .arg(r.workLine).arg(rnd.bounded(2) == 0 ? r.items.worker1 : r.items.worker2);
            break;
        case 3: {
            const QString rec = pickOf(rnd, column(db, QString("select id from accounts_dep.smena where id_doc_item = %1 "
                                                                "and ok = 'no'").arg(r.workLine)));
            if (rec.isEmpty())
                continue;
            sqls << "select accounts_dep.delete_work(" + rec + ")";
            break;
        }
        case 4:
            sqls << QString("select stk_stocks.place_shipment(%1, %2, %3, %4, 1, 121, 1500)")
                        .arg(r.shipmentDoc).arg(r.shipDoc).arg(r.items.product).arg(r.items.paint);
            break;
        case 5: {
            const QStringList open = column(db, QString("select id from stk_stocks.spec_out where id_stock_out = %1 "
                                                        "and so_state = 0").arg(r.shipmentDoc));
            if (open.isEmpty())
                continue;
            sqls << (rnd.bounded(3) == 0 ? "select stk_stocks.delete_shipment_line(" : "select stk_stocks.ship_line(")
                        + pickOf(rnd, open) + ")";
            break;
        }
        case 6:
            sqls << QString("select stk_purchase.take_into_receipt(%1, array[%2])")
                        .arg(r.takeOrder).arg(pickOf(rnd, r.purchaseLines.split(',')));
            break;
        case 7: {
            // The month's timesheet rebuilt as its screen does it: one transaction.
            sqls << QString("select accounts_dep.rebuild_begin(%1, %2)").arg(today.month()).arg(today.year());
            for (int d = 1; d <= today.daysInMonth(); ++d)
                sqls << QString("select accounts_dep.rebuild_day('%1')").arg(QDate(today.year(), today.month(), d)
                                                                               .toString(Qt::ISODate));
            sqls << QString("select accounts_dep.rebuild_end(%1, %2)").arg(today.month()).arg(today.year());
            break;
        }
        }
        try {
            zdb::Transaction tx(nullptr, QStringLiteral("Нагрузка: ") + sqls.first().section(QLatin1Char('('), 0, 0));
            for (const QString &sql : sqls)
                zdb::fetchAll(db, sql);
            tx.commit();
            ++tally.done;
            out << "took " << sqls.first().section(QLatin1Char('('), 0, 0).section(QLatin1Char('.'), -1) << ' '
                << took.nsecsElapsed() / 1e6 << '\n';
        } catch (const zdb::DbError &e) {
            // A refused or failed action is timed too: the user waited for it.
            out << "took " << sqls.first().section(QLatin1Char('('), 0, 0).section(QLatin1Char('.'), -1) << ' '
                << took.nsecsElapsed() / 1e6 << '\n';
            switch (e.kind()) {
            case zdb::ErrorKind::LockTimeout:
                if (e.sqlState() == QLatin1String("40P01")) {
                    ++tally.deadlocks;
                    std::fprintf(stderr, "deadlock: %s\n  %s\n", qPrintable(sqls.first()), qPrintable(e.detail()));
                } else {
                    ++tally.timeouts;
                }
                break;
            case zdb::ErrorKind::Other:
                // A refusal of the plant's rules ("Недостаточно ресурсов!"...).
                if (e.sqlState() == QLatin1String("P0001")) {
                    ++tally.refused;
                    break;
                }
                [[fallthrough]];
            default:
                ++tally.other;
                std::fprintf(stderr, "unexpected [%s] %s\n  %s\n", qPrintable(e.sqlState()), qPrintable(e.message()),
                             qPrintable(sqls.first()));
            }
        }
    }
    out << "tally " << tally.done << ' ' << tally.refused << ' ' << tally.timeouts << ' ' << tally.deadlocks << ' '
        << tally.other << '\n';
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.contains("--worker"))
        return worker(args);

    const int rounds = arg(args, "--rounds", 3);
    const int workers = arg(args, "--workers", 4);
    const int actions = arg(args, "--actions", 25);
    const int variant = arg(args, "--variant", 1);
    const bool spread = args.contains("--spread");
    const int pace = arg(args, "--pace", 0);

    TestDb t(TestDb::Schema, "stress");
    plant::road(t);
    if (args.contains("--no-history"))
        t.exec("do $$ declare r record; begin "
               "for r in select tgrelid::regclass as t, tgname from pg_trigger where tgname like 'zz_history%' loop "
               "execute format('alter table %s disable trigger %I', r.t, r.tgname); end loop; end $$");
    QSqlDatabase db = t.db();
    Tally total;
    qint64 violations = 0;
    qint64 busyMs = 0;
    std::map<QString, std::vector<double>> times;
    std::vector<Items> own;
    if (spread) {
        // The fixture gave its rows their ids; new rows take theirs after them.
        for (const char *table : {"cmn_inventory_items.inventory_items", "mnf_proc_tech.proc_tech", "mnf_operation.operation",
                                  "stk_stocks.stock", "cmn_contractor.person"})
            zdb::execute(db, QString("select setval(pg_get_serial_sequence('%1', 'id'), (select max(id) from %1))").arg(table));
    }
    if (spread)
        for (int w = 0; w < workers; ++w)
            own.push_back(ownItems(db, w + 1));
    for (int round = 1; round <= rounds; ++round) {
        std::vector<Round> rs;
        if (spread)
            for (int w = 0; w < workers; ++w)
                rs.push_back(setUp(db, round, own[w]));
        else
            rs.push_back(setUp(db, round));
        QList<QProcess *> procs;
        QElapsedTimer clock;
        clock.start();
        for (int w = 0; w < workers; ++w) {
            const Round &r = rs[spread ? w : 0];
            auto *p = new QProcess(&app);
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // The password goes by the environment, never the command line.
            env.insert("ZELVAR_STRESS_CONNECTION", t.connectionString());
            p->setProcessEnvironment(env);
            p->setProcessChannelMode(QProcess::SeparateChannels);
            p->start(QCoreApplication::applicationFilePath(),
                     QStringList{"--worker", "--variant", QString::number(variant * 1000 + round * 10 + w), "--actions",
                      QString::number(actions), "--order", QString::number(r.order), "--take-order",
                      QString::number(r.takeOrder), "--work-line", QString::number(r.workLine), "--ship-doc",
                      QString::number(r.shipDoc), "--shipment", QString::number(r.shipmentDoc), "--reserve",
                      r.toReserve, "--purchase", r.purchaseLines, "--product", QString::number(r.items.product),
                      "--paint", QString::number(r.items.paint), "--worker1", QString::number(r.items.worker1),
                      "--worker2", QString::number(r.items.worker2)}
                         + (spread && w > 0 ? QStringList{"--no-rebuild"} : QStringList())
                         + QStringList{"--pace", QString::number(pace)});
            procs << p;
        }
        Tally tally;
        for (QProcess *p : procs) {
            p->waitForFinished(-1);
            const QString err = QString::fromUtf8(p->readAllStandardError()).trimmed();
            if (!err.isEmpty())
                std::fprintf(stderr, "%s\n", qPrintable(err));
            QStringList said = QString::fromUtf8(p->readAllStandardOutput()).trimmed().split('\n');
            for (const QString &line : said) {
                const QStringList f = line.split(' ');
                if (f.size() == 3 && f[0] == "took")
                    times[f[1]].push_back(f[2].toDouble());
            }
            const QStringList f = said.isEmpty() ? QStringList() : said.last().split(' ');
            if (f.size() == 6 && f[0] == "tally") {
                tally.done += f[1].toLongLong();
                tally.refused += f[2].toLongLong();
                tally.timeouts += f[3].toLongLong();
                tally.deadlocks += f[4].toLongLong();
                tally.other += f[5].toLongLong();
            } else {
                ++tally.other;
                std::fprintf(stderr, "a worker ended without its tally (exit %d)\n", p->exitCode());
            }
            delete p;
        }
        busyMs += clock.elapsed();
        const QStringList broken = t.violations();
        // Beyond the general rules: each purchase line went into one receipt
        // line at most, and the two reservations the stock allows were made.
        QStringList purchaseLines;
        for (const Round &r : rs)
            purchaseLines << r.purchaseLines;
        const QStringList taken = column(db, QString("select 'purchase line ' || id_purchase_spec || ' taken ' || count(*) "
                                                     "|| ' times' from stk_stocks.spec_in where id_purchase_spec in (%1) "
                                                     "group by id_purchase_spec having count(*) > 1")
                                                 .arg(purchaseLines.join(',')));
        for (const QString &b : broken + taken)
            std::fprintf(stderr, "round %d: %s\n", round, qPrintable(b));
        violations += broken.size() + taken.size();
        std::printf("round %d: %lld actions done, %lld refused by the rules, %lld lock timeouts, %lld deadlocks, "
                    "%lld unexpected, %lld violations (%lld ms)\n",
                    round, tally.done, tally.refused, tally.timeouts, tally.deadlocks, tally.other,
                    qint64(broken.size() + taken.size()), clock.elapsed());
        total.done += tally.done;
        total.refused += tally.refused;
        total.timeouts += tally.timeouts;
        total.deadlocks += tally.deadlocks;
        total.other += tally.other;
    }
    const qint64 all = total.done + total.refused + total.timeouts + total.deadlocks + total.other;
    std::printf("stress: %d rounds x %d connections x %d actions%s%s: %lld actions (%lld done, %lld refused by the rules, "
                "%lld lock timeouts, %.2f%%), %.1f actions/s; deadlocks %lld, unexpected errors %lld, "
                "invariant violations %lld\n",
                rounds, workers, actions, spread ? " on rows of their own" : " on the same rows",
                pace > 0 ? qPrintable(QString(", a user's pace of %1 ms").arg(pace)) : "", all, total.done,
                total.refused, total.timeouts, all > 0 ? 100.0 * total.timeouts / all : 0.0,
                busyMs > 0 ? all * 1000.0 / busyMs : 0.0, total.deadlocks, total.other, violations);
    for (auto &[kind, v] : times) {
        std::sort(v.begin(), v.end());
        const auto at = [&](double q) { return v[std::min(v.size() - 1, size_t(q * double(v.size())))]; };
        std::printf("kind %s %zu %.1f %.1f\n", qPrintable(kind), v.size(), at(0.5), at(0.95));
    }
    std::fflush(stdout);
    return violations == 0 && total.deadlocks == 0 && total.other == 0 ? 0 : 1;
}
