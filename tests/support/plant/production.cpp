/*
 * Builds the production catalogue for tests: stores, products and their routes, request lines,
 * stock movements and journal records. Each function either layers smaller builders or runs SQL
 * against the test database, and some of that SQL calls the server's stock and pay functions.
 */
#include "tests/support/plant/production.h"

namespace plant {

void twoRawStores(const TestDb &t)
{
    rawStore(t);
    rawStore(t, 102, QStringLiteral("Склад сырья 2"));
}

void routedProducts(const TestDb &t)
{
    sheet(t);
    paint(t);
    blank(t);
    bracket(t);
    shelf(t);
    route(t, 301, QStringLiteral("Кронштейн К-1"), 203, 201);
    route(t, 303, QStringLiteral("Заготовка З-1"), 207, 201);
    route(t, 304, QStringLiteral("Полка П-1"), 208, 207);
}

void plates(const TestDb &t)
{
    item(t, {209, QStringLiteral("Пластина П-0"), 1, 5, 4, 0, true, 0.1, 100});
    item(t, {210, QStringLiteral("Панель ПН-1"), 1, 5, 4, 1, true, 0, 100});
    route(t, 305, QStringLiteral("Пластина П-0"), 209, 201);
    route(t, 306, QStringLiteral("Панель ПН-1"), 210, 201);
}

void waitingLines(const TestDb &t)
{
    datedRequest(t);
    bracketLine(t);
    line(t, {502, 401, 208, 202, 207, 10, 0, 1200, 500});
    line(t, {505, 401, 203, 202, 201, 10, 0, 1500, 900, 0, true, 1});
}

void plateLines(const TestDb &t)
{
    line(t, {503, 401, 209, 202, 201, 10, 0, 300, 100});
    line(t, {504, 401, 210, 202, 201, 10, 0, 300, 100});
}

void bracketShop(const TestDb &t, const QStringList &kinds)
{
    rawStore(t);
    shop(t, 102);
    post(t, 102);
    crew(t, 102, true);
    worker(t, 14, QStringLiteral("Иванов Иван"), 102, QStringLiteral("14"));
    sheet(t);
    paint(t);
    bracket(t);
    paintPerPiece(t, 203, 0.2);
    operationKinds(t, kinds);
    bracketRoute(t);
    datedRequest(t);
    bracketLine(t);
    rawStock(t);
}

void bracketSteps(const TestDb &t)
{
    operationKinds(t);
    bracketOperations(t);
}

void issuedBracketLine(const TestDb &t)
{
    reserveAndIssue(t, 501, 10);
}

void reserveAndIssue(const TestDb &t, int line, double count, int store)
{
    // The store fills both of reserve's store arguments, and the line is issued only after it is
    // reserved, in the same exec.
    t.exec(QStringLiteral("select stk_stocks.reserve(%1, %2, %3, %3); select stk_stocks.issue_to_production(%1)")
               .arg(line).arg(num(count)).arg(store));
}

void work(const TestDb &t, int line, int worker, int shift, double count, int times)
{
    // generate_series yields one row per repeat, so times 3 calls save_work three separate times
    // with the same count, line, worker and shift, dated today.
    t.exec(QStringLiteral("select accounts_dep.save_work(%1, %2, current_date, %3, %4, 0, 1, false) "
                          "from generate_series(1, %5)")
               .arg(line).arg(worker).arg(shift).arg(num(count)).arg(times));
}

void record(const TestDb &t, const Record &r)
{
    // An empty day becomes current_date, and any other day goes through text() and is cast to
    // date. Price and count go through num() and fill %6 and %7 in one arg call.
    t.exec(QStringLiteral("insert into accounts_dep.smena(data, smena, i_id, o_id, w_id, cena, kol_vo, brak, time, prize, "
                          "color, id_doc, id_doc_item) values (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13)")
               .arg(r.day.isEmpty() ? QStringLiteral("current_date") : text(r.day) + QStringLiteral("::date"))
               .arg(r.shift).arg(r.item).arg(r.operation).arg(r.worker).arg(num(r.price), num(r.count))
               .arg(r.rejects).arg(r.hours).arg(num(r.bonus)).arg(r.colour).arg(r.request).arg(r.line));
}

void hoursFromRecords(const TestDb &t)
{
    // Calls put_hours once for each distinct worker, shift and day across the whole journal, so
    // days written by earlier builders are passed again as well.
    t.exec(QStringLiteral("select accounts_dep.put_hours(w_id, 0, smena, data) "
                          "from (select distinct w_id, smena, data from accounts_dep.smena) s"));
}

} // namespace plant
