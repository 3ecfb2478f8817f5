#include "data/dberror.h"

#include <QRegularExpression>
#include <QStringList>

namespace zdb {

namespace {

// psqlODBC writes "ERROR: text\nDETAIL: more;\nError while executing the query":
// the server's primary text, without the driver's wrapping.
QString primaryText(const QString &serverText)
{
    QString s = serverText;
    for (const char *tail : {";\nError while executing the query", "\nError while executing the query"}) {
        const qsizetype at = s.indexOf(QLatin1String(tail));
        if (at >= 0)
            s.truncate(at);
    }
    QString first = s.section(QLatin1Char('\n'), 0, 0).trimmed();
    static const QRegularExpression level(QStringLiteral("^(ERROR|FATAL|ОШИБКА|ВАЖНО):\\s*"));
    first.remove(level);
    if (first.endsWith(QLatin1Char(';')))
        first.chop(1);
    return first.isEmpty() ? serverText.trimmed() : first;
}

// The first "quoted" name after one of the words, as the server writes it in
// English or Russian.
QString quotedAfter(const QString &text, const QStringList &words)
{
    for (const QString &w : words) {
        const QRegularExpression re(QRegularExpression::escape(w) + QStringLiteral("\\s+[\"«]([^\"»]+)[\"»]"),
                                    QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = re.match(text);
        if (m.hasMatch())
            return m.captured(1);
    }
    return QString();
}

QString fieldSuffix(const QString &column)
{
    return column.isEmpty() ? QString() : QStringLiteral(" «%1»").arg(column);
}

} // namespace

DbError::DbError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

DbError::DbError(ErrorKind kind, const QString &message, const QString &detail, const QString &sqlState)
    : std::runtime_error(message.toStdString()), m_kind(kind), m_message(message), m_detail(detail), m_state(sqlState)
{
}

bool DbError::isConnectionLoss(const QString &state, const QString &text)
{
    // 08: connection exceptions; 57P01-57P03: the server is shutting down or
    // the backend was terminated by an administrator.
    if (state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01") || state == QLatin1String("57P02")
        || state == QLatin1String("57P03"))
        return true;
    static const char *const phrases[] = {"connection dead", "server closed the connection", "no connection to the server",
                                          "terminating connection", "could not send", "connection has been lost"};
    for (const char *p : phrases)
        if (text.contains(QLatin1String(p), Qt::CaseInsensitive))
            return true;
    return false;
}

DbError DbError::fromServer(const QString &state, const QString &serverText)
{
    const QString text = primaryText(serverText);
    const QString detail = serverText.trimmed();
    auto make = [&](ErrorKind k, const QString &msg) { return DbError(k, msg, detail, state); };

    if (isConnectionLoss(state, serverText))
        return make(ErrorKind::ConnectionLost, QStringLiteral("Соединение с базой данных потеряно"));
    if (state == QLatin1String("22001")) {
        QString column = quotedAfter(serverText, {QStringLiteral("column"), QStringLiteral("столбца"),
                                                  QStringLiteral("столбце")});
        // The server names no column in this error; the client's own checks
        // name the field before anything is sent, this is the last line.
        QString msg = column.isEmpty() ? QStringLiteral("Текст слишком длинный")
                                       : QStringLiteral("Текст слишком длинный для поля") + fieldSuffix(column);
        // "value too long for type character varying(254)": the limit is worth telling.
        static const QRegularExpression limit(QStringLiteral("\\((\\d+)\\)"));
        const QRegularExpressionMatch m = limit.match(text);
        if (m.hasMatch())
            msg += QStringLiteral(" (не более %1 знаков)").arg(m.captured(1));
        return make(ErrorKind::TooLong, msg);
    }
    if (state == QLatin1String("22003")) {
        const QString column = quotedAfter(serverText, {QStringLiteral("column"), QStringLiteral("столбца"),
                                                        QStringLiteral("столбце")});
        QString msg = column.isEmpty() ? QStringLiteral("Число слишком велико")
                                       : QStringLiteral("Число слишком велико для поля") + fieldSuffix(column);
        // "A field with precision 15, scale 4 must round to an absolute value
        // less than 10^11": the digits allowed before the point.
        static const QRegularExpression digits(QStringLiteral("10\\^(\\d+)"));
        const QRegularExpressionMatch m = digits.match(serverText);
        if (m.hasMatch())
            msg += QStringLiteral(" (не более %1 цифр до запятой)").arg(m.captured(1));
        return make(ErrorKind::NumericOverflow, msg);
    }
    if (state == QLatin1String("23503")) {
        // "update or delete on table ..." (English) / "UPDATE или DELETE в таблице ..." (Russian):
        // the row is still referred to; otherwise the row referred to is missing.
        // A message of the schema's own (a trigger naming the row and the
        // table that uses it) is already what the user should read.
        static const QRegularExpression inUse(QStringLiteral("^(update or delete|UPDATE или DELETE)"),
                                              QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression missing(QStringLiteral("^(insert or update|INSERT или UPDATE)"),
                                                QRegularExpression::CaseInsensitiveOption);
        if (inUse.match(text).hasMatch())
            return make(ErrorKind::InUse,
                        QStringLiteral("Строка используется в других документах: удалить или изменить её нельзя"));
        if (missing.match(text).hasMatch())
            return make(ErrorKind::MissingReference,
                        QStringLiteral("Связанная запись не найдена: возможно, её удалил другой пользователь"));
        return make(ErrorKind::InUse, text);
    }
    if (state == QLatin1String("23505")) {
        static const QRegularExpression key(QStringLiteral("(?:Key|Ключ)\\s*\\(([^)]*)\\)=\\((.*)\\)"));
        const QRegularExpressionMatch m = key.match(serverText);
        QString msg = QStringLiteral("Такая запись уже есть");
        if (m.hasMatch())
            msg += QStringLiteral(" (%1: %2)").arg(m.captured(1), m.captured(2));
        return make(ErrorKind::Duplicate, msg);
    }
    if (state == QLatin1String("23502")) {
        const QString column = quotedAfter(serverText, {QStringLiteral("column"), QStringLiteral("столбце"),
                                                        QStringLiteral("столбца")});
        return make(ErrorKind::NotNull, QStringLiteral("Не заполнено поле") + fieldSuffix(column));
    }
    if (state == QLatin1String("55P03") || state == QLatin1String("40P01"))
        return make(ErrorKind::LockTimeout, QStringLiteral("Строка занята другим пользователем, повторите позже"));
    return make(ErrorKind::Other, text);
}

DbError DbError::rowGone()
{
    return DbError(ErrorKind::RowGone,
                   QStringLiteral("Запись изменена или удалена другим пользователем. Список обновлён."), QString());
}

} // namespace zdb
