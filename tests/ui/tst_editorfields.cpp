// The editor's picker and date fields and its modes, through a small editor
// of dated rows that name a department picked from a list of departments,
// over a real database: a picker opens its list by a click on its box, its
// "...", F4 and Alt+Down, shows the picked row's column and keeps its id; a
// required empty picker is refused naming its field; a date field reads and
// writes its date; each mode disables what it leaves and gives it back.
#include "data/Unit6.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "ui/dateedit.h"
#include "ui/editor.h"
#include "ui/grid.h"
#include "ui/listscreen.h"
#include "tests/support/plant/reference.h"
#include "tests/support/programcase.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

class Departments;
Departments *Departments99 = nullptr;

// The list picked from, known to the editor by its name only.
class Departments : public TListScreen {
public:
    zdb::Query *ds = new zdb::Query(this);
    Departments()
    {
        instance(Departments99, "Form99", QStringLiteral("Подразделения (99)"));
        ds->setSql(QStringLiteral("select id, s_caption, type from cmn_department.department order by id"));
        ListSpec spec;
        spec.dataset = ds;
        spec.columns = {{QStringLiteral("s_caption"), QStringLiteral("Наименование"), 200}};
        buildList(spec);
    }
};

class SampleEditor : public TEditor {
public:
    QLineEdit *Edit1 = nullptr;
    QDateEdit *Date1 = nullptr;
    TDBLookupComboBox *cb_kind = nullptr;
    qint64 department = 0;
    zdb::Query *kinds = new zdb::Query(this);
    SampleEditor()
    {
        setObjectName(QStringLiteral("SampleEditor"));
        kinds->setSql(QStringLiteral("select id, s_caption from cmn_department.department where type = 2 order by id"));
        EditorSpec spec;
        spec.table = QStringLiteral("public.sample");
        spec.groupTitle = QStringLiteral("Образец");
        spec.fields = {
            pickerField("Edit1", QStringLiteral("Подразделение:"), QStringLiteral("id_department"),
                        QStringLiteral("Form99"), 7)
                .into(Edit1).from(QStringLiteral("dep_caption")).keeping(department)
                .withButton("Button3", QStringLiteral("Выбрать подразделение")),
            dateField("Date1", QStringLiteral("Дата:"), QStringLiteral("d_day")).into(Date1).fixedWhenChanged(),
            lookupField("cb_kind", QStringLiteral("Склад:"), QStringLiteral("id_store"), kinds).into(cb_kind).optional(),
        };
        buildEditor(spec);
    }
};

zdb::Record row(qint64 id, const QVariant &day, qint64 department, const QString &caption)
{
    zdb::Record r;
    r.setValue(QStringLiteral("id"), id);
    r.setValue(QStringLiteral("d_day"), day);
    r.setValue(QStringLiteral("id_department"), department);
    r.setValue(QStringLiteral("dep_caption"), caption);
    return r;
}

} // namespace

// Shop 1, the store and store "Север"; the sample editor writes a table of
// its own that refers to them.
class TstEditorFields : public ProgramCase {
    Q_OBJECT
public:
    TstEditorFields()
        : ProgramCase(TestDb::Schema, {[](const TestDb &t) {
              plant::sampleDepartments(t, {"Цех 1"});
              t.exec("create table public.sample(id serial primary key, d_day date not null, "
                     "id_department integer not null references cmn_department.department(id), id_store integer)");
          }}, Module)
    {
    }

private:
    Departments *list = nullptr;
    SampleEditor *editor = nullptr;

    qint64 departmentId(const QString &caption) const
    {
        return t->scalar("select id from cmn_department.department where s_caption = '"
                         + QString(caption).replace("'", "''") + "'").toLongLong();
    }
    // The next showing of the list picks the department of this caption.
    void pickNext(const QString &caption)
    {
        ans->onModal("Form99", [this, caption](QDialog *) {
            QCOMPARE(list->Tag, 7);
            QVERIFY(list->picking());
            QVERIFY(list->ds->locate("s_caption", caption));
            list->Button2->click();
        });
    }

protected:
    void opened() override
    {
        list = new Departments;
        editor = new SampleEditor;
    }
    void ending() override
    {
        delete editor;
        delete list;
        editor = nullptr;
        list = nullptr;
    }

private slots:

