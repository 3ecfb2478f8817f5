#pragma once
// The main window: the main menu, the version-gate timer and clearing the database.
#include "data/screen.h"
#include "app/versiongate.h"

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QTimer;
class TForm23;

class TForm1 : public TScreen {
    Q_OBJECT
public:
    // Creates the data module (connecting with the start-up settings; a
    // failure comes out as zdb::DbError) and the login window.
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

    // Runs the version gate; on a newer database stamp it shows the message and
    // ends the program.  Returns false then.
    bool RunVersionGate();
    // Menus the login's rights close (see Session).
    void FormShow() override;
    void Timer1Timer();
    void N_OchistitBazuClick();

protected:
    void paintEvent(QPaintEvent *event) override;
};

extern TForm1 *Form1;
