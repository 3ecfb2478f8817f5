// The plant's own server: a second PostgreSQL cluster on another port stands
// for it.  The administrator's commands (scripts/server.sh) install the
// database, add a login and reset its password, and upgrade a database of the
// first release; the program then works there in both connection forms, and
// refuses a database of another schema version.
#include "app/Unit1.h"
#include "app/Unit23.h"
#include "app/application.h"
#include "app/forms.h"
#include "app/versiongate.h"
#include "data/Unit6.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "data/session.h"
#include "forms/reference/Unit30.h"
#include "forms/reference/Unit31.h"
#include "tests/support/answers.h"
#include "tests/support/cluster.h"
#include "tests/support/testdb.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QtTest>

class TstServer : public QObject {
    Q_OBJECT
    Cluster cluster;
    Answers ans;
    QList<int> terminated;
    QTemporaryDir work;

    // One value on a database of the second cluster, as its administrator.
    QString scalar(const QString &database, const QString &sql)
    {
        const QString name = "admin_" + database;
        QSqlDatabase c = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                      : QSqlDatabase::addDatabase("QODBC", name);
        if (!c.isOpen()) {
            c.setDatabaseName(cluster.connectionString(database));
            if (!c.open())
                throw std::runtime_error(c.lastError().text().toStdString());
        }
        const zdb::Result r = zdb::fetchAll(c, sql);
        return r.isEmpty() ? QString() : zdb::cellString(r.value(0, 0));
    }
    QSqlDatabase adminOf(const QString &database)
    {
        scalar(database, "select 1");
        return QSqlDatabase::database("admin_" + database);
    }

    // The program started on the command line's source, logged in through its window.
    struct Seen { bool shown = false; QString user; int userId = 0; QString error; };
    Seen logIn(const QStringList &commandLine, const QString &login, const QString &password)
    {
        Seen seen;
        terminated.clear();
        ans.clear();
        app::createForms(false);
        app::setParameters(commandLine);
        ans.onModal("Form1", [&](QDialog *) {
            seen.shown = true;
            QSqlDatabase db = DataModule6->ADO_DB->database();
            seen.user = zdb::cellString(zdb::fetchAll(db, "select current_user").value(0, 0));
            seen.userId = session().user_id;
        });
        // The start-up connection as sys, through the same source, as the program makes it.
        DataModule6->ADO_DB->setConnectionString(TDataModule6::DesignConnectionString(commandLine));
        DataModule6->ADO_DB->open();
        Form23->Edit1->setText(login);
        Form23->Edit2->setText(password);
        Form23->Button1->click();
        ans.drop("Form1");
        seen.error = ans.firstError();
        app::destroyForms();
        return seen;
    }

    // psql on a database of the second cluster, as its administrator.
    bool psql(const QString &database, const QStringList &args, QString *out)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PGPASSWORD", "wexbrun");
        env.insert("PGOPTIONS", "-c client_min_messages=warning");
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start("psql", QStringList{"-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", "127.0.0.1", "-p", cluster.port(), "-U",
                                    "sys", "-d", database} + args);
        p.waitForFinished(300000);
        *out = QString::fromUtf8(p.readAll());
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    // A plant's database of the first release, worked on (tests/db/release1.sql).
    bool installFirstRelease(const QString &database, QString *out)
    {
        return psql("postgres", {"-c", "do $$ begin if not exists (select 1 from pg_roles where rolname = "
                                       "'zelvar_user') then create role zelvar_user nologin; end if; end $$"}, out)
               && psql("postgres", {"-c", QString("create database %1 template template0 encoding 'UTF8' "
                                                  "locale_provider icu icu_locale 'ru-RU' locale 'C.UTF-8'")
                                              .arg(database)}, out)
               && psql(database, {"-f", ZELVAR_SOURCE_DIR "/tests/db/release1.sql"}, out);
    }

