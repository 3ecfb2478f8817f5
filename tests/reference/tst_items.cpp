// Nomenclature kinds and inventory items: the kind list with its dialog and
// cell button, the item list (search, title sorts, maintenance) and the item
// dialog, driven through the real screens on a demo database.
#include "tst_items_fixture.h"
#include "tests/support/shown.h"

using namespace items_test;

// Tests the nomenclature kind list, the inventory item list and the item dialog by driving the
// program's own screens against a demo database and then checking the tables with SQL. Each test
// registers handlers with ans->onEveryModal for the dialogs it expects, then triggers a main-menu
// item or a pick; the handlers run inside the modal dialogs and record what they see. The checks
// run after the menu call returns. The helpers inItemList, addItem and fillValid hold the usual
// path: menu "ТМЦ" opens Form3, "Добавить" opens Form7, and the three fields that saving needs are
// filled in. Messages and the names of shown dialogs collect in ans, so later checks can count and
// compare them.
class TstItems : public ProgramCase {
    Q_OBJECT
public:
    TstItems() : ProgramCase(TestDb::Demo) {}

private:
    // Shows the item list from the main menu and runs the test's steps in it.
    void inItemList(const std::function<void()> &steps)
    {
        // Set by the handler. If the menu did not show Form3, the steps never ran and the check
        // below fails.
        bool ran = false;
        ans->onEveryModal(QStringLiteral("Form3"), [&](QDialog *) {
            ran = true;
            steps();
        });
        Form1->menuItem(QStringLiteral("ТМЦ"))->trigger();
        QVERIFY(ran);
    }

    // Adds an item through "Добавить" with the dialog filled by fill().
    void addItem(const std::function<void(TForm7 *)> &fill)
    {
        // The Form7 handler must be registered before the list is opened, because the dialog only
        // appears inside Form3's modal run, when Button1 is clicked.
        ans->onEveryModal(QStringLiteral("Form7"), [&](QDialog *) {
            fill(Form7);
            Form7->Button1->click();
        });
        inItemList([] { Form3->Button1->click(); });
    }

    // Fills the name and the two key fields that saving cannot do without, as
    // saveNeedsNameClassAndUnit shows. Tests then change only the field they are about.
    static void fillValid(TForm7 *d, const QString &name)
    {
        d->Edit1->setText(name);
        d->cb_operation_state->setKeyValue(0);
        d->cb_msm->setKeyValue(4);
    }

    // Counts every row of the items table. Tests compare it before and after a refused save or
    // delete to show that nothing was inserted.
    int itemCount() const { return q("select count(*) from cmn_inventory_items.inventory_items").toInt(); }

private slots:
    // ------------------------------------------------------------ picking

    // After a product was picked for a request line, the list opened from the
    // menu is the maintenance list again: Enter on the grid opens the item
    // dialog (it used to do nothing, the pick having taken the default button).
    void enterOnTheMenuListAfterAPick()
    {
        // This first Form3 handler serves the pick. It puts the cursor on the bracket and presses
        // Enter, which ends the pick with that row.
        ans->onEveryModal(QStringLiteral("Form3"), [](QDialog *) {
            QVERIFY(DataModule6->inventory_items->locate("marka", "Кронштейн КР-300"));
            QTest::keyClick(Form3->DBGridEh1, Qt::Key_Return);
        });
        // The filter keeps only items with tp_cnt above zero while picking. The second opening
        // below shows that the filter does not stay behind.
        PickOptions o;
        o.filter = QStringLiteral("tp_cnt>0");
        const auto picked = Form3->pick(44, o);
        QVERIFY(picked);
        QCOMPARE(picked->asString("marka").trimmed(), QString("Кронштейн КР-300"));

        QString opened;
        // Records the name that Form7 opens with, so the check can prove that Enter opened the
        // item under the cursor.
        ans->onEveryModal(QStringLiteral("Form7"), [&](QDialog *) { opened = Form7->Edit1->text(); });
        inItemList([] {
            // The whole list of 20 rows again. The pick's filter is gone.
            QCOMPARE(DataModule6->inventory_items->recordCount(), 20);
            QVERIFY(DataModule6->inventory_items->locate("marka", "Рама сварная РС-600"));
            QTest::keyClick(Form3->DBGridEh1, Qt::Key_Return);
        });
        QCOMPARE(opened, QString("Рама сварная РС-600"));
        // Two showings of Form3 (the pick, then the menu) and one of Form7. The pick itself opened
        // no item dialog.
        QCOMPARE(ans->shown, (QStringList{"Form3", "Form3", "Form7"}));
    }

