#pragma once
// Header of a purchase request: supplier and responsible employee picked from
// their lists, the delivery date.  A new request starts with the supplier and
// employee of the last use and tomorrow's date.
#include "ui/editor.h"

class QDateEdit;
class QLineEdit;
class QPushButton;

class TForm61 : public TEditor {
    Q_OBJECT
public:
    explicit TForm61(QWidget *parent = nullptr);

    // Tag: 1 add, 0 change.  The ids keep their values between uses.
    int person_id = 0;
    int jur_person_id = 0;

    QLineEdit *Edit1;             // supplier (read only)
    QPushButton *Button3;         // "..." supplier
    QLineEdit *Edit2;             // employee (read only)
    QPushButton *Button4;         // "..." employee
    QDateEdit *DateTimePicker1;   // delivery date

    // Opens for a new request, or for the request of this row of the list.
    bool openRequest(bool adding, const zdb::Record &row);

    void Button3Click();   // supplier picker
    void Button4Click();   // employee picker
    void FormClose() override;

protected:
    void loaded() override;
    bool validate() override;

private:
    // What the two boxes showed when the screen last closed, and the ids
    // when it was opened last.
    QString m_supplier;
    QString m_person;
    qint64 m_supplierId = 0;
    qint64 m_personId = 0;
};

extern TForm61 *Form61;
