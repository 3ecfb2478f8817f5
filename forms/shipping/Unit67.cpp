/*
 * Lists shipment documents and routes each action by mode. The constructor builds the stock_out
 * grid, and FormShow hides the add, change and delete buttons outside sales. addRow hands a new
 * document to Form68, and a double click or Enter passes the current document to Form69 with the
 * store flag. After either form returns, the list is read again and the cursor is put back, on the
 * new document's id when one was written.
 */
#include "forms/shipping/Unit67.h"
#include "forms/shipping/Unit68.h"
#include "forms/shipping/Unit69.h"
#include "data/dataset.h"
#include "data/statements.h"
#include "data/schema/statuses.h"

#include <QPushButton>

TForm67 *Form67 = nullptr;
const zdb::StatementFile Statements("Unit67");

TForm67::TForm67(QWidget *parent) : TListScreen(parent)
{
    instance(Form67, "Form67", QStringLiteral("Заявки на отгрузку (67)"));

    // The statement text has one placeholder, filled with the SQL that turns so.state into the
    // s_state caption.
    stock_out = zdb::makeQuery(this, "stock_out",
                               Statements("stock_out").arg(status::shipmentCaptionSql(QStringLiteral("so.state"))));

    ListSpec spec;
    spec.dataset = stock_out;
    spec.gridCaption = QStringLiteral("Заявки на отгрузку");
    spec.columns = {{QStringLiteral("date_out"), QStringLiteral("Дата отгрузки"), 105},
                    {QStringLiteral("id"), QStringLiteral("№ ордера"), 80},
                    {QStringLiteral("p_caption"), QStringLiteral("Исполнитель"), 220},
                    {QStringLiteral("jp_caption"), QStringLiteral("Контрагент"), 260},
                    {QStringLiteral("s_state"), QStringLiteral("Состояние"), 95}};
    spec.changeIsDefault = false;
    spec.size = QSize(820, 480);
    spec.historyTable = QStringLiteral("stk_stocks.stock_out");
    spec.historyFields = {{QStringLiteral("id_person"), QStringLiteral("p_caption")},
                          {QStringLiteral("id_jur_pers"), QStringLiteral("jp_caption")},
                          {QStringLiteral("state"), QStringLiteral("s_state")}};
    buildList(spec);

    DBGridEh1 = grid();
    // A document is changed and deleted by its lines only.
    Button2->setEnabled(false);
    Button3->setEnabled(false);
    // Shipped documents are grey.
    DBGridEh1->setRowTextColor([](const zdb::Query &q, int row) {
        // Only state 1 is greyed; any other value keeps the default text colour.
        return zdb::cellInteger(q.cell(row, QStringLiteral("state"))) == 1 ? QColor(110, 110, 110) : QColor();
    });

    // A double click and Enter open the document's lines.
    openRowsWith([this] { DBGridEh1DblClick(); }, false);
}

void TForm67::FormShow()
{
    // Only sales make documents; the store ships what is on them.
    const bool sales = Tag != WarehouseMode;
    for (QPushButton *b : {Button1, Button2, Button3})
        b->setVisible(sales);
    TListScreen::FormShow();
}

void TForm67::addRow()
{
    // An empty list yields 0 as the id to return to when nothing is written.
    const qint64 current = stock_out->isEmpty() ? 0 : stock_out->asInteger(QStringLiteral("id"));
    const bool written = Form68->openNew();
    // Read anew either way: other users' documents show up too.
    refreshTo(written ? Form68->insertedId() : current, stock_out->recNo());
}

void TForm67::DBGridEh1DblClick()
{
    if (!stock_out->isOpen() || stock_out->isEmpty())
        return;
    // The record and row number are copied first, so the refresh afterwards can find this document
    // again.
    const zdb::Record doc = stock_out->record();
    const int row = stock_out->recNo();
    Form69->openDocument(doc, Tag == WarehouseMode);
    // Shipping may have closed the document.
    refreshTo(doc.id(), row);
}