    // A new item starts blank: nothing is left from the item viewed before.
    void newItemStartsBlankAfterAChange()
    {
        QStringList texts;
        QVariant kind, cls, unit;
        // An empty Form7 handler lets the change dialog for the frame open and close without
        // edits. Its fields are loaded but nothing is saved.
        ans->onEveryModal(QStringLiteral("Form7"), [](QDialog *) {});
        inItemList([] {
            QVERIFY(DataModule6->inventory_items->locate("marka", "Рама сварная РС-600"));
            Form3->Button2->click();
        });
        // Registered again for the Add that follows. It captures all six line edits and the three
        // key combos as the new dialog shows them.
        ans->onEveryModal(QStringLiteral("Form7"), [&](QDialog *) {
            for (QLineEdit *e : {Form7->Edit1, Form7->Edit2, Form7->Edit3, Form7->Edit4, Form7->Edit5, Form7->Edit6})
                texts << e->text();
            kind = Form7->combo_nomenclature->keyValue();
            cls = Form7->cb_operation_state->keyValue();
            unit = Form7->cb_msm->keyValue();
        });
        inItemList([] { Form3->Button1->click(); });
        // Six empty strings and three invalid keys: no text and no key is carried over from the
        // item that was opened before.
        QCOMPARE(texts, QStringList(6, QString()));
        QVERIFY(!kind.isValid() && !cls.isValid() && !unit.isValid());
    }

    // ------------------------------------------------------------ item dialog

