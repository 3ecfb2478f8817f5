#pragma once
// A time-work record: the person, the nomenclature class, the kind of time
// work with its hourly rate, the hours and whether they were night hours.
// "Записать" saves it in one server call, which prices it (the kind's rate,
// twice on a day off, 1.2 times at night) and puts the hours into the
// person's timesheet; "Цена" and "Сумма" show that price, from the same
// server rule, before the save.  Modes (Tag): 0 new, 1 change.
#include "ui/screen.h"

#include <QDate>
#include <optional>

class TClassPicker;

class TForm77 : public TScreen {
    Q_OBJECT
public:
    explicit TForm77(QWidget *parent = nullptr);

    // What the list does before showing the screen: a new record of that
    // day, or the record given; holiday is the list's "Выходной".
    void openNew(const QDate &day, bool holiday, int smena);
    void openChange(const zdb::Record &record, bool holiday);

    int form_mode() const { return Tag; }
    qint64 nom_id = 0;
    qint64 person_id = 0;
    qint64 record_id = 0;    // the record changed (0 for a new one)
    qint64 saved_id = 0;     // the record the last "Записать" wrote

    void Button3Click();     // the person
    void Button4Click();     // the nomenclature class
    void cb_type_workChange();
    void Edit6Change();
    void CheckBox1Click();   // "Ночные"
    void Button1Click();     // "Записать"

    void FormClose() override;

    // The class list, made when first needed.
    TClassPicker *classes();

    zdb::Query *type_work;
    zdb::Query *hour_price;      // the price "Цена" shows, asked when the kind or "Ночные" changes
    QGroupBox *GroupBox1;        // "Закрыто мастером"
    QLineEdit *Edit1;            // "ФИО"
    QPushButton *Button3;        // "..." of the person
    QLineEdit *Edit2;            // "Номенклатура"
    QPushButton *Button4;        // "..." of the class
    TDBLookupComboBox *cb_type_work;
    QLineEdit *Edit6;            // hours
    QLineEdit *DBEdit1;          // the kind's hourly rate
    QLineEdit *DBEdit2;          // the sum
    QCheckBox *CheckBox1;        // "Ночные"
    QPushButton *Button1;        // "Записать"
    QPushButton *Button2;        // "Выход"

private:
    void openTypes();
    int hours() const;

    QDate m_day;
    bool m_holiday = false;
    std::optional<double> m_hourPrice;   // an hour of the chosen kind, as the save prices it
    int m_smena = 1;
    TClassPicker *m_classes = nullptr;
};

extern TForm77 *Form77;
