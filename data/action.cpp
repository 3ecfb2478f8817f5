/*
 * Runs user actions inside one zdb::Transaction and turns their database or value errors into one
 * error box. deleteCurrentRow builds on runAction to delete the selected row of a list.
 */
#include "data/action.h"
#include "data/dataset.h"
#include "data/screen.h"
#include "data/sqltext.h"
#include "data/Unit6.h"

#include <QSqlDatabase>
#include <QSqlError>



bool runAction(QWidget *parent, const std::function<void()> &action, const QString &connectionName)
{
    QString failure;
    bool nested = false;
    try {
        // When an exception leaves the try block, unwinding destroys tx, and so rolls it back,
        // before the catch handler shows the error box. Exceptions of other types are not caught
        // here.
        zdb::Transaction tx(connectionName);
        nested = !tx.outermost();
        action();
        tx.commit();
        return true;
    } catch (const zdb::DbError &e) {
        if (nested)
            throw;
        failure = e.message();
    } catch (const sql::BadValue &e) {
        if (nested)
            throw;
        failure = e.message();
    }
    ui::error(parent, failure);
    return false;
}

bool deleteCurrentRow(QWidget *parent, zdb::Query *list, const QString &table)
{
    if (!list->isOpen() || list->isEmpty())
        return false;
    if (!ui::ask(parent, QStringLiteral("Удаление"), QStringLiteral("Удалить строку?")))
        return false;
    const QString statement = QStringLiteral("delete from ") + table + QStringLiteral(" where id=")
        + sql::integer(list->asInteger(QStringLiteral("id")));
    bool gone = false;
    const bool deleted = runAction(parent, [&] {
        // Zero affected rows means another user removed the row; the throw makes runAction roll
        // back and report it.
        if (DataModule6->cmd_all->execute(statement) == 0) {
            gone = true;
            throw zdb::DbError::rowGone();
        }
    });
    if (!deleted) {
        // Another user deleted the row first: the list shows what is there now.
        if (gone)
            list->reopen();
        return false;
    }
    list->reopen();
    return true;
}
