// The shell: styles, login and connection forms, rights, the version gate and
// clearing the database, driven through the real windows (headless).
#include "app/Unit1.h"
#include "app/Unit23.h"
#include "app/application.h"
#include "app/forms.h"
#include "app/styles.h"
#include "data/Unit6.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "forms/production/Unit45.h"
#include "tests/support/testdb.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "data/grid.h"

namespace {
const char *kDb = "tdb";
}

class TstShell : public QObject {
    Q_OBJECT
    TestDb *t = nullptr;
    QList<int> terminated;
    QList<ui::MessageCall> messages;
    int answer = QMessageBox::Ok;

    void startForms(TestDb::Content content = TestDb::Schema)
    {
        t = new TestDb(content, kDb);
        app::createForms(false);
        DataModule6->ADO_DB->setConnectionString(t->connectionString());
        DataModule6->ADO_DB->open();
        app::setParameters({QStringLiteral("127.0.0.1:") + TestDb::port(), t->name()});
    }

    // Logs in through the window; returns what the main window showed.
    struct Seen { bool shown = false; QString caption; QMap<QString, bool> enabled; };
    Seen login(const QString &name, const QString &password)
    {
        Seen seen;
        ui::setModalHandler([&](QDialog *d) {
            if (d == Form1) {
                seen.shown = true;
                seen.caption = Form1->windowTitle();
                for (QMenu *m : {Form1->N_Spravochniki, Form1->N_TabelPoVremeni, Form1->N_Otchety, Form1->N_Sklady,
                                 Form1->N_Marketing, Form1->N_Proizvodstvo, Form1->N_Snabzhenie, Form1->N_Baza})
                    seen.enabled.insert(m->title(), TForm1::menuEnabled(m));
            }
            return int(QDialog::Rejected);
        });
        Form23->Edit1->setText(name);
        Form23->Edit2->setText(password);
        Form23->Button1->click();
        ui::clearModalHandler();
        return seen;
    }

private slots:
    void init()
    {
        terminated.clear();
        messages.clear();
        answer = QMessageBox::Ok;
        app::setTerminateHandler([this](int code) { terminated << code; });
        ui::setMessageHandler([this](const ui::MessageCall &m) {
            messages << m;
            return answer;
        });
    }
    void cleanup()
    {
        if (Form1)
            app::destroyForms();
        delete t;
        t = nullptr;
        ui::clearMessageHandler();
        ui::clearModalHandler();
        app::clearTerminateHandler();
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
        QVERIFY(path.startsWith(home.path()));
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
        QCOMPARE(!messages.isEmpty(), reported);
        QCOMPARE(styles::names().size(), 40);
        qunsetenv("XDG_DATA_HOME");
    }

