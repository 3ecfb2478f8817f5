#include "tests/support/plant/supply.h"

namespace plant {

int purchase(const TestDb &t, const Purchase &p)
{
    // The expected day is computed on the server as today plus inDays. So 3 means three days ahead
    // and -5 means five days ago.
    t.exec(QStringLiteral("insert into stk_purchase.purchase_doc(id, id_jur_person, id_person, d_in, state) "
                          "values (%1, %2, %3, current_date + %4, %5)")
               .arg(p.id).arg(p.supplier).arg(p.buyer).arg(p.inDays).arg(p.state));
    return p.id;
}

int purchaseLine(const TestDb &t, const PurchaseLine &l)
{
    // The count, need and price go through num, and the accepted flag is written as a true or
    // false literal.
    t.exec(QStringLiteral("insert into stk_purchase.purchase_spec(id, id_purchase_doc, id_gds, cnt, cnt_need, gds_price, "
                          "state, accept) values (%1, %2, %3, %4, %5, %6, %7, %8)")
               .arg(l.id).arg(l.purchase).arg(l.item).arg(num(l.count), num(l.need), num(l.price)).arg(l.state)
               .arg(l.accepted ? QStringLiteral("true") : QStringLiteral("false")));
    return l.id;
}

void supplyDepartment(const TestDb &t)
{
    rawStore(t);
    blankStore(t);
    shop(t, 103);
    post(t, 103, QStringLiteral("Инженер"), QStringLiteral("Снабженец"));
    worker(t, 11, QStringLiteral("Ковалёв Павел"), 103);
    worker(t, 12, QStringLiteral("Никитина Елена"), 103);
    company(t, 21, QStringLiteral("МеталлТорг"), QStringLiteral("ООО \"МеталлТорг\""));
    company(t, 22, QStringLiteral("Колор-Пласт"), QStringLiteral("ООО \"Колор-Пласт\""));
}

void supplyItems(const TestDb &t)
{
    // Every item has nom 0. Types are 0 for bought material, 3 for paint, 1 for products and 2 for
    // the blank. Products are given no cost.
    item(t, {201, QStringLiteral("Лист 2 мм"), 0, 0, 1, 1, false, 0, 70});
    item(t, {202, QStringLiteral("Труба 40х20"), 0, 0, 1, 1, false, 0, 110});
    item(t, {203, QStringLiteral("Болт М8"), 0, 0, 4, 0.01, false, 0, 2});
    item(t, {204, QStringLiteral("RAL 9016"), 3, 0, 1, 1, false, 0, 430});
    item(t, {205, QStringLiteral("Кронштейн"), 1, 0, 4, 2.5});
    item(t, {206, QStringLiteral("Рама"), 1, 0, 4, 4});
    item(t, {207, QStringLiteral("Скоба"), 1, 0, 4, 0.5});
    item(t, {208, QStringLiteral("Заготовка полки"), 2, 0, 4, 3});
    item(t, {209, QStringLiteral("Полка"), 1, 0, 4, 1});
    item(t, {210, QStringLiteral("Гайка М8"), 0, 0, 4, 0.005, false, 0, 1});
    item(t, {211, QStringLiteral("Уголок"), 1, 0, 4, 1});
    // Each route pairs a product with the one material it is made of. For example, 305 makes angle
    // 211 of nut 210.
    route(t, 301, QStringLiteral("Кронштейн"), 205, 201);
    route(t, 302, QStringLiteral("Рама"), 206, 202);
    route(t, 303, QStringLiteral("Скоба"), 207, 203);
    route(t, 304, QStringLiteral("Полка"), 209, 208);
    route(t, 305, QStringLiteral("Уголок"), 211, 210);
}

void supplyRequest(const TestDb &t)
{
    datedRequest(t, 22, 12);
    // None of the lines has a colour, and all belong to the dated request 401.
    line(t, {501, 401, 205, 0, 201, 100});
    line(t, {502, 401, 205, 0, 201, 40});
    line(t, {503, 401, 206, 0, 202, 10});
    line(t, {504, 401, 207, 0, 203, 20});
    // Only this line reaches the accepted field. To set it true, the zeros for done, price, cost
    // and material cost have to be written out before it.
    line(t, {505, 401, 207, 0, 203, 10, 0, 0, 0, 0, true});
    line(t, {506, 401, 209, 0, 208, 10});
    line(t, {507, 401, 211, 0, 210, 5});
}

void supplyStock(const TestDb &t)
{
    // Sheet 201 is split between store 101 (200, with 30 reserved) and store 102 (50).
    stock(t, {601, 101, 201, 0, 200, 30, 70});
    stock(t, {602, 102, 201, 0, 50, 0, 70});
    stock(t, {603, 101, 202, 0, 100, 0, 110});
    stock(t, {604, 101, 203, 0, 10, 0, 2});
    // Both receipts come from supplier 21 into store 101, with documents "15" and "16". Neither
    // gets a line here.
    receipt(t, 801, 21, 101, QStringLiteral("15"));
    receipt(t, 802, 21, 101, QStringLiteral("16"));
}

void purchases(const TestDb &t)
{
    purchase(t, {701, 21, 11, 3, 0});
    // Purchase 702 has supplier 0 and is otherwise like 701.
    purchase(t, {702, 0, 11, 3, 0});
    purchase(t, {703, 21, 11, 0, 1});
    purchase(t, {704, 21, 11, 0, 1});
    purchase(t, {705, 21, 11, -5, 2});
    purchaseLine(t, {711, 701, 201, 300, 300, 80, 0});
    purchaseLine(t, {712, 701, 202, 50, 50, 0, 0});
    purchaseLine(t, {713, 701, 203, 100, 100, 2, 1});
    purchaseLine(t, {721, 702, 201, 10, 10, 80, 0});
    purchaseLine(t, {731, 703, 202, 20, 20, 115, 2});
    purchaseLine(t, {741, 704, 201, 60, 60, 81, 1});
    purchaseLine(t, {742, 704, 203, 500, 500, 2.1, 1});
    purchaseLine(t, {751, 705, 203, 10, 10, 2, 2, true});
    receiptLine(t, {0, 801, 202, 1, 20, 115, 731});
}

} // namespace plant
