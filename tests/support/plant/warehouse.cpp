/*
 * Inserts warehouse rows: stock balances by store, item and colour with their price breakdown,
 * receipts and their lines, plus prepared scenes of raw stock and of stock spread over several
 * stores. stock and receiptLine map their structs column for column, and receipt dates each
 * receipt today. movingStores, movingRequest and movingStock use one another's ids and run in that
 * order.
 */
#include "tests/support/plant/warehouse.h"

namespace plant {

int stock(const TestDb &t, const Stock &s)
{
    // Colour 0 stands for an uncoloured balance. Count, reserve and all four prices are written
    // through num.
    t.exec(QStringLiteral("insert into stk_stocks.stock(id, id_stock, id_ii, id_ral, count, reserve, price, gds_price, "
                          "job_price, ral_price) values (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10)")
               .arg(s.id).arg(s.store).arg(s.item).arg(s.colour)
               .arg(num(s.count), num(s.reserve), num(s.price), num(s.materialPrice), num(s.labourPrice),
                    num(s.paintPrice)));
    return s.id;
}

int receipt(const TestDb &t, int id, int from, int into, const QString &document)
{
    // The document goes through text, so a null QString is written as null.
    t.exec(QStringLiteral("insert into stk_stocks.stock_in(id, date_in, id_accomp_doc, id_jur_pers, id_department) "
                          "values (%1, current_date, %2, %3, %4)").arg(id).arg(text(document)).arg(from).arg(into));
    return id;
}

int receiptLine(const TestDb &t, const ReceiptLine &l)
{
    // An id of 0 writes default and the server's id is returned. purchaseLine 0 is written as a
    // plain 0.
    return t.scalar(QStringLiteral("insert into stk_stocks.spec_in(id, id_stock_in, id_gds, id_msm, cnt_gds, price, "
                                   "id_purchase_spec) values (%1, %2, %3, %4, %5, %6, %7) returning id")
                        .arg(l.id ? QString::number(l.id) : QStringLiteral("default"))
                        .arg(l.receipt).arg(l.item).arg(l.msm).arg(num(l.count), num(l.price)).arg(l.purchaseLine))
        .toInt();
}

void rawStock(const TestDb &t)
{
    // Store 101 holds 100 of sheet 201 at 50 and 10 of paint 202 at 400. Ids 601 and 603 leave 602
    // free.
    stock(t, {601, 101, 201, 0, 100, 0, 50});
    stock(t, {603, 101, 202, 0, 10, 0, 400});
}

void movingStores(const TestDb &t)
{
    rawStore(t);
    blankStore(t);
    finishedStore(t, 103);
    shop(t, 104, QStringLiteral("Цех окраски"));
    finishedStore(t, 105, QStringLiteral("Склад ГП 2"));
    sheet(t);
    paint(t);
    bracket(t);
    paint(t, 205, QStringLiteral("RAL 9016"));
    item(t, {206, QStringLiteral("Стойка С-2"), 1, 5, 4, 1.5});
    operationKinds(t, {QStringLiteral("Резка"), QStringLiteral("Гибка"), QStringLiteral("Покраска")});
    route(t, 301, QStringLiteral("Кронштейн К-1"), 203, 201);
    route(t, 302, QStringLiteral("Стойка С-2"), 206, 201);
    // The operations take sequence ids in insert order while their order column reads 2, 1, 3. Id
    // order and route order therefore differ. Kind 2 here is the second caption given above.
    operation(t, {0, 301, 2, 0, 203, 12, 2});
    operation(t, {0, 301, 1, 0, 203, 10, 1});
    operation(t, {0, 301, 3, 0, 203, 15, 3});
}

void movingRequest(const TestDb &t)
{
    // An empty Request keeps its defaults: id 401, customer 0, executor 0, and null dates.
    request(t, {});
    bracketLine(t);
    line(t, {502, 401, 206, 0, 201, 4, 0, 800, 400});
    line(t, {503, 401, 203, 205, 201, 6, 0, 1500, 900});
}

void movingStock(const TestDb &t)
{
    stock(t, {601, 101, 201, 0, 100, 10, 50});
    stock(t, {602, 102, 201, 0, 5, 0, 50});
    stock(t, {603, 101, 202, 0, 10, 0, 400});
    stock(t, {604, 102, 202, 0, 0.5, 0, 400});
    // From here on the balances are brackets in colours 202 and 205. The three trailing amounts
    // fill gds_price, job_price and ral_price.
    stock(t, {611, 103, 203, 202, 20, 2, 900, 300, 200, 50});
    stock(t, {612, 103, 203, 205, 7, 0, 950, 310, 210, 60});
    stock(t, {613, 102, 203, 205, 3, 0, 950, 310, 210, 60});
    stock(t, {614, 105, 203, 202, 4, 0, 900, 300, 200, 50});
}

} // namespace plant
