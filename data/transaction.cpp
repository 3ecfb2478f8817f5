#include "data/action.h"
#include "data/dataset.h"

#include <QSqlDatabase>
#include <QSqlError>

namespace zdb {

static QSqlDatabase dbFor(const QString &name)
{
    return name.isEmpty() ? QSqlDatabase::database() : QSqlDatabase::database(name);
}

Transaction::Transaction(const QString &connectionName) : m_connection(connectionName)
{
    QSqlDatabase db = dbFor(m_connection);
    if (!db.transaction())
        throw DbError(db.lastError().text());
    m_open = true;
}

Transaction::~Transaction()
{
    if (m_open)
        dbFor(m_connection).rollback();
}

void Transaction::commit()
{
    QSqlDatabase db = dbFor(m_connection);
    m_open = false;
    if (!db.commit()) {
        const QString msg = db.lastError().text();
        db.rollback();
        throw DbError(msg);
    }
}

} // namespace zdb
