#include "data/transaction.h"
#include "data/dataset.h"
#include "data/odbchandle.h"

#include <QHash>
#include <QSqlDatabase>

namespace zdb {

namespace {

// What is open on each connection.  An action inside an action joins the
// outer one: only the outermost transaction talks to the server.
struct TxState {
    int depth = 0;
    bool work = false;       // a statement ran inside it
    bool doomed = false;     // an inner part failed: the whole must roll back
    QString action;          // the action's name, told to the server with its first statement
};
QHash<QString, TxState> g_tx;

std::function<QString()> g_namer;   // names an action started without a name

int g_failAt = 0;            // the test seam: the statement of an action to fail
int g_statements = 0;        // statements of the running action, for the seam

QSqlDatabase dbFor(const QString &name)
{
    return QSqlDatabase::database(name.isEmpty() ? QString::fromLatin1(QSqlDatabase::defaultConnection) : name, false);
}

void setAutocommit(SQLHDBC dbc, bool on)
{
    const SQLRETURN r = SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT,
                                          reinterpret_cast<SQLPOINTER>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF),
                                          SQL_IS_UINTEGER);
    if (!SQL_SUCCEEDED(r))
        throw odbc::error(SQL_HANDLE_DBC, dbc);
}

// Ends the server's transaction and goes back to autocommit.
void endTransaction(QSqlDatabase &db, bool commit)
{
    if (!db.isOpen())
        return;
    SQLHDBC dbc = odbc::handle(db);
    const SQLRETURN r = SQLEndTran(SQL_HANDLE_DBC, dbc, commit ? SQL_COMMIT : SQL_ROLLBACK);
    if (!SQL_SUCCEEDED(r)) {
        const DbError e = odbc::error(SQL_HANDLE_DBC, dbc);
        if (commit)
            SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_ROLLBACK);
        SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), SQL_IS_UINTEGER);
        if (e.connectionLost())
            odbc::throwLostTransaction(e);
        throw e;
    }
    setAutocommit(dbc, true);
}

} // namespace

namespace odbc {

int transactionDepth(const QSqlDatabase &db) { return g_tx.value(db.connectionName()).depth; }

bool transactionHasWork(const QSqlDatabase &db) { return g_tx.value(db.connectionName()).work; }

void noteWork(const QSqlDatabase &db) { g_tx[db.connectionName()].work = true; }

void countStatement(const QSqlDatabase &)
{
    ++g_statements;
    if (g_failAt > 0 && g_statements == g_failAt)
        throw DbError::fromServer(QStringLiteral("XX000"), testing::seamFailureText());
}

void nameAction(QSqlDatabase &db)
{
    const QString name = g_tx.value(db.connectionName()).action;
    if (name.isEmpty())
        return;
    SQLHDBC dbc = handle(db);
    SQLHSTMT st = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st)))
        throw error(SQL_HANDLE_DBC, dbc);
    // A setting of this transaction alone; the name is bound, never written
    // into the statement.
    static const char16_t text[] = u"select set_config('zelvar.action', ?, true)";
    std::u16string value = name.toStdU16String();
    SQLLEN length = SQLLEN(value.size() * sizeof(char16_t));
    SQLRETURN r = SQLBindParameter(st, 1, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, SQLULEN(value.size()), 0,
                                   value.data(), length, &length);
    if (SQL_SUCCEEDED(r))
        r = SQLExecDirectW(st, reinterpret_cast<SQLWCHAR *>(const_cast<char16_t *>(text)), SQL_NTS);
    if (!SQL_SUCCEEDED(r)) {
        const DbError e = error(SQL_HANDLE_STMT, st);
        SQLFreeHandle(SQL_HANDLE_STMT, st);
        throw e;
    }
    SQLFreeHandle(SQL_HANDLE_STMT, st);
}

void resumeTransaction(QSqlDatabase &db)
{
    setAutocommit(handle(db), false);
    g_tx[db.connectionName()].work = true;
}

void throwLostTransaction(const DbError &cause)
{
    throw DbError(ErrorKind::TransactionLost,
                  QStringLiteral("Соединение с базой данных потеряно, действие не выполнено. Повторите его."),
                  cause.detail(), cause.sqlState());
}

} // namespace odbc

void setActionNamer(std::function<QString()> namer) { g_namer = std::move(namer); }

Transaction::Transaction(const QString &connectionName) : Transaction(connectionName, QString()) {}

Transaction::Transaction(const QString &connectionName, const QString &actionName) : m_connection(connectionName)
{
    QSqlDatabase db = dbFor(m_connection);
    TxState &s = g_tx[db.connectionName()];
    if (s.depth == 0) {
        // Autocommit goes off here; the server's transaction begins with the
        // first statement, so a connection lost before it can still be reopened.
        SQLHDBC dbc = SQL_NULL_HDBC;
        try {
            dbc = odbc::handle(db);
        } catch (const DbError &e) {
            // Closed after a failed reconnect: this action tries again.
            if (!e.connectionLost())
                throw;
            odbc::reopen(db);
            dbc = odbc::handle(db);
        }
        setAutocommit(dbc, false);
        g_statements = 0;
        s.work = false;
        s.doomed = false;
        s.action = (actionName.isEmpty() && g_namer ? g_namer() : actionName).left(ActionNameLength);
        m_outer = true;
    }
    ++s.depth;
    m_open = true;
}

Transaction::~Transaction()
{
    if (!m_open)
        return;
    QSqlDatabase db = dbFor(m_connection);
    TxState &s = g_tx[db.connectionName()];
    --s.depth;
    if (!m_outer) {
        // A part of the action failed: the rest of it must not land either.
        s.doomed = true;
        return;
    }
    try {
        endTransaction(db, false);
    } catch (...) {
        // The connection is gone; the server has rolled back already.
    }
    s = TxState();
}

void Transaction::commit()
{
    if (!m_open)
        return;
    m_open = false;
    QSqlDatabase db = dbFor(m_connection);
    TxState &s = g_tx[db.connectionName()];
    --s.depth;
    if (!m_outer)
        return;   // the outermost transaction commits the whole action
    const bool doomed = s.doomed;
    s = TxState();
    if (doomed) {
        try {
            endTransaction(db, false);
        } catch (...) {
        }
        throw DbError(QStringLiteral("Действие не выполнено: одна из его частей не удалась, ничего не записано"));
    }
    endTransaction(db, true);
}

} // namespace zdb

namespace zdb::testing {

void failStatement(int k) { g_failAt = k; }

QString seamFailureText() { return QStringLiteral("Проверочный сбой оператора действия"); }

} // namespace zdb::testing
