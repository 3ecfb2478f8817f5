/*
 * Inserts sales rows: requests, their lines, and the ledger of what each request ships, with each
 * struct field mapped column for column onto the insert. Every function returns the id it was
 * given, with no returning clause, so callers can chain them.
 */
#include "tests/support/plant/sales.h"

namespace plant {

int request(const TestDb &t, const Request &r)
{
    // Empty date strings are turned into null QStrings so text writes null. Any other string is
    // cast on the server with ::date.
    t.exec(QStringLiteral("insert into mnf_app.app_doc(id, id_jur_person, id_person, d_mnf, d_out) "
                          "values (%1, %2, %3, %4::date, %5::date)")
               .arg(r.id).arg(r.customer).arg(r.executor)
               .arg(text(r.made.isEmpty() ? QString() : r.made), text(r.due.isEmpty() ? QString() : r.due)));
    return r.id;
}

int datedRequest(const TestDb &t, int customer, int executor)
{
    return request(t, {401, customer, executor, QStringLiteral("2026-12-20"), QStringLiteral("2026-12-25")});
}

int line(const TestDb &t, const Line &l)
{
    t.exec(QStringLiteral("insert into mnf_app.app_spec(id, id_app_doc, id_ii, id_ral, id_gds, cnt, done, price, "
                          "cost_price, gds_price, accept, state, accept_stock) "
                          "values (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13)")
               .arg(l.id).arg(l.request).arg(l.item).arg(l.colour).arg(l.material)
               .arg(num(l.count), num(l.done), num(l.price), num(l.cost), num(l.materialCost))
               .arg(l.accepted ? QStringLiteral("true") : QStringLiteral("false"))
               .arg(l.state).arg(l.store));
    return l.id;
}

int bracketLine(const TestDb &t, int id)
{
    // The positional fields are id, request, item, colour, material, count, done, price and cost.
    // The rest keep their defaults: not accepted, state 0 and store 0.
    return line(t, {id, 401, 203, 202, 201, 10, 0, 1500, 900});
}

void ledger(const TestDb &t, int request, int item, int colour, double count, double shipped)
{
    // The ledger row has no id column of its own. It is identified by request, item and colour,
    // and shipped defaults to 0.
    t.exec(QStringLiteral("insert into mnf_app.app_spec_ship(id_app_doc, id_ii, id_ral, cnt, shipped) "
                          "values (%1, %2, %3, %4, %5)").arg(request).arg(item).arg(colour).arg(num(count), num(shipped)));
}

} // namespace plant
