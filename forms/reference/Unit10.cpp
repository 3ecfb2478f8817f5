/*
 * Dialog editing one row of mnf_operation.operation through TEditor. The constructor describes
 * four fields and builds the form, loaded fills a new operation's position from max_num, validate
 * checks the typed values, and columnValues adds the columns the fields do not write themselves.
 * The chosen kind is held in type_id, which the Edit2 picker fills from Form8 and which is reset
 * to -1 for a new row. The process and product come from the original row's proc_tech_id and
 * product_id.
 */
#include "forms/reference/Unit10.h"
#include "forms/reference/Unit8.h"
#include "data/Unit6.h"
#include "data/dataset.h"
#include "data/statements.h"
#include "ui/grid.h"
#include "data/sqltext.h"

#include <QLineEdit>
#include <QPushButton>

TForm10 *Form10 = nullptr;
const zdb::StatementFile Statements("Unit10");

TForm10::TForm10(QWidget *parent) : TEditor(parent)
{
    instance(Form10, "Form10", QStringLiteral("Операция (10)"));

    operation_state = zdb::makeTable(this, "operation_state", QStringLiteral("mnf_operation.operation_state"));
    // The filter keeps only states whose id is below 2 in the "Вид" list.
    operation_state->setFilterText(QStringLiteral("id<2"));
    operation_state->setFiltered(true);
    max_num = zdb::makeQuery(this, "max_num", Statements);

    EditorSpec spec;
    spec.table = QStringLiteral("mnf_operation.operation");
    spec.groupTitle = QStringLiteral("Цена операции");
    spec.saveName = "Button3";
    spec.cancelName = "Button5";
    // The kind comes from the kind list ("..."); without it, or without "Вид",
    // the operation would be counted in the process price and copied into
    // routes.  Its id is written by columnValues (-1 while none is picked).
    spec.fields = {
        numberField("Edit1", QStringLiteral("№ по порядку"), QStringLiteral("orderby")).into(Edit1),
        pickerField("Edit2", QStringLiteral("Операция"), QString(), [] { return Form8; }, 1)
            .into(Edit2).from(QStringLiteral("s_type")).idFrom(QStringLiteral("id_type")).keeping(type_id).optional()
            .withButton("Button4", QStringLiteral("Выбрать операцию")),
        lookupField("cb_operation_state", QStringLiteral("Вид"), QStringLiteral("id_state"), operation_state)
            .into(cb_operation_state)
            .optional(),
        numberField("Edit3", QStringLiteral("Цена"), QStringLiteral("price")).into(Edit3).optional(),
    };
    spec.size = QSize(400, 200);
    buildEditor(spec);

    Button3 = saveBtn;
    // The picker button for Edit2 is created by buildEditor.
    Button4 = pickerButton(QStringLiteral("Edit2"));
    Button5 = cancelBtn;
}

void TForm10::FormActivate() { Button3->setFocus(Qt::ActiveWindowFocusReason); }

void TForm10::loaded()
{
    if (inserting()) {
        // Reset so that a kind chosen for an earlier row does not carry over to the new one.
        type_id = -1;
        max_num->close();
        // Counts the next position within the process named in the original row.
        max_num->setParam(QStringLiteral("id_pt"), original().asInteger(QStringLiteral("proc_tech_id")));
        max_num->open();
        Edit1->setText(max_num->asString(QStringLiteral("orderby")));
        max_num->close();
    }
}

void TForm10::Button4Click() { pick(QStringLiteral("Edit2")); }

bool TForm10::validate()
{
    const QString position = sql::integerText(Edit1->text());
    sql::number(Edit3->text(), DataModule6->db_delim);
    // Only a position below zero is refused here.
    if (position.toLongLong() < 0) {
        ui::error(this, QStringLiteral("Номер по порядку не может быть отрицательным!"));
        return false;
    }
    // Kind and state are both required here, although both fields are marked optional in the spec.
    if (type_id < 0 || !cb_operation_state->keyValue().isValid()) {
        ui::error(this, QStringLiteral("Все поля должны быть заполнены!"));
        return false;
    }
    return true;
}

void TForm10::columnValues(QVector<QPair<QString, QString>> &values)
{
    // id_type is pushed before the base values, taken from type_id rather than from a field.
    values.push_back({QStringLiteral("id_type"), sql::integer(type_id)});
    TEditor::columnValues(values);
    // The base value for orderby is replaced by integerText of the typed position.
    for (auto &v : values)
        if (v.first == QLatin1String("orderby"))
            v.second = sql::integerText(Edit1->text());
    // The product is taken from the original row on every save.
    values.push_back({QStringLiteral("id_inventory_items"), sql::integer(original().asInteger(QStringLiteral("product_id")))});
    // The process is written only when inserting; a change keeps the row's existing process.
    if (inserting())
        values.push_back({QStringLiteral("id_proc_tech"), sql::integer(original().asInteger(QStringLiteral("proc_tech_id")))});
}
