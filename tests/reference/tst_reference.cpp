// The organisation directories: departments, employees, positions, roles and
// counterparties, driven through their real screens and the main menu
// (headless) over a fresh copy of the demo database.
#include "app/Unit1.h"
#include "app/application.h"
#include "app/forms.h"
#include "app/menus.h"
#include "data/Unit6.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "ui/grid.h"
#include "forms/reference/Unit14.h"
#include "forms/reference/Unit2.h"
#include "forms/reference/Unit26.h"
#include "forms/reference/Unit27.h"
#include "forms/reference/Unit30.h"
#include "forms/reference/Unit31.h"
#include "forms/reference/Unit32.h"
#include "forms/reference/Unit34.h"
#include "forms/reference/Unit35.h"
#include "forms/reference/Unit5.h"
#include "forms/reference/Unit58.h"
#include "tests/support/gridrows.h"
#include "tests/support/programcase.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// The exact text blankIsRefused expects as the single message after a save with a required field
// left blank or filled only with spaces.
const QString Required = QStringLiteral("Все поля должны быть заполнены!");

// Chooses the entry with this caption in a lookup ("" chooses nothing).
void choose(QComboBox *c, const QString &caption)
{
    // An empty caption sets index -1, which clears the selection. Otherwise findText gives the
    // entry's index, or -1 when no entry has exactly that text. In that case the check below fails
    // and names the missing caption. A failing QVERIFY2 here returns only from this helper, so the
    // caller's next steps still run, but the case is already marked failed.
    c->setCurrentIndex(caption.isEmpty() ? -1 : c->findText(caption));
    QVERIFY2(caption.isEmpty() || c->currentIndex() >= 0, qPrintable(caption));
}

// Makes the row with this value current; false when it is not listed.
bool goTo(zdb::Query *ds, const QString &field, const QString &value)
{
    // Callers wrap the result in QVERIFY. A row that is not listed stops the step rather than
    // leaving the cursor on some other row and testing that one.
    return ds->locate(field, value);
}

// Collects the field's text for every row by index, in the dataset's current order. A QCOMPARE
// against an expected list therefore checks both which rows are present and their order.
QStringList column(zdb::Query *ds, const QString &field)
{
    QStringList out;
    for (int r = 0; r < ds->recordCount(); ++r)
        out << ds->cell(r, field).toString();
    return out;
}

} // namespace

// Each case opens the demo plant, or the bare schema, itself.
class TstReference : public ProgramCase {
    Q_OBJECT
public:
    // Every case calls start() itself at its top. Cases that need the bare schema instead of the
    // demo plant pass TestDb::Schema to it.
    TstReference() : ProgramCase(TestDb::Demo, {}, ByCase) {}

private:
    // Only deleteLastRows passes TestDb::Schema. It needs a counterparty list holding just the two
    // rows it inserts.
    void start(TestDb::Content content = TestDb::Demo) { open(content); }

    // The next modal screen is driven by step; a screen still open afterwards is cancelled.
    void onModal(Answers::Step step) { ans->onModal(std::move(step)); }

    // Looks the item up by its visible caption, fails if it is missing or disabled, and only then
    // triggers it. The screens it opens are driven by steps already queued with onModal, so every
    // case queues its steps before calling this.
    void menu(const QString &caption)
    {
        QAction *a = Form1->menuItem(caption);
        QVERIFY2(a, qPrintable(caption));
        QVERIFY(a->isEnabled());
        a->trigger();
    }

    QList<ui::MessageCall> errors() const { return ans->errors(); }
    // Used as the QVERIFY2 text in the cases, so a failure prints the first error shown instead of
    // only the count.
    QString firstError() const { return ans->firstError(); }

    // Builds "select count(*) from <table>" by joining strings. Every table passed in is a literal
    // from this file. toInt gives 0 if the result does not read as a number.
    int count(const QString &table) const { return t->scalar("select count(*) from " + table).toInt(); }
    // The day comes from the database's current_date, not the local clock. It therefore matches
    // the dates written with current_date, and it has the same text form as the d_begin::text and
    // d_end::text values it is compared with.
    QString today() const { return t->scalar("select current_date::text"); }

private slots:
    void cleanup()
    {
        // Read before the base cleanup and checked after it. A failing QVERIFY2 returns from
        // cleanup at once, so checking first would skip ProgramCase::cleanup whenever a queued
        // step was never used.
        const bool allShown = ans->allUsed();
        ProgramCase::cleanup();
        QVERIFY2(allShown, "a screen that was expected did not show");
    }

    // ------------------------------------------------------------ menu

    void menuShowsEachScreenWithItsList_data()
    {
        // Columns: the menu caption, the object name of the screen expected to open, the object
        // name of the DataModule6 dataset behind its list, and the window title. The
        // administration row opens Form35 on the same "role" dataset that Form32 lists.
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<QString>("title");
        QTest::newRow("departments") << "Подразделения" << "Form30" << "department" << "Подразделения (30)";
        QTest::newRow("personnel") << "Персонал" << "Form5" << "workers" << "Список сотрудников (5)";
        QTest::newRow("positions") << "Должности" << "Form26" << "staffpos" << "Должности";
        QTest::newRow("roles") << "Роли" << "Form32" << "role" << "Роли";
        QTest::newRow("counterparties") << "Контрагенты" << "Form34" << "jur_person" << "Контрагенты (34)";
        QTest::newRow("administration") << "Администрарование" << "Form35" << "role" << "Роли";
    }
    void menuShowsEachScreenWithItsList()
    {
        QFETCH(QString, caption);
        QFETCH(QString, screen);
        QFETCH(QString, dataset);
        QFETCH(QString, title);
        start();
        // The dataset is found by object name among DataModule6's children. This lets one data row
        // per menu item name it as text.
        auto *ds = DataModule6->findChild<zdb::Query *>(dataset);
        QVERIFY(ds);
        // -1 marks "step not run". The check that rows > 0 after the menu closes proves both that
        // the screen showed and that its list had rows.
        int rows = -1;
        onModal([&](QDialog *d) {
            auto *s = static_cast<TScreen *>(d);
            QCOMPARE(d->windowTitle(), title);
            // Tag 0 is the maintenance mode. menuUndoesPickerPreparation shows pickers carrying
            // their caller's number (43, 39) in Tag instead.
            QCOMPARE(s->Tag, 0);
            // The shared dataset is open only while the screen is shown; after the menu returns it
            // must be closed again.
            QVERIFY(ds->isOpen());
            rows = ds->recordCount();
            // Maintenance: add and delete are offered.
            for (const char *name : {"Button1", "Button3"})
                if (auto *b = d->findChild<QPushButton *>(name))
                    QVERIFY(!b->isHidden());
            // Screens with a search box must give it the focus on opening. Screens without one are
            // not checked.
            if (auto *search = d->findChild<QLineEdit *>("Edit1"))
                QCOMPARE(d->focusWidget(), search);
        });
        menu(caption);
        // Exactly one screen showed, and it is the expected one. A second screen, such as an
        // editor, would fail the comparison.
        QCOMPARE(ans->shown, QStringList{screen});
        QVERIFY(rows > 0);
        QVERIFY(!ds->isOpen());
        // Any message, not only an error, fails the case, because opening and closing a list
        // should show none.
        QVERIFY2(ans->messages.isEmpty(), qPrintable(firstError()));
    }

    // A pick shows the lists as pickers; the menu shows them as maintenance
    // lists again, and the counterparty list without "Заявки" (offered to
    // pickers only) until it closes.
    void menuUndoesPickerPreparation()
    {
        start();
        onModal([&](QDialog *) {
            // Opened by pick(43), the personnel list hides add and delete, and turns Button2 into
            // a default "Выбрать" button.
            QVERIFY(Form5->Button1->isHidden() && Form5->Button3->isHidden());
            QCOMPARE(Form5->Button2->text(), QString("Выбрать"));
            QVERIFY(Form5->Button2->isDefault());
            QCOMPARE(Form5->Tag, 43);
        });
        // The step clicks nothing, so the screen is cancelled and pick hands nothing back.
        QVERIFY(!Form5->pick(43));
        onModal([&](QDialog *) {
            QCOMPARE(Form34->Button2->text(), QString("Выбрать"));
            // The counterparty picker shows the "Заявки" switch that the menu list hides.
            QVERIFY(!Form34->CheckBox1->isHidden());
            QCOMPARE(Form34->Tag, 39);
        });
        QVERIFY(!Form34->pick(39));

        // Opened from the menu after a pick, the screen must be back in maintenance mode. That
        // means Tag 0, add and delete visible, and Button2 captioned "Изменить" again.
        onModal([&](QDialog *) {
            QCOMPARE(Form5->Tag, 0);
            QVERIFY(!Form5->Button1->isHidden() && !Form5->Button3->isHidden());
            QCOMPARE(Form5->Button2->text(), QString("Изменить"));
        });
        menu("Персонал");
        onModal([&](QDialog *) {
            QCOMPARE(Form34->Tag, 0);
            QVERIFY(!Form34->Button1->isHidden() && !Form34->Button3->isHidden());
            QCOMPARE(Form34->Button2->text(), QString("Изменить"));
            QVERIFY(Form34->CheckBox1->isHidden());
        });
        menu("Контрагенты");
        // After the maintenance list closes, the switch is visible again, ready for the next
        // picker.
        QVERIFY(!Form34->CheckBox1->isHidden());
        // Two picks and two menu openings, in that order, with no editor opened in between.
        QCOMPARE(ans->shown, (QStringList{"Form5", "Form34", "Form5", "Form34"}));
    }

