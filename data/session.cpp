#include "data/session.h"

Rights Session::rightsFor(const QString &group)
{
    Rights r;
    if (group == QLatin1String("admin")) {
        r.acceptWork = true;
        r.clearDatabase = true;
        r.changeJournal = true;
    } else if (group == QLatin1String("accept")) {
        r.acceptWork = true;
    } else if (group == QLatin1String("office")) {
        // The full office login as it stands.
    } else if (group == QLatin1String("econom")) {
        // The economist reads the journal and nothing else of it.
        r.referenceData = false;
        r.timeTimesheet = false;
        r.journalEdit = false;
        r.journalControls = false;
        r.changeJournal = true;
    } else if (group == QLatin1String("master")) {
        // The restricted shop masters keep to the journal: no reference data,
        // timesheets, pay or reports anywhere, and in the journal they only
        // accept work records.
        r.referenceData = false;
        r.timeTimesheet = false;
        r.reports = false;
        r.timesheets = false;
        r.journalEdit = false;
        r.acceptWork = true;
        r.acceptOnDoubleClick = true;
    } else {
        r = Rights{false, false, false, false, false, false, false, false, false};
    }
    return r;
}

void Session::start(const QString &newLogin, const QString &newGroup)
{
    *this = Session();
    login = newLogin;
    group = newGroup;
    rights = rightsFor(newGroup);
}

Session &session()
{
    static Session s;
    return s;
}
