/*
 * Builders of the finished-goods catalogue, each made of the production catalogue's helpers or of
 * SQL run through TestDb::exec; receiveMade calls the server's own functions to receive a made
 * line.
 */
#include "tests/support/plant/finished.h"

namespace plant {

void receiveMade(const TestDb &t, int receipt, int line)
{
    // Both statements go in one exec, with marking before receiving; the two functions take the
    // line and the receipt in opposite orders.
    t.exec(QStringLiteral("select mnf_app.mark_for_receipt(%1, %2); select stk_stocks.receive_finished(%2, %1, true)")
               .arg(line).arg(receipt));
}

void finishing(const TestDb &t)
{
    shop(t);
    finishedStore(t);
    finishedStore(t, 122, QStringLiteral("Склад ГП 2"));
    paint(t);
    paint(t, 205, QStringLiteral("RAL 9016"));
    bracket(t);
    item(t, {204, QStringLiteral("Полка П-1"), 1, 0, 4, 1});
}

void madeLines(const TestDb &t)
{
    request(t, {});
    line(t, {501, 401, 203, 202, 0, 10, 10, 0, 0, 500, false, 3});
    line(t, {502, 401, 204, 0, 0, 5, 5, 0, 0, 100, false, 3});
    line(t, {503, 401, 203, 202, 0, 10, 10, 0, 0, 300, false, 3});
    line(t, {504, 401, 203, 205, 0, 4, 4, 0, 0, 40, false, 3});
}

int openReceipt(const TestDb &t)
{
    return receipt(t, 701, 111, 121);
}

void madeLinesWork(const TestDb &t)
{
    record(t, {QString(), 1, 203, 1, 1, 8, 10, 0, 0, 0, 0, 401, 501});
    record(t, {QString(), 1, 204, 1, 1, 6, 5, 0, 0, 0, 0, 401, 502});
}

} // namespace plant
