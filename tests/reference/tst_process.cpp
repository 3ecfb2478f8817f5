// Operation kinds, technological processes and their operations: the process
// list, the process editor with its pickers and the operation dialog, driven
// through the real screens on a demo database.
#include "tst_items_fixture.h"
#include "tests/support/shown.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

using namespace items_test;

namespace {

// The editor's group box title starts with this; once a process is saved its id follows, e.g. id
// 12 gives "Техпроцесс № 12", and the concurrency test cuts Header.size() characters off the title
// to read the id back.
const QString Header = QStringLiteral("Техпроцесс № ");

// Inserts processes over a connection of its own until told to stop.
class OtherUser : public QThread {
public:
    // Keeps the TestDb pointer without owning it; the TestDb has to outlive the thread, which
    // reads it only in run().
    explicit OtherUser(const TestDb *db) : m_db(db) {}
    // Set to 1 by the test thread; run() checks it with an acquire load before each insert, so at
    // most one insert follows the request to stop.
    QAtomicInt stop = 0;
    // Counts successful inserts; after wait() the test requires more than 3, so that the other
    // user really ran alongside the three saves.
    QAtomicInt inserted = 0;
    // The id returned by the latest insert, published with a release store so the test thread can
    // read it while this thread keeps running.
    QAtomicInt lastId = 0;
    // Written only in run() and read only after wait(), which orders the two; it stays empty when
    // every insert succeeded.
    QString failure;

protected:
    void run() override
    {
        {
            // The inner block destroys the QSqlQuery and QSqlDatabase before removeDatabase is
            // called below, because Qt expects a connection to be out of use when it is removed.
            QSqlDatabase c = m_db->openExtra(QStringLiteral("other_user"));
            QSqlQuery q(c);
            // n numbers the captions "Другой 1", "Другой 2", …; the loop ends on a stop request or
            // on the first failing insert.
            for (int n = 1; !stop.loadAcquire(); ++n) {
                // "returning id" hands back the new row's id in the same statement, and q.next()
                // moves onto that single row; a failed exec or a missing row both count as a
                // failure.
                if (!q.exec(QStringLiteral("insert into mnf_proc_tech.proc_tech(s_caption, id_inventory_items, id_gds) "
                                           "values ('Другой %1', 0, 0) returning id").arg(n))
                    || !q.next()) {
                    // Keeps the server's error text for the test's QVERIFY2 and ends the loop.
                    failure = q.lastError().text();
                    break;
                }
                lastId.storeRelease(q.value(0).toInt());
                inserted.fetchAndAddRelease(1);
                // The short pause still lets many inserts land inside each 0.2 s slowed editor
                // insert.
                msleep(5);
            }
        }
        // Runs after the connection objects are gone, so the name "other_user" can be reused.
        QSqlDatabase::removeDatabase(QStringLiteral("other_user"));
    }

private:
    const TestDb *m_db;
};

} // namespace

// Every case runs the real screens against the demo database passed to ProgramCase.
class TstProcess : public ProgramCase {
    Q_OBJECT
public:
    TstProcess() : ProgramCase(TestDb::Demo) {}

private:
    // Shows the process list from the main menu and runs the steps in it.
    void inProcessList(const std::function<void()> &steps)
    {
        // Stays false if the process list never opened, so the QVERIFY after the trigger fails
        // instead of passing silently.
        bool ran = false;
        // The handler is set before the menu fires because the menu action opens the list as a
        // modal dialog and returns only after it closes; the steps therefore run while the list is
        // open.
        ans->onEveryModal("Form4", [&](QDialog *) {
            ran = true;
            steps();
        });
        Form1->menuItem("Техпроцессы")->trigger();
        QVERIFY(ran);
    }

    // Opens the editor on an existing process ("Изменить") or a new one.
    void inEditor(const QString &process, const std::function<void()> &steps)
    {
        // Same pattern one level deeper: the editor's handler is registered first, then the list
        // is opened and its button opens the editor modally.
        bool ran = false;
        ans->onEveryModal("Form33", [&](QDialog *) {
            ran = true;
            steps();
        });
        inProcessList([&] {
            // An empty name (callers pass {}) means a new process through Button1; any other name
            // must be found in the list first.
            if (process.isEmpty()) {
                Form4->Button1->click();
            } else {
                // locate makes that row current, and Button2 then edits the current row.
                QVERIFY(DataModule6->proc_tech->locate("s_caption", process));
                Form4->Button2->click();
            }
        });
        QVERIFY(ran);
    }

    // Picks a row of the item list shown by the editor's "..." button.
    void pickFrom(const QString &screen, const QString &marka, const std::function<void()> &check = {})
    {
        // Captures by value because the handler only runs later, when the caller clicks the
        // editor's "..." button; references to marka and check would dangle by then.
        ans->onEveryModal(screen, [=](QDialog *d) {
            // Form3 browses DataModule6's inventory_items, while any other screen name is taken as
            // Form303, which has its own query.
            auto *items = screen == "Form3" ? DataModule6->inventory_items : Form303->inventory_items;
            if (check)
                check();
            // After the caller's checks, the wanted row is made current and Button2 picks it.
            QVERIFY(items->locate("marka", marka));
            d->findChild<QPushButton *>("Button2")->click();
        });
    }

