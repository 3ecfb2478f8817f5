#pragma once
// Header editor of a production request: counterparty and executor picked
// from their lists, production and shipping dates.
#include "ui/editor.h"

class QDateEdit;
class QLineEdit;
class QPushButton;

class TForm43 : public TEditor {
    Q_OBJECT
public:
    explicit TForm43(QWidget *parent = nullptr);

    // Tag: 1 add, 0 change.  The ids picked (those of the row changed).
    int person_id = 0;
    int jur_person_id = 0;

    QLineEdit *Edit1;             // counterparty (read only)
    QPushButton *Button3;         // "..." counterparty
    QLineEdit *Edit2;             // executor (read only)
    QPushButton *Button4;         // "..." executor
    QDateEdit *DateTimePicker1;   // production date
    QDateEdit *DateTimePicker2;   // shipping date

    void Button3Click();   // counterparty picker
    void Button4Click();   // executor picker
};

extern TForm43 *Form43;
