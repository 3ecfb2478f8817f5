/*
 * Edits one new line of stk_stocks.spec_in: an item picked through Form3, its quantity above zero
 * and a price. openLine stores the order before openInsert, so loaded can title the group box and
 * columnValues can write id_stock_in. Picking an item sets chosen_msm_id and shows its unit in
 * Label5. columnValues then writes that unit id beside the order id.
 */
#include "forms/warehouse/Unit40.h"
#include "forms/reference/Unit3.h"
#include "data/Unit6.h"
#include "data/dataset.h"
#include "data/statements.h"
#include "data/sqltext.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TForm40 *Form40 = nullptr;
const zdb::StatementFile Statements("Unit40");

QString TForm40::pickerSql()
{
    // Static, so other screens can show the same item list.
    return Statements("picker");
}

TForm40::TForm40(QWidget *parent) : TEditor(parent)
{
    instance(Form40, "Form40", QStringLiteral("Ведение спецификации (40)"));

    EditorSpec spec;
    spec.table = QStringLiteral("stk_stocks.spec_in");
    // Any item but finished products; the unit is the one of the item picked
    // (columnValues).
    PickOptions items;
    items.sql = pickerSql();
    spec.fields = {
        pickerField("Edit2", QStringLiteral("ТМЦ:"), QStringLiteral("id_gds"), [] { return Form3; }, 4,
                    QStringLiteral("marka"))
            .into(Edit2).keeping(chosen_item_id).picking(items).withButton("Button3", QStringLiteral("Выбрать ТМЦ"))
            .after([this](const zdb::Record &item) {
                // The unit is taken from the picked item's row, and the label shows its
                // identification trimmed.
                chosen_msm_id = int(item.asInteger(QStringLiteral("id_msm")));
                Label5->setText(item.asString(QStringLiteral("s_identification")).trimmed());
            }),
        numberField("Edit3", QStringLiteral("Количество:"), QStringLiteral("cnt_gds")).aboveZero().into(Edit3),
        numberField("Edit4", QStringLiteral("Цена:"), QStringLiteral("price")).into(Edit4),
    };
    spec.size = QSize(480, 190);
    buildEditor(spec);

    Button3 = pickerButton(QStringLiteral("Edit2"));
    // Assumes buildEditor gave GroupBox1 a grid layout; Label5 goes into the grid's third column.
    auto *g = static_cast<QGridLayout *>(GroupBox1->layout());
    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setMinimumWidth(40);
    ui::valueLabel(Label5, QStringLiteral("Единица измерения"));
    g->addWidget(Label5, 1, 2);
}

bool TForm40::openLine(int order)
{
    // Set before openInsert, because loaded and columnValues read it during the insert.
    order_id = order;
    return openInsert();
}

// A new line starts with nothing picked.
void TForm40::loaded()
{
    // Clears the unit of an earlier line. Order 15 titles the box "Приходный ордер № 15".
    chosen_msm_id = 0;
    Label5->clear();
    GroupBox1->setTitle(QStringLiteral("Приходный ордер № ") + QString::number(order_id));
}

void TForm40::FormClose()
{
    Label5->clear();
    TEditor::FormClose();
}

void TForm40::Button3Click() { pick(QStringLiteral("Edit2")); }

void TForm40::columnValues(QVector<QPair<QString, QString>> &values)
{
    values.push_back({QStringLiteral("id_stock_in"), sql::integer(order_id)});
    // Stays 0 when no item has been picked since loaded.
    values.push_back({QStringLiteral("id_msm"), sql::integer(chosen_msm_id)});
    TEditor::columnValues(values);
}