    // Adds an operation through the dialog: kind by the picker, state, price typed.
    void addOperation(const QString &kind, const QVariant &state, const QString &price, QString *proposed = nullptr)
    {
        // Picks the kind when Form10's Button4 opens the kind picker; with an empty kind that
        // button is never clicked, so this handler does not run.
        ans->onEveryModal("Form8", [=](QDialog *) {
            QVERIFY(DataModule6->operation_type->locate("s_caption", kind));
            Form8->Button2->click();
        });
        ans->onEveryModal("Form10", [=](QDialog *) {
            // Captures the position the dialog proposes before anything is changed.
            if (proposed)
                *proposed = Form10->Edit1->text();
            // Leaving the kind unpicked is how the "no kind" cases reach the dialog's check.
            if (!kind.isEmpty())
                Form10->Button4->click();
            // An invalid QVariant leaves the result unchosen, which is the "no result" case.
            Form10->cb_operation_state->setKeyValue(state);
            // Typed key by key so the price box's own input filtering applies; "8,5" is accepted
            // and later shows as 8.50.
            typeKeys(Form10->Edit3, price);
            Form10->Button3->click();
        });
        // Opens the operation dialog; both handlers above are registered before this click.
        Form33->Button1->click();
    }

    // Reads the id of the process with this exact caption.
    int processId(const QString &caption) const
    {
        return q(QString("select id from mnf_proc_tech.proc_tech where s_caption = '%1'").arg(caption)).toInt();
    }

private slots:
    // ------------------------------------------------------------ operation kinds

    void operationKindsMaintenance()
    {
        // Every question is answered Yes: first the refused delete and then the accepted one.
        ans->answerEveryQuestion(QMessageBox::Yes);   // the deletes are confirmed
        bool searchHidden = false;
        int rowBefore = 0, rowAfter = 0;
        QStringList filled;
        ans->onEveryModal("Form8", [&](QDialog *) {
            zdb::Query *list = DataModule6->operation_type;
            // The search box is hidden when the kinds list comes from the menu rather than as a
            // picker.
            searchHidden = Form8->Edit1->isHidden();
            // Tag 1 marks an added kind; the padded name and the quote in the description must
            // still give exactly one row found as "Зачистка".
            ans->onEveryModal("Form9", [&](QDialog *) {
                QCOMPARE(Form9->Tag, 1);
                Form9->Edit1->setText("  Зачистка ");
                Form9->Edit2->setText("Зачистка швов 'вручную'");
                Form9->Button1->click();
            });
            Form8->Button1->click();
            QVERIFY(list->locate("s_caption", "Гибка"));
            // The row number before editing, compared afterwards to show that the edit keeps the
            // current row in place.
            rowBefore = list->recNo();
            // Tag 2 marks editing; the dialog comes filled from the current row, which the test
            // checks against "Гибка" and its description.
            ans->onEveryModal("Form9", [&](QDialog *) {
                QCOMPARE(Form9->Tag, 2);
                filled = QStringList{Form9->Edit1->text(), Form9->Edit2->text()};
                Form9->Edit1->setText("Гибка листа");
                Form9->Button1->click();
            });
            Form8->Button2->click();
            rowAfter = list->recNo();
            QCOMPARE(list->asString("s_caption"), QString("Гибка листа"));
            // Used by operations: the server refuses.
            Form8->Button3->click();
            // The new kind is unused, so this delete succeeds after the third message, its
            // question.
            QVERIFY(list->locate("s_caption", "Зачистка"));
            Form8->Button3->click();
            QVERIFY(!list->locate("s_caption", "Зачистка"));
        });
        Form1->menuItem("Операции")->trigger();
        QVERIFY(searchHidden);
        QCOMPARE(filled, QStringList({"Гибка", "Гибка на листогибочном прессе"}));
        QCOMPARE(rowAfter, rowBefore);
        // Three messages: the first question, the server's error, and the second question.
        QCOMPARE(ans->messages.size(), 3);
        QCOMPARE(ans->messages[0].text, QString("Удалить строку?"));
        QCOMPARE(ans->messages[1].caption, QString("Ошибка"));
        QCOMPARE(q("select count(*) from mnf_operation.operation_type where s_caption = 'Гибка листа'"), QString("1"));
        QCOMPARE(q("select count(*) from mnf_operation.operation_type where s_caption = 'Зачистка'"), QString("0"));
    }

    void operationKindNeedsName()
    {
        bool stayed = false;
        ans->onEveryModal("Form9", [&](QDialog *) {
            // A name of spaces counts as empty: the dialog refuses to save and stays open, which
            // is checked right after the click.
            Form9->Edit1->setText("   ");
            Form9->Button1->click();
            stayed = Form9->isVisible();
        });
        // From the menu, Button1 opens the add dialog whose handler is above.
        ans->onEveryModal("Form8", [&](QDialog *) { Form8->Button1->click(); });
        Form1->menuItem("Операции")->trigger();
        QVERIFY(stayed);
        QCOMPARE(messageTexts(), QStringList{"Все поля должны быть заполнены!"});
    }

