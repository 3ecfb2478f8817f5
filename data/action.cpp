#include "data/action.h"
#include "data/dataset.h"
#include "data/screen.h"
#include "data/sqltext.h"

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
