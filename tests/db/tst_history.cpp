// The history of every change, kept by the server: each kind of change read
// back with its login and its action's name (the program's name for it, an
// empty one for scripts), nothing left by an action rolled back, the
// action's name never part of a statement; no group writes, changes,
// deletes or empties it, and each reads what its rights let it; and through
// the screens, "История" of a work record and the journal of changes.
#include "app/Unit1.h"
#include "data/Unit6.h"
#include "ui/action.h"
#include "ui/actionname.h"
#include "data/dataset.h"
#include "ui/grid.h"
#include "ui/numberedit.h"
#include "ui/listscreen.h"
#include "data/session.h"
#include "ui/spreadsheet.h"
#include "forms/history/fields.h"
#include "forms/history/journal.h"
#include "forms/history/rowhistory.h"
#include "forms/production/Unit11.h"
#include "forms/production/Unit45.h"
#include "forms/reference/Unit5.h"
#include "tests/support/plant/shipping.h"
#include "tests/support/programcase.h"
#include "tests/support/xlsxread.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

namespace {


// Each name is also the suffix of a server role zelvar_<name>, which the test logins are made
// members of.
const QStringList Groups{"admin", "office", "accept", "econom", "master"};

} // namespace

// The road's plant travelled (tests/support/plant/shipping.h): request 401
// of six brackets made and received, shipment document 801, raw receipt 702
// with its line 711 not accepted.  The cases run the program's actions on
// the database's own connection, and open the screens themselves.
class TstHistory : public ProgramCase {
    Q_OBJECT
public:
    // The plant fixtures are loaded, and the cases then work on the database's own connection.
    TstHistory() : ProgramCase(TestDb::Schema, {plant::road, plant::roadTravelled}, Database)
    {
        onDefaultConnection();
    }

private:
    // Returns the newest change id, or 0 when the history is empty. Cases read only the rows above
    // it.
    qint64 lastChange() const { return q("select coalesce(max(id), 0) from adm_history.changes").toLongLong(); }
    // The changes after one, "table op" sorted, with the logins and the
    // actions they were made under.
    QString changesAfter(qint64 id) const
    {
        // Two aggregates joined by " / ": the "table op" list ordered by table, op and rec_id,
        // then the distinct "login «action»" pairs. With no rows both sides are empty, giving " /
        // ". One update by sys under "X" gives "cmn_contractor.person U / sys «X»".
        return q(QString("select coalesce(string_agg(table_name || ' ' || op, ', ' order by table_name, op, rec_id), '') "
                         "|| ' / ' || coalesce(string_agg(distinct login || ' «' || action || '»', ', '), '') "
                         "from adm_history.changes where id > %1").arg(id));
    }

    QString login(const QString &group) const
    {
        // The process id keeps logins of parallel runs apart. The "zh" prefix is what the check at
        // the end of the groups case looks for.
        return QStringLiteral("zh%1_%2").arg(QCoreApplication::applicationPid()).arg(group);
    }
    // The password holds a single quote, a double quote and dollar signs. Both the SQL literal and
    // the ODBC string must carry it intact.
    static QString password(const QString &group) { return QStringLiteral("история '%1\" $$").arg(group); }

private slots:

