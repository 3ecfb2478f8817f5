#pragma once
// Texts the shop-floor reports print for a row.
#include <QString>

namespace zdb {
class Query;
}

namespace report {
QString kindText(const zdb::Query &q);     // "Готовая продукция" for naimen 0, otherwise "Заготовки"
QString colourText(const zdb::Query &q);   // " (грунт)" for colour 1, " (RAL: n)" for others above 0, " " for none
} // namespace report