    void kindPickerSearches()
    {
        QStringList found;
        ans->onEveryModal("Form8", [&](QDialog *) {
            // Opened as a picker from the operation dialog: search box shown and focused, Button2
            // as default, add and delete hidden.
            QVERIFY(Form8->Edit1->isVisible());
            QCOMPARE(Form8->focusWidget(), static_cast<QWidget *>(Form8->Edit1));
            QVERIFY(Form8->Button2->isDefault());
            QVERIFY(Form8->Button1->isHidden() && Form8->Button3->isHidden());
            // Typing "С" narrows the kinds to "Сборка" and "Сварка"; Down moves from the first to
            // the second, and Return picks it.
            typeKeys(Form8->Edit1, "С");
            found = column(DataModule6->operation_type, "s_caption");
            QTest::keyClick(Form8->Edit1, Qt::Key_Down);
            QTest::keyClick(Form8->Edit1, Qt::Key_Return);   // the default button picks
        });
        // Button4 of the operation dialog opens the picker; the chain is editor, operation dialog,
        // then picker.
        ans->onEveryModal("Form10", [&](QDialog *) { Form10->Button4->click(); });
        inEditor("Изготовление скобы СК-50", [&] { Form33->Button1->click(); });
        QCOMPARE(found, QStringList({"Сборка", "Сварка"}));
        QCOMPARE(Form10->Edit2->text(), QString("Сварка"));
        // Besides the shown name, the dialog holds the picked kind's id in type_id.
        QCOMPARE(Form10->type_id, q("select id from mnf_operation.operation_type where s_caption = 'Сварка'").toInt());
        // The picker's mode is put back with everything else the pick changed
        // (it used to stay 1 for whoever opened the list next).
        QCOMPARE(Form8->Tag, 0);
    }

    // ------------------------------------------------------------ new process

    void newProcessTakesOperationsOnlyOnceSaved()
    {
        ans->answerEveryQuestion(QMessageBox::Yes);   // "Сохранить изменения?" is answered Yes
        QString captionBefore, captionAfter, total, proposed;
        QList<bool> buttonsBefore, buttonsAfter;
        QStringList productList, blankList, ops;
        // -1 cannot match the expected 0, so a handler that never ran fails the check.
        int tagAfter = -1;
        bool pickerPrepared = false;
        inEditor({}, [&] {
            TForm33 *e = Form33;
            // Tag 1 marks a new process: no id yet, so the four operation buttons start disabled
            // and the operation list is empty.
            QCOMPARE(e->Tag, 1);
            captionBefore = e->GroupBox1->title();
            for (QPushButton *b : {e->Button1, e->Button2, e->Button3, e->Button4})
                buttonsBefore << b->isEnabled();
            QCOMPARE(DataModule6->operation->recordCount(), 0);

            // As product picker, Form3 gets Tag 33, loses add, delete and the "..." cell, and
            // shows "Выбрать"; its list holds products only.
            pickFrom("Form3", "Кронштейн КР-300", [&] {
                pickerPrepared = Form3->Tag == 33 && Form3->Button1->isHidden() && Form3->Button3->isHidden()
                    && Form3->Button2->text() == "Выбрать" && !Form3->DBGridEh1->ellipsisButton();
                productList = column(DataModule6->inventory_items, "marka");
                QVERIFY(DataModule6->inventory_items->locate("marka", "Кронштейн КР-300"));
                QCOMPARE(DataModule6->inventory_items->asString("s_ral"), QString("Да"));
            });
            // Button5 opens the product picker; the product fills both the product box and the
            // name box, which the name below then overrides.
            e->Button5->click();
            QCOMPARE(e->Edit2->text(), QString("Кронштейн КР-300"));
            QCOMPARE(e->Edit3->text(), QString("Кронштейн КР-300"));
            QCOMPARE(e->product_id, itemId(*t, "Кронштейн КР-300"));

            // As blank picker, Form3 gets Tag 3 and lists items the product picker leaves out,
            // such as the sheet.
            pickFrom("Form3", "Заготовка кронштейна ЗК-300", [&] {
                QCOMPARE(Form3->Tag, 3);
                blankList = column(DataModule6->inventory_items, "marka");
            });
            e->Button7->click();
            QCOMPARE(e->Edit4->text(), QString("Заготовка кронштейна ЗК-300"));
            QCOMPARE(e->blank_id, itemId(*t, "Заготовка кронштейна ЗК-300"));

            e->Edit3->setText("Кронштейн КР-300, вариант Б");
            // Button6 saves after the "Сохранить изменения?" question; the saved editor then shows
            // the new id, switches Tag to 0 and enables the operation buttons.
            e->Button6->click();
            captionAfter = e->GroupBox1->title();
            tagAfter = e->Tag;
            for (QPushButton *b : {e->Button1, e->Button2, e->Button3, e->Button4})
                buttonsAfter << b->isEnabled();

            // With no operations yet, the proposed position is 1; the price "8,5" becomes 8.5 on
            // the server and the total 8.50.
            addOperation("Гибка", 1, "8,5", &proposed);
            ops = column(DataModule6->operation, "s_type");
            total = e->DBText1->text();
        });
        // Before saving, the title is the bare prefix with no id.
        QCOMPARE(captionBefore, Header);
        QCOMPARE(buttonsBefore, QList<bool>({false, false, false, false}));
        QVERIFY(pickerPrepared);
        QVERIFY(!productList.contains("Лист г/к 2 мм Ст3сп 1250х2500"));   // class 0 is no product
        QVERIFY(productList.contains("Полка стеллажная ПС-800"));
        QVERIFY(blankList.contains("Лист г/к 2 мм Ст3сп 1250х2500"));
        QCOMPARE(messageTexts(), QStringList{"Сохранить изменения?"});
        // The question's caption, compared exactly as the program spells it.
        QCOMPARE(ans->messages[0].caption, QString("Сохраннение"));
        const int id = processId("Кронштейн КР-300, вариант Б");
        QVERIFY(id > 0);
        QCOMPARE(captionAfter, Header + QString::number(id));
        QCOMPARE(tagAfter, 0);
        QCOMPARE(buttonsAfter, QList<bool>({true, true, true, true}));
        QCOMPARE(proposed, QString("1"));
        QCOMPARE(ops, QStringList{"Гибка"});
        QCOMPARE(total, shown("8.50"));
        // The saved row holds the picked product and blank, not names.
        QCOMPARE(q(QString("select id_inventory_items || ' ' || id_gds from mnf_proc_tech.proc_tech where id = %1").arg(id)),
                 QString("%1 %2").arg(itemId(*t, "Кронштейн КР-300")).arg(itemId(*t, "Заготовка кронштейна ЗК-300")));
        // The operation stores price 8.5, state 1, position 1, and the process's product id copied
        // into its own id_inventory_items.
        QCOMPARE(q(QString("select price::float8 || ' ' || id_state || ' ' || orderby || ' ' || id_inventory_items "
                                  "from mnf_operation.operation where id_proc_tech = %1").arg(id)),
                 QString("8.5 1 1 %1").arg(itemId(*t, "Кронштейн КР-300")));
        // The pickers leave the lists as the menu expects them.
        QVERIFY(Form3->Button1->isVisibleTo(Form3) && Form3->Button3->isVisibleTo(Form3));
        // Once the editor closes, Form3 is back in its menu mode: "Изменить", the "..." cell, Tag
        // 0.
        QCOMPARE(Form3->Button2->text(), QString("Изменить"));
        QVERIFY(Form3->DBGridEh1->ellipsisButton());
        QCOMPARE(Form3->Tag, 0);
        // The picker's query is reset to its standard SQL and closed; the kinds picker likewise
        // loses its default button and search box, and its query is closed.
        QCOMPARE(DataModule6->inventory_items->sql(), TDataModule6::inventoryItemsSql());
        QVERIFY(!DataModule6->inventory_items->isOpen());
        QVERIFY(!Form8->Button2->isDefault());
        QVERIFY(Form8->Edit1->isHidden());
        QVERIFY(!DataModule6->operation_type->isOpen());
    }

