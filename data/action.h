#pragma once
// A user action that writes more than once runs in one transaction: all of it
// lands or none of it does.
#include <QString>
#include <functional>

class QWidget;

namespace zdb {

class Transaction {
public:
    // Starts a transaction on the connection (the default one when empty).
    // Inside another transaction on the same connection it joins that one:
    // it neither begins nor commits, and when it ends without commit() the
    // outer transaction can only roll back.
    explicit Transaction(const QString &connectionName = QString());
    // The same for the action started in origin's window: the server keeps
    // the action's name (zdb::actionName: name when given, else the window's
    // title and the command pressed in it) with every change it makes.
    Transaction(const QWidget *origin, const QString &name, const QString &connectionName = QString());
    // Rolls back unless commit() was called.
    ~Transaction();
    void commit();
    bool outermost() const { return m_outer; }
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

private:
    QString m_connection;
    bool m_open = false;
    bool m_outer = false;
};

} // namespace zdb

// Runs the action's writes in one transaction.  On a database error or a
// refused value everything is rolled back, the message is shown in the
// standard error box and false is returned.  Inside another action it joins
// that one's transaction and leaves a failure to it: the error goes on to the
// outer action, which rolls back the whole and shows it once.
bool runAction(QWidget *parent, const std::function<void()> &action, const QString &connectionName = QString());
// The same under a name of the caller's own instead of the one the window
// and its command give.
bool runAction(QWidget *parent, const QString &name, const std::function<void()> &action);

// Runs one server function of the "1 done, 0 refused, -1 gone" kind as an
// action: call is its text with its values already in it (for example
// "mnf_app.delete_request(7)").  A refusal or a row gone rolls the action back
// and is told with the given text.  True when it was done.
bool runChecked(QWidget *parent, const QString &call, const QString &gone, const QString &refused);

namespace zdb::testing {
// A seam for tests: the k-th statement of every following action (counted
// from 1 in the outermost transaction) fails as a server error would, before
// it reaches the server; 0 switches it off.
void failStatement(int k);
// The text of the failure the seam raises.
QString seamFailureText();
} // namespace zdb::testing
