/*
 * Adds one line to a purchase request. The item picker shows items of type 3 or 0 from TForm303's
 * picker SQL. After a pick it stores item_id and fills the unit label, ral and gds_id. openLine
 * records the request and opens in insert mode, and loaded() clears what the last line left.
 * validate() refuses an item already in the request or a line without a price. write() adds the
 * line through the server and keeps the returned id in line_id, which Form62 uses to find the new
 * row.
 */
#include "forms/supply/Unit63.h"
#include "forms/reference/Unit303.h"
#include "forms/reference/Unit3.h"
#include "data/Unit6.h"
#include "data/dataset.h"
#include "data/statements.h"
#include "ui/numberedit.h"
#include "data/sqltext.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

TForm63 *Form63 = nullptr;
const zdb::StatementFile Statements("Unit63");

QString TForm63::pickerSql()
{
    // Excludes id 0 and sorts by marka.
    return TForm303::pickerSql(QStringLiteral("where (ii.id_type = 3 or ii.id_type = 0) and ii.id<>0 order by ii.marka"));
}

TForm63::TForm63(QWidget *parent) : TEditor(parent)
{
    instance(Form63, "Form63", QStringLiteral("Закупка (63)"));

    cnt_ii = zdb::makeQuery(this, "cnt_ii", Statements);

    EditorSpec spec;
    spec.table = QStringLiteral("stk_purchase.purchase_spec");
    spec.groupTitle = QStringLiteral("Заявка на закупку");
    // The line is written by the server (write()).
    PickOptions materials;
    materials.sql = pickerSql();
    spec.fields = {
        pickerField("Edit2", QStringLiteral("МТР:"), QString(), [] { return Form3; }, 63, QStringLiteral("marka"))
            .into(Edit2).keeping(item_id).picking(materials).withButton("Button3", QStringLiteral("Выбрать МТР"))
            .after([this](const zdb::Record &item) {
                Label2->setText(item.asString(QStringLiteral("s_identification")).trimmed());
                ral = item.asBoolean(QStringLiteral("ral")) ? 1 : 0;
                gds_id = int(item.asInteger(QStringLiteral("id_gds")));
            }),
        numberField("Edit1", QStringLiteral("Количество:"), QString()).aboveZero().into(Edit1)
            .limitedBy(QStringLiteral("stk_purchase.purchase_spec"), QStringLiteral("cnt")),
        numberField("Edit3", QStringLiteral("Цена:"), QString()).into(Edit3)
            .limitedBy(QStringLiteral("stk_purchase.purchase_spec"), QStringLiteral("gds_price")),
        labelField("full_price", QStringLiteral("Итого:"), QString()).into(full_price),
    };
    spec.size = QSize(480, 210);
    buildEditor(spec);

    Button3 = pickerButton(QStringLiteral("Edit2"));
    auto *g = static_cast<QGridLayout *>(GroupBox1->layout());
    // A second "..." at the price that never did anything: kept, hidden.
    Button4 = addButton("Button4", QStringLiteral("..."));
    Button4->setAccessibleName(QStringLiteral("Выбрать"));
    Button4->hide();
    g->addWidget(Button4, 2, 2);
    // Label2 comes from quantityAndPrice, after buildEditor, and is the label the picker's
    // callback writes to.
    Label2 = quantityAndPrice(Edit1, Edit3, full_price, 1, 2);
}

bool TForm63::openLine(int purchaseDoc)
{
    purchase_doc_id = purchaseDoc;
    return openInsert();
}

// A new line starts with nothing picked.
void TForm63::loaded()
{
    // Reset on every opening: openLine always inserts, so nothing from the previous line may carry
    // over.
    ral = 0;
    gds_id = 0;
    line_id = 0;
    Label2->clear();
    full_price->clear();
    GroupBox1->setTitle(QStringLiteral("Заявка на закупку № ") + QString::number(purchase_doc_id));
}

void TForm63::FormClose()
{
    Label2->clear();
    TEditor::FormClose();
}

void TForm63::Button3Click() { pick(QStringLiteral("Edit2")); }

bool TForm63::validate()
{
    // Counts lines of this request with the picked item_id; 1 or more means a duplicate.
    const qint64 same = zdb::cellInteger(
        cnt_ii->valueWith({{"id_purchase_doc", purchase_doc_id}, {"id_gds", item_id}}, QStringLiteral("cnt")));
    if (same >= 1) {
        ui::error(this, QStringLiteral("Такая позиция есть в спецификации!"));
        return false;
    }
    // A line without a price is not written (and nothing is said).
    return sql::toDouble(Edit3->text(), DataModule6->db_delim) > 0 && inserting();
}

void TForm63::write()
{
    const QString delim = DataModule6->db_delim;
    // The value returned by the call becomes line_id; the quantity and price are converted with
    // the database's decimal delimiter.
    line_id = zdb::call(QStringLiteral("stk_purchase.add_line(") + sql::integer(purchase_doc_id) + QStringLiteral(", ")
                           + sql::integer(item_id) + QStringLiteral(", ") + sql::number(Edit1->text(), delim)
                           + QStringLiteral(", ") + sql::number(Edit3->text(), delim) + QStringLiteral(")"));
}
