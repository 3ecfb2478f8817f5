// The rights are the database's: a login of each group connects with its own
// password through the ODBC driver, as any other tool of a workstation would,
// and tries a table of reads and writes.  Each is allowed exactly when the
// program lets that group do it, and refused by the server otherwise.  The
// same logins then log in through the program's window, and what its menus
// and buttons offer each of them agrees with the same table.
#include "app/Unit1.h"
#include "app/Unit23.h"
#include "app/application.h"
#include "app/forms.h"
#include "data/dataset.h"
#include "forms/production/Unit45.h"
#include "tests/support/answers.h"
#include "tests/support/otheruser.h"
#include "tests/support/testdb.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// The five groups under test, in the order every loop runs them; each login made in initTestCase
// is granted the server role zelvar_ plus the group's name.
const QStringList Groups{"admin", "office", "accept", "econom", "master"};

// One row of the rights table: a server statement, the groups for which it must succeed, and the
// program control that must be offered to exactly those groups.
struct Case {
    // Label that starts every mismatch message, read as UTF-8.
    const char *what;
    // May hold several statements joined by ";\n"; serverHoldsTheRights splits on that and decides
    // the case by the last one only.
    QString sql;           // %1.. filled from the demo's ids
    // Groups for which the last statement must succeed; an empty list means the server must refuse
    // every group.
    QStringList allowed;   // the groups that may
    // What offers it in the program: a control's key of screenState(), "*"
    // for every login that gets in, "" for nothing the program offers.
    QString control;
};

} // namespace

// Checks each group's rights twice, once on the server through ODBC and once in the program's
// menus and buttons, against the one table from cases(); it also covers the version gate under two
// concurrent sessions and the group the server reports at login.
class TstRights : public QObject {
    Q_OBJECT
    TestDb *t = nullptr;
    // Process id, so the role names of two runs on one server do not collide; stale roles of the
    // same name are dropped first.
    QString suffix;
    // Row ids taken from the demo data in initTestCase and spliced into the case SQL as text.
    QMap<QString, QString> ids;

    // For process 1234 and "office" this gives "zr1234_office".
    QString login(const QString &group) const { return QStringLiteral("zr%1_%2").arg(suffix, group); }
    // The password holds a single quote, a double quote, "$$" and Cyrillic letters, so both the
    // role's SQL literal and the ODBC string must carry it unchanged.
    static QString password(const QString &group) { return QStringLiteral("пароль '%1\" $$").arg(group); }

    // Opens a fresh QODBC connection named "rights_" plus the group; callers must close it, drop
    // their handle and remove that name before connecting the same group again.
    QSqlDatabase connectAs(const QString &group)
    {
        // One fixed name per group; adding a second connection under a name still in use would
        // replace the first.
        const QString name = QStringLiteral("rights_") + group;
        QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
        // The password sits in braces, the ODBC form for a value taken literally, so its quotes
        // and "$" need no escaping here.
        c.setDatabaseName(QStringLiteral("DRIVER={PostgreSQL UNICODE};SERVER=127.0.0.1;PORT=%1;DATABASE=%2;UID=%3;"
                                         "PWD={%4};SSLmode=disable;BoolsAsChar=1;TextAsLongVarchar=1;CommLog=0;Debug=0;")
                              .arg(TestDb::port(), t->name(), login(group), password(group)));
        // A login that cannot connect makes the rest of the table meaningless, so the whole run
        // stops with the driver's message.
        if (!c.open())
            qFatal("%s cannot connect: %s", qPrintable(group), qPrintable(c.lastError().text()));
        return c;
    }

