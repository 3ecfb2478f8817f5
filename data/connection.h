#pragma once
// The one database connection of the program.  It takes either connection
// string form the login builds:
//   data source: "Provider=MSDASQL.1;Password={..};Persist Security Info=True;User ID={..};Data Source=NAME"
//   driver:      "DRIVER={PostgreSQL UNICODE};DATABASE=..;SERVER=..;[PORT=..;]UID={..};PWD={..};SSLmode=..;..."
// and, when TLS is required of a data source, "...;Data Source=NAME;SSLmode=require"
// (the driver takes a setting of the connection string over the data source's).
// Values typed by a user that hold ";", "{" or "}" stand between braces with
// "}" doubled, so that no typed text can add a setting of its own.  The
// PostgreSQL driver takes the braces off a password but keeps them in a login
// name (as the server then sees it), so a password is always braced and other
// values only when they must be: such a login fails, as it should.
#include <QString>
#include <QStringList>

class QSqlDatabase;

namespace zdb {

class Connection {
public:
    explicit Connection(const QString &qtConnectionName = QString());
    ~Connection();

    void setConnectionString(const QString &s) { m_connectionString = s; }
    QString connectionString() const { return m_connectionString; }
    // Opens with the current connection string and prepares the session;
    // throws DbError with the driver's message.
    void open();
    void close();
    bool connected() const;
    QString qtConnectionName() const;
    QSqlDatabase database() const;

    // Where to connect: a data source, or a server ("host" or "host:port")
    // and a database.
    struct Source {
        bool driverForm = false;
        QString dataSource;          // data-source form
        QString server, host, port;  // driver form; port empty when not given
        QString database;
        // Never a plain connection (SSLmode=require).  Otherwise the driver
        // form asks for TLS whenever the server offers it (SSLmode=prefer) and
        // a data source keeps its own setting.
        bool requireTls = false;
    };
    // What a command line names: one parameter is a data source, two a
    // server and a database.  An empty list names nothing (a source without
    // a data source's name): the configuration files say then.
    static Source sourceFor(const QStringList &commandLine);
    // The connection string for the source and a login, in the form the
    // source needs.  The start-up connection and the login both use it.
    static QString connectionStringFor(const Source &source, const QString &login, const QString &password);

    // A value written between braces, "}" doubled.
    static QString braced(const QString &value);
    // The value as it stands when it cannot end or open a setting, else braced.
    static QString bracedIfNeeded(const QString &value);
    // The settings of a connection string: lower-case keys, values with their
    // braces taken off.  A ";" inside braces belongs to the value.
    static QList<QPair<QString, QString>> parse(const QString &connectionString);

    // The Qt ODBC settings for a connection string of either form.
    struct OdbcTarget { QString databaseName, user, password; };
    static OdbcTarget translate(const QString &connectionString);

private:
    QString m_name;
    QString m_connectionString;
};

} // namespace zdb
