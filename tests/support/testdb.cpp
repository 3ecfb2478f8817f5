/*
 * Gives each test a PostgreSQL database of its own, copied from a template named by an environment
 * variable. It is opened through the ODBC driver on the default or a named connection and
 * force-dropped on destruction. Checks run over a separate administrative session cached per
 * database, so they see only what the program's session has committed. Fingerprints digest every
 * table's rows so a test can compare the data before and after an action.
 */
#include "tests/support/testdb.h"
#include "data/connection.h"
#include "data/Unit6.h"
#include "data/dataset.h"
#include "data/odbchandle.h"

#include <QCoreApplication>
#include <QDebug>
#include <QProcessEnvironment>
#include <QSqlError>
#include <QUuid>

#include <stdexcept>

QString TestDb::port()
{
    // Every connection string reads the port here, so one variable moves all of them.
    return qEnvironmentVariable("ZELVAR_PGPORT", QStringLiteral("55432"));
}

static QString driverString(const QString &db, const QString &login, const QString &password)
{
    return QStringLiteral("DRIVER={PostgreSQL UNICODE};SERVER=127.0.0.1;PORT=%1;DATABASE=%2;UID=%3;PWD=%4;"
                          "SSLmode=disable;BoolsAsChar=1;TrueIsMinus1=0;TextAsLongVarchar=1;"
                          "UnknownsAsLongVarchar=0;MaxVarcharSize=255;UseDeclareFetch=0;Debug=0;CommLog=0;")
        .arg(TestDb::port(), db, login, password);
}

static QSqlDatabase openAdmin(const QString &db)
{
    const QString name = QStringLiteral("testdb_admin_") + db;
    // One admin connection per database is cached as "testdb_admin_<db>" and reopened only when
    // closed, so repeated scalar and exec calls share a session.
    QSqlDatabase c = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                  : QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
    if (!c.isOpen()) {
        c.setDatabaseName(driverString(db, QStringLiteral("sys"), QStringLiteral("wexbrun")));
        if (!c.open())
            throw std::runtime_error(("cannot connect to " + db + ": " + c.lastError().text()).toStdString());
        // Another workstation of the plant: the same session settings and zone.
        zdb::odbc::prepare(c);
    }
    return c;
}

TestDb::TestDb(Content content, const QString &connectionName) : m_connection(connectionName)
{
    // An application without a name counts as "t"; the name is cut to 24 characters and
    // lowercased. For example, tst_action in process 4242 gives zt_tst_action_4242_ plus eight
    // characters of a fresh UUID.
    const QString app = QCoreApplication::applicationName().isEmpty()
        ? QStringLiteral("t") : QCoreApplication::applicationName();
    // The process id in the name lets a later run drop what a crashed run left.
    m_name = QStringLiteral("zt_%1_%2_%3").arg(app.left(24).toLower()).arg(QCoreApplication::applicationPid())
                 .arg(QUuid::createUuid().toString(QUuid::Id128).left(8));
    // test.sh names the templates of this checkout's schema.
    const char *var = content == Demo ? "ZELVAR_TMPL_DEMO" : "ZELVAR_TMPL";
    const QString tmpl = qEnvironmentVariable(var);
    // A throwing constructor runs no destructor, so this check comes before anything is created.
    if (tmpl.isEmpty())
        throw std::runtime_error(std::string(var) + " is not set: run the tests through ./test.sh, or set it to "
                                                    "what scripts/db.sh template-names prints");
    // The copy is made from the postgres database's session, because create database needs the
    // template to have no other session open.
    QSqlDatabase admin = openAdmin(QStringLiteral("postgres"));
    zdb::execute(admin, QStringLiteral("create database \"%1\" template \"%2\"").arg(m_name, tmpl));
    // A test database need not wait for the disk; no other database goes without.
    zdb::execute(admin, QStringLiteral("alter database \"%1\" set synchronous_commit = off").arg(m_name));
    // An empty name makes this the default connection, the one the program's actions run on;
    // otherwise the connection is registered under its own name.
    QSqlDatabase c = m_connection.isEmpty() ? QSqlDatabase::addDatabase(QStringLiteral("QODBC"))
                                            : QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_connection);
    c.setDatabaseName(connectionString());
    if (!c.open())
        throw std::runtime_error(("cannot open " + m_name + ": " + c.lastError().text()).toStdString());
    // The session the program itself would have.
    zdb::odbc::prepare(c);
}

TestDb::~TestDb()
{
    {
        // The handle is scoped so that it is released before removeDatabase, which otherwise warns
        // that the connection is still in use.
        QSqlDatabase c = db();
        c.close();
    }
    if (m_connection.isEmpty())
        QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    else
        QSqlDatabase::removeDatabase(m_connection);
    // The admin session on this database closes before the drop; "with (force)" also ends any
    // other session still on it, such as those openExtra made.
    const QString adminName = QStringLiteral("testdb_admin_") + m_name;
    if (QSqlDatabase::contains(adminName)) {
        QSqlDatabase::database(adminName, false).close();
        QSqlDatabase::removeDatabase(adminName);
    }
    // Failures are swallowed because a destructor must not throw.
    try {
        QSqlDatabase admin = openAdmin(QStringLiteral("postgres"));
        zdb::execute(admin, QStringLiteral("drop database if exists \"%1\" with (force)").arg(m_name));
    } catch (...) {
    }
}