    // Built anew on each call because the SQL embeds ids, which only exist after initTestCase has
    // run.
    QVector<Case> cases() const
    {
        // Cases open to any login, such as reading reference data or the journal.
        const QStringList all = Groups;
        // Groups that may edit reference data.
        const QStringList ref{"admin", "office", "accept"};
        const QStringList work{"admin", "office", "accept"};
        // Groups that may accept a work record.
        const QStringList accept{"admin", "accept", "master"};
        // Groups that may see pay data and rebuild a month's timesheet.
        const QStringList pay{"admin", "office", "accept", "econom"};
        const QStringList admin{"admin"};
        // Empty list: the statement must be refused to every group, superuser paths aside.
        const QStringList none;
        return {
            {"справочник: читать", "select count(*) from cmn_inventory_items.inventory_items", all, "*"},
            {"справочник: изменить подразделение",
             "update cmn_department.department set s_caption = s_caption || '.' where id = " + ids["department"], ref, "Справочники"},
            {"справочник: добавить единицу", "insert into cmn_msm.msm(s_caption, s_identification) values ('x', 'x')", ref, "Справочники"},
            {"справочник: удалить контрагента",
             "delete from cmn_contractor.jur_person where id = " + ids["jur_person"], ref, "Справочники"},
            {"заявка: изменить", "update mnf_app.app_doc set d_out = d_out where id = " + ids["app_doc"], all, "Маркетинг"},
            {"работа: изменить чужую запись напрямую",
             "update accounts_dep.smena set kol_vo = kol_vo + 100 where id = " + ids["smena_open"], none, ""},
            {"работа: поднять принятую запись напрямую",
             "update accounts_dep.smena set kol_vo = kol_vo + 100 where id = " + ids["smena_ok"], none, ""},
            {"работа: снять приёмку напрямую",
             "update accounts_dep.smena set ok = 'no' where id = " + ids["smena_ok"], none, ""},
            {"работа: удалить из журнала", "select accounts_dep.delete_work(" + ids["smena_open"] + ")", work, "журнал: удалить"},
            {"работа: принять", "select accounts_dep.smena__accept_row_hwo(" + ids["smena_open"] + ")", accept, "журнал: принять"},
            {"работа: читать журнал", "select count(*) from accounts_dep.smena", all, "журнал"},
            {"оплата: табель", "select count(*) from accounts_dep.h_tabel", pay, "журнал: табели"},
            {"оплата: повременные работы", "select count(*) from accounts_dep.fatigue", pay, "журнал: табели"},
            {"табель: изменить напрямую", "update accounts_dep.h_tabel set d1 = 24", none, ""},
            {"табель: очистить напрямую", "delete from accounts_dep.h_tabel", none, ""},
            {"табель: пересчитать месяц", "select accounts_dep.rebuild_month(" + ids["month"] + ", " + ids["year"] + ")", pay, "журнал: табель по сменам"},
            // The tallies of a rebuild are the rebuild's own: a table of the
            // caller's filled with hours of his choosing never reaches the timesheet.
            {"табель: подложить свои итоги пересчёту",
             "create temp table rebuild_tally(w_id integer, smena integer, d integer, tim integer);\n"
             "grant all on rebuild_tally to zelvar_owner;\n"
             "insert into rebuild_tally select id, 1, 1, 24 from cmn_contractor.person;\n"
             "select accounts_dep.rebuild_end(" + ids["month"] + ", " + ids["year"] + ")", none, ""},
            {"табель: начать пересчёт поверх своих итогов",
             "create temp table rebuild_tally(w_id integer, smena integer, d integer, tim integer);\n"
             "select accounts_dep.rebuild_begin(" + ids["month"] + ", " + ids["year"] + ")", none, ""},
            {"ver: изменить напрямую", "update ver set d = 20991231", none, ""},
            {"ver: шлюз версий", "select * from public.version_gate(20200101, 0)", all, "*"},
            {"ver: отметка из будущего", "select * from public.version_gate(20991231, 0)", none, ""},
            {"очистка: truncate", "truncate table accounts_dep.h_tabel", admin, "Очистить базу"},
            {"очистка: truncate_tables", "select truncate_tables('stk_purchase')", admin, "Очистить базу"},
            {"очистка: truncate_tables чужой схемы", "select truncate_tables('adm_user')", none, ""},
            {"пользователи: читать", "select count(*) from adm_user.users", all, "*"},
            {"пользователи: сменить человека",
             "update adm_user.users set id_person = " + ids["person"] + " where id = " + ids["user"], none, ""},
            {"пользователи: добавить", "insert into adm_user.users(s_name) values ('zr_intruder')", none, ""},
            {"склад: остаток напрямую", "update stk_stocks.stock set count = count + 1 where id = " + ids["stock"], none, ""},
            {"склад: журнал движения напрямую", "delete from stk_stocks.stk_move where id = " + ids["move"], none, ""},
            {"схема: создать таблицу", "create table public.zr_table(i integer)", none, ""},
            {"роль: стать администратором", "grant zelvar_admin to current_user", none, ""},
            {"функция правила: склад напрямую",
             "select stk_stocks.moving_average(1, 1, 1, 1)", all, "*"},
        };
    }

private slots:
    // Runs once: builds the demo database, makes a login role per group and collects the ids the
    // cases need.
    void initTestCase()
    {
        t = new TestDb(TestDb::Demo);
        suffix = QString::number(QCoreApplication::applicationPid());
        for (const QString &g : Groups) {
            // Drops any role left over with the same name before creating it again.
            t->exec(QStringLiteral("drop role if exists %1").arg(login(g)));
            QString pw = password(g);
            // Doubles single quotes for the SQL literal: "пароль 'admin" becomes "пароль ''admin"
            // inside '...'.
            pw.replace(QLatin1Char('\''), QLatin1String("''"));
            // The login inherits its group's server role, so its rights are exactly that role's.
            t->exec(QStringLiteral("create role %1 login password '%2' in role zelvar_%3").arg(login(g), pw, g));
        }
        // Stores each lookup's first cell as text under its key.
        const auto id = [this](const char *key, const QString &sql) { ids[key] = t->scalar(sql); };
        id("department", "select min(id) from cmn_department.department where id > 0");
        id("jur_person", "select max(id) from cmn_contractor.jur_person");
        id("app_doc", "select min(id) from mnf_app.app_doc");
        id("smena_open", "select min(id) from accounts_dep.smena where ok <> 'ok'");
        id("smena_ok", "select min(id) from accounts_dep.smena where ok = 'ok'");
        id("month", "select max(month) from accounts_dep.h_tabel");
        id("year", "select max(year) from accounts_dep.h_tabel");
        id("person", "select max(id) from cmn_contractor.person");
        id("user", "select min(id) from adm_user.users");
        id("stock", "select min(id) from stk_stocks.stock");
        id("move", "select min(id) from stk_stocks.stk_move");
        // Every id must parse to a positive number; an empty or non-numeric value parses to 0 and
        // stops the test case with the key shown.
        for (auto it = ids.cbegin(); it != ids.cend(); ++it)
            QVERIFY2(it.value().toLongLong() > 0, qPrintable(it.key() + ": " + it.value()));
    }

