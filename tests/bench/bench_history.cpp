// What the history of changes costs on the large data set:
//   the work record's save as the work record screen makes it (one action:
//   its name, the server function, the commit), with the history's triggers
//   and without them, in alternating rounds of the same run, and the history
//   each save leaves;
//   one record's history opened as "История" opens it, against a small list,
//   with ten years of history (the large set's year and nine more years of
//   the same rows, made once on the benchmark's database);
//   the history's size for the large set's year.
// The triggers are switched off by altering the tables, which only their
// owner may (the benchmark runs as the database's owner, on its own
// database); the records the benchmark saved are deleted again afterwards,
// with their history.  Prints medians and ratios; it is a measurement, not a
// test.
#include "app/forms.h"
#include "data/Unit6.h"
#include "ui/action.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "data/sqltext.h"
#include "forms/history/rowhistory.h"
#include "forms/reference/Unit34.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QTextStream>

#include "tests/bench/benchdb.h"

#include <algorithm>
#include <vector>

namespace {

const QString Action = QStringLiteral("Замер истории: запись о работе");

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

QString one(const QString &sql)
{
    QSqlDatabase db = QSqlDatabase::database();
    const zdb::Result r = zdb::fetchAll(db, sql);
    return r.isEmpty() ? QString() : zdb::cellString(r.value(0, 0));
}

void run(const QString &sql)
{
    QSqlDatabase db = QSqlDatabase::database();
    zdb::execute(db, sql);
}

// The history's triggers, and only they, on or off on every table that has them.
void keepHistory(bool on)
{
    run(QStringLiteral("do $$ declare r record; begin "
                       "for r in select tgrelid::regclass as t, tgname from pg_trigger where tgname like 'zz_history%' loop "
                       "execute format('alter table %s ") + (on ? QStringLiteral("enable") : QStringLiteral("disable"))
        + QStringLiteral(" trigger %I', r.t, r.tgname); end loop; end $$"));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const BenchDb bench = benchDb(argc, argv);
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 12;
    const int saves = 10, warmUp = 20;

    app::createForms(true, bench.odbc());
    QTextStream out(stdout);

    // The large set's year of history, and nine more years of the same rows.
    const int year = one(QStringLiteral("select extract(year from min(changed_at))::integer from adm_history.changes "
                                        "where action = ''")).toInt();
    const QString yearTable = QStringLiteral("adm_history.changes_") + QString::number(year);
    const QString yearRows = one(QStringLiteral("select count(*) from ") + yearTable);
    const QString yearSize = one(QStringLiteral("select pg_size_pretty(pg_total_relation_size('%1'))").arg(yearTable));
    const qint64 yearBytes = one(QStringLiteral("select pg_total_relation_size('%1')").arg(yearTable)).toLongLong();
    if (one(QStringLiteral("select count(*) from adm_history.changes_") + QString::number(year + 9)) == QLatin1String("0")) {
        out << "Making nine more years of history on " << bench.name << " (once)..." << Qt::endl;
        for (int k = 1; k <= 9; ++k)
            run(QStringLiteral("insert into adm_history.changes(changed_at, table_name, rec_id, op, old_values, "
                               "new_values, login, action) select changed_at + make_interval(years => %1), table_name, "
                               "rec_id, op, old_values, new_values, login, action from %2")
                    .arg(k).arg(yearTable));
        run(QStringLiteral("analyze adm_history.changes"));
    }
    const QString allRows = one(QStringLiteral("select count(*) from adm_history.changes"));
    const QString allSize = one(QStringLiteral("select pg_size_pretty(sum(pg_total_relation_size(c.oid))) from pg_class c "
                                               "join pg_namespace n on n.oid = c.relnamespace "
                                               "where n.nspname = 'adm_history' and c.relkind = 'r'"));

    // The work record's save: a piece of a line in production with much left
    // to make and its material in stock (tried and rolled back), by the first
    // worker, an action each.
    const qint64 worker = one(QStringLiteral("select min(id) from cmn_contractor.person where b_employee")).toLongLong();
    const auto saveOf = [worker](const QString &line) {
        return QStringLiteral("select accounts_dep.save_work(%1, %2, current_date, 1, 1, 0, 1, false) as id")
            .arg(line, sql::integer(worker));
    };
    QString save;
    QSqlDatabase db = QSqlDatabase::database();
    const zdb::Result candidates = zdb::fetchAll(db, QStringLiteral(
        "select a.id from mnf_app.app_spec a join lateral (select t.cnt - t.done as left_op from "
        "mnf_proc_tech.tp_operation t where t.app_spec_id = a.id and t.cnt > t.done order by t.orderby, t.id limit 1) t "
        "on true where a.state = 2 and t.left_op >= %1 order by t.left_op desc, a.id").arg(2 * (rounds * 2 * saves + warmUp)));
    for (int i = 0; i < candidates.rowCount() && save.isEmpty(); ++i) {
        try {
            zdb::Transaction tx;   // rolled back
            one(saveOf(zdb::cellString(candidates.value(i, 0)))
                + QStringLiteral(" from generate_series(1, %1)").arg(2 * (rounds * 2 * saves + warmUp)));
            save = saveOf(zdb::cellString(candidates.value(i, 0)));
        } catch (const zdb::DbError &) {
        }
    }
    if (save.isEmpty()) {
        out << "No line in production with its material in stock for " << 2 * (rounds * 2 * saves + warmUp)
            << " saves" << Qt::endl;
        return 1;
    }
    // A record of the large set, for its history below.
    const qint64 record = one(QStringLiteral("select max(id) from accounts_dep.smena")).toLongLong();
    std::vector<qint64> made;
    // First the work alone (the commit does not wait for the disk), then as
    // the plant's server commits, waiting for the disk's flush.
    std::vector<double> with[2], without[2];
    QString failed, kept;
    try {
        for (int pass = 0; pass < 2; ++pass) {
            run(pass == 0 ? QStringLiteral("set synchronous_commit = off") : QStringLiteral("reset synchronous_commit"));
            // A round not counted first, then rounds without and with the history by turns.
            for (int r = -1; r < rounds * 2; ++r) {
                const bool on = r % 2 != 0;
                keepHistory(on);
                const int n = r < 0 ? warmUp : saves;
                for (int i = 0; i < n; ++i) {
                    QElapsedTimer t;
                    t.start();
                    zdb::Transaction tx(nullptr, Action);
                    made.push_back(one(save).toLongLong());
                    tx.commit();
                    if (r >= 0)
                        (on ? with : without)[pass].push_back(t.nsecsElapsed() / 1e6);
                }
            }
        }
        keepHistory(true);
        kept = one(QStringLiteral("select round(count(*) / %1.0, 1) || ' rows, ' || round(sum(pg_column_size(h.*)) / "
                                  "%1.0) || ' bytes' from adm_history.changes h where h.action = %2")
                       .arg(2 * (warmUp + rounds * saves)).arg(sql::quoted(Action)));
    } catch (const zdb::DbError &e) {
        failed = e.message();
    }

    // One record's history as "История" opens it, against a small list's
    // screen (the counterparties) opened from the menu; each shown and
    // closed at once.
    std::vector<double> tHistory, tList, tRead, tListRead;
    int lines = 0, listRows = 0;
    const QString readHistory = QStringLiteral("select * from adm_history.record_changes('accounts_dep.smena', %1)")
                                    .arg(record);
    ui::setModalHandler([&](QDialog *d) {
        if (d == Form34)
            listRows = Form34->list()->recordCount();
        return int(QDialog::Rejected);
    });
    for (int r = 0; r < 11 && failed.isEmpty(); ++r) {
        QElapsedTimer t;
        t.start();
        FormHistory->load(QStringLiteral("accounts_dep.smena"), record, history::ListLook{});
        lines = FormHistory->changes->recordCount();
        FormHistory->ShowModal();
        tHistory.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        Form34->ShowModal();
        tList.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        zdb::fetchAll(db, readHistory);
        tRead.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        zdb::fetchAll(db, Form34->list()->sql());
        tListRead.push_back(t.nsecsElapsed() / 1e6);
    }
    ui::clearModalHandler();

    // The benchmark's records go again, and their history with them.
    keepHistory(false);
    {
        zdb::Transaction tx;
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            one(QStringLiteral("select accounts_dep.delete_work(%1)").arg(*it));
        run(QStringLiteral("delete from adm_history.changes where action = ") + sql::quoted(Action));
        tx.commit();
    }
    keepHistory(true);
    if (!failed.isEmpty()) {
        out << "The saves failed (their records are deleted again): " << failed << Qt::endl;
        return 1;
    }

    out << QStringLiteral("History of changes on %1: median of %2 saves each way, in %3 rounds by turns\n")
               .arg(bench.name).arg(rounds * saves).arg(rounds * 2);
    for (int pass = 0; pass < 2; ++pass) {
        const double w = median(with[pass]), wo = median(without[pass]);
        out << (pass == 0 ? QStringLiteral("  the save's work (its commit not waiting for the disk)\n")
                          : QStringLiteral("  the save as committed, waiting for the disk's flush\n"));
        out << QStringLiteral("    without the history                   %1 ms\n").arg(wo, 7, 'f', 2);
        out << QStringLiteral("    with the history                      %1 ms  (%2x%3)\n")
                   .arg(w, 7, 'f', 2)
                   .arg(w / wo, 0, 'f', 2)
                   .arg(pass == 0 ? QStringLiteral(", goal at most 1.15x") : QString());
    }
    out << QStringLiteral("  history of one save                     %1\n").arg(kept);
    out << QStringLiteral("One work record's history (%1 lines) among %2 rows of ten years of history, against\n"
                          "the counterparties' list (%3 rows)\n")
               .arg(lines).arg(allRows).arg(listRows);
    out << QStringLiteral("  the list's statement                    %1 ms\n").arg(median(tListRead), 7, 'f', 2);
    out << QStringLiteral("  the history's statement                 %1 ms  (%2x)\n")
               .arg(median(tRead), 7, 'f', 2).arg(median(tRead) / median(tListRead), 0, 'f', 2);
    out << QStringLiteral("  the list's screen opened                %1 ms\n").arg(median(tList), 7, 'f', 2);
    out << QStringLiteral("  \"История\" opened                       %1 ms  (%2x)\n")
               .arg(median(tHistory), 7, 'f', 2).arg(median(tHistory) / median(tList), 0, 'f', 2);
    out << QStringLiteral("Size of the history\n");
    out << QStringLiteral("  the large set's year (%1)             %2 rows, %3 with its indexes (%4 bytes a row)\n")
               .arg(year).arg(yearRows, yearSize).arg(yearRows.toLongLong() ? yearBytes / yearRows.toLongLong() : 0);
    out << QStringLiteral("  ten years of it                         %1 rows, %2\n").arg(allRows, allSize);
    db = QSqlDatabase();
    app::destroyForms();
    return 0;
}
