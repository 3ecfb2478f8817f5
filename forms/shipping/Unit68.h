#pragma once
// A new shipment document: counterparty and executor picked from their
// lists, the shipping date.
#include "ui/editor.h"

class QDateEdit;
class QLineEdit;
class QPushButton;

class TForm68 : public TEditor {
    Q_OBJECT
public:
    explicit TForm68(QWidget *parent = nullptr);

    // Tag: 1 a new document.
    int person_id = 0;
    int jur_person_id = 0;

    QLineEdit *Edit1;             // counterparty (read only)
    QPushButton *Button3;         // "..." counterparty
    QLineEdit *Edit2;             // executor (read only)
    QPushButton *Button4;         // "..." executor
    QDateEdit *DateTimePicker1;   // shipping date
    QLineEdit *Edit3;             // shipping warehouse (read only, not chosen here)
    QPushButton *Button5;         // "..." shipping warehouse (disabled)

    // Opens blank, dated today; true when the document was written.
    bool openNew();

    void Button3Click();   // counterparty picker
    void Button4Click();   // executor picker

protected:
    void columnValues(QVector<QPair<QString, QString>> &values) override;
};

extern TForm68 *Form68;
