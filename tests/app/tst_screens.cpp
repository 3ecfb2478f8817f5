// Every screen the start-up creates: its controls exist under the names the
// rest of the program and the tests use, every input can be named by a
// screen reader, every grid says what it lists and hides what it hides.
#include "app/Unit1.h"
#include "app/forms.h"
#include "data/Unit6.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "ui/grid.h"
#include "ui/screen.h"
#include "tests/support/programcase.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

namespace {

// The controls each screen is known by.
const QHash<QString, QStringList> &statedControls()
{
    // Built once on first call and returned by reference. Each key is a screen's object name and
    // each value the child object names it must hold; only named children are checked, so their
    // order here does not matter.
    static const QHash<QString, QStringList> table = {
        {"Form2", {"GroupBox1", "Edit1", "Edit2", "Edit3", "LCB_staffpos", "LCB_department", "LCB_roles", "Button1", "Button2"}},
        {"Form3", {"Edit1", "DBGridEh1", "Button1", "Button2", "Button3", "Button8"}},
        {"Form4", {"Edit1", "DBGridEh1", "Button1", "Button2", "Button3", "Button9"}},
        {"Form5", {"Label1", "Edit1", "DBGrid1", "Button1", "Button2", "Button3", "Button4"}},
        {"Form7", {"GroupBox1", "Edit1", "cb_msm", "Edit2", "combo_nomenclature", "cb_operation_state", "Edit3", "Edit4",
                   "Edit6", "Edit5", "Button1", "Button2"}},
        {"Form8", {"Edit1", "DBGrid1", "Button1", "Button2", "Button3", "Button4"}},
        {"Form9", {"Edit1", "Edit2", "Button1", "Button2"}},
        {"Form10", {"GroupBox1", "Edit1", "Edit2", "Button4", "cb_operation_state", "Edit3", "Button3", "Button5"}},
        {"Form14", {"GroupBox1", "Edit1", "Edit2", "Edit3", "Edit4", "Button5", "Button6"}},
        {"Form26", {"Edit1", "DBGrid1", "Button1", "Button2", "Button3", "Button4"}},
        {"Form27", {"GroupBox1", "Edit1", "Edit2", "p_department", "Button1", "Button2"}},
        {"Form28", {"Edit1", "DBGridEh1", "Button5", "Button2", "Button3", "Button4"}},
        {"Form29", {"GroupBox1", "Edit1", "p_department", "Button1", "Button2"}},
        {"Form30", {"Edit1", "DBGrid1", "Button5", "Button2", "Button3", "Button4"}},
        {"Form31", {"GroupBox1", "Edit1", "Edit2", "CheckBox1", "type_combo", "p_department", "Button1", "Button2"}},
        {"Form32", {"Edit1", "DBGrid1", "Button1", "Button2", "Button3", "Button4"}},
        {"Form33", {"GroupBox1", "Edit2", "Button5", "Edit4", "Button7", "Edit3", "DBText1", "Button6", "DBGridEh1",
                    "Button1", "Button2", "Button3", "Button4", "Button8"}},
        {"Form34", {"Edit1", "CheckBox1", "DBGrid1", "Button1", "Button2", "Button3", "Button4"}},
        {"Form35", {"DBGrid1", "Button1", "Button2", "Button3", "Button4"}},
        {"Form41", {"DBGridEh1", "Button1", "Button2", "Button3", "Button4"}},
        {"Form42", {"GroupBox1", "l_id", "l_jp", "l_d_mnf", "l_d_out", "l_person", "DBGridEh1", "Button1", "Button2",
                    "Button3", "Button4", "Button5", "Button6"}},
        {"Form43", {"GroupBox1", "Edit1", "Button3", "Edit2", "Button4", "DateTimePicker1", "DateTimePicker2", "Button1",
                    "Button2"}},
        {"Form44", {"GroupBox1", "Edit2", "Button3", "Edit1", "Label2", "LCB_ral", "Edit3", "DBText_cost_price",
                    "full_price", "Button1", "Button2"}},
        {"Form11", {"LCB_id_doc", "LCB_id_doc_item", "Edit1", "Button3", "DBText1", "Edit3", "Edit6", "DTimeP", "Edit4",
                    "Edit7", "Edit8", "Edit5", "Label10", "Button1", "Button5", "DBGrid2", "Button7", "Button8", "Button9",
                    "Button2"}},
        {"Form18", {"GroupBox1", "DateTimePicker1", "DateTimePicker2", "RadioGroup1", "RadioButton1", "RadioButton2",
                    "RadioButton3", "Button1", "Button2", "Button3", "Button4", "Button5", "Button6", "Button7"}},
        {"Form24", {"LCB_id_gds_use", "DBText1", "DBText2", "Edit7", "Button1", "Button2"}},
        {"Form45", {"Button1", "Button2", "Button3", "Button5", "Button6", "Button7", "Button8", "Button9", "Button4",
                    "RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4", "CBox1", "DBGrid2", "DateT"}},
        {"Form50", {"DBGridEh1", "Button1", "Button2", "Button3", "Button4"}},
        {"Form51", {"DBGridEh1", "Button1", "Button3", "Button4"}},
        {"Form53", {"GroupBox1", "Edit1", "Edit2", "Edit3", "DBGridEh1", "DBGridEh2", "Button1", "Button2", "Button3",
                    "Button4"}},
        {"Form54", {"GroupBox1", "DateT", "lcb_dep_from", "lcb_stock", "Button1", "Button2"}},
        {"Form55", {"DBGridEh1", "CheckBox1", "Button1", "Button2", "Button4"}},
        {"Form58", {"GroupBox1", "Edit1", "Edit2", "CheckBox1", "Button5", "Button4"}},
        {"Form303", {"Edit1", "DBGridEh1", "Button2", "Button8"}},
        {"Form59", {"DBGridEh1", "Button1", "Button4"}},
        {"Form60", {"DBGridEh1", "Button1", "Button2", "Button3", "Button4"}},
        {"Form61", {"GroupBox1", "Edit1", "Button3", "Edit2", "Button4", "DateTimePicker1", "Button1", "Button2"}},
        {"Form62", {"GroupBox1", "l_id", "l_jp", "l_d_in", "l_person", "DBGridEh1", "Button1", "Button2", "Button3",
                    "Button4"}},
        {"Form63", {"GroupBox1", "Edit2", "Button3", "Button4", "Edit1", "Label2", "Edit3", "full_price", "Button1",
                    "Button2"}},
        {"Form65", {"DBGridEh1", "Button1", "Button2"}},
        {"Form66", {"GroupBox1", "Label1", "Edit1", "full_price", "Button1", "Button2"}},
        {"Form36", {"DBGridEh1", "Button1", "Button2", "Button3", "Button4"}},
        {"Form37", {"DBGridEh1", "Button1", "Button2", "Button3", "Button4"}},
        {"Form38", {"GroupBox1", "l_id", "l_jp", "l_date", "l_doc", "l_dep", "DBGridEh1", "Button5"}},
        {"Form39", {"Edit1", "Edit3", "Button3", "DateTimePicker1", "Edit2", "cb_department"}},
        {"Form40", {"Edit2", "Button3", "Edit3", "Edit4", "Label5"}},
        {"Form46", {"DBGridEh1", "Button4", "Button5", "Button6", "Button7"}},
        {"Form47", {"DBGridEh1", "Button1"}},
        {"Form48", {"DBGridEh1", "DBEdit1", "DBEdit2", "Button1", "Button4"}},
        {"Form67", {"DBGridEh1", "Button1", "Button2", "Button3", "Button4"}},
        {"Form68", {"GroupBox1", "Edit1", "Button3", "Edit2", "Button4", "DateTimePicker1", "Edit3", "Button5", "Button1",
                    "Button2"}},
        {"Form69", {"GroupBox1", "l_id", "l_jp", "l_date", "l_person", "DBGridEh1", "Button1", "Button2", "Button3",
                    "Button4", "Button5", "Button6"}},
        {"Form70", {"CheckBox1", "DBGridEh1", "Button1", "Button2"}},
        {"Form71", {"GroupBox1", "Edit1", "cb_stock", "Button3", "Label4", "Button1", "Button2"}},
        {"Form72", {"Edit1", "cb_stock", "cb_ral_stock", "Label5"}},
        {"Form73", {"DBText1", "DBText2", "cb_stock", "DBText3", "Edit1"}},
        {"Form74", {"DBGridEh1", "CheckBox1", "cb_stock", "Label2"}},
        {"Form76", {"DTPcker1", "CheckBox1", "DBGridEh1", "Button1", "Button2", "Button3", "Button5", "Button4"}},
        {"Form77", {"GroupBox1", "Edit1", "Button3", "Edit2", "Button4", "cb_type_work", "Edit6", "DBEdit1", "DBEdit2",
                    "CheckBox1", "Button1", "Button2"}},
    };
    return table;
}

// Only top-level widgets that are TScreen and whose object name starts with "Form" are taken, so
// message boxes and other windows open at the time are left out. The list reflects the screens
// that exist at the moment of the call.
QList<TScreen *> screens()
{
    QList<TScreen *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *s = qobject_cast<TScreen *>(w); s && s->objectName().startsWith(QLatin1String("Form")))
            out << s;
    return out;
}

