#pragma once
// Program-wide pieces of the shell: the command line, the build stamp, ending
// the program, and the standard error box for anything that escapes an action.
#include <QApplication>
#include <QStringList>
#include <functional>

#include "app/versiongate.h"

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int &argc, char **argv);
    // Errors that escape an event handler are shown, not fatal.
    bool notify(QObject *receiver, QEvent *event) override;
};

namespace app {

// Positional command-line parameters (after Qt took its own).
QStringList parameters();
void setParameters(const QStringList &params);

// This build's stamp (main() sets it from the compiler's date and time).
versiongate::Stamp buildStamp();
void setBuildStamp(const versiongate::Stamp &stamp);

// Ends the program with the code.  Tests replace what it does.
void terminate(int code = 0);
void setTerminateHandler(std::function<void(int)> handler);
void clearTerminateHandler();
bool terminating();

// Shows the message of an exception escaping an action in the standard error box.
void showException(QWidget *parent);

} // namespace app

