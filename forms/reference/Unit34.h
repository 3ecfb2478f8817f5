#pragma once
// The counterparty list: search anywhere in the short name, add, change and
// delete counterparties; also the counterparty picker of the request, receipt,
// purchase and shipment screens (pick() hands the chosen counterparty back,
// the caller writes it where it belongs).
#include "ui/listscreen.h"

class TForm34 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm34(QWidget *parent = nullptr);

    // Counterparties that have purchase requests, in id order ("Заявки").
    static QString purchaseSql();

    QCheckBox *CheckBox1;    // "Заявки" (offered while picking)
    TDBGrid *DBGrid1;        // DataModule6->jur_person

    void FormShow() override;
    void FormClose() override;
    void CheckBox1Click();
};

extern TForm34 *Form34;
