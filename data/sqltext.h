#pragma once
// Building SQL text from values typed by users.  Values enter a statement only
// through these helpers, so no typed text can change what a statement does.
#include <QString>
#include <QDate>
#include <QDateTime>
#include <stdexcept>

// Typed number text made fit for SQL: the first "," (or, when there is none,
// the first ".") becomes the database's decimal delimiter (a full stop when
// the delimiter is empty); empty text gives "0".
QString NormalizeNumber(const QString &text, const QString &delim);

namespace sql {

// A value that cannot go into SQL as asked (for example letters where a number
// is expected).  Its message is meant for the user.
class BadValue : public std::runtime_error {
public:
    explicit BadValue(const QString &message);
    QString message() const;
};

// 'text' with single quotes doubled.  Text is trimmed first unless trim is false.
QString quoted(const QString &text, bool trim = true);
// A plain decimal integer.
QString integer(qint64 value);
// Typed text that must be a whole number; throws BadValue otherwise.
QString integerText(const QString &typed);
// Typed number text: normalised with the delimiter, then checked to be a plain
// decimal number ("-12.5", "0,75" ...); throws BadValue with a clear message otherwise.
// The result uses the delimiter the database expects.
QString number(const QString &typed, const QString &delim);
// The value of typed number text as a double (0 for empty text), or throws BadValue.
double toDouble(const QString &typed, const QString &delim);
// to_date('DD.MM.YYYY', 'DD.MM.YYYY')
QString date(const QDate &d);
// to_timestamp('DD.MM.YYYY HH24:MI:SS', ...)
QString dateTime(const QDateTime &dt);
// 'DD.MM.YYYY' between quotes (the short date text form)
QString shortDate(const QDate &d);
// Day.month.year text without quotes.
QString dateText(const QDate &d);
// true / false
QString boolean(bool b);

} // namespace sql
