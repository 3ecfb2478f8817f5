// The plant's own server: a second PostgreSQL cluster on another port stands
// for it, writing every statement to its log.  The administrator's commands
// (scripts/server.sh) install the database, add, move, close and reopen
// logins and reset their passwords, show and reset the version gate, and
// upgrade a database of the first release; the program then works there in
// both connection forms, and refuses a database of another schema version.
// Whatever is typed for a password, a database or a login either works
// exactly or is refused with nothing changed: no value runs a command, no
// role of the server other than a login of the program is touched, and no
// password reaches the server's log.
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
#include <QSqlQuery>
#include <QRegularExpression>
#include <QtTest>

class TstServer : public QObject {
    Q_OBJECT
    Cluster cluster;
    Answers ans;
    QList<int> terminated;
    QTemporaryDir work;
    // Every password given to the administrator's commands: none may be in the server's log.
    QStringList passwords;
    // A password that runs this would leave the file behind.
    QString shellMark() const { return work.path() + "/shell_ran"; }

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
        // A run of the program of its own: one that ended before is gone.
        app::setTerminateHandler([this](int code) { terminated << code; });
        ans.clear();
        app::createForms(false);
        app::setParameters(commandLine);
        ans.onModal("Form1", [&](QDialog *) {
            seen.shown = true;
            QSqlDatabase db = DataModule6->ADO_DB->database();
            seen.user = zdb::cellString(zdb::fetchAll(db, "select current_user").value(0, 0));
            seen.userId = session().user_id;
        });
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


