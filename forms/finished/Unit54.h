#pragma once
// Header of a finished-goods receipt: the producing department, the
// finished-goods or blanks warehouse it goes to, and the date.
#include "ui/editor.h"

class TForm54 : public TEditor {
    Q_OBJECT
public:
    explicit TForm54(QWidget *parent = nullptr);

    zdb::Query *dep_from;           // production departments
    zdb::Query *dep_in;             // finished-goods and blanks warehouses
    QDateEdit *DateT;               // "Дата:"
    TDBLookupComboBox *lcb_dep_from;
    TDBLookupComboBox *lcb_stock;

protected:
    void loaded() override;   // today's date
    bool validate() override;
    void columnValues(QVector<QPair<QString, QString>> &values) override;
};

extern TForm54 *Form54;
