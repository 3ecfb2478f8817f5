/*
 * Lists finished-goods receipts over the "stock_in" section of the unit's statement file. Adding
 * goes through the header editor Form54; if it inserts a row, the list is refreshed onto the new
 * id. Opening a row hands its record to Form53, and afterwards the list is refreshed back to the
 * same id and row. Changing a row does nothing, and deletion follows the receipt-order rule of
 * TForm37.
 */
#include "forms/finished/Unit51.h"
#include "data/Unit6.h"
#include "ui/action.h"
#include "data/dataset.h"
#include "data/statements.h"
#include "data/dberror.h"
#include "ui/grid.h"
#include "data/sqltext.h"
#include "forms/finished/Unit53.h"
#include "forms/finished/Unit54.h"
#include "forms/warehouse/Unit37.h"

TForm51 *Form51 = nullptr;
const zdb::StatementFile Statements("Unit51");

TForm51::TForm51(QWidget *parent) : TListScreen(parent)
{
    instance(Form51, "Form51", QStringLiteral("Приход ГП (51)"));

    stock_in = zdb::makeQuery(this, "stock_in", Statements);

    ListSpec spec;
    spec.dataset = stock_in;
    spec.gridCaption = QStringLiteral("Приходы готовой продукции");
    spec.columns = {{QStringLiteral("date_in"), QStringLiteral("Дата"), 90},
                    {QStringLiteral("id"), QStringLiteral("№ ордера"), 80},
                    {QStringLiteral("jp_caption"), QStringLiteral("Подразделение"), 220},
                    {QStringLiteral("dep_caption"), QStringLiteral("Склад"), 200}};
    spec.change = {};
    spec.size = QSize(700, 460);
    // The same rule as a receipt order's: none of its lines accepted.
    TForm37::declareOrders(spec, QStringLiteral("Удалить заявку?"));
    buildList(spec);

    DBGridEh1 = grid();
    // A double click, Enter and the row's "..." open the receipt.
    openRowsWith([this] { DBGridEh1DblClick(); });
}

void TForm51::addRow()
{
    // Refreshes only when the editor reports an insert, onto the new id with the current row
    // number.
    if (Form54->openInsert())
        refreshTo(Form54->insertedId(), list()->recNo());
}

void TForm51::DBGridEh1DblClick()
{
    zdb::Query *d = list();
    // A closed or empty list has no row to open.
    if (!d->isOpen() || d->isEmpty())
        return;
    // Read before the modal receipt so the list can come back to this receipt and row once it is
    // refreshed.
    const qint64 id = d->asInteger(QStringLiteral("id"));
    const int row = d->recNo();
    Form53->Tag = 1;
    Form53->openReceipt(d->record());
    refreshTo(id, row);
}
