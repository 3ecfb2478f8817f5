#pragma once
// The demo plant's catalogue of the stores' stock.  Built on the reference
// and sales catalogues.
#include "tests/support/plant/sales.h"

namespace plant {

struct Stock {
    int id = 0;
    int store = 0;
    int item = 0;
    int colour = 0;
    double count = 0;
    double reserve = 0;
    double price = 0;
    double materialPrice = 0;   // gds_price
    double labourPrice = 0;     // job_price
    double paintPrice = 0;      // ral_price
};
int stock(const TestDb &t, const Stock &s);
// A receipt into a store from a supplier or a shop, dated today, with its
// accompanying document's number.
int receipt(const TestDb &t, int id, int from, int into, const QString &document = QStringLiteral("0"));
struct ReceiptLine {
    int id = 0;   // 0: the next of the sequence
    int receipt = 0;
    int item = 0;
    int msm = 1;
    double count = 0;
    double price = 0;
    int purchaseLine = 0;
};
int receiptLine(const TestDb &t, const ReceiptLine &l);

// Raw store 101 holds 100 kg of sheet at 50 (601) and 10 kg of RAL 3005 at
// 400 (603).
void rawStock(const TestDb &t);

// Warehouses 101 raw material, 102 blanks, 103 and 105 finished goods, 104 a
// shop; sheet steel 201, paints 202 (RAL 3005) and 205 (RAL 9016); bracket
// 203 (2.5 kg of sheet and 0.2 kg of paint each, a process of three
// operations: cut 10, bent 12, painted 15); rack post 206 (1.5 kg of sheet,
// a process without operations).
void movingStores(const TestDb &t);
// Request 401 has a painted line 501 of 10 brackets, an unpainted line 502
// of 4 posts and a line 503 of 6 brackets in RAL 9016.
void movingRequest(const TestDb &t);
// Sheet and paint in the raw and blank stores, brackets of both colours in
// the finished-goods stores and one lot among the blanks.
void movingStock(const TestDb &t);

} // namespace plant
