// Datasets, the data module and transactions against the real server.
#include "data/Unit6.h"
#include "data/action.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "data/screen.h"
#include "tests/support/testdb.h"

#include <QtTest>

class TstDataset : public QObject {
    Q_OBJECT

    static void addDepartments(TestDb &t, const QStringList &names)
    {
        for (const QString &n : names)
            t.exec("insert into cmn_department.department(s_caption, s_description, id_parent, type, s_type) values('"
                   + n + "', '', 0, -1, '')");
    }

private slots:
    void parametersAndFields()
    {
        TestDb t;
        t.exec("insert into adm_user.users(s_name, s_caption, id_person) values('talvina', 'Тальвина', 7)");
        t.exec("insert into stk_stocks.stock(id_stock, id_ii, count, price) values(1, 2, 12345678901234.567891, 0.1)");
        zdb::Query q;
        q.setSql("select * from adm_user.users u where s_name = :s_name");
        q.setParam("s_name", "talvina");
        q.open();
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.asInteger("id_person"), 7);
        QCOMPARE(q.asString("s_caption"), QString("Тальвина"));
        QCOMPARE(q.asBoolean("b_active"), true);
        QCOMPARE(q.asString("b_active"), QString("1"));
        QVERIFY(q.isNull("d_closed"));
        QCOMPARE(q.asDate("d_registered"), QDate::currentDate());
        q.close();
        q.setParam("s_name", "nobody' or '1'='1");
        q.open();
        QCOMPARE(q.recordCount(), 0);
        QCOMPARE(q.recNo(), 0);
        QCOMPARE(q.asInteger("id"), 0);   // no row: zero, as the login expects