    void connectionForms_data()
    {
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("stringStart");
        QTest::newRow("none") << QStringList() << "ZELVAR (Data Source: zelvar_dev)"
                              << "Provider=MSDASQL.1;Password=pw;Persist Security Info=True;User ID=me;Data Source=zelvar_dev";
        QTest::newRow("one") << QStringList{"plant"} << "ZELVAR (Data Source: plant)"
                             << "Provider=MSDASQL.1;Password=pw;Persist Security Info=True;User ID=me;Data Source=plant";
        QTest::newRow("two") << QStringList{"dbhost", "plant", "extra"} << "ZELVAR (сервер: dbhost, БД: plant)"
                             << "DRIVER={PostgreSQL UNICODE};DATABASE=plant;SERVER=dbhost;PORT=5432;UID=me;PWD=pw;SSLmode=allow;ReadOnly=0;Protocol=7.4;";
        QTest::newRow("two, one empty") << QStringList{"dbhost", ""} << "ZELVAR (Data Source: )"
                                        << "Provider=MSDASQL.1;Password=pw;Persist Security Info=True;User ID=me;Data Source=";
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

    void rights_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("reference");
        QTest::addColumn<bool>("timesheet");
        QTest::addColumn<bool>("reports");
        QTest::addColumn<bool>("journalEdit");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<bool>("journalControls");
        QTest::newRow("sys") << "sys" << "wexbrun" << true << true << true << true << true << true;
        QTest::newRow("master code") << "anybody" << TForm23::masterCode() << true << true << true << true << true << true;
        QTest::newRow("talvina") << "talvina" << "demo" << true << true << true << true << true << true;
        QTest::newRow("milvena, group A") << "milvena" << "demo" << false << false << false << false << true << true;
        QTest::newRow("econom") << "econom" << "demo" << false << false << true << false << false << false;
        QTest::newRow("blanks around") << "  sys " << " wexbrun  " << true << true << true << true << true << true;
    }
    void rights()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(bool, reference);
        QFETCH(bool, timesheet);
        QFETCH(bool, reports);
        QFETCH(bool, journalEdit);
        QFETCH(bool, accept);
        QFETCH(bool, journalControls);
        startForms();
        const Seen seen = this->login(login, password);
        QVERIFY2(messages.isEmpty(), messages.isEmpty() ? "" : qPrintable(messages.first().text));
        QVERIFY(seen.shown);
        QCOMPARE(seen.caption, QString("ZELVAR (сервер: 127.0.0.1:%1, БД: %2)").arg(TestDb::port(), t->name()));
        QCOMPARE(seen.enabled.value("Справочники"), reference);
        QCOMPARE(seen.enabled.value("Табель по времени"), timesheet);
        QCOMPARE(seen.enabled.value("Отчеты"), reports);
        for (const char *always : {"Склады", "Маркетинг", "Производство", "Снабжение", "База"})
            QVERIFY(seen.enabled.value(always));
        QCOMPARE(Form45->Button1->isEnabled(), journalEdit);
        QCOMPARE(Form45->Button2->isEnabled(), journalEdit);
        QCOMPARE(Form45->Button3->isEnabled(), journalEdit);
        QCOMPARE(Form45->Button5->isEnabled(), accept);
        for (QWidget *w : std::initializer_list<QWidget *>{Form45->RadioButton1, Form45->RadioButton4, Form45->CBox1,
                                                            Form45->Button8, Form45->DBGrid2, Form45->DateT})
            QCOMPARE(w->isEnabled(), journalControls);
        QCOMPARE(QString::fromUtf8(Form45->session_login), login == "anybody" ? QString("sys") : login.trimmed());
        QCOMPARE(Form45->current_smena, 1);
        QCOMPARE(DataModule6->Smena1->param("OK").toString(), QString("ta"));
        QVERIFY(terminated.isEmpty());
    }

    void sessionIdsFromTheUserRow()
    {
        startForms();
        t->exec("insert into adm_user.users(s_name, s_caption, id_person) values('talvina', 'Тальвина', 42)");
        login("talvina", "demo");
        QVERIFY(Form45->session_user_id > 0);
        QCOMPARE(Form45->session_person_id, 42);
        // An unknown login is no error: the ids are 0.
        cleanup();
        init();
        startForms();
        login("sys", "wexbrun");
        QCOMPARE(Form45->session_user_id, 0);
        QCOMPARE(Form45->session_person_id, 0);
        QVERIFY(messages.isEmpty());
    }

    void wrongPasswordEndsTheProgram()
    {
        startForms();
        const Seen seen = login("sys", "not-the-password");
        QVERIFY(!seen.shown);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].caption, QString("Ошибка"));
        QCOMPARE(messages[0].text, QString("Подключение к БД отсутсвует (сервер: 127.0.0.1:%1, БД: %2)").arg(TestDb::port(), t->name()));
        QCOMPARE(terminated.size(), 1);
    }

    void versionGate_data()
    {
        QTest::addColumn<int>("storedDate");
        QTest::addColumn<int>("storedTime");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("stops");
        // The build is 20261212 at 50000 seconds.
        QTest::newRow("lower") << 20261101 << 80000 << "20261212,50000" << false;
        QTest::newRow("same date, lower time") << 20261212 << 49999 << "20261212,50000" << false;
        QTest::newRow("equal") << 20261212 << 50000 << "20261212,50000" << false;
        QTest::newRow("one day newer") << 20261213 << 1 << "20261213,1" << true;
    }
    void versionGate()
    {
        QFETCH(int, storedDate);
        QFETCH(int, storedTime);
        QFETCH(QString, after);
        QFETCH(bool, stops);
        startForms();
        t->exec(QString("update ver set d=%1, t=%2, delim=','").arg(storedDate).arg(storedTime));
        app::setBuildStamp({20261212, 50000});
        Form1->Timer1Timer();
        QCOMPARE(t->scalar("select d || ',' || t from ver"), after);
        QCOMPARE(DataModule6->db_delim, QString(","));
        QCOMPARE(DataModule6->NormalizeNumber("1.5"), QString("1,5"));
        QVERIFY(!DataModule6->ver->isOpen());
        QCOMPARE(Form1->build_date, 20261212);
        QCOMPARE(Form1->build_time, 50000);
        QCOMPARE(terminated.size(), stops ? 1 : 0);
        QCOMPARE(messages.size(), stops ? 1 : 0);
        if (stops) {
            QCOMPARE(messages[0].text, QString("Версия программы не соответсвует БД! Запустите программу через 5 мин."));
            QCOMPARE(messages[0].caption, QString("Ошибка"));
            QCOMPARE(messages[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
            QVERIFY(Form23->Timer1->isActive());
            QCOMPARE(Form23->Timer1->interval(), 5500);
        }
    }

    void versionGateEndsAlsoWhenNobodyAnswers()
    {
        startForms();
        t->exec("update ver set d=20300101, t=0");
        app::setBuildStamp({20261212, 50000});
        int endedWhileShown = 0;
        // Nobody presses OK: the box stays up while the events run on.
        ui::setMessageHandler([&](const ui::MessageCall &) {
            QElapsedTimer waited;
            waited.start();
            while (terminated.isEmpty() && waited.elapsed() < 7000)
                QTest::qWait(50);
            endedWhileShown = terminated.size();
            return int(QMessageBox::Ok);
        });
        Form1->RunVersionGate();
        QCOMPARE(endedWhileShown, 1);   // the login window's timer ended it
    }

    void clearDatabase_data()
    {
        QTest::addColumn<int>("reply");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("no") << int(QMessageBox::No) << false;
        QTest::newRow("yes") << int(QMessageBox::Yes) << true;
    }
    void clearDatabase()
    {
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
        answer = reply;
        Form1->N_OchistitBazu->trigger();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].text, QString("Очистить базу?"));
        QCOMPARE(messages[0].caption, QString("Ошибка"));
        QCOMPARE(messages[0].icon, ui::Icon::Error);
        QCOMPARE(t->scalar(work), cleared ? QString("0") : before);
        QCOMPARE(t->scalar(reference), refBefore);
        QCOMPARE(t->scalar("select count(*) from cmn_inventory_items.inventory_items where cost_price <> 0") == "0", cleared);
    }

    void startUpWithoutTheDatabaseEndsCleanly()
    {
        // No such data source: the start-up connection fails with the driver's
        // message and nothing of the program is left half made.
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

    void mainMenuLayout()
    {
        startForms();
        QStringList top;
        for (QAction *a : Form1->MainMenu1->actions())
            top << a->text() + (a->isVisible() ? "" : " (hidden)");
        QCOMPARE(top, QStringList({"Справочники", "Снабжение", "Склады", "Производство", "Маркетинг",
                                   "Табель по времени (hidden)", "Отчеты (hidden)", "База", "Выход"}));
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
        ui::setModalHandler([&](QDialog *d) {
            QTest::keyClick(d, Qt::Key_Escape);
            result = d->isVisible() ? 1 : 0;
            return int(QDialog::Accepted);
        });
        QCOMPARE(Form1->ShowModal(), int(QDialog::Rejected));
        QCOMPARE(result, 0);
    }
};

QTEST_MAIN(TstShell)
#include "tst_shell.moc"