// The name a screen reader reads for a control: its accessible name, the
// text of the label that names it, or its own caption.
QString spokenName(QWidget *w)
{
    // The accessible name comes first and is trimmed, so a name of only blanks counts as none and
    // the search goes on to the labels.
    if (QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w)) {
        const QString name = a->text(QAccessible::Name).trimmed();
        if (!name.isEmpty())
            return name;
    }
    // Every label in the control's whole window is searched, not only its siblings. A label counts
    // only if its buddy is this very control and its trimmed text is not empty.
    const QList<QLabel *> labels = w->window()->findChildren<QLabel *>();
    for (QLabel *l : labels)
        if (l->buddy() == w && !l->text().trimmed().isEmpty())
            return l->text().trimmed();
    // An empty result marks the control as unnamed for everyInputHasAName.
    return QString();
}

// Counts a widget as an input only if it takes a value or lists data. Labels, buttons and group
// boxes return false and are never checked for a name.
bool isInput(QWidget *w)
{
    // The line edit inside a combo or date box is named through its box.
    if (qobject_cast<QComboBox *>(w->parentWidget()) || qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
        return false;
    // A TDBGrid counts as an input here, so every grid must also carry a name a screen reader can
    // speak.
    return qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w)
        || qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w) || qobject_cast<TDBGrid *>(w);
}

} // namespace

