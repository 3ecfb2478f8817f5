#pragma once
// The department list: search, add, change and delete departments.
#include "ui/listscreen.h"

class TForm30 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm30(QWidget *parent = nullptr);

    TDBGrid *DBGrid1;        // DataModule6->department
    QPushButton *Button5;    // "Добавить"

    void Button5Click() { AddClick(); }
};

extern TForm30 *Form30;
