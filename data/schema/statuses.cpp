/*
 * Maps the status codes of request lines, request headers, shipments, purchase requests and
 * purchase lines to caption text, both as a QString and as an SQL case expression built from the
 * same words, so screens and queries show the same captions. A code outside a table gives empty
 * text, except for purchase lines, where every code other than 0 and 1 takes the last caption.
 */
#include "data/schema/statuses.h"

#include <QStringList>

namespace status {

namespace {
const char *const kLine[] = {"Оформление", "Склад", "Пр-во", "Готово", "Отгрузка", "Отгружено"};
}

QString lineCaption(int code)
{
    // The range check guards the array index: code 6 or -1 gives an empty QString instead of
    // reading past kLine.
    return code >= 0 && code < 6 ? QString::fromUtf8(kLine[code]) : QString();
}

QString lineCaptionSql(const QString &expr)
{
    QString s = QStringLiteral("case");
    // expr is inserted as given, six times over, so it must be a column or expression and not
    // typed text; "s.state" gives "case when s.state=0 then '…' … when s.state=5 then '…' else ''
    // end".
    for (int i = 0; i < 6; ++i)
        s += QStringLiteral(" when %1=%2 then '%3'").arg(expr).arg(i).arg(QString::fromUtf8(kLine[i]));
    return s + QStringLiteral(" else '' end");
}

QString headerCaption(int code)
{
    switch (code) {
    case 0: return QStringLiteral("Оформление");
    case 1: return QStringLiteral("Отгружено");
    default: return QString();
    }
}

QString shipmentCaption(int code)
{
    switch (code) {
    case 0: return QStringLiteral("Отгрузка");
    case 1: return QStringLiteral("Отгружено");
    default: return QString();
    }
}

QString shipmentCaptionSql(const QString &expr)
{
    return QStringLiteral("case when %1=0 then 'Отгрузка' when %1=1 then 'Отгружено' else '' end").arg(expr);
}

QString purchaseCaption(int code)
{
    switch (code) {
    case 0: return QStringLiteral("Оформление");
    case 1: return QStringLiteral("Закупка");
    case 2: return QStringLiteral("Готово");
    default: return QString();
    }
}

QString purchaseCaptionSql(const QString &expr)
{
    return QStringLiteral("case when %1=0 then 'Оформление' when %1=1 then 'Закупка' when %1=2 then 'Готово' else '' end")
        .arg(expr);
}

QString purchaseLineCaption(int code)
{
    switch (code) {
    case 0: return QStringLiteral("Оформление");
    case 1: return QStringLiteral("Закупка");
    // The default covers 2 and above and negative codes alike, and the SQL form's else branch
    // matches it.
    default: return QStringLiteral("На складе");
    }
}

QString purchaseLineCaptionSql(const QString &expr)
{
    return QStringLiteral("case when %1=0 then 'Оформление' when %1=1 then 'Закупка' else 'На складе' end").arg(expr);
}

} // namespace status
