// The workstation's connection from its configuration files: the command line
// first, then the user's file, then the system's; what the login connects to
// for each, the faults of a file named with the file and the key, the login
// window with nothing configured, and real logins through a file (over a
// data source too) against the private cluster.  The files are a temporary
// folder's (ZELVAR_CONFIG and the system file's setter): nothing reads or
// writes the real ones.
#include "app/Unit1.h"
#include "app/Unit23.h"
#include "app/application.h"
#include "app/config.h"
#include "app/forms.h"
#include "data/Unit6.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "tests/app/exits.h"
#include "tests/support/programcase.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
// A file's content in the tables: "<none>" no file, "<folder>" a folder in
// its place, "<template>" the package's commented template as shipped,
// "<template used>" the same with its server, database and tls lines
// uncommented.
QByteArray contentOf(const QByteArray &content)
{
    if (!content.startsWith("<template"))
        return content;
    QFile f(QStringLiteral(ZELVAR_SOURCE_DIR "/packaging/zelvar.conf"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("no packaging/zelvar.conf");
    QByteArray text = f.readAll();
    if (content == "<template used>")
        for (const char *key : {"server", "database", "tls"})
            text.replace(QByteArray("\n# ") + key + " =", QByteArray("\n") + key + " =");
    return text;
}
} // namespace

// The cases that log in open a database of their own, without the screens.
class TstConfig : public ProgramCase {
    Q_OBJECT
public:
    TstConfig() : ProgramCase(TestDb::Schema, {}, ByCase) {}

private:
    std::unique_ptr<QTemporaryDir> dir;
    QString userFile, systemFile;
    RecordedExits exits;
    QList<int> &terminated = exits.codes;
    // The data sources of the cases, one per database, in one file for the
    // whole run: the driver manager reads ODBCINI once per process.
    QTemporaryDir odbcDir;
    QString odbcIni;

    void write(const QString &path, const QByteArray &content)
    {
        QFile::remove(path);
        QDir(path).removeRecursively();
        if (content == "<none>")
            return;
        if (content == "<folder>") {
            QVERIFY(QDir().mkpath(path));
            return;
        }
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contentOf(content));
    }

    // The paths of the case's files in an expected text.
    QString withPaths(QString text) const
    {
        return text.replace("<user>", app::shownPath(userFile)).replace("<system>", app::shownPath(systemFile));
    }

    static bool programConnected()
    {
        return QSqlDatabase::contains(QSqlDatabase::defaultConnection)
            && QSqlDatabase::database(QSqlDatabase::defaultConnection, false).isOpen();
    }

    // Logs in through the window; the main window's caption and the
    // database and user of the session, when it opened.
    struct Seen { bool shown = false; QString caption; QStringList who; };
    Seen login(const QString &name, const QString &password)
    {
        Seen seen;
        ans->onModal("Form1", [&](QDialog *) {
            seen.shown = true;
            seen.caption = Form1->windowTitle();
            QSqlDatabase db = DataModule6->ADO_DB->database();
            const zdb::Result r = zdb::fetchAll(
                db, "select current_database(), current_user, coalesce((select ssl::text from pg_stat_ssl "
                    "where pid = pg_backend_pid()), 'false')");
            seen.who << r.value(0, 0).toString() << r.value(0, 1).toString() << r.value(0, 2).toString();
        });
        Form23->Edit1->setText(name);
        Form23->Edit2->setText(password);
        Form23->Button1->click();
        ans->drop("Form1");
        return seen;
    }

private slots:
    void initTestCase()
    {
        odbcIni = odbcDir.filePath("odbc.ini");
        qputenv("ODBCINI", odbcIni.toLocal8Bit());
    }

    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        userFile = dir->filePath("user/zelvar.conf");
        systemFile = dir->filePath("etc/zelvar.conf");
        QDir().mkpath(dir->filePath("user"));
        QDir().mkpath(dir->filePath("etc"));
        qputenv("ZELVAR_CONFIG", userFile.toLocal8Bit());
        app::setSystemConfigFile(systemFile);
        app::setParameters({});
        ProgramCase::init();
        exits.begin();
    }
    void cleanup()
    {
        ProgramCase::cleanup();
        RecordedExits::end();
        qunsetenv("ZELVAR_CONFIG");
        app::setSystemConfigFile(QString());
        dir.reset();
    }

    // Where a login goes for a command line and the two files.  string: the
    // whole connection string of a data source, the start of the driver
    // form's; problem: the text that stands for the connection instead.
    void choice_data()
    {
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<QByteArray>("system");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("string");
        QTest::addColumn<QString>("problem");
        const QString driver = "DRIVER={PostgreSQL UNICODE};";
        const QString source = "Provider=MSDASQL.1;Password={pw};Persist Security Info=True;User ID=me;Data Source=";
        const QByteArray uhost = "[connection]\nserver = uhost:6543\ndatabase = udb\ntls = require\n";
        const QByteArray shost = "[connection]\nserver = shost\ndatabase = sdb\n";

        QTest::newRow("the command line beats both files")
            << QStringList{"dbhost", "plant"} << uhost << shost << "ZELVAR (сервер: dbhost, БД: plant)"
            << driver + "DATABASE=plant;SERVER=dbhost;UID=me;PWD={pw};SSLmode=prefer;ReadOnly=0;" << "";
        QTest::newRow("a data source on the command line beats both files")
            << QStringList{"PLANT"} << uhost << shost << "ZELVAR (Data Source: PLANT)" << source + "PLANT" << "";
        QTest::newRow("the user's file beats the system's")
            << QStringList() << QByteArray("[connection]\nserver = uhost:6543\ndatabase = udb\n") << shost
            << "ZELVAR (сервер: uhost:6543, БД: udb)"
            << driver + "DATABASE=udb;SERVER=uhost;PORT=6543;UID=me;PWD={pw};SSLmode=prefer;" << "";
        QTest::newRow("the system's file when the user has none")
            << QStringList() << QByteArray("<none>") << QByteArray("[connection]\ndatasource = PLANT\n")
            << "ZELVAR (Data Source: PLANT)" << source + "PLANT" << "";
        QTest::newRow("the user's file commented out")
            << QStringList() << QByteArray("[connection]\n# server = uhost\n; database = udb\n") << shost
            << "ZELVAR (сервер: shost, БД: sdb)" << driver + "DATABASE=sdb;SERVER=shost;UID=me;" << "";
        QTest::newRow("tls = require, server and database")
            << QStringList() << uhost << shost << "ZELVAR (сервер: uhost:6543, БД: udb)"
            << driver + "DATABASE=udb;SERVER=uhost;PORT=6543;UID=me;PWD={pw};SSLmode=require;ReadOnly=0;" << "";
        QTest::newRow("tls = require, a data source (keys in any case)")
            << QStringList() << QByteArray("<none>") << QByteArray("[Connection]\nDataSource = PLANT\nTLS = Require\n")
            << "ZELVAR (Data Source: PLANT)" << source + "PLANT;SSLmode=require" << "";
        QTest::newRow("tls = prefer, a data source: its own setting stands")
            << QStringList() << QByteArray("[connection]\ndatasource = PLANT\ntls = prefer\n") << QByteArray("<none>")
            << "ZELVAR (Data Source: PLANT)" << source + "PLANT" << "";
        QTest::newRow("values that hold settings stay values")
            << QStringList() << QByteArray("[connection]\nserver = \"db;host\"\ndatabase = \"pl}ant;UID=sys\"\n")
            << QByteArray("<none>") << "ZELVAR (сервер: db;host, БД: pl}ant;UID=sys)"
            << driver + "DATABASE={pl}}ant;UID=sys};SERVER={db;host};UID=me;PWD={pw};SSLmode=prefer;" << "";
        QTest::newRow("the package's template used")
            << QStringList() << QByteArray("<none>") << QByteArray("<template used>")
            << "ZELVAR (сервер: dbhost:5432, БД: plant)"
            << driver + "DATABASE=plant;SERVER=dbhost;PORT=5432;UID=me;PWD={pw};SSLmode=require;" << "";

        // A file's faults: the file and the key named, the next file not read.
        QTest::newRow("a server without a database")
            << QStringList() << QByteArray("[connection]\nserver = dbhost\n") << shost << "" << ""
            << "Файл <user>: указан сервер (server), но не указана база (ключ database в разделе [connection]).";
        QTest::newRow("a database without a server")
            << QStringList() << QByteArray("<none>") << QByteArray("[connection]\ndatabase = plant\n") << "" << ""
            << "Файл <system>: указана база (database), но не указан сервер (ключ server в разделе [connection]).";
        QTest::newRow("a wrong tls")
            << QStringList() << QByteArray("[connection]\nserver = dbhost\ndatabase = plant\ntls = yes\n") << shost
            << "" << "" << "Файл <user>: неверное значение ключа tls «yes»; допустимы prefer и require.";
        QTest::newRow("a data source and a server")
            << QStringList() << QByteArray("[connection]\ndatasource = PLANT\nserver = dbhost\ndatabase = plant\n")
            << shost << "" << ""
            << "Файл <user>: указаны и источник данных (datasource), и сервер с базой (server, database): оставьте "
               "что-то одно.";
        QTest::newRow("tls alone")
            << QStringList() << QByteArray("[connection]\ntls = require\n") << shost << "" << ""
            << "Файл <user>: указан только tls; впишите сервер и базу (server, database) или источник данных "
               "(datasource) в раздел [connection].";
        QTest::newRow("keys outside [connection]")
            << QStringList() << QByteArray("server = dbhost\ndatabase = plant\n") << shost << "" << ""
            << "Файл <user>: ключ «database» стоит вне раздела [connection].";
        QTest::newRow("a misspelt key")
            << QStringList() << QByteArray("[connection]\nserver = dbhost\ndatabse = plant\n") << shost << "" << ""
            << "Файл <user>: неизвестный ключ «databse» в разделе [connection]; в разделе [connection] бывают только "
               "server, database, datasource и tls.";
        QTest::newRow("a folder in the file's place")
            << QStringList() << QByteArray("<folder>") << shost << "" << ""
            << "Файл <user>: не читается (нет прав на чтение или это не файл).";

        // Nothing configured.
        const QString todo = " Укажите сервер и базу (zelvar СЕРВЕР БАЗА) или впишите их в раздел [connection] одного "
                             "из этих файлов.";
        QTest::newRow("nothing at all")
            << QStringList() << QByteArray("<none>") << QByteArray("<none>") << "" << ""
            << "Подключение не настроено: нет параметров командной строки, нет файлов <user> и <system>." + todo;
        QTest::newRow("the package's template as shipped")
            << QStringList() << QByteArray("<none>") << QByteArray("<template>") << "" << ""
            << "Подключение не настроено: нет параметров командной строки, нет файла <user>, в файле <system> "
               "подключение не указано." + todo;
        QTest::newRow("both files empty")
            << QStringList() << QByteArray("") << QByteArray("[connection]\n") << "" << ""
            << "Подключение не настроено: нет параметров командной строки, в файлах <user> и <system> подключение "
               "не указано." + todo;
    }
    void choice()
    {
        QFETCH(QStringList, params);
        QFETCH(QByteArray, user);
        QFETCH(QByteArray, system);
        QFETCH(QString, caption);
        QFETCH(QString, string);
        QFETCH(QString, problem);
        write(userFile, user);
        write(systemFile, system);
        const TForm23::Target tg = TForm23::target(params, "me", "pw");
        QCOMPARE(tg.problem, withPaths(problem));
        QCOMPARE(tg.caption, caption);
        if (string.startsWith("Provider") || string.isEmpty())
            QCOMPARE(tg.connectionString, string);
        else
            QVERIFY2(tg.connectionString.startsWith(string), qPrintable(tg.connectionString));
        if (!problem.isEmpty())
            return;
        // Whatever the files hold, each value stays one setting.
        const auto settings = zdb::Connection::parse(tg.connectionString);
        QStringList keys;
        for (const auto &kv : settings)
            keys << kv.first;
        for (const char *key : {"database", "server", "uid", "user id", "pwd", "password", "sslmode", "data source"})
            QVERIFY2(keys.count(key) <= 1, key);
    }

    // The user's file lives in the user's configuration folder, shown with
    // "~" for the home folder.
    void theUsersFileIsInTheConfigurationFolder()
    {
        qunsetenv("ZELVAR_CONFIG");
        const QByteArray home = qgetenv("HOME"), configHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", dir->path().toLocal8Bit());
        qunsetenv("XDG_CONFIG_HOME");
        const QString plain = app::userConfigFile();
        const QString problem = app::connectionChoice({}).problem;
        qputenv("XDG_CONFIG_HOME", dir->filePath("xdg").toLocal8Bit());
        const QString xdg = app::userConfigFile();
        write(xdg, "[connection]\nserver = xhost\ndatabase = xdb\n");
        const app::ConnectionChoice c = app::connectionChoice({});
        qputenv("HOME", home);
        configHome.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", configHome);
        QCOMPARE(plain, dir->path() + "/.config/zelvar/zelvar.conf");
        QVERIFY2(problem.startsWith("Подключение не настроено: нет параметров командной строки, нет файлов "
                                    "~/.config/zelvar/zelvar.conf и ~/etc/zelvar.conf."),
                 qPrintable(problem));
        QCOMPARE(xdg, dir->filePath("xdg") + "/zelvar/zelvar.conf");
        QCOMPARE(c.origin, app::ConnectionChoice::UserFile);
        QCOMPARE(c.file, xdg);
        QCOMPARE(c.source.database, QString("xdb"));
    }

    // Nothing to connect to: the window says what it looked for, in full;
    // "Вход" connects to nothing, says it again and leaves the window up.  A
    // file written meanwhile is read at the next "Вход".
    void theLoginWindowSaysWhatIsMissing_data()
    {
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<QString>("problem");
        QTest::newRow("nothing configured") << QByteArray("<none>") << "Подключение не настроено: нет параметров "
                                                                        "командной строки, нет файлов <user> и <system>.";
        QTest::newRow("a file's fault") << QByteArray("[connection]\nserver = 127.0.0.1\n")
                                        << "Файл <user>: указан сервер (server), но не указана база";
    }
    void theLoginWindowSaysWhatIsMissing()
    {
        QFETCH(QByteArray, user);
        QFETCH(QString, problem);
        write(userFile, user);
        open(TestDb::Schema, {}, false);
        app::createForms(true);
        Form23->FormActivate();
        const QString text = Form23->Label3->text();
        QVERIFY2(text.startsWith(withPaths(problem)), qPrintable(text));
        QCOMPARE(text, TForm23::target(QStringList(), "", "").problem);
        // Every line of it is inside the window.
        QVERIFY(Form23->Label3->wordWrap());
        Form23->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form23));
        QVERIFY(Form23->Label3->height() >= Form23->Label3->heightForWidth(Form23->Label3->width()));
        QVERIFY(Form23->Label3->geometry().bottom() < Form23->Edit1->geometry().top());
        QVERIFY(Form23->rect().contains(Form23->Button2->geometry()));

        QVERIFY(!login("talvina", "demo").shown);
        QCOMPARE(ans->messages.size(), 1);
        QCOMPARE(ans->messages[0].text, text);
        QCOMPARE(ans->messages[0].caption, QString("Ошибка"));
        QVERIFY(terminated.isEmpty());
        QVERIFY(!programConnected());
        QVERIFY(DataModule6->ADO_DB->connectionString().isEmpty());
        QVERIFY(Form23->isVisible());
        QVERIFY(Form23->Button2->isEnabled());

        write(userFile, QString("[connection]\nserver = 127.0.0.1:%1\ndatabase = %2\n").arg(TestDb::port(), t->name())
                            .toUtf8());
        const Seen seen = login("talvina", "demo");
        QVERIFY2(seen.shown, qPrintable(ans->lastText()));
        QCOMPARE(seen.who.mid(0, 2), QStringList({t->name(), "talvina"}));
        QCOMPARE(ans->messages.size(), 1);
    }

    // Real logins through a file: a server and a database in the user's
    // file, or a data source (its own SSLmode=disable) in the system's.
    // With tls = require there is no plain connection: the private cluster
    // has no TLS (unless it was given some), and the login is refused with
    // what it tried and the file -- over the data source's own setting too.
    void loginThroughAFile_data()
    {
        QTest::addColumn<bool>("dataSource");
        QTest::addColumn<QString>("tls");
        QTest::newRow("server and database") << false << "";
        QTest::newRow("data source") << true << "prefer";
        QTest::newRow("server and database, tls = require") << false << "require";
        QTest::newRow("data source, tls = require") << true << "require";
    }
    void loginThroughAFile()
    {
        QFETCH(bool, dataSource);
        QFETCH(QString, tls);
        open(TestDb::Schema, {}, false);
        const bool serverTls = t->scalar("show ssl") == "on";
        const bool refused = tls == "require" && !serverTls;
        const QString server = "127.0.0.1:" + TestDb::port();
        QString conf = "[connection]\n";
        const QString dsn = t->name();
        if (dataSource) {
            QFile ini(odbcIni);
            QVERIFY(ini.open(QIODevice::Append));
            ini.write(QString("[%1]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=%2\nDatabase=%1\n"
                              "SSLmode=disable\n\n").arg(dsn, TestDb::port()).toUtf8());
            conf += "datasource = " + dsn + "\n";
        } else {
            conf += QString("server = %1\ndatabase = %2\n").arg(server, t->name());
        }
        if (!tls.isEmpty())
            conf += "tls = " + tls + "\n";
        const QString file = dataSource ? systemFile : userFile;
        write(file, conf.toUtf8());
        app::createForms(true);
        Form23->FormActivate();
        QCOMPARE(Form23->Label3->text(), dataSource ? QString() : QString("Сервер: %1, БД: %2").arg(server, t->name()));

        const Seen seen = login("talvina", "demo");
        QCOMPARE(seen.shown, !refused);
        if (refused) {
            QCOMPARE(ans->messages.size(), 1);
            QCOMPARE(ans->messages[0].text,
                     QString("Подключение к БД отсутсвует (%1, только TLS; файл %2)")
                         .arg(dataSource ? "Data Source: " + dsn : "сервер: " + server + ", БД: " + t->name(),
                              app::shownPath(file)));
            QCOMPARE(terminated.size(), 1);
            QVERIFY(!programConnected());
            // Refused for TLS and nothing else: the same connection string
            // with "prefer" connects.
            QString string = DataModule6->ADO_DB->connectionString();
            QVERIFY(string.contains("SSLmode=require"));
            string.replace("SSLmode=require", "SSLmode=prefer");
            zdb::Connection probe("probe");
            probe.setConnectionString(string);
            probe.open();
            QVERIFY(probe.connected());
            return;
        }
        QVERIFY2(ans->messages.isEmpty(), qPrintable(ans->lastText()));
        QCOMPARE(seen.caption, dataSource ? "ZELVAR (Data Source: " + dsn + ")"
                                          : QString("ZELVAR (сервер: %1, БД: %2)").arg(server, t->name()));
        QCOMPARE(seen.who, QStringList({t->name(), "talvina", tls == "require" ? "true" : seen.who.value(2)}));
        QCOMPARE(DataModule6->ADO_DB->connectionString().contains("SSLmode=require"), tls == "require");
    }
};

QTEST_MAIN(TstConfig)
#include "tst_config.moc"
