#include "data/sqltext.h"

#include <QRegularExpression>

QString NormalizeNumber(const QString &text, const QString &delim)
{
    if (text.isEmpty())
        return QStringLiteral("0");
    qsizetype pos = text.indexOf(QLatin1Char(','));
    if (pos < 0)
        pos = text.indexOf(QLatin1Char('.'));
    if (pos < 0)
        return text;
    QString result = text;
    // A database without a delimiter set gets a full stop: "12,5" must never
    // lose its separator and become 125.
    result.replace(pos, 1, delim.isEmpty() ? QStringLiteral(".") : delim);
    return result;
}

namespace sql {

BadValue::BadValue(const QString &message) : std::runtime_error(message.toStdString()) {}

QString BadValue::message() const { return QString::fromStdString(what()); }

QString quoted(const QString &text, bool trim)
{
    QString t = trim ? text.trimmed() : text;
    // A NUL cannot be stored in PostgreSQL text and would end the statement early.
    t.remove(QChar(0));
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

QString integer(qint64 value) { return QString::number(value); }

QString integerText(const QString &typed)
{
    const QString t = typed.trimmed();
    static const QRegularExpression re(QStringLiteral("^-?[0-9]{1,18}$"));
    if (!re.match(t).hasMatch())
        throw BadValue(QStringLiteral("\"%1\" не является целым числом").arg(t));
    return QString::number(t.toLongLong());
}

static QString checkedNumber(const QString &typed, const QString &delim, QString *plain)
{
    const QString normalised = NormalizeNumber(typed.trimmed(), delim);
    // The checked value always goes to SQL with a full stop; the server's
    // numeric literals know no other separator.
    QString p = normalised;
    if (!delim.isEmpty() && delim != QLatin1String("."))
        p.replace(delim, QLatin1String("."));
    static const QRegularExpression re(QStringLiteral("^[-+]?([0-9]+([.][0-9]*)?|[.][0-9]+)$"));
    if (!re.match(p).hasMatch())
        throw BadValue(QStringLiteral("\"%1\" не является числом").arg(typed.trimmed()));
    if (plain)
        *plain = p;
    return normalised;
}

QString number(const QString &typed, const QString &delim)
{
    QString plain;
    checkedNumber(typed, delim, &plain);
    // "5." and ".5" are numbers to the server as well; keep them as typed.
    return plain;
}

double toDouble(const QString &typed, const QString &delim)
{
    QString plain;
    checkedNumber(typed, delim, &plain);
    return plain.toDouble();
}

QString dateText(const QDate &d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

QString date(const QDate &d)
{
    return QStringLiteral("to_date('%1', 'DD.MM.YYYY')").arg(dateText(d));
}

QString dateTime(const QDateTime &dt)
{
    return QStringLiteral("to_timestamp('%1', 'DD.MM.YYYY HH24:MI:SS')")
        .arg(dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
}

QString shortDate(const QDate &d) { return QLatin1Char('\'') + dateText(d) + QLatin1Char('\''); }

QString boolean(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

} // namespace sql
