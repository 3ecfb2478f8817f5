#include "forms/warehouse/Unit38.h"
#include "forms/warehouse/Unit40.h"
#include "data/Unit6.h"
#include "data/action.h"
#include "data/sqltext.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TForm38 *Form38 = nullptr;
std::function<void()> TForm38::purchaseLines;

namespace {

const QString Refused = QStringLiteral("Невозможно удалить принятую строку спецификации!");
const QString Gone = QStringLiteral("Строка уже удалена другим пользователем. Список обновлён.");
const QString AcceptedMeanwhile = QStringLiteral("Строка уже принята другим пользователем. Список обновлён.");

} // namespace

TForm38::TForm38(QWidget *parent) : TListScreen(parent)
{
    instance(Form38, "Form38", QStringLiteral("Ведение спецификаций (38)"));

    spec_in = zdb::makeQuery(this, "spec_in", QStringLiteral(
        "select ii.marka, si.*, (si.price*si.cnt_gds) as summa, m.s_identification as msm_caption, (select "
        "ps.id_purchase_doc from stk_purchase.purchase_spec ps where si.id_purchase_spec =ps.id), case when si.accept "
        "then 'ok' else 'no' end as plus from stk_stocks.spec_in si, cmn_inventory_items.inventory_items ii, "
        "cmn_msm.msm m where si.id_gds = ii.id and si.id_msm = m.id and si.id_stock_in = :id_stock_in order by "
        "ii.marka, si.id"));

    Button5 = addButton("Button5", QStringLiteral("Заявка"));

    ListSpec spec;
    spec.dataset = spec_in;
    spec.gridCaption = QStringLiteral("Спецификация");
    spec.columns = {{QStringLiteral("marka"), QStringLiteral("ТМЦ"), 280},
                    {QStringLiteral("cnt_gds"), QStringLiteral("Кол-во"), 85, 2},
                    {QStringLiteral("msm_caption"), QStringLiteral("Ед. изм."), 60},
                    {QStringLiteral("price"), QStringLiteral("Цена"), 85, 2},
                    {QStringLiteral("summa"), QStringLiteral("Сумма"), 100, 2},
                    {QStringLiteral("plus"), QStringLiteral("  "), 35}};
    // Lines cannot be changed, only deleted while not accepted and entered again.
    spec.change = {};
    spec.size = QSize(760, 520);
    spec.historyTable = QStringLiteral("stk_stocks.spec_in");
    spec.historyFields = {{QStringLiteral("id_gds"), QStringLiteral("marka")},
                          {QStringLiteral("id_msm"), QStringLiteral("msm_caption")},
                          {QStringLiteral("accept"), QStringLiteral("plus")}};
    buildList(spec, {Button5});

    DBGridEh1 = grid();
    Button5->setDefault(true);
    // Lines not accepted yet are light pink.
    DBGridEh1->setRowColor([](const zdb::Query &q, int row) {
        return zdb::cellBoolean(q.cell(row, QStringLiteral("accept"))) ? QColor() : QColor(255, 238, 238);
    });
    on(DBGridEh1, &TDBGrid::rowDoubleClicked, [this] { DBGridEh1DblClick(); });
    on(Button5, &QPushButton::clicked, [this] { Button5Click(); });

    // The order above its lines: each value label says its value, its caption describes it.
    GroupBox1 = addHeader(QStringLiteral("Приходный ордер"));
    l_id = addHeaderValue("l_id", QStringLiteral("Номер:"));
    l_jp = addHeaderValue("l_jp", QStringLiteral("Контрагент:"));
    l_date = addHeaderValue("l_date", QStringLiteral("Дата:"));
    l_doc = addHeaderValue("l_doc", QStringLiteral("Сопроводит. док-т:"));
    l_dep = addHeaderValue("l_dep", QStringLiteral("Склад:"));
    auto *v = static_cast<QVBoxLayout *>(layout());
    auto *specLabel = new QLabel(QStringLiteral("Спецификация:"), this);
    specLabel->setBuddy(DBGridEh1);
    v->insertWidget(1, specLabel);
}

void TForm38::openOrder(const zdb::Record &order)
{
    order_id = int(order.id());
    Tag = 1;
    l_id->setText(order.asString(QStringLiteral("id")));
    l_jp->setText(order.asString(QStringLiteral("jp_caption")).trimmed());
    l_date->setText(order.asString(QStringLiteral("date_in")));
    l_doc->setText(order.asString(QStringLiteral("id_accomp_doc")).trimmed());
    l_dep->setText(order.asString(QStringLiteral("dep_caption")).trimmed());
    spec_in->setParam(QStringLiteral("id_stock_in"), order_id);
    ShowModal();
}

void TForm38::FormShow()
{
    Button5->setEnabled(bool(purchaseLines));
    TListScreen::FormShow();
}

void TForm38::addRow()
{
    DataModule6->msm->open();
    struct After {
        ~After() { DataModule6->msm->close(); }
    } after;
    if (Form40->openLine(order_id))
        refreshTo(Form40->insertedId(), spec_in->recNo());
}

void TForm38::Button5Click()
{
    if (!purchaseLines)
        return;
    purchaseLines();
    refresh();
}

void TForm38::deleteRow()
{
    if (!spec_in->isOpen() || spec_in->isEmpty())
        return;
    if (spec_in->asBoolean(QStringLiteral("accept"))) {
        ui::error(this, Refused);
        return;
    }
    const qint64 id = spec_in->asInteger(QStringLiteral("id"));
    const int row = spec_in->recNo();
    if (!ui::ask(this, QStringLiteral("Удаление"), QStringLiteral("Удалить строку?")))
        return;
    // The server locks the order, the line and the purchase line it took, in
    // the plant's order; the purchase line is ready for receipt again.
    runChecked(this, QStringLiteral("stk_stocks.delete_receipt_line(") + sql::integer(id) + QStringLiteral(")"), Gone,
               Refused);
    refreshTo(id, row);
}

void TForm38::DBGridEh1DblClick()
{
    if (!spec_in->isOpen() || spec_in->isEmpty())
        return;
    if (spec_in->asBoolean(QStringLiteral("accept")))
        return;
    const qint64 id = spec_in->asInteger(QStringLiteral("id"));
    const int row = spec_in->recNo();
    // The server takes the line into stock, averages the item's unit cost and
    // closes the purchase; a line accepted meanwhile by someone else is left
    // as it is, and the user is told once the action is over.
    qint64 done = 1;
    runAction(this, [&] {
        zdb::Query accept;
        accept.setSql(QStringLiteral("select stk_stocks.accept_spec_in(") + sql::integer(id)
                      + QStringLiteral(") as done"));
        accept.open();
        done = accept.asInteger(QStringLiteral("done"));
        if (done < 0)
            throw zdb::DbError(Gone);
    });
    refreshTo(id, row);
    if (DataModule6->stock->isOpen())
        DataModule6->stock->reopen();
    if (done == 0)
        ui::error(this, AcceptedMeanwhile);
}
