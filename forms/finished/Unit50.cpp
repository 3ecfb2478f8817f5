/*
 * Builds the finished-goods stock list over the "stock" section of this unit's statement file and
 * links its three buttons to other screens. The list itself writes nothing: add, change and remove
 * are left empty, so stock changes only through the receipt, transfer and shipment screens the
 * buttons open. FormShow adds a filter that hides rows with nothing held and nothing reserved.
 * After the receipt and shipment screens close, the list is re-read.
 */
#include "forms/finished/Unit50.h"
#include "data/dataset.h"
#include "data/statements.h"
#include "forms/finished/Unit51.h"
#include "forms/shipping/Unit67.h"
#include "forms/warehouse/Unit73.h"

#include <QPushButton>

TForm50 *Form50 = nullptr;
// The unit's statement file: makeQuery looks up its query here by name, so a "stock" section must
// exist in Unit50's file.
const zdb::StatementFile Statements("Unit50");

TForm50::TForm50(QWidget *parent) : TListScreen(parent)
{
    instance(Form50, "Form50", QStringLiteral("Склад ГП (50)"));

    stock = zdb::makeQuery(this, "stock", Statements);

    Button1 = addButton("Button1", QStringLiteral("Приход"));
    Button2 = addButton("Button2", QStringLiteral("Перемещение"));
    Button3 = addButton("Button3", QStringLiteral("Отгрузка"));

    ListSpec spec;
    spec.dataset = stock;
    spec.gridCaption = QStringLiteral("Склад готовой продукции и заготовок");
    spec.columns = {{QStringLiteral("ii_caption"), QStringLiteral("Продукция"), 250},
                    {QStringLiteral("d_caption"), QStringLiteral("Склад"), 190},
                    {QStringLiteral("count"), QStringLiteral("Кол-во"), 80, 2},
                    {QStringLiteral("reserve"), QStringLiteral("Резерв"), 80, 2},
                    {QStringLiteral("balance"), QStringLiteral("Остаток"), 80, 2},
                    {QStringLiteral("price"), QStringLiteral("Себестоимость"), 100, 2},
                    {QStringLiteral("gds_price"), QStringLiteral("МТР"), 80, 2},
                    {QStringLiteral("job_price"), QStringLiteral("Работа"), 80, 2}};
    spec.initialSort = QStringLiteral("ii_caption ASC");
    // With empty add, change and remove actions, rows change only through the screens the buttons
    // open.
    spec.add = {};
    spec.change = {};
    spec.remove = {};
    spec.size = QSize(1000, 540);
    // Each pair ties a key column of stk_stocks.stock to the grid column that names it: id_ii to
    // ii_caption, id_stock to d_caption.
    spec.historyTable = QStringLiteral("stk_stocks.stock");
    spec.historyFields = {{QStringLiteral("id_ii"), QStringLiteral("ii_caption")},
                          {QStringLiteral("id_stock"), QStringLiteral("d_caption")}};
    buildList(spec, {Button1, Button2, Button3});
    // Enter presses "Приход".
    Button1->setDefault(true);

    DBGridEh1 = grid();
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
}

// Rows that hold nothing and reserve nothing are not shown.
void TForm50::FormShow()
{
    TListScreen::FormShow();
    // Set after the base show. A row with count 0 and reserve 3 stays; a row with 0 and 0 is
    // hidden.
    setBaseFilter(QStringLiteral("count>0 or reserve>0"));
}

void TForm50::Button1Click()
{
    Form51->Tag = 0;
    // The refresh below runs after the modal receipts screen returns.
    Form51->ShowModal();
    // Received lines changed the stock.
    refresh();
}

// Hands the list's dataset to the transfer screen; no refresh follows here.
void TForm50::Button2Click() { Form73->transferFrom(list(), 50); }

void TForm50::Button3Click()
{
    // The shipment documents, in the store's mode: it ships their lines.
    Form67->Tag = TForm67::WarehouseMode;
    // Re-read after the shipment screen closes, because shipping changes count and reserve.
    Form67->ShowModal();
    refresh();
}
