#pragma once
// Stock of the finished-goods and blanks warehouses, with the reserve for
// shipment, the free balance and the unit cost with its material and labour
// parts.  "Приход" leads to the finished-goods receipts, "Перемещение" to the
// transfer of the current row, "Отгрузка" to the shipment documents.
#include "ui/listscreen.h"

class TForm50 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm50(QWidget *parent = nullptr);

    TDBGrid *DBGridEh1;
    zdb::Query *stock;
    // Button1 "Приход", Button2 "Перемещение", Button3 "Отгрузка", Button4 "Выход".

    void FormShow() override;
    void Button1Click();
    void Button2Click();
    void Button3Click();
};

extern TForm50 *Form50;
