/*
 * Shows the lines of one receipt order through spec_in, whose text comes from the "Unit38"
 * statement file. The order's own fields are shown above the lines in GroupBox1's labels, bound by
 * id_stock_in. openOrder must run first, because it stores order_id, which addRow hands to Form40
 * and "Заявка" hands to the purchase-line picker. A double click asks stk_stocks.accept_spec_in to
 * accept the current line. The line list is then refreshed, and the stock list is reopened if it
 * is open. A line can be deleted only while it is not accepted, through
 * stk_stocks.delete_receipt_line.
 */
#include "forms/warehouse/Unit38.h"
#include "data/statements.h"
#include "data/scope.h"
#include "forms/warehouse/Unit40.h"
#include "data/Unit6.h"
#include "ui/action.h"
#include "forms/links.h"
#include "data/sqltext.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TForm38 *Form38 = nullptr;
const zdb::StatementFile Statements("Unit38");

namespace {

// Shared by the delete action and the accept path, so both speak alike about a vanished line.
const QString Refused = QStringLiteral("Невозможно удалить принятую строку спецификации!");
const QString Gone = QStringLiteral("Строка уже удалена другим пользователем. Список обновлён.");
const QString AcceptedMeanwhile = QStringLiteral("Строка уже принята другим пользователем. Список обновлён.");

} // namespace

TForm38::TForm38(QWidget *parent) : TListScreen(parent)
{
    instance(Form38, "Form38", QStringLiteral("Ведение спецификаций (38)"));

    spec_in = zdb::makeQuery(this, "spec_in", Statements);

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
    // The server locks the order, the line and the purchase line it took, in
    // the plant's order; the purchase line is ready for receipt again.
    spec.deleteAction = RowAction{QStringLiteral("stk_stocks.delete_receipt_line"), {QStringLiteral("id")},
                                  QStringLiteral("Удалить строку?"), QStringLiteral("Удаление"), Refused, Gone,
                                  [](const zdb::Query &row) { return row.asBoolean(QStringLiteral("accept")); }};
    // The document above its lines: each value label says its value, its
    // caption describes it.
    spec.document = DocumentSpec{QStringLiteral("Приходный ордер"),
                                 {{"l_id", QStringLiteral("Номер:"), QStringLiteral("id"), &l_id},
                                  {"l_jp", QStringLiteral("Контрагент:"), QStringLiteral("jp_caption"), &l_jp},
                                  {"l_date", QStringLiteral("Дата:"), QStringLiteral("date_in"), &l_date},
                                  {"l_doc", QStringLiteral("Сопроводит. док-т:"), QStringLiteral("id_accomp_doc"), &l_doc},
                                  {"l_dep", QStringLiteral("Склад:"), QStringLiteral("dep_caption"), &l_dep}},
                                 QStringLiteral("id_stock_in"), &GroupBox1};
    buildList(spec, {Button5});

    DBGridEh1 = grid();
    Button5->setDefault(true);
    // Lines not accepted yet are light pink.
    DBGridEh1->setRowColor([](const zdb::Query &q, int row) {
        // Accepted lines keep the default colour; unaccepted ones are pink.
        return zdb::cellBoolean(q.cell(row, QStringLiteral("accept"))) ? QColor() : QColor(255, 238, 238);
    });
    on(DBGridEh1, &TDBGrid::rowDoubleClicked, [this] { DBGridEh1DblClick(); });
    on(Button5, &QPushButton::clicked, [this] { Button5Click(); });

    // Relies on the screen's layout being a QVBoxLayout. Index 1 puts the caption right after the
    // layout's first item.
    auto *v = static_cast<QVBoxLayout *>(layout());
    auto *specLabel = new QLabel(QStringLiteral("Спецификация:"), this);
    specLabel->setBuddy(DBGridEh1);
    v->insertWidget(1, specLabel);
}

void TForm38::openOrder(const zdb::Record &order)
{
    // Kept so that adding a line or taking purchase lines later works on this order.
    order_id = int(order.id());
    Tag = 1;
    showDocument(order);
}

void TForm38::FormShow()
{
    // Without a purchase-line picker the button stays disabled. Button5Click also returns early in
    // that case.
    Button5->setEnabled(bool(links::links().purchaseLinesInto));
    TListScreen::FormShow();
}

void TForm38::addRow()
{
    // The unit list stays open only while the line editor runs. closeUnits closes it when addRow
    // returns.
    DataModule6->msm->open();
    const zdb::AtEnd closeUnits([] { DataModule6->msm->close(); });
    if (Form40->openLine(order_id))
        refreshTo(Form40->insertedId(), spec_in->recNo());
}

void TForm38::Button5Click()
{
    const auto &choose = links::links().purchaseLinesInto;
    if (!choose)
        return;
    // An empty result leaves purchase_doc_id as it was, but the lines are re-read either way.
    if (const auto request = choose(order_id))
        purchase_doc_id = *request;
    refresh();
}

void TForm38::DBGridEh1DblClick()
{
    if (!spec_in->isOpen() || spec_in->isEmpty())
        return;
    // A line is accepted once; double clicking an accepted line does nothing.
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
    // The refresh happens even after a failure, and the stock list is reopened so the changed
    // quantities show.
    refreshTo(id, row);
    if (DataModule6->stock->isOpen())
        DataModule6->stock->reopen();
    // Told after the refresh, so the user sees the line already marked accepted.
    if (done == 0)
        ui::error(this, AcceptedMeanwhile);
}
