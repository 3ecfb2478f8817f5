/*
 * Builds connection strings for the two login forms, an ODBC data source or a PostgreSQL server
 * and database, parses them back into settings, and turns them into what Qt's QODBC driver takes.
 * A caller gets a Source from sourceFor, makes its text with connectionStringFor, stores it with
 * setConnectionString and then calls open, which runs translate and opens the Qt connection
 * registered under m_name. Connection and odbc::reopen share Qt's connection registry, keyed by
 * that name. A session is usable only after odbc::prepare has run on it, on first open and on
 * every reopen.
 */
#include "data/connection.h"
#include "data/dataset.h"
#include "data/odbchandle.h"

#include <QSqlDatabase>
#include <QSqlError>

namespace zdb {

namespace {
// Options every connection needs: booleans as "1"/"0", text as long varchar,
// and no driver log files.
const char *kOdbcOptions = "BoolsAsChar=1;TrueIsMinus1=0;TextAsLongVarchar=1;UnknownsAsLongVarchar=0;"
                           "MaxVarcharSize=255;UseDeclareFetch=0;Debug=0;CommLog=0";

// The driver form's fixed options after the login and its TLS mode.
const char *kDriverOptions =
    "ReadOnly=0;Protocol=7.4;FakeOidIndex=0;ShowOidColumn=0;RowVersioning=0;ShowSystemTables=0;"
    "Fetch=100;UnknownSizes=0;MaxVarcharSize=255;MaxLongVarcharSize=8190;"
    "Debug=0;CommLog=0;UseDeclareFetch=0;TextAsLongVarchar=1;UnknownsAsLongVarchar=0;"
    "BoolsAsChar=1;Parse=0;ExtraSysTablePrefixes=;LFConversion=1;UpdatableCursors=1;"
    "TrueIsMinus1=0;BI=0;ByteaAsLongVarBinary=1;UseServerSidePrepare=1;LowerCaseIdentifier=0;"
    "D6=-101;OptionalErrors=0;XaOpt=1";

// Keys must be given in lower case, as parse produces them. An empty result is the same for a
// missing key and an empty value.
QString valueOf(const QList<QPair<QString, QString>> &p, const QString &key, const QString &other = QString())
{
    // The first setting of a key counts, as the driver takes it.
    for (const auto &kv : p)
        if (kv.first == key || (!other.isEmpty() && kv.first == other))
            return kv.second;
    return QString();
}

// Exact match only, so the key must already be lower case.
bool hasKey(const QList<QPair<QString, QString>> &p, const QString &key)
{
    for (const auto &kv : p)
        if (kv.first == key)
            return true;
    return false;
}
} // namespace

// An empty name becomes Qt's default connection name, so that database(), open() and the
// destructor all address the same registry entry.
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

// Example: "a}b" becomes "{a}}b}".
QString Connection::braced(const QString &value)
{
    QString v = value;
    v.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

// A value is left as it stands only without ";", "{" or "}" and without leading or trailing
// spaces. So "abc" stays, while " abc" and "a;b" are braced.
QString Connection::bracedIfNeeded(const QString &value)
{
    const bool plain = !value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('{'))
        && !value.contains(QLatin1Char('}')) && value.trimmed() == value;
    return plain ? value : braced(value);
}

// Each step looks for the next "=" and ";" from i. Example: "A=1;b={x;}}y};c" gives ("a","1") and
// ("b","x;}y"), and "c" is dropped because it has no "=".
QList<QPair<QString, QString>> Connection::parse(const QString &s)
{
    QList<QPair<QString, QString>> out;
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype eq = s.indexOf(QLatin1Char('='), i);
        const qsizetype semi = s.indexOf(QLatin1Char(';'), i);
        // The part has a setting only if its "=" comes before the next ";".
        if (eq < 0 || (semi >= 0 && semi < eq)) {
            // A part without "=": skipped.
            if (semi < 0)
                break;
            i = semi + 1;
            continue;
        }
        // Keys are trimmed and lower-cased, but values are kept with their spaces.
        const QString key = s.mid(i, eq - i).trimmed().toLower();
        qsizetype j = eq + 1;
        QString value;
        // A value opened by "{" and never closed runs to the end of the text.
        if (j < n && s[j] == QLatin1Char('{')) {
            ++j;
            while (j < n) {
                if (s[j] == QLatin1Char('}')) {
                    if (j + 1 < n && s[j + 1] == QLatin1Char('}')) {
                        value += QLatin1Char('}');
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                value += s[j++];
            }
            // Whatever follows the closing brace up to the next ";" is no setting.
            const qsizetype next = s.indexOf(QLatin1Char(';'), j);
            i = next < 0 ? n : next + 1;
        } else {
            const qsizetype next = s.indexOf(QLatin1Char(';'), j);
            value = s.mid(j, (next < 0 ? n : next) - j);
            i = next < 0 ? n : next + 1;
        }
        // A part such as "=x" has an empty key and is left out.
        if (!key.isEmpty())
            out.append({key, value});
    }
    return out;
}

// Two non-empty parameters give the driver form. Two or more with one of them empty give a data
// source with no name. One parameter names the data source, and none leaves it empty.
Connection::Source Connection::sourceFor(const QStringList &params)
{
    Source src;
    const QString server = params.value(0), database = params.value(1);
    if (params.size() >= 2 && !server.isEmpty() && !database.isEmpty()) {
        src.driverForm = true;
        src.server = server;
        src.host = server;
        src.database = database;
        // "host:port" picks another port than the driver's standard one.
        const qsizetype colon = server.lastIndexOf(QLatin1Char(':'));
        // Example: "db:5433" gives host "db" and port "5433". "db:x" and ":5433" stay whole as
        // host, because the text after the colon is not a positive number or the colon is at the
        // start.
        if (colon > 0 && server.mid(colon + 1).toInt() > 0) {
            src.host = server.left(colon);
            src.port = server.mid(colon + 1);
        }
        return src;
    }
    src.dataSource = params.size() >= 2 ? QString() : server;
    return src;
}

QString Connection::connectionStringFor(const Source &src, const QString &login, const QString &password)
{
    if (src.driverForm) {
        // The driver form writes DATABASE, SERVER, an optional PORT, the login, the TLS mode and
        // then the fixed options.
        QString s = QStringLiteral("DRIVER={PostgreSQL UNICODE};DATABASE=") + bracedIfNeeded(src.database)
            + QStringLiteral(";SERVER=") + bracedIfNeeded(src.host) + QLatin1Char(';');
        if (!src.port.isEmpty())
            s += QStringLiteral("PORT=") + bracedIfNeeded(src.port) + QLatin1Char(';');
        // TLS: required, or whenever the server offers it (prefer: tried
        // first, plain only when the server has none).
        s += QStringLiteral("UID=") + bracedIfNeeded(login) + QStringLiteral(";PWD=") + braced(password)
            + QStringLiteral(";SSLmode=") + QLatin1String(src.requireTls ? "require" : "prefer") + QLatin1Char(';')
            + QString::fromLatin1(kDriverOptions);
        return s;
    }
    // The data-source form names the provider and the data source and keeps the data source's own
    // TLS setting unless TLS is required.
    QString s = QStringLiteral("Provider=MSDASQL.1;Password=") + braced(password)
        + QStringLiteral(";Persist Security Info=True;User ID=") + bracedIfNeeded(login)
        + QStringLiteral(";Data Source=") + bracedIfNeeded(src.dataSource);
    if (src.requireTls)
        s += QStringLiteral(";SSLmode=require");
    return s;
}

Connection::OdbcTarget Connection::translate(const QString &cs)
{
    OdbcTarget t;
    const QList<QPair<QString, QString>> p = parse(cs);
    // Driver form: the text goes through unchanged, with a default option added only for each key
    // the text does not already set.
    if (hasKey(p, QStringLiteral("driver"))) {
        t.databaseName = cs;
        if (!t.databaseName.endsWith(QLatin1Char(';')))
            t.databaseName += QLatin1Char(';');
        // The login's own text comes first; later options never override it.
        for (const QString &opt : QString::fromLatin1(kOdbcOptions).split(QLatin1Char(';'))) {
            const QString key = opt.section(QLatin1Char('='), 0, 0).toLower();
            if (!hasKey(p, key))
                t.databaseName += opt + QLatin1Char(';');
        }
        return t;
    }
    // Data-source form.  Qt would append a user name and password without
    // braces, so they go into the text here, braced; Qt puts "DSN=" in front
    // itself unless the text holds "DRIVER=" or "SERVER=".
    const QString dsn = valueOf(p, QStringLiteral("data source"), QStringLiteral("dsn"));
    const QString user = valueOf(p, QStringLiteral("user id"), QStringLiteral("uid"));
    const QString password = valueOf(p, QStringLiteral("password"), QStringLiteral("pwd"));
    const QString sslMode = valueOf(p, QStringLiteral("sslmode"));
    QString rest;
    // The driver takes this over the data source's own SSLmode.
    if (!sslMode.isEmpty())
        rest += QStringLiteral(";SSLmode=") + bracedIfNeeded(sslMode);
    if (!user.isEmpty())
        rest += QStringLiteral(";UID=") + bracedIfNeeded(user);
    if (!password.isEmpty())
        rest += QStringLiteral(";PWD=") + braced(password);
    rest += QLatin1Char(';') + QString::fromLatin1(kOdbcOptions);
    const bool asIs = rest.contains(QLatin1String("DRIVER="), Qt::CaseInsensitive)
        || rest.contains(QLatin1String("SERVER="), Qt::CaseInsensitive);
    // The result is the data source's name followed by ";SSLmode=..;UID=..;PWD={..};" and the ODBC
    // options, with "DSN=" in front only when Qt would not add it itself.
    t.databaseName = (asIs ? QStringLiteral("DSN=") : QString()) + bracedIfNeeded(dsn) + rest;
    return t;
}

void Connection::open()
{
    // An existing registry entry is reused. If it is already open, a changed connection string
    // takes effect only after close().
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
        // The message is the database's text when there is one, else the driver's, and the general
        // text when the driver gave none.
        throw DbError(e.driverText().isEmpty() ? e.text() : e.databaseText().isEmpty() ? e.driverText()
                                                                                       : e.databaseText());
    }
    // When preparing the session fails, the connection is closed again, so connected() never
    // reports a session without its settings.
    try {
        odbc::prepare(db);
    } catch (...) {
        db.close();
        throw;
    }
}

void Connection::close()
{
    // Only closes. The registry entry stays until the destructor removes it.
    if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
}

bool Connection::connected() const
{
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen();
}

namespace odbc {

// Reconnects with the handle's existing settings and prepares the session again. On failure it
// throws ConnectionLost with a fixed user message and the server's detail.
void reopen(QSqlDatabase &db)
{
    db.close();
    if (!db.open()) {
        const QSqlError e = db.lastError();
        throw DbError(ErrorKind::ConnectionLost,
                      QStringLiteral("Нет соединения с базой данных: сервер недоступен, повторите позже"),
                      e.databaseText().isEmpty() ? e.text() : e.databaseText());
    }
    prepare(db);
}

} // namespace odbc

} // namespace zdb
