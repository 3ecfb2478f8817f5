/*
 * Dialog that adds (Tag 0) or changes (Tag 1) a row of adm_role.roles. The name and system name
 * are generic text fields. The activity flag and the period dates are appended in columnValues,
 * because which dates get written depends on whether the role is new and whether it is active.
 */
#include "forms/reference/Unit58.h"
#include "data/sqltext.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

TForm58 *Form58 = nullptr;

TForm58::TForm58(QWidget *parent) : TEditor(parent)
{
    instance(Form58, "Form58", QStringLiteral("Ведение ролей (58)"));

    EditorSpec spec;
    spec.table = QStringLiteral("adm_role.roles");
    spec.groupTitle = QStringLiteral("Данные о роли");
    spec.insertTag = 0;
    spec.updateTag = 1;
    // The activity and its period are written by columnValues.
    spec.fields = {
        textField("Edit2", QStringLiteral("Наименование"), QStringLiteral("s_caption")).into(Edit2)
            .withLabel("Label2", Label2),
        textField("Edit1", QStringLiteral("Ситемное имя"), QStringLiteral("s_name")).into(Edit1)
            .withLabel("Label1", Label1).maxLen(30),
        checkField("CheckBox1", QStringLiteral("Активна"), QString()).into(CheckBox1).from(QStringLiteral("b_active")),
    };
    spec.saveName = "Button5";
    spec.cancelName = "Button4";
    spec.cancelCaption = QStringLiteral("Выход");
    spec.size = QSize(400, 170);
    buildEditor(spec);

    Button5 = saveBtn;
    Button4 = cancelBtn;
}

// A new role starts active.
void TForm58::loaded()
{
    // Only a new role is ticked by default; a change keeps the stored activity.
    if (inserting())
        CheckBox1->setChecked(true);
}

void TForm58::FormActivate() { Edit2->setFocus(Qt::ActiveWindowFocusReason); }

void TForm58::columnValues(QVector<QPair<QString, QString>> &values)
{
    // The base values come first; b_active and the dates are appended after them.
    TEditor::columnValues(values);
    const bool active = CheckBox1->isChecked();
    values.push_back({QStringLiteral("b_active"), sql::boolean(active)});
    // A new role always begins today, whatever the box says, and no d_end is written.
    if (inserting()) {
        values.push_back({QStringLiteral("d_begin"), QStringLiteral("now()::t_date")});
    } else if (active) {
        values.push_back({QStringLiteral("d_begin"), QStringLiteral("now()::t_date")});
        values.push_back({QStringLiteral("d_end"), QStringLiteral("NULL")});
    } else {
        // An inactive save only ends the period today and keeps the old d_begin.
        values.push_back({QStringLiteral("d_end"), QStringLiteral("now()::t_date")});
    }
}
