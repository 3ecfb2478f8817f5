/*
 * Reads column limits from information_schema.columns and checks typed values against them.
 * columnLimit loads every column of a table on first use into a process-wide cache keyed by the
 * lower-cased table name and answers later calls from it. A read that fails is not cached. The
 * text and number checks return the message to show, or an empty string when the value fits.
 */
#include "data/columns.h"
#include "data/dataset.h"
#include "data/sqltext.h"

#include <QHash>
#include <QRegularExpression>
#include <limits>

namespace zdb {

namespace {

using Columns = QHash<QString, ColumnLimit>;

// Built on first call and never emptied, so a table's limits are read once per run.
QHash<QString, Columns> &cache()
{
    static QHash<QString, Columns> c;
    return c;
}

ColumnLimit limitOf(const QString &type, const QVariant &length, const QVariant &precision, const QVariant &scale)
{
    ColumnLimit l;
    if (type == QLatin1String("character varying") || type == QLatin1String("character")
        || type == QLatin1String("text")) {
        l.type = ColumnLimit::Text;
        // A text column without a declared length (text) gets 0, which means any length.
        l.maxChars = length.isValid() ? int(cellInteger(length)) : 0;
    } else if (type == QLatin1String("smallint")) {
        l.type = ColumnLimit::Integer;
        l.maxInteger = 32767;
    } else if (type == QLatin1String("integer")) {
        l.type = ColumnLimit::Integer;
        l.maxInteger = 2147483647;
    } else if (type == QLatin1String("bigint")) {
        l.type = ColumnLimit::Integer;
        l.maxInteger = std::numeric_limits<qint64>::max();
    } else if (type == QLatin1String("numeric")) {
        l.type = ColumnLimit::Decimal;
        // intDigits is precision minus scale: numeric(12,2) allows 10 digits before the point.
        // Without a declared precision it stays 0, which means any number of digits.
        if (precision.isValid())
            l.intDigits = int(cellInteger(precision) - (scale.isValid() ? cellInteger(scale) : 0));
    } else {
        l.type = ColumnLimit::Other;
    }
    return l;
}

// Reads the columns of one table; throws DbError when the server cannot answer.
Columns readColumns(const QString &table)
{
    // The schema is the part before the first dot and the table name everything after it.
    const QString schema = table.section(QLatin1Char('.'), 0, 0);
    const QString name = table.section(QLatin1Char('.'), 1);
    Query q;
    // A domain column (t_money...) is described by the type under the domain.
    q.setSql(QStringLiteral("select column_name::text as name, data_type::text as type, character_maximum_length as len, "
                            "numeric_precision as prec, numeric_scale as scale from information_schema.columns "
                            "where table_schema = %1 and table_name = %2")
                 .arg(sql::quoted(schema), sql::quoted(name)));
    q.open();
    Columns out;
    // Column names are lower-cased so lookups ignore case.
    for (int r = 0; r < q.recordCount(); ++r)
        out.insert(cellString(q.cell(r, QStringLiteral("name"))).toLower(),
                   limitOf(cellString(q.cell(r, QStringLiteral("type"))), q.cell(r, QStringLiteral("len")),
                           q.cell(r, QStringLiteral("prec")), q.cell(r, QStringLiteral("scale"))));
    q.close();
    return out;
}

QString shortened(const QString &typed)
{
    const QString t = typed.trimmed();
    // Typed text longer than 30 characters is cut to 30 plus an ellipsis, so a message stays
    // short.
    return t.size() > 30 ? t.left(30) + QStringLiteral("…") : t;
}

} // namespace

ColumnLimit columnLimit(const QString &table, const QString &column)
{
    // A name without a schema part, or an empty table or column, gets Unknown without any query.
    if (table.isEmpty() || column.isEmpty() || !table.contains(QLatin1Char('.')))
        return ColumnLimit();
    const QString key = table.toLower();
    auto it = cache().constFind(key);
    if (it == cache().constEnd()) {
        try {
            it = cache().insert(key, readColumns(key));
        } catch (const DbError &) {
            // Not connected yet, or the connection is gone: the server's own
            // checks stay, and the catalogue is asked again next time.
            return ColumnLimit();
        }
    }
    // value() returns a default, Unknown, limit for a column the table lacks.
    return it->value(column.toLower());
}

int textLimit(const QString &table, const QString &column, int fallback)
{
    const ColumnLimit l = columnLimit(table, column);
    // Any column that is not a text column with a declared length gives the fallback.
    return l.type == ColumnLimit::Text && l.maxChars > 0 ? l.maxChars : fallback;
}

int serverLength(const QString &text) { return int(text.toUcs4().size()); }

QString textTooLong(const QString &caption, const QString &text, int maxChars)
{
    // maxChars of 0 or less means no limit, so nothing is reported.
    if (maxChars <= 0 || serverLength(text) <= maxChars)
        return QString();
    return QStringLiteral("Поле «%1»: не более %2 знаков (введено %3)").arg(caption).arg(maxChars).arg(serverLength(text));
}

QString textTooLong(const QString &caption, const QString &text, const ColumnLimit &limit)
{
    return limit.type == ColumnLimit::Text ? textTooLong(caption, text, limit.maxChars) : QString();
}

bool aboveZero(const QString &typed)
{
    QString plain;
    try {
        // Normalised with a point as the separator; text that is not a number gives false.
        plain = sql::number(typed, QStringLiteral("."));
    } catch (const sql::BadValue &) {
        return false;
    }
    // A leading minus gives false, whether or not the rest is zero.
    if (plain.startsWith(QLatin1Char('-')))
        return false;
    // Any digit other than 0 makes it more than zero.
    for (const QChar c : plain)
        if (c.isDigit() && c != QLatin1Char('0'))
            return true;
    return false;
}

QString badNumber(const QString &caption, const QString &typed, const ColumnLimit &limit, bool negativeAllowed)
{
    QString plain;
    try {
        plain = sql::number(typed, QStringLiteral("."));
    } catch (const sql::BadValue &) {
        return QStringLiteral("Поле «%1»: «%2» не является числом").arg(caption, shortened(typed));
    }
    bool negative = plain.startsWith(QLatin1Char('-'));
    // The sign is dropped so that only digits and the point remain for the length checks.
    if (plain.startsWith(QLatin1Char('-')) || plain.startsWith(QLatin1Char('+')))
        plain.remove(0, 1);
    QString whole = plain.section(QLatin1Char('.'), 0, 0);
    const QString fraction = plain.section(QLatin1Char('.'), 1);
    // Leading zeros do not count: "0012" leaves a whole part of "12", and "000" leaves an empty
    // one.
    while (whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    static const QRegularExpression zeros(QStringLiteral("^0*$"));
    // An empty fraction also matches, so "12" counts as whole.
    const bool fractionZero = zeros.match(fraction).hasMatch();
    if (whole.isEmpty() && fractionZero)
        negative = false;   // "-0" is zero
    if (negative && !negativeAllowed)
        return QStringLiteral("Поле «%1»: число не может быть отрицательным").arg(caption);
    if (limit.type == ColumnLimit::Integer) {
        if (!fractionZero)
            return QStringLiteral("Поле «%1»: «%2» не является целым числом").arg(caption, shortened(typed));
        // A whole part longer than 18 digits is refused before toLongLong, which keeps the
        // conversion inside the range of qint64.
        if (whole.size() > 18 || whole.toLongLong() > limit.maxInteger)
            return QStringLiteral("Поле «%1»: число слишком велико (не более %2)").arg(caption).arg(limit.maxInteger);
    }
    // Only the digits before the point are limited here; the fraction's length is not checked.
    // With intDigits 10, a value with an 11-digit whole part is refused.
    if (limit.type == ColumnLimit::Decimal && limit.intDigits > 0 && whole.size() > limit.intDigits)
        return QStringLiteral("Поле «%1»: число слишком велико (не более %2 цифр до запятой)")
            .arg(caption)
            .arg(limit.intDigits);
    return QString();
}

// Reuses badNumber with an Integer limit of maxValue, so a fraction or a number above maxValue is
// refused.
QString badInteger(const QString &caption, const QString &typed, qint64 maxValue, bool negativeAllowed)
{
    ColumnLimit l;
    l.type = ColumnLimit::Integer;
    l.maxInteger = maxValue;
    return badNumber(caption, typed, l, negativeAllowed);
}

} // namespace zdb
