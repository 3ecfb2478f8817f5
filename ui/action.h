#pragma once
// A user action on a screen: its writes in one transaction, and what went
// wrong told in the standard error box after the transaction has ended.
#include "data/transaction.h"

#include <functional>

class QWidget;

// Runs the action's writes in one transaction.  On a database error or a
// refused value everything is rolled back, the message is shown in the
// standard error box and false is returned.  Inside another action it joins
// that one's transaction and leaves a failure to it: the error goes on to the
// outer action, which rolls back the whole and shows it once.
bool runAction(QWidget *parent, const std::function<void()> &action, const QString &connectionName = QString());
// The same under a name of the caller's own instead of the one the window
// and its command give (ui::actionName).
bool runAction(QWidget *parent, const QString &name, const std::function<void()> &action);

// Runs one server function of the "1 done, 0 refused, -1 gone" kind as an
// action: call is its text with its values already in it (for example
// "mnf_app.delete_request(7)").  A refusal or a row gone rolls the action back
// and is told with the given text.  True when it was done.
bool runChecked(QWidget *parent, const QString &call, const QString &gone, const QString &refused);
