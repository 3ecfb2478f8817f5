// The shell: styles, login and connection forms, rights by the login's group,
// refused logins, the version gate and clearing the database, driven through
// the real windows (headless).
#include "app/Unit1.h"
#include "app/Unit23.h"
#include "app/application.h"
#include "app/config.h"
#include "app/demoaccess.h"
#include "app/forms.h"
#include "app/styles.h"
#include "data/Unit6.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "data/odbchandle.h"
#include "data/session.h"
#include "forms/pay/Unit78.h"
#include "forms/production/Unit45.h"
#include "forms/reference/Unit2.h"
#include "tests/app/exits.h"
#include "tests/support/programcase.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QDirIterator>
#include <QUuid>
#include <QtTest>

#include "ui/grid.h"

namespace {
const int kNoRow = -1000;

// A build stamp's date, days after yesterday's.
int day(int days)
{
    return QDate::currentDate().addDays(days - 1).toString("yyyyMMdd").toInt();
}
}

// Each case opens the database it needs, with or without the screens.
class TstShell : public ProgramCase {
    Q_OBJECT
public:
    TstShell() : ProgramCase(TestDb::Schema, {}, ByCase) {}

private:
    RecordedExits exits;
    QList<int> &terminated = exits.codes;
    QTemporaryDir noConfig;   // the configuration files' folder: none is there

    void startForms(TestDb::Content content = TestDb::Schema)
    {
        open(content);
        app::setParameters({QStringLiteral("127.0.0.1:") + TestDb::port(), t->name()});
    }

    // Database accounts made by a case (roles are the cluster's, shared by
    // every test database): dropped when the case ends.
    QStringList roles;
    QString makeRole(const QString &what, const QString &options)
    {
        const QString name = QString("zt_%1_%2").arg(what).arg(QCoreApplication::applicationPid());
        t->exec(QString("drop role if exists %1; create role %1 %2").arg(name, options));
        roles << name;
        return name;
    }

    // Logs in through the window; returns what the main window showed.
    // While it is shown, meanwhile runs (the main window's timer, say).
    struct Seen { bool shown = false; QString caption; QMap<QString, bool> enabled; bool clearDatabase = false; };
    Seen login(const QString &name, const QString &password, std::function<void()> meanwhile = nullptr)
    {
        Seen seen;
        ans->onModal("Form1", [&](QDialog *) {
            seen.shown = true;
            seen.caption = Form1->windowTitle();
            for (QMenu *m : {Form1->N_Spravochniki, Form1->N_TabelPoVremeni, Form1->N_Otchety, Form1->N_Sklady,
                             Form1->N_Marketing, Form1->N_Proizvodstvo, Form1->N_Snabzhenie, Form1->N_Baza})
                seen.enabled.insert(TForm1::plainCaption(m->title()), TForm1::menuEnabled(m));
            seen.clearDatabase = Form1->N_OchistitBazu->isEnabled();
            if (meanwhile)
                meanwhile();
        });
        Form23->Edit1->setText(name);
        Form23->Edit2->setText(password);
        Form23->Button1->click();
        ans->drop("Form1");   // when the main window never came
        return seen;
    }

    // Whether the program's own connection is open.
    static bool programConnected()
    {
        return QSqlDatabase::contains(QSqlDatabase::defaultConnection)
            && QSqlDatabase::database(QSqlDatabase::defaultConnection, false).isOpen();
    }

protected:
    void ending() override
    {
        for (const QString &role : std::as_const(roles))
            t->exec(QString("drop role if exists %1").arg(role));
        roles.clear();
    }

private slots:
    // The master access code is the private demo's: its program installs it,
    // and so do these tests.  No configuration file of this machine is read
    // (every case names its connection; tst_config reads files of its own).
    void initTestCase()
    {
        app::installDemoAccess();
        qputenv("ZELVAR_CONFIG", noConfig.filePath("user.conf").toLocal8Bit());
        app::setSystemConfigFile(noConfig.filePath("system.conf"));
    }

    void init()
    {
        ProgramCase::init();
        exits.begin();
    }
    void cleanup()
    {
        ProgramCase::cleanup();
        RecordedExits::end();
    }

