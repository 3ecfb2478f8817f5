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
    try {
        zdb::Transaction tx(connectionName);
        action();
        tx.commit();
        return true;
    } catch (const zdb::DbError &e) {
        failure = e.message();
    } catch (const sql::BadValue &e) {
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
    if (!runAction(parent, [&] { DataModule6->cmd_all->execute(statement); }))
        return false;
    list->reopen();
    return true;
}
