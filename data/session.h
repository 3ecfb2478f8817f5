#pragma once
// Who is logged in and what the login may do.  The login window fills it;
// the main window and the screens read it.  The rights of every login are
// decided in one place, rightsFor().
#include <QString>

struct Rights {
    bool referenceData = true;     // the "Справочники" menu
    bool timeTimesheet = true;     // the "Табель по времени" menu
    bool reports = true;           // the "Отчеты" menu
    bool journalEdit = true;       // add, change and delete work records in the journal
    bool journalControls = true;   // the journal's date, shifts, day off, refresh and list
    bool acceptWork = false;       // accept work records in the journal
    bool acceptOnDoubleClick = false;  // a double click in the journal accepts (else it shows the record)
};

struct Session {
    QString login;
    int user_id = 0;        // adm_user.users.id of the login, 0 when it has no row
    int person_id = 0;      // the person of that row
    int current_smena = 1;  // the shift the journal starts with
    Rights rights;

    bool canSeeReferenceData() const { return rights.referenceData; }
    bool canEditJournal() const { return rights.journalEdit; }
    bool canAcceptWork() const { return rights.acceptWork; }

    static Rights rightsFor(const QString &login);
    // A new session for the login: its rights, no ids yet, the first shift.
    void start(const QString &login);
};

Session &session();
