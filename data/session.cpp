#include "data/session.h"

#include <QStringList>

Rights Session::rightsFor(const QString &login)
{
    Rights r;
    // The shop masters of the restricted group keep to the journal: no
    // reference data, timesheets or reports, and in the journal they only
    // accept work records.
    static const QStringList restricted{QStringLiteral("kestrova"), QStringLiteral("milvena"),
                                        QStringLiteral("orsanova")};
    const bool restrictedGroup = restricted.contains(login);
    r.referenceData = !restrictedGroup;
    r.timeTimesheet = !restrictedGroup;
    r.reports = !restrictedGroup;
    r.journalEdit = !restrictedGroup;
    r.acceptOnDoubleClick = restrictedGroup;
    r.acceptWork = restrictedGroup || login == QLatin1String("sys") || login == QLatin1String("talvina");
    // The economist reads the journal and nothing else of it.
    if (login == QLatin1String("econom")) {
        r.referenceData = false;
        r.timeTimesheet = false;
        r.journalEdit = false;
        r.journalControls = false;
    }
    return r;
}

void Session::start(const QString &newLogin)
{
    *this = Session();
    login = newLogin;
    rights = rightsFor(newLogin);
}

Session &session()
{
    static Session s;
    return s;
}