    // One action of the program each, under a name of its own: what the
    // server kept of it.
    void everyKindOfChange_data()
    {
        // action holds statements separated by ";\n". changes is the expected summary. probe is an
        // optional query and probed its expected result.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("changes");
        QTest::addColumn<QString>("probe");
        QTest::addColumn<QString>("probed");
        // A template reading one expression from the newest history row.
        const QString last = "select %1 from adm_history.changes where id = (select max(id) from adm_history.changes)";
        QTest::newRow("добавление") << "insert into cmn_department.department(s_caption, type) values ('Участок', -1)"
                                    << "cmn_department.department I"
                                    << last.arg("new_values->>'s_caption' || ' ' || (old_values is null)")
                                    << "Участок true";
        // Only the field that changed, its old and new value.
        QTest::newRow("изменение") << "update cmn_contractor.person set s_caption = 'Петров Пётр Ильич', s_code = s_code "
                                      "where id = 11"
                                   << "cmn_contractor.person U"
                                   << last.arg("old_values::text || ' ' || new_values::text || ' ' || rec_id")
                                   << "{\"s_caption\": \"Петров Пётр\"} {\"s_caption\": \"Петров Пётр Ильич\"} 11";
        // Setting a column to itself records nothing, so the expected summary is just " / ".
        QTest::newRow("изменение без изменений") << "update cmn_contractor.person set s_caption = s_caption"
                                                 << "" << QString() << QString();
        // The whole row of what was deleted.
        QTest::newRow("удаление") << "delete from cmn_msm.msm where id = 3" << "cmn_msm.msm D"
                                  << last.arg("(select string_agg(k, ',' order by k) from jsonb_object_keys(old_values) k) "
                                              "|| ' ' || (new_values is null)")
                                  << "id,n_round,s_caption,s_code,s_identification true";
        // Accepting the line touches four rows, two of them in stk_stocks.stock.
        QTest::newRow("приём строки прихода")
            << "select stk_stocks.accept_spec_in(711)"
            << "cmn_inventory_items.inventory_items U, stk_stocks.spec_in U, stk_stocks.stock U, stk_stocks.stock U"
            << last.arg("count(*)") << "1";
        // All rows written by this action must share one changed_at value.
        QTest::newRow("строка в отгрузку")
            << "select stk_stocks.place_shipment(801, 401, 203, 202, 2, 121, 1500)"
            << "mnf_app.app_spec U, mnf_app.app_spec_ship U, stk_stocks.spec_out I, stk_stocks.stock U"
            << "select count(distinct changed_at) from adm_history.changes where action = 'строка в отгрузку'" << "1";
        // Two statements run inside the one action, so their rows carry the same name.
        QTest::newRow("отгрузка строки")
            << "select stk_stocks.place_shipment(801, 401, 203, 202, 6, 121, 1500);\n"
               "select stk_stocks.ship_line((select max(id) from stk_stocks.spec_out))"
            << "mnf_app.app_doc U, mnf_app.app_spec U, mnf_app.app_spec U, mnf_app.app_spec_ship U, stk_stocks.spec_out I, "
               "stk_stocks.spec_out U, stk_stocks.stock U, stk_stocks.stock U, stk_stocks.stock_out U"
            << QString() << QString();
    }
    void everyKindOfChange()
    {
        QFETCH(QString, action);
        QFETCH(QString, changes);
        QFETCH(QString, probe);
        QFETCH(QString, probed);
        // The row's data tag is used as the action name, so each row checks its own name comes
        // back.
        const QString name = QString::fromUtf8(QTest::currentDataTag());
        const qint64 before = lastChange();
        QSqlDatabase db = t->db();
        // runAction returns true only when the body completes.
        QVERIFY(runAction(nullptr, name, [&] {
            // Each statement is sent on its own.
            for (const QString &s : action.split(";\n"))
                zdb::fetchAll(db, s);
        }));
        // With no changes there is no login part, only " / ".
        QCOMPARE(changesAfter(before), changes + " / " + (changes.isEmpty() ? QString() : "sys «" + name + "»"));
        if (!probe.isEmpty())
            QCOMPARE(q(probe), probed);
    }

    // An action that fails leaves no history; what a script writes has an
    // empty action, and so has a write of the program outside an action.
    void failedActionsScriptsAndAutocommit()
    {
        QSqlDatabase db = t->db();
        const qint64 before = lastChange();
        // The division by zero makes the body fail, so runAction returns false and the update is
        // rolled back with it.
        QVERIFY(!runAction(nullptr, QStringLiteral("Отменённое"), [&] {
            zdb::execute(db, "update cmn_contractor.person set s_caption = 'Никто' where id = 12");
            zdb::execute(db, "select 1 / 0");
        }));
        // Nothing of the failed action remains in the history.
        QCOMPARE(lastChange(), before);
        // A script write through t->exec and a program write outside any action both appear as sys
        // with an empty action.
        t->exec("update cmn_contractor.person set s_code = '77' where id = 13");
        zdb::execute(db, "update cmn_contractor.person set s_code = '78' where id = 13");
        QCOMPARE(changesAfter(before), QString("cmn_contractor.person U, cmn_contractor.person U / sys «»"));
    }

