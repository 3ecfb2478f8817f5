#pragma once
// The demo plant's catalogue of the period reports: a month's work of a few
// workers on two requests, with namesakes and a personnel number that is
// another worker's id.  Built on the production catalogue.
#include "tests/support/plant/production.h"

namespace plant {

// Workers: Петров (id 21, personnel number 7), two namesakes Иванов Иван (22
// and 23), and Сидоров (id 7, personnel number 21: the number of Петров's
// id).  Kinds: "Кронштейны" with the short code КР, "Заготовки" without one.
// Bracket 41 (2.5 kg), blank 42 (1.2 kg).  Operations of the bracket: bending
// 8.00 and painting 6.50 give blanks, packing 1.20 the finished product;
// bending the blank 2.50.  Requests 71 and 72.
//
// Work of March 2026 (pay = (made - defects) x rate, bonus in percent):
//   01.03 Петров   bracket bending   10 made, 2 defects, 8.00   = 64.00    request 71
//   15.03 Петров   bracket packing   20 made,            1.20   = 24.00, bonus 10 % = 2.40, primer   71
//   10.03 Иванов22 bracket painting   4 made,            6.50   = 26.00, RAL 3005   72
//   20.03 Иванов23 blank bending      7 made, 1 defect,  2.50   = 15.00    request 71
// and outside the period 01.03–01.04 (the end day is not in it):
//   01.04 Иванов22 bracket bending  100 made, 28.02 Петров bracket bending 50 made.
// The timesheet has no hours of this work: a case that reads it writes its
// own.  The sequences go on from 100.
void marchReports(const TestDb &t);

} // namespace plant
