#pragma once
// Header of a purchase receipt order: supplier (picked from the counterparties
// that have purchase requests), date, accompanying document and the
// raw-material warehouse.
#include "ui/editor.h"

class TForm39 : public TEditor {
    Q_OBJECT
public:
    explicit TForm39(QWidget *parent = nullptr);

    // Tag: 1 add, 0 change.
    int supplier_id = 0;              // written by the counterparty picker

    zdb::Query *department;           // raw-material warehouses
    QLineEdit *Edit1;                 // order number (shown only)
    QLineEdit *Edit3;                 // supplier (read only)
    QPushButton *Button3;             // "..." supplier
    QDateEdit *DateTimePicker1;
    QLineEdit *Edit2;                 // accompanying document number, digits only
    TDBLookupComboBox *cb_department;

    void Button3Click();              // the supplier picker

protected:
    void columnValues(QVector<QPair<QString, QString>> &values) override;
};

extern TForm39 *Form39;