    // The cluster's log: with log_statement = all and
    // log_min_duration_statement = 0 every statement the server ran.
    QByteArray serverLog() const
    {
        QFile f(cluster.folder() + "/pgdata/server.log");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // psql as a login with its password (in the environment, as libpq reads it).
    bool psqlAs(const QString &database, const QString &login, const QString &password, const QString &sql,
                QString *out)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PGPASSWORD", password);
        env.remove("PGPASSFILE");
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start("psql", {"-X", "-q", "-tA", "-w", "-h", "127.0.0.1", "-p", cluster.port(), "-U", login, "-d", database,
                         "-c", sql});
        p.waitForFinished(60000);
        *out = QString::fromUtf8(p.readAll()).trimmed();
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    // Whether the login connects with exactly this password, through libpq
    // and through the ODBC driver as the program builds its connection; the
    // group the database gives it (or the error) in *detail.
    bool connects(const QString &database, const QString &login, const QString &password, QString *detail)
    {
        if (!psqlAs(database, login, password, "select coalesce(public.login_group(), '-')", detail))
            return false;
        zdb::Connection probe("zt_probe");
        probe.setConnectionString(zdb::Connection::connectionStringFor(
            zdb::Connection::sourceFor({"127.0.0.1:" + cluster.port(), database}), login, password));
        try {
            probe.open();
        } catch (const std::exception &e) {
            *detail = "ODBC: " + QString::fromUtf8(e.what());
            return false;
        }
        QString user;
        {
            QSqlDatabase db = probe.database();
            user = zdb::cellString(zdb::fetchAll(db, "select current_user").value(0, 0));
        }
        probe.close();
        if (user != login) {
            *detail = "ODBC connected as " + user;
            return false;
        }
        return true;
    }

    // The roles of the server, their rights, passwords and memberships, the
    // databases, and the plant's users and persons: what a refused command
    // must leave as it was.
    QString serverState()
    {
        return scalar("zt_plant", R"(
            select (select string_agg(format('%s %s%s%s%s%s%s %s', rolname, rolsuper, rolcreaterole, rolcreatedb,
                                             rolreplication, rolbypassrls, rolcanlogin, coalesce(rolpassword, '-')),
                                      ', ' order by rolname) from pg_authid)
                   || ' | ' || (select string_agg(r.rolname || '>' || g.rolname, ', ' order by r.rolname, g.rolname)
                                  from pg_auth_members m join pg_roles r on r.oid = m.member
                                  join pg_roles g on g.oid = m.roleid)
                   || ' | ' || (select string_agg(datname || coalesce(datacl::text, ''), ', ' order by datname)
                                  from pg_database)
                   || ' | ' || (select string_agg(format('%s %s %s %s', s_name, s_caption, b_active, d_closed), ', '
                                                  order by s_name) from adm_user.users)
                   || ' | ' || (select count(*) from cmn_contractor.person))");
    }

    // The plant's database the login commands work on, installed by the first
    // test; a test run alone installs it itself.
    void needPlant()
    {
        QString out;
        if (!psql("zt_plant", {"-c", "select 1"}, &out))
            QVERIFY2(cluster.server({"install", "zt_plant"}, {}, &out), qPrintable(out));
    }

    // The groups of the program the role is a direct member of (zelvar_user too).
    QString groupsOf(const QString &login)
    {
        return scalar("zt_plant", QString("select string_agg(g.rolname, ',' order by g.rolname) from pg_auth_members m "
                                          "join pg_roles g on g.oid = m.roleid join pg_roles r on r.oid = m.member "
                                          "where r.rolname = '%1' and g.rolname like 'zelvar%'").arg(login));
    }

private slots:
    void initTestCase()
    {
        QString out;
        QVERIFY2(cluster.db({"start"}, &out), qPrintable(out));
        // Every statement into the server's log, as a careless server would keep it.
        QVERIFY2(psql("postgres", {"-c", "alter system set log_statement = 'all'", "-c",
                                   "alter system set log_min_duration_statement = 0", "-c", "select pg_reload_conf()"},
                      &out),
                 qPrintable(out));
        // Roles of the server that are no logins of the program.
        QVERIFY2(psql("postgres", {"-c", "create role zt_creator login createrole password 'Zq-creator'", "-c",
                                   "create role zt_plain login password 'Zq-plain'"}, &out),
                 qPrintable(out));
        app::setTerminateHandler([this](int code) { terminated << code; });
    }

    // From an empty server to a working login, as the README tells the administrator.
    void installAddLoginResetPassword()
    {
        QString out;
        const auto roles = [&] {
            QString list;
            psql("postgres", {"-tA", "-c", "select string_agg(rolname || ' ' || rolcanlogin, ',' order by rolname) "
                                           "from pg_roles where rolname not like 'pg\\_%'"}, &list);
            return list.trimmed().split(',');
        };
        const QStringList rolesBefore = roles();
        QVERIFY2(cluster.server({"install", "zt_plant"}, {}, &out), qPrintable(out));
        QVERIFY2(out.contains("installed, schema version " + QString::number(versiongate::schemaVersion())), qPrintable(out));
        // No account comes with the database: the roles it made are the
        // program's groups, none of which logs in.
        for (const QString &role : roles())
            if (!rolesBefore.contains(role))
                QVERIFY2(role.startsWith("zelvar_") && role.endsWith(" false"), qPrintable(role));
        QCOMPARE(scalar("zt_plant", "select count(*) from pg_roles where rolname = 'sys' and rolsuper"), QString("1"));
        // Connecting is for the program's logins: a role of the server outside
        // its groups is turned away from the database (and not from the server).
        QVERIFY2(psqlAs("postgres", "zt_plain", "Zq-plain", "select 1", &out), qPrintable(out));
        QVERIFY(!psqlAs("zt_plant", "zt_plain", "Zq-plain", "select 1", &out));
        QVERIFY2(out.contains("permission denied for database"), qPrintable(out));
        QCOMPARE(scalar("zt_plant", "show datestyle"), QString("ISO, DMY"));
        QCOMPARE(scalar("zt_plant", "select count(*) from cmn_inventory_items.inventory_items where id = 0"), QString("1"));
        // Again: nothing to do, nothing lost.
        QVERIFY2(cluster.server({"install", "zt_plant"}, {}, &out), qPrintable(out));
        QVERIFY2(out.contains("nothing to do"), qPrintable(out));

        passwords << "Pass-One" << "Pass-Two";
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

    // What an administrator may type, or be given to type: each either works
    // exactly (the login then connects with exactly that password, and with
    // nothing else) or is refused with a message and nothing changed.
    void hostileInput_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("works");   // the password the login then has; empty: refused
        const QString shell = "\\! touch " + shellMark();
        const auto add = [](const QString &login, const QString &caption = "Проверов Пётр Петрович") {
            return QStringList{"add-login", "zt_plant", login, caption};
        };
        const auto password = [&](const char *tag, const QStringList &args, const QString &pw) {
            QTest::newRow(tag) << args << (pw + "\n").toUtf8() << pw;
        };
        password("password with $$", add("zt_h_dollar", "О'Брайен \\! touch " + shellMark() + " \"$$\""), "Zq1$$ab$$");
        password("password running a shell", add("zt_h_shell"), "Zq2 " + shell + " #");
        password("password starting with a meta-command", add("zt_h_meta"), shell + " Zq3");
        password("password with quotes and braces", add("zt_h_quote"), "Zq4'single\"double{brace}};x=");
        password("password with backslashes", add("zt_h_back"), "Zq5\\\\back\\slash\\");
        password("password with # and ;", add("zt_h_hash"), "Zq6 # not a comment; select 1;");
        password("password leaving a dollar quote for a shell", add("zt_h_out"), "Zq15$$ " + shell + " #");
        password("password ending a dollar quote", add("zt_h_quoted"), "Zq7$$; end $$; create role zt_evil superuser; --");
        password("password naming psql variables", add("zt_h_vars"), "Zq8 :'login' :\"grp\" :verifier");
        password("password in Cyrillic", add("zt_h_cyr"), "Zq9 Пароль Ёжика ё");
        password("password with spaces around", add("zt_h_space"), "  Zq10 spaced  ");
        password("new password running a shell", {"reset-password", "zt_plant", "zt_h_dollar"}, "Zq11 " + shell);

        const auto refused = [](const char *tag, const QStringList &args, const QByteArray &input = "Zq-never\n") {
            QTest::newRow(tag) << args << input << QString();
        };
        refused("password over two lines", add("zt_h_lines"), "Zq12 first\nsecond\n");
        refused("password with a carriage return", add("zt_h_cr"), "Zq13\r\n");
        refused("empty password", add("zt_h_empty"), "\n");
        refused("no password", add("zt_h_none"), "");
        refused("new password over two lines", {"reset-password", "zt_plant", "zt_h_cyr"}, "Zq14 a\nb\n");

        for (const QString &db : {QString("zt_plant'; create role zt_evil superuser; --"),
                                  QString("zt_plant\"; create role zt_evil superuser; --"), QString("zt plant"),
                                  QString("zt_plant;"), QString("postgres host=127.0.0.1 user=zt_evil"),
                                  QString("dbname=zt_plant"), QString("postgresql://sys@127.0.0.1/zt_plant"),
                                  QString("zt_plant ") + shell, QString("Zt_Plant")}) {
            for (const QString &command : {"add-login", "install", "version", "gate"}) {
                QStringList args{command, db};
                if (command == QLatin1String("add-login"))
                    args << "zt_h_db" << "Базов Иван Иванович";
                refused(qPrintable(command + " on database " + db), args);
            }
        }

        // Roles of the server that are no logins of the program.
        for (const QString &role : {"sys", "zt_creator", "zt_plain", "zelvar_office", "zelvar_user", "zelvar_owner",
                                    "postgres", "pg_monitor"}) {
            refused(qPrintable("add-login of " + role), add(role));
            refused(qPrintable("reset-password of " + role), {"reset-password", "zt_plant", role});
            refused(qPrintable("disable-login of " + role), {"disable-login", "zt_plant", role});
            refused(qPrintable("set-group of " + role), {"set-group", "zt_plant", role, "admin"});
        }
        refused("unknown group", {"add-login", "zt_plant", "zt_h_group", "Группов Иван Иванович", "--group", "boss"});
        refused("group by another name", {"set-group", "zt_plant", "zt_h_cyr", "zelvar_admin"});
        refused("login that is a statement", add("x'; create role zt_evil superuser; --"));
    }
    void hostileInput()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(QString, works);
        if (!works.isEmpty())
            passwords << works;
        needPlant();
        const QString before = serverState();
        QString out;
        const bool ok = cluster.server(args, input, &out);
        QVERIFY2(!QFile::exists(shellMark()), "a typed value ran a shell command");
        QCOMPARE(scalar("zt_plant", "select count(*) from pg_roles where rolname = 'zt_evil'"), QString("0"));
        if (works.isEmpty()) {
            QVERIFY2(!ok, qPrintable(out));
            QVERIFY2(!out.trimmed().isEmpty(), "refused without a message");
            QCOMPARE(serverState(), before);
            return;
        }
        QVERIFY2(ok, qPrintable(out));
        const QString login = args[2];
        QString detail;
        QVERIFY2(connects("zt_plant", login, works, &detail), qPrintable(detail));
        QCOMPARE(detail, QString("office"));
        QVERIFY(!psqlAs("zt_plant", login, works + "x", "select 1", &detail));
        QVERIFY(!psqlAs("zt_plant", login, works.left(works.size() - 1), "select 1", &detail));
        if (args[0] == QLatin1String("add-login"))
            QCOMPARE(scalar("zt_plant", QString("select s_caption from adm_user.users where s_name = '%1'").arg(login)),
                     args[3]);
    }

