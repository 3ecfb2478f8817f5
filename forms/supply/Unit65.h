#pragma once
// Purchase lines in buying, of every request, offered to the receipt order
// being edited ("Заявка" of its lines screen): the lines chosen, in the order
// chosen, become the order's lines for their quantity at their price.
#include "ui/listscreen.h"

namespace zdb { class Query; }

class TForm65 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm65(QWidget *parent = nullptr);
    ~TForm65() override;

    TDBGrid *DBGridEh1;          // purchase_spec, several rows chosen at once
    zdb::Query *purchase_spec;

    static QString purchaseSpecSql();

    // Shows the lines for the receipt order the receipt lines screen edits.
    void openForOrder();
    // "Выбрать" (and a double click): takes the chosen lines into the order.
    void Button1Click();

protected:
    void changeRow() override;
};

extern TForm65 *Form65;