    // The name is the window's title without its number and the caption of
    // the command pressed there; a name given wins; the name goes to the
    // server as a value, whatever it holds.
    void actionNames_data()
    {
        // typedAfter presses a key in the line edit after the click and before the write. given,
        // when not empty, is passed as the action's name.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("typedAfter");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("recorded");
        // The bracketed number and the & mnemonic are dropped from the name.
        QTest::newRow("окно и кнопка") << "Приходный ордер (37)" << "&Принять" << false << "" << "Приходный ордер: Принять";
        QTest::newRow("кнопка с многоточием") << "Склад" << "Перемещение..." << false << "" << "Склад: Перемещение";
        // A key typed after the click leaves only the window title in the name.
        QTest::newRow("клавиша после кнопки") << "Склад" << "Принять" << true << "" << "Склад";
        QTest::newRow("имя дано") << "Склад" << "Принять" << false << "Свой шаг" << "Свой шаг";
        // Quotes, semicolons, $1 and ? must be stored as they are. The ver count below shows
        // nothing ran.
        QTest::newRow("кавычки и знаки") << "Заявка 'тест'?; drop table ver; --" << "$1 ?" << false << ""
                                         << "Заявка 'тест'?; drop table ver; --: $1 ?";
    }
    void actionNames()
    {
        QFETCH(QString, title);
        QFETCH(QString, button);
        QFETCH(bool, typedAfter);
        QFETCH(QString, given);
        QFETCH(QString, recorded);
        QDialog window;
        window.setWindowTitle(title);
        auto *b = new QPushButton(button, &window);
        auto *edit = new QLineEdit(&window);
        window.show();
        const qint64 before = lastChange();
        QSqlDatabase db = t->db();
        // The write runs inside the click handler, so the button is the last command when
        // runAction builds the name.
        QObject::connect(b, &QPushButton::clicked, &window, [&] {
            if (typedAfter)
                QTest::keyClick(edit, Qt::Key_A);
            auto write = [&] { zdb::execute(db, "update cmn_contractor.person set s_code = 'x' where id = 12"); };
            // The overload without a name builds it from the window. A given name replaces it.
            QVERIFY(given.isEmpty() ? runAction(&window, write) : runAction(&window, given, write));
        });
        // click() emits clicked at once, so the history is written before the next line.
        b->click();
        QCOMPARE(changesAfter(before), "cmn_contractor.person U / sys «" + recorded + "»");
        QCOMPARE(q("select count(*) from ver"), QString("1"));
    }