    // ------------------------------------------------------------ departments

    void addDepartment_data()
    {
        // Columns: the name and note typed, whether "Склад" is ticked, the store type chosen after
        // ticking (empty keeps the preselected entry), the parent caption (empty clears the
        // parent), and the expected "type|s_type|parent caption" as written.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("store");
        QTest::addColumn<QString>("storeType");   // entry chosen after ticking "Склад"
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("written");     // type|s_type|parent caption
        // An unticked department is written with type -1 and an empty s_type.
        QTest::newRow("ordinary, no parent") << "Участок резки" << "" << false << "" << ""
                                             << "-1||";
        // In these rows the written type follows the entry chosen: "Склад сырья" gives 2, the
        // preselected "Склад ГП" gives 0, and "Склад заготовок" (in
        // changeDepartmentKeepsTypeAndFollowsTheRow) gives 1.
        QTest::newRow("raw store under a department") << "Склад металла" << "Второй склад" << true << "Склад сырья"
                                                      << "Цех металлоизделий" << "2|Склад сырья|Цех металлоизделий";
        QTest::newRow("ticked keeps the first type") << "Склад ГП-2" << "" << true << "" << ""
                                                     << "0|Склад ГП|";
        // Quotes, an apostrophe and a semicolon must reach the row as plain text. Surrounding
        // blanks of both name and note must be trimmed, as the comparisons against name.trimmed()
        // and note.trimmed() show.
        QTest::newRow("quotes and blanks") << "  Цех \"Альфа\" O'Brien  " << "it's \"ok\"; drop table x;--" << false
                                           << "" << "" << "-1||";
    }
    void addDepartment()
    {
        QFETCH(QString, name);
        QFETCH(QString, note);
        QFETCH(bool, store);
        QFETCH(QString, storeType);
        QFETCH(QString, parent);
        QFETCH(QString, written);
        start();
        const int before = count("cmn_department.department");
        // The list step runs first. Inside it, Button5 opens the editor, which is driven by the
        // next queued step. Once that editor closes, the list must show the new row by its trimmed
        // name.
        onModal([&](QDialog *) {
            Form30->Button5->click();
            // The new department is listed; the list stayed where it was.
            QVERIFY(goTo(DataModule6->department, "s_caption", name.trimmed()));
        });
        onModal([&](QDialog *) {
            // On Form31, Tag 1 marks a new row and Tag 0 a change. The Tag values differ between
            // editors: Form58 uses 0 for new, and Form2 uses 1 and 2.
            QCOMPARE(Form31->Tag, 1);
            QVERIFY(Form31->Edit1->text().isEmpty());
            QVERIFY(!Form31->CheckBox1->isChecked());
            // With "Склад" unticked, the type lookup and its label are disabled and nothing is
            // chosen in the lookup.
            QVERIFY(!Form31->type_combo->isEnabled());
            QVERIFY(!Form31->Label3->isEnabled());
            QCOMPARE(Form31->type_combo->currentIndex(), -1);
            // The parent lookup's dataset is open while the editor is shown. After the menu
            // returns it must be closed.
            QVERIFY(Form31->cb_department->isOpen());
            Form31->Edit1->setText(name);
            Form31->Edit2->setText(note);
            if (store) {
                // Ticking enables the type lookup and preselects its first entry, "Склад ГП". A
                // row with no storeType keeps that entry.
                Form31->CheckBox1->click();
                QVERIFY(Form31->type_combo->isEnabled());
                QVERIFY(Form31->Label3->isEnabled());
                QCOMPARE(Form31->type_combo->currentText(), QString("Склад ГП"));
                if (!storeType.isEmpty())
                    choose(Form31->type_combo, storeType);
            }
            choose(Form31->p_department, parent);
            Form31->Button1->click();
            // A save that passes all checks closes the editor. A refused save leaves it open, as
            // blankIsRefused checks.
            QVERIFY(!Form31->isVisible());
        });
        menu("Подразделения");
        QVERIFY2(ans->messages.isEmpty(), qPrintable(firstError()));
        QVERIFY(!Form31->cb_department->isOpen());
        QCOMPARE(count("cmn_department.department"), before + 1);
        // Reads the newest row (max id) as "type|s_type|parent
        // caption#caption#description#id_parent". The left join with coalesce gives an empty
        // parent caption when there is no parent. For the raw-store row this is "2|Склад сырья|Цех
        // металлоизделий#Склад металла#Второй склад#<parent id>".
        const QString row = t->scalar(
            "select d.type || '|' || d.s_type || '|' || coalesce(p.s_caption, '') || '#' || d.s_caption || '#' || "
            "d.s_description || '#' || d.id_parent from cmn_department.department d left join "
            "cmn_department.department p on p.id = d.id_parent where d.id = (select max(id) from "
            "cmn_department.department)");
        const QStringList parts = row.split('#');
        QCOMPARE(parts.value(0), written);
        QCOMPARE(parts.value(1), name.trimmed());
        QCOMPARE(parts.value(2), note.trimmed());
        // A department without a parent is stored with id_parent 0, not NULL. The inserted
        // department in editorCases follows the same rule.
        if (parent.isEmpty())
            QCOMPARE(parts.value(3), QString("0"));
    }

    void changeDepartmentKeepsTypeAndFollowsTheRow()
    {
        start();
        const QString id = t->scalar("select id from cmn_department.department where s_caption = 'Склад заготовок'");
        const QString parentId = t->scalar("select id from cmn_department.department where s_caption = 'Цех металлоизделий'");
        // The parent is set directly in the database, so the editor has a parent to show when it
        // opens.
        t->exec("update cmn_department.department set id_parent = " + parentId + " where id = " + id);
        onModal([&](QDialog *) {
            zdb::Query *d = DataModule6->department;
            QVERIFY(goTo(d, "s_caption", "Склад заготовок"));
            // The list step opens three editors in turn: the double-click, and then Button2 twice.
            // They are driven by the three editor steps queued below, in that order.
            Form30->DBGrid1DblClick();
            // Cancelling the first editor leaves the cursor on the same row.
            QCOMPARE(d->asString("id"), id);
            // Unchanged: the same values go back.
            Form30->Button2->click();
            QCOMPARE(d->asString("id"), id);
            // Renamed so that it sorts first: the list follows the row.
            Form30->Button2->click();
            // After the rename, "Аа склад" sorts first. recNo is 1-based, so the cursor has moved
            // with the row to the top of the list.
            QCOMPARE(d->recNo(), 1);
            QCOMPARE(d->asString("id"), id);
            QCOMPARE(d->asString("s_caption"), QString("Аа склад"));
        });
        onModal([&](QDialog *) {
            // A change opens with the stored values loaded: caption, description, the ticked store
            // flag with its type, and the parent.
            QCOMPARE(Form31->Tag, 0);
            QCOMPARE(Form31->Edit1->text(), QString("Склад заготовок"));
            QCOMPARE(Form31->Edit2->text(), QString("Заготовки и полуфабрикаты между участками"));
            QVERIFY(Form31->CheckBox1->isChecked());
            QVERIFY(Form31->type_combo->isEnabled());
            QCOMPARE(Form31->type_combo->currentText(), QString("Склад заготовок"));
            QCOMPARE(Form31->p_department->currentText(), QString("Цех металлоизделий"));
            Form31->Button2->click();   // "Отмена" writes nothing
        });
        // The second editor saves the row unchanged, which must not alter type, s_type, parent or
        // description.
        onModal([&](QDialog *) { Form31->Button1->click(); });
        onModal([&](QDialog *) {
            Form31->Edit1->setText("Аа склад");
            Form31->Button1->click();
        });
        menu("Подразделения");
        QVERIFY2(ans->messages.isEmpty(), qPrintable(firstError()));
        // After both saves, type 1, s_type, parent and description are still as stored. Only the
        // caption changed, as the next check confirms.
        QCOMPARE(t->scalar("select type || '|' || s_type || '|' || id_parent || '|' || s_description "
                           "from cmn_department.department where id = " + id),
                 "1|Склад заготовок|" + parentId + "|Заготовки и полуфабрикаты между участками");
        QCOMPARE(t->scalar("select s_caption from cmn_department.department where id = " + id), QString("Аа склад"));
    }

