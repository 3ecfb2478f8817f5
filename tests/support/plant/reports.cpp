/*
 * Fills one month of shop journal records for the period-report tests. It first creates the
 * people, nomenclature kinds, items, routes, operations and requests that the records refer to,
 * and only then the records themselves. Finally it moves every touched sequence to 100, so rows a
 * test adds with default ids start above the fixed ids used here.
 */
#include "tests/support/plant/reports.h"

namespace plant {

void marchReports(const TestDb &t)
{
    person(t, 21, QStringLiteral("Петров Пётр"), QStringLiteral("7"));
    person(t, 22, QStringLiteral("Иванов Иван"), QStringLiteral("22"));
    person(t, 23, QStringLiteral("Иванов Иван"), QStringLiteral("23"));
    person(t, 7, QStringLiteral("Сидоров Семён"), QStringLiteral("21"));
    t.exec(QStringLiteral("insert into cmn_inventory_items.nomenclature(id, s_caption, nom) values "
                          "(31, 'Кронштейны', 'КР'), (32, 'Заготовки', '')"));
    // Only the fields up to massa are given. The item is left unpainted with no paint consumption
    // and no cost.
    item(t, {41, QStringLiteral("Кронштейн К-1"), 1, 31, 0, 2.5});
    item(t, {42, QStringLiteral("Заготовка З-1"), 2, 32, 0, 1.2});
    operationKinds(t);
    route(t, 51, QStringLiteral("К-1"), 41, 42);
    route(t, 52, QStringLiteral("З-1"), 42, 0);
    operation(t, {61, 51, 1, 1, 41, 8, 1});
    operation(t, {62, 51, 2, 1, 41, 6.5, 2});
    operation(t, {63, 51, 3, 0, 41, 1.2, 3});
    operation(t, {64, 52, 1, 1, 42, 2.5, 1});
    request(t, {71});
    request(t, {72});
    // Record fields in order are day, shift, item, operation, worker, price, count, rejects,
    // hours, bonus, colour and request, with line left at 0. The last two records fall on days
    // outside the period the other four share.
    const QList<Record> records{
        {"2026-03-01", 1, 41, 61, 21, 8, 10, 2, 4, 0, 0, 71},
        {"2026-03-15", 1, 41, 63, 21, 1.2, 20, 0, 2, 10, 1, 71},
        {"2026-03-10", 2, 41, 62, 22, 6.5, 4, 0, 3, 0, 3005, 72},
        {"2026-03-20", 1, 42, 64, 23, 2.5, 7, 1, 5, 0, 0, 71},
        {"2026-04-01", 1, 41, 61, 22, 8, 100, 0, 8, 0, 0, 72},
        {"2026-02-28", 1, 41, 61, 21, 8, 50, 0, 8, 0, 0, 71},
    };
    for (const Record &r : records)
        record(t, r);
    // setval makes the next value of each sequence 101.
    t.exec(QStringLiteral(
        "select setval('cmn_contractor.person_id_seq', 100), setval('cmn_inventory_items.nomenclature_id_seq', 100), "
        "setval('cmn_inventory_items.inventory_items_id_seq', 100), setval('mnf_operation.operation_type_id_seq', 100), "
        "setval('mnf_proc_tech.proc_tech_id_seq', 100), setval('mnf_operation.operation_id_seq', 100), "
        "setval('mnf_app.app_doc_id_seq', 100)"));
}

} // namespace plant
