#pragma once
// Role administration: the roles with their period and activity.
#include "data/listscreen.h"

class TForm35 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm35(QWidget *parent = nullptr);
    ~TForm35() override;

    TDBGrid *DBGrid1;        // DataModule6->role
    QPushButton *Button1;    // "Добавить"
    QPushButton *Button2;    // "Изменить"
    QPushButton *Button3;    // "Удалить"
    QPushButton *Button4;    // "Выход"

    void Button1Click() { AddClick(); }
    void Button2Click() { ChangeClick(); }
    void Button3Click() { DeleteClick(); }
    void Button4Click() { reject(); }
    void DBGrid1DblClick() { ChangeClick(); }

};

extern TForm35 *Form35;
