#pragma once
// The movement log: every change of a stock count, receipts in green and
// issues in pink, for all warehouses or one.
#include "ui/listscreen.h"

class TForm74 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm74(QWidget *parent = nullptr);

    TDBGrid *DBGridEh1;
    QCheckBox *CheckBox1;         // "Все"
    TDBLookupComboBox *cb_stock;  // "Склад прихода:"
    QLabel *Label2;
    zdb::Query *stock;            // the log
    zdb::Query *stocks;           // the warehouses

    void CheckBox1Click();
    void cb_stockChange();

    // The menu's way in: both lists opened, every warehouse shown.
    void showLog();

private:
    QString m_warehouse;   // the chosen warehouse's filter, kept while "Все" is ticked
};

extern TForm74 *Form74;
