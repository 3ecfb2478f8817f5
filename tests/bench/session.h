#pragma once
// The raw libpq session a benchmark compares with runs with the settings
// every session of the program has (see zdb::odbc::prepare): dates in ISO,
// statements not compiled to machine code.
#include "tests/bench/benchdb.h"

#include <libpq-fe.h>

#include <cstdio>

inline void programSession(PGconn *pg)
{
    PQclear(PQexec(pg, "set DateStyle to 'ISO, DMY'; set jit = off"));
}

// A raw libpq session on the benchmark's database with the program's
// settings; null (and the reason on standard error) when it cannot connect.
inline PGconn *connectRaw(const BenchDb &db)
{
    const QByteArray info = QStringLiteral("host=127.0.0.1 port=%1 dbname=%2 user=sys password=wexbrun sslmode=disable")
                                .arg(db.port, db.name)
                                .toUtf8();
    PGconn *pg = PQconnectdb(info.constData());
    if (PQstatus(pg) != CONNECTION_OK) {
        fprintf(stderr, "libpq: %s", PQerrorMessage(pg));
        PQfinish(pg);
        return nullptr;
    }
    programSession(pg);
    return pg;
}
