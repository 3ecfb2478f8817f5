#pragma once
// "Журнал изменений": every change of the plant's data in a period, newest
// first, by user, kind of record and action, with what changed in a line of
// its own; exported to a spreadsheet as shown.  For the administrators and
// the economists (Rights::changeJournal); "История записи" opens the whole
// history of the chosen line's record.
#include "ui/screen.h"

#include <QDate>

class TSpreadsheet;
namespace history { class Rows; }

class TChangeJournal : public TScreen {
    Q_OBJECT
public:
    explicit TChangeJournal(QWidget *parent = nullptr);

    // At most this many changes are listed; a narrower choice shows the rest.
    static constexpr int MaxRows = 5000;

    // Reads the changes the filters choose.
    void Button1Click();   // "Показать"
    void Button2Click();   // "История записи"
    void Button3Click();   // "В Excel"

    void FormShow() override;
    void FormClose() override;

    QDateEdit *DateFrom;
    QDateEdit *DateTo;
    QComboBox *UserBox;     // "Пользователь": everyone, or one login
    QComboBox *TableBox;    // "Запись": every kind, or one table
    QLineEdit *ActionEdit;  // "Действие": a part of the action's name
    QPushButton *Button1;
    TDBGrid *DBGrid1;
    QLabel *Label1;         // how many are shown
    QPushButton *Button2;
    QPushButton *Button3;
    QPushButton *Button4;   // "Выход"
    history::Rows *changes;

private:
    TSpreadsheet *m_excel;
};

extern TChangeJournal *ChangeJournal;
