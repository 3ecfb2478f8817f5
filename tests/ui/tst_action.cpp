// Actions: a screen's writes in one transaction, and what went wrong told to
// the user after it ended.
#include "data/dataset.h"
#include "ui/action.h"
#include "ui/screen.h"
#include "tests/support/answers.h"
#include "tests/support/testdb.h"

#include <QtTest>

class TstAction : public QObject {
    Q_OBJECT

private slots:
    void actionRollsBackAndShowsTheServersMessage()
    {
        TestDb t;
        Answers answers;
        QList<ui::MessageCall> &shown = answers.messages;
        zdb::Command c;
        const bool done = runAction(nullptr, [&] {
            c.execute("insert into mnf_app.app_doc(id_jur_person, id_person) values(1, 1)");
            c.execute("insert into mnf_app.app_spec(id_app_doc, id_ii, cnt) values(999999, 1, 1)");
        });
        QVERIFY(!done);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QString("Ошибка"));
        QCOMPARE(shown[0].text, QString("Связанная запись не найдена: возможно, её удалил другой пользователь"));
        QCOMPARE(t.scalar("select count(*) from mnf_app.app_doc"), QString("0"));
        QVERIFY(runAction(nullptr, [&] { c.execute("insert into mnf_app.app_doc(id_jur_person, id_person) values(1, 1)"); }));
        QCOMPARE(t.scalar("select count(*) from mnf_app.app_doc"), QString("1"));
    }

    // The server ends the session (a restart, an administrator): the next
    // statement connects again and runs; within an action that had written,
    // the action fails clearly and the next one runs.
    void lostConnectionIsOpenedAgain()
    {
        TestDb t;
        QSqlDatabase db = t.db();
        auto pid = [&] { return zdb::fetchAll(db, "select pg_backend_pid()").value(0, 0).toString(); };
        auto kill = [&](const QString &p) {
            t.exec("select pg_terminate_backend(" + p + ")");
            for (int i = 0; i < 100 && t.scalar("select count(*) from pg_stat_activity where pid = " + p) != "0"; ++i)
                QTest::qWait(20);
        };
        const QString first = pid();
        kill(first);
        zdb::Query q;
        q.setSql("select pg_backend_pid() as pid, current_setting('DateStyle') as ds");
        q.open();
        QVERIFY(q.asString("pid") != first);
        QCOMPARE(q.asString("ds"), QString("ISO, DMY"));   // the new session is prepared too

        zdb::Command c;
        Answers answers;
        QList<ui::MessageCall> &shown = answers.messages;
        const bool done = runAction(nullptr, [&] {
            c.execute("insert into mnf_app.app_doc(id_jur_person, id_person) values(1, 1)");
            kill(pid());
            c.execute("insert into mnf_app.app_doc(id_jur_person, id_person) values(1, 1)");
        });
        QVERIFY(!done);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, QString("Соединение с базой данных потеряно, действие не выполнено. Повторите его."));
        // An action whose connection went away before it wrote anything just runs.
        kill(pid());
        QVERIFY(runAction(nullptr, [&] { c.execute("insert into mnf_app.app_doc(id_jur_person, id_person) values(1, 1)"); }));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(t.scalar("select count(*) from mnf_app.app_doc"), QString("1"));
    }

    // An action inside an action joins it: nothing is visible to another
    // session before the outermost commits, and an inner failure undoes all.
    void nestedActionsCommitOnlyAtTheOutermost()
    {
        TestDb t;
        zdb::Command c;
        const QString insert = "insert into mnf_app.app_doc(id_jur_person, id_person) values(1, 1)";
        const QString count = "select count(*) from mnf_app.app_doc";   // on the admin session
        QString seenInside;
        QVERIFY(runAction(nullptr, [&] {
            c.execute(insert);
            QVERIFY(runAction(nullptr, [&] { c.execute(insert); }));
            zdb::Transaction inner;
            c.execute(insert);
            inner.commit();
            seenInside = t.scalar(count);
        }));
        QCOMPARE(seenInside, QString("0"));
        QCOMPARE(t.scalar(count), QString("3"));

        Answers answers;
        QList<ui::MessageCall> &shown = answers.messages;
        bool innerResult = true, afterInner = false;
        const bool done = runAction(nullptr, [&] {
            c.execute(insert);
            innerResult = runAction(nullptr, [&] {
                c.execute(insert);
                c.execute("insert into mnf_app.app_spec(id_app_doc, id_ii, cnt) values(999999, 1, 1)");
            });
            afterInner = true;
        });
        // An inner transaction left without commit dooms the outer one too.
        QVERIFY_THROWS_EXCEPTION(zdb::DbError, [&] {
            zdb::Transaction outer;
            c.execute(insert);
            { zdb::Transaction inner; c.execute(insert); }
            outer.commit();
        }());
        QVERIFY(!done);
        QVERIFY(!afterInner);   // the failure went on to the outer action
        QVERIFY(innerResult);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(t.scalar(count), QString("3"));
        c.execute(insert);   // back in autocommit
        QCOMPARE(t.scalar(count), QString("4"));
    }
};

QTEST_MAIN(TstAction)
#include "tst_action.moc"