    // Connections are removed before their roles are dropped, so no open session holds a role
    // being dropped.
    void cleanupTestCase()
    {
        for (const QString &g : Groups)
            QSqlDatabase::removeDatabase(QStringLiteral("rights_") + g);
        // t is null when initTestCase stopped before creating the database.
        if (t)
            for (const QString &g : Groups)
                t->exec(QStringLiteral("drop role if exists %1").arg(login(g)));
        delete t;
    }

    // Every case as every group, each in a transaction rolled back after.
    void serverHoldsTheRights()
    {
        // Mismatches are collected rather than failed at once, so one run lists every wrong cell
        // of the table.
        QStringList wrong;
        for (const QString &g : Groups) {
            QSqlDatabase c = connectAs(g);
            for (const Case &k : cases()) {
                // Each case runs in its own transaction, rolled back below, so a write allowed for
                // one group (deleting smena_open, say) leaves the rows the next case and group
                // expect.
                QVERIFY(c.transaction());
                // A case of several statements is decided by its last; the
                // ones before it set the scene and must pass.
                const QStringList statements = k.sql.split(";\n");
                bool ok = true;
                QString error;
                // Stops at the first failing statement, which leaves ok false and error holding
                // that statement's message.
                for (int i = 0; i < statements.size() && ok; ++i) {
                    QSqlQuery q(c);
                    ok = q.exec(statements[i]);
                    // Overwritten on every statement, so it ends as the message of the last one
                    // run.
                    error = q.lastError().databaseText();
                    // A failure before the last statement means the setup did not happen, which is
                    // reported separately from a rights mismatch.
                    if (!ok && i + 1 < statements.size())
                        wrong << QStringLiteral("%1 / %2: the scene failed: %3").arg(g, QString::fromUtf8(k.what), error);
                }
                c.rollback();
                // The expected outcome is success exactly for the groups listed in the case.
                const bool allowed = k.allowed.contains(g);
                if (ok != allowed)
                    wrong << QStringLiteral("%1 / %2: %3%4").arg(g, QString::fromUtf8(k.what),
                                                                  ok ? "allowed" : "refused",
                                                                  ok ? QString() : ": " + error);
                // A refusal is the server's: no right, or the rule's own message.
                if (!ok && !allowed && !error.contains("permission denied") && !error.contains("must have")
                    && !error.contains("только администратор") && !error.contains("не очищается")
                    && !error.contains("Неверная отметка") && !error.contains("must be owner")
                    && !error.contains("не начат"))
                    wrong << QStringLiteral("%1 / %2: refused for another reason: %3")
                                 .arg(g, QString::fromUtf8(k.what), error);
            }
            // The handle is cleared before removeDatabase, because Qt warns and keeps the
            // connection while a QSqlDatabase still refers to it.
            c.close();
            c = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("rights_") + g);
        }
        // Fails once with every collected mismatch, one per line.
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
    }

    // The same table through the program: each group logs in through the
    // login window, and the program offers a case exactly when the server
    // allows it.
    void programAgrees()
    {
        // Answers reacts to modal windows the program opens; onModal below registers the reaction
        // for the main window.
        Answers ans;
        // Receives the codes the program hands to its terminate handler.
        QList<int> terminated;
        // Sets the program's build stamp from this test's compile date and time.
        app::setBuildStamp(versiongate::fromCompiler(__DATE__, __TIME__));
        QStringList wrong;
        for (const QString &g : Groups) {
            // Set again for each group because the lambda writes into this function's local list.
            app::setTerminateHandler([&](int code) { terminated << code; });
            ans.clear();
            // Fresh forms for each group, so no state from the previous login carries over.
            app::createForms(false);
            // Server as host:port plus the test database's name, the same server the ODBC logins
            // use.
            app::setParameters({QStringLiteral("127.0.0.1:") + TestDb::port(), t->name()});
            QMap<QString, bool> offers;
            bool shown = false;
            // The main window's state is read inside its modal callback, while the logged-in
            // session's rights are applied.
            ans.onModal("Form1", [&](QDialog *) {
                shown = true;
                // "*" is offered to any login that reaches the main window, "" to none, matching
                // the two special control values of Case.
                offers["*"] = true;
                offers[""] = false;
                offers["Справочники"] = TForm1::menuEnabled(Form1->N_Spravochniki);
                offers["Маркетинг"] = TForm1::menuEnabled(Form1->N_Marketing);
                // Clearing the database needs both its menu enabled and the item itself enabled.
                offers["Очистить базу"] = TForm1::menuEnabled(Form1->N_Baza) && Form1->N_OchistitBazu->isEnabled();
                QAction *journal = Form1->menuItem("Табель");
                // The timesheet entry is looked up by caption; a missing item counts as not
                // offered.
                offers["журнал"] = TForm1::menuEnabled(Form1->N_Proizvodstvo) && journal && journal->isEnabled();
                // Applies the login's rights to the production form before its buttons are read.
                Form45->applyRights();
                // Every journal button counts only when the journal itself is reachable.
                offers["журнал: удалить"] = offers["журнал"] && Form45->Button3->isEnabled();
                offers["журнал: принять"] = offers["журнал"] && Form45->Button5->isEnabled();
                offers["журнал: табели"] = offers["журнал"] && Form45->TabelPiece->isEnabled();
                offers["журнал: табель по сменам"] = offers["журнал"] && Form45->TabelShifts->isEnabled();
            });
            // Fills the login window with the group's credentials and submits it as a user would.
            Form23->Edit1->setText(login(g));
            Form23->Edit2->setText(password(g));
            Form23->Button1->click();
            // Removes the Form1 reaction so the next group registers its own.
            ans.drop("Form1");
            // shown stays false when the login never reached the main window; Answers' first error
            // explains why.
            QVERIFY2(shown, qPrintable(g + ": " + ans.firstError()));
            // Destroyed before comparing, and recreated for the next group at the top of the loop.
            app::destroyForms();
            for (const Case &k : cases()) {
                // Every case's control must be one of the keys filled above; an unknown key fails
                // outright rather than reading as false.
                QVERIFY2(offers.contains(k.control), qPrintable(k.control));
                if (offers[k.control] != k.allowed.contains(g))
                    wrong << QStringLiteral("%1 / %2: the program %3 it, the server %4 it")
                                 .arg(g, QString::fromUtf8(k.what), offers[k.control] ? "offers" : "does not offer",
                                      k.allowed.contains(g) ? "allows" : "refuses");
            }
        }
        // Leaves no handler pointing at this function's locals once it returns.
        app::clearTerminateHandler();
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
    }

    // Two programs connecting to a database whose gate has no row yet: the
    // second waits for the first one's row and raises it, never a second row.
    void gateOfTwoFirstPrograms()
    {
        // Empties the gate table so both sessions find no row.
        t->exec("delete from ver");
        // The office login's connection string for the other session.
        const QString first = QStringLiteral("DRIVER={PostgreSQL UNICODE};SERVER=127.0.0.1;PORT=%1;DATABASE=%2;UID=%3;"
                                             "PWD={%4};SSLmode=disable;BoolsAsChar=1;CommLog=0;Debug=0;")
                                  .arg(TestDb::port(), t->name(), login("office"), password("office"));
        {
            // The other session calls the gate first and keeps it held; holding() confirms it got
            // that far.
            OtherUser other(first, "select * from public.version_gate(20240101, 100)", 800);
            QVERIFY2(other.holding(), qPrintable(other.error()));
            // Master then calls the gate with a later stamp while the first session still holds
            // it.
            QSqlDatabase c = connectAs("master");
            const zdb::Result r = zdb::fetchAll(c, QStringLiteral("select d, t from public.version_gate(20240102, 5)"));
            // The second call returns its own later stamp, 20240102.
            QCOMPARE(zdb::cellInteger(r.value(0, 0)), qint64(20240102));
            c.close();
            c = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("rights_master"));
            // The other session must end without error, which finish() reports as an empty string.
            QCOMPARE(other.finish(), QString());
        }
        // Exactly one row remains, raised to the second caller's stamp 20240102 and value 5.
        QCOMPARE(t->scalar("select count(*) || ' ' || max(d) || ' ' || max(t) from ver"), QString("1 20240102 5"));
    }

    // The group the program reads at login.
    void loginGroup()
    {
        // Each login, connected as itself, must be reported as its own group.
        for (const QString &g : Groups) {
            QSqlDatabase c = connectAs(g);
            const zdb::Result r = zdb::fetchAll(c, QStringLiteral("select public.login_group()"));
            QCOMPARE(zdb::cellString(r.value(0, 0)), g);
            c.close();
            c = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("rights_") + g);
        }
        // The test database's own connection is the superuser, which the function reports as
        // admin.
        QCOMPARE(t->scalar("select public.login_group()"), QString("admin"));   // the superuser
    }
};

QTEST_MAIN(TstRights)
#include "tst_rights.moc"