        zdb::Query s;
        s.setSql("select count, price, count*price as total from stk_stocks.stock");
        s.open();
        QCOMPARE(s.asString("count"), QString("12345678901234.567891"));   // exact, not a double
        QCOMPARE(s.asString("price"), QString("0.100000"));
    }

    void reopenKeepsSortAndRow()
    {
        TestDb t;
        addDepartments(t, {"Альфа", "Бета", "Гамма", "Дельта", "Эпсилон"});
        zdb::Query q;
        q.setSql("select * from cmn_department.department order by s_caption");
        q.open();
        q.setSort("s_caption DESC");
        q.setRecNo(2);
        QCOMPARE(q.asString("s_caption"), QString("Дельта"));
        t.exec("update cmn_department.department set s_description='x' where s_caption='Дельта'");
        q.reopen();
        QCOMPARE(q.sort(), QString("s_caption DESC"));
        QCOMPARE(q.recNo(), 2);
        QCOMPARE(q.asString("s_description"), QString("x"));

        // The list got shorter than the remembered row: the last row becomes current.
        q.setRecNo(5);
        t.exec("delete from cmn_department.department where s_caption in ('Альфа', 'Бета')");
        q.reopen();
        QCOMPARE(q.recordCount(), 3);
        QCOMPARE(q.recNo(), 3);
        QCOMPARE(q.asString("s_caption"), QString("Гамма"));
    }

    void filterOnAndOff()
    {
        TestDb t;
        addDepartments(t, {"Цех покраски", "Центральный склад", "Склад сырья", "цех сборки"});
        zdb::Query q;
        q.setSql("select * from cmn_department.department order by s_caption");
        q.open();
        q.setFilterText("s_caption like 'Це%'");
        QCOMPARE(q.recordCount(), 4);   // text alone does nothing
        q.setFiltered(true);
        QCOMPARE(q.recordCount(), 3);
        QStringList seen;
        for (q.first(); !q.eof(); q.next())
            seen << q.asString("s_caption");
        QCOMPARE(seen, QStringList({"Центральный склад", "Цех покраски", "цех сборки"}));
        q.setFiltered(false);
        QCOMPARE(q.recordCount(), 4);
        q.setFiltered(true);
        q.reopen();
        QCOMPARE(q.recordCount(), 3);   // the filter survives a re-open
    }

    void deletingTheLastRowLeavesAnEmptyList()
    {
        TestDb t;
        addDepartments(t, {"Единственный"});
        zdb::Query q;
        q.setSql("select * from cmn_department.department");
        q.open();
        q.setRecNo(1);
        zdb::Command c;
        c.execute("delete from cmn_department.department where id=" + q.asString("id"));
        q.reopen();
        QCOMPARE(q.recordCount(), 0);
        QVERIFY(q.eof());
        QCOMPARE(q.recNo(), 0);
    }

    void tableEditPost()
    {
        TestDb t;
        zdb::Table ver;
        ver.setTableName("ver");
        ver.open();
        ver.first();
        ver.edit();
        ver.setField("d", 20261212);
        ver.setField("t", 3600);
        ver.post();
        ver.close();
        QCOMPARE(t.scalar("select d || ',' || t || ',' || delim from ver"), QString("20261212,3600,."));
    }

    void serverErrorsCarryTheServersMessage()
    {
        TestDb t;
        zdb::Query q;
        q.setSql("select * from no_such_table");
        try {
            q.open();
            QFAIL("opened");
        } catch (const zdb::DbError &e) {
            QVERIFY2(e.message().contains("no_such_table"), qPrintable(e.message()));
        }
        QVERIFY(!q.isOpen());
    }

    void failedSecondWriteLeavesNothing()
    {
        TestDb t;
        zdb::Command c;
        try {
            zdb::Transaction tx;
            c.execute("insert into mnf_app.app_doc(id_jur_person, id_person) values(1, 1)");
            c.execute("insert into mnf_app.app_spec(id_app_doc, id_ii, cnt) values(999999, 1, 1)");   // no such header
            tx.commit();
            QFAIL("committed");
        } catch (const zdb::DbError &e) {
            QCOMPARE(e.kind(), zdb::ErrorKind::MissingReference);
            QVERIFY2(e.detail().contains("app_spec"), qPrintable(e.detail()));
        }
        QCOMPARE(t.scalar("select count(*) from mnf_app.app_doc"), QString("0"));
        // The connection is usable and back in autocommit afterwards.
        c.execute("insert into mnf_app.app_doc(id_jur_person, id_person) values(1, 1)");
        QCOMPARE(t.scalar("select count(*) from mnf_app.app_doc"), QString("1"));
    }

    void actionRollsBackAndShowsTheServersMessage()
    {
        TestDb t;
        QList<ui::MessageCall> shown;
        ui::setMessageHandler([&](const ui::MessageCall &m) {
            shown << m;
            return int(QMessageBox::Ok);
        });
        zdb::Command c;
        const bool done = runAction(nullptr, [&] {
            c.execute("insert into mnf_app.app_doc(id_jur_person, id_person) values(1, 1)");
            c.execute("insert into mnf_app.app_spec(id_app_doc, id_ii, cnt) values(999999, 1, 1)");
        });
        ui::clearMessageHandler();
        QVERIFY(!done);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QString("Ошибка"));
        QCOMPARE(shown[0].text, QString("Связанная запись не найдена: возможно, её удалил другой пользователь"));
        QCOMPARE(t.scalar("select count(*) from mnf_app.app_doc"), QString("0"));
        QVERIFY(runAction(nullptr, [&] { c.execute("insert into mnf_app.app_doc(id_jur_person, id_person) values(1, 1)"); }));
        QCOMPARE(t.scalar("select count(*) from mnf_app.app_doc"), QString("1"));
    }

    void dataModuleConnectsInBothForms()
    {
        TestDb t(TestDb::Schema, "testconn");
        // A private data source pointing at the test database.
        QTemporaryDir dir;
        const QString ini = dir.filePath("odbc.ini");
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[zt_source]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=%1\nDatabase=%2\n")
                    .arg(TestDb::port(), t.name()).toUtf8());
        f.close();
        const QByteArray oldIni = qgetenv("ODBCINI");
        qputenv("ODBCINI", ini.toLocal8Bit());

        TDataModule6 dm(nullptr, false);
        QCOMPARE(DataModule6, &dm);
        dm.ADO_DB->setConnectionString("Provider=MSDASQL.1;Password=wexbrun;Persist Security Info=True;User ID=sys;Data Source=zt_source");
        dm.ADO_DB->open();
        dm.workers->open();
        dm.department->open();
        dm.inventory_items->open();
        dm.proc_tech->open();
        dm.stock->open();
        dm.role->open();
        QCOMPARE(dm.inventory_items->recordCount(), 0);   // item 0 is never listed
        dm.ADO_DB->close();
        QVERIFY(!dm.ADO_DB->connected());
        dm.ADO_DB->setConnectionString(t.connectionString());
        dm.ADO_DB->open();
        dm.ver->open();
        QCOMPARE(dm.ver->asString("delim"), QString("."));
        dm.ver->close();
        dm.ADO_DB->setConnectionString("Provider=MSDASQL.1;Password=wrong;Persist Security Info=True;User ID=sys;Data Source=zt_source");
        dm.ADO_DB->close();
        QVERIFY_THROWS_EXCEPTION(zdb::DbError, dm.ADO_DB->open());
        qputenv("ODBCINI", oldIni);
    }
};

QTEST_GUILESS_MAIN(TstDataset)
#include "tst_dataset.moc"
