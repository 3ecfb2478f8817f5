#pragma once
// A finished-goods receipt.  An empty receipt takes made request lines: the
// storekeeper marks each for this receipt with "Принять" (its labour cost
// fixed from its work records) and "Сохранить" receives every line marked for
// it into the receipt's warehouse at an averaged cost, all in one action.  A
// receipt with lines only shows them.
#include "ui/screen.h"

class TForm53 : public TScreen {
    Q_OBJECT
public:
    explicit TForm53(QWidget *parent = nullptr);

    // Shows the receipt (a row of the receipt list) modally.
    int openReceipt(const zdb::Record &receipt);
    bool readOnly() const { return m_readOnly; }

    void Button1Click();   // "Принять": mark or unmark the current line
    void Button2Click();   // "Сохранить"

    void FormClose() override;

    QGroupBox *GroupBox1;  // "Приходный ордер"
    QLineEdit *Edit1;      // "Подразделение:"
    QLineEdit *Edit2;      // "Дата:"
    QLineEdit *Edit3;      // "Склад отгрузки:"
    TDBGrid *DBGridEh1;    // made lines (acceptance)
    TDBGrid *DBGridEh2;    // the receipt's lines (read only)
    QPushButton *Button1;  // "Принять"
    QPushButton *Button2;  // "Сохранить"
    QPushButton *Button3;  // "Отмена"
    QPushButton *Button4;  // "Принять все" (never shown)

    zdb::Query *app_spec_in;   // made lines not yet in stock (id_stock_in: the receipt, for its marks)
    zdb::Query *spec_in;       // the receipt's lines (id_stock_in)

private:
    qint64 m_receipt = 0;
    bool m_readOnly = false;
};

extern TForm53 *Form53;