    void paintUseSetsPaintFlag_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("ral");
        QTest::addColumn<QString>("stored");
        // A comma or a point both count as the decimal mark. Any use above zero stores ral as 1,
        // so "0,15" gives the row "1 0.15".
        QTest::newRow("0,15") << "0,15" << "1" << "0.15";
        QTest::newRow("0.2") << "0.2" << "1" << "0.2";
        // Empty, "0" and "0,00" all mean no paint, so both the flag and the amount are stored as
        // 0.
        QTest::newRow("empty") << "" << "0" << "0";
        QTest::newRow("zero") << "0" << "0" << "0";
        QTest::newRow("0,00") << "0,00" << "0" << "0";
    }
    void paintUseSetsPaintFlag()
    {
        QFETCH(QString, typed);
        QFETCH(QString, ral);
        QFETCH(QString, stored);
        addItem([&](TForm7 *d) {
            // Opened from the menu, the dialog has no kind chosen. Compare
            // kindCellButtonListsItsItemsAndPresetsTheKind, where a kind is preset.
            QCOMPARE(d->combo_nomenclature->keyValue(), QVariant());   // no kind preset from the menu
            fillValid(d, "Кронштейн угловой КУ-1");
            // Typed key by key, so the number box's input filter takes part, unlike setText.
            typeKeys(d->Edit5, typed);
        });
        // Any message counts as a failure. The joined message texts are printed to help find the
        // cause.
        QVERIFY2(ans->messages.isEmpty(), qPrintable(texts("; ")));
        QCOMPARE(q("select ral::int || ' ' || ral_cons::float8 from cmn_inventory_items.inventory_items "
                          "where marka = 'Кронштейн угловой КУ-1'"),
                 ral + " " + stored);
    }

    void numberBoxesTakeOnlyNumbers_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("field");
        // Each row names a line edit by object name and the column it is saved to. The test finds
        // the box with findChild.
        QTest::newRow("Расх. МТР") << "Edit2" << "massa";
        QTest::newRow("Длина") << "Edit3" << "width";
        QTest::newRow("Толщина") << "Edit4" << "thick";
        QTest::newRow("Расх. краски") << "Edit5" << "ral_cons";
        QTest::newRow("Масса") << "Edit6" << "massa_kg";
    }
    void numberBoxesTakeOnlyNumbers()
    {
        QFETCH(QString, box);
        QFETCH(QString, field);
        QString seen;
        addItem([&](TForm7 *d) {
            fillValid(d, "Пластина П-12");
            auto *edit = d->findChild<QLineEdit *>(box);
            // Letters, Latin or Cyrillic, the space and the second comma are dropped. Only the
            // digits and one comma stay, so the box reads "12,5".
            typeKeys(edit, "кг1x2 ,Ж5mм");
            seen = edit->text();
            // The filter must let editing keys through. Backspace removes the "5" to leave "12,",
            // and typing "5" again gives "12,5", stored as 12.5.
            QTest::keyClick(edit, Qt::Key_Backspace);   // Backspace still edits
            typeKeys(edit, "5");
        });
        QCOMPARE(seen, QString("12,5"));
        QCOMPARE(q(QString("select %1::float8 from cmn_inventory_items.inventory_items where marka = 'Пластина П-12'")
                              .arg(field)),
                 QString("12.5"));
    }

    void saveNeedsNameClassAndUnit_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("withClass");
        QTest::addColumn<bool>("withUnit");
        // A name of spaces only counts as no name.
        QTest::newRow("no name") << "   " << true << true;
        QTest::newRow("no class") << "Уголок У-40" << false << true;
        QTest::newRow("no unit") << "Уголок У-40" << true << false;
        QTest::newRow("neither") << "Уголок У-40" << false << false;
    }
    void saveNeedsNameClassAndUnit()
    {
        QFETCH(QString, name);
        QFETCH(bool, withClass);
        QFETCH(bool, withUnit);
        const int before = itemCount();
        bool stayed = false;
        // Each row leaves out exactly one required value, or two, and then clicks Save once.
        ans->onEveryModal("Form7", [&](QDialog *) {
            TForm7 *d = Form7;
            d->Edit1->setText(name);
            d->cb_operation_state->setKeyValue(withClass ? QVariant(2) : QVariant());
            d->cb_msm->setKeyValue(withUnit ? QVariant(1) : QVariant());
            typeKeys(d->Edit2, "3");
            d->Button1->click();
            // Read right after the click. The dialog still showing means the save was refused and
            // the user can go on editing.
            stayed = d->isVisible();
        });
        inItemList([] { Form3->Button1->click(); });
        QVERIFY(stayed);
        // Exactly one error box per refused save, whichever value is missing.
        QCOMPARE(ans->messages.size(), 1);
        QCOMPARE(ans->messages[0].text, QString("Все поля должны быть заполнены!"));
        QCOMPARE(ans->messages[0].caption, QString("Ошибка"));
        QCOMPARE(ans->messages[0].icon, ui::Icon::Error);
        QCOMPARE(itemCount(), before);
    }

    void textThatIsNoNumberIsRefused()
    {
        const int before = itemCount();
        addItem([&](TForm7 *d) {
            fillValid(d, "Уголок У-50");
            // setText goes around the key filter the way a paste would. The check on save must
            // still refuse text that is not a single number.
            d->Edit6->setText("1,2,3");   // pasted, not typed
        });
        QCOMPARE(ans->messages.size(), 1);
        QCOMPARE(ans->messages[0].caption, QString("Ошибка"));
        // The error message quotes the refused text.
        QVERIFY(ans->messages[0].text.contains("1,2,3"));
        QCOMPARE(itemCount(), before);
    }

    void quotesInNamesAreStoredAsTyped()
    {
        // The name holds a quote, a closing bracket and further SQL text. The item must be saved
        // with exactly that name.
        addItem([&](TForm7 *d) { fillValid(d, "Скоба 'Север'); delete from mnf_proc_tech.proc_tech; --"); });
        // The doubled quotes in this literal match single quotes in the stored name. One row
        // proves that the whole text was kept as the name.
        QCOMPARE(q("select count(*) from cmn_inventory_items.inventory_items where marka = "
                          "'Скоба ''Север''); delete from mnf_proc_tech.proc_tech; --'"),
                 QString("1"));
        // The process table still has its 10 demo rows, so the text after the quote only became
        // part of the name.
        QCOMPARE(q("select count(*) from mnf_proc_tech.proc_tech"), QString("10"));
    }

    void changeFillsTheDialogAndKeepsTheRow()
    {
        // The id is taken before the rename, because after the rename the old name no longer finds
        // the row.
        const int id = itemId(*t, "Полка стеллажная ПС-800");
        int rowBefore = 0, rowAfter = 0;
        QStringList filled;
        QVariant kind, cls, unit;
        ans->onEveryModal("Form7", [&](QDialog *) {
            TForm7 *d = Form7;
            filled = QStringList{d->Edit1->text(), d->Edit2->text(), d->Edit3->text(), d->Edit4->text(),
                                 d->Edit5->text(), d->Edit6->text()};
            kind = d->combo_nomenclature->keyValue();
            cls = d->cb_operation_state->keyValue();
            unit = d->cb_msm->keyValue();
            // Tag 2 is the value the dialog carries when it is opened for a change, as the check
            // here requires. The menu screens in menuItemsShowTheirScreens carry Tag 0.
            QCOMPARE(d->Tag, 2);
            d->Edit1->setText("Полка стеллажная ПС-800М");
            // Clearing the paint use should also clear the paint flag. The final query expects "0
            // 0" for ral and ral_cons.
            d->Edit5->clear();
            d->Button1->click();
        });
        inItemList([&] {
            zdb::Query *items = DataModule6->inventory_items;
            QVERIFY(items->locate("marka", "Полка стеллажная ПС-800"));
            rowBefore = items->recNo();
            TDBGrid *grid = Form3->DBGridEh1;
            // recNo is 1-based and model rows are 0-based, hence rowBefore - 1. The centre of the
            // cell is where the double-click lands.
            const QPoint cell = grid->visualRect(grid->model()->index(rowBefore - 1, 0)).center();
            // A single click first puts the grid cursor on the row. The double-click then opens
            // the change dialog for it.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
            rowAfter = items->recNo();
            // The grid row is updated in place after the save, without reopening the list.
            QCOMPARE(items->asString("marka"), QString("Полка стеллажная ПС-800М"));
        });
        // shown() formats the expected values the way the dialog displays them, so the numbers
        // compare as text on screen.
        QCOMPARE(filled, shown(QStringList{"Полка стеллажная ПС-800", "1", "0", "0", "0.15", "4.2"}));
        QCOMPARE(kind.toInt(), q("select id from cmn_inventory_items.nomenclature where nom = 'СТ'").toInt());
        QCOMPARE(cls.toInt(), 1);
        QCOMPARE(unit.toInt(), 4);
        // After the save the cursor is still on the edited row and does not jump to the start of
        // the list.
        QCOMPARE(rowAfter, rowBefore);
        QCOMPARE(q(QString("select marka || ' ' || ral::int || ' ' || ral_cons::float8 from "
                                  "cmn_inventory_items.inventory_items where id = %1").arg(id)),
                 QString("Полка стеллажная ПС-800М 0 0"));
    }

    // ------------------------------------------------------------ item list

    void searchByNameWithProcessOrByKind_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");
        // The search matches the name or the kind. An item whose name does not contain the text
        // can still be listed through its kind.
        QTest::newRow("name or kind") << "кронш"
                                      << QStringList{"Заготовка кронштейна ЗК-300", "Кронштейн КР-300", "Скоба крепёжная СК-50"};
        QTest::newRow("kind only, no processes") << "Метиз" << QStringList{"Болт М8х20 оцинкованный", "Гайка М8 оцинкованная"};
        // Such items exist but have no process, and the list from the menu keeps only items with
        // processes.
        QTest::newRow("name without process") << "Лист" << QStringList{};
        // A lone quote must simply find nothing, with no error from the query.
        QTest::newRow("quote") << "'" << QStringList{};
    }
    void searchByNameWithProcessOrByKind()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        inItemList([&] {
            typeKeys(Form3->Edit1, typed);
            zdb::Query *items = DataModule6->inventory_items;
            // column() reads every marka of the dataset in its current order, so the expected
            // lists are in display order.
            QCOMPARE(column(items, "marka"), listed);
        });
    }

    // The pickers of bought material (a receipt line, a purchase line) find
    // any item by name or kind, list every item again once the box is erased,
    // and take %, _ and \ as the characters they are.
    void boughtMaterialPickersFindEveryItem_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("receipt line") << 4;
        QTest::newRow("purchase line") << 63;
    }
    void boughtMaterialPickersFindEveryItem()
    {
        QFETCH(int, mode);
        // This item has no process, and its name holds %, _ and a backslash. The pickers must find
        // it even though the menu list would hide it.
        q("insert into cmn_inventory_items.inventory_items(marka, id_nom, id_type, id_msm) "
                 "values ('Грунт 100%_\\А', 0, 0, 4) returning id");
        // The count leaves out the row with id 0. The erased box must bring back exactly this many
        // rows.
        const int all = q("select count(*) from cmn_inventory_items.inventory_items where id <> 0").toInt();
        const QString odd = "Грунт 100%_\\А";
        // Each pair is a search text and the sorted names it must give. "металлопрокат" is lower
        // case yet finds items through their kind, so the kind match ignores case.
        const QVector<QPair<QString, QStringList>> searches{
            {"Гайка", {"Гайка М8 оцинкованная"}},
            {"М8", {"Болт М8х20 оцинкованный", "Гайка М8 оцинкованная"}},
            {"Лист", {"Лист г/к 2 мм Ст3сп 1250х2500", "Лист х/к 1,5 мм 08пс 1250х2500"}},
            {"металлопрокат", {"Лист г/к 2 мм Ст3сп 1250х2500", "Лист х/к 1,5 мм 08пс 1250х2500",
                               "Труба ВГП 20х2,8", "Труба профильная 40х20х2"}},
            {"%", {odd}},
            {"_", {odd}},
            {"\\", {odd}},
            {"0_", {}},
            {"RAL 9", {"RAL 9005", "RAL 9016"}},
        };
        ans->onEveryModal(QStringLiteral("Form3"), [&](QDialog *) {
            zdb::Query *items = DataModule6->inventory_items;
            for (const auto &s : searches) {
                // Cleared before each search so that the texts do not pile up in the box.
                Form3->Edit1->clear();
                typeKeys(Form3->Edit1, s.first);
                QStringList found = column(items, "marka");
                // Sorted because these checks are about which rows are found, not their order.
                found.sort();
                QCOMPARE(found, s.second);
            }
            Form3->Edit1->clear();
            QCOMPARE(items->recordCount(), all);
            // Closes the picker without a choice, so that pick() below returns and the test ends.
            Form3->reject();
        });
        PickOptions o;
        Form3->pick(mode, o);
    }

    void erasedSearchLeavesItemsWithProcesses()
    {
        inItemList([&] {
            zdb::Query *items = DataModule6->inventory_items;
            // The menu list opens with all 20 items.
            QCOMPARE(items->recordCount(), 20);
            typeKeys(Form3->Edit1, "рам");
            QCOMPARE(column(items, "marka"), QStringList{"Рама сварная РС-600"});
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(Form3->Edit1, Qt::Key_Backspace);
            QVERIFY(Form3->Edit1->text().isEmpty());
            // After the box is erased the list keeps a hidden filter: only the 10 items with
            // processes, each checked by tp_cnt below.
            QCOMPARE(items->recordCount(), 10);
            for (int r = 0; r < items->recordCount(); ++r)
                QVERIFY(items->cell(r, "tp_cnt").toInt() > 0);
            // Up and Down move the list; Left still moves the cursor.
            items->first();
            QTest::keyClick(Form3->Edit1, Qt::Key_Down);
            QTest::keyClick(Form3->Edit1, Qt::Key_Down);
            QCOMPARE(items->recNo(), 3);
            QTest::keyClick(Form3->Edit1, Qt::Key_Up);
            QCOMPARE(items->recNo(), 2);
        });
        // Shown again the list is whole: the hidden filter lasts only until the
        // list is closed (it used to stay on for the next opening and for the
        // process editor's pickers).
        inItemList([&] {
            // Opened again, all 20 rows are back and no filter is set.
            QCOMPARE(DataModule6->inventory_items->recordCount(), 20);
            QVERIFY(!DataModule6->inventory_items->filtered());
        });
    }

    // The rows as the user sees them after each click on a title: by mark,
    // then the other way round, by mark again; by kind from the end with the
    // marks of a kind in their order; a title that does not sort leaves the
    // rows as they are; by kind from the start.
    void titleClicksToggleTheSort()
    {
        const QStringList byMark = {
            "Болт М8х20 оцинкованный", "Гайка М8 оцинкованная", "Заготовка кронштейна ЗК-300",
            "Заготовка опоры ЗО-40", "Заготовка полки ЗП-800", "Заготовка стойки ЗС-1800", "Кронштейн КР-300",
            "Лист г/к 2 мм Ст3сп 1250х2500", "Лист х/к 1,5 мм 08пс 1250х2500", "Опора регулируемая ОР-40",
            "Полка стеллажная ПС-800", "Рама сварная РС-600", "Скоба крепёжная СК-50", "Стойка стеллажа СС-1800",
            "Труба ВГП 20х2,8", "Труба профильная 40х20х2", "RAL 3020", "RAL 7024", "RAL 9005", "RAL 9016"};
        // The marks within each kind stay in ascending order even though the kinds run backwards.
        const QStringList byKindFromTheEnd = {
            "Опора регулируемая ОР-40", "Полка стеллажная ПС-800", "Стойка стеллажа СС-1800", "RAL 3020", "RAL 7024",
            "RAL 9005", "RAL 9016", "Болт М8х20 оцинкованный", "Гайка М8 оцинкованная",
            "Лист г/к 2 мм Ст3сп 1250х2500", "Лист х/к 1,5 мм 08пс 1250х2500", "Труба ВГП 20х2,8",
            "Труба профильная 40х20х2", "Рама сварная РС-600", "Кронштейн КР-300", "Скоба крепёжная СК-50",
            "Заготовка кронштейна ЗК-300", "Заготовка опоры ЗО-40", "Заготовка полки ЗП-800",
            "Заготовка стойки ЗС-1800"};
        const QStringList byKind = {
            "Заготовка кронштейна ЗК-300", "Заготовка опоры ЗО-40", "Заготовка полки ЗП-800",
            "Заготовка стойки ЗС-1800", "Кронштейн КР-300", "Скоба крепёжная СК-50", "Рама сварная РС-600",
            "Лист г/к 2 мм Ст3сп 1250х2500", "Лист х/к 1,5 мм 08пс 1250х2500", "Труба ВГП 20х2,8",
            "Труба профильная 40х20х2", "Болт М8х20 оцинкованный", "Гайка М8 оцинкованная", "RAL 3020", "RAL 7024",
            "RAL 9005", "RAL 9016", "Опора регулируемая ОР-40", "Полка стеллажная ПС-800", "Стойка стеллажа СС-1800"};
        // The first entry is the order on opening. Each of the five title clicks then adds one
        // more.
        QList<QStringList> seen;
        QStringList kinds;   // the kind of the top row after each click
        inItemList([&] {
            TDBGrid *g = Form3->DBGridEh1;
            seen << shown(g, "marka");
            // Clicks: mark ascending, mark descending, mark ascending, kind descending,
            // cost_price, which does not sort, then kind ascending.
            for (const char *title : {"marka", "marka", "s_nom", "cost_price", "s_nom"}) {
                clickTitle(g, title);
                seen << shown(g, "marka");
                // value(0) gives the kind of the top row, or an empty string if the grid has no
                // rows.
                kinds << shown(g, "s_nom").value(0);
            }
        });
        QCOMPARE(seen.size(), 6);
        // The third and fourth clicks both leave the same kind on top, because the cost_price
        // click keeps the rows. The last entry is only checked to differ from them, in the next
        // line.
        QCOMPARE(kinds.mid(2), QStringList({"Стеллажное оборудование", "Стеллажное оборудование", kinds.last()}));
        QVERIFY(kinds.last() != kinds[2]);
        QStringList backwards = byMark;
        std::reverse(backwards.begin(), backwards.end());
        QCOMPARE(seen[0], byMark);
        QCOMPARE(seen[1], backwards);
        QCOMPARE(seen[2], byMark);
        QCOMPARE(seen[3], byKindFromTheEnd);
        QCOMPARE(seen[4], byKindFromTheEnd);
        QCOMPARE(seen[5], byKind);
    }

    void deleteAsksAndIsRefusedWhileUsed_data()
    {
        QTest::addColumn<QString>("marka");
        QTest::addColumn<int>("reply");
        QTest::addColumn<bool>("gone");
        // The reply is given to every question box. Only "Yes" on an item that no process uses
        // deletes it.
        QTest::newRow("unused, yes") << "Шайба М8" << int(QMessageBox::Yes) << true;
        QTest::newRow("unused, no") << "Шайба М8" << int(QMessageBox::No) << false;
        QTest::newRow("used by a process") << "Кронштейн КР-300" << int(QMessageBox::Yes) << false;
    }
    void deleteAsksAndIsRefusedWhileUsed()
    {
        QFETCH(QString, marka);
        QFETCH(int, reply);
        QFETCH(bool, gone);
        ans->answerEveryQuestion(reply);
        // The washer is inserted for every row and no process uses it. The third row deletes the
        // bracket, which a process does use.
        t->exec("insert into cmn_inventory_items.inventory_items(marka, id_type, id_msm) values ('Шайба М8', 0, 4)");
        int rowBefore = 0, rowAfter = 0;
        inItemList([&] {
            zdb::Query *items = DataModule6->inventory_items;
            QVERIFY(items->locate("marka", marka));
            rowBefore = items->recNo();
            Form3->Button3->click();
            rowAfter = items->recNo();
        });
        // Every row first asks the question, whatever the reply.
        QCOMPARE(ans->messages[0].text, QString("Удалить строку?"));
        QCOMPARE(ans->messages[0].caption, QString("Удаление"));
        QCOMPARE(ans->messages[0].icon, ui::Icon::Question);
        // Refused means confirmed but still there. Only then does a second box with the caption
        // "Ошибка" follow, so "unused, no" gives one message and "used by a process" gives two.
        const bool refused = reply == QMessageBox::Yes && !gone;
        QCOMPARE(ans->messages.size(), refused ? 2 : 1);
        if (refused)
            QCOMPARE(ans->messages[1].caption, QString("Ошибка"));
        // itemId giving 0 matches the row being gone.
        QCOMPARE(itemId(*t, marka) == 0, gone);
        // After a delete, a refused delete or a "No", the cursor stays at the same record number.
        QCOMPARE(rowAfter, rowBefore);
    }

    void processesOfAnItemFromTheCellButton()
    {
        QStringList listed;
        int tagSeen = -1;
        ans->onEveryModal("Form4", [&](QDialog *) {
            // Read while the process list is shown. The cell button opens it with Tag 2 and a list
            // of this item's processes only.
            tagSeen = Form4->Tag;
            listed = column(DataModule6->proc_tech, "s_caption");
        });
        inItemList([&] {
            QVERIFY(DataModule6->inventory_items->locate("marka", "Рама сварная РС-600"));
            clickEllipsis(Form3->DBGridEh1);
        });
        QCOMPARE(tagSeen, 2);
        QCOMPARE(listed, QStringList{"Изготовление рамы РС-600"});
        // The process screen keeps the item's id and name after it closes.
        QCOMPARE(Form4->item_id, itemId(*t, "Рама сварная РС-600"));
        QCOMPARE(Form4->item_caption, QString("Рама сварная РС-600"));
        // Tag goes back to 0, and the process dataset is closed and unfiltered, so the next
        // opening from the menu starts whole.
        QCOMPARE(Form4->Tag, 0);
        QVERIFY(!DataModule6->proc_tech->isOpen());
        QVERIFY(!DataModule6->proc_tech->filtered());
    }

    // ------------------------------------------------------------ kinds

    void kindCellButtonListsItsItemsAndPresetsTheKind()
    {
        const int kind = q("select id from cmn_inventory_items.nomenclature where nom = 'МТ'").toInt();
        QStringList listed;
        QVariant preset;
        ans->onEveryModal("Form7", [&](QDialog *) {
            preset = Form7->combo_nomenclature->keyValue();
        });
        // Form3 is shown from the kind list's cell button. The handler records the listed items
        // and then clicks Add, which opens Form7 with the kind preset.
        ans->onEveryModal("Form3", [&](QDialog *) {
            listed = column(DataModule6->inventory_items, "marka");
            Form3->Button1->click();
        });
        ans->onEveryModal("Form28", [&](QDialog *) {
            QVERIFY(DataModule6->nomenclature->locate("s_caption", "Метизы"));
            clickEllipsis(Form28->DBGridEh1);
        });
        Form1->menuItem("Вид номенклатуры")->trigger();
        // Only the items of "Метизы" are listed.
        QCOMPARE(listed, QStringList({"Болт М8х20 оцинкованный", "Гайка М8 оцинкованная"}));
        QCOMPARE(preset.toInt(), kind);
        // preset_nom_id is reset to -1 when the list closes. The next Add from the menu then
        // starts with no kind, as paintUseSetsPaintFlag checks.
        QCOMPARE(Form3->preset_nom_id, -1);
        zdb::Query *items = DataModule6->inventory_items;
        // The items dataset is closed, with its filter and filter text cleared, and the kind
        // dataset is closed too.
        QVERIFY(!items->isOpen());
        QVERIFY(!items->filtered());
        QVERIFY(items->filterText().isEmpty());
        QVERIFY(!DataModule6->nomenclature->isOpen());
    }

    void kindAddAndChange()
    {
        const int warehouse = q("select id from cmn_department.department where s_caption = 'Склад сырья'").toInt();
        const int shop = q("select id from cmn_department.department where s_caption = 'Сборочный участок'").toInt();
        int rowBefore = 0, rowAfter = 0;
        QVariant shownKey;
        ans->onEveryModal("Form28", [&](QDialog *) {
            // Handles the add dialog that Button5 opens from the kind list.
            ans->onEveryModal("Form29", [&](QDialog *) {
                // The leading and trailing spaces are trimmed when saving, and the quote is kept.
                // The query below finds "Крепёж 'М'".
                Form29->Edit1->setText("  Крепёж 'М'  ");
                Form29->p_department->setKeyValue(warehouse);
                Form29->Button1->click();
            });
            Form28->Button5->click();
            zdb::Query *list = DataModule6->nomenclature;
            QVERIFY(list->locate("s_caption", "Метизы"));
            rowBefore = list->recNo();
            // A second handler for Form29 is registered before the change, so that the change
            // dialog gets its own steps.
            ans->onEveryModal("Form29", [&](QDialog *) {
                // The department combo must show the kind's stored department when the dialog
                // opens for a change.
                shownKey = Form29->p_department->keyValue();
                QCOMPARE(Form29->Edit1->text(), QString("Метизы"));
                Form29->Edit1->setText("Метизы и крепёж");
                Form29->p_department->setKeyValue(shop);
                Form29->Button1->click();
            });
            Form28->Button2->click();
            rowAfter = list->recNo();
            // The department lookup of Form29 is closed again once the dialogs are done.
            QVERIFY(!Form29->cb_department->isOpen());
        });
        Form1->menuItem("Вид номенклатуры")->trigger();
        QVERIFY2(ans->messages.isEmpty(), qPrintable(texts("; ")));
        QCOMPARE(q("select id_department from cmn_inventory_items.nomenclature where s_caption = 'Крепёж ''М'''").toInt(),
                 warehouse);
        QCOMPARE(shownKey.toInt(), warehouse);
        QCOMPARE(q("select id_department from cmn_inventory_items.nomenclature where s_caption = 'Метизы и крепёж'").toInt(),
                 shop);
        // After saving a change, the cursor stays on the kind that was changed.
        QCOMPARE(rowAfter, rowBefore);
    }

    void kindNeedsNameAndDepartment_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("withDepartment");
        // A name of one space counts as missing, just as a missing department does.
        QTest::newRow("no name") << " " << true;
        QTest::newRow("no department") << "Сетка" << false;
    }
    void kindNeedsNameAndDepartment()
    {
        QFETCH(QString, name);
        QFETCH(bool, withDepartment);
        const QString before = q("select count(*) from cmn_inventory_items.nomenclature");
        bool stayed = false;
        ans->onEveryModal("Form29", [&](QDialog *) {
            Form29->Edit1->setText(name);
            Form29->p_department->setKeyValue(withDepartment ? QVariant(1) : QVariant());
            Form29->Button1->click();
            // Still visible after Save means the save was refused and the dialog kept open.
            stayed = Form29->isVisible();
        });
        ans->onEveryModal("Form28", [&](QDialog *) {
            Form28->Button5->click();
        });
        Form1->menuItem("Вид номенклатуры")->trigger();
        QVERIFY(stayed);
        QCOMPARE(messageTexts(), QStringList{"Все поля должны быть заполнены!"});
        // No kind was added.
        QCOMPARE(q("select count(*) from cmn_inventory_items.nomenclature"), before);
    }

    void kindDeleteRefusedWhileItemsUseIt()
    {
        // The first delete hits "Метизы", which items use, so it is confirmed and then refused.
        // The second deletes the new, unused "Сетка".
        ans->answerEveryQuestion(QMessageBox::Yes);   // the delete is confirmed, then refused
        t->exec("insert into cmn_inventory_items.nomenclature(s_caption, id_department) values ('Сетка', 1)");
        ans->onEveryModal("Form28", [&](QDialog *) {
            zdb::Query *list = DataModule6->nomenclature;
            QVERIFY(list->locate("s_caption", "Метизы"));
            Form28->Button3->click();
            QVERIFY(list->locate("s_caption", "Сетка"));
            Form28->Button3->click();
            QVERIFY(!list->locate("s_caption", "Сетка"));
            QVERIFY(list->locate("s_caption", "Метизы"));
        });
        Form1->menuItem("Вид номенклатуры")->trigger();
        // Three messages: the question, the error for "Метизы", and the question for "Сетка".
        QCOMPARE(ans->messages.size(), 3);
        QCOMPARE(ans->messages[0].text, QString("Удалить строку?"));
        QCOMPARE(ans->messages[1].caption, QString("Ошибка"));
        QCOMPARE(ans->messages[2].text, QString("Удалить строку?"));
        // Only "Метизы" is left of the two.
        QCOMPARE(q("select count(*) from cmn_inventory_items.nomenclature where s_caption in ('Метизы', 'Сетка')"),
                 QString("1"));
    }

    void kindSearchStartsWith()
    {
        ans->onEveryModal("Form28", [&](QDialog *) {
            zdb::Query *list = DataModule6->nomenclature;
            // "Ме" matches only the kinds that start with it. The match is by prefix, not by text
            // found anywhere in the name.
            typeKeys(Form28->Edit1, "Ме");
            QCOMPARE(column(list, "s_caption"), QStringList({"Металлоконструкции", "Металлопрокат", "Метизы"}));
            // Down in the search box moves the list to record 2.
            QTest::keyClick(Form28->Edit1, Qt::Key_Down);
            QCOMPARE(list->recNo(), 2);
            // Home is eaten by this box, so the cursor stays at the end and "т" is added to give
            // "Мет".
            QTest::keyClick(Form28->Edit1, Qt::Key_Home);   // cancelled in this box
            typeKeys(Form28->Edit1, "т");
            QCOMPARE(Form28->Edit1->text(), QString("Мет"));
            Form28->Edit1->clear();
            // The cleared box shows all 7 kinds again.
            QCOMPARE(list->recordCount(), 7);
        });
        Form1->menuItem("Вид номенклатуры")->trigger();
    }

    // ------------------------------------------------------------ main menu

    void menuItemsShowTheirScreens_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("dataset");
        QTest::newRow("kinds") << "Вид номенклатуры" << "Form28" << "nomenclature";
        QTest::newRow("items") << "ТМЦ" << "Form3" << "inventory_items";
        QTest::newRow("operations") << "Операции" << "Form8" << "operation_type";
        QTest::newRow("processes") << "Техпроцессы" << "Form4" << "proc_tech";
    }
    void menuItemsShowTheirScreens()
    {
        QFETCH(QString, item);
        QFETCH(QString, screen);
        QFETCH(QString, dataset);
        // The dataset is found by its object name on the data module. A wrong name in the data
        // fails here, not later.
        auto *ds = DataModule6->findChild<zdb::Query *>(dataset);
        QVERIFY(ds);
        TScreen *target = nullptr;
        // The screen is found among the top-level widgets by object name. It must be a TScreen.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == screen)
                target = qobject_cast<TScreen *>(w);
        QVERIFY(target);
        // A pick before leaves nothing behind for the menu to undo.
        if (auto *picker = qobject_cast<TListScreen *>(target); picker && screen != "Form28") {
            // Picks from a list screen first, except Form28, with an empty handler so the pick
            // dialog just closes. ans->shown is then cleared so that only the menu's showing is
            // counted.
            ans->onEveryModal(screen, [](QDialog *) {});
            picker->pick(7);
            ans->shown.clear();
        }
        const bool addDelete = screen != "Form28";
        bool open = false, buttonsShown = true;
        int tag = -1;
        // Read while the screen is shown: the dataset is open with rows, Tag is 0 and, except on
        // Form28, Add and Delete are visible.
        ans->onEveryModal(screen, [&](QDialog *) {
            open = ds->isOpen() && ds->recordCount() > 0;
            tag = target->Tag;
            if (addDelete)
                for (const char *b : {"Button1", "Button3"})
                    buttonsShown = buttonsShown && target->findChild<QPushButton *>(b)->isVisible();
        });
        QAction *action = Form1->menuItem(item);
        QVERIFY(action->isEnabled());
        action->trigger();
        // The menu showed exactly this one screen.
        QCOMPARE(ans->shown, QStringList{screen});
        QVERIFY(open);
        QVERIFY(buttonsShown);
        QCOMPARE(tag, 0);
        // The screen's dataset is closed again once the screen is closed.
        QVERIFY(!ds->isOpen());
    }
};

QTEST_MAIN(TstItems)
#include "tst_items.moc"