    // Each group's own login, connecting by itself: it can neither add,
    // change, delete nor empty a row of the history, nor switch its
    // triggers off; it reads the history of what it may read.
    void groupsNeitherWriteNorEmptyTheHistory()
    {
        // Gives the history fresh rows written by sys, for the reads checked after the refused
        // statements.
        t->exec("insert into cmn_inventory_items.nomenclature(s_caption) values ('Кронштейны');"
                "select accounts_dep.save_time_work(0, current_date, 1, (select min(id) from cmn_classifier.item), "
                "7777, 11, 4, 0, 0)");
        const QString year = QString::number(QDate::currentDate().year());
        // Each statement must fail with "permission denied" or "must be owner". A success, or an
        // error of any other kind, is collected as wrong.
        const QStringList refused{
            "insert into adm_history.changes(table_name, rec_id, op) values ('accounts_dep.smena', 1, 'I')",
            "update adm_history.changes set login = 'someone'",
            "delete from adm_history.changes",
            "truncate adm_history.changes",
            "delete from adm_history.changes_" + year,
            "truncate adm_history.changes_" + year,
            "select count(*) from adm_history.changes_" + year,
            "alter table accounts_dep.smena disable trigger zz_history",
            "set session_replication_role = replica",
        };
        // Failures are gathered so one run reports every group at once.
        QStringList wrong;
        for (const QString &g : Groups) {
            // Drops a role left behind by an earlier run with the same process id.
            t->exec(QString("drop role if exists %1").arg(login(g)));
            QString pw = password(g);
            // Single quotes are doubled for the SQL literal only. The ODBC string gets the raw
            // password inside braces.
            pw.replace('\'', "''");
            t->exec(QString("create role %1 login password '%2' in role zelvar_%3").arg(login(g), pw, g));
            {
                // A named connection per group. It is removed only after this block ends, so no
                // QSqlDatabase still refers to it.
                QSqlDatabase c = QSqlDatabase::addDatabase("QODBC", "history_" + g);
                c.setDatabaseName(QString("DRIVER={PostgreSQL UNICODE};SERVER=127.0.0.1;PORT=%1;DATABASE=%2;UID=%3;"
                                          "PWD={%4};SSLmode=disable;BoolsAsChar=1;TextAsLongVarchar=1;")
                                      .arg(TestDb::port(), t->name(), login(g), password(g)));
                QVERIFY2(c.open(), qPrintable(c.lastError().text()));
                for (const QString &sql : refused) {
                    QSqlQuery s(c);
                    if (s.exec(sql) || !s.lastError().databaseText().contains(QRegularExpression("permission denied|must be owner")))
                        wrong << g + ": " + sql + ": " + (s.lastError().isValid() ? s.lastError().databaseText() : "done");
                }
                QSqlQuery read(c);
                QVERIFY(read.exec("select count(*) filter (where table_name = 'accounts_dep.fatigue'), "
                                  "count(*) filter (where table_name = 'accounts_dep.smena') from adm_history.changes"));
                QVERIFY(read.next());
                const bool seesPay = read.value(0).toInt() > 0;
                // Every group but master must see time-work changes, and every group must see
                // work-record changes.
                if (seesPay != (g != "master") || read.value(1).toInt() == 0)
                    wrong << g + QString(": reads %1 time-work and %2 work-record changes")
                                     .arg(read.value(0).toInt()).arg(read.value(1).toInt());
                c.close();
            }
            QSqlDatabase::removeDatabase("history_" + g);
            t->exec(QString("drop role %1").arg(login(g)));
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
        // None of the refused writes left a row under a test login.
        QCOMPARE(q("select count(*) from adm_history.changes where login like 'zh%'"), QString("0"));
    }

    // Through the screens: a work record entered in the journal, its worker
    // changed, its material booked and the record accepted; "История"
    // (Ctrl+H) on it reads all of it in the journal's words.
    void workRecordHistoryOnScreen()
    {
        // Spec 502 gets four items reserved and issued to production, so a work record can be
        // entered against it.
        t->exec("insert into mnf_app.app_spec(id, id_app_doc, id_ii, id_ral, id_gds, cnt, price, cost_price) values "
                "(502, 401, 203, 202, 201, 4, 1500, 0);"
                "update mnf_app.app_spec_ship set cnt = cnt + 4 where id_app_doc = 401;"
                "select stk_stocks.reserve(502, 4, 101, 101);"
                "select stk_stocks.issue_to_production(502)");
        t->openProgram();
        session().start("sys", "admin");
        Form45->FormShow();
        // The handler runs when Form11 opens modally, and enters the record there.
        ans->onModal("Form11", drive([this] {
            Form11->LCB_id_doc->setKeyValue(203);
            Form11->LCB_id_docCloseUp();
            Form11->LCB_id_doc_item->setKeyValue(502);
            Form11->LCB_id_doc_itemCloseUp();
            // The nested worker list picks Петров.
            ans->onModal("Form5", drive([] {
                Form5->Edit1->setText("Петров");
                Form5->Button2->click();
            }));
            Form11->Button3->click();
            Form11->Edit3->setText("4");
            // The exit handler is called directly because no focus change happens here.
            Form11->Edit3Exit();
            Form11->Edit4->setText("0");
            Form11->Edit6->setText("3");
            Form11->Button1->click();
            Form11->Button2->click();
        }));
        // The click opens Form11, which the handler above answers.
        Form45->Button1->click();
        QCOMPARE(ans->firstError(), QString());
        // The newest work record is the one just entered.
        const qint64 id = q("select max(id) from accounts_dep.smena").toLongLong();
        QVERIFY(Form45->current_journal()->locate("id", id));
        ans->onModal("Form11", drive([this] {
            ans->onModal("Form5", drive([] {
                Form5->Edit1->setText("Сидоров");
                Form5->Button2->click();
            }));
            Form11->Button3->click();
            Form11->Button1->click();
        }));
        // The second edit changes the worker to Сидоров.
        Form45->Button2->click();
        // The material is booked by script, so its rows carry an empty action.
        t->exec(QString("select accounts_dep.book_material(%1, 201, 10)").arg(id));
        QVERIFY(Form45->current_journal()->locate("id", id));
        Form45->Button5->click();
        QCOMPARE(ans->firstError(), QString());
        // "ok12" means the record is accepted and its worker is now person 12.
        QCOMPARE(q(QString("select ok || w_id from accounts_dep.smena where id = %1").arg(id)), QString("ok12"));

        QStringList lines;
        // Each row of the history dialog is copied as who|action|op|field|was|now_is.
        ans->onModal("FormHistory", [&](QDialog *d) {
            auto *f = static_cast<THistoryForm *>(d);
            QCOMPARE(f->windowTitle(), QString("История: Запись о работе №%1").arg(id));
            zdb::Query *c = f->changes;
            for (int r = 0; r < c->recordCount(); ++r) {
                QStringList cells;
                for (const char *field : {"who", "action", "op", "field", "was", "now_is"})
                    cells << zdb::cellString(c->cell(r, QString::fromLatin1(field)));
                lines << cells.join("|");
            }
        });
        QVERIFY(Form45->current_journal()->locate("id", id));
        QAction *history = Form45->DBGrid2->historyAction();
        // The action must be on the grid itself for its shortcut to reach it.
        QVERIFY(history && Form45->DBGrid2->actions().contains(history));
        QCOMPARE(history->shortcut(), QKeySequence("Ctrl+H"));
        Form45->show();
        // The shortcut fires only in the active window.
        QApplication::setActiveWindow(Form45);
        QTest::keyClick(Form45->DBGrid2, Qt::Key_H, Qt::ControlModifier);
        Form45->hide();
        QCOMPARE(ans->shown.last(), QString("FormHistory"));
        const QString all = lines.join('\n');
        // Continuation lines of one change have empty who, action and op, hence the "\n|||"
        // patterns.
        QVERIFY2(lines.size() >= 6, qPrintable(all));
        QVERIFY2(lines.first() == "sys|Заведение новой позиции: Запись|Добавлена|Фамилия И.О.||Петров Пётр", qPrintable(all));
        QVERIFY2(all.contains("\n|||Марка изделия||Кронштейн К-1\n"), qPrintable(all));
        QVERIFY2(all.contains("\n|||Операция||Гибка\n"), qPrintable(all));
        QVERIFY2(all.contains("\nsys|Изменение данных о позиции: Запись|Изменена|Фамилия И.О.|Петров Пётр|Сидоров Семён\n"),
                 qPrintable(all));
        QVERIFY2(all.contains("\nsys|Производство: Принять|Изменена|OK|no|ok"), qPrintable(all));
        QVERIFY(TestDb::endProgramCase(t, ans));
        ans = std::make_unique<Answers>();
        t = nullptr;
    }

    // Every list whose rows are records of a table offers their history, and
    // the server keeps the history of that table; the lists of sums and the
    // movement log (itself a history) do not.
    // Ctrl+H works from the search box too.
    void everyListOffersItsHistory()
    {
        t->openProgram();
        session().start("sys", "admin");
        QStringList kept;
        // The tables the history screens know must be exactly the tables carrying the zz_history
        // trigger.
        for (const history::Table &k : history::tables())
            kept << k.name;
        kept.sort();
        QCOMPARE(kept.join(','), q("select string_agg(tgrelid::regclass::text, ',' order by tgrelid::regclass::text) "
                                   "from pg_trigger where tgname = 'zz_history'"));
        // without collects lists with no history table. uncovered collects lists naming a table
        // the server keeps no history for.
        QStringList without, uncovered;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *l = qobject_cast<TListScreen *>(w)) {
                const QString table = l->grid()->historyTable();
                if (table.isEmpty())
                    without << l->objectName();
                else if (!kept.contains(table))
                    uncovered << l->objectName() + ": " + table;
                else
                    QCOMPARE(l->grid()->historyAction()->shortcut(), QKeySequence("Ctrl+H"));
            }
        without.sort();
        // Exactly these four lists offer no history.
        QCOMPARE(without.join(','), QString("Form46,Form59,Form70,Form74"));
        QVERIFY2(uncovered.isEmpty(), qPrintable(uncovered.join('\n')));

        QStringList first;
        // Ctrl+H is typed in the search box while row 12 is selected.
        ans->onModal("Form5", drive([&] {
            QVERIFY(Form5->list()->locate("id", 12));
            QApplication::setActiveWindow(Form5);
            Form5->Edit1->setFocus();
            QTest::keyClick(Form5->Edit1, Qt::Key_H, Qt::ControlModifier);
        }));
        ans->onModal("FormHistory", [&](QDialog *d) {
            auto *f = static_cast<THistoryForm *>(d);
            first << d->windowTitle();
            for (const char *field : {"who", "action", "op", "field", "was", "now_is"})
                first << zdb::cellString(f->changes->cell(0, QString::fromLatin1(field)));
        });
        Form5->ShowModal();
        // The first row is person 12's insertion by sys, with an empty action because a script
        // wrote it.
        QCOMPARE(first.join('|'), QString("История: Сотрудник №12|sys||Добавлена|ФИО||Сидоров Семён"));
        QVERIFY(TestDb::endProgramCase(t, ans));
        ans = std::make_unique<Answers>();
    }

