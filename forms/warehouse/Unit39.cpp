/*
 * Edits the header row of stk_stocks.stock_in: number, supplier, date, accompanying document and
 * warehouse. The supplier comes from Form34's picker, fed by TForm34::purchaseSql. The warehouse
 * list is the department query from the "Unit39" statement file. columnValues writes the
 * accompanying document number itself, always as quoted text, ahead of the base class's values.
 */
#include "forms/warehouse/Unit39.h"
#include "forms/reference/Unit34.h"
#include "data/dataset.h"
#include "data/statements.h"
#include "ui/grid.h"
#include "data/sqltext.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

TForm39 *Form39 = nullptr;
const zdb::StatementFile Statements("Unit39");

TForm39::TForm39(QWidget *parent) : TEditor(parent)
{
    instance(Form39, "Form39", QStringLiteral("Ведение приходных ордеров (39)"));

    department = zdb::makeQuery(this, "department", Statements);

    EditorSpec spec;
    spec.table = QStringLiteral("stk_stocks.stock_in");
    spec.groupTitle = QStringLiteral("Приходный ордер");
    // The supplier is picked from the counterparties that have purchase
    // requests ("Заявки" ticked); the document number is always text
    // (columnValues).
    PickOptions purchases;
    purchases.sql = TForm34::purchaseSql();
    spec.fields = {
        textField("Edit1", QStringLiteral("Номер:"), QString()).into(Edit1).from(QStringLiteral("id")).optional(),
        pickerField("Edit3", QStringLiteral("Контрагент:"), QStringLiteral("id_jur_pers"), [] { return Form34; }, 39,
                    QStringLiteral("s_full_caption"))
            .into(Edit3).from(QStringLiteral("jp_caption")).keeping(supplier_id).picking(purchases)
            .withButton("Button3", QStringLiteral("Выбрать контрагента"))
            .before([] {
                // The blocker keeps the forced tick from firing the checkbox's signals while the
                // picker is prepared.
                const QSignalBlocker blocker(Form34->CheckBox1);
                Form34->CheckBox1->setChecked(true);
            }),
        dateField("DateTimePicker1", QStringLiteral("Дата:"), QStringLiteral("date_in")).into(DateTimePicker1),
        textField("Edit2", QStringLiteral("Сопроводит. док-т:"), QString()).into(Edit2)
            .from(QStringLiteral("id_accomp_doc")).optional(),
        lookupField("cb_department", QStringLiteral("Склад:"), QStringLiteral("id_department"), department)
            .into(cb_department),
    };
    spec.size = QSize(480, 230);
    buildEditor(spec);
    Button3 = pickerButton(QStringLiteral("Edit3"));

    // The number is only shown, never typed.
    Edit1->setEnabled(false);
    // Digits only; "*" also lets the box stay empty.
    Edit2->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Edit2));
}

void TForm39::Button3Click() { pick(QStringLiteral("Edit3")); }

void TForm39::columnValues(QVector<QPair<QString, QString>> &values)
{
    // An empty box is written as '0' and "123" as '123'. The column is always given a quoted
    // value.
    const QString number = Edit2->text().trimmed();
    values.push_back({QStringLiteral("id_accomp_doc"), sql::quoted(number.isEmpty() ? QStringLiteral("0") : number)});
    // The own value goes first, then the base class appends the fields it binds.
    TEditor::columnValues(values);
}
