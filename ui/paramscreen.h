#pragma once
// A screen of parameters: a period, or a month and a year, chosen at its top,
// and buttons that run what the screen offers with them (printed reports,
// lists of the month, a spreadsheet).  The base builds the choice under its
// usual names, tells the screen when the user chooses another month, and
// writes a spreadsheet with its progress counted in the caption of the button
// that started it.
#include "ui/screen.h"

#include <QDate>
#include <QStringList>
#include <functional>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QHBoxLayout;
class TSpreadsheet;

class TParamScreen : public TScreen {
    Q_OBJECT
public:
    explicit TParamScreen(QWidget *parent = nullptr);
    ~TParamScreen() override;

    // "Январь" … "Декабрь".
    static const QStringList &monthNames();
    // The years offered: from 2007 to the later of this year and the given
    // one, plus one.
    static QStringList years(int atLeast);

    // The period chosen.
    QDate from() const;
    QDate to() const;
    // The month chosen, 1..12.
    int month() const;

    // The workbook the screen's export writes.
    TSpreadsheet *excel;

protected:
    // "Период отбора": "с" and "по" in a group (GroupBox1: DateTimePicker1,
    // DateTimePicker2).
    QGroupBox *buildPeriod(QDateEdit *&from, QDateEdit *&to);
    void setPeriod(const QDate &from, const QDate &to);
    // "Месяц:" (ComboBox1, the month names) and "Год:" with the screen's own
    // year box, on one line.
    QHBoxLayout *buildMonth(QComboBox *&monthBox, QComboBox *yearBox);
    // What a month or a year chosen by the user runs; not what the screen
    // sets itself inside settingMonth.
    void onMonthChosen(std::function<void()> changed);
    void settingMonth(const std::function<void()> &set);

    // A button of what the screen offers, running its event method.
    QPushButton *offer(const char *name, const QString &caption, std::function<void()> run);
    // "Выход": closes the screen, as Escape does.
    QPushButton *exitButton(const char *name);

    // Export with progress: a new workbook, the button's caption counting
    // the rows ("Excel (12 из 40)") while write writes them (it calls the
    // progress it is given after each row), the window kept alive meanwhile,
    // and the workbook shown at the end.  Nothing when the workbook cannot
    // be started (the user was told).
    void exportRows(QPushButton *button, int rows,
                    const std::function<void(TSpreadsheet &, const std::function<void(int)> &progress)> &write);

private:
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QComboBox *m_month = nullptr;
    QComboBox *m_year = nullptr;
    bool m_setting = false;
};
