#pragma once
// The one database connection of the program.  It takes either connection
// string form the login builds:
//   data source: "Provider=MSDASQL.1;Password=..;Persist Security Info=True;User ID=..;Data Source=NAME"
//   driver:      "DRIVER={PostgreSQL UNICODE};DATABASE=..;SERVER=..;PORT=..;UID=..;PWD=..;..."
#include <QString>

class QSqlDatabase;

namespace zdb {

class Connection {
public:
    explicit Connection(const QString &qtConnectionName = QString());
    ~Connection();

    void setConnectionString(const QString &s) { m_connectionString = s; }
    QString connectionString() const { return m_connectionString; }
    // Opens with the current connection string; throws DbError with the driver's message.
    void open();
    void close();
    bool connected() const;
    QString qtConnectionName() const;
    QSqlDatabase database() const;

    // The Qt ODBC settings for a connection string of either form.
    struct OdbcTarget { QString databaseName, user, password; };
    static OdbcTarget translate(const QString &connectionString);

private:
    QString m_name;
    QString m_connectionString;
};

} // namespace zdb