class TstScreens : public ProgramCase {
    Q_OBJECT
public:
    // One demo database with no plant data serves every case, so screens and their labels are
    // shared between the cases below.
    TstScreens() : ProgramCase(TestDb::Demo, {}, Once) {}

private slots:
    void initTestCase()
    {
        // Accessibility is switched on before the base set-up creates the screens, so it is
        // already active when their accessible interfaces are first asked for.
        QAccessible::setActive(true);
        ProgramCase::initTestCase();
    }

    void everyStatedControlExists()
    {
        // The screens and their names are gathered once, and every key of the table is checked
        // against that one snapshot.
        const QList<TScreen *> all = screens();
        QStringList names;
        for (TScreen *s : all)
            names << s->objectName();
        for (auto it = statedControls().cbegin(); it != statedControls().cend(); ++it) {
            // A missing screen fails here before the lookup below, so s is never null when its
            // children are searched.
            QVERIFY2(names.contains(it.key()), qPrintable(it.key() + " is not created at start-up"));
            TScreen *s = nullptr;
            // If two screens share a name, the last one found is the one checked.
            for (TScreen *c : all)
                if (c->objectName() == it.key())
                    s = c;
            for (const QString &control : it.value())
                QVERIFY2(s->findChild<QObject *>(control), qPrintable(it.key() + "." + control));
            // A screen with an empty title fails, naming only the screen.
            QVERIFY2(!s->windowTitle().isEmpty(), qPrintable(it.key()));
        }
    }

    void everyInputHasAName()
    {
        // Failures are gathered rather than stopping at the first, so one run lists every unnamed
        // input as "Form.control (Class)".
        QStringList unnamed;
        for (TScreen *s : screens())
            for (QWidget *w : s->findChildren<QWidget *>())
                if (isInput(w) && spokenName(w).isEmpty())
                    unnamed << s->objectName() + "." + w->objectName() + " (" + w->metaObject()->className() + ")";
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
    }

