#pragma once
// The department list: search, add, change and delete departments.
#include "data/listscreen.h"

class TForm30 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm30(QWidget *parent = nullptr);
    ~TForm30() override;

    QLabel *Label1;          // "Поиск:"
    QLineEdit *Edit1;        // search box
    TDBGrid *DBGrid1;        // DataModule6->department
    QPushButton *Button5;    // "Добавить"
    QPushButton *Button2;    // "Изменить"
    QPushButton *Button3;    // "Удалить"
    QPushButton *Button4;    // "Выход"

    void Button5Click() { AddClick(); }
    void Button2Click() { ChangeClick(); }
    void Button3Click() { DeleteClick(); }
    void Button4Click() { reject(); }
    void DBGrid1DblClick() { ChangeClick(); }

};

extern TForm30 *Form30;
