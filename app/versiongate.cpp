/*
 * Builds and compares build stamps, then checks this build against the connected database.
 * fromCompiler turns the compiler's date and time text into a Stamp, and compare orders two
 * stamps. check sends the stamp to public.version_gate and compares it with the row that comes
 * back. databaseSchema reads the highest recorded schema version, and schemaProblem turns a
 * mismatch with the build's constant into a user message. check and databaseSchema both query
 * through the data module's ADO_DB connection, and check also rewrites the module's db_delim.
 */
#include "app/versiongate.h"
#include "data/Unit6.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "data/dberror.h"
#include "data/sqltext.h"

#include <QSqlDatabase>

#include <cstring>

namespace versiongate {

Stamp fromCompiler(const char *date, const char *time)
{
    static const char *months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // simplified() collapses the double space before a one-digit day, so "Mar  5 2024" splits into
    // the same three parts as "Mar 20 2024".
    const QString d = QString::fromLatin1(date).simplified();   // "Mar 20 2024" or "Mar  5 2024"
    const QStringList parts = d.split(QLatin1Char(' '));
    // A month name that matches none of the twelve leaves 0, and a missing day or year part
    // converts to 0.
    int month = 0;
    for (int i = 0; i < 12; ++i)
        if (parts.value(0) == QLatin1String(months[i]))
            month = i + 1;
    const int day = parts.value(1).toInt();
    const int year = parts.value(2).toInt();
    // Year, two-digit month and two-digit day written one after the other.
    Stamp s;
    s.date = QStringLiteral("%1%2%3").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'))
                 .arg(day, 2, 10, QLatin1Char('0')).toInt();
    const QStringList hms = QString::fromLatin1(time).split(QLatin1Char(':'));
    // "16:34:15" gives 16*3600 + 34*60 + 15 = 59655.
    s.time = hms.value(0).toInt() * 3600 + hms.value(1).toInt() * 60 + hms.value(2).toInt();
    return s;
}

// Returns -1, 0 or 1; time decides only when the dates are equal.
int compare(const Stamp &a, const Stamp &b)
{
    if (a.date != b.date)
        return a.date < b.date ? -1 : 1;
    if (a.time != b.time)
        return a.time < b.time ? -1 : 1;
    return 0;
}

bool check(TDataModule6 *dm, const Stamp &build)
{
    // The database's function raises a lower stored stamp to this build's
    // (writing the row, with the server's own delimiter, when there is none)
    // and hands back the stored row: no login writes ver itself.
    QSqlDatabase db = dm->ADO_DB->database();
    // Both values go through sql::integer before they are put into the statement text.
    const zdb::Result r = zdb::fetchAll(db, QStringLiteral("select d, t, delim from public.version_gate(%1, %2)")
                                                .arg(sql::integer(build.date), sql::integer(build.time)));
    if (r.isEmpty())
        throw zdb::DbError(QStringLiteral("Версия программы не проверена: база данных не вернула отметку версии"));
    // No delimiter set means a full stop, never an empty one.
    dm->db_delim = zdb::cellString(r.value(0, 2)).trimmed();
    if (dm->db_delim.isEmpty())
        dm->db_delim = QStringLiteral(".");
    const Stamp stored{int(zdb::cellInteger(r.value(0, 0))), int(zdb::cellInteger(r.value(0, 1)))};
    // A stored stamp equal to or older than build passes, and only a newer one returns false.
    return compare(stored, build) <= 0;
}

int schemaVersion() { return ZELVAR_SCHEMA_VERSION; }

int databaseSchema(TDataModule6 *dm)
{
    QSqlDatabase db = dm->ADO_DB->database();
    // A database without a public.schema_version table counts as version 1.
    const zdb::Result kept = zdb::fetchAll(db, QStringLiteral("select to_regclass('public.schema_version') is not null"));
    if (kept.isEmpty() || !zdb::cellBoolean(kept.value(0, 0)))
        return 1;
    const zdb::Result r = zdb::fetchAll(db, QStringLiteral("select max(version) from public.schema_version"));
    return r.isEmpty() ? 1 : int(zdb::cellInteger(r.value(0, 0)));
}

QString schemaProblem(TDataModule6 *dm)
{
    // Read once, so both comparisons and the message use the same value.
    const int have = databaseSchema(dm);
    if (have > schemaVersion())
        return QStringLiteral("Версия программы не соответсвует БД! База данных версии %1 новее программы (версия %2): "
                              "установите новую программу.").arg(have).arg(schemaVersion());
    if (have < schemaVersion())
        return QStringLiteral("База данных версии %1 старее программы (версия %2): администратору нужно обновить её "
                              "(zelvar-server upgrade, из исходников: scripts/server.sh upgrade).").arg(have).arg(schemaVersion());
    return QString();
}

} // namespace versiongate
