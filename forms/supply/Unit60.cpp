/*
 * Builds the purchase request list. The query's SQL is the stored statement with the state caption
 * expression inserted, and buildList makes the grid, history and delete action from it. A double
 * click or Enter opens the request's lines in Form62. The counterparty column's "..." picks a
 * supplier through Form34 and writes it with a server call. Add and change go through Form61's
 * openRequest. Each path ends with refreshTo or refresh, so the list shows what the server now
 * holds.
 */
#include "forms/supply/Unit60.h"
#include "data/statements.h"
#include "forms/reference/Unit34.h"
#include "forms/supply/Unit61.h"
#include "forms/supply/Unit62.h"
#include "ui/action.h"
#include "data/schema/statuses.h"
#include "data/sqltext.h"


TForm60 *Form60 = nullptr;
const zdb::StatementFile Statements("Unit60");

namespace {

// Passed as the last argument of the delete action, the message for a request whose lines were
// received.
const QString Taken = QStringLiteral("Строки заявки приняты на склад! Удаление невозможно.");

} // namespace

QString TForm60::purchaseDocSql()
{
    return Statements("purchase_doc").arg(status::purchaseCaptionSql(QStringLiteral("pd.state")));
}

TForm60::TForm60(QWidget *parent) : TListScreen(parent)
{
    instance(Form60, "Form60", QStringLiteral("Заявки на закупку (60)"));

    purchase_doc = zdb::makeQuery(this, "purchase_doc", purchaseDocSql());

    GridColumn supplier{QStringLiteral("s_jp_caption"), QStringLiteral("Контрагент"), 220};
    supplier.button = true;
    ListSpec spec;
    spec.dataset = purchase_doc;
    spec.gridCaption = QStringLiteral("Заявки на закупку");
    spec.columns = {{QStringLiteral("id"), QStringLiteral("№ заявки"), 70},
                    {QStringLiteral("s_person_caption"), QStringLiteral("Исполнитель"), 200},
                    supplier,
                    {QStringLiteral("s_state"), QStringLiteral("Состояние"), 90},
                    {QStringLiteral("d_in"), QStringLiteral("Дата поставки"), 95},
                    {QStringLiteral("d_date"), QStringLiteral("Дата заведения"), 120},
                    {QStringLiteral("all_price"), QStringLiteral("Сумма"), 100, 2},
                    {QStringLiteral("id_app_doc"), QStringLiteral("Заявка"), 60}};
    spec.size = QSize(1000, 480);
    spec.historyTable = QStringLiteral("stk_purchase.purchase_doc");
    spec.historyFields = {{QStringLiteral("id_person"), QStringLiteral("s_person_caption")},
                          {QStringLiteral("id_jur_person"), QStringLiteral("s_jp_caption")},
                          {QStringLiteral("state"), QStringLiteral("s_state")}};
    // A draft goes as well as a request in buying, unless something of it
    // went into a receipt order: the server checks on the locked request.
    spec.deleteAction = RowAction{QStringLiteral("stk_purchase.delete_request"), {QStringLiteral("id")},
                                  QStringLiteral("Удалить заявку (будут удалены все строки спецификации)?"),
                                  QStringLiteral("Удаление"), Taken};
    // Decides from the listed row alone: a request listed with state 2 counts as refused without
    // asking the server. For other states, the server's check on the locked request decides.
    spec.deleteAction->refusedAsListed = [](const zdb::Query &row) { return row.asInteger(QStringLiteral("state")) == 2; };
    buildList(spec);

    DBGridEh1 = grid();
    // Rows still in preparation are light pink.
    DBGridEh1->setRowColor([](const zdb::Query &q, int row) {
        return zdb::cellInteger(q.cell(row, QStringLiteral("state"))) == 0 ? QColor(255, 238, 238) : QColor();
    });
    // A double click and Enter open the lines, not the header.
    openRowsWith([this] { DBGridEh1DblClick(); }, false);
    connect(DBGridEh1, &TDBGrid::cellButtonClicked, this, [this](const QString &field, int row) {
        guard([this, field, row] {
            // Grid rows count from 0 and recNo from 1, so grid row 0 is record 1. The cursor is
            // moved first, because the handler reads the current record.
            purchase_doc->setRecNo(row + 1);
            DBGridEh1CellButtonClick(field);
        });
    });
}

void TForm60::addRow()
{
    // Only a save brings a refresh; refreshTo goes to the new id and also gets the current
    // position.
    if (Form61->openRequest(true, zdb::Record()))
        refreshTo(Form61->insertedId(), purchase_doc->recNo());
}

void TForm60::changeRow()
{
    // The record and position are taken before the editor opens, and the list is refreshed to that
    // id even when the editor was cancelled.
    const zdb::Record row = purchase_doc->record();
    const int at = purchase_doc->recNo();
    Form61->openRequest(false, row);
    refreshTo(row.id(), at);
}

void TForm60::DBGridEh1CellButtonClick(const QString &field)
{
    if (field != QLatin1String("s_jp_caption") || !purchase_doc->isOpen() || purchase_doc->isEmpty())
        return;
    if (purchase_doc->asInteger(QStringLiteral("state")) != 0)
        return;
    // The id and row are read before the modal picker, so refreshTo returns to this request
    // afterwards.
    const qint64 id = purchase_doc->asInteger(QStringLiteral("id"));
    const int row = purchase_doc->recNo();
    const auto jp = Form34->pick(60);
    // A cancelled pick changes nothing.
    if (!jp)
        return;
    runAction(this, [&] {
        zdb::call(QStringLiteral("stk_purchase.set_supplier(") + sql::integer(id) + QStringLiteral(", ")
                     + sql::integer(jp->id()) + QStringLiteral(")"));
    });
    // Runs whether or not the server call succeeded, so a refused change still shows the current
    // data.
    refreshTo(id, row);
}

void TForm60::DBGridEh1DblClick()
{
    if (!purchase_doc->isOpen() || purchase_doc->isEmpty())
        return;
    const zdb::Record doc = purchase_doc->record();
    Form62->openRequest(doc);
    // The lines screen may release the request or change its lines, so the whole list is reloaded.
    refresh();
}