    // The journal of changes: the administrators' and the economists' menu
    // item; a period, a user, a kind of record and a part of the action's
    // name choose the lines; the export holds what is shown.
    void journalOfChanges()
    {
        t->openProgram();
        for (const QString &g : Groups) {
            session().start("sys", g);
            Form1->FormShow();
            // Only the admin and econom groups get the menu item.
            QCOMPARE(Form1->menuItem("Журнал изменений")->isEnabled(), g == "admin" || g == "econom");
        }
        session().start("sys", "admin");
        Form1->FormShow();
        // A named action, so the action filter below can find it.
        QVERIFY(runAction(nullptr, QStringLiteral("Склад: Принять"), [&] {
            QSqlDatabase db = t->db();
            zdb::fetchAll(db, "select stk_stocks.accept_spec_in(711)");
        }));
        QString file;
        // Captures the exported file's path instead of opening it.
        TSpreadsheet::opener() = [&file](const QString &f) {
            file = f;
            return true;
        };
        QStringList seen;
        ans->onModal("FormChanges", [&](QDialog *) {
            TChangeJournal *j = ChangeJournal;
            const int all = j->changes->recordCount();
            QVERIFY(all > 20);
            // Part of the name is matched without regard to case: "склад: прин" finds "Склад:
            // Принять".
            j->ActionEdit->setText("склад: прин");
            j->Button1->click();
            QCOMPARE(j->changes->recordCount(), 4);
            for (int r = 0; r < 4; ++r)
                seen << zdb::cellString(j->changes->cell(r, "record")) + " | "
                            + zdb::cellString(j->changes->cell(r, "op")) + " | "
                            + zdb::cellString(j->changes->cell(r, "what"));
            // The box item's data holds the table name.
            j->TableBox->setCurrentIndex(j->TableBox->findData("stk_stocks.spec_in"));
            j->Button1->click();
            QCOMPARE(j->changes->recordCount(), 1);
            QCOMPARE(zdb::cellString(j->changes->cell(0, "who")), QString("sys"));
            QCOMPARE(zdb::cellString(j->changes->cell(0, "what")), QString("Принята: нет → да"));
            // Exports what is shown, with the table filter still on.
            j->Button3->click();
            j->ActionEdit->clear();
            j->TableBox->setCurrentIndex(0);
            // A period wholly in the future leaves no lines.
            j->DateFrom->setDate(QDate::currentDate().addDays(1));
            j->DateTo->setDate(QDate::currentDate().addDays(2));
            j->Button1->click();
            QCOMPARE(j->changes->recordCount(), 0);
        });
        Form1->menuItem("Журнал изменений")->trigger();
        QCOMPARE(ans->firstError(), QString());
        seen.sort();
        // ui::localDecimal supplies the decimal separator, so the price reads 50 followed by it
        // and 277778.
        QCOMPARE(seen, QStringList({"Остаток на складе | Изменена | Остаток: 85 → 90",
                                    "Остаток на складе | Изменена | Цена: 50 → 50" + ui::localDecimal(".277778"),
                                    "Строка прихода | Изменена | Принята: нет → да",
                                    "ТМЦ | Изменена | Себестоимость: 50 → 50" + ui::localDecimal(".277778")}));
        const xlsx::Sheet sheet = xlsx::read(file);
        QVERIFY(sheet.ok);
        // The header row is row 3, so the first data line is row 4.
        QCOMPARE(sheet.cells.value("A3").text, QString("Когда"));
        QCOMPARE(sheet.cells.value("D4").text, QString("Строка прихода"));
        QCOMPARE(sheet.cells.value("G4").text, QString("Принята: нет → да"));
        // Restores the default opener for later cases.
        TSpreadsheet::opener() = nullptr;
        QVERIFY(TestDb::endProgramCase(t, ans));
        ans = std::make_unique<Answers>();
    }
};

QTEST_MAIN(TstHistory)
#include "tst_history.moc"