    void saveNeedsAllThreeBoxes()
    {
        const QString before = q("select count(*) from mnf_proc_tech.proc_tech");
        bool disabled = false;
        inEditor({}, [&] {
            // Only a name: saving is refused with the first message, and the operation button
            // stays disabled because nothing was saved.
            Form33->Edit3->setText("Без изделия");
            Form33->Button6->click();
            disabled = !Form33->Button1->isEnabled();
            // Only the product chosen: still refused.
            pickFrom("Form3", "Рама сварная РС-600");
            Form33->Button5->click();
            Form33->Button6->click();
        });
        QVERIFY(disabled);
        QCOMPARE(messageTexts(), QStringList({"Все поля должны быть заполнены.", "Все поля должны быть заполнены."}));
        QCOMPARE(ans->messages[0].caption, QString("Ошибка"));
        QCOMPARE(q("select count(*) from mnf_proc_tech.proc_tech"), before);
    }

    void operationNeedsProductAndBlank()
    {
        // Clearing the stored blank makes an existing process lack one, so Button1 refuses with a
        // message instead of opening the operation dialog.
        t->exec("update mnf_proc_tech.proc_tech set id_gds = 0 where s_caption = 'Изготовление скобы СК-50'");
        inEditor("Изготовление скобы СК-50", [&] { Form33->Button1->click(); });
        QCOMPARE(messageTexts(), QStringList{"Необходимо выбрать издение и материал."});
        // Only the list and the editor were shown, proving that Form10 never opened.
        QCOMPARE(ans->shown, QStringList({"Form4", "Form33"}));
    }

    // ------------------------------------------------------------ existing process

    void savingUnchangedAsksNothing()
    {
        bool closedByButton4 = false;
        inEditor("Изготовление опоры ОР-40", [&] {
            // An existing process shows its id in the title right away.
            QCOMPARE(Form33->GroupBox1->title(), Header + QString::number(processId("Изготовление опоры ОР-40")));
            // Nothing changed, so saving asks no question, and Button4 then closes the editor.
            Form33->Button6->click();
            Form33->Button4->click();
            closedByButton4 = !Form33->isVisible();
        });
        QVERIFY(ans->messages.isEmpty());
        QVERIFY(closedByButton4);
    }

    void changedNameIsSavedOnYes_data()
    {
        QTest::addColumn<int>("reply");
        QTest::addColumn<QString>("stored");
        // Yes stores the new name; No keeps the stored one.
        QTest::newRow("yes") << int(QMessageBox::Yes) << "Опора ОР-40, сварка и сборка";
        QTest::newRow("no") << int(QMessageBox::No) << "Изготовление опоры ОР-40";
    }
    void changedNameIsSavedOnYes()
    {
        QFETCH(int, reply);
        QFETCH(QString, stored);
        // Read before the edit, because the caption may change and would no longer find the row.
        const int id = processId("Изготовление опоры ОР-40");
        ans->answerEveryQuestion(reply);
        int asked = 0;
        inEditor("Изготовление опоры ОР-40", [&] {
            Form33->Edit3->setText("Опора ОР-40, сварка и сборка");
            Form33->Button6->click();
            Form33->Button6->click();   // asks again only when the first was refused
            asked = ans->messages.size();
        });
        // Yes: one question, and the second save has nothing left to ask. No: the change stays
        // pending, so the second save asks again.
        QCOMPARE(asked, reply == QMessageBox::Yes ? 1 : 2);
        QCOMPARE(q(QString("select s_caption from mnf_proc_tech.proc_tech where id = %1").arg(id)), stored);
    }

