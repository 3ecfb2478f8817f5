#pragma once
// The counterparty list: search anywhere in the short name, add, change and
// delete counterparties; also the counterparty picker of the request, receipt,
// purchase and shipment screens (pick() hands the chosen counterparty back,
// the caller writes it where it belongs).
#include "data/listscreen.h"

class QCheckBox;

class TForm34 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm34(QWidget *parent = nullptr);
    ~TForm34() override;

    // Counterparties that have purchase requests, in id order ("Заявки").
    static QString purchaseSql();

    QLabel *Label1;          // "Поиск:"
    QLineEdit *Edit1;        // search box
    QCheckBox *CheckBox1;    // "Заявки" (offered while picking)
    TDBGrid *DBGrid1;        // DataModule6->jur_person
    QPushButton *Button1;    // "Добавить"
    QPushButton *Button2;    // "Изменить" (default button; "Выбрать" while picking)
    QPushButton *Button3;    // "Удалить"
    QPushButton *Button4;    // "Выход"

    void FormShow() override;
    void FormClose() override;
    void Button1Click() { AddClick(); }
    void Button2Click() { ChangeClick(); }
    void Button3Click() { DeleteClick(); }
    void Button4Click() { reject(); }
    void DBGrid1DblClick() { ChangeClick(); }
    void CheckBox1Click();

};

extern TForm34 *Form34;
