/*
 * Fills the pay catalogue by writing people, dated journal records and classifier groups straight
 * into the server's tables, then deriving timesheet hours from the journal.
 */
#include "tests/support/plant/pay.h"

namespace plant {

int productGroup(const TestDb &t, int id, const QString &caption, int level)
{
    // The caption goes through text(), and the id is returned unchanged so a call can stand where
    // the group's id is needed.
    t.exec(QStringLiteral("insert into cmn_classifier.item(id, s_caption, id_level) values (%1, %2, %3)")
               .arg(id).arg(text(caption)).arg(level));
    return id;
}

void februaryWork(const TestDb &t)
{
    person(t, 11, QStringLiteral("Петров Пётр"), QStringLiteral("11"));
    person(t, 12, QStringLiteral("Сидоров Семён"), QStringLiteral("12"));
    person(t, 13, QStringLiteral("Козлов Кирилл"), QStringLiteral("99"));
    // Each record is day, shift, item, operation, worker, price, count, rejects and hours; the
    // first gives worker 11 ten pieces at 8 in 3 hours, 80 of his 200.
    const QList<Record> records{
        {"2026-02-02", 1, 0, 0, 11, 8, 10, 0, 3},   {"2026-02-02", 1, 0, 0, 11, 12.5, 4, 0, 5},
        {"2026-02-02", 2, 0, 0, 11, 10, 3, 1, 4},   {"2026-02-03", 4, 0, 0, 11, 50, 1, 0, 2},
        {"2026-02-28", 1, 0, 0, 11, 0, 0, 0, 9},    {"2026-02-07", 1, 0, 0, 12, 20, 5, 0, 8},
        {"2026-02-10", 3, 0, 0, 12, 0, 0, 0, 2},    {"2026-02-04", 1, 0, 0, 13, 10, 6, 0, 6},
        {"2026-01-31", 1, 0, 0, 11, 1, 1, 0, 7},    {"2026-03-01", 1, 0, 0, 11, 1, 1, 0, 7},
    };
    for (const Record &r : records)
        record(t, r);
    // This runs after every record is written, so all days and shifts get hours; it reads the
    // whole journal, not only this month.
    hoursFromRecords(t);
    productGroup(t, 901, QStringLiteral("Кронштейны"), 2);
}

void marchWork(const TestDb &t)
{
    shop(t, 102);
    post(t, 102);
    crew(t, 102, true);
    // Copies workers 11 to 13 into the pay's register; on conflict only the name is refreshed, so
    // an existing worker does not fail the insert.
    t.exec(QStringLiteral("insert into accounts_dep.person(id, fio) select id, s_caption from cmn_contractor.person "
                          "where id in (11, 12, 13) on conflict (id) do update set fio = excluded.fio"));
    productGroup(t, 900, QStringLiteral("Изделия"), 1);
    productGroup(t, 901, QStringLiteral("Кронштейны"), 2);
    productGroup(t, 902, QStringLiteral("Стойки"), 2);
    // Ties bracket 203 to class 901 and post 204 to class 902, then sets hourly work 7777 to 200,
    // all in one exec.
    t.exec(QStringLiteral("insert into accounts_dep.izdel(id, id_class_item, marka) values (203, 901, 'Кронштейн'), "
                          "(204, 902, 'Стойка') on conflict (id) do update set id_class_item = excluded.id_class_item, "
                          "marka = excluded.marka;"
                          "update accounts_dep.norm set price = 200 where o_id = 7777"));
    const QList<Record> records{
        {"2026-03-02", 1, 203, 0, 11, 30, 6, 1, 3},  {"2026-03-31", 2, 203, 0, 11, 30, 5, 0, 2},
        {"2026-03-03", 1, 204, 0, 11, 100, 4, 0, 2}, {"2026-02-27", 1, 203, 0, 13, 30, 50, 0, 8},
        {"2026-04-01", 1, 203, 0, 13, 30, 50, 0, 8}, {"2025-12-01", 1, 203, 0, 11, 25, 4, 0, 2},
        {"2025-12-31", 1, 203, 0, 11, 50, 2, 0, 1},  {"2025-11-30", 1, 203, 0, 11, 50, 90, 0, 1},
        {"2026-01-01", 1, 203, 0, 11, 50, 90, 0, 1},
    };
    for (const Record &r : records)
        record(t, r);
    hoursFromRecords(t);
}

} // namespace plant
