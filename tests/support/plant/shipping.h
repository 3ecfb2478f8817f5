#pragma once
// The demo plant's catalogue of shipping: shipment documents and the made
// goods in stock they take, and the whole road of a request from its entry
// to its shipment.  Built on the finished-goods catalogue.
#include "tests/support/plant/finished.h"

namespace plant {

// A shipment document of an executor for a customer, dated today; id 0:
// the next of the sequence.  Returns its id.
int document(const TestDb &t, int id, int customer, int executor);

// Finished-goods stores 101 and 102, sales department 103 with its managers
// 11 Тальвина and 12 Милена, customers 21 Ромашка and 22 Вектор; bracket
// 203 in RAL 3005 (202), shelf 208 in RAL 9016 (204).
void salesDepartment(const TestDb &t);
// Request 401 of Ромашка by Тальвина: 501 ten brackets, 502 six shelves;
// request 402 of Вектор by Милена: 503 five brackets.  All made and
// received, each product and colour with its ledger row, nothing placed.
void receivedRequests(const TestDb &t);
// Store 101 holds twelve brackets and six shelves, store 102 three brackets.
void goodsInStock(const TestDb &t);

// The road's plant: raw store 101 with its stock, shop 111, finished-goods
// store 121; the bracket on its route; customer 1 СтройМаркет, executor 2
// Тальвина, workers 11-13.
void road(const TestDb &t);
// Over the road: request 401 of six brackets (501) reserved, issued, worked
// three times by Петров and received into store 121 by receipt 701; an
// empty shipment document 801; raw receipt 702 of five kg of sheet at 55
// (711), not accepted.
void roadTravelled(const TestDb &t);

} // namespace plant
