/*
 * Builds the shipping scenes: a sales department with finished-goods stores and customers,
 * received requests with goods in stock, and one request's full road. That road runs from raw
 * stock through shop work and a receipt into the finished store. roadTravelled must follow road,
 * because it uses road's customer 1, executor 2, worker 11, sheet 201 and stores 101, 111 and 121.
 * Every scene calls the other catalogues' helpers in the order their rows depend on.
 */
#include "tests/support/plant/shipping.h"

#include <QDate>

namespace plant {

int document(const TestDb &t, int id, int customer, int executor)
{
    // The accompanying document is always the string '0' and the date is always today. An id of 0
    // lets the sequence pick it, and returning reads it back.
    return t.scalar(QStringLiteral("insert into stk_stocks.stock_out(id, id_person, id_jur_pers, id_accomp_doc, date_out) "
                                   "values (%1, %2, %3, '0', current_date) returning id")
                        .arg(id ? QString::number(id) : QStringLiteral("default")).arg(executor).arg(customer))
        .toInt();
}

void salesDepartment(const TestDb &t)
{
    // In this scene, ids 101 and 102 are finished-goods stores rather than raw stores.
    finishedStore(t, 101);
    finishedStore(t, 102, QStringLiteral("Склад ГП 2"));
    shop(t, 103, QStringLiteral("Отдел сбыта"));
    post(t, 103, QStringLiteral("Менеджер"), QStringLiteral("Сбыт"));
    worker(t, 11, QStringLiteral("Тальвина Ольга"), 103, QStringLiteral("11"));
    worker(t, 12, QStringLiteral("Милена Вера"), 103, QStringLiteral("12"));
    company(t, 21, QStringLiteral("Ромашка"), QStringLiteral("ООО «Ромашка»"));
    company(t, 22, QStringLiteral("Вектор"), QStringLiteral("АО «Вектор»"));
    paint(t);
    paint(t, 204, QStringLiteral("RAL 9016"));
    bracket(t);
    shelf(t);
}

void receivedRequests(const TestDb &t)
{
    request(t, {401, 21, 11, QStringLiteral("2026-12-20"), QStringLiteral("2026-12-25")});
    request(t, {402, 22, 12, QStringLiteral("2026-12-21"), QStringLiteral("2026-12-26")});
    // Each line has done equal to count, is accepted, has state 3 and has store 2. That makes it
    // made and received, as the Line comments describe. No material is set.
    line(t, {501, 401, 203, 202, 0, 10, 10, 1500, 900, 0, true, 3, 2});
    line(t, {502, 401, 208, 204, 0, 6, 6, 1200, 500, 0, true, 3, 2});
    line(t, {503, 402, 203, 202, 0, 5, 5, 1500, 900, 0, true, 3, 2});
    ledger(t, 401, 203, 202, 10);
    ledger(t, 401, 208, 204, 6);
    ledger(t, 402, 203, 202, 5);
}

void goodsInStock(const TestDb &t)
{
    stock(t, {601, 101, 203, 202, 12, 0, 900});
    stock(t, {602, 101, 208, 204, 6, 0, 500});
    stock(t, {603, 102, 203, 202, 3, 0, 900});
}

void road(const TestDb &t)
{
    rawStore(t);
    shop(t);
    finishedStore(t);
    post(t, 111);
    worker(t, 2, QStringLiteral("Тальвина Ольга"), 111);
    crew(t, 111, false);
    company(t, 1, QStringLiteral("СтройМаркет"), QStringLiteral("ООО \"СтройМаркет\""));
    sheet(t);
    paint(t);
    bracket(t);
    paintPerPiece(t, 203, 0.2);
    operationKinds(t);
    bracketRoute(t);
    rawStock(t);
}

void roadTravelled(const TestDb &t)
{
    // Today is read from the server, so the request dates agree with the current_date that
    // receipts and documents use, whatever the client's clock says. The due date is seven days
    // later.
    const QDate today = QDate::fromString(t.scalar(QStringLiteral("select current_date::text")), Qt::ISODate);
    request(t, {401, 1, 2, today.toString(Qt::ISODate), today.addDays(7).toString(Qt::ISODate)});
    line(t, {501, 401, 203, 202, 201, 6, 0, 1500, 0});
    ledger(t, 401, 203, 202, 6);
    // The line's material for six pieces is reserved and issued before any work is recorded.
    // Worker 11 then works the line in shift 2, six pieces each time, three times over.
    reserveAndIssue(t, 501, 6);
    work(t, 501, 11, 2, 6, 3);
    receipt(t, 701, 111, 121);
    receiveMade(t, 701, 501);
    document(t, 801, 1, 2);
    receipt(t, 702, 1, 101);
    // Receipt 702 from company 1 into store 101 gets one line of five of sheet 201 at 55.
    receiptLine(t, {711, 702, 201, 1, 5, 55});
}

} // namespace plant
