#pragma once
// A user action that writes more than once runs in one transaction: all of it
// lands or none of it does.  The screens run their actions through runAction
// (ui/action.h), which shows what went wrong.
#include <QString>
#include <functional>

namespace zdb {

class Transaction {
public:
    // Starts a transaction on the connection (the default one when empty).
    // Inside another transaction on the same connection it joins that one:
    // it neither begins nor commits, and when it ends without commit() the
    // outer transaction can only roll back.
    explicit Transaction(const QString &connectionName = QString());
    // The same under the action's name: the server keeps it with every
    // change the action makes.  Without a name, the one the program's namer
    // gives (setActionNamer), if any.
    Transaction(const QString &connectionName, const QString &actionName);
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

// Names an action started without a name of its own (the screen base: the
// window the user acts in and the command pressed there).
void setActionNamer(std::function<QString()> namer);

// The longest action's name the server keeps.
constexpr int ActionNameLength = 200;

} // namespace zdb

namespace zdb::testing {
// A seam for tests: the k-th statement of every following action (counted
// from 1 in the outermost transaction) fails as a server error would, before
// it reaches the server; 0 switches it off.
void failStatement(int k);
// The text of the failure the seam raises.
QString seamFailureText();
} // namespace zdb::testing
