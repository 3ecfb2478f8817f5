/*
 * Lists the receipt orders held in DataModule6->stock_in. The order header is edited in Form39,
 * and its lines are opened in Form38. After each of these the list is refreshed and lands back on
 * the same order and grid row. Rows are tinted pink from their cnt_accept count. Deletion is
 * declared by declareOrders, which any other list of receipt orders can also call. That delete
 * goes through the server function stk_stocks.delete_receipt_order, and its refusal and
 * already-deleted texts are what the user reads.
 */
#include "forms/warehouse/Unit37.h"
#include "forms/warehouse/Unit38.h"
#include "forms/warehouse/Unit39.h"
#include "data/Unit6.h"
#include "ui/action.h"
#include "data/sqltext.h"

TForm37 *Form37 = nullptr;

// Static and taking the question as a parameter, so each order list keeps its own wording while
// sharing the same history table, history fields and server delete.
void TForm37::declareOrders(ListSpec &spec, const QString &question)
{
    spec.historyTable = QStringLiteral("stk_stocks.stock_in");
    spec.historyFields = {{QStringLiteral("id_jur_pers"), QStringLiteral("jp_caption")},
                          {QStringLiteral("id_department"), QStringLiteral("dep_caption")}};
    // The server locks the order, its lines and the purchase lines they took,
    // in the plant's order, and checks that none is accepted.
    spec.deleteAction = RowAction{QStringLiteral("stk_stocks.delete_receipt_order"), {QStringLiteral("id")}, question,
                                  QStringLiteral("Удаление"),
                                  QStringLiteral("У ордера есть принятые строки спецификации!\nУдаление невозможно."),
                                  QStringLiteral("Ордер уже удалён другим пользователем. Список обновлён.")};
}

TForm37::TForm37(QWidget *parent) : TListScreen(parent)
{
    instance(Form37, "Form37", QStringLiteral("Приходные ордера (37)"));


    ListSpec spec;
    spec.dataset = DataModule6->stock_in;
    spec.gridCaption = QStringLiteral("Приходные ордера");
    spec.columns = {{QStringLiteral("date_in"), QStringLiteral("Дата"), 90},
                    {QStringLiteral("id"), QStringLiteral("№ ордера"), 80},
                    {QStringLiteral("id_accomp_doc"), QStringLiteral("№ сопр. док-та"), 110},
                    {QStringLiteral("jp_caption"), QStringLiteral("Контрагент"), 260},
                    {QStringLiteral("dep_caption"), QStringLiteral("Склад"), 160}};
    // Each title click sorts by its column and then by the second key given here. The id column
    // has no second key, and the other three fall back to the newest date first.
    spec.titleSorts = {{QStringLiteral("date_in"), QStringLiteral("id ASC")},
                       {QStringLiteral("id"), QString()},
                       {QStringLiteral("id_accomp_doc"), QStringLiteral("date_in DESC")},
                       {QStringLiteral("jp_caption"), QStringLiteral("date_in DESC")},
                       {QStringLiteral("dep_caption"), QStringLiteral("date_in DESC")}};
    spec.initialSort = QStringLiteral("date_in DESC");
    spec.size = QSize(780, 480);
    declareOrders(spec, QStringLiteral("Удалить ордер (будут удалены все строки спецификации)?"));
    buildList(spec);

    DBGridEh1 = grid();
    // Orders with lines still to accept are light pink.
    DBGridEh1->setRowColor([](const zdb::Query &q, int row) {
        // A count above zero gives the pink; zero leaves the grid's own colour.
        return zdb::cellInteger(q.cell(row, QStringLiteral("cnt_accept"))) > 0 ? QColor(255, 238, 238) : QColor();
    });
    // A double click, Enter and the row's "..." open the order's lines, not its header.
    openRowsWith([this] { DBGridEh1DblClick(); });
}

// The list is refreshed only when openInsert reports a written row. It then moves to the new id,
// keeping the cursor's current row position.
void TForm37::addRow()
{
    if (Form39->openInsert())
        refreshTo(Form39->insertedId(), list()->recNo());
}

// The id and row number are read before the editor opens, because refreshTo needs them afterwards.
// The refresh runs whether the change was saved or cancelled.
void TForm37::changeRow()
{
    const zdb::Record row = list()->record();
    const int at = list()->recNo();
    Form39->openUpdate(row.id(), row);
    refreshTo(row.id(), at);
}

void TForm37::DBGridEh1DblClick()
{
    zdb::Query *d = list();
    // Nothing to open on a closed or empty list.
    if (!d->isOpen() || d->isEmpty())
        return;
    // Read before Form38 takes over, since its work can move this cursor.
    const qint64 id = d->asInteger(QStringLiteral("id"));
    const int row = d->recNo();
    Form38->openOrder(d->record());
    // The order list shows the new counts of lines to accept.
    refreshTo(id, row);
}