    void nextFreePosition_data()
    {
        QTest::addColumn<QList<int>>("positions");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("none") << QList<int>{} << "1";
        // The proposal is the highest position plus one, not the first gap: {1, 2, 5} gives 6
        // rather than 3, {3} gives 4, none gives 1.
        QTest::newRow("1, 2, 5") << QList<int>{1, 2, 5} << "6";
        QTest::newRow("3") << QList<int>{3} << "4";
    }
    void nextFreePosition()
    {
        QFETCH(QList<int>, positions);
        QFETCH(QString, proposed);
        // A fresh process with a product and a blank, so the operation dialog is allowed to open.
        t->exec("insert into mnf_proc_tech.proc_tech(s_caption, id_inventory_items, id_gds) select 'Пробный', "
                  "(select id from cmn_inventory_items.inventory_items where marka = 'Скоба крепёжная СК-50'), "
                  "(select id from cmn_inventory_items.inventory_items where marka = 'Лист г/к 2 мм Ст3сп 1250х2500')");
        // One operation per listed position, with the smallest kind id, state 1 and price 1.
        for (int p : positions)
            t->exec(QString("insert into mnf_operation.operation(id_proc_tech, id_type, id_state, id_inventory_items, "
                              "price, orderby) select pt.id, (select min(id) from mnf_operation.operation_type), 1, "
                              "pt.id_inventory_items, 1, %1 from mnf_proc_tech.proc_tech pt where s_caption = 'Пробный'")
                          .arg(p));
        QString seen;
        ans->onEveryModal("Form10", [&](QDialog *) {
            seen = Form10->Edit1->text();
            // A new operation starts with no kind and no result.
            QCOMPARE(Form10->Edit2->text(), QString());
            QCOMPARE(Form10->cb_operation_state->keyValue(), QVariant());
            QCOMPARE(Form10->cb_operation_state->count(), 2);   // the codes 0 and 1 only
            QCOMPARE(Form10->focusWidget(), static_cast<QWidget *>(Form10->Button3));   // "Записать" takes the focus
        });
        inEditor("Пробный", [&] { Form33->Button1->click(); });
        QCOMPARE(seen, proposed);
    }

    void changeOperation()
    {
        const int id = processId("Изготовление стойки СС-1800");
        int rowBefore = 0, rowAfter = 0;
        QString total;
        QStringList filled;
        QVariant state;
        ans->onEveryModal("Form8", [&](QDialog *) {
            // In picking mode a mouse click selects the "Сборка" row, and Return on the grid fires
            // the default button.
            QVERIFY(DataModule6->operation_type->locate("s_caption", "Сборка"));
            QTest::mouseClick(Form8->DBGrid1->viewport(), Qt::LeftButton, {},
                              Form8->DBGrid1->visualRect(Form8->DBGrid1->model()->index(DataModule6->operation_type->recNo() - 1, 0)).center());
            QTest::keyClick(Form8->DBGrid1, Qt::Key_Return);   // "Изменить" is the default button while picking
        });
        ans->onEveryModal("Form10", [&](QDialog *) {
            // The dialog is filled from the current operation: position 2, "Покраска", price 10.5
            // in local format.
            filled = QStringList{Form10->Edit1->text(), Form10->Edit2->text(), Form10->Edit3->text()};
            state = Form10->cb_operation_state->keyValue();
            Form10->Button4->click();
            // Moves the operation to position 7 with price 11,25, after switching its kind to
            // "Сборка" through the picker.
            Form10->Edit1->setText("7");
            Form10->Edit3->setText("11,25");
            Form10->Button3->click();
        });
        inEditor("Изготовление стойки СС-1800", [&] {
            zdb::Query *ops = DataModule6->operation;
            // Makes "Покраска" current so that Button2 edits it; the current row must stay the
            // same after the change.
            QVERIFY(ops->locate("s_type", "Покраска"));
            rowBefore = ops->recNo();
            Form33->Button2->click();
            rowAfter = ops->recNo();
            total = Form33->DBText1->text();
        });
        QCOMPARE(filled, shown(QStringList{"2", "Покраска", "10.5"}));
        QCOMPARE(state.toInt(), 1);
        QCOMPARE(rowAfter, rowBefore);
        QCOMPARE(total, shown("25.25"));   // 12 + 11.25 + 2
        // The changed row is found by its new position and now carries the new kind and price.
        QCOMPARE(q(QString("select ot.s_caption || ' ' || o.orderby || ' ' || o.price::float8 from "
                                  "mnf_operation.operation o join mnf_operation.operation_type ot on ot.id = o.id_type "
                                  "where o.id_proc_tech = %1 and o.orderby = 7").arg(id)),
                 QString("Сборка 7 11.25"));
    }

