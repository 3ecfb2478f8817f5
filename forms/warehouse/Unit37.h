#pragma once
// Purchase receipt orders: the list, with the orders that still have lines to
// accept in light pink.  "Добавить" and "Изменить" open the header, a double
// click or the row's "..." its lines; an order goes only while none of its
// lines is accepted, and its purchase lines are ready for receipt again.
#include "ui/listscreen.h"

class TForm37 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm37(QWidget *parent = nullptr);

    // What every list of receipt orders (raw materials' and finished goods')
    // declares alike: its history and its delete, asked with this question.
    static void declareOrders(ListSpec &spec, const QString &question);

    TDBGrid *DBGridEh1;          // DataModule6->stock_in

    // The sort of a title click given the current one.

    void DBGridEh1DblClick();    // the order's lines
    void DBGridEh1TitleClick(const QString &field) { TitleClick(field); }

protected:
    void addRow() override;
    void changeRow() override;
};

extern TForm37 *Form37;
