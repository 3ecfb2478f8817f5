/*
 * Edits one line of a production request in mnf_app.app_spec. loaded resets the state for a new
 * line, and picking a product runs takeProduct, which fetches its cost. validate checks the inputs
 * against the request's existing lines, and write has the server function add_request_line store
 * the line. Form42's addRow supplies id_app_doc in the presets.
 */
#include "forms/sales/Unit44.h"
#include "forms/reference/Unit303.h"
#include "forms/reference/Unit3.h"
#include "data/Unit6.h"
#include "data/dataset.h"
#include "data/statements.h"
#include "ui/grid.h"
#include "ui/numberedit.h"
#include "data/sqltext.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TForm44 *Form44 = nullptr;
const zdb::StatementFile Statements("Unit44");

QString TForm44::pickerSql()
{
    // Products whose id_type and id are both non-zero, ordered by marka, in Form303's picker
    // query.
    return TForm303::pickerSql(QStringLiteral("where ii.id_type <> 0 and ii.id <> 0 order by ii.marka"));
}

TForm44::TForm44(QWidget *parent) : TEditor(parent)
{
    instance(Form44, "Form44", QStringLiteral("Ведение данных (44)"));

    ral = zdb::makeQuery(this, "ral", Statements);
    cost_price = zdb::makeQuery(this, "cost_price", Statements);
    // cnt_ii counts matching lines in validate. cost_price holds the picked product's cost for the
    // label, the price check and write.
    cnt_ii = zdb::makeQuery(this, "cnt_ii", Statements);

    EditorSpec spec;
    spec.table = QStringLiteral("mnf_app.app_spec");
    // The line and its shipping-ledger row are written by write().  Products
    // that have a process, the list's own text with the blank of each.
    PickOptions products;
    products.sql = pickerSql();
    products.filter = QStringLiteral("tp_cnt>0");
    spec.fields = {
        pickerField("Edit2", QStringLiteral("Изделие:"), QString(), [] { return Form3; }, 44, QStringLiteral("marka"))
            .into(Edit2).keeping(item_id).picking(products).withButton("Button3", QStringLiteral("Выбрать изделие"))
            .after([this](const zdb::Record &item) { takeProduct(item); }),
        numberField("Edit1", QStringLiteral("Количество:"), QString()).into(Edit1)
            .limitedBy(QStringLiteral("mnf_app.app_spec"), QStringLiteral("cnt")),
        lookupField("LCB_ral", QStringLiteral("RAL:"), QString(), ral, QStringLiteral("s_code")).into(LCB_ral)
            .optional(),
        numberField("Edit3", QStringLiteral("Цена:"), QString()).into(Edit3)
            .limitedBy(QStringLiteral("mnf_app.app_spec"), QStringLiteral("price")),
        labelField("DBText_cost_price", QStringLiteral("Себестоимость (с НДС):"), QString()).into(DBText_cost_price),
        labelField("full_price", QStringLiteral("Итого:"), QString()).into(full_price),
    };
    spec.size = QSize(470, 260);
    buildEditor(spec);

    Button3 = pickerButton(QStringLiteral("Edit2"));
    Label2 = quantityAndPrice(Edit1, Edit3, full_price, 1, 2);
}

// A new line starts with nothing picked; the request is the one given.
void TForm44::loaded()
{
    // Reads the id_app_doc that Form42::addRow put into the presets.
    app_doc_id = int(original().asInteger(QStringLiteral("id_app_doc")));
    gds_id = 0;
    ral_required = false;
    ral_id = 0;
    Label2->clear();
    // cost_price stays closed until a product is picked, so until then validate compares against 0
    // and write sends 0.
    cost_price->close();
    GroupBox1->setTitle(QStringLiteral("Заявка в производство № ") + QString::number(app_doc_id));
}

void TForm44::FormClose()
{
    cost_price->close();
    DBText_cost_price->clear();
    full_price->clear();
    TEditor::FormClose();
}

void TForm44::Button3Click() { pick(QStringLiteral("Edit2")); }

void TForm44::takeProduct(const zdb::Record &item)
{
    Label2->setText(item.asString(QStringLiteral("s_identification")));
    // The product's ral flag may arrive as a number or a boolean; either non-zero or true makes
    // RAL required.
    ral_required = item.asInteger(QStringLiteral("ral")) != 0 || item.asBoolean(QStringLiteral("ral"));
    gds_id = int(item.asInteger(QStringLiteral("id_gds")));

    cost_price->close();
    cost_price->setParam(QStringLiteral("id_ii"), item_id);
    cost_price->open();
    // A product with no cost row leaves the label blank.
    DBText_cost_price->setText(cost_price->isEmpty() ? QString() : cost_price->asString(QStringLiteral("cost_price")));
}

bool TForm44::validate()
{
    const QVariant key = LCB_ral->keyValue();
    // No colour chosen gives 0.
    ral_id = key.isValid() ? int(key.toLongLong()) : 0;
    const qint64 same = zdb::cellInteger(cnt_ii->valueWith({{"id_app_doc", app_doc_id}, {"id_ii", item_id}, {"id_ral", colour()}}, QStringLiteral("cnt")));
    // Any existing line of this request with the same product and colour stops the save; a count
    // of 1 is enough.
    if (same >= 1) {
        ui::error(this, QStringLiteral("Такая позиция есть в спецификации!"));
        return false;
    }
    if (ral_required && ral_id <= 0) {
        ui::error(this, QStringLiteral("Необходимо указать RAL!"));
        return false;
    }
    const QString delim = DataModule6->db_delim;
    // The quantity is parsed with the database's decimal delimiter, so 0 or a negative amount is
    // refused.
    if (sql::toDouble(Edit1->text(), delim) <= 0) {
        ui::error(this, QStringLiteral("Количество должно быть больше нуля!"));
        return false;
    }
    const double price = sql::toDouble(Edit3->text(), delim);
    // A price of zero or below also stops the save, without a message.
    if (price <= 0)
        return false;
    const double withTax = cost_price->isOpen() && !cost_price->isEmpty()
        ? cost_price->asString(QStringLiteral("cost_price")).toDouble()
        : 0;
    // A price of 90 against a cost of 100 asks first, and answering no stops the save.
    if (price < withTax
        && !ui::ask(this, QStringLiteral("Внимание"), QStringLiteral("Цена НИЖЕ себестоимости! Принять цену?")))
        return false;
    // Passing every check still returns false unless the editor is inserting.
    return inserting();
}

void TForm44::write()
{
    const QString delim = DataModule6->db_delim;
    const QString quantity = sql::number(Edit1->text(), delim);
    const QString price = sql::number(Edit3->text(), delim);
    // The cost sent is the cost_price_20 column read with a dot delimiter, or 0 when no product
    // cost is loaded.
    const QString cost = cost_price->isOpen() && !cost_price->isEmpty()
        ? sql::number(cost_price->asString(QStringLiteral("cost_price_20")), QStringLiteral("."))
        : QStringLiteral("0");
    // The server writes the line and its shipping-ledger row together, after
    // checking on the locked request that the product and colour are new to it.
    zdb::Query add;
    // The arguments go request, product, quantity, colour, gds_id, price, cost; the returned id is
    // not read here.
    add.setSql(QStringLiteral("select mnf_app.add_request_line(%1, %2, %3, %4, %5, %6, %7) as id")
                   .arg(sql::integer(app_doc_id), sql::integer(item_id), quantity, sql::integer(colour()),
                        sql::integer(gds_id), price, cost));
    add.open();
}
