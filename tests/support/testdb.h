#pragma once
// A database of its own for one test: created from a template on construction
// (schema only, or schema with the demo data), opened through the real ODBC
// driver as the default connection, dropped on destruction.
#include <QMap>
#include <QSqlDatabase>
#include <QStringList>
#include <QString>

#include <memory>

class Answers;

class TestDb {
public:
    enum Content { Schema, Demo };
    explicit TestDb(Content content = Schema, const QString &connectionName = QString());
    ~TestDb();
    TestDb(const TestDb &) = delete;
    TestDb &operator=(const TestDb &) = delete;

    QString name() const { return m_name; }
    QString connectionName() const { return m_connection; }
    QSqlDatabase db() const;
    // Driver-form connection string for this database and a login.
    QString connectionString(const QString &login = QStringLiteral("sys"),
                             const QString &password = QStringLiteral("wexbrun")) const;
    // Opens one more connection to the same database under a name of its own.
    QSqlDatabase openExtra(const QString &connectionName) const;

    // Creates the program's screens as the start-up does and connects them to
    // this database (app::destroyForms() puts them away again).
    void openProgram() const;

    // One value of a query run over a separate administrative connection.
    QString scalar(const QString &sql) const;
    void exec(const QString &sql) const;
    // Makes the rows a catalogue function of tests/support/plant/ makes.
    // The database's broken invariants (check_invariants()), one line each:
    // empty after any sequence of the program's actions.
    QStringList violations() const;
    // Ends a case that ran the program on this database: reads the broken
    // invariants (unless the case set its rows up by hand), then drops the
    // answers, the screens and the database (t is cleared).  True when
    // nothing was broken; the broken are logged.
    static bool endProgramCase(TestDb *&t, std::unique_ptr<Answers> &answers, bool checkInvariants = true);
    // Every table of the database with a digest of its rows: two fingerprints
    // are equal when no row anywhere was added, changed or removed.
    QMap<QString, QString> fingerprint() const;
    // The same for a database on any connection.  With columns, a table named
    // there is read over those columns only (the rows as they were before
    // columns were added to it).
    static QMap<QString, QString> fingerprintOf(QSqlDatabase db,
                                                const QMap<QString, QStringList> &columns = {});
    // The columns of every table, in their order.
    static QMap<QString, QStringList> columnsOf(QSqlDatabase db);
    // The tables whose rows differ between two fingerprints.
    static QStringList changedTables(const QMap<QString, QString> &before, const QMap<QString, QString> &after);

    static QString port();

private:
    QString m_name;
    QString m_connection;
};