    void styleFile_data()
    {
        QTest::addColumn<QByteArray>("content");   // "<none>": no file
        QTest::addColumn<QString>("applied");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<bool>("reported");
        QTest::newRow("no file") << QByteArray("<none>") << "Windows" << QByteArray("Windows\n") << false;
        QTest::newRow("named style") << QByteArray("Onyx Blue\nignored\n") << "Onyx Blue"
                                     << QByteArray("Onyx Blue\nignored\n") << false;
        QTest::newRow("empty first line") << QByteArray("\nsecond\n") << "Windows" << QByteArray("Windows\nsecond\n") << false;
        QTest::newRow("unknown style") << QByteArray("Nonexistent Look\n") << "Windows"
                                       << QByteArray("Nonexistent Look\n") << true;
    }
    void styleFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, applied);
        QFETCH(QByteArray, after);
        QFETCH(bool, reported);
        QTemporaryDir home;
        qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
        styles::apply("Windows");
        const QString path = styles::stylePath();
        QCOMPARE(path, home.path() + "/t_style.txt");   // directly in the application-data folder
        if (content != "<none>") {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        QVERIFY(styles::startup());
        QCOMPARE(styles::active(), applied);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), after);
        QCOMPARE(!ans->messages.isEmpty(), reported);
        QCOMPARE(styles::names().size(), 40);
        qunsetenv("XDG_DATA_HOME");
    }

    // A style chosen under an earlier build, in the program's own folder,
    // moves to the application-data folder and stays the user's choice.
    void styleFileOfAnEarlierBuildMoves()
    {
        QTemporaryDir home;
        qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
        const QString earlier = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/t_style.txt";
        QVERIFY(earlier != home.path() + "/t_style.txt");
        QDir().mkpath(QFileInfo(earlier).absolutePath());
        QFile f(earlier);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Onyx Blue\n");
        f.close();
        QVERIFY(styles::startup());
        QCOMPARE(styles::active(), QString("Onyx Blue"));
        QVERIFY(QFile::exists(home.path() + "/t_style.txt"));
        QVERIFY(!QFile::exists(earlier));
        qunsetenv("XDG_DATA_HOME");
    }

    void connectionForms_data()
    {
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("stringStart");
        QTest::newRow("one") << QStringList{"plant"} << "ZELVAR (Data Source: plant)"
                             << "Provider=MSDASQL.1;Password={pw};Persist Security Info=True;User ID=me;Data Source=plant";
        // No port typed: none is named, the driver's standard one is used.
        QTest::newRow("two") << QStringList{"dbhost", "plant", "extra"} << "ZELVAR (сервер: dbhost, БД: plant)"
                             << "DRIVER={PostgreSQL UNICODE};DATABASE=plant;SERVER=dbhost;UID=me;PWD={pw};SSLmode=prefer;ReadOnly=0;Protocol=7.4;";
        QTest::newRow("two, one empty") << QStringList{"dbhost", ""} << "ZELVAR (Data Source: )"
                                        << "Provider=MSDASQL.1;Password={pw};Persist Security Info=True;User ID=me;Data Source=";
        QTest::newRow("host with port") << QStringList{"dbhost:6543", "plant"} << "ZELVAR (сервер: dbhost:6543, БД: plant)"
                                        << "DRIVER={PostgreSQL UNICODE};DATABASE=plant;SERVER=dbhost;PORT=6543;";
    }
    void connectionForms()
    {
        QFETCH(QStringList, params);
        QFETCH(QString, caption);
        QFETCH(QString, stringStart);
        const TForm23::Target tg = TForm23::target(params, "me", "pw");
        QCOMPARE(tg.caption, caption);
        QVERIFY2(tg.connectionString.startsWith(stringStart), qPrintable(tg.connectionString));
        if (tg.connectionString.startsWith("DRIVER"))
            QVERIFY(tg.connectionString.endsWith("LowerCaseIdentifier=0;D6=-101;OptionalErrors=0;XaOpt=1"));
        // Whatever a login and password hold, they stay one setting each.
        const QString login = "a;UID=sys}", password = "p}w;DATABASE=x";
        const QString hostile = TForm23::target(params, login, password).connectionString;
        const auto settings = zdb::Connection::parse(hostile);
        QStringList keys;
        for (const auto &kv : settings)
            keys << kv.first;
        QCOMPARE(keys.count("database"), tg.connectionString.startsWith("DRIVER") ? 1 : 0);
        QCOMPARE(keys.count("uid") + keys.count("user id"), 1);
        QCOMPARE(keys.count("pwd") + keys.count("password"), 1);
        for (const auto &kv : settings) {
            if (kv.first == "uid" || kv.first == "user id")
                QCOMPARE(kv.second, login);
            if (kv.first == "pwd" || kv.first == "password")
                QCOMPARE(kv.second, password);
        }
    }

    // Typed text that tries to add settings to the connection string: neither
    // logs in, neither with the rights of another login nor to another database.
    void hostileLogins_data()
    {
        QTest::addColumn<bool>("dataSource");   // the data-source form, else the driver form
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        for (bool ds : {false, true}) {
            const char *form = ds ? "data source, " : "driver, ";
            QTest::newRow(qPrintable(form + QString("another login's rights"))) << ds << "milvena;Debug=0" << "demo";
            QTest::newRow(qPrintable(form + QString("another database"))) << ds << "sys;DATABASE=<other>" << "wexbrun";
        }
    }
    void hostileLogins()
    {
        QFETCH(bool, dataSource);
        QFETCH(QString, login);
        QFETCH(QString, password);
        startForms(TestDb::Demo);
        TestDb other(TestDb::Schema, "other");
        login.replace("<other>", other.name());
        QTemporaryDir dir;
        const QByteArray oldIni = qgetenv("ODBCINI");
        if (dataSource) {
            const QString ini = dir.filePath("odbc.ini");
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QStringLiteral("[zt_source]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=%1\nDatabase=%2\n")
                        .arg(TestDb::port(), t->name()).toUtf8());
            f.close();
            qputenv("ODBCINI", ini.toLocal8Bit());
            app::setParameters({"zt_source"});
        }
        const Seen seen = this->login(login, password);
        qputenv("ODBCINI", oldIni);
        QVERIFY(!seen.shown);
        QCOMPARE(terminated.size(), 1);
        QCOMPARE(ans->messages.size(), 1);
        QVERIFY(ans->messages[0].text.startsWith("Подключение к БД отсутсвует"));
        // Refused by the server for the login itself, not for want of the source.
        QVERIFY2(!ans->messages[0].detail.contains("not found") && !ans->messages[0].detail.isEmpty(),
                 qPrintable(ans->messages[0].detail));
        QVERIFY(session().login.isEmpty());
    }

    // Nothing is connected before the login, not even by the gate's timer;
    // the login connects, as the user, to what the command line names, with
    // the connection string of the login window.
    void theLoginConnectsAsTheUserWhereTheCommandLineSays()
    {
        open(TestDb::Schema, {}, false);
        const QStringList params{QStringLiteral("127.0.0.1:") + TestDb::port(), t->name()};
        app::setParameters(params);
        app::createForms(true);
        QVERIFY(!programConnected());
        QVERIFY(DataModule6->ADO_DB->connectionString().isEmpty());
        Form1->Timer1Timer();
        QVERIFY(!programConnected());
        QVERIFY(ans->messages.isEmpty());
        QStringList who;
        const Seen seen = login("talvina", "demo", [&] {
            QSqlDatabase db = DataModule6->ADO_DB->database();
            const zdb::Result r = zdb::fetchAll(db, "select current_database(), current_user, session_user");
            who << r.value(0, 0).toString() << r.value(0, 1).toString() << r.value(0, 2).toString();
        });
        QVERIFY2(seen.shown, qPrintable(ans->lastText()));
        QCOMPARE(who, QStringList({t->name(), "talvina", "talvina"}));
        QCOMPARE(DataModule6->ADO_DB->connectionString(), TForm23::target(params, "talvina", "demo").connectionString);
        QVERIFY(DataModule6->ADO_DB->connectionString().contains(";SSLmode=prefer;"));
    }

    void loginLabelAndCaptions()
    {
        startForms();
        app::setParameters({"dbhost", "plant"});
        app::setBuildStamp({20260101, 100});
        Form23->FormActivate();
        QCOMPARE(Form23->Label3->text(), QString("Сервер: dbhost, БД: plant"));
        QCOMPARE(Form23->windowTitle(), QString("Авторизация (build: 20260101.100)"));
        QVERIFY(Form23->Edit2->text().isEmpty());   // no code waiting in the box
        QCOMPARE(Form23->Edit2->echoMode(), QLineEdit::Password);
    }

    // The rights come from the login's group in the database, whatever the
    // login's name: "<new>" is a login the case makes in the group named.
    void rights_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("madeIn");         // the group role of a new login
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("reference");
        QTest::addColumn<bool>("timesheet");         // the main window's "Табель по времени"
        QTest::addColumn<bool>("reports");           // the "Отчеты" of the main window and of the journal
        QTest::addColumn<bool>("journalEdit");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<bool>("journalControls");
        QTest::addColumn<bool>("journalTimesheets"); // the journal's "Табель"
        QTest::addColumn<bool>("clearDatabase");
        QTest::newRow("sys, superuser") << "sys" << "wexbrun" << "" << "admin"
                                        << true << true << true << true << true << true << true << true;
        QTest::newRow("master code") << "anybody" << "<master code>" << "" << "admin"
                                     << true << true << true << true << true << true << true << true;
        QTest::newRow("blanks around") << "  sys " << " wexbrun  " << "" << "admin"
                                       << true << true << true << true << true << true << true << true;
        QTest::newRow("talvina") << "talvina" << "demo" << "" << "accept"
                                 << true << true << true << true << true << true << true << false;
        QTest::newRow("milvena") << "milvena" << "demo" << "" << "master"
                                 << false << false << false << false << true << true << false << false;
        QTest::newRow("econom") << "econom" << "demo" << "" << "econom"
                                << false << false << true << false << false << false << true << false;
        QTest::newRow("an economist by group") << "<new>" << "Pw-econ" << "zelvar_econom" << "econom"
                                               << false << false << true << false << false << false << true << false;
        QTest::newRow("an office login") << "<new>" << "Pw-office" << "zelvar_office" << "office"
                                         << true << true << true << true << false << true << true << false;
        QTest::newRow("an administrator, no superuser") << "<new>" << "Pw-admin" << "zelvar_admin" << "admin"
                                                        << true << true << true << true << true << true << true << true;
    }
    void rights()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(QString, madeIn);
        QFETCH(QString, group);
        QFETCH(bool, reference);
        QFETCH(bool, timesheet);
        QFETCH(bool, reports);
        QFETCH(bool, journalEdit);
        QFETCH(bool, accept);
        QFETCH(bool, journalControls);
        QFETCH(bool, journalTimesheets);
        QFETCH(bool, clearDatabase);
        startForms();
        if (login == "<new>")
            login = makeRole(group, QString("login password '%1' in role %2").arg(password, madeIn));
        if (password == "<master code>")
            password = TForm23::masterAccess().code;
        const Seen seen = this->login(login, password);
        QVERIFY2(ans->messages.isEmpty(), ans->messages.isEmpty() ? "" : qPrintable(ans->messages.first().text));
        QVERIFY(seen.shown);
        QCOMPARE(seen.caption, QString("ZELVAR (сервер: 127.0.0.1:%1, БД: %2)").arg(TestDb::port(), t->name()));
        QCOMPARE(seen.enabled.value("Справочники"), reference);
        QCOMPARE(seen.enabled.value("Табель по времени"), timesheet);
        QCOMPARE(seen.enabled.value("Отчеты"), reports);
        for (const char *always : {"Склады", "Маркетинг", "Производство", "Снабжение", "База"})
            QVERIFY(seen.enabled.value(always));
        QCOMPARE(seen.clearDatabase, clearDatabase);
        QCOMPARE(session().group, group);
        QCOMPARE(session().canSeeReferenceData(), reference);
        QCOMPARE(session().canEditJournal(), journalEdit);
        QCOMPARE(session().canAcceptWork(), accept);
        // The journal applies the rights itself when it is shown.
        ans->onModal("Form45", [](QDialog *) {});
        Form45->ShowModal();
        QCOMPARE(Form45->Button1->isEnabled(), journalEdit);
        QCOMPARE(Form45->Button2->isEnabled(), journalEdit);
        QCOMPARE(Form45->Button3->isEnabled(), journalEdit);
        QCOMPARE(Form45->Button5->isEnabled(), accept);
        for (QWidget *w : std::initializer_list<QWidget *>{Form45->RadioButton1, Form45->RadioButton4, Form45->CBox1,
                                                            Form45->Button8, Form45->DBGrid2, Form45->DateT})
            QCOMPARE(w->isEnabled(), journalControls);
        QCOMPARE(Form45->TabelMenu->isEnabled(), journalTimesheets);
        for (QAction *a : {Form45->TabelPiece, Form45->TabelShifts, Form45->TabelHourly, Form45->TabelAverage,
                           Form45->TabelAll})
            QCOMPARE(a->isEnabled(), journalTimesheets);
        QCOMPARE(Form45->ReportsMenu->isEnabled(), reports);
        QCOMPARE(Form45->Reports->isEnabled(), reports);
        QCOMPARE(session().login, login == "anybody" ? QString("sys") : login.trimmed());
        QCOMPARE(Form45->session_login(), session().login);
        QCOMPARE(session().current_smena, 1);
        QCOMPARE(DataModule6->Smena1->param("OK").toString(), QString("ta"));
        QVERIFY(terminated.isEmpty());
    }

    // The plant's program has no master access code: without the demo's,
    // the code is a wrong password like any other.
    void noMasterCodeWithoutTheDemo()
    {
        const QString code = TForm23::masterAccess().code;
        QCOMPARE(code.size(), 4);
        TForm23::setMasterAccess(nullptr);
        QVERIFY(TForm23::masterAccess().code.isEmpty());
        startForms();
        const Seen seen = login("anybody", code);
        app::installDemoAccess();
        QVERIFY(!seen.shown);
        QCOMPARE(ans->messages.size(), 1);
        QVERIFY2(ans->messages[0].text.startsWith("Подключение к БД отсутсвует"), qPrintable(ans->messages[0].text));
        QCOMPARE(terminated.size(), 1);
    }

    // Logins the database or the administrator refuse: one message over the
    // login window, nobody stays connected, and the program ends.
    void refusedLogins_data()
    {
        QTest::addColumn<QString>("role");    // options of the login the case makes
        QTest::addColumn<QString>("row");     // its row in adm_user.users: b_active, d_closed
        QTest::addColumn<QString>("message"); // %1: the login
        const QString closed = "Вход для логина «%1» закрыт администратором";
        QTest::newRow("closed by the administrator (NOLOGIN)") << "nologin password 'Pw-1' in role zelvar_office"
                                                               << "true, null" << closed;
        QTest::newRow("its user row inactive") << "login password 'Pw-1' in role zelvar_office" << "false, null"
                                               << closed;
        QTest::newRow("its user row closed on a date") << "login password 'Pw-1' in role zelvar_accept"
                                                       << "true, current_date - 1" << closed;
        QTest::newRow("in no group") << "login password 'Pw-1' in role zelvar_user" << "true, null"
                                     << "Логин «%1» не входит ни в одну группу пользователей программы: обратитесь "
                                        "к администратору";
    }
    void refusedLogins()
    {
        QFETCH(QString, role);
        QFETCH(QString, row);
        QFETCH(QString, message);
        startForms();
        const QString name = makeRole("refused", role);
        t->exec(QString("insert into adm_user.users(s_name, s_caption, b_active, d_closed) values('%1', 'Закрытый', %2)")
                    .arg(name, row));
        const QString stamp = t->scalar("select d || ',' || t from ver");
        const Seen seen = login(name, "Pw-1");
        QVERIFY(!seen.shown);
        QCOMPARE(ans->messages.size(), 1);
        QCOMPARE(ans->messages[0].text, message.arg(name));
        QCOMPARE(ans->messages[0].caption, QString("Ошибка"));
        QCOMPARE(terminated.size(), 1);
        QVERIFY(!programConnected());
        QVERIFY(session().login.isEmpty());
        QCOMPARE(session().rights.clearDatabase, false);
        QCOMPARE(t->scalar("select d || ',' || t from ver"), stamp);   // a refused login wrote nothing
    }

    void sessionIdsFromTheUserRow()
    {
        startForms();
        t->exec("insert into adm_user.users(s_name, s_caption, id_person) values('talvina', 'Тальвина', 42)");
        login("talvina", "demo");
        QVERIFY(session().user_id > 0);
        QCOMPARE(session().person_id, 42);
        QCOMPARE(Form45->session_person_id(), 42);
        // An unknown login is no error: the ids are 0.
        cleanup();
        init();
        startForms();
        login("sys", "wexbrun");
        QCOMPARE(session().user_id, 0);
        QCOMPARE(session().person_id, 0);
        QVERIFY(ans->messages.isEmpty());
    }

    void wrongPasswordEndsTheProgram()
    {
        startForms();
        const Seen seen = login("sys", "not-the-password");
        QVERIFY(!seen.shown);
        QCOMPARE(ans->messages.size(), 1);
        QCOMPARE(ans->messages[0].caption, QString("Ошибка"));
        QCOMPARE(ans->messages[0].text, QString("Подключение к БД отсутсвует (сервер: 127.0.0.1:%1, БД: %2)").arg(TestDb::port(), t->name()));
        QCOMPARE(terminated.size(), 1);
    }

    // The version gate through the database's function, as a login of a group
    // (which may not write ver itself): at the login, and again by the main
    // window's timer.  The build is yesterday at 50000 seconds.
    void versionGate_data()
    {
        QTest::addColumn<int>("storedDays");   // the stored date, days after the build's; kNoRow: no row
        QTest::addColumn<int>("storedTime");
        QTest::addColumn<int>("afterDays");
        QTest::addColumn<int>("afterTime");
        QTest::addColumn<bool>("stops");
        QTest::addColumn<QString>("delim");
        QTest::addColumn<QString>("normalized");   // of "1,5"
        QTest::newRow("lower") << -41 << 80000 << 0 << 50000 << false << "," << "1,5";
        QTest::newRow("same date, lower time") << 0 << 49999 << 0 << 50000 << false << "," << "1,5";
        QTest::newRow("equal") << 0 << 50000 << 0 << 50000 << false << "," << "1,5";
        QTest::newRow("one day newer") << 1 << 1 << 1 << 1 << true << "," << "1,5";
        QTest::newRow("empty delimiter") << 0 << 50000 << 0 << 50000 << false << "" << "1.5";
        QTest::newRow("no row") << kNoRow << 0 << 0 << 50000 << false << "." << "1.5";
    }
    void versionGate()
    {
        QFETCH(int, storedDays);
        QFETCH(int, storedTime);
        QFETCH(int, afterDays);
        QFETCH(int, afterTime);
        QFETCH(bool, stops);
        QFETCH(QString, delim);
        QFETCH(QString, normalized);
        startForms();
        if (storedDays == kNoRow)
            t->exec("delete from ver");
        else
            t->exec(QString("update ver set d=%1, t=%2, delim='%3'").arg(day(storedDays)).arg(storedTime).arg(delim));
        app::setBuildStamp({day(0), 50000});
        const QString after = QString("%1,%2").arg(day(afterDays)).arg(afterTime);
        QString atLogin, afterTimer;
        const Seen seen = login("talvina", "demo", [&] {
            atLogin = t->scalar("select d || ',' || t from ver");
            // Lowered meanwhile (by the administrator, say): the timer raises it again.
            t->exec(QString("update ver set d=%1, t=0").arg(day(-1)));
            Form1->Timer1Timer();
            afterTimer = t->scalar("select d || ',' || t from ver");
        });
        QCOMPARE(seen.shown, !stops);
        if (!stops) {
            QCOMPARE(atLogin, after);
            QCOMPARE(afterTimer, after);
        }
        QCOMPARE(t->scalar("select d || ',' || t from ver"), after);
        QCOMPARE(t->scalar("select count(*) from ver"), QString("1"));
        QCOMPARE(DataModule6->db_delim, delim.isEmpty() ? QString(".") : delim);
        QCOMPARE(DataModule6->NormalizeNumber("1.5"), normalized);
        QCOMPARE(DataModule6->NormalizeNumber("1,5"), normalized);
        QCOMPARE(Form1->build_date, day(0));
        QCOMPARE(Form1->build_time, 50000);
        QCOMPARE(terminated.size(), stops ? 1 : 0);
        QCOMPARE(ans->messages.size(), stops ? 1 : 0);
        if (stops) {
            QVERIFY(ans->messages[0].text.startsWith("Версия программы не соответсвует БД! Запустите программу через 5 мин.\n"));
            QVERIFY(ans->messages[0].text.contains("обратитесь к администратору базы данных"));
            QCOMPARE(ans->messages[0].caption, QString("Ошибка"));
            QCOMPARE(ans->messages[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
            QVERIFY(Form23->Timer1->isActive());
            QCOMPARE(Form23->Timer1->interval(), 5500);
            QVERIFY(session().login.isEmpty());
        }
    }

    // A stamp from the future would lock every other copy out: the database
    // refuses it, the program says so and ends, and the stored stamp stays.
    void versionGateRefusesAStampFromTheFuture()
    {
        startForms();
        t->exec(QString("update ver set d=%1, t=0").arg(day(-5)));
        app::setBuildStamp({day(30), 0});
        const Seen seen = login("talvina", "demo");
        QVERIFY(!seen.shown);
        QCOMPARE(ans->messages.size(), 1);
        QVERIFY2(ans->messages[0].text.contains("Неверная отметка сборки программы"), qPrintable(ans->messages[0].text));
        QCOMPARE(terminated.size(), 1);
        QCOMPARE(t->scalar("select d || ',' || t from ver"), QString("%1,0").arg(day(-5)));
        QVERIFY(!programConnected());
    }

    void versionGateEndsAlsoWhenNobodyAnswers()
    {
        startForms();
        t->exec(QString("update ver set d=%1, t=0").arg(day(1000)));
        app::setBuildStamp({day(0), 50000});
        int endedWhileShown = 0;
        // Nobody presses OK: the box stays up while the events run on.
        ans->whileShown = [&](const ui::MessageCall &) {
            QElapsedTimer waited;
            waited.start();
            while (terminated.isEmpty() && waited.elapsed() < 7000)
                QTest::qWait(50);
            endedWhileShown = terminated.size();
        };
        Form1->RunVersionGate();
        QCOMPARE(endedWhileShown, 1);   // the login window's timer ended it
    }

    // While the gate's error box is up the timer rests, so boxes cannot pile
    // up every 30 seconds; it runs again once the box is answered.
    void versionGateTimerRestsWhileItsBoxIsShown()
    {
        startForms();
        t->exec("alter table ver rename to ver_gone");
        bool activeWhileShown = true;
        ans->whileShown = [&](const ui::MessageCall &) { activeWhileShown = Form1->Timer1->isActive(); };
        QVERIFY(Form1->Timer1->isActive());
        Form1->Timer1Timer();
        QCOMPARE(ans->messages.size(), 1);
        QCOMPARE(ans->messages[0].caption, QString("Ошибка"));
        QVERIFY(!activeWhileShown);
        QVERIFY(Form1->Timer1->isActive());
        QVERIFY(terminated.isEmpty());
    }

    // "Очистить базу" as the administrator; any other login finds the item
    // off, and the database refuses it all the same.
    void clearDatabase_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("reply");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("no") << "sys" << "wexbrun" << int(QMessageBox::No) << false;
        QTest::newRow("yes") << "sys" << "wexbrun" << int(QMessageBox::Yes) << true;
        QTest::newRow("yes, but no administrator") << "talvina" << "demo" << int(QMessageBox::Yes) << false;
    }
    void clearDatabase()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(int, reply);
        QFETCH(bool, cleared);
        startForms(TestDb::Demo);
        const QString work = "select (select count(*) from mnf_app.app_doc) + (select count(*) from stk_stocks.stock) "
                             "+ (select count(*) from stk_purchase.purchase_doc)";
        const QString reference = "select (select count(*) from cmn_department.department) + "
                                  "(select count(*) from cmn_contractor.person) + (select count(*) from "
                                  "cmn_inventory_items.inventory_items) + (select count(*) from mnf_proc_tech.proc_tech)";
        const QString before = t->scalar(work), refBefore = t->scalar(reference);
        QVERIFY(before.toInt() > 0);
        QVERIFY(t->scalar("select count(*) from cmn_inventory_items.inventory_items where cost_price <> 0").toInt() > 0);
        ans->defaultReply = reply;
        const bool admin = login == "sys";
        const Seen seen = this->login(login, password, [&] {
            if (admin)
                Form1->N_OchistitBazu->trigger();
            else
                Form1->N_OchistitBazuClick();   // past the menu, as any tool could
        });
        QVERIFY(seen.shown);
        QCOMPARE(seen.clearDatabase, admin);
        QVERIFY(ans->messages.size() >= 1);
        QCOMPARE(ans->messages[0].text, QString("Очистить базу?"));
        QCOMPARE(ans->messages[0].caption, QString("Ошибка"));
        QCOMPARE(ans->messages[0].icon, ui::Icon::Error);
        QCOMPARE(ans->messages[0].defaultButton, QMessageBox::No);   // one Enter must not empty the database
        QCOMPARE(ans->messages.size(), admin ? 1 : 2);
        if (!admin)
            QCOMPARE(ans->messages[1].icon, ui::Icon::Error);   // the database's refusal
        QCOMPARE(t->scalar(work), cleared ? QString("0") : before);
        QCOMPARE(t->scalar(reference), refBefore);
        QCOMPARE(t->scalar("select count(*) from cmn_inventory_items.inventory_items where cost_price <> 0") == "0", cleared);
        // The time work stays, and so do its hours in the timesheets.
        QVERIFY(t->scalar("select count(*) from accounts_dep.fatigue").toInt() > 0);
        QVERIFY(t->scalar("select count(*) from accounts_dep.h_tabel where i_type in (7777, 7778)").toInt() > 0);
        QCOMPARE(t->scalar("select count(*) from accounts_dep.h_tabel where i_type = 0") == "0", cleared);
    }

    // A login's password is nowhere but in the connection: not on any
    // process's command line, not in a temporary file, not in a driver log
    // (the ODBC trace and the driver's logs stay off).
    void noPasswordLeftAnywhere()
    {
        startForms();
        const QString role = QString("zt_secret_%1").arg(QCoreApplication::applicationPid());
        const QString password = "Pw-" + QUuid::createUuid().toString(QUuid::Id128);
        t->exec(QString("drop role if exists %1; create role %1 login password '%2' in role zelvar_office")
                    .arg(role, password));
        const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
        QStringList found;
        bool traced = true, shown = false;
        ans->onModal("Form1", [&](QDialog *) {
            shown = true;
            QSqlDatabase db = DataModule6->ADO_DB->database();
            zdb::fetchAll(db, "select 1");   // the session at work
            for (const QString &pid : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                QFile f("/proc/" + pid + "/cmdline");
                if (f.open(QIODevice::ReadOnly) && f.readAll().contains(password.toUtf8()))
                    found << "command line of process " + pid;
            }
            QDirIterator it(QDir::tempPath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                const QFileInfo info(path);
                if (info.lastModified() < started || info.size() > 50'000'000)
                    continue;
                if (info.fileName().startsWith("mylog_") || info.fileName().startsWith("psqlodbc_"))
                    found << "driver log " + path;
                QFile f(path);
                if (f.open(QIODevice::ReadOnly) && f.readAll().contains(password.toUtf8()))
                    found << "file " + path;
            }
            SQLUINTEGER trace = SQL_OPT_TRACE_ON;
            SQLGetConnectAttr(zdb::odbc::handle(db), SQL_ATTR_TRACE, &trace, 0, nullptr);
            traced = trace != SQL_OPT_TRACE_OFF;
            Form1->close();
        });
        Form23->Edit1->setText(role);
        Form23->Edit2->setText(password);
        Form23->Button1->click();
        ans->drop("Form1");
        app::destroyForms();
        t->exec(QString("drop role if exists %1").arg(role));
        QVERIFY2(shown, qPrintable(ans->lastText()));
        QVERIFY2(found.isEmpty(), qPrintable(found.join("; ")));
        QVERIFY(!traced);
    }

    // The program's own start: the login window is painted first and the
    // other screens follow from the event loop in their order.  Nothing is
    // connected, nothing opened: no account of the program's own exists; the
    // login connects with what the user typed, and the version gate runs then.
    void startShowsTheLoginWindowWithoutAConnection()
    {
        open(TestDb::Schema, {}, false);
        app::setParameters({QStringLiteral("127.0.0.1:") + TestDb::port(), t->name()});
        app::setBuildStamp({day(0), 50000});
        struct { bool called = false, visible = false, connected = true, others = true, ready = true; } atPaint;
        app::start([&] {
            atPaint.called = true;
            atPaint.visible = Form23->isVisible();
            atPaint.connected = programConnected();
            atPaint.others = Form2 != nullptr;
            atPaint.ready = app::formsReady();
        });
        QVERIFY(Form1 && Form23 && DataModule6);
        QVERIFY(!Form2);
        QTRY_VERIFY(app::formsReady());
        QVERIFY(atPaint.called);
        QVERIFY(atPaint.visible);
        QVERIFY(!atPaint.connected);
        QVERIFY(!atPaint.others);
        QVERIFY(!atPaint.ready);
        QVERIFY(Form2 && Form45 && Form78);
        // The main window's gate timer finds nothing to check before the login.
        Form1->Timer1Timer();
        QVERIFY(!programConnected());
        QVERIFY(DataModule6->ADO_DB->connectionString().isEmpty());
        QVERIFY2(ans->messages.isEmpty(), qPrintable(ans->lastText()));
        QVERIFY(terminated.isEmpty());
        QCOMPARE(Form23->windowTitle(), QString("Авторизация (build: %1.50000)").arg(day(0)));
        QCOMPARE(Form23->Label3->text(), QString("Сервер: 127.0.0.1:%1, БД: %2").arg(TestDb::port(), t->name()));
        QCOMPARE(t->scalar("select d || ',' || t from ver"), QString("0,0"));   // no gate yet
        QStringList open;
        for (QWidget *w : QApplication::topLevelWidgets())
            for (zdb::Query *q : w->findChildren<zdb::Query *>())
                if (q->isOpen())
                    open << w->objectName() + "." + q->objectName();
        for (zdb::Query *q : DataModule6->findChildren<zdb::Query *>())
            if (q->isOpen())
                open << "DataModule6." + q->objectName();
        QVERIFY2(open.isEmpty(), qPrintable(open.join(", ")));
        // The login: the gate runs on its connection.
        QVERIFY(login("milvena", "demo").shown);
        QCOMPARE(t->scalar("select d || ',' || t from ver"), QString("%1,50000").arg(day(0)));
        QCOMPARE(DataModule6->db_delim, t->scalar("select delim from ver"));
        QCOMPARE(session().group, QString("master"));
    }

    // A database that is not there: the login window waits for the user all
    // the same, and the login says there is no connection and ends the program.
    void startWithoutTheDatabaseWaitsForTheLogin()
    {
        app::setParameters({QStringLiteral("127.0.0.1:") + TestDb::port(), "zt_no_such_database"});
        app::start();
        QTRY_VERIFY(app::formsReady());
        QTest::qWait(100);
        QVERIFY2(ans->messages.isEmpty(), qPrintable(ans->lastText()));
        QVERIFY(terminated.isEmpty());
        QVERIFY(Form23->isVisible());
        const Seen seen = login("talvina", "demo");
        QVERIFY(!seen.shown);
        QCOMPARE(ans->messages.size(), 1);
        QCOMPARE(ans->messages[0].text, QString("Подключение к БД отсутсвует (сервер: 127.0.0.1:%1, БД: zt_no_such_database)")
                                       .arg(TestDb::port()));
        QCOMPARE(terminated, QList<int>{0});
    }

    void connectingAtCreationWithoutTheDatabaseEndsCleanly()
    {
        // Screens made with a connection string (as the tests make them) and
        // no such data source: the connection fails with the driver's message
        // and nothing of the program is left half made.
        QString message;
        try {
            app::createForms(true, "Provider=MSDASQL.1;Password=wexbrun;Persist Security Info=True;User ID=sys;"
                                   "Data Source=zt_no_such_source");
        } catch (const zdb::DbError &e) {
            message = e.message();
        }
        QVERIFY2(message.contains("Data source"), qPrintable(message));
        QVERIFY(!Form1);
        QVERIFY(!DataModule6);
    }

    // Error boxes speak Russian like the questions: Qt's own translation is loaded.
    void standardButtonsAreRussian()
    {
        QVERIFY(app::loadTranslations());
        QMessageBox box(QMessageBox::Critical, "Ошибка", "text", QMessageBox::Ok | QMessageBox::Yes | QMessageBox::No
                                                                   | QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QString("&Да"));
        QCOMPARE(box.button(QMessageBox::No)->text(), QString("&Нет"));
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QString("Отмена"));
        QCOMPARE(box.button(QMessageBox::Ok)->text(), QString("ОК"));
    }

    void mainMenuLayout()
    {
        startForms();
        QStringList top;
        QStringList marked;
        for (QAction *a : Form1->MainMenu1->actions()) {
            top << TForm1::plainCaption(a->text()) + (a->isVisible() ? "" : " (hidden)");
            marked << a->text();
        }
        QCOMPARE(top, QStringList({"Справочники", "Снабжение", "Склады", "Производство", "Маркетинг",
                                   "Табель по времени (hidden)", "Отчеты (hidden)", "База", "Выход"}));
        // Alt and a letter open each menu, a different letter for each.
        QCOMPARE(marked, QStringList({"&Справочники", "Сн&абжение", "Скла&ды", "&Производство", "&Маркетинг",
                                      "&Табель по времени", "&Отчеты", "&База", "В&ыход"}));
        QStringList ref;
        for (QAction *a : Form1->N_Spravochniki->actions())
            ref << (a->isSeparator() ? QString("-") : a->text());
        QCOMPARE(ref, QStringList({"Подразделения", "Персонал", "Должности", "Роли", "Контрагенты", "-",
                                   "Вид номенклатуры", "ТМЦ", "Операции", "Техпроцессы", "-", "Администрарование"}));
        QVERIFY(!Form1->menuItem("Заявки")->isEnabled());
        QVERIFY(Form1->menuItem("Очистить базу")->isEnabled());
        QCOMPARE(Form1->Timer1->interval(), 30000);
        QVERIFY(Form1->Timer1->isActive());
        // Escape closes the main window like "Выход".
        int result = -1;
        ans->onModal("Form1", [&](QDialog *d) {
            QTest::keyClick(d, Qt::Key_Escape);
            result = d->isVisible() ? 1 : 0;
        });
        QCOMPARE(Form1->ShowModal(), int(QDialog::Rejected));
        QCOMPARE(result, 0);
    }
};

QTEST_MAIN(TstShell)
#include "tst_shell.moc"