    // The schema files of db/ with further numbered steps after the last.
    QString schemaWith(const QStringList &extraSteps)
    {
        const QString dir = work.path() + "/schema" + QString::number(extraSteps.size());
        const QDir src(ZELVAR_SOURCE_DIR "/db");
        int n = 0;
        for (const QString &sub : {"steps", "rules", "demo"}) {
            QDir().mkpath(dir + "/" + sub);
            for (const QString &f : QDir(src.filePath(sub)).entryList({"*.sql"})) {
                QFile::copy(src.filePath(sub + "/" + f), dir + "/" + sub + "/" + f);
                if (sub == QLatin1String("steps"))
                    n = qMax(n, f.left(4).toInt());
            }
        }
        for (const QString &text : extraSteps) {
            QFile f(dir + QString("/steps/%1_extra.sql").arg(++n, 4, 10, QChar('0')));
            f.open(QIODevice::WriteOnly);
            f.write(text.toUtf8());
        }
        return dir;
    }

    // Every function, view and trigger of the plant's schemas with a digest of
    // its definition as the server prints it.
    QMap<QString, QString> rulesOf(const QString &database)
    {
        QSqlDatabase c = adminOf(database);
        const zdb::Result r = zdb::fetchAll(c, R"(
            select 'function ' || p.oid::regprocedure::text, md5(pg_get_functiondef(p.oid))
              from pg_proc p join pg_namespace n on n.oid = p.pronamespace
             where n.nspname not in ('pg_catalog', 'information_schema') and n.nspname not like 'pg_toast%'
            union all
            select 'view ' || c.oid::regclass::text, md5(pg_get_viewdef(c.oid))
              from pg_class c join pg_namespace n on n.oid = c.relnamespace
             where c.relkind = 'v' and n.nspname not in ('pg_catalog', 'information_schema')
            union all
            select 'trigger ' || t.tgname || ' on ' || t.tgrelid::regclass::text, md5(pg_get_triggerdef(t.oid))
              from pg_trigger t where not t.tgisinternal)");
        QMap<QString, QString> m;
        for (int i = 0; i < r.rowCount(); ++i)
            m.insert(zdb::cellString(r.value(i, 0)), zdb::cellString(r.value(i, 1)));
        return m;
    }

private slots:
    void initTestCase()
    {
        QString out;
        QVERIFY2(cluster.db({"start"}, &out), qPrintable(out));
        app::setTerminateHandler([this](int code) { terminated << code; });
    }

    // From an empty server to a working login, as the README tells the administrator.
    void installAddLoginResetPassword()
    {
        QString out;
        QVERIFY2(cluster.server({"install", "zt_plant"}, {}, &out), qPrintable(out));
        QVERIFY2(out.contains("installed, schema version " + QString::number(versiongate::schemaVersion())), qPrintable(out));
        QCOMPARE(scalar("zt_plant", "show datestyle"), QString("ISO, DMY"));
        QCOMPARE(scalar("zt_plant", "select count(*) from cmn_inventory_items.inventory_items where id = 0"), QString("1"));
        // Again: nothing to do, nothing lost.
        QVERIFY2(cluster.server({"install", "zt_plant"}, {}, &out), qPrintable(out));
        QVERIFY2(out.contains("nothing to do"), qPrintable(out));

        QVERIFY2(cluster.server({"add-login", "zt_plant", "zt_master", "Мастеров Иван Петрович"}, "Pass-One\n", &out),
                 qPrintable(out));
        QCOMPARE(scalar("zt_plant", "select u.s_caption || '/' || p.s_caption from adm_user.users u join "
                                    "cmn_contractor.person p on p.id = u.id_person where u.s_name = 'zt_master'"),
                 QString("Мастеров Иван Петрович/Мастеров Иван Петрович"));
        // A login name that is not a plain name is refused before anything is done.
        QVERIFY(!cluster.server({"add-login", "zt_plant", "x; drop table ver", "Кто-то"}, "p\n", &out));
        QCOMPARE(scalar("zt_plant", "select count(*) from ver"), QString("1"));

        // The server/database form.
        const QStringList direct{"127.0.0.1:" + cluster.port(), "zt_plant"};
        Seen seen = logIn(direct, "zt_master", "Pass-One");
        QVERIFY2(seen.shown, qPrintable(seen.error));
        QCOMPARE(seen.user, QString("zt_master"));
        QVERIFY(seen.userId > 0);

        // The data-source form: the user's own DSN file.
        const QString ini = work.path() + "/odbc.ini";
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QString("[plant]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=%1\nDatabase=zt_plant\n")
                    .arg(cluster.port()).toUtf8());
        f.close();
        const QByteArray oldIni = qgetenv("ODBCINI");
        qputenv("ODBCINI", ini.toLocal8Bit());
        seen = logIn({"plant"}, "zt_master", "Pass-One");
        QVERIFY2(seen.shown, qPrintable(seen.error));
        QCOMPARE(seen.user, QString("zt_master"));
        qputenv("ODBCINI", oldIni);

