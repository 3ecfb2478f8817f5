#pragma once
// Nomenclature kinds: the list; "..." lists the items of a kind.
#include "data/listscreen.h"

class TForm28 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm28(QWidget *parent = nullptr);
    ~TForm28() override;

    QLineEdit *Edit1;          // search
    TDBGrid *DBGridEh1;        // DataModule6->nomenclature
    QPushButton *Button5;      // "Добавить"
    QPushButton *Button2;      // "Изменить"
    QPushButton *Button3;      // "Удалить"
    QPushButton *Button4;      // "Выход"

    void Button5Click() { AddClick(); }
    void Button2Click() { ChangeClick(); }
    void Button3Click() { DeleteClick(); }
    void Button4Click() { reject(); }
    void DBGridEh1EllipsisClick();

};

extern TForm28 *Form28;
