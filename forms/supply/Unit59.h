#pragma once
// What the open production requests need of bought material, against what
// the warehouses hold: a pink row is to be bought, a green one is surplus.
#include "ui/listscreen.h"

class TForm59 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm59(QWidget *parent = nullptr);

    TDBGrid *DBGridEh1;          // gds_needed
    // Button1 "Новая заявка" (hidden, no action), Button4 "Выход".
    zdb::Query *gds_needed;

    static QString gdsNeededSql();
};

extern TForm59 *Form59;
