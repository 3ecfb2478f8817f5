#include "forms/warehouse/Unit36.h"
#include "forms/warehouse/Unit47.h"
#include "forms/warehouse/Unit73.h"
#include "forms/warehouse/Unit37.h"
#include "data/Unit6.h"

#include <QPushButton>

TForm36 *Form36 = nullptr;

TForm36::TForm36(QWidget *parent) : TListScreen(parent)
{
    instance(Form36, "Form36", QStringLiteral("Склад сырья и заготовок (36)"));

    Button1 = addButton("Button1", QStringLiteral("Приход"));
    Button2 = addButton("Button2", QStringLiteral("Перемещение"));
    Button3 = addButton("Button3", QStringLiteral("Расход"));

    ListSpec spec;
    spec.dataset = DataModule6->stock;
    spec.gridCaption = QStringLiteral("Склад сырья и заготовок");
    spec.columns = {{QStringLiteral("ii_caption"), QStringLiteral("ТМЦ"), 300},
                    {QStringLiteral("count"), QStringLiteral("На складе"), 90, 2},
                    {QStringLiteral("reserve"), QStringLiteral("Резерв"), 90, 2},
                    {QStringLiteral("balance"), QStringLiteral("Свобод. ост."), 95, 2},
                    {QStringLiteral("d_caption"), QStringLiteral("Склад"), 160},
                    {QStringLiteral("price"), QStringLiteral("Цена"), 90, 2}};
    spec.initialSort = QStringLiteral("ii_caption ASC");
    // The three actions are the screen's own; a double click does nothing.
    spec.add = {};
    spec.change = {};
    spec.remove = {};
    spec.size = QSize(900, 520);
    spec.historyTable = QStringLiteral("stk_stocks.stock");
    spec.historyFields = {{QStringLiteral("id_ii"), QStringLiteral("ii_caption")},
                          {QStringLiteral("id_stock"), QStringLiteral("d_caption")}};
    buildList(spec, {Button1, Button2, Button3});

    DBGridEh1 = grid();
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
}

// Rows that hold nothing and reserve nothing are not shown.
void TForm36::FormShow()
{
    TListScreen::FormShow();
    setBaseFilter(QStringLiteral("count>0 or reserve>0"));
}

void TForm36::Button1Click()
{
    Form37->ShowModal();
    // Accepted lines changed the stock.
    refresh();
}

void TForm36::Button2Click()
{
    Form73->transferFrom(list(), 36);
}

void TForm36::Button3Click()
{
    Form47->ShowModal();
    // Issued material leaves the reserve only when work is booked; the list is read anew anyway.
    refresh();
}
