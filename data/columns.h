#pragma once
// What the columns of a table take, as the server's catalogue says: the
// length of a text column, the digits of a number column.  Read once per
// table and kept.  Screens check typed values against it before anything is
// written, so that a text too long or a number too large is refused with a
// message naming the field instead of failing on the server in the middle of
// an action.
#include <QString>

namespace zdb {

struct ColumnLimit {
    enum Type { Unknown, Text, Integer, Decimal, Other };
    Type type = Unknown;
    int maxChars = 0;        // Text: its length (0: any length)
    int intDigits = 0;       // Decimal: digits before the point (0: any number of them)
    qint64 maxInteger = 0;   // Integer: the largest value
    bool known() const { return type != Unknown; }
};

// The limit of a column of "schema.table"; Unknown when the catalogue has no
// such column or cannot be read just now.
ColumnLimit columnLimit(const QString &table, const QString &column);
// The length of a text column, or fallback when the column has none (or is unknown).
int textLimit(const QString &table, const QString &column, int fallback);

// Checks of a typed value for the field named caption: the message to show,
// empty when the value fits.
QString textTooLong(const QString &caption, const QString &text, const ColumnLimit &limit);
QString textTooLong(const QString &caption, const QString &text, int maxChars);
// Typed number text ("1,5" or "1.5"): a number at all, not negative unless
// allowed, whole for an integer column, and within the column's digits.
QString badNumber(const QString &caption, const QString &typed, const ColumnLimit &limit, bool negativeAllowed = false);
// The same for a whole number of at most maxValue.
QString badInteger(const QString &caption, const QString &typed, qint64 maxValue, bool negativeAllowed = false);
// True when the typed number is more than zero (a quantity).
bool aboveZero(const QString &typed);

// The characters of a text as the server counts them (a character outside
// the basic plane is one, not two).
int serverLength(const QString &text);

} // namespace zdb
