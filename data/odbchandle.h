#pragma once
// The connection's own ODBC handle, for the parts of data/ that talk ODBC
// directly (fetching, executing, transactions).
#include "data/dberror.h"

#include <QSqlDatabase>
#include <functional>

#include <sql.h>
#include <sqlext.h>

namespace zdb::odbc {

// The open connection's handle; throws DbError (ConnectionLost) when it is
// not open.
SQLHDBC handle(QSqlDatabase &db);
// Gives a session that has just opened the settings every session of the
// program runs with, whatever the server's configuration.
void prepare(QSqlDatabase &db);
// The error the handle's diagnostic records describe.
DbError error(SQLSMALLINT handleType, SQLHANDLE handle);

// Runs a statement's work on the connection.  When the server went away
// (restarted, or the session was ended by an administrator) the connection is
// opened again and the work runs once more, unless a transaction had already
// done work on it: that work is lost, which the error then says.
template <class F>
auto run(QSqlDatabase &db, F work) -> decltype(work(SQLHDBC()));

// Opens a connection again with its own settings and prepares its session;
// throws DbError (ConnectionLost) when the server cannot be reached.
void reopen(QSqlDatabase &db);

// Transaction bookkeeping per connection (see transaction.cpp).
int transactionDepth(const QSqlDatabase &db);
bool transactionHasWork(const QSqlDatabase &db);
void noteWork(const QSqlDatabase &db);
// After a reopen inside a transaction that had done nothing yet: begins it anew.
void resumeTransaction(QSqlDatabase &db);
// Gives the server the name of the open action (see Transaction), for the
// history of the changes it makes; on the first statement of a transaction.
void nameAction(QSqlDatabase &db);
// Counts a statement of the open action; throws the failure the test seam
// asks for when it is the one to fail (see zdb::testing in action.h).
void countStatement(const QSqlDatabase &db);

// ---------------------------------------------------------------- inline

[[noreturn]] void throwLostTransaction(const DbError &cause);

template <class F>
auto run(QSqlDatabase &db, F work) -> decltype(work(SQLHDBC()))
{
    const bool inTransaction = transactionDepth(db) > 0;
    const bool hadWork = inTransaction && transactionHasWork(db);
    try {
        if (inTransaction) {
            countStatement(db);
            noteWork(db);
            if (!hadWork)
                nameAction(db);
        }
        return work(handle(db));
    } catch (const DbError &e) {
        if (!e.connectionLost())
            throw;
        if (hadWork)
            throwLostTransaction(e);
    }
    reopen(db);
    if (transactionDepth(db) > 0) {
        resumeTransaction(db);
        nameAction(db);
    }
    return work(handle(db));
}

} // namespace zdb::odbc
