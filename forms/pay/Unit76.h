#pragma once
// Time work of one day: hourly auxiliary work (7777) and work paid at the
// average piece rate (7778), per person, with the hours, the hourly price
// and the sum.  Records are added and changed through TForm77 and deleted
// here; each of these keeps the person's time-work cell of the hour
// timesheet in step.  "Расчитать ср.сд." prices the month's 7778 records at
// each person's average piece rate.  Only a login that may change the
// journal's work records changes time work; others read the list.
#include "ui/listscreen.h"

#include <QDate>

class TForm76 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm76(QWidget *parent = nullptr);

    // What the journal does: the list of that day, shown.
    void openFor(const QDate &day);

    QDate day() const;
    bool holiday() const;

    void FormShow() override;
    void FormClose() override;

    void DTPcker1Change();      // the day chosen
    void CheckBox1Click();      // "Выходной"
    void Button5Click();        // "Расчитать ср.сд."

    // Re-reads the list and goes back to the record with this id (or the row number).
    void reopenList(qint64 id, int row);

    int fatigue_smena = 0;

    zdb::Query *fatigue;
    QDateEdit *DTPcker1;
    QCheckBox *CheckBox1;       // "Выходной"
    QPushButton *Button5;       // "Расчитать ср.сд."
    TDBGrid *DBGridEh1;

protected:
    void addRow() override;
    void changeRow() override;
};

extern TForm76 *Form76;
