#pragma once
// The employee list: search over name or position, add, change and delete
// employees; also the person picker of the request, purchase, shipment and
// work-entry screens (pick() hands the chosen person back).
#include "data/listscreen.h"

class TForm5 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm5(QWidget *parent = nullptr);
    ~TForm5() override;

    QLabel *Label1;          // "Поиск:"
    QLineEdit *Edit1;        // search box
    TDBGrid *DBGrid1;        // DataModule6->workers
    QPushButton *Button1;    // "Добавить"
    QPushButton *Button2;    // "Изменить" (default button; "Выбрать" while picking)
    QPushButton *Button3;    // "Удалить"
    QPushButton *Button4;    // "Выход"

    void Button1Click() { AddClick(); }
    void Button2Click() { ChangeClick(); }
    void Button3Click() { DeleteClick(); }
    void Button4Click() { reject(); }
    void DBGrid1DblClick() { ChangeClick(); }

};

extern TForm5 *Form5;
