#pragma once
// The role list with search (menu "Роли"); its buttons maintain roles the
// same way the administration list does.
#include "data/listscreen.h"

class TForm32 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm32(QWidget *parent = nullptr);
    ~TForm32() override;

    QLabel *Label1;          // "Поиск:"
    QLineEdit *Edit1;        // search box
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

extern TForm32 *Form32;
