#pragma once
// The demo plant's catalogue of production: products with their routes,
// request lines waiting for material, reserved and issued to the shop, and
// the work recorded on them.  Built on the warehouse catalogue.
#include "tests/support/plant/warehouse.h"

namespace plant {

// Raw stores 101 and 102 (Склад сырья 2).
void twoRawStores(const TestDb &t);
// Sheet steel 201 (bought), paint 202 (RAL 3005), blank 207 (made in the
// plant from sheet).  Bracket 203: 2.5 kg of sheet and 0.2 kg of paint each;
// shelf 208: one blank and 0.1 kg of paint; each with its route (301, 303,
// 304; no operations).
void routedProducts(const TestDb &t);
// Plate 209 weighs nothing; panel 210 takes no paint although it is
// painted; both of sheet, routes 305 and 306.
void plates(const TestDb &t);
// Dated request 401: line 501 ten brackets in RAL 3005, 502 ten shelves,
// both waiting for material; 505 ten brackets reserved already.
void waitingLines(const TestDb &t);
// Lines 503 and 504 of the plates, ten each, waiting.
void plateLines(const TestDb &t);

// Shop 102 with workers 11 Петров, 12 Сидоров, 13 Козлов, 14 Иванов
// (numbered), raw store 101 with its stock, the bracket on its route
// (painted 0.2 kg a piece) and dated request 401 with its line 501.
void bracketShop(const TestDb &t, const QStringList &kinds = {QStringLiteral("Гибка"), QStringLiteral("Покраска"),
                                                              QStringLiteral("Упаковка")});
// The kinds bending, painting and packing, and the bracket's operations of
// them on route 301.
void bracketSteps(const TestDb &t);
// Line 501's ten brackets reserved from store 101 and issued to the shop.
void issuedBracketLine(const TestDb &t);
// The line's material and paint reserved from the store and issued to the
// shop.
void reserveAndIssue(const TestDb &t, int line, double count, int store = 101);
// An hour's work of a worker on a line today, in a shift, as the journal
// records it, times over.
void work(const TestDb &t, int line, int worker, int shift, double count, int times = 1);

// A work record of the shop's journal as it stands in the table.
struct Record {
    QString day;   // today when empty
    int shift = 1;
    int item = 0;
    int operation = 0;
    int worker = 0;
    double price = 0;
    double count = 0;
    int rejects = 0;
    int hours = 0;
    double bonus = 0;
    int colour = 0;
    int request = 0;
    int line = 0;
};
void record(const TestDb &t, const Record &r);
// Every worker's hours of the days he has records on, in the timesheets.
void hoursFromRecords(const TestDb &t);

} // namespace plant