        // A new password: the old one no longer logs in, the new one does.
        QVERIFY2(cluster.server({"reset-password", "zt_plant", "zt_master"}, "Pass-Two\n", &out), qPrintable(out));
        seen = logIn(direct, "zt_master", "Pass-One");
        QVERIFY(!seen.shown);
        QVERIFY(!seen.error.isEmpty());
        seen = logIn(direct, "zt_master", "Pass-Two");
        QVERIFY2(seen.shown, qPrintable(seen.error));
        QVERIFY2(!cluster.server({"reset-password", "zt_plant", "zt_nobody"}, "x\n", &out), qPrintable(out));
    }

    // A database of the first release, worked on, then upgraded: every row is
    // still there and the program works on it.
    void upgradeFromTheFirstRelease()
    {
        QString out;
        QVERIFY2(installFirstRelease("zt_old", &out), qPrintable(out));
        QVERIFY2(cluster.server({"version", "zt_old"}, {}, &out), qPrintable(out));
        QVERIFY2(out.startsWith("database: 1,"), qPrintable(out));

        // Worked on through the program's own screens.
        app::createForms(false);
        DataModule6->ADO_DB->setConnectionString(cluster.connectionString("zt_old"));
        DataModule6->ADO_DB->open();
        DataModule6->db_delim = ".";
        session().start("sys");
        // This build refuses the old database until it is upgraded.
        QVERIFY(versiongate::schemaProblem(DataModule6).contains("обновить"));
        ans.clear();
        ans.onModal("Form30", [&](QDialog *) {
            ans.onModal("Form31", [&](QDialog *) {
                Form31->Edit1->setText("Цех до обновления");
                Form31->Button1->click();
            });
            Form30->Button5->click();
        });
        Form1->menuItem("Подразделения")->trigger();
        QCOMPARE(ans.firstError(), QString());
        DataModule6->ADO_DB->close();

        const QMap<QString, QString> before = TestDb::fingerprintOf(adminOf("zt_old"));
        // The rows are read afterwards over the columns they had: a step may add columns.
        const QMap<QString, QStringList> columns = TestDb::columnsOf(adminOf("zt_old"));
        QCOMPARE(scalar("zt_old", "select count(*) from cmn_department.department where s_caption = 'Цех до обновления'"),
                 QString("1"));
        QVERIFY2(cluster.server({"upgrade", "zt_old"}, {}, &out), qPrintable(out));
        QVERIFY2(out.contains(QString("from schema version 1 to %1").arg(versiongate::schemaVersion())), qPrintable(out));
        const QMap<QString, QString> after = TestDb::fingerprintOf(adminOf("zt_old"), columns);
        for (auto it = before.begin(); it != before.end(); ++it)
            QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
        QVERIFY(after.contains("public.schema_version"));

        // Its rules are now those of the files, word for word: the same as a
        // database installed new, none missing and none left over.
        QVERIFY2(cluster.server({"install", "zt_new"}, {}, &out), qPrintable(out));
        const QMap<QString, QString> fresh = rulesOf("zt_new"), upgraded = rulesOf("zt_old");
        QVERIFY(fresh.size() > 100);
        for (auto it = fresh.begin(); it != fresh.end(); ++it)
            QVERIFY2(upgraded.value(it.key()) == it.value(), qPrintable("differs or missing: " + it.key()));
        for (auto it = upgraded.begin(); it != upgraded.end(); ++it)
            QVERIFY2(fresh.contains(it.key()), qPrintable("left over: " + it.key()));

        // A changed rules file alone is applied again, once.
        const QString changed = schemaWith({});
        QFile rule(changed + "/rules/90_checks.sql");
        QVERIFY(rule.open(QIODevice::Append));
        rule.write("create or replace function public.zt_rule() returns integer language sql as $$ select 7 $$;\n");
        rule.close();
        QVERIFY2(cluster.server({"upgrade", "zt_old"}, {}, &out, changed), qPrintable(out));
        QVERIFY2(out.contains("rules applied again"), qPrintable(out));
        QCOMPARE(scalar("zt_old", "select public.zt_rule()"), QString("7"));
        QVERIFY2(cluster.server({"upgrade", "zt_old"}, {}, &out, changed), qPrintable(out));
        QVERIFY2(out.contains("nothing to do"), qPrintable(out));
        // Back to the files of this build: the rule no longer in them is gone.
        QVERIFY2(cluster.server({"upgrade", "zt_old"}, {}, &out), qPrintable(out));
        QCOMPARE(scalar("zt_old", "select count(*) from pg_proc where proname = 'zt_rule'"), QString("0"));

        // The program works on it: the gate lets it in, the data add up, a screen writes.
        DataModule6->ADO_DB->open();
        QCOMPARE(versiongate::schemaProblem(DataModule6), QString());
        QCOMPARE(scalar("zt_old", "select count(*) from public.check_invariants()"), QString("0"));
        ans.clear();
        ans.onModal("Form30", [&](QDialog *) {
            ans.onModal("Form31", [&](QDialog *) {
                Form31->Edit1->setText("Цех после обновления");
                Form31->Button1->click();
            });
            Form30->Button5->click();
        });
        Form1->menuItem("Подразделения")->trigger();
        QCOMPARE(ans.firstError(), QString());
        QCOMPARE(scalar("zt_old", "select count(*) from cmn_department.department where s_caption like 'Цех % обновления'"),
                 QString("2"));

        // A database newer than this build is refused as well.
        scalar("zt_old", "update public.schema_version set version = version + 1");
        QVERIFY(versiongate::schemaProblem(DataModule6).contains("новее программы"));
        scalar("zt_old", "update public.schema_version set version = version - 1");
        app::destroyForms();
    }

    // The missing steps go in together: one failing step leaves the database
    // as it was, at its old version.
    void aFailingStepLeavesTheDatabaseAsItWas()
    {
        QString out;
        QVERIFY2(installFirstRelease("zt_half", &out), qPrintable(out));
        const QMap<QString, QString> before = TestDb::fingerprintOf(adminOf("zt_half"));
        const QString broken = schemaWith({"create table public.zt_step_table(id integer);\n"
                                             "update cmn_department.department set s_caption = s_caption || '!';\n"
                                             "select 1 / 0;\n"});
        QVERIFY(!cluster.server({"upgrade", "zt_half"}, {}, &out, broken));
        QVERIFY2(out.contains("division by zero"), qPrintable(out));
        QCOMPARE(scalar("zt_half", "select to_regclass('public.schema_version') is null and "
                                   "to_regclass('public.zt_step_table') is null"),
                 QString("1"));
        QCOMPARE(TestDb::changedTables(before, TestDb::fingerprintOf(adminOf("zt_half"))), QStringList());
        QVERIFY2(cluster.server({"version", "zt_half"}, {}, &out), qPrintable(out));
        QVERIFY2(out.startsWith("database: 1,"), qPrintable(out));
    }
};

QTEST_MAIN(TstServer)
#include "tst_server.moc"
