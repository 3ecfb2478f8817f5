/*
 * Runs database work from the UI inside a zdb::Transaction and shows failures in an error dialog.
 * Both runAction overloads forward to run; runChecked wraps one zdb::call whose result sign picks
 * success or an error message.
 */
#include "ui/action.h"
#include "ui/actionname.h"
#include "data/dataset.h"
#include "ui/screen.h"
#include "data/sqltext.h"
#include "data/Unit6.h"

#include <QSqlDatabase>
#include <QSqlError>

bool runChecked(QWidget *parent, const QString &call, const QString &gone, const QString &refused)
{
    return runAction(parent, [&] {
        const qint64 r = zdb::call(call);
        // A negative result raises the gone message and zero the refused one; any positive value
        // counts as success.
        if (r < 0)
            throw zdb::DbError(gone);
        if (r == 0)
            throw zdb::DbError(refused);
    });
}

namespace {

bool run(QWidget *parent, const QString &name, const std::function<void()> &action, const QString &connectionName)
{
    QString failure, detail;
    bool nested = false;
    try {
        zdb::Transaction tx(connectionName, ui::actionName(parent, name));
        // This is set before action runs so the catch blocks know whether an enclosing run will
        // report the error.
        nested = !tx.outermost();
        action();
        tx.commit();
        return true;
    } catch (const zdb::DbError &e) {
        if (nested)
            throw;
        failure = e.message();
        detail = e.detail();
    } catch (const sql::BadValue &e) {
        if (nested)
            throw;
        // BadValue gives no detail, so the dialog's detail stays empty.
        failure = e.message();
    }
    ui::error(parent, failure, detail);
    return false;
}

} // namespace

bool runAction(QWidget *parent, const std::function<void()> &action, const QString &connectionName)
{
    return run(parent, QString(), action, connectionName);
}

bool runAction(QWidget *parent, const QString &name, const std::function<void()> &action)
{
    return run(parent, name, action, QString());
}
