#pragma once
// Nomenclature kinds: the list; "..." lists the items of a kind.
#include "ui/listscreen.h"

class TForm28 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm28(QWidget *parent = nullptr);

    TDBGrid *DBGridEh1;        // DataModule6->nomenclature
    QPushButton *Button5;      // "Добавить"

    void Button5Click() { AddClick(); }
    void DBGridEh1EllipsisClick();
};

extern TForm28 *Form28;
