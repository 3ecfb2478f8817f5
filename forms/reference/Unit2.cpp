/*
 * Dialog adding or changing a worker in cmn_contractor.person. The three name parts are edited
 * separately and joined by fullName into s_caption. Position, department and role combos are fed
 * by three lookup tables ordered by s_caption. validate checks the joined name's length against
 * the column's limit, and columnValues puts s_caption ahead of the base values.
 */
#include "forms/reference/Unit2.h"
#include "data/columns.h"
#include "data/dataset.h"
#include "ui/grid.h"
#include "data/sqltext.h"

#include <QLineEdit>

TForm2 *Form2 = nullptr;

TForm2::TForm2(QWidget *parent) : TEditor(parent)
{
    instance(Form2, "Form2", QStringLiteral("Работники"));

    const QString byName = QStringLiteral("s_caption");
    // All three lookup tables are ordered by s_caption.
    staffpos = zdb::makeTable(this, "staffpos", QStringLiteral("hrms_staffpos.staffpos"), byName);
    roles = zdb::makeTable(this, "roles", QStringLiteral("adm_role.roles"), byName);
    department = zdb::makeTable(this, "department", QStringLiteral("cmn_department.department"), byName);

    EditorSpec spec;
    spec.table = QStringLiteral("cmn_contractor.person");
    spec.groupTitle = QStringLiteral("Данные о работнике");
    spec.insertTitle = QStringLiteral("Заведение данных нового работника");
    spec.updateTitle = QStringLiteral("Изменение данных работника");
    // The tag a change is opened with is 2 for this dialog.
    spec.updateTag = 2;
    spec.fields = {
        textField("Edit1", QStringLiteral("Фамилия"), QStringLiteral("s_second_name")).into(Edit1).withLabel("Label1"),
        textField("Edit2", QStringLiteral("Имя"), QStringLiteral("s_first_name")).into(Edit2).withLabel("Label2"),
        textField("Edit3", QStringLiteral("Отчество"), QStringLiteral("s_third_name")).into(Edit3).withLabel("Label3"),
        lookupField("LCB_staffpos", QStringLiteral("Должность"), QStringLiteral("id_staffpos"), staffpos)
            .into(LCB_staffpos)
            .withLabel("Label4").from(QStringLiteral("staff_id")),
        lookupField("LCB_department", QStringLiteral("Подразделение"), QStringLiteral("id_department"), department)
            .into(LCB_department)
            .withLabel("Label5").from(QStringLiteral("dep_id")),
        lookupField("LCB_roles", QStringLiteral("Роль"), QStringLiteral("id_role"), roles).into(LCB_roles)
            .withLabel("Label6").from(QStringLiteral("role_id")),
    };
    spec.size = QSize(460, 270);
    buildEditor(spec);

}

QString TForm2::fullName() const
{
    // Each part is trimmed and the parts are joined by single spaces, so "Иванов", "Иван" and ""
    // give "Иванов Иван ".
    return Edit1->text().trimmed() + QLatin1Char(' ') + Edit2->text().trimmed() + QLatin1Char(' ')
        + Edit3->text().trimmed();
}

// Each part fits its own column; the three joined must fit the full name's.
bool TForm2::validate()
{
    // textLimit is given the table, the s_caption column and 254.
    const int limit = zdb::textLimit(spec().table, QStringLiteral("s_caption"), 254);
    // The length is measured on the trimmed joined name; with a limit of 254 and 260 counted, the
    // error reads "не более 254 знаков (введено 260)".
    const int length = zdb::serverLength(fullName().trimmed());
    if (length > limit) {
        ui::error(this, QStringLiteral("Фамилия, имя и отчество вместе: не более %1 знаков (введено %2)")
                            .arg(limit)
                            .arg(length));
        return false;
    }
    return true;
}

// The full name is the three parts joined.
void TForm2::columnValues(QVector<QPair<QString, QString>> &values)
{
    // The untrimmed joined name is written, ahead of the base values.
    values.push_back({QStringLiteral("s_caption"), sql::quoted(fullName())});
    TEditor::columnValues(values);
}
