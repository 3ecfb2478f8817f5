#pragma once
// The lines of one receipt order.  A double click accepts a line into stock
// (once); lines are added by hand or taken from purchase requests ("Заявка"),
// and deleted while not accepted.
#include "ui/listscreen.h"

#include <functional>

class TForm38 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm38(QWidget *parent = nullptr);

    int order_id = 0;            // the order shown; the line editor and the purchase-line picker read it
    int purchase_doc_id = 0;     // the purchase request of the last purchase line taken into the order

    QGroupBox *GroupBox1;        // "Приходный ордер"
    QLabel *l_id;
    QLabel *l_jp;
    QLabel *l_date;
    QLabel *l_doc;
    QLabel *l_dep;
    TDBGrid *DBGridEh1;          // spec_in
    QPushButton *Button5;        // "Заявка"
    zdb::Query *spec_in;         // lines of the order (parameter id_stock_in)

    // What "Заявка" opens: the purchase-line picker fills it in when it
    // exists; until then the button is disabled.

    // Shows the lines of this order (a row of the order list).
    void openOrder(const zdb::Record &order);

    void FormShow() override;
    void DBGridEh1DblClick();    // accepts the current line
    void Button5Click();         // "Заявка"

protected:
    void addRow() override;
};

extern TForm38 *Form38;