    // Each way into the list picks; other keys, and a click on a box whose
    // "..." is disabled, do not.
    void pickerOpensItsList_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("opens");
        QTest::newRow("click on the box") << "click" << true;
        QTest::newRow("its \"...\"") << "button" << true;
        QTest::newRow("F4") << "F4" << true;
        QTest::newRow("Alt+Down") << "Alt+Down" << true;
        QTest::newRow("Down alone") << "Down" << false;
        QTest::newRow("click with \"...\" disabled") << "disabled" << false;
    }
    void pickerOpensItsList()
    {
        QFETCH(QString, way);
        QFETCH(bool, opens);
        if (opens)
            pickNext("Склад 'Север'");
        ans->onModal("SampleEditor", [&](QDialog *) {
            QLineEdit *box = editor->Edit1;
            QVERIFY(box->isReadOnly());
            QCOMPARE(editor->pickerButton("Edit1"), editor->findChild<QPushButton *>("Button3"));
            box->setFocus();
            if (way == "click" || way == "disabled") {
                editor->pickerButton("Edit1")->setEnabled(way == "click");
                QTest::mouseClick(box, Qt::LeftButton);
            } else if (way == "button") {
                editor->pickerButton("Edit1")->click();
            } else if (way == "F4") {
                QTest::keyClick(box, Qt::Key_F4);
            } else if (way == "Alt+Down") {
                QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
            } else {
                QTest::keyClick(box, Qt::Key_Down);
            }
            // The column shown, the id kept in the screen's member.
            QCOMPARE(box->text(), opens ? QString("Склад 'Север'") : QString());
            QCOMPARE(editor->department, opens ? departmentId("Склад 'Север'") : 0);
            QCOMPARE(editor->pickedId("Edit1"), editor->department);
        });
        editor->openInsert();
        QCOMPARE(ans->shown, opens ? QStringList({"SampleEditor", "Form99"}) : QStringList({"SampleEditor"}));
        QVERIFY(ans->errors().isEmpty());
        // The list is as it was before the pick.
        QCOMPARE(list->Tag, 0);
        QVERIFY(!list->picking());
    }

    // An empty required picker is refused by the base's message, its details
    // naming the field; picked, its id is written with the date.
    void requiredPickerAndTheSave()
    {
        const QDate day(2026, 3, 15);
        ans->onModal("SampleEditor", [&](QDialog *) {
            editor->Date1->setDate(day);
            editor->Button1->click();
            QCOMPARE(ans->errors().size(), 1);
            QCOMPARE(ans->firstError(), QString("Все поля должны быть заполнены!"));
            QCOMPARE(ans->errors().first().detail, QString("Не заполнено поле «Подразделение»."));
            QVERIFY(editor->isVisible());
            // A caption left without its id is empty as well.
            editor->Edit1->setText("Склад");
            editor->Button1->click();
            QCOMPARE(ans->errors().size(), 2);
            pickNext("Склад");
            QVERIFY(editor->pick("Edit1"));
            editor->Button1->click();
        });
        QVERIFY(editor->openInsert());
        QCOMPARE(t->scalar("select count(*) from public.sample"), QString("1"));
        QCOMPARE(t->scalar("select to_char(d_day, 'DD.MM.YYYY') || ' ' || id_department from public.sample"),
                 QString("15.03.2026 %1").arg(departmentId("Склад")));
    }

    // The date box in the program's format with its calendar; it shows the
    // row's date (today for a row without one) and the save writes it.
    void dateFieldReadsAndWrites_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QDate>("shown");
        QTest::newRow("a date") << QVariant(QDate(2026, 2, 28)) << QDate(2026, 2, 28);
        QTest::newRow("a date as text") << QVariant(QString("01.12.2025")) << QDate(2025, 12, 1);
        QTest::newRow("none") << QVariant() << QDate::currentDate();
    }
    void dateFieldReadsAndWrites()
    {
        QFETCH(QVariant, stored);
        QFETCH(QDate, shown);
        const qint64 store = departmentId("Склад");
        t->exec(QString("insert into public.sample(id, d_day, id_department) values(5, '2020-01-01', %1)").arg(store));
        QCOMPARE(editor->Date1->displayFormat(), ui::dateFormat());
        QVERIFY(editor->Date1->calendarPopup());
        ans->onModal("SampleEditor", [&](QDialog *) {
            QCOMPARE(editor->Date1->date(), shown);
            QCOMPARE(editor->Edit1->text(), QString("Склад"));
            QCOMPARE(editor->department, store);
            editor->Button1->click();
        });
        // Changed rows keep their date: the box is shown for it, and written.
        editor->prepareUpdate(5, row(5, stored, store, "Склад"));
        QVERIFY(!editor->Date1->isEnabled());
        QCOMPARE(editor->ShowModal(), int(QDialog::Accepted));
        QCOMPARE(QDate::fromString(t->scalar("select d_day from public.sample where id = 5"), Qt::ISODate), shown);
    }

    // Each mode disables what it leaves alone and the next gives it back;
    // what the screen disabled itself stays so.  Lookups are read while the
    // editor is shown.
    void modes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("enabled");   // box, "...", date, lookup, save
        QTest::newRow("new") << int(EditorMode::Insert) << "11111";
        QTest::newRow("change") << int(EditorMode::Update) << "11011";
        QTest::newRow("view") << int(EditorMode::View) << "00000";
    }
    void modes()
    {
        QFETCH(int, mode);
        QFETCH(QString, enabled);
        const auto state = [this] {
            QString s;
            for (QWidget *w : std::initializer_list<QWidget *>{editor->Edit1, editor->pickerButton("Edit1"),
                                                                editor->Date1, editor->cb_kind, editor->Button1})
                s += w->isEnabled() ? '1' : '0';
            return s;
        };
        const zdb::Record r = row(5, QDate(2026, 1, 2), departmentId("Склад"), "Склад");
        // First the other two modes, then this one: nothing of theirs stays.
        for (int m : {0, 1, 2, mode}) {
            if (m == int(EditorMode::Insert))
                editor->prepareInsert();
            else if (m == int(EditorMode::Update))
                editor->prepareUpdate(5, r);
            else
                editor->prepareView(5, r);
        }
        QCOMPARE(state(), enabled);
        QCOMPARE(editor->Tag, mode == int(EditorMode::Insert) ? 1 : mode == int(EditorMode::Update) ? 0 : 3);
        QVERIFY(!editor->kinds->isOpen());
        ans->onModal("SampleEditor", [&](QDialog *) {
            QVERIFY(editor->kinds->isOpen());
            QCOMPARE(editor->cb_kind->count(), 2);
        });
        editor->ShowModal();
        QVERIFY(!editor->kinds->isOpen());

        // A box the screen disabled itself is not given back by a mode.
        editor->prepareInsert();
        editor->Edit1->setEnabled(false);
        editor->prepareView(5, r);
        editor->prepareInsert();
        QVERIFY(!editor->Edit1->isEnabled());
        QVERIFY(editor->Date1->isEnabled());
    }
};

QTEST_MAIN(TstEditorFields)
#include "tst_editorfields.moc"
