#pragma once
// The version gate: the newest build that has connected to a database is the
// minimum for it.  Each build carries a stamp of its compile date and time.
#include <QString>

class TDataModule6;

namespace versiongate {

struct Stamp {
    int date = 0;   // YYYYMMDD
    int time = 0;   // seconds since midnight
};

// From the compiler's __DATE__ ("Mar 20 2024") and __TIME__ ("16:34:15").
Stamp fromCompiler(const char *date, const char *time);

// Stamps compare by date first, then by time.
int compare(const Stamp &a, const Stamp &b);

// Passes this build's stamp to the database's public.version_gate on the data
// module's connection: a lower stored stamp is raised to it there.  Refreshes
// db_delim from the stored row.  Returns false when the database holds a
// newer stamp than this build.  Database errors (a stamp from the future
// among them) come out as zdb::DbError.
bool check(TDataModule6 *dm, const Stamp &build);

// The schema version this build is made for, and the database's (1 for a
// database of the first release, which kept none).
int schemaVersion();
int databaseSchema(TDataModule6 *dm);
// Empty when the database's schema is this build's; else what to tell the
// user: a newer database needs a newer program, an older one its upgrade.
QString schemaProblem(TDataModule6 *dm);

} // namespace versiongate
