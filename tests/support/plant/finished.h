#pragma once
// The demo plant's catalogue of finished goods: made request lines waiting
// to be received, receipts into the finished-goods stores.  Built on the
// production catalogue.
#include "tests/support/plant/production.h"

namespace plant {

// A made line marked for a receipt and received into its store.
void receiveMade(const TestDb &t, int receipt, int line);

// Shop 111, finished-goods stores 121 and 122; bracket 203 in RAL 3005
// (202) or RAL 9016 (205), shelf 204 unpainted.
void finishing(const TestDb &t);
// Request 401, all made: 501 ten brackets, material 500; 502 five
// shelves, material 100; 503 ten more brackets, material 300; 504 four
// brackets in RAL 9016, material 40.
void madeLines(const TestDb &t);
// The labour of 501 (8 x 10) and 502 (6 x 5) in the journal.
void madeLinesWork(const TestDb &t);
// Receipt 701 from shop 111 into store 121, empty.
int openReceipt(const TestDb &t);

} // namespace plant
