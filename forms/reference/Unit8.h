#pragma once
// Operation kinds: the list, and the kind picker of the operation dialog.
#include "data/listscreen.h"

class TForm8 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm8(QWidget *parent = nullptr);
    ~TForm8() override;

    QLineEdit *Edit1;          // search (shown while picking)
    TDBGrid *DBGrid1;          // DataModule6->operation_type
    QPushButton *Button1;      // "Добавить"
    QPushButton *Button2;      // "Изменить"
    QPushButton *Button3;      // "Удалить"
    QPushButton *Button4;      // "Выход"

    void Button1Click() { AddClick(); }
    void Button2Click() { ChangeClick(); }
    void Button3Click() { DeleteClick(); }
    void Button4Click() { reject(); }

};

extern TForm8 *Form8;
