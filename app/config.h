#pragma once
// Where the login connects.  The command line, when it names anything, says
// so as it always did (one parameter: a data source; two: a server and a
// database).  Without it the workstation's configuration files say: first the
// user's own (~/.config/zelvar/zelvar.conf, or the file ZELVAR_CONFIG names),
// then the system's (/etc/zelvar/zelvar.conf), each an INI file:
//
//   [connection]
//   server = dbhost:5432      ; with database, straight through the driver
//   database = plant
//   datasource = PLANT        ; or an ODBC data source instead
//   tls = require             ; or prefer (the default)
//
// A file that names no connection (absent, or everything commented out) is
// passed over; a file with a fault stops there and the fault is reported,
// the file and the key named.
#include "data/connection.h"

#include <QString>
#include <QStringList>

namespace app {

struct ConnectionChoice {
    enum Origin { CommandLine, UserFile, SystemFile, Nowhere };
    Origin origin = Nowhere;
    zdb::Connection::Source source;
    // The file the connection came from, or the file at fault.
    QString file;
    // Not empty: there is nothing to connect to, and this says why and what
    // to do (a file's fault, or nothing configured anywhere).
    QString problem;
    bool usable() const { return problem.isEmpty(); }
};

// The user's configuration file: ZELVAR_CONFIG, or zelvar/zelvar.conf in the
// user's configuration folder ($XDG_CONFIG_HOME, ~/.config).
QString userConfigFile();
// The system's file, /etc/zelvar/zelvar.conf; tests point it elsewhere (an
// empty path puts the default back).
QString systemConfigFile();
void setSystemConfigFile(const QString &path);

// The connection for a command line (app::parameters()), read anew from the
// files on every call.
ConnectionChoice connectionChoice(const QStringList &commandLine);

// A path as the user reads it: the home folder as "~".
QString shownPath(const QString &path);

} // namespace app
