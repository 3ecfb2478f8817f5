/*
 * Turns a row's naimen and color fields into the printed kind and colour texts.
 */
#include "forms/reports/texts.h"
#include "data/dataset.h"

namespace report {

QString kindText(const zdb::Query &q)
{
    return q.asInteger(QStringLiteral("naimen")) == 0 ? QStringLiteral("Готовая продукция") : QStringLiteral("Заготовки");
}

QString colourText(const zdb::Query &q)
{
    const qint64 colour = q.asInteger(QStringLiteral("color"));
    // Zero and negative colours both count as none and give a single space.
    if (colour <= 0)
        return QStringLiteral(" ");
    if (colour == 1)
        return QStringLiteral(" (грунт)");
    return QStringLiteral(" (RAL: %1)").arg(colour);
}

} // namespace report
