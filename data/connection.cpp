#include "data/connection.h"
#include "data/dataset.h"

#include <QSqlDatabase>
#include <QSqlError>

namespace zdb {

namespace {
// Options every connection needs: booleans as "1"/"0", text as long varchar,
// and no driver log files.
const char *kOdbcOptions = "BoolsAsChar=1;TrueIsMinus1=0;TextAsLongVarchar=1;UnknownsAsLongVarchar=0;"
                           "MaxVarcharSize=255;UseDeclareFetch=0;Debug=0;CommLog=0";

QHash<QString, QString> pairs(const QString &s)
{
    QHash<QString, QString> out;
    for (const QString &part : s.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        out.insert(part.left(eq).trimmed().toLower(), part.mid(eq + 1));
    }
    return out;
}
} // namespace

Connection::Connection(const QString &qtConnectionName)
    : m_name(qtConnectionName.isEmpty() ? QString::fromLatin1(QSqlDatabase::defaultConnection) : qtConnectionName)
{
}

Connection::~Connection()
{
    close();
    QSqlDatabase::removeDatabase(m_name);
}

QString Connection::qtConnectionName() const { return m_name; }

QSqlDatabase Connection::database() const { return QSqlDatabase::database(m_name, false); }

Connection::OdbcTarget Connection::translate(const QString &cs)
{
    OdbcTarget t;
    const QHash<QString, QString> p = pairs(cs);
    if (p.contains(QStringLiteral("driver"))) {
        t.databaseName = cs;
        if (!t.databaseName.endsWith(QLatin1Char(';')))
            t.databaseName += QLatin1Char(';');
        // The login's own text comes first; later options never override it.
        for (const QString &opt : QString::fromLatin1(kOdbcOptions).split(QLatin1Char(';'))) {
            const QString key = opt.section(QLatin1Char('='), 0, 0).toLower();
            if (!p.contains(key))
                t.databaseName += opt + QLatin1Char(';');
        }
        return t;
    }
    // Data-source form: Qt puts "DSN=" in front of a plain name itself.
    const QString dsn = p.value(QStringLiteral("data source"), p.value(QStringLiteral("dsn")));
    t.databaseName = dsn + QLatin1Char(';') + QString::fromLatin1(kOdbcOptions);
    t.user = p.value(QStringLiteral("user id"), p.value(QStringLiteral("uid")));
    t.password = p.value(QStringLiteral("password"), p.value(QStringLiteral("pwd")));
    return t;
}

void Connection::open()
{
    QSqlDatabase db = QSqlDatabase::contains(m_name) ? QSqlDatabase::database(m_name, false)
                                                     : QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_name);
    if (db.isOpen())
        return;
    const OdbcTarget t = translate(m_connectionString);
    db.setDatabaseName(t.databaseName);
    db.setUserName(t.user);
    db.setPassword(t.password);
    if (!db.open()) {
        const QSqlError e = db.lastError();
        throw DbError(e.driverText().isEmpty() ? e.text() : e.databaseText().isEmpty() ? e.driverText()
                                                                                       : e.databaseText());
    }
}

void Connection::close()
{
    if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
}

bool Connection::connected() const
{
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

} // namespace zdb