    void unticking_store_writes_an_ordinary_department()
    {
        start();
        const QString id = t->scalar("select id from cmn_department.department where s_caption = 'Склад сырья'");
        onModal([&](QDialog *) {
            QVERIFY(goTo(DataModule6->department, "id", id));
            Form30->Button2->click();
        });
        onModal([&](QDialog *) {
            // The editor opens with the stored store type chosen.
            QCOMPARE(Form31->type_combo->currentText(), QString("Склад сырья"));
            // Unticking clears the type selection (index -1) and disables the lookup. The save
            // then writes -1 and an empty s_type, like an ordinary department.
            Form31->CheckBox1->click();
            QCOMPARE(Form31->type_combo->currentIndex(), -1);
            QVERIFY(!Form31->type_combo->isEnabled());
            Form31->Button1->click();
        });
        menu("Подразделения");
        QCOMPARE(t->scalar("select type || '|' || s_type || '|' from cmn_department.department where id = " + id),
                 QString("-1||"));
    }

    // ------------------------------------------------------------ editors

    // The list, its editor and how a row of it is written and named.
    static void editorCases()
    {
        // Columns: the menu item that opens the list, its table, the editor's object name, the
        // line edit holding the row's name, the column that edit writes, the editor's save button,
        // and an insert that adds a row for the case.
        QTest::addColumn<QString>("caption");   // menu item
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("nameEdit");  // the control holding the row's name
        QTest::addColumn<QString>("nameColumn");
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("insert");    // a row of its own for the test
        // Position and department editors save with Button1; the counterparty and role editors
        // save with Button5.
        QTest::newRow("positions") << "Должности" << "hrms_staffpos.staffpos" << "Form27" << "Edit1" << "s_caption"
            << "Button1"
            << "insert into hrms_staffpos.staffpos(s_caption, s_description, id_department) values ('Временная', '', "
               "(select id from cmn_department.department where s_caption = 'Склад сырья'))";
        QTest::newRow("departments") << "Подразделения" << "cmn_department.department" << "Form31" << "Edit1"
            << "s_caption" << "Button1"
            << "insert into cmn_department.department(s_caption, s_description, id_parent, type, s_type) values "
               "('Временный', '', 0, -1, '')";
        // For counterparties the name checked is the full name: Edit1 writes s_full_caption.
        QTest::newRow("counterparties") << "Контрагенты" << "cmn_contractor.jur_person" << "Form14" << "Edit1"
            << "s_full_caption" << "Button5"
            << "insert into cmn_contractor.jur_person(s_caption, s_full_caption) values ('Временный', 'ООО Временный')";
        // Roles are reached through "Администрарование" (Form35), and their editor keeps the
        // caption in Edit2.
        QTest::newRow("roles") << "Администрарование" << "adm_role.roles" << "Form58" << "Edit2" << "s_caption"
            << "Button5"
            << "insert into adm_role.roles(s_name, s_caption, d_begin, b_active) values ('tmp', 'Временная', "
               "current_date, true)";
    }

    // Another user deletes the row while it is being changed: the save says so,
    // writes nothing and the list is read anew without the row.
    void changeOfARowDeletedMeanwhile_data() { editorCases(); }
    void changeOfARowDeletedMeanwhile()
    {
        QFETCH(QString, caption);
        QFETCH(QString, table);
        QFETCH(QString, nameEdit);
        QFETCH(QString, nameColumn);
        QFETCH(QString, save);
        QFETCH(QString, insert);
        start();
        // The inserted row is taken as max(id), so this relies on new ids being the largest in the
        // table. before counts the row just inserted.
        t->exec(insert);
        const QString id = t->scalar("select max(id) from " + table);
        const int before = count(table);
        bool listedAfter = true;
        // The list step moves to the inserted row and opens its editor with Button2. After the
        // editor closes, it records whether the row is still listed.
        onModal([&](QDialog *list) {
            zdb::Query *ds = list->findChild<TDBGrid *>("DBGrid1")->dataset();
            QVERIFY(goTo(ds, "id", id));
            list->findChild<QPushButton *>("Button2")->click();
            listedAfter = ds->locate("id", id);
        });
        onModal([&](QDialog *editor) {
            // The row is deleted in the database while its editor is open, then a new name is
            // typed and saved.
            t->exec("delete from " + table + " where id = " + id);
            editor->findChild<QLineEdit *>(nameEdit)->setText("Изменённая");
            editor->findChild<QPushButton *>(save)->click();
            // The editor closes even though nothing could be written.
            QVERIFY(!editor->isVisible());
        });
        menu(caption);
        QCOMPARE(errors().size(), 1);
        QCOMPARE(firstError(), QString("Запись изменена или удалена другим пользователем. Список обновлён."));
        // The list was read anew, so the deleted row is no longer found.
        QVERIFY(!listedAfter);
        // before - 1 is the outside delete alone. The last check shows the save neither updated
        // nor re-inserted the row under the new name.
        QCOMPARE(count(table), before - 1);
        QCOMPARE(t->scalar("select count(*) from " + table + " where " + nameColumn + " = 'Изменённая'"),
                 QString("0"));
    }

    // The row saved is the one the editor was opened on, wherever the shared
    // list's cursor went meanwhile.
    void changeWritesTheRowOpened_data() { editorCases(); }
    void changeWritesTheRowOpened()
    {
        QFETCH(QString, caption);
        QFETCH(QString, table);
        QFETCH(QString, nameEdit);
        QFETCH(QString, nameColumn);
        QFETCH(QString, save);
        start();
        QString opened, other, otherName;
        zdb::Query *ds = nullptr;
        onModal([&](QDialog *list) {
            // ds is captured by reference, so the editor step below can move the same list's
            // cursor while the editor is open.
            ds = list->findChild<TDBGrid *>("DBGrid1")->dataset();
            // recNo is 1-based: the editor is opened on the second row.
            ds->setRecNo(2);
            opened = ds->asString("id");
            list->findChild<QPushButton *>("Button2")->click();
        });
        onModal([&](QDialog *editor) {
            // The cursor is moved to the first row after the editor opened. otherName is read from
            // the database so the check can prove that row was left untouched.
            ds->setRecNo(1);
            other = ds->asString("id");
            otherName = t->scalar("select " + nameColumn + " from " + table + " where id = " + other);
            editor->findChild<QLineEdit *>(nameEdit)->setText("Изменённая");
            editor->findChild<QPushButton *>(save)->click();
        });
        menu(caption);
        QVERIFY2(errors().isEmpty(), qPrintable(firstError()));
        // Guards against both positions giving the same id, which would let the checks pass
        // without proving anything.
        QVERIFY(opened != other);
        QCOMPARE(t->scalar("select " + nameColumn + " from " + table + " where id = " + opened), QString("Изменённая"));
        QCOMPARE(t->scalar("select " + nameColumn + " from " + table + " where id = " + other), otherName);
    }

