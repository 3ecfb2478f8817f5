#pragma once
// The movement log: every change of a stock count within a period, receipts
// in green and issues in pink, for all warehouses or one.
#include "ui/listscreen.h"

class QDateEdit;

class TForm74 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm74(QWidget *parent = nullptr);

    TDBGrid *DBGridEh1;
    QCheckBox *CheckBox1;         // "Все"
    TDBLookupComboBox *cb_stock;  // "Склад прихода:"
    QLabel *Label2;
    QDateEdit *DateFrom;          // "с"
    QDateEdit *DateTo;            // "по"
    zdb::Query *stock;            // the log
    zdb::Query *stocks;           // the warehouses

    void CheckBox1Click();
    void cb_stockChange();
    // Either date changed: the log of the new period is read.
    void PeriodChange();

    // The menu's way in: both lists opened, every warehouse shown.
    void showLog();

private:
    // Reads the log of the period the boxes show.
    void readLog();

    QString m_warehouse;   // the chosen warehouse's filter, kept while "Все" is ticked
};

extern TForm74 *Form74;