    // One spelling of the search caption, and a grid's name is what it lists.
    void captionsAndGridNames()
    {
        for (TScreen *s : screens()) {
            // Any label that starts with "Поиск" must read exactly "Поиск:"; "Поиск" without the
            // colon, or "Поиск :" with a space, fails.
            for (QLabel *l : s->findChildren<QLabel *>())
                if (l->text().startsWith(QLatin1String("Поиск")))
                    QCOMPARE(l->text(), QString("Поиск:"));
            // Each grid's accessible name must be set, and a failure names it as "Form.grid".
            for (TDBGrid *g : s->findChildren<TDBGrid *>())
                QVERIFY2(!g->accessibleName().isEmpty(), qPrintable(s->objectName() + "." + g->objectName()));
        }
    }

    // A value label is read as its value, described by its caption; empty, it
    // reads as nothing rather than the title of the group around it.
    void valueLabelsSayTheirValue()
    {
        int seen = 0;
        for (TScreen *s : screens())
            for (QLabel *l : s->findChildren<QLabel *>()) {
                // Only labels that carry the dynamic property zelvarValueLabel are value labels;
                // every other label is skipped.
                if (!l->property("zelvarValueLabel").toBool())
                    continue;
                QAccessibleInterface *a = QAccessible::queryAccessibleInterface(l);
                const QString where = s->objectName() + "." + l->objectName();
                // The description is the caption that describes the value, and it must be set
                // before the value is exercised.
                QVERIFY2(!l->accessibleDescription().isEmpty(), qPrintable(where));
                ++seen;
                // With the text emptied, the name must be empty too, not the title of the group
                // around the label.
                l->setText(QString());
                QVERIFY2(a->text(QAccessible::Name).isEmpty(), qPrintable(where));
                // Any sample value works: the name follows the label's text exactly, while the
                // description stays the caption.
                l->setText(QStringLiteral("12,50"));
                QCOMPARE(a->text(QAccessible::Name), QString("12,50"));
                QCOMPARE(a->text(QAccessible::Description), l->accessibleDescription());
                // The label is cleared again, since the screens outlive this case and must not
                // keep the sample text.
                l->clear();
            }
        // The lower bound makes the test fail if the property vanishes, rather than pass with zero
        // labels checked.
        QVERIFY(seen >= 8);   // the request's five, the line's cost, sum and unit
    }

    // A hidden column is not in the table a screen reader walks.
    void hiddenColumnsAreNotExposed()
    {
        // A standalone query with one row, a=1, b=2 and c=3, with no screen or database table
        // behind it.
        zdb::Query q;
        q.setSql(QStringLiteral("select 1 as a, 2 as b, 3 as c"));
        q.open();
        TDBGrid grid;
        grid.setAccessibleName(QStringLiteral("Проба"));
        grid.addColumn(GridColumn{QStringLiteral("a"), QStringLiteral("А")});
        // The fifth field, true, starts column b hidden, as the column count of 2 below shows.
        grid.addColumn(GridColumn{QStringLiteral("b"), QStringLiteral("Б"), 80, -1, true});
        grid.addColumn(GridColumn{QStringLiteral("c"), QStringLiteral("В")});
        grid.setDataset(&q);
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(&grid);
        QVERIFY(a && a->tableInterface());
        QCOMPARE(a->tableInterface()->columnCount(), 2);
        // Column indexes count only visible columns, so c, third in the grid, is index 1 while b
        // is hidden.
        QCOMPARE(a->tableInterface()->columnDescription(1), QString("В"));
        // Showing b brings the count back to 3. Its cell is read by column name and comes from the
        // dataset as "2".
        grid.setColumnVisible(QStringLiteral("b"), true);
        QCOMPARE(a->tableInterface()->columnCount(), 3);
        QCOMPARE(grid.cellText(0, QStringLiteral("b")), QString("2"));
    }
};

// Creates the application and runs every private slot of TstScreens as a test case.
QTEST_MAIN(TstScreens)
#include "tst_screens.moc"