    // A new row starts blank: nothing is carried over from the row last
    // opened for a change and cancelled.
    void addStartsBlankAfterAChange_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("add");
        // The department list adds with Button5; the other lists add with Button1.
        QTest::newRow("positions") << "Должности" << "Button1";
        QTest::newRow("departments") << "Подразделения" << "Button5";
        QTest::newRow("counterparties") << "Контрагенты" << "Button1";
        QTest::newRow("roles") << "Роли" << "Button1";
    }
    void addStartsBlankAfterAChange()
    {
        QFETCH(QString, caption);
        QFETCH(QString, add);
        start();
        // Gives "Склад заготовок" a parent, so the department opened for a change has every field
        // filled, including the parent lookup.
        t->exec("update cmn_department.department set id_parent = (select id from cmn_department.department where "
                "s_caption = 'Цех металлоизделий') where s_caption = 'Склад заготовок'");
        onModal([&](QDialog *list) {
            zdb::Query *ds = list->findChild<TDBGrid *>("DBGrid1")->dataset();
            // A row with every field filled: a position and a department with a parent.
            if (!ds->locate("s_caption", "Склад заготовок"))
                ds->setRecNo(2);
            // A change is opened and then an add. The two editor steps below drive them in that
            // order.
            list->findChild<QPushButton *>("Button2")->click();
            list->findChild<QPushButton *>(add)->click();
        });
        onModal([&](QDialog *editor) {
            // This editor is the change editor, so its name is filled. The step clicks nothing, so
            // the editor is cancelled.
            QVERIFY(!editor->findChild<QLineEdit *>("Edit1")->text().isEmpty());
        });   // cancelled
        onModal([&](QDialog *editor) {
            // Every line edit must be empty, and every lookup must have neither a key nor a text.
            // Any value left over from the cancelled change fails the case and names the control.
            for (QLineEdit *e : editor->findChildren<QLineEdit *>())
                QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName() + ": " + e->text()));
            for (TDBLookupComboBox *c : editor->findChildren<TDBLookupComboBox *>()) {
                QVERIFY2(!c->keyValue().isValid(), qPrintable(c->objectName()));
                QVERIFY(c->currentText().isEmpty());
            }
        });
        menu(caption);
        QVERIFY2(errors().isEmpty(), qPrintable(firstError()));
        // Exactly three screens: the list, the cancelled change editor, and the add editor.
        QCOMPARE(ans->shown.size(), 3);
    }

    void departmentIsNotItsOwnParent()
    {
        start();
        const QString id = t->scalar("select id from cmn_department.department where s_caption = 'Склад сырья'");
        // The stored parent is kept so the end of the case can prove the refused save changed
        // nothing.
        const QString parent = t->scalar("select id_parent from cmn_department.department where id = " + id);
        bool stayed = false;
        onModal([&](QDialog *) {
            QVERIFY(goTo(DataModule6->department, "id", id));
            Form30->Button2->click();
        });
        onModal([&](QDialog *) {
            // The department picks itself as its own parent.
            choose(Form31->p_department, "Склад сырья");
            Form31->Button1->click();
            // The refused save leaves the editor open. Since the step ends there, the still-open
            // editor is then cancelled.
            stayed = Form31->isVisible();
        });
        menu("Подразделения");
        QVERIFY(stayed);
        QCOMPARE(errors().size(), 1);
        QCOMPARE(firstError(), QString("Подразделение не может быть родительским для самого себя!"));
        // The parent is still the one stored before the case.
        QCOMPARE(t->scalar("select id_parent from cmn_department.department where id = " + id), parent);
    }

    // Every list names its grid for assistive technology and captions its search "Поиск:".
    void listsAreLabelled()
    {
        start();
        // Five list screens are checked. The personnel list Form5 is not among them.
        for (TListScreen *list : std::initializer_list<TListScreen *>{Form26, Form30, Form32, Form34, Form35}) {
            QVERIFY2(!list->grid()->accessibleName().isEmpty(), qPrintable(list->objectName()));
            // A list without a search box only needs the grid name. Where there is a box, the
            // label "Label1" must be its buddy, so the label's shortcut moves focus to the search.
            if (QLineEdit *search = list->searchBox()) {
                auto *label = list->findChild<QLabel *>("Label1");
                QCOMPARE(label->text(), QString("Поиск:"));
                QCOMPARE(label->buddy(), search);
            }
        }
    }

    // ------------------------------------------------------------ required fields

    void blankIsRefused_data()
    {
        // Each of the eight targets gets two rows: an empty string, and three spaces. Blanks must
        // be refused exactly like an empty field, giving sixteen rows.
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("blank");
        for (const char *what : {"department", "position", "position without department", "counterparty",
                                 "role caption", "role system name", "employee patronymic", "employee role"}) {
            QTest::newRow(qPrintable(QString("%1, empty").arg(what))) << what << "";
            QTest::newRow(qPrintable(QString("%1, blanks").arg(what))) << what << "   ";
        }
    }
    void blankIsRefused()
    {
        QFETCH(QString, what);
        QFETCH(QString, blank);
        start();
        // Per list: the menu caption, its table, how the list opens the editor, how the editor is
        // filled with one required field left blank, and the editor expected. The lambdas capture
        // what and blank by reference, which is sound because they run within this call.
        struct Case { QString menu, table; std::function<void()> open; std::function<void()> fill; QDialog *dialog; };
        QList<Case> cases = {
            {"Подразделения", "cmn_department.department", [] { Form30->Button5->click(); },
             [&] { Form31->Edit1->setText(blank); Form31->Edit2->setText("примечание"); }, Form31},
            {"Должности", "hrms_staffpos.staffpos", [] { Form26->Button1->click(); },
             [&] {
                 // For "position" the name is blank and a department is chosen. For "position
                 // without department" the name is filled and choose with an empty caption clears
                 // the department.
                 Form27->Edit1->setText(what == "position" ? blank : QString("Оператор"));
                 choose(Form27->p_department, what == "position" ? QString("Склад сырья") : QString());
             }, Form27},
            {"Контрагенты", "cmn_contractor.jur_person", [] { Form34->Button1->click(); },
             [&] { Form14->Edit2->setText("Короткое"); Form14->Edit1->setText(blank); Form14->Edit3->setText("123"); },
             Form14},
            {"Администрарование", "adm_role.roles", [] { Form35->Button1->click(); },
             [&] {
                 // Only one of the two role fields gets the blank. For "role caption" the system
                 // name is filled; for "role system name" the caption is filled.
                 Form58->Edit2->setText(what == "role caption" ? blank : QString("Технолог"));
                 Form58->Edit1->setText(what == "role caption" ? QString("tech") : blank);
             }, Form58},
            {"Персонал", "cmn_contractor.person", [] { Form5->Button1->click(); },
             [&] {
                 Form2->Edit1->setText("Иванов");
                 Form2->Edit2->setText("Иван");
                 Form2->Edit3->setText(what == "employee patronymic" ? blank : QString("Иванович"));
                 choose(Form2->LCB_staffpos, "Кладовщик");
                 choose(Form2->LCB_department, "Склад сырья");
                 // For "employee role" the role lookup is cleared, and blank is not used. The
                 // empty and blank rows of that target therefore run the same way.
                 choose(Form2->LCB_roles, what == "employee role" ? QString() : QString("Кладовщик"));
             }, Form2},
        };
        // Picks the case by prefix. "department" gives 0; both "position" targets give 1;
        // "counterparty" gives 2; both "role" targets give 3; the two "employee" targets give 4.
        // For example, "role system name" gives 3.
        const int index = what.startsWith("department") ? 0 : what.startsWith("position") ? 1
            : what.startsWith("counterparty") ? 2 : what.startsWith("role") ? 3 : 4;
        Case &c = cases[index];
        const int before = count(c.table);
        onModal([&](QDialog *) { c.open(); });
        onModal([&](QDialog *d) {
            QCOMPARE(d, c.dialog);
            c.fill();
            // Counterparty and role editors (indexes 2 and 3) save with Button5; the others save
            // with Button1.
            QPushButton *save = d->findChild<QPushButton *>(index == 2 || index == 3 ? "Button5" : "Button1");
            save->click();
            QVERIFY(d->isVisible());   // stays open
        });
        menu(c.menu);
        // Exactly one message, an error with the shared text. The table count shows nothing was
        // written.
        QCOMPARE(ans->messages.size(), 1);
        QCOMPARE(ans->messages[0].caption, QString("Ошибка"));
        QCOMPARE(ans->messages[0].text, Required);
        QCOMPARE(ans->messages[0].icon, ui::Icon::Error);
        QCOMPARE(count(c.table), before);
    }

    // ------------------------------------------------------------ search

    void search_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        // Rows whose expected list is empty check that the search leaves no row and shows no
        // error.
        QTest::addColumn<QStringList>("expected");   // the field's values listed, in list order
        QTest::newRow("departments by prefix") << "Подразделения" << "Ц" << "s_caption"
                                               << QStringList{"Цех металлоизделий"};
        // A lowercase word that appears only inside captions matches nothing. Department search
        // matches from the start of the caption.
        QTest::newRow("departments: prefix, not inside") << "Подразделения" << "участок" << "s_caption" << QStringList{};
        QTest::newRow("positions by prefix") << "Должности" << "Э" << "s_caption"
                                             << QStringList{"Экономист", "Электросварщик"};
        QTest::newRow("roles by prefix") << "Роли" << "М" << "s_caption"
                                         << QStringList{"Мастер", "Менеджер по продажам"};
        QTest::newRow("employees by name") << "Персонал" << "Пет" << "s_caption"
                                           << QStringList{"Петров Николай Сергеевич"};
        // Employees are also found by their position, so two employees come back for one position
        // name.
        QTest::newRow("employees by position") << "Персонал" << "Резчик" << "s_caption"
                                               << QStringList{"Петров Николай Сергеевич", "Семёнов Алексей Иванович"};
        QTest::newRow("employees by name or position") << "Персонал" << "Ма" << "s_caption"
                                                       << QStringList{"Белова Анна Михайловна", "Мильвена Татьяна Андреевна"};
        // Counterparties match the typed text anywhere in the short name, not only at its start.
        QTest::newRow("counterparties anywhere in the short name") << "Контрагенты" << "Склад" << "s_caption"
                                                                   << QStringList{"Складские системы", "ТехноСклад"};
        // An apostrophe in the search must give an empty list with no message. The messages check
        // after the menu covers this.
        QTest::newRow("counterparties with a quote") << "Контрагенты" << "O'" << "s_caption" << QStringList{};
    }
    void search()
    {
        QFETCH(QString, caption);
        QFETCH(QString, typed);
        QFETCH(QString, field);
        QFETCH(QStringList, expected);
        start();
        onModal([&](QDialog *d) {
            auto *edit = d->findChild<QLineEdit *>("Edit1");
            auto *grid = d->findChild<TDBGrid *>("DBGrid1");
            zdb::Query *ds = grid->dataset();
            const int all = ds->recordCount();
            // Setting the text is enough to filter. The dataset and the grid must both show
            // exactly the expected rows.
            edit->setText(typed);
            QCOMPARE(column(ds, field), expected);
            QCOMPARE(grid->model()->rowCount(), expected.size());
            // Clearing the box restores every row and drops the filter.
            edit->clear();
            QCOMPARE(ds->recordCount(), all);
            QVERIFY(!ds->filtered());
            // Up and Down move the list; the box's own cursor keys do nothing.
            ds->first();
            QTest::keyClick(edit, Qt::Key_Down);
            QCOMPARE(ds->recNo(), 2);
            QTest::keyClick(edit, Qt::Key_Up);
            QCOMPARE(ds->recNo(), 1);
            // With "Xy" and the cursor after "X", Left, Right, Home, End and Delete all leave text
            // and cursor as they were.
            edit->setText("Xy");
            edit->setCursorPosition(1);
            for (Qt::Key k : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Delete})
                QTest::keyClick(edit, k);
            QCOMPARE(edit->cursorPosition(), 1);
            QCOMPARE(edit->text(), QString("Xy"));
            // Backspace still edits: with the cursor at 1 it removes "X", leaving "y".
            QTest::keyClick(edit, Qt::Key_Backspace);
            QCOMPARE(edit->text(), QString("y"));
            // Closed with a search typed.
            edit->setText(typed);
        });
        menu(caption);
        QVERIFY2(ans->messages.isEmpty(), qPrintable(firstError()));
        // The shared list goes back unfiltered with the screen closed.
        for (zdb::Query *ds : {DataModule6->department, DataModule6->staffpos, DataModule6->role,
                               DataModule6->workers, DataModule6->jur_person})
            QVERIFY(!ds->filtered());
    }

    // ------------------------------------------------------------ delete

    void deleteRow_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("deleted");
        // The answer to the confirmation is stored as the QMessageBox button value.
        const int yes = QMessageBox::Yes, no = QMessageBox::No;
        // Only the role without references and the employee without a login are deleted. Every
        // other row answered Yes is refused with an error, and the "No" row is neither deleted nor
        // refused.
        QTest::newRow("department used by a position") << "Подразделения" << "cmn_department.department"
            << "s_caption" << "Сварочный участок" << yes << "Удалить строку?" << false;
        QTest::newRow("department used as a parent") << "Подразделения" << "cmn_department.department"
            << "s_caption" << "Цех металлоизделий" << yes << "Удалить строку?" << false;
        QTest::newRow("position used by an employee") << "Должности" << "hrms_staffpos.staffpos"
            << "s_caption" << "Экономист" << yes << "Удалить строку?" << false;
        QTest::newRow("role used by an employee") << "Администрарование" << "adm_role.roles"
            << "s_caption" << "Мастер" << yes << "Удалить строку?" << false;
        QTest::newRow("role from the role list") << "Роли" << "adm_role.roles"
            << "s_caption" << "Диспетчер производства" << yes << "Удалить строку?" << true;
        QTest::newRow("employee with a login") << "Персонал" << "cmn_contractor.person"
            << "s_caption" << "Воронцов Игорь Петрович" << yes << "Удалить работника?" << false;
        QTest::newRow("employee") << "Персонал" << "cmn_contractor.person"
            << "s_caption" << "Зайцев Роман Олегович" << yes << "Удалить работника?" << true;
        QTest::newRow("counterparty with a purchase") << "Контрагенты" << "cmn_contractor.jur_person"
            << "s_caption" << "МеталлТорг" << yes << "Удалить строку?" << false;
        QTest::newRow("answered no") << "Должности" << "hrms_staffpos.staffpos"
            << "s_caption" << "Директор" << no << "Удалить строку?" << false;
    }
    void deleteRow()
    {
        QFETCH(QString, caption);
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(bool, deleted);
        start();
        const int before = count(table);
        // The answer is set before the screen opens, so it is ready when the confirmation appears
        // inside the list step.
        ans->reply(answer);
        onModal([&](QDialog *d) {
            TDBGrid *grid = d->findChild<TDBGrid *>("DBGrid1");
            zdb::Query *ds = grid->dataset();
            // A descending sort set by the case. The checks below prove the delete keeps this sort
            // and does not reload the list in its default order.
            ds->setSort("s_caption DESC");
            QVERIFY(goTo(ds, field, value));
            // The 1-based position of the row to delete, used later to predict both the cursor and
            // the list shown.
            const int row = ds->recNo();
            const int rows = ds->recordCount();
            // What the list shows of its rows: the caption, or the full one.
            const QString title = gridrows::columnOf(grid, "s_caption") >= 0 ? "s_caption" : "s_full_caption";
            QStringList rowsShown = gridrows::shown(grid, title);
            QCOMPARE(rowsShown.size(), rows);
            if (title == field)
                QCOMPARE(rowsShown.value(row - 1), value);
            if (deleted)
                rowsShown.removeAt(row - 1);
            d->findChild<QPushButton *>("Button3")->click();
            QCOMPARE(ds->recordCount(), deleted ? rows - 1 : rows);
            // The cursor keeps its position, or moves to the new last row when the last was
            // deleted. Deleting row 5 of 5 leaves recNo 4.
            QCOMPARE(ds->recNo(), qMin(row, ds->recordCount()));
            // The other rows stay where the user had them.
            QCOMPARE(gridrows::shown(grid, title), rowsShown);
            // A kept row stays current.
            if (!deleted)
                QCOMPARE(ds->asString(field), value);
        });
        menu(caption);
        // The first message is always the confirmation. Employees are asked "Удалить работника?"
        // and the other lists "Удалить строку?".
        QVERIFY(!ans->messages.isEmpty());
        QCOMPARE(ans->messages[0].caption, QString("Удаление"));
        QCOMPARE(ans->messages[0].text, question);
        QCOMPARE(ans->messages[0].icon, ui::Icon::Question);
        QCOMPARE(count(table), deleted ? before - 1 : before);
        // A refusal is a Yes that deleted nothing. It must show exactly one error naming why the
        // delete is impossible. A No shows no error at all.
        const bool refused = !deleted && answer == QMessageBox::Yes;
        QCOMPARE(errors().size(), refused ? 1 : 0);
        if (refused) {
            QCOMPARE(errors()[0].caption, QString("Ошибка"));
            QVERIFY2(firstError().contains("удаление невозможно"), qPrintable(firstError()));
        }
    }

    // Deleting the last row of the list leaves the new last row current, and
    // deleting the only row leaves an empty list, without an error.
    void deleteLastRows()
    {
        // Set before the case starts, so every confirmation in it is answered Yes.
        ans->answerEveryQuestion(QMessageBox::Yes);   // the deletes are confirmed
        start(TestDb::Schema);
        // The bare schema has no counterparties, so the list holds just these two, sorted "Альфа"
        // then "Бета".
        t->exec("insert into cmn_contractor.jur_person(s_caption, s_full_caption) values ('Альфа', 'ООО Альфа'), "
                "('Бета', 'ООО Бета')");
        onModal([&](QDialog *) {
            zdb::Query *jp = DataModule6->jur_person;
            QCOMPARE(jp->recordCount(), 2);
            // Deleting the last row leaves the new last row, "Альфа", current at position 1.
            jp->last();
            Form34->Button3->click();
            QCOMPARE(jp->recordCount(), 1);
            QCOMPARE(jp->recNo(), 1);
            QCOMPARE(jp->asString("s_caption"), QString("Альфа"));
            Form34->Button3->click();
            // Deleting the only row leaves an empty list with recNo 0.
            QVERIFY(jp->isEmpty());
            QCOMPARE(jp->recNo(), 0);
            // Nothing left: change and delete do nothing.
            Form34->Button3->click();
            Form34->Button2->click();
        });
        menu("Контрагенты");
        QVERIFY2(errors().isEmpty(), qPrintable(firstError()));
        // Two messages: the two confirmations. The third delete asked nothing, and the change
        // opened no editor, since only Form34 was shown.
        QCOMPARE(ans->messages.size(), 2);
        QCOMPARE(count("cmn_contractor.jur_person"), 0);
        QCOMPARE(ans->shown, QStringList{"Form34"});
    }

    // ------------------------------------------------------------ employees

    void addThenChangeEmployees()
    {
        start();
        const int before = count("cmn_contractor.person");
        QString otherId;
        onModal([&](QDialog *) {
            zdb::Query *w = DataModule6->workers;
            // Button1 opens the add editor, driven by the first editor step. The new employee is
            // then found by the caption built from the trimmed surname, the name and the
            // patronymic.
            Form5->Button1->click();
            QVERIFY(goTo(w, "s_caption", "О'Коннор Мария \"Мэри\" Ивановна"));
            QCOMPARE(w->asString("s_staffpos"), QString("Кладовщик"));
            QCOMPARE(w->asString("s_department"), QString("Склад сырья"));
            QCOMPARE(w->asString("s_role"), QString("Кладовщик"));
            // Then another employee is changed in the same run.
            QVERIFY(goTo(w, "s_caption", "Гусев Виктор Павлович"));
            otherId = w->asString("id");
            // The double-click opens the change editor for Гусев, driven by the second editor
            // step. Afterwards the same row stays current with the new caption and role.
            Form5->DBGrid1DblClick();
            QCOMPARE(w->asString("id"), otherId);
            QCOMPARE(w->asString("s_caption"), QString("Гусев Виктор Павлович-Старший"));
            QCOMPARE(w->asString("s_role"), QString("Мастер"));
        });
        onModal([&](QDialog *) {
            // The add editor uses its own title and Tag 1, and starts with the focus on the
            // surname.
            QCOMPARE(Form2->windowTitle(), QString("Заведение данных нового работника"));
            QCOMPARE(Form2->Tag, 1);
            QCOMPARE(Form2->focusWidget(), Form2->Edit1);
            // The surname is typed with blanks around it. The written s_caption and s_second_name
            // show them trimmed.
            Form2->Edit1->setText(" О'Коннор ");
            Form2->Edit2->setText("Мария \"Мэри\"");
            Form2->Edit3->setText("Ивановна");
            choose(Form2->LCB_staffpos, "Кладовщик");
            choose(Form2->LCB_department, "Склад сырья");
            choose(Form2->LCB_roles, "Кладовщик");
            Form2->Button1->click();
        });
        onModal([&](QDialog *) {
            QCOMPARE(Form2->windowTitle(), QString("Изменение данных работника"));
            // The change editor uses Tag 2 and loads the name parts and the three lookups from the
            // stored row.
            QCOMPARE(Form2->Tag, 2);
            QCOMPARE(Form2->Edit1->text(), QString("Гусев"));
            QCOMPARE(Form2->Edit2->text(), QString("Виктор"));
            QCOMPARE(Form2->Edit3->text(), QString("Павлович"));
            QCOMPARE(Form2->LCB_staffpos->currentText(), QString("Электросварщик"));
            QCOMPARE(Form2->LCB_department->currentText(), QString("Сварочный участок"));
            QCOMPARE(Form2->LCB_roles->currentText(), QString("Рабочий"));
            Form2->Edit3->setText("Павлович-Старший");
            choose(Form2->LCB_roles, "Мастер");
            Form2->Button1->click();
        });
        menu("Персонал");
        QVERIFY2(ans->messages.isEmpty(), qPrintable(firstError()));
        QCOMPARE(count("cmn_contractor.person"), before + 1);
        // Reads the newest person. The caption must be the three parts joined by single spaces
        // with quotes kept, and b_employee must be true.
        QCOMPARE(t->scalar("select s_caption || '|' || s_second_name || '|' || s_first_name || '|' || s_third_name "
                           "|| '|' || b_employee from cmn_contractor.person where id = (select max(id) from "
                           "cmn_contractor.person)"),
                 QString("О'Коннор Мария \"Мэри\" Ивановна|О'Коннор|Мария \"Мэри\"|Ивановна|true"));
        // Changing the patronymic rebuilds the stored caption from the parts.
        QCOMPARE(t->scalar("select s_caption || '|' || s_third_name from cmn_contractor.person where id = " + otherId),
                 QString("Гусев Виктор Павлович-Старший|Павлович-Старший"));
        // The editor's three lookup datasets are closed again after the menu returns.
        QVERIFY(!Form2->staffpos->isOpen() && !Form2->roles->isOpen() && !Form2->department->isOpen());
    }

    // ------------------------------------------------------------ positions

    void addAndChangePositions()
    {
        start();
        const int before = count("hrms_staffpos.staffpos");
        QString id;
        onModal([&](QDialog *) {
            zdb::Query *s = DataModule6->staffpos;
            // Button1 adds a position through the first editor step. The new row then shows its
            // department caption in s_dep, and its description trimmed.
            Form26->Button1->click();
            QVERIFY(goTo(s, "s_caption", "Оператор \"ЧПУ\""));
            QCOMPARE(s->asString("s_dep"), QString("Заготовительный участок"));
            QCOMPARE(s->asString("s_description"), QString("Станок O'Neil"));
            id = s->asString("id");
            // Button2 opens the change editor on the same row. After saving, the cursor stays on
            // that id with the new department.
            Form26->Button2->click();
            QCOMPARE(s->asString("id"), id);
            QCOMPARE(s->asString("s_dep"), QString("Сварочный участок"));
        });
        onModal([&](QDialog *) {
            // On Form27, Tag 1 marks a new row and Tag 0 a change.
            QCOMPARE(Form27->Tag, 1);
            QVERIFY(Form27->Edit1->text().isEmpty());
            Form27->Edit1->setText("Оператор \"ЧПУ\"");
            Form27->Edit2->setText(" Станок O'Neil ");
            choose(Form27->p_department, "Заготовительный участок");
            Form27->Button1->click();
        });
        onModal([&](QDialog *) {
            QCOMPARE(Form27->Tag, 0);
            QCOMPARE(Form27->Edit1->text(), QString("Оператор \"ЧПУ\""));
            QCOMPARE(Form27->p_department->currentText(), QString("Заготовительный участок"));
            choose(Form27->p_department, "Сварочный участок");
            Form27->Button1->click();
        });
        menu("Должности");
        QVERIFY2(ans->messages.isEmpty(), qPrintable(firstError()));
        QCOMPARE(count("hrms_staffpos.staffpos"), before + 1);
        // The join checks the stored department id through its caption.
        QCOMPARE(t->scalar("select s.s_caption || '|' || s.s_description || '|' || d.s_caption from "
                           "hrms_staffpos.staffpos s join cmn_department.department d on d.id = s.id_department "
                           "where s.id = " + id),
                 QString("Оператор \"ЧПУ\"|Станок O'Neil|Сварочный участок"));
        // The department lookup's dataset is closed once the menu returns.
        QVERIFY(!Form27->cb_department->isOpen());
    }

    // ------------------------------------------------------------ roles

    void rolePeriods_data()
    {
        // Columns: the role opened, whether it is saved active, an optional new caption, and the
        // expected "b_active|d_begin|d_end" with placeholders. The placeholders are replaced with
        // real dates before comparing.
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("newCaption");
        QTest::addColumn<QString>("expected");   // b_active|d_begin|d_end with TODAY, OLDBEGIN, OLDEND
        // Deactivating keeps the old start and ends the period today. Reactivating starts the
        // period today and clears the end.
        QTest::newRow("deactivate") << "Рабочий" << false << "" << "false|OLDBEGIN|TODAY";
        QTest::newRow("reactivate") << "Диспетчер производства" << true << "" << "true|TODAY|";
        // Every save of an active role starts its period anew and every save of an
        // inactive one ends it today, renamed or not (these rows used to keep the
        // old dates when the activity stayed as it was).
        QTest::newRow("rename an active role") << "Мастер" << true << "Мастер участка" << "true|TODAY|";
        QTest::newRow("rename an inactive role") << "Диспетчер производства" << false << "Диспетчер"
                                                 << "false|OLDBEGIN|TODAY";
    }
    void rolePeriods()
    {
        QFETCH(QString, role);
        QFETCH(bool, active);
        QFETCH(QString, newCaption);
        QFETCH(QString, expected);
        start();
        const QString id = t->scalar("select id from adm_role.roles where s_caption = '" + role + "'");
        // The old dates are read before any change, so the placeholders can be filled with the
        // stored values.
        const QString oldBegin = t->scalar("select d_begin::text from adm_role.roles where id = " + id);
        const QString oldEnd = t->scalar("select coalesce(d_end::text, '') from adm_role.roles where id = " + id);
        onModal([&](QDialog *) {
            zdb::Query *r = DataModule6->role;
            QVERIFY(r->isOpen());
            QVERIFY(goTo(r, "id", id));
            // The double-click opens the role editor. Afterwards the cursor stays on the same id,
            // and its yesno column shows "+" or "-" for the activity saved.
            Form35->DBGrid1DblClick();
            QCOMPARE(r->asString("id"), id);
            QCOMPARE(r->asString("yesno"), QString(active ? "+" : "-"));
        });
        onModal([&](QDialog *) {
            // On Form58, Tag 1 marks a change, the reverse of Form31 and Form27.
            QCOMPARE(Form58->Tag, 1);
            QCOMPARE(Form58->Edit2->text(), role);
            // Of the roles used here, only "Диспетчер производства" is stored inactive, so only
            // its box opens unticked.
            QCOMPARE(Form58->CheckBox1->isChecked(), role != "Диспетчер производства");
            QCOMPARE(Form58->focusWidget(), Form58->Edit2);
            Form58->CheckBox1->setChecked(active);
            if (!newCaption.isEmpty())
                Form58->Edit2->setText(newCaption);
            Form58->Button5->click();
        });
        menu("Администрарование");
        QVERIFY2(ans->messages.isEmpty(), qPrintable(firstError()));
        QString want = expected;
        // For example, "false|OLDBEGIN|TODAY" becomes "false|<stored d_begin>|<today's date>". The
        // expected text then matches the query below.
        want.replace("TODAY", today()).replace("OLDBEGIN", oldBegin).replace("OLDEND", oldEnd);
        QCOMPARE(t->scalar("select b_active || '|' || d_begin::text || '|' || coalesce(d_end::text, '') "
                           "from adm_role.roles where id = " + id), want);
        QCOMPARE(t->scalar("select s_caption from adm_role.roles where id = " + id),
                 newCaption.isEmpty() ? role : newCaption);
        // The shared role dataset is closed once the menu returns.
        QVERIFY(!DataModule6->role->isOpen());
    }

    void addRoleFromEitherList_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("active");
        QTest::newRow("administration, active") << "Администрарование" << true;
        QTest::newRow("role list, inactive") << "Роли" << false;
    }
    void addRoleFromEitherList()
    {
        QFETCH(QString, caption);
        QFETCH(bool, active);
        start();
        onModal([&](QDialog *d) {
            // Both role lists add with Button1. The new role is then found in the shared role
            // dataset by its system name.
            d->findChild<QPushButton *>("Button1")->click();
            QVERIFY(goTo(DataModule6->role, "s_name", "o'tech"));
            QCOMPARE(DataModule6->role->asString("s_caption"), QString("Технолог \"цеха\""));
        });
        onModal([&](QDialog *) {
            // A new role opens with Tag 0, the active box ticked, and both edits empty.
            QCOMPARE(Form58->Tag, 0);
            QVERIFY(Form58->CheckBox1->isChecked());
            QVERIFY(Form58->Edit1->text().isEmpty() && Form58->Edit2->text().isEmpty());
            Form58->Edit2->setText("Технолог \"цеха\"");
            Form58->Edit1->setText("o'tech");
            Form58->CheckBox1->setChecked(active);
            Form58->Button5->click();
        });
        menu(caption);
        QVERIFY2(ans->messages.isEmpty(), qPrintable(firstError()));
        // The apostrophe is doubled inside the SQL literal. A new role starts today with no end,
        // whether saved active or inactive.
        QCOMPARE(t->scalar("select s_caption || '|' || b_active || '|' || d_begin::text || '|' || "
                           "coalesce(d_end::text, '') from adm_role.roles where s_name = 'o''tech'"),
                 QString("Технолог \"цеха\"|%1|%2|").arg(active ? "true" : "false", today()));
    }

    // ------------------------------------------------------------ counterparties

    void addThenChangeCounterparties()
    {
        start();
        const int before = count("cmn_contractor.jur_person");
        const QString otherId = t->scalar("select id from cmn_contractor.jur_person where s_caption = 'ТехноСклад'");
        onModal([&](QDialog *) {
            zdb::Query *jp = DataModule6->jur_person;
            // Button1 adds through the first editor step.
            Form34->Button1->click();
            // Without a short name it sorts first and is found by an empty search.
            QVERIFY(goTo(jp, "s_full_caption", " ЗАО \"Рога & Копыта\" O'Neil "));
            QVERIFY(jp->asString("s_caption").isEmpty());
            QVERIFY(goTo(jp, "id", otherId));
            // The double-click opens the change editor on ТехноСклад. After saving, the cursor
            // stays on it with the new s_inn.
            Form34->DBGrid1DblClick();
            QCOMPARE(jp->asString("id"), otherId);
            QCOMPARE(jp->asString("s_inn"), QString("7451000000"));
        });
        onModal([&](QDialog *) {
            // Tag 1 marks a new counterparty here, and all four edits start empty.
            QCOMPARE(Form14->Tag, 1);
            for (QLineEdit *e : {Form14->Edit1, Form14->Edit2, Form14->Edit3, Form14->Edit4})
                QVERIFY(e->text().isEmpty());
            Form14->Edit1->setText(" ЗАО \"Рога & Копыта\" O'Neil ");
            // A three-digit number is accepted as s_inn; the written row below shows it stored as
            // typed.
            Form14->Edit3->setText("123");
            Form14->Button5->click();
        });
        onModal([&](QDialog *) {
            // A change opens with Tag 0 and the stored values loaded. Edit2 holds the short name,
            // Edit1 the full name, and Edit3 the s_inn, as the written rows show.
            QCOMPARE(Form14->Tag, 0);
            QCOMPARE(Form14->Edit2->text(), QString("ТехноСклад"));
            QCOMPARE(Form14->Edit1->text(), QString("ООО \"ТехноСклад\""));
            QCOMPARE(Form14->Edit3->text(), QString("7451909962"));
            QCOMPARE(Form14->Edit4->text(), QString("1157451609138"));
            Form14->Edit3->setText("7451000000");
            Form14->Button5->click();
        });
        menu("Контрагенты");
        QVERIFY2(ans->messages.isEmpty(), qPrintable(firstError()));
        // One row more. The newest row keeps the blanks around the full name, while an empty short
        // name and s_ogrn give empty fields between the bars.
        QCOMPARE(count("cmn_contractor.jur_person"), before + 1);
        // Written as typed.
        QCOMPARE(t->scalar("select s_caption || '|' || s_full_caption || '|' || s_inn || '|' || s_ogrn from "
                           "cmn_contractor.jur_person where id = (select max(id) from cmn_contractor.jur_person)"),
                 QString("| ЗАО \"Рога & Копыта\" O'Neil |123|"));
        QCOMPARE(t->scalar("select s_caption || '|' || s_inn from cmn_contractor.jur_person where id = " + otherId),
                 QString("ТехноСклад|7451000000"));
    }

    // "Заявки" narrows the list while it is open; closing puts the standard
    // list back, so the next menu opening lists every counterparty by name.
    void purchaseSwitchIsUndoneOnClose()
    {
        start();
        onModal([&](QDialog *) {
            zdb::Query *jp = DataModule6->jur_person;
            // Ticking the box replaces the list's SQL with TForm34::purchaseSql and leaves only
            // the counterparty with a purchase.
            Form34->CheckBox1->setChecked(true);
            QCOMPARE(jp->sql(), TForm34::purchaseSql());
            QCOMPARE(column(jp, "s_caption"), QStringList{"МеталлТорг"});
            // Unticking restores TDataModule6::jurPersonSql and all six counterparties. Ticking
            // again narrows the list back to one.
            Form34->CheckBox1->click();
            QCOMPARE(jp->sql(), TDataModule6::jurPersonSql());
            QCOMPARE(jp->recordCount(), 6);
            Form34->CheckBox1->click();
            QCOMPARE(jp->recordCount(), 1);
        });
        // The step above drives this picker with tag 39, where the box is offered. The screen is
        // left with the box ticked and is then cancelled.
        QVERIFY(!Form34->pick(39));
        // Closing put the standard SQL back, closed the dataset and unticked the box.
        QCOMPARE(DataModule6->jur_person->sql(), TDataModule6::jurPersonSql());
        QVERIFY(!DataModule6->jur_person->isOpen());
        QVERIFY(!Form34->CheckBox1->isChecked());
        DataModule6->jur_person->close();
        QStringList listed;
        // The menu list is read while open. It must hold all six counterparties sorted by short
        // name.
        onModal([&](QDialog *) { listed = column(DataModule6->jur_person, "s_caption"); });
        menu("Контрагенты");
        QCOMPARE(listed, (QStringList{"Колор-Пласт", "МеталлТорг", "Складские системы", "СтройМаркет", "ТехноСклад",
                                      "ТрубПромСнаб"}));
        QVERIFY2(ans->messages.isEmpty(), qPrintable(firstError()));
    }

    // ------------------------------------------------------------ pickers

    // A caller that takes a person or counterparty as requests and purchases do.
    void pickIntoCaller_data()
    {
        QTest::addColumn<bool>("counterparty");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("search");
        // -1 means the expected id is that of the row the search leaves current. Any other value
        // is the caller's id before the pick, which an empty list must leave as it was.
        QTest::addColumn<int>("startId");        // -1: the id of the row to pick
        QTest::addColumn<bool>("handedOver");
        // Each number in the second column is the tag passed to pick, one per kind of caller.
        QTest::newRow("person for a request") << false << 43 << "Гус" << 0 << true;
        QTest::newRow("person for a shipment") << false << 68 << "Гус" << -1 << true;
        // A search matching nothing leaves the list empty, so Button2 hands nothing back and the
        // list stays open until it is cancelled.
        QTest::newRow("person from an empty list") << false << 61 << "Нет такого" << 7 << false;
        QTest::newRow("counterparty for a receipt") << true << 39 << "Колор" << 0 << true;
        QTest::newRow("counterparty from an empty list") << true << 43 << "Нет такого" << 5 << false;
    }
    void pickIntoCaller()
    {
        QFETCH(bool, counterparty);
        QFETCH(int, tag);
        QFETCH(QString, search);
        QFETCH(int, startId);
        QFETCH(bool, handedOver);
        start();
        int id = 0;
        QLineEdit edit;
        // Starts with a value, so the no-pick rows can prove nothing was written into the edit.
        edit.setText("прежнее");
        // Both lists are handled through TScreen, so the step can find their search box and button
        // by object name.
        TScreen *list = counterparty ? static_cast<TScreen *>(Form34) : static_cast<TScreen *>(Form5);
        zdb::Query *ds = counterparty ? DataModule6->jur_person : DataModule6->workers;
        QString pickedId, pickedCaption;
        int result = -1;
        onModal([&](QDialog *) {
            auto *e1 = list->findChild<QLineEdit *>("Edit1");
            // The picker opens with an empty search, with nothing left from an earlier opening.
            QVERIFY(e1->text().isEmpty());
            e1->setText(search);
            // The id and caption are only read when the search left rows; for an empty list they
            // stay empty.
            if (!ds->isEmpty()) {
                pickedId = ds->asString("id");
                pickedCaption = ds->asString(counterparty ? "s_full_caption" : "s_caption");
            }
            id = startId < 0 ? pickedId.toInt() : startId;
            // On a picker, Button2 picks. It closes the screen only when there is a row to hand
            // back.
            list->findChild<QPushButton *>("Button2")->click();
            QCOMPARE(list->isVisible(), !handedOver);
        });
        // The caller writes its own members from the row handed back.
        const auto picked = counterparty ? Form34->pick(tag) : Form5->pick(tag);
        result = picked ? QDialog::Accepted : QDialog::Rejected;
        if (picked) {
            id = int(picked->id());
            // The caption is trimmed before it is written into the edit, matching the trimmed
            // expectation below.
            edit.setText(picked->asString(counterparty ? "s_full_caption" : "s_caption").trimmed());
        }
        // The shared list's dataset is closed after every pick, whether or not a row came back.
        QVERIFY(!ds->isOpen());
        QCOMPARE(result, int(handedOver ? QDialog::Accepted : QDialog::Rejected));
        if (handedOver) {
            QCOMPARE(QString::number(id), pickedId);
            QCOMPARE(edit.text(), pickedCaption.trimmed());
        } else {
            QCOMPARE(id, startId);
            QCOMPARE(edit.text(), QString("прежнее"));
        }
        QVERIFY(ans->messages.isEmpty());
    }

    // The work-entry screen's worker: the row found by the search comes back;
    // an empty list hands back nothing, and the picker is the menu's list again.
    void pickWorkerForWorkEntry_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("picked");
        QTest::newRow("a worker") << "Гус" << "Гусев Виктор Павлович";
        QTest::newRow("empty list") << "Нет такого" << "";
    }
    void pickWorkerForWorkEntry()
    {
        QFETCH(QString, search);
        QFETCH(QString, picked);
        start();
        onModal([&](QDialog *) {
            Form5->Edit1->setText(search);
            // The double-click picks the current row after the search.
            Form5->DBGrid1DblClick();
        });
        const auto worker = Form5->pick(11);
        // Compares the trimmed caption handed back, or an empty string when the list was empty,
        // with the expected worker.
        QCOMPARE(worker ? worker->asString("s_caption").trimmed() : QString(), picked);
        // After the pick, the screen is back in maintenance mode: Tag 0, "Изменить", add and
        // delete visible, search cleared and list unfiltered.
        QCOMPARE(Form5->Tag, 0);
        QCOMPARE(Form5->Button2->text(), QString("Изменить"));
        QVERIFY(!Form5->Button1->isHidden() && !Form5->Button3->isHidden());
        QVERIFY(Form5->Edit1->text().isEmpty());
        QVERIFY(!DataModule6->workers->filtered());
    }

    // The purchase list's counterparty: the picker hands the row back and
    // writes nothing (it used to write the purchase document itself; that
    // write now belongs to the purchase screen, which calls pick(60)).
    void pickCounterpartyForPurchase()
    {
        start();
        const QString jpId = t->scalar("select id from cmn_contractor.jur_person where s_caption = 'ТрубПромСнаб'");
        // A snapshot of every purchase document as "id:id_jur_person" in id order. Comparing it
        // after the pick proves no document was written or re-pointed.
        const QString before = t->scalar("select string_agg(id || ':' || id_jur_person, ',' order by id) "
                                         "from stk_purchase.purchase_doc");
        onModal([&](QDialog *) {
            // While shown, the picker carries the caller's number, 60, in its Tag.
            QCOMPARE(Form34->Tag, 60);
            QVERIFY(goTo(DataModule6->jur_person, "id", jpId));
            Form34->Button2->click();
        });
        const auto picked = Form34->pick(60);
        QVERIFY(picked);
        QCOMPARE(picked->asString("id"), jpId);
        QCOMPARE(picked->asString("s_caption").trimmed(), QString("ТрубПромСнаб"));
        // After the pick, Tag is back to 0 and the list's dataset is closed.
        QCOMPARE(Form34->Tag, 0);
        QVERIFY(!DataModule6->jur_person->isOpen());
        QCOMPARE(t->scalar("select string_agg(id || ':' || id_jur_person, ',' order by id) "
                           "from stk_purchase.purchase_doc"), before);
        QVERIFY(ans->messages.isEmpty());
    }

    // Escape on a picker hands nothing back and writes nothing.
    void cancelledPickHandsNothingBack()
    {
        start();
        const QString before = t->scalar("select count(*) from cmn_contractor.person");
        // Button4 closes the picker without picking.
        onModal([&](QDialog *) { Form5->Button4->click(); });
        QVERIFY(!Form5->pick(77));
        // Only the picker showed: no editor or other screen was opened.
        QCOMPARE(ans->shown, QStringList{"Form5"});
        QCOMPARE(t->scalar("select count(*) from cmn_contractor.person"), before);
        QVERIFY(ans->messages.isEmpty());
    }
};

// QTEST_MAIN supplies main(): it creates the application object and runs the private slots in
// declaration order. For each test slot it runs every row of its _data function, with cleanup
// after each run.
QTEST_MAIN(TstReference)
#include "tst_reference.moc"