    // Logins in groups: by name unless one is named, moved, closed (its open
    // session ends, it connects no more) and opened again.
    void groupsAndClosedLogins_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QStringList>("option");
        QTest::addColumn<QString>("group");
        QTest::newRow("economist by name") << "econom" << QStringList() << "econom";
        QTest::newRow("shop master by name") << "kestrova" << QStringList() << "master";
        QTest::newRow("accepting by name") << "talvina" << QStringList() << "accept";
        QTest::newRow("office by default") << "zt_g_office" << QStringList() << "office";
        QTest::newRow("named group") << "zt_g_admin" << QStringList{"--group", "admin"} << "admin";
        QTest::newRow("named group over the name") << "orsanova" << QStringList{"--group=office"} << "office";
    }
    void groupsAndClosedLogins()
    {
        QFETCH(QString, login);
        QFETCH(QStringList, option);
        QFETCH(QString, group);
        const QString pw = "Zq-" + login + " пароль";
        passwords << pw;
        needPlant();
        QString out, detail;
        QVERIFY2(cluster.server(QStringList{"add-login", "zt_plant", login, "Группов Иван Иванович"} + option,
                                (pw + "\n").toUtf8(), &out),
                 qPrintable(out));
        QVERIFY2(connects("zt_plant", login, pw, &detail), qPrintable(detail));
        QCOMPARE(detail, group);
        QCOMPARE(groupsOf(login), "zelvar_" + group);

        // Another group: the login is in that one alone.
        const QString other = group == QLatin1String("master") ? "accept" : "master";
        QVERIFY2(cluster.server({"set-group", "zt_plant", login, other}, {}, &out), qPrintable(out));
        QCOMPARE(groupsOf(login), "zelvar_" + other);
        QVERIFY2(psqlAs("zt_plant", login, pw, "select public.login_group()", &detail), qPrintable(detail));
        QCOMPARE(detail, other);

        // Closed while the login is at work: its session ends, it connects no
        // more, and its user row says since when.
        QSqlDatabase open = QSqlDatabase::addDatabase("QODBC", "zt_at_work");
        open.setDatabaseName(zdb::Connection::translate(zdb::Connection::connectionStringFor(
                                 zdb::Connection::sourceFor({"127.0.0.1:" + cluster.port(), "zt_plant"}), login, pw))
                                 .databaseName);
        QVERIFY2(open.open(), qPrintable(open.lastError().text()));
        QVERIFY2(cluster.server({"disable-login", "zt_plant", login}, {}, &out), qPrintable(out));
        QVERIFY2(out.contains("open session(s) ended"), qPrintable(out));
        QSqlQuery q(open);
        QVERIFY(!q.exec("select 1"));
        open.close();
        open = QSqlDatabase();
        QSqlDatabase::removeDatabase("zt_at_work");
        QVERIFY(!connects("zt_plant", login, pw, &detail));
        QVERIFY2(detail.contains("not permitted to log in"), qPrintable(detail));
        QCOMPARE(scalar("zt_plant", QString("select b_active::text || ' ' || (d_closed = current_date)::text "
                                            "from adm_user.users where s_name = '%1'").arg(login)),
                 QString("false true"));
        QCOMPARE(groupsOf(login), "zelvar_" + other);

        // add-login again opens it, in the group it names, or in the group it
        // had when it names none.
        QVERIFY2(cluster.server(QStringList{"add-login", "zt_plant", login, "Группов Иван Иванович"} + option,
                                (pw + "\n").toUtf8(), &out),
                 qPrintable(out));
        QVERIFY2(connects("zt_plant", login, pw, &detail), qPrintable(detail));
        QCOMPARE(detail, option.isEmpty() ? other : group);
        QCOMPARE(scalar("zt_plant", QString("select b_active::text || ' ' || coalesce(d_closed::text, '-') "
                                            "from adm_user.users where s_name = '%1'").arg(login)),
                 QString("true -"));
        QCOMPARE(scalar("zt_plant", QString("select count(*) from adm_user.users where s_name = '%1'").arg(login)),
                 QString("1"));
    }

    // A login from before the groups (in zelvar_user directly) is a login of
    // the program: set-group puts it in its group, out of zelvar_user itself.
    void loginFromBeforeTheGroups()
    {
        QString out, detail;
        passwords << "Zq-old-style";
        needPlant();
        QVERIFY2(psql("postgres", {"-c", "create role zt_old_style login in role zelvar_user"}, &out), qPrintable(out));
        QVERIFY2(cluster.server({"set-group", "zt_plant", "zt_old_style", "econom"}, {}, &out), qPrintable(out));
        QCOMPARE(groupsOf("zt_old_style"), QString("zelvar_econom"));
        QVERIFY2(cluster.server({"reset-password", "zt_plant", "zt_old_style"}, "Zq-old-style\n", &out), qPrintable(out));
        QVERIFY2(connects("zt_plant", "zt_old_style", "Zq-old-style", &detail), qPrintable(detail));
        QCOMPARE(detail, QString("econom"));
    }

    // The version gate: shown, and cleared so that an older build that a
    // newer one locked out gets in again; a database that is not there is an
    // error, not version 0.
    void versionGate()
    {
        needPlant();
        QString out;
        // What the programs that logged in before wrote is not this case's.
        scalar("zt_plant", "update public.ver set d = 0, t = 0");
        QVERIFY2(psql("zt_plant", {"-c", "select * from public.version_gate(20240320, 55812)"}, &out), qPrintable(out));
        QVERIFY2(cluster.server({"gate", "zt_plant"}, {}, &out), qPrintable(out));
        QVERIFY2(out.contains("2024-03-20 15:30:12 (d = 20240320, t = 55812)"), qPrintable(out));
        QVERIFY2(cluster.server({"gate", "zt_plant", "--reset"}, {}, &out), qPrintable(out));
        QVERIFY2(out.contains("clear"), qPrintable(out));
        QCOMPARE(scalar("zt_plant", "select d || ' ' || t from public.ver"), QString("0 0"));
        QVERIFY2(psql("zt_plant", {"-c", "select * from public.version_gate(20200101, 3600)"}, &out), qPrintable(out));
        QCOMPARE(scalar("zt_plant", "select d || ' ' || t from public.ver"), QString("20200101 3600"));
        QVERIFY(!cluster.server({"gate", "zt_plant", "--wrong"}, {}, &out));

        for (const QString &command : {"version", "gate", "upgrade", "check", "disable-login"}) {
            QStringList args{command, "zt_missing"};
            if (command == QLatin1String("disable-login"))
                args << "zt_master";
            QVERIFY2(!cluster.server(args, {}, &out), qPrintable(command + ": " + out));
            QVERIFY2(out.contains("нет базы данных zt_missing"), qPrintable(command + ": " + out));
        }
    }

    // The log of a server that writes down every statement holds the
    // verifiers the commands sent, and none of the passwords typed.
    void noPasswordInTheServerLog()
    {
        const QByteArray log = serverLog();
        QVERIFY2(log.contains("SCRAM-SHA-256$4096:"), "the server logged no statement of the commands");
        QVERIFY(!passwords.isEmpty());
        for (const QString &pw : passwords)
            QVERIFY2(!log.contains(pw.toUtf8()), qPrintable("in the server's log: " + pw));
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
        session().start("sys", "admin");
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
        // A build of the old release compiled later than the new one raised the
        // gate's stamp above anything the new release carries.
        scalar("zt_old", "update ver set d = 20991231, t = 86399");
        QVERIFY2(cluster.server({"upgrade", "zt_old"}, {}, &out), qPrintable(out));
        QVERIFY2(out.contains(QString("from schema version 1 to %1").arg(versiongate::schemaVersion())), qPrintable(out));
        // It took a backup first, and said where; and cleared the gate.
        const QRegularExpression taken("backup (\\S+zt_old-schema1-\\d{8}-\\d{6}\\.dump)");
        QVERIFY2(taken.match(out).hasMatch() && QFile::exists(taken.match(out).captured(1)), qPrintable(out));
        QCOMPARE(scalar("zt_old", "select d || ':' || t from ver"), QString("0:0"));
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

    // A backup brings every row back after damage, into a new database, with
    // its rules and rights, and the data add up.
    void backupDamageRestore()
    {
        QString out;
        QVERIFY2(cluster.server({"install", "zt_bk", "--demo"}, {}, &out), qPrintable(out));
        const QMap<QString, QString> before = TestDb::fingerprintOf(adminOf("zt_bk"));
        const QString file = work.path() + "/zt_bk.dump";
        QVERIFY2(cluster.server({"backup", "zt_bk", file}, {}, &out), qPrintable(out));
        QVERIFY2(out.contains(file), qPrintable(out));
        QCOMPARE(QFile::permissions(file) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        // A second backup into the same file is refused: nothing is overwritten.
        QVERIFY(!cluster.server({"backup", "zt_bk", file}, {}, &out));

        scalar("zt_bk", "delete from accounts_dep.smena");
        scalar("zt_bk", "update stk_stocks.stock set count = count + 1");
        QVERIFY(!TestDb::changedTables(before, TestDb::fingerprintOf(adminOf("zt_bk"))).isEmpty());

        // Only into a new database; only a backup.
        QVERIFY(!cluster.server({"restore", file, "zt_bk"}, {}, &out));
        QVERIFY2(out.contains("новую базу"), qPrintable(out));
        QFile junk(work.path() + "/junk.dump");
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a dump");
        junk.close();
        QVERIFY(!cluster.server({"restore", junk.fileName(), "zt_bk_junk"}, {}, &out));
        QCOMPARE(scalar("postgres", "select count(*) from pg_database where datname = 'zt_bk_junk'"), QString("0"));

        QVERIFY2(cluster.server({"restore", file, "zt_bk_back"}, {}, &out), qPrintable(out));
        QVERIFY2(out.contains("no violations"), qPrintable(out));
        QCOMPARE(TestDb::changedTables(before, TestDb::fingerprintOf(adminOf("zt_bk_back"))), QStringList());
        // The rules' owner and rights are back: a function that writes under a
        // rule runs as its owner, and outsiders may not connect.
        QCOMPARE(scalar("zt_bk_back", "select pg_get_userbyid(proowner) from pg_proc "
                                      "where proname = 'smena__accept_row_hwo'"),
                 QString("zelvar_owner"));
        QCOMPARE(scalar("zt_bk_back", "select has_database_privilege('public', 'zt_bk_back', 'connect')::int"),
                 QString("0"));
    }

    // A backup of an older schema is restored as it was and then upgraded.
    void restoreOfAnOlderSchemaThenUpgrade()
    {
        QString out;
        QVERIFY2(installFirstRelease("zt_r1", &out), qPrintable(out));
        const QMap<QString, QString> before = TestDb::fingerprintOf(adminOf("zt_r1"));
        const QMap<QString, QStringList> columns = TestDb::columnsOf(adminOf("zt_r1"));
        QVERIFY2(cluster.server({"backup", "zt_r1", "--keep", "2"}, {}, &out), qPrintable(out));
        QVERIFY2(cluster.server({"backup", "zt_r1", "--keep", "2"}, {}, &out), qPrintable(out));
        QVERIFY2(cluster.server({"backup", "zt_r1", "--keep", "2"}, {}, &out), qPrintable(out));
        QVERIFY2(out.contains("deleted"), qPrintable(out));
        const QStringList kept = QDir(cluster.folder() + "/backups").entryList({"zt_r1-schema1-*.dump"});
        QCOMPARE(kept.size(), 2);
        const QString file = cluster.folder() + "/backups/" + kept.last();

        QVERIFY2(cluster.server({"restore", file, "zt_r1_back"}, {}, &out), qPrintable(out));
        QVERIFY2(out.contains("upgrade it next"), qPrintable(out));
        // Until the upgrade no login calls a function of the old release.
        QCOMPARE(scalar("zt_r1_back", "select count(*) from pg_proc p join pg_namespace n on n.oid = p.pronamespace "
                                      "where n.nspname = 'public' and p.proname = 'truncate_tables' "
                                      "and has_function_privilege('public', p.oid, 'execute')"),
                 QString("0"));
        QVERIFY2(cluster.server({"upgrade", "zt_r1_back", "--no-backup"}, {}, &out), qPrintable(out));
        QVERIFY2(!out.contains("backup"), qPrintable(out));
        QVERIFY2(cluster.server({"check", "zt_r1_back"}, {}, &out), qPrintable(out));
        const QMap<QString, QString> after = TestDb::fingerprintOf(adminOf("zt_r1_back"), columns);
        for (auto it = before.begin(); it != before.end(); ++it)
            QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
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
        // It says so, and where the backup taken just before is.
        QVERIFY2(out.contains("the upgrade failed and was undone") && out.contains("its backup from just before is "),
                 qPrintable(out));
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
