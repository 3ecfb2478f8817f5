#pragma once
// The demo plant's catalogue of the period reports: a month's work of a few
// workers on two requests, with namesakes and a personnel number that is
// another worker's id.  Built on the production catalogue.
#include "tests/support/plant/production.h"

namespace plant {

// Workers 21 Петров (number 7), 22 and 23 Иванов Иван (namesakes), 7
// Сидоров (number 21); bracket 41 (Кронштейны, КР) of blank 42
// (Заготовки), the bracket's route 51 bent, painted and packed, the
// blank's 52 bent; requests 71 and 72 and their work records of March 2026
// with one on each side of it.  Sequences go on from 100.
void marchReports(const TestDb &t);

} // namespace plant
