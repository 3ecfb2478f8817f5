#pragma once
// Header editor of a production request.
#include "data/screen.h"

class QDateEdit;
class QGroupBox;
class QLineEdit;

class TForm43 : public TScreen {
    Q_OBJECT
public:
    explicit TForm43(QWidget *parent = nullptr);

    int person_id = 0;
    int jur_person_id = 0;

    QGroupBox *GroupBox1;         // "Заявка в производство"
    QLineEdit *Edit1;             // counterparty (read only)
    QPushButton *Button3;         // "..." counterparty
    QLineEdit *Edit2;             // executor (read only)
    QPushButton *Button4;         // "..." executor
    QDateEdit *DateTimePicker1;   // production date
    QDateEdit *DateTimePicker2;   // shipping date
    QPushButton *Button1;         // "Записать"
    QPushButton *Button2;         // "Отмена"

    void Button1Click();
    void Button3Click();   // counterparty picker
    void Button4Click();   // executor picker

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

extern TForm43 *Form43;
