#pragma once
// Finished-goods receipts, newest first: "Добавить" opens the header, a
// double click or the row's "..." the receipt itself.  A receipt goes only
// while it has no accepted line.
#include "ui/listscreen.h"

class TForm51 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm51(QWidget *parent = nullptr);

    TDBGrid *DBGridEh1;
    zdb::Query *stock_in;       // the receipts

    void DBGridEh1DblClick();   // the receipt's lines

protected:
    void addRow() override;
    void changeRow() override {}
};

extern TForm51 *Form51;