    void deletingAnOperationRecomputesTheTotal_data()
    {
        QTest::addColumn<int>("reply");
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("left");
        // The total is 47.00 before; Yes removes "Сварка" and leaves 29.00 over 3 rows, while No
        // leaves 47.00 over 4.
        QTest::newRow("yes") << int(QMessageBox::Yes) << "29.00" << 3;
        QTest::newRow("no") << int(QMessageBox::No) << "47.00" << 4;
    }
    void deletingAnOperationRecomputesTheTotal()
    {
        QFETCH(int, reply);
        QFETCH(QString, total);
        QFETCH(int, left);
        ans->answerEveryQuestion(reply);
        QString before, after;
        int rows = 0;
        inEditor("Изготовление полки ПС-800", [&] {
            before = Form33->DBText1->text();
            QVERIFY(DataModule6->operation->locate("s_type", "Сварка"));
            Form33->Button3->click();
            after = Form33->DBText1->text();
            rows = DataModule6->operation->recordCount();
        });
        QCOMPARE(before, shown("47.00"));
        // Deleting one operation asks the same question as deleting a whole process.
        QCOMPARE(ans->messages[0].text, QString("Удалить строку (будет удалена вся спецификация ТП)?"));
        QCOMPARE(ans->messages[0].caption, QString("Удаление"));
        QCOMPARE(after, shown(total));
        QCOMPARE(rows, left);
    }

    void operationInUseIsNotDeleted()
    {
        ans->answerEveryQuestion(QMessageBox::Yes);   // the delete is confirmed, then refused
        // A shift row pointing at operation 1 of the shelf process makes the server refuse that
        // operation's delete.
        t->exec("insert into accounts_dep.smena(data, o_id) select current_date, o.id from mnf_operation.operation o join "
                  "mnf_proc_tech.proc_tech p on p.id = o.id_proc_tech where p.s_caption = 'Изготовление полки ПС-800' "
                  "and o.orderby = 1");
        int rows = 0;
        inEditor("Изготовление полки ПС-800", [&] {
            QVERIFY(DataModule6->operation->locate("orderby", 1));
            Form33->Button3->click();
            rows = DataModule6->operation->recordCount();
        });
        // Two messages: the confirmation, then the error; all 4 operations remain.
        QCOMPARE(ans->messages.size(), 2);
        QCOMPARE(ans->messages[1].caption, QString("Ошибка"));
        QCOMPARE(rows, 4);
    }

