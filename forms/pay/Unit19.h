#pragma once
// Hour timesheets of a month, one page per shift: every worker's hours per
// day with the row's total.  "Перестроить" rebuilds the month's rows from the
// work records, in one action, a day at a time.
#include "ui/paramscreen.h"

#include <functional>

class QProgressBar;
class QTabWidget;
class TSpreadsheet;

class TForm19 : public TParamScreen {
    Q_OBJECT
public:
    explicit TForm19(QWidget *parent = nullptr);

    // What the journal does: the month and year of its date, then shows it.
    void openFor(int month, int year);

    int year() const;    // the month: month(), 1..12

    void MonthChange();    // month or year chosen
    void Button1Click();   // "Обновить"
    void Button2Click();   // "Печать"
    void Button4Click();   // "Перестроить"
    void Button5Click();   // "Excel": the month's hours per person to a spreadsheet

    void FormActivate() override;

    QComboBox *ComboBox1;       // month
    QComboBox *ComboBox2;       // year
    QTabWidget *PageControl1;   // "Смена №1", "Смена №2", "Смена №3"
    TDBGrid *DBGrid1;
    TDBGrid *DBGrid2;
    TDBGrid *DBGrid3;
    QPushButton *Button4;       // "Перестроить"
    QProgressBar *ProgressBar1;
    QPushButton *Button5;       // "Excel"
    QPushButton *Button1;       // "Обновить"
    QPushButton *Button2;       // "Печать"
    QPushButton *Button3;       // "Выход"

    // The years offered and the month names are the base's (years(), monthNames()).

    // Hours per person and day of the month over all the month's rows
    // (parameters mnth and yea): what the export and the printout show.
    zdb::Query *H_Tabel;

    // Writes the open hours query into the workbook: the title, the
    // captions, a row a person with the days as numbers and the total;
    // progress(rows written, rows) after every row.
    static QString hoursSql();
    static void writeTimesheet(TSpreadsheet &x, zdb::Query *hours, const QString &title,
                               const std::function<void(int, int)> &progress);

private:
    void openShifts();
    void styleDays();
};

extern TForm19 *Form19;
