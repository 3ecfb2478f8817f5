#pragma once
// The production journal: the work records of one day and shift, with the
// worker, product, operation, colour, hours, quantities and pay.  From here
// the master adds, changes, deletes and accepts records.  The login's rights
// decide which of its controls can be used; it applies them whenever shown.
#include "ui/listscreen.h"

#include <QDate>
#include <functional>

class QMenu;
class QMenuBar;

class TForm45 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm45(QWidget *parent = nullptr);

    // The login's session values, read from the session.
    QString session_login() const;
    int session_user_id() const;
    int session_person_id() const;
    // The chosen shift 1..4; it outlives the screen, the login sets it to 1.
    int current_smena() const;
    // A record's "OK" as the journal lists it says it is accepted.
    static bool isAccepted(const QString &ok);
    // The work record screen's saves show in the journal at once.
    void followWorkRecord();
    void showSaved(qint64 smena_id);
    // The shift's dataset: Smena1 … Smena4 of the data module.
    zdb::Query *current_journal() const;
    QDate journalDate() const;

    void FormShow() override;
    void FormClose() override;

    void DateTChange();
    void ShiftClick(int shift);
    void CBox1Click();
    void Button5Click();   // "Принять"
    void Button6Click();   // "Принять ВСЕ"
    void Button8Click();   // "Обновить"
    void Button9Click();   // "Ср.сд./хоз. работы"
    void DBGrid2DblClick();

    QRadioButton *RadioButton1;
    QRadioButton *RadioButton2;
    QRadioButton *RadioButton3;
    QRadioButton *RadioButton4;
    QDateEdit *DateT;
    QCheckBox *CBox1;        // "Выходной"
    TDBGrid *DBGrid2;
    // Button1 "Добавить", Button2 "Изменить", Button3 "Удалить" and Button4
    // "Выход" are the list's own.
    QPushButton *Button7;    // "Заявки" (kept hidden)
    QPushButton *Button5;    // "Принять"
    QPushButton *Button6;    // "Принять ВСЕ"
    QPushButton *Button8;    // "Обновить"
    QPushButton *Button9;    // "Ср.сд./хоз. работы"
    QMenuBar *MainMenu1;
    QMenu *TabelMenu;        // "Табель"
    QMenu *ReportsMenu;      // "Отчеты"
    QAction *TabelPiece;     // "Табель сделка"
    QAction *TabelShifts;    // "Табель по сменам"
    QAction *TabelHourly;    // "Табель хоз. работ"
    QAction *TabelAverage;   // "Табель ср. сдельная"
    QAction *TabelAll;       // "Общий табель"
    QAction *Reports;        // "Сводные отчеты"
    QAction *ExitItem;       // "Выход"

    // The journal re-read with its sort kept, back on the record with this id
    // (or on the row number when it is gone).
    void reopenJournal(qint64 id = 0, int row = 0);
    // The session's rights on the buttons, the controls and the menus (as shown).
    void applyRights();

protected:
    void addRow() override;      // "Добавить": a new record of the day and shift
    void changeRow() override;   // "Изменить": the current record, unless accepted

private:
    void buildMenu();
    void buildDayAndShift();
    void openShifts();
    void accept(const QList<qint64> &ids);
    void markShift();
    bool m_settingDate = false;
};

extern TForm45 *Form45;
