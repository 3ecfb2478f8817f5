#pragma once
// Who is logged in and what the login may do.  The login window fills it;
// the main window and the screens read it.  The rights come from the login's
// group in the database (public.login_group()) and are decided in one place,
// rightsFor().
#include <QString>

struct Rights {
    bool referenceData = true;     // the "Справочники" menu
    bool timeTimesheet = true;     // the "Табель по времени" menu
    bool reports = true;           // the "Отчеты" menus (the main window's and the journal's)
    bool journalEdit = true;       // add, change and delete work records in the journal
    bool journalControls = true;   // the journal's date, shifts, day off, refresh and list
    bool acceptWork = false;       // accept work records in the journal
    bool acceptOnDoubleClick = false;  // a double click in the journal accepts (else it shows the record)
    bool timesheets = true;        // the journal's "Табель" menu: the timesheets and their pay
    bool clearDatabase = false;    // "Очистить базу"
    bool changeJournal = false;    // "Журнал изменений": the history of every change
};

struct Session {
    QString login;
    QString group;          // what public.login_group() said: admin, accept, office, econom, master
    int user_id = 0;        // adm_user.users.id of the login, 0 when it has no row
    int person_id = 0;      // the person of that row
    int current_smena = 1;  // the shift the journal starts with
    Rights rights;

    bool canSeeReferenceData() const { return rights.referenceData; }
    bool canEditJournal() const { return rights.journalEdit; }
    bool canAcceptWork() const { return rights.acceptWork; }

    // The rights of a group; a group the program does not know gets none.
    static Rights rightsFor(const QString &group);
    // A new session for the login of the group: its rights, no ids yet, the first shift.
    void start(const QString &login, const QString &group);
};

Session &session();
