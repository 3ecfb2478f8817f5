#pragma once
// The one way tests answer the program's message boxes and modal screens.
// While an Answers lives, every message is logged and answered (boxes that ask
// Yes or No with the next queued reply, or with the reply a test gave for
// every question; a question nobody expected fails the running test, and is
// answered Yes; other boxes with OK), and
// every modal screen is driven by the step queued for it (by its object name,
// the step set for every showing of that name, or the next unnamed step) and
// closed afterwards as cancelled unless the step closed it itself.
// A box or a modal screen shown while the program's connection has a
// transaction open fails the running test: the action must end (commit or
// roll back) before the user is told anything, or other users wait on its
// locks until someone clicks.
#include "data/odbchandle.h"
#include "ui/screen.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QStringList>
#include <QtTest>
#include <functional>

class Answers {
public:
    using Step = std::function<void(QDialog *)>;

    Answers()
    {
        ui::setMessageHandler([this](const ui::MessageCall &m) {
            refuseOpenTransaction(QStringLiteral("the message \"%1\"").arg(m.text));
            messages << m;
            if (whileShown)
                whileShown(m);
            // A box that asks (Yes and No) takes the reply; others are acknowledged.
            if (m.buttons & QMessageBox::Yes) {
                if (!replies.isEmpty())
                    return replies.takeFirst();
                if (defaultReply == Unexpected) {
                    unexpected(QStringLiteral("the question \"%1\" that the test did not expect").arg(m.text));
                    return int(QMessageBox::Yes);
                }
                return defaultReply;
            }
            return int(QMessageBox::Ok);
        });
        ui::setModalHandler([this](QDialog *d) {
            refuseOpenTransaction(QStringLiteral("the screen %1").arg(d->objectName()));
            shown << d->objectName();
            Step step;
            if (named.contains(d->objectName()) && !named[d->objectName()].isEmpty())
                step = named[d->objectName()].takeFirst();
            else if (always.contains(d->objectName()))
                step = always.value(d->objectName());
            else if (!steps.isEmpty())
                step = steps.takeFirst();
            if (step)
                step(d);
            return int(QDialog::Rejected);
        });
    }
    ~Answers()
    {
        ui::clearMessageHandler();
        ui::clearModalHandler();
    }
    Answers(const Answers &) = delete;
    Answers &operator=(const Answers &) = delete;

    // The next question gets this reply.
    void reply(int button) { replies << button; }
    // The next modal screen (or the next one with this object name) is driven by step.
    void onModal(Step step) { steps << std::move(step); }
    void onModal(const QString &objectName, Step step) { named[objectName] << std::move(step); }
    // Every showing of the screen with this object name is driven by step.
    void onEveryModal(const QString &objectName, Step step) { always.insert(objectName, std::move(step)); }
    // Drops the steps still queued for this object name.
    void drop(const QString &objectName) { named.remove(objectName); }
    // Every queued step was used.
    bool allUsed() const
    {
        for (const auto &list : named)
            if (!list.isEmpty())
                return false;
        return steps.isEmpty();
    }

    QList<ui::MessageCall> errors() const
    {
        QList<ui::MessageCall> out;
        for (const ui::MessageCall &m : messages)
            if (m.icon == ui::Icon::Error)
                out << m;
        return out;
    }
    QString firstError() const { return errors().isEmpty() ? QString() : errors().first().text; }
    QString lastText() const { return messages.isEmpty() ? QString() : messages.last().text; }
    void clear()
    {
        messages.clear();
        shown.clear();
        replies.clear();
        steps.clear();
        named.clear();
        always.clear();
        defaultReply = Unexpected;
        whileShown = nullptr;
    }

    QList<ui::MessageCall> messages;
    QStringList shown;   // object names of the modal screens shown, in order
    QList<int> replies;
    // The reply to every question when no reply is queued; by default a
    // question then fails the test (a new prompt does not pass unnoticed).
    static constexpr int Unexpected = -1;
    int defaultReply = Unexpected;
    void answerEveryQuestion(int button) { defaultReply = button; }
    // Runs while each message is on the screen (another user acting meanwhile,
    // a look at what the program does while it waits).
    std::function<void(const ui::MessageCall &)> whileShown;
    QHash<QString, Step> always;           // see onEveryModal

    // Whether the program's connection (the default one) is inside a
    // transaction: an action of the program's own, or the driver's
    // autocommit switched off by anything else.
    static bool programInTransaction()
    {
        const QString name = QString::fromLatin1(QSqlDatabase::defaultConnection);
        if (!QSqlDatabase::contains(name))
            return false;
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (!db.isOpen())
            return false;
        if (zdb::odbc::transactionDepth(db) > 0)
            return true;
        SQLHDBC dbc = SQL_NULL_HDBC;
        try {
            dbc = zdb::odbc::handle(db);
        } catch (const zdb::DbError &) {
            return false;
        }
        SQLULEN autocommit = SQL_AUTOCOMMIT_ON;
        if (!SQL_SUCCEEDED(SQLGetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, &autocommit, 0, nullptr)))
            return false;
        return autocommit == SQL_AUTOCOMMIT_OFF;
    }

private:
    static void unexpected(const QString &what)
    {
        const QByteArray text = what.toUtf8();
        if (QTest::currentTestFailed())
            qWarning("%s", text.constData());
        else
            QTest::qFail(text.constData(), __FILE__, __LINE__);
    }

    static void refuseOpenTransaction(const QString &what)
    {
        if (!programInTransaction())
            return;
        const QByteArray text = (what + QStringLiteral(" was shown while the program's transaction was open")).toUtf8();
        // One failure a test is enough; later ones are logged.
        if (QTest::currentTestFailed())
            qWarning("%s", text.constData());
        else
            QTest::qFail(text.constData(), __FILE__, __LINE__);
    }

    QList<Step> steps;
    QHash<QString, QList<Step>> named;
};
