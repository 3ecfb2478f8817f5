/*
 * Edits one department through an EditorSpec over cmn_department.department, with a warehouse part
 * the generic fields do not write. showType keeps the check box and the type combo in step: a code
 * from 0 to 2 checks the box and enables the combo, any other clears and disables them. loaded
 * reapplies it after a record is read, CheckBox1Click switches between code 0 and none, and
 * columnValues appends the type code and caption.
 */
#include "forms/reference/Unit31.h"
#include "data/dataset.h"
#include "ui/grid.h"
#include "data/sqltext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

TForm31 *Form31 = nullptr;

TForm31::TForm31(QWidget *parent) : TEditor(parent)
{
    instance(Form31, "Form31", QStringLiteral("Ведение подразделений (31)"));

    // The parents come from the same table, so the edited department is offered too; validate
    // refuses it as its own parent.
    cb_department = zdb::makeTable(this, "cb_department", QStringLiteral("cmn_department.department"), QStringLiteral("s_caption"));

    EditorSpec spec;
    spec.table = QStringLiteral("cmn_department.department");
    spec.groupTitle = QStringLiteral("Данные о позиции");
    // The warehouse type is written by columnValues: its code and its caption.
    EditorField type = choiceField("type_combo", QStringLiteral("Тип склада"), QString(),
                                   {QStringLiteral("Склад ГП"), QStringLiteral("Склад заготовок"),
                                    QStringLiteral("Склад сырья")}).into(type_combo)
                           .withLabel("Label3", Label3).from(QStringLiteral("type")).optional();
    // A department without a parent keeps 0 there, as the rest of the plant's data does.
    spec.fields = {
        textField("Edit1", QStringLiteral("Наименование"), QStringLiteral("s_caption")).into(Edit1)
            .withLabel("Label1", Label1),
        textField("Edit2", QStringLiteral("Описание"), QStringLiteral("s_description")).into(Edit2)
            .withLabel("Label2", Label2).maxLen(4000).optional(),
        checkField("CheckBox1", QStringLiteral("Склад"), QString()).into(CheckBox1),
        type,
        lookupField("p_department", QStringLiteral("Род. подразделение"), QStringLiteral("id_parent"), cb_department)
            .into(p_department)
            .withLabel("Label4", Label4).optional(QStringLiteral("0")),
    };
    spec.size = QSize(440, 230);
    buildEditor(spec);

    // A new department opens with the box clear and the type disabled.
    showType(-1);
    on(CheckBox1, &QCheckBox::clicked, [this] { CheckBox1Click(); });
}

void TForm31::showType(int type)
{
    // Only an index inside the combo counts: -1, or 3 with three types, both show no warehouse.
    const bool store = type >= 0 && type < type_combo->count();
    CheckBox1->setChecked(store);
    type_combo->setCurrentIndex(store ? type : -1);
    type_combo->setEnabled(store);
    Label3->setEnabled(store);
}

void TForm31::loaded() { showType(type_combo->currentIndex()); }

void TForm31::CheckBox1Click() { showType(CheckBox1->isChecked() ? 0 : -1); }

bool TForm31::validate()
{
    // The server refuses any loop of parents; the plain case is said here
    // before anything is sent.
    const QVariant parent = p_department->keyValue();
    // Only a change can hit this, a new row having no id yet: editedId 12 with parent 12 stops the
    // save here.
    if (!inserting() && parent.isValid() && parent.toLongLong() == editedId()) {
        ui::error(this, QStringLiteral("Подразделение не может быть родительским для самого себя!"));
        return false;
    }
    return true;
}

void TForm31::columnValues(QVector<QPair<QString, QString>> &values)
{
    TEditor::columnValues(values);
    // Unchecked, type is written as -1 and s_type as an empty quoted string whatever the combo
    // still shows; checked on "Склад сырья", type 2 and that caption.
    const int type = CheckBox1->isChecked() ? type_combo->currentIndex() : -1;
    values.push_back({QStringLiteral("type"), sql::integer(type)});
    values.push_back({QStringLiteral("s_type"), sql::quoted(type >= 0 ? type_combo->currentText() : QString())});
}
