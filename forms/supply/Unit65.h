#pragma once
// Purchase lines in buying, of every request, offered to the receipt order
// being edited ("Заявка" of its lines screen): the lines chosen, in the order
// chosen, become the order's lines for their quantity at their price.
#include "ui/listscreen.h"

#include <optional>

class TForm65 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm65(QWidget *parent = nullptr);

    TDBGrid *DBGridEh1;          // purchase_spec, several rows chosen at once
    zdb::Query *purchase_spec;

    static QString purchaseSpecSql();

    // Shows the lines for a receipt order; the purchase request of the last
    // line taken into it, nothing when none was.
    std::optional<int> takeInto(int order);
    // "Выбрать" (and a double click): takes the chosen lines into the order.
    void Button1Click();

protected:
    void changeRow() override;

private:
    int m_order = 0;
    std::optional<int> m_request;
};

extern TForm65 *Form65;
