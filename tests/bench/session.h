#pragma once
// The raw libpq session a benchmark compares with runs with the settings
// every session of the program has (see zdb::odbc::prepare): dates in ISO,
// statements not compiled to machine code.
#include <libpq-fe.h>

inline void programSession(PGconn *pg)
{
    PQclear(PQexec(pg, "set DateStyle to 'ISO, DMY'; set jit = off"));
}
