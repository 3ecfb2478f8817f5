#pragma once
// The main window: the main menu, the version-gate timer and clearing the database.
#include "ui/screen.h"
#include "app/versiongate.h"

#include <functional>

class QMenu;
class QMenuBar;
class QTimer;
class TForm23;

class TForm1 : public TScreen {
    Q_OBJECT
public:
    // Creates the data module and the login window.  The data module
    // connects at once only with a connection string given (a failure comes
    // out as zdb::DbError); the program's own start connects at the login.
    explicit TForm1(QWidget *parent = nullptr, bool connect = true, const QString &connectionString = QString());
    ~TForm1() override;

    int build_date = 0;
    int build_time = 0;

    QMenuBar *MainMenu1;
    QMenu *N_Spravochniki;      // "Справочники"
    QMenu *N_Snabzhenie;        // "Снабжение"
    QMenu *N_Sklady;            // "Склады"
    QMenu *N_Proizvodstvo;      // "Производство"
    QMenu *N_Marketing;         // "Маркетинг"
    QMenu *N_TabelPoVremeni;    // "Табель по времени" (hidden)
    QMenu *N_Otchety;           // "Отчеты" (hidden)
    QMenu *N_Baza;              // "База"
    QAction *N_Vyhod;           // "Выход"
    QAction *N_OchistitBazu;    // "Очистить базу"
    QAction *N_ZhurnalIzmeneniy;   // "Журнал изменений"
    QTimer *Timer1;
    QPushButton *Button1;       // invisible cancel button: Escape closes the window

    // A top-level menu switched on or off by the login's rights.  Hidden menus
    // keep the state too (a hidden action always reports itself disabled).
    static void setMenuEnabled(QMenu *menu, bool on);
    static bool menuEnabled(const QMenu *menu);

    // Gives the menu item with this caption its action and enables it; wiring
    // again replaces the earlier action.  Errors are shown, not thrown.
    void wireItem(const QString &caption, std::function<void()> action);

    // The menu item with this caption (the first found), or null.
    QAction *menuItem(const QString &caption) const;
    // A menu caption as it reads, without the mark of its letter for Alt.
    static QString plainCaption(const QString &text);

    // Runs the version gate: the schema (CheckSchema), then the build stamp
    // through the database's public.version_gate (CheckStamp).  On a
    // mismatch each shows its message and ends the program, and returns
    // false.  Database errors come out as zdb::DbError.
    bool RunVersionGate();
    bool CheckSchema();
    bool CheckStamp();
    // Menus the login's rights close (see Session).  The timer runs the gate
    // once a connection has been made (none before the login).
    void FormShow() override;
    void Timer1Timer();
    void N_OchistitBazuClick();

protected:
    void paintEvent(QPaintEvent *event) override;
};

extern TForm1 *Form1;
