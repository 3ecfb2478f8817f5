#pragma once
// Stock of the raw-material and blanks warehouses: what lies where, its
// reserve, free balance and unit cost.  "Приход" leads to the receipt orders,
// "Перемещение" and "Расход" to the transfer and issue screens.
#include "ui/listscreen.h"

class TForm36 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm36(QWidget *parent = nullptr);

    TDBGrid *DBGridEh1;     // DataModule6->stock
    // Button1 "Приход", Button2 "Перемещение", Button3 "Расход", Button4 "Выход".

    void FormShow() override;
    void Button1Click();    // the receipt orders
    void Button2Click();    // transfer of the current row
    void Button3Click();    // issue of reserved material
};

extern TForm36 *Form36;
