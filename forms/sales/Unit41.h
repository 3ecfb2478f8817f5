#pragma once
// Production requests from sales: the list.  "Изменить" changes a request's
// header while it is in preparation; a double click (or the row's "...")
// opens its lines.
#include "data/listscreen.h"

namespace zdb { class Query; }

class TForm41 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm41(QWidget *parent = nullptr);

    TDBGrid *DBGridEh1;
    QPushButton *Button1;   // "Добавить"
    QPushButton *Button2;   // "Изменить"
    QPushButton *Button3;   // "Удалить"
    QPushButton *Button4;   // "Выход"
    zdb::Query *cnt_order_in;

    void Button1Click() { AddClick(); }
    void Button2Click() { ChangeClick(); }
    void Button3Click() { DeleteClick(); }
    void DBGridEh1DblClick();

protected:
    void addRow() override;
    void changeRow() override;
    void deleteRow() override;
};

extern TForm41 *Form41;
