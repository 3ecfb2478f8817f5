#include "forms/shipping/Unit69.h"
#include "forms/shipping/Unit67.h"
#include "forms/shipping/Unit70.h"
#include "data/action.h"
#include "data/dataset.h"
#include "data/schema/statuses.h"
#include "data/sqltext.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

TForm69 *Form69 = nullptr;

namespace {

const QString Refused = QStringLiteral("Невозможно удалить принятую в работу строку спецификации!");
const QString ShippedMeanwhile = QStringLiteral("Строка уже отгружена другим пользователем. Список обновлён.");

} // namespace

TForm69::TForm69(QWidget *parent) : TListScreen(parent)
{
    instance(Form69, "Form69", QStringLiteral("Спецификация (69)"));

    app_spec = zdb::makeQuery(this, "app_spec", QStringLiteral(
        "SELECT ii.marka as s_ii, m.s_identification as s_msm, ii1.marka as s_ral, d.s_caption as s_stock_out, ii.id "
        "as id_ii, ") + status::shipmentCaptionSql(QStringLiteral("so.so_state")) + QStringLiteral(
        " as s_state, so.* FROM stk_stocks.spec_out so, cmn_inventory_items.inventory_items ii, "
        "cmn_department.department d, cmn_inventory_items.inventory_items ii1, cmn_msm.msm m where so.id_stock_out "
        "=:id_stock_out and ii.id = so.id_gds and so.id_stock = d.id and ii1.id=so.id_ral and m.id =ii.id_msm order "
        "by s_ii, id"));
    doc_state = zdb::makeQuery(this, "doc_state",
                               QStringLiteral("select so.state from stk_stocks.stock_out so where so.id = :id"));

    Button5 = addButton("Button5", QStringLiteral("Отгрузить"));
    Button6 = addButton("Button6", QStringLiteral("Отгрузить все"));

    ListSpec spec;
    spec.dataset = app_spec;
    spec.gridName = "DBGridEh1";
    spec.gridCaption = QStringLiteral("Спецификация");
    spec.columns = {{QStringLiteral("s_ii"), QStringLiteral("Изделие"), 230},
                    {QStringLiteral("s_stock_out"), QStringLiteral("Склад"), 215},
                    {QStringLiteral("s_ral"), QStringLiteral("Цвет"), 90},
                    {QStringLiteral("cnt_gds"), QStringLiteral("Требуется"), 85, 2},
                    {QStringLiteral("s_msm"), QStringLiteral("Ед. изм."), 60},
                    {QStringLiteral("price"), QStringLiteral("Цена"), 85, 2},
                    {QStringLiteral("s_state"), QStringLiteral("Состояние"), 95}};
    spec.openOnShow = false;   // the document list opens the lines of its document
    spec.changeIsDefault = false;
    spec.size = QSize(900, 520);
    spec.historyTable = QStringLiteral("stk_stocks.spec_out");
    spec.historyFields = {{QStringLiteral("id_gds"), QStringLiteral("s_ii")},
                          {QStringLiteral("id_stock"), QStringLiteral("s_stock_out")},
                          {QStringLiteral("id_ral"), QStringLiteral("s_ral")},
                          {QStringLiteral("so_state"), QStringLiteral("s_state")}};
    buildList(spec, {Button5, Button6});

    DBGridEh1 = grid();
    Button2->hide();
    Button6->hide();
    // Lines still to ship are light pink.
    DBGridEh1->setRowColor([](const zdb::Query &q, int row) {
        return zdb::cellInteger(q.cell(row, QStringLiteral("so_state"))) == 0 ? QColor(255, 238, 238) : QColor();
    });
    // A double click and Enter ship the line, in the store only.
    openRowsWith([this] { DBGridEh1DblClick(); }, false);
    on(Button5, &QPushButton::clicked, [this] { Button5Click(); });

    // The document above its lines: each value label says its value, its
    // caption describes it.
    GroupBox1 = addHeader(QStringLiteral("Заявка"));
    l_id = addHeaderValue("l_id", QStringLiteral("Номер:"));
    l_jp = addHeaderValue("l_jp", QStringLiteral("Контрагент:"));
    l_date = addHeaderValue("l_date", QStringLiteral("Дата отгр.:"));
    l_person = addHeaderValue("l_person", QStringLiteral("Исполнитель:"));
}

