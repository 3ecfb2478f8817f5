#pragma once
// Production requests from sales: the list.
#include "data/screen.h"

class TDBGrid;
namespace zdb { class Query; }

class TForm41 : public TScreen {
    Q_OBJECT
public:
    explicit TForm41(QWidget *parent = nullptr);

    TDBGrid *DBGridEh1;
    QPushButton *Button1;   // "Добавить"
    QPushButton *Button2;   // "Изменить"
    QPushButton *Button3;   // "Удалить"
    QPushButton *Button4;   // "Выход"
    zdb::Query *cnt_order_in;

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void DBGridEh1DblClick();
};

extern TForm41 *Form41;