    // An operation without its kind ("Операция") or its result ("Вид") is refused:
    // it used to be written with -1, counted in "Итого:" though never listed,
    // and would be copied into routes and pay.
    void operationWithoutKindOrResultIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariant>("state");
        // "no result": kind picked, result unchosen. "no kind": result 1, picker skipped.
        QTest::newRow("no result") << "Упаковка" << QVariant();
        QTest::newRow("no kind") << QString() << QVariant(1);
    }
    void operationWithoutKindOrResultIsRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QVariant, state);
        const QString before = q("select count(*) from mnf_operation.operation");
        QString total;
        inEditor("Изготовление скобы СК-50", [&] {
            addOperation(kind, state, "2");
            total = Form33->DBText1->text();
        });
        QCOMPARE(messageTexts(), QStringList{"Все поля должны быть заполнены!"});
        QCOMPARE(q("select count(*) from mnf_operation.operation"), before);
        // The total is unchanged, so the refused operation was counted nowhere.
        QCOMPARE(total, shown("4.10"));   // 1.5 + 2.2 + 0.4
    }

    void operationWithoutKindHasNoStaleKind()
    {
        // A kind chosen for an earlier operation does not stick to the next one:
        // the next one without a kind is refused, not written with the old kind.
        inEditor("Изготовление скобы СК-50", [&] {
            // The first operation is saved with "Сварка"; the second skips the picker and must be
            // refused.
            addOperation("Сварка", 1, "1");
            addOperation(QString(), 1, "3");
        });
        // The process's own operations sit at positions up to 3, so above 3 only the new ones
        // appear; a single "Сварка" id means the second wrote no row.
        QCOMPARE(q(QString("select string_agg(id_type::text, ',' order by orderby) from mnf_operation.operation "
                                  "where id_proc_tech = %1 and orderby > 3").arg(processId("Изготовление скобы СК-50"))),
                 q("select id from mnf_operation.operation_type where s_caption = 'Сварка'"));
        QCOMPARE(messageTexts(), QStringList{"Все поля должны быть заполнены!"});
    }

    // A position below 0 is refused; 0 is a position like any other.
    void negativePositionIsRefused()
    {
        const QString before = q("select count(*) from mnf_operation.operation");
        ans->onEveryModal("Form10", [&](QDialog *) {
            // "-3" is refused with its own message, and the dialog stays open.
            Form10->Edit1->setText("-3");
            Form10->Button3->click();
            QVERIFY(Form10->isVisible());
        });
        inEditor("Изготовление скобы СК-50", [&] { Form33->Button1->click(); });
        QCOMPARE(messageTexts(), QStringList{"Поле «№ по порядку»: число не может быть отрицательным"});
        QCOMPARE(q("select count(*) from mnf_operation.operation"), before);
    }

    void operationDialogRefusesBadInput_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("message");
        // A blank position counts as empty; text that is not a number is quoted back in the
        // message for its field.
        QTest::newRow("no position") << " " << "1" << "Все поля должны быть заполнены!";
        QTest::newRow("position not a number") << "2); drop table x; --" << "1" << "Поле «№ по порядку»: «2); drop table x; --» не является числом";
        QTest::newRow("price not a number") << "4" << "1,2,3" << "Поле «Цена»: «1,2,3» не является числом";
    }
    void operationDialogRefusesBadInput()
    {
        QFETCH(QString, position);
        QFETCH(QString, price);
        QFETCH(QString, message);
        const QString before = q("select count(*) from mnf_operation.operation");
        bool stayed = false;
        QString typedLetters;
        ans->onEveryModal("Form10", [&](QDialog *) {
            // Letters typed into the price box are not accepted, so it stays empty. The values set
            // with setText below bypass that key filtering and reach the save check.
            typeKeys(Form10->Edit3, "цена");
            typedLetters = Form10->Edit3->text();
            Form10->Edit1->setText(position);
            Form10->Edit3->setText(price);
            Form10->Button3->click();
            stayed = Form10->isVisible();
        });
        inEditor("Изготовление скобы СК-50", [&] { Form33->Button1->click(); });
        QVERIFY(typedLetters.isEmpty());
        QVERIFY(stayed);
        QCOMPARE(messageTexts(), QStringList{message});
        QCOMPARE(q("select count(*) from mnf_operation.operation"), before);
    }

    // ------------------------------------------------------------ the list

    static QStringList ids(const char *numbers) { return QString(numbers).split(' '); }
    void titleClicksToggleTheSort_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("first");    // after one click
        QTest::addColumn<QStringList>("second");   // after the second
        // The numbers of the processes top to bottom: a title sorts one way,
        // then the other.
        QTest::newRow("Номер") << "id" << ids("10 9 8 7 6 5 4 3 2 1") << ids("1 2 3 4 5 6 7 8 9 10");
        // The list opens sorted by product; each title's first click sorts one way and the second
        // the other, by the ids listed.
        QTest::newRow("Изделие") << "s_ii" << ids("8 6 10 7 9 5 3 2 4 1") << ids("1 4 2 3 5 9 7 10 6 8");
        QTest::newRow("Наименование") << "s_caption" << ids("8 6 10 7 9 5 3 4 2 1") << ids("1 2 4 3 5 9 7 10 6 8");
        QTest::newRow("Цена") << "full_price" << ids("10 7 8 5 3 9 2 6 1 4") << ids("4 1 6 2 3 9 5 8 7 10");
        // The material's title does not sort: the rows stay as the list opened, by product.
        QTest::newRow("Материал") << "s_gds" << ids("1 4 2 3 5 9 7 10 6 8") << ids("1 4 2 3 5 9 7 10 6 8");
    }
    void titleClicksToggleTheSort()
    {
        QFETCH(QString, field);
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QList<QStringList> seen;
        QStringList prices;
        inProcessList([&] {
            // Two clicks on the same title, recording the ids in display order and the top row's
            // price after each click.
            for (int i = 0; i < 2; ++i) {
                clickTitle(Form4->DBGridEh1, field);
                seen << shown(Form4->DBGridEh1, "id");
                prices << shown(Form4->DBGridEh1, "full_price").first();
            }
        });
        QCOMPARE(seen.value(0), first);
        QCOMPARE(seen.value(1), second);
        // Highest price first after the first click, lowest first after the second.
        if (field == "full_price")
            QCOMPARE(prices, shown(QStringList{"69.00", "2.80"}));   // the frame first, the blank of the support last
    }

    void searchByProduct()
    {
        inProcessList([&] {
            zdb::Query *list = DataModule6->proc_tech;
            // "заг" leaves 4 processes, and the lowercase input still matches; typing on narrows
            // to one, and clearing brings back all 10.
            typeKeys(Form4->Edit1, "заг");
            QCOMPARE(list->recordCount(), 4);
            typeKeys(Form4->Edit1, "отовка п");
            QCOMPARE(column(list, "s_caption"), QStringList{"Вырубка заготовки полки ЗП-800"});
            Form4->Edit1->clear();
            QCOMPARE(list->recordCount(), 10);
        });
    }

    void deleteProcessTakesItsOperations()
    {
        ans->answerEveryQuestion(QMessageBox::Yes);   // the delete is confirmed
        const int id = processId("Изготовление рамы РС-600");
        inProcessList([&] {
            // Found before and gone after the confirmed delete.
            QVERIFY(DataModule6->proc_tech->locate("id", id));
            Form4->Button3->click();
            QVERIFY(!DataModule6->proc_tech->locate("id", id));
        });
        QCOMPARE(messageTexts(), QStringList{"Удалить строку (будет удалена вся спецификация ТП)?"});
        // No operation of the deleted process is left on the server.
        QCOMPARE(q(QString("select count(*) from mnf_operation.operation where id_proc_tech = %1").arg(id)), QString("0"));
    }

    // ------------------------------------------------------------ from the item list

    void processOfAnItemFromTheItemList()
    {
        ans->answerEveryQuestion(QMessageBox::Yes);   // "Сохранить изменения?" is answered Yes
        const int frame = itemId(*t, "Рама сварная РС-600");
        QStringList blanks, afterSave, searched;
        int tag = -1;
        bool productButton = true;
        QString blankScreenAfterSave;
        // Opened from an item, the list holds only that item's processes: "Кр" finds none,
        // clearing shows its single one; Button1 then adds another.
        ans->onEveryModal("Form4", [&](QDialog *) {
            zdb::Query *list = DataModule6->proc_tech;
            typeKeys(Form4->Edit1, "Кр");   // another product's name: none of this item's
            searched << QString::number(list->recordCount());
            Form4->Edit1->clear();
            searched << QString::number(list->recordCount());
            Form4->Button1->click();
            afterSave = column(list, "s_caption");
        });
        ans->onEveryModal("Form33", [&](QDialog *) {
            TForm33 *e = Form33;
            // Tag 11 marks a new process for a given item: the product is preset and its picker
            // button disabled.
            tag = e->Tag;
            productButton = e->Button5->isEnabled();
            QCOMPARE(e->Edit2->text(), QString("Рама сварная РС-600"));
            QCOMPARE(e->product_id, frame);
            // Here the blank picker is Form303 with Tag 3, and none of its rows has id_type 1 or
            // 3.
            pickFrom("Form303", "Труба профильная 40х20х2", [&] {
                QCOMPARE(Form303->Tag, 3);
                QCOMPARE(Form303->Button2->text(), QString("Выбрать"));
                zdb::Query *items = Form303->inventory_items;
                for (int r = 0; r < items->recordCount(); ++r)
                    blanks << items->cell(r, "id_type").toString();
            });
            e->Button7->click();
            e->Edit3->setText("Рама РС-600 из трубы");
            e->Button6->click();
            // Once saved, it behaves like an ordinary process with Tag 0.
            QCOMPARE(e->Tag, 0);
            // Saved, it is an ordinary process; the item list is still open underneath.
            ans->shown.clear();
            pickFrom("Form303", "Труба ВГП 20х2,8");
            e->Button7->click();
            blankScreenAfterSave = ans->shown.value(0);
        });
        ans->onEveryModal("Form3", [&](QDialog *) {
            QVERIFY(DataModule6->inventory_items->locate("marka", "Рама сварная РС-600"));
            // Clicking the "..." cell of the frame's row opens the process list for that item.
            clickEllipsis(Form3->DBGridEh1);
        });
        Form1->menuItem("ТМЦ")->trigger();
        QCOMPARE(searched, QStringList({"0", "1"}));
        QCOMPARE(tag, 11);
        QVERIFY(!productButton);
        QVERIFY(!blanks.isEmpty());
        QVERIFY(!blanks.contains("1") && !blanks.contains("3"));
        QCOMPARE(blankScreenAfterSave, QString("Form303"));
        QCOMPARE(afterSave, QStringList({"Изготовление рамы РС-600", "Рама РС-600 из трубы"}));
        QCOMPARE(q("select id_inventory_items || ' ' || id_gds from mnf_proc_tech.proc_tech where s_caption = "
                          "'Рама РС-600 из трубы'"),
                 QString("%1 %2").arg(frame).arg(itemId(*t, "Труба профильная 40х20х2")));
    }

    // ------------------------------------------------------------ two users at once

    void concurrentInsertsKeepTheirOwnIds()
    {
        ans->answerEveryQuestion(QMessageBox::Yes);   // "Сохранить изменения?" is answered Yes
        // Each insert of the editor waits a little inside the server, so the
        // other user's inserts fall between it and anything read after it.
        t->exec("create function pg_temp_slow() returns trigger language plpgsql as $$ begin "
                  "if new.s_caption like 'Редактор%' then perform pg_sleep(0.2); end if; return new; end $$");
        t->exec("create trigger slow_editor after insert on mnf_proc_tech.proc_tech for each row execute function pg_temp_slow()");
        OtherUser other(t);
        // Started before the first save so that its inserts run through all three.
        other.start();
        QList<int> editorIds, captions;
        QList<int> otherAfter;
        for (int n = 1; n <= 3; ++n) {
            inEditor({}, [&] {
                TForm33 *e = Form33;
                // The ids and boxes are set directly, without the pickers.
                e->product_id = itemId(*t, "Скоба крепёжная СК-50");
                e->blank_id = itemId(*t, "Лист г/к 2 мм Ст3сп 1250х2500");
                e->Edit2->setText("Скоба крепёжная СК-50");
                e->Edit4->setText("Лист г/к 2 мм Ст3сп 1250х2500");
                e->Edit3->setText(QString("Редактор %1").arg(n));
                e->Button6->click();
                editorIds << e->proc_tech_id;
                captions << e->GroupBox1->title().mid(Header.size()).toInt();
                // The other user's latest id, read right after the save; it must exceed the
                // editor's id, proving an insert fell between.
                otherAfter << other.lastId.loadAcquire();
            });
        }
        // Stops the thread and waits for it before failure and inserted are read.
        other.stop.storeRelease(1);
        other.wait();
        QVERIFY2(other.failure.isEmpty(), qPrintable(other.failure));
        QVERIFY(other.inserted.loadAcquire() > 3);
        for (int n = 1; n <= 3; ++n) {
            const int id = processId(QString("Редактор %1").arg(n));
            // Both the editor's proc_tech_id and the id in its title equal the row actually stored
            // under its own caption.
            QCOMPARE(editorIds[n - 1], id);
            QCOMPARE(captions[n - 1], id);
            QVERIFY2(otherAfter[n - 1] > id, "the other user inserted while the editor saved");
        }
    }
};

// QTEST_MAIN supplies main() and runs every private slot; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstProcess)
#include "tst_process.moc"
