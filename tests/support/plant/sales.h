#pragma once
// The demo plant's catalogue of sales: requests, their lines and the ledger
// of what each request ships.  Built on the reference catalogue.
#include "tests/support/plant/reference.h"

#include <QString>

namespace plant {

struct Request {
    int id = 401;
    int customer = 0;
    int executor = 0;
    QString made;   // dates as the server reads them; none when empty
    QString due;
};
int request(const TestDb &t, const Request &r);
// Request 401 to be made by 2026-12-20 and shipped by 2026-12-25.
int datedRequest(const TestDb &t, int customer = 0, int executor = 0);

struct Line {
    int id = 0;
    int request = 401;
    int item = 0;
    int colour = 0;
    int material = 0;
    double count = 0;
    double done = 0;
    double price = 0;
    double cost = 0;
    double materialCost = 0;   // gds_price
    bool accepted = false;
    int state = 0;   // 0 new, 1 in production, 3 made
    int store = 0;   // accept_stock: 2 received
};
int line(const TestDb &t, const Line &l);
// Line 501 of request 401: ten brackets in RAL 3005 of sheet at 1500, cost
// 900, new.
int bracketLine(const TestDb &t, int id = 501);

// The request's ledger row of a product and colour.
void ledger(const TestDb &t, int request, int item, int colour, double count, double shipped = 0);

} // namespace plant