bool TForm69::warehouseMode() const { return Form67 && Form67->Tag == TForm67::WarehouseMode; }

void TForm69::openDocument(const zdb::Record &doc)
{
    Tag = 67;
    person_id = int(doc.asInteger(QStringLiteral("id_person")));
    jur_person_id = int(doc.asInteger(QStringLiteral("id_jur_pers")));
    stock_out_id = int(doc.id());
    l_id->setText(doc.asString(QStringLiteral("id")));
    l_jp->setText(doc.asString(QStringLiteral("jp_caption")).trimmed());
    l_date->setText(doc.asString(QStringLiteral("date_out")));
    l_person->setText(doc.asString(QStringLiteral("p_caption")).trimmed());
    app_spec->close();
    app_spec->setParam(QStringLiteral("id_stock_out"), stock_out_id);
    app_spec->open();
    struct After {
        zdb::Query *lines;
        ~After() { lines->close(); }
    } after{app_spec};
    ShowModal();
}

void TForm69::FormShow()
{
    setButtons();
    TListScreen::FormShow();
}

void TForm69::setButtons()
{
    const bool store = warehouseMode();
    // A sales clerk places and takes back lines; the store ships them.
    Button1->setEnabled(!store);
    Button2->setEnabled(!store);
    Button3->setEnabled(!store);
    Button5->setVisible(store);
    Button5->setEnabled(store);
    Button6->setEnabled(false);
    const bool shipped = zdb::cellInteger(doc_state->valueWith({{"id", stock_out_id}}, QStringLiteral("state"))) == 1;
    if (shipped)
        for (QPushButton *b : {Button1, Button2, Button3, Button5})
            b->setEnabled(false);
}

void TForm69::reopenLines(int row)
{
    if (!app_spec->isOpen())
        return;
    app_spec->reopen(false);
    if (app_spec->recordCount() > 0)
        app_spec->setRecNo(qBound(1, row, app_spec->recordCount()));
}

void TForm69::addRow()
{
    const int row = app_spec->recNo();
    Form70->chooseFor(person_id, jur_person_id);
    reopenLines(row);
}

void TForm69::deleteRow()
{
    if (!app_spec->isOpen() || app_spec->isEmpty())
        return;
    // Said before the question when it is already known; the server checks
    // again on the locked line.
    if (app_spec->asInteger(QStringLiteral("so_state")) != 0) {
        ui::error(this, Refused);
        return;
    }
    if (!ui::ask(this, QStringLiteral("Удаление"), QStringLiteral("Удалить строку?")))
        return;
    const qint64 id = app_spec->asInteger(QStringLiteral("id"));
    const int row = app_spec->recNo();
    // The server gives the ledger and the warehouse's reserve their quantity
    // back, and opens the request again when it was closed.
    runAction(this, [&] {
        zdb::Query q;
        q.setSql(QStringLiteral("select stk_stocks.delete_shipment_line(") + sql::integer(id)
                 + QStringLiteral(") as r"));
        q.open();
    });
    reopenLines(row);
    if (Form70->app_spec->isOpen())
        Form70->refresh();
}

void TForm69::Button5Click()
{
    if (Button5->isHidden() || !Button5->isEnabled())
        return;
    if (!app_spec->isOpen() || app_spec->isEmpty())
        return;
    if (app_spec->asInteger(QStringLiteral("so_state")) != 0)
        return;
    const qint64 id = app_spec->asInteger(QStringLiteral("id"));
    const int row = app_spec->recNo();
    // The line leaves its warehouse's stock and reserve; the server closes
    // the request lines, the request and the document when they are done.
    qint64 shipped = -1;
    runAction(this, [&] {
        zdb::Query q;
        q.setSql(QStringLiteral("select stk_stocks.ship_line(") + sql::integer(id) + QStringLiteral(") as r"));
        q.open();
        shipped = q.asInteger(QStringLiteral("r"));
    });
    if (shipped == 0)
        ui::error(this, ShippedMeanwhile);
    reopenLines(row);
    setButtons();
}

void TForm69::DBGridEh1DblClick()
{
    // A sales clerk never moves stock.
    if (!warehouseMode())
        return;
    if (!app_spec->isOpen() || app_spec->isEmpty() || app_spec->asInteger(QStringLiteral("so_state")) != 0)
        return;
    Button5Click();
}
