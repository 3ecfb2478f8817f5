#pragma once
// The demo plant's catalogue of pay: the hours and piece work of a month
// that the timesheets and the time-work list are made of.  Built on the
// production catalogue.
#include "tests/support/plant/production.h"

namespace plant {

// A group of the products' classifier.
int productGroup(const TestDb &t, int id, const QString &caption, int level);

// Петров (11), Сидоров (12) and Козлов (personnel number 99), with their
// work records of February 2026 (two shifts and shift 4 for Петров, a
// record each on January 31 and March 1 around the month) and their hours
// in the timesheets; product group 901 Кронштейны.
void februaryWork(const TestDb &t);

// Shop 102 with its numbered crew (11-13) in the pay's register, groups 900
// Изделия, 901 Кронштейны and 902 Стойки with bracket 203 and stand 204 in
// them, the time-work rate of kind 7777 at 200; piece work of March 2026
// with records on the edges of the months and years around it, and the
// hours of all of it.
void marchWork(const TestDb &t);

} // namespace plant
