#pragma once
// The employee list: search over name or position, add, change and delete
// employees; also the person picker of the request, purchase, shipment and
// work-entry screens (pick() hands the chosen person back).
#include "ui/listscreen.h"

class TForm5 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm5(QWidget *parent = nullptr);

    TDBGrid *DBGrid1;        // DataModule6->workers
};

extern TForm5 *Form5;
