// The server stops while the program is open: every action then shows one
// clear message and writes nothing, the version gate's timer too; once the
// server is back the next action connects again and works.  The test runs its
// own PostgreSQL cluster on another port, stopped and started by the test.
#include "app/Unit1.h"
#include "app/application.h"
#include "app/forms.h"
#include "data/Unit6.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "data/session.h"
#include "forms/reference/Unit30.h"
#include "forms/reference/Unit31.h"
#include "tests/support/answers.h"
#include "tests/support/cluster.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>


class TstLostServer : public QObject {
    Q_OBJECT
    Cluster cluster;
    Answers ans;
    QList<int> terminated;

    // What the user sets off goes through the application's event handling,
    // as a click or a timer does in the running program.
    static void userDoes(std::function<void()> action)
    {
        QTimer::singleShot(0, qApp, std::move(action));
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        QString out;
        QVERIFY2(cluster.db({"create", "zt_lost", "--demo"}, &out), qPrintable(out));
        app::setTerminateHandler([this](int code) { terminated << code; });
        app::createForms(false);
        DataModule6->ADO_DB->setConnectionString(cluster.connectionString("zt_lost"));
        DataModule6->ADO_DB->open();
        DataModule6->db_delim = ".";
        session().start("sys", "admin");
    }
    void cleanupTestCase() { app::destroyForms(); }

    void everyActionSaysSoOnceAndTheNextWorksWhenTheServerIsBack()
    {
        QString out;
        int listed = 0;
        QStringList whileDown;
        QStringList afterwards;
        ans.onModal("Form30", [&](QDialog *) {
            listed = Form30->list()->recordCount();
            QVERIFY(listed > 0);
            QVERIFY2(cluster.db({"stop"}, &out), qPrintable(out));

            // The list refreshed: one message.
            ans.messages.clear();
            userDoes([] { Form30->refresh(); });
            whileDown << QString("refresh: %1 [%2]").arg(ans.messages.size()).arg(ans.lastText());
            QCOMPARE(ans.messages.size(), 1);
            QCOMPARE(ans.messages[0].icon, ui::Icon::Error);

            // A new row: the editor cannot read its lists, or its save fails
            // and it stays open with what was typed; one message either way.
            ans.messages.clear();
            QString typed;
            bool editorShown = false;
            ans.onModal("Form31", [&](QDialog *) {
                editorShown = true;
                Form31->Edit1->setText("Цех при остановленном сервере");
                Form31->Button1->click();
                typed = Form31->Edit1->text();
            });
            userDoes([] { Form30->Button5->click(); });
            ans.drop("Form31");
            whileDown << QString("add (editor %1): %2 [%3]").arg(editorShown ? "shown" : "not shown")
                             .arg(ans.messages.size()).arg(ans.lastText());
            QCOMPARE(ans.messages.size(), 1);
            if (editorShown)
                QCOMPARE(typed, QString("Цех при остановленном сервере"));

            // The version gate's timer: one message, the program goes on.
            ans.messages.clear();
            userDoes([] { Form1->Timer1Timer(); });
            whileDown << QString("version gate: %1 [%2]").arg(ans.messages.size()).arg(ans.lastText());
            QCOMPARE(ans.messages.size(), 1);
            QVERIFY(terminated.isEmpty());
            QVERIFY(Form1->Timer1->isActive());

            // The server is back: the next actions connect again and work.
            QVERIFY2(cluster.db({"start"}, &out), qPrintable(out));
            ans.messages.clear();
            QCOMPARE(Form30->list()->recordCount(), listed);   // the list kept what it showed
            userDoes([] { Form30->refresh(); });
            QCOMPARE(Form30->list()->recordCount(), listed);
            ans.onModal("Form31", [&](QDialog *) {
                Form31->Edit1->setText("Цех после перезапуска");
                Form31->Button1->click();
            });
            Form30->Button5->click();
            userDoes([] { Form1->Timer1Timer(); });
            afterwards << QString("after: %1 [%2]").arg(ans.messages.size()).arg(ans.lastText());
            QCOMPARE(ans.messages.size(), 0);
            QCOMPARE(Form30->list()->recordCount(), listed + 1);
        });
        Form1->menuItem("Подразделения")->trigger();
        qInfo().noquote() << whileDown.join("\n") << "\n" << afterwards.join("\n");
        QVERIFY(ans.shown.contains("Form30"));
        zdb::Query q;
        q.setSql("select count(*) as n from cmn_department.department where s_caption like 'Цех при%'");
        q.open();
        QCOMPARE(q.asInteger("n"), 0);
    }
};

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    TstLostServer test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_lostserver.moc"
