#pragma once
// Another user at the same moment: on a connection and in a thread of their
// own, they run statements in one transaction and keep its locks a while
// before committing (or rolling back when a statement failed).  The
// constructor returns once the statements have run, so the screen under test
// acts while the other user still holds what they locked.
#include "data/dataset.h"
#include "data/odbchandle.h"

#include <QSqlDatabase>
#include <QStringList>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

class OtherUser {
public:
    // A third user at the same moment needs a connection name of their own.
    OtherUser(const QString &connectionString, const QStringList &statements, int holdMs = 1000,
              const QString &connectionName = QStringLiteral("other_user"))
    {
        std::promise<void> ran;
        std::future<void> done = ran.get_future();
        m_thread = std::thread([this, connectionString, statements, holdMs, connectionName,
                                ran = std::move(ran)]() mutable {
            const QString name = connectionName;
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
                db.setDatabaseName(connectionString);
                bool signalled = false;
                try {
                    if (!db.open())
                        throw std::runtime_error("no connection");
                    zdb::odbc::prepare(db);
                    db.transaction();
                    for (const QString &s : statements)
                        zdb::execute(db, s);
                    ran.set_value();
                    signalled = true;
                    std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
                    db.commit();
                } catch (const std::exception &e) {
                    m_error = QString::fromUtf8(e.what());
                    if (db.isOpen())
                        db.rollback();
                    if (!signalled)
                        ran.set_value();
                }
                db.close();
            }
            QSqlDatabase::removeDatabase(name);
        });
        done.wait();
    }
    OtherUser(const QString &connectionString, const QString &sql, int holdMs = 1000,
              const QString &connectionName = QStringLiteral("other_user"))
        : OtherUser(connectionString, QStringList{sql}, holdMs, connectionName)
    {
    }
    ~OtherUser() { finish(); }
    OtherUser(const OtherUser &) = delete;
    OtherUser &operator=(const OtherUser &) = delete;

    // Their statements ran and they hold their locks.
    bool holding() const { return m_error.isEmpty(); }
    // Waits until they committed (or rolled back); their error, empty when none.
    QString finish()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_error;
    }
    QString error() const { return m_error; }

private:
    std::thread m_thread;
    QString m_error;
};
