#pragma once
// The database a benchmark runs on: its first argument (zelvar_large when
// none), on the private cluster.
#include <QString>

struct BenchDb {
    QString name, port;

    // The program's own connection string for it (driver form).
    QString odbc() const
    {
        return QStringLiteral("DRIVER={PostgreSQL UNICODE};DATABASE=%1;SERVER=127.0.0.1;PORT=%2;"
                              "UID=sys;PWD=wexbrun;SSLmode=disable;")
            .arg(name, port);
    }
};

inline BenchDb benchDb(int argc, char *argv[])
{
    return {argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("zelvar_large"),
            qEnvironmentVariable("ZELVAR_PGPORT", QStringLiteral("55432"))};
}