QSqlDatabase TestDb::db() const
{
    return m_connection.isEmpty() ? QSqlDatabase::database() : QSqlDatabase::database(m_connection);
}

QString TestDb::connectionString(const QString &login, const QString &password) const
{
    return driverString(m_name, login, password);
}

QSqlDatabase TestDb::openExtra(const QString &connectionName) const
{
    // The destructor removes neither this connection nor its name; only the forced drop ends its
    // server session.
    QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connectionName);
    c.setDatabaseName(connectionString());
    if (!c.open())
        throw std::runtime_error(c.lastError().text().toStdString());
    zdb::odbc::prepare(c);
    return c;
}

QString TestDb::scalar(const QString &sql) const
{
    QSqlDatabase admin = openAdmin(m_name);
    const zdb::Result r = zdb::fetchAll(admin, sql);
    // A result without rows or columns gives an empty string, while an invalid first value reads
    // as "<null>", so the two stay apart in comparisons.
    if (r.isEmpty() || r.columns.isEmpty())
        return QString();
    const QVariant v = r.value(0, 0);
    return v.isValid() ? v.toString() : QStringLiteral("<null>");
}

void TestDb::exec(const QString &sql) const
{
    // The statement runs on the admin session, not on the test's own connection.
    QSqlDatabase admin = openAdmin(m_name);
    zdb::execute(admin, sql);
}

QMap<QString, QString> TestDb::fingerprint() const
{
    return fingerprintOf(openAdmin(m_name));
}

QMap<QString, QStringList> TestDb::columnsOf(QSqlDatabase admin)
{
    // Columns are listed per table in ordinal_position order, and format('%I') quotes names the
    // way the fingerprint's SQL needs them: a mixed-case column Qty comes back as "Qty".
    const zdb::Result r = zdb::fetchAll(admin, QStringLiteral(
        "select format('%I.%I', table_schema, table_name), format('%I', column_name) from information_schema.columns "
        "where table_schema not in ('pg_catalog', 'information_schema') order by 1, ordinal_position"));
    QMap<QString, QStringList> out;
    for (int i = 0; i < r.rowCount(); ++i)
        out[r.value(i, 0).toString()] << r.value(i, 1).toString();
    return out;
}

QMap<QString, QString> TestDb::fingerprintOf(QSqlDatabase admin, const QMap<QString, QStringList> &columns)
{
    // Only ordinary and partitioned tables that are not temporary are read, outside the system
    // schemas; "\_" makes LIKE match a literal underscore.
    const zdb::Result tables = zdb::fetchAll(admin, QStringLiteral(
        "select format('%I.%I', n.nspname, c.relname) from pg_class c join pg_namespace n on n.oid = c.relnamespace "
        "where c.relkind in ('r', 'p') and c.relpersistence <> 't' "
        "and n.nspname not in ('pg_catalog', 'information_schema') and n.nspname not like 'pg\\_%' order by 1"));
    QMap<QString, QString> out;
    for (int i = 0; i < tables.rowCount(); ++i) {
        const QString table = tables.value(i, 0).toString();
        // A row of the named columns reads as the whole row did with just
        // those.  The alias is no column's name (public.ver has a column "t").
        const QString row = columns.contains(table)
            ? QStringLiteral("row(fp_row.") + columns.value(table).join(QStringLiteral(", fp_row."))
                + QStringLiteral(")::text")
            : QStringLiteral("fp_row::text");
        // A table of two rows gives "2:" followed by the md5 of both row texts, sorted and joined
        // by newlines, so physical row order does not matter. An empty table gives "0:", because
        // string_agg is null there and coalesce turns it into ''.
        const zdb::Result r = zdb::fetchAll(admin, QStringLiteral(
            "select count(*)::text || ':' || coalesce(md5(string_agg(%2, E'\\n' order by %2)), '') from %1 fp_row")
                                                       .arg(table, row));
        out.insert(table, r.value(0, 0).toString());
    }
    return out;
}

QStringList TestDb::changedTables(const QMap<QString, QString> &before, const QMap<QString, QString> &after)
{
    QStringList out;
    // This loop catches tables that changed or were added. A missing key reads as an empty string,
    // which never equals a digest, since every digest contains ":". The second loop adds the
    // tables that disappeared.
    for (auto it = after.begin(); it != after.end(); ++it)
        if (before.value(it.key()) != it.value())
            out << it.key();
    for (auto it = before.begin(); it != before.end(); ++it)
        if (!after.contains(it.key()))
            out << it.key();
    return out;
}

QStringList TestDb::violations() const
{
    QSqlDatabase admin = openAdmin(m_name);
    // Ordering by the whole line keeps the list, and the warnings logged from it, in a stable
    // order.
    const zdb::Result r = zdb::fetchAll(admin, QStringLiteral("select rule || ': ' || detail from public.check_invariants() order by 1"));
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i)
        out << r.value(i, 0).toString();
    return out;
}

