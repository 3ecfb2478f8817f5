#pragma once
// The demo plant's catalogue of supply: what open requests need bought, the
// purchase requests and their lines.  Built on the warehouse catalogue.
#include "tests/support/plant/warehouse.h"

namespace plant {

struct Purchase {
    int id = 0;
    int supplier = 0;
    int buyer = 0;
    int inDays = 0;   // expected that many days from today
    int state = 0;    // 0 new, 1 ordered, 2 received
};
int purchase(const TestDb &t, const Purchase &p);
struct PurchaseLine {
    int id = 0;
    int purchase = 0;
    int item = 0;
    double count = 0;
    double need = 0;
    double price = 0;
    int state = 0;
    bool accepted = false;
};
int purchaseLine(const TestDb &t, const PurchaseLine &l);

// Raw store 101, blank store 102, shop 103 with buyers 11 Ковалёв and 12
// Никитина; suppliers 21 МеталлТорг and 22 Колор-Пласт.
void supplyDepartment(const TestDb &t);
// Bought material (sheet 201, pipe 202, bolt 203, paint 204, nut 210) and
// the products made of it, each with its route: bracket 205 and angle 211
// of sheet and nut, frame 206 of pipe, clip 207 of bolts, shelf 209 of
// blank 208.
void supplyItems(const TestDb &t);
// Dated request 401 of Колор-Пласт by Никитина: brackets 501 (100) and 502
// (40): 350 kg of sheet, 250 on the two stores, 100 to buy; frames 503
// (10): 40 kg of pipe, 100 in store, 60 surplus; clips 504 (20): 10 bolts,
// 10 in store, nothing to buy; angles 507 (5): 5 nuts, none in store; clips
// 505 (10) already in production and shelves 506 (10, of a blank that is
// not bought) are left out of the needs.
void supplyRequest(const TestDb &t);
// Sheet 200 kg (30 reserved) and pipe 100 in the raw store, sheet 50 among
// the blanks, ten bolts; receipts 801 and 802 from МеталлТорг, empty.
void supplyStock(const TestDb &t);
// Purchase requests of Ковалёв: 701 in preparation (sheet priced, pipe
// without a price, bolts in buying), 702 in preparation without a supplier,
// 703 released with its pipe taken into receipt 801, 704 released with its
// sheet waiting for a receipt, 705 done (its line accepted).
void purchases(const TestDb &t);

} // namespace plant
