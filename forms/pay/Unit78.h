#pragma once
// Monthly summary timesheets with pay: piece work, hourly work (7777),
// work at the average piece rate (7778) or all of it, per person, with the
// month's pay totals.  Month and year recompute it.
#include "ui/paramscreen.h"

class TForm78 : public TParamScreen {
    Q_OBJECT
public:
    explicit TForm78(QWidget *parent = nullptr);

    // Kinds: 0 piece work, 7777, 7778, -1 everything.
    void openFor(int kind, int month, int year);

    void MonthChange();

    zdb::Query *current_summary = nullptr;
    zdb::Query *H_Tabel0;
    zdb::Query *H_Tabel7777;
    zdb::Query *H_Tabel7778;
    zdb::Query *H_Tabel_all;
    zdb::Query *all_price;
    zdb::Query *price;
    zdb::Query *price7;
    zdb::Query *price8;
    zdb::Query *q_year;     // the years the timesheet has

    TDBGrid *DBGrid1;
    QComboBox *ComboBox1;   // month
    TDBLookupComboBox *cb_year;   // year, of q_year
    QLabel *l_price;        // "Сделка:"
    QLabel *l_price7;       // "Хоз. работы:"
    QLabel *l_price8;       // "Ср. сдел.:"
    QLabel *l_all_price;    // "Итого:"
    QPushButton *Button1;   // "Выход"

    int year() const;   // the month: month(), 1..12

private:
    void bindMonth(zdb::Query *q, bool withYearMonth);
    int m_nameWidth = 304;   // the name column's width for a month of 31 days
    int m_year = 0;          // the year asked for
};

extern TForm78 *Form78;
