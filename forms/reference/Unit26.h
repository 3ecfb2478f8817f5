#pragma once
// The position list: search, add, change and delete positions.
#include "data/listscreen.h"

class TForm26 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm26(QWidget *parent = nullptr);
    ~TForm26() override;

    QLabel *Label1;          // "Поиск:"
    QLineEdit *Edit1;        // search box
    TDBGrid *DBGrid1;        // DataModule6->staffpos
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

extern TForm26 *Form26;
