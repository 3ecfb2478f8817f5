#pragma once
// The demo plant's catalogue of pay: the hours and piece work of a month
// that the timesheets and the time-work list are made of.  Built on the
// production catalogue.
#include "tests/support/plant/production.h"

namespace plant {

// A group of the products' classifier.
int productGroup(const TestDb &t, int id, const QString &caption, int level);

// February 2026 (28 days; the 7th is a Saturday).  Петров (11): the 2nd 3 +
// 5 hours in shift 1 and 4 in shift 2, 2 hours of overtime (shift 4) on the
// 3rd, 9 hours on the 28th; Сидоров (12) 8 hours on Saturday the 7th and 2 in
// shift 3 on the 10th.  Козлов (13) has personnel number 99, not his id, and
// works 6 hours on the 4th.  A record of January and one of March stay out.
// Pay: Петров 10 x 8 + 4 x 12.5 + 2 x 10 + 1 x 50 = 200 (one defect of 3
// pieces at 10 leaves 2 paid: 20), Сидоров 5 x 20 = 100, Козлов 6 x 10 = 60.
// The hours are in the timesheet as the server puts them; the one class of
// level 2 (901 Кронштейны) is for time work.
void februaryWork(const TestDb &t);

// Workers 11 Петров, 12 Сидоров, 13 Козлов of shop 102, in the pay's
// register too.  Classes of level 2: 901 "Кронштейны" (bracket 203) and 902
// "Стойки" (post 204); 900 "Изделия" is of level 1.  Hourly work (7777) pays
// 200 an hour.
//
// Piece work of March 2026 for the average rate: Петров on brackets 6 pieces
// (1 defective) and 5 pieces at 30 in 3 + 2 hours, 300 for 5 hours, 60 an
// hour; on posts 4 pieces at 100 in 2 hours, 200 an hour.  Козлов has
// brackets only in February and April.  December 2025: Петров on brackets 4
// at 25 in 2 hours on the 1st and 2 at 50 in 1 hour on the 31st, 200 for 3
// hours, 66.67 an hour; what he did on 30 November and 1 January counts for
// neither.  The hours of the work are in the timesheet as the server puts
// them.
void marchWork(const TestDb &t);

} // namespace plant
