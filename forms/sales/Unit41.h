#pragma once
// Production requests from sales: the list.  "Изменить" changes a request's
// header while it is in preparation; a double click (or the row's "...")
// opens its lines.
#include "ui/listscreen.h"

class TForm41 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm41(QWidget *parent = nullptr);

    TDBGrid *DBGridEh1;

    void DBGridEh1DblClick();

protected:
    void addRow() override;
    void changeRow() override;
};

extern TForm41 *Form41;
