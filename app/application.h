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

// This build's stamp (main() sets it from the date and time the build wrote;
// before that it is the date and time this library was compiled).
versiongate::Stamp buildStamp();
void setBuildStamp(const versiongate::Stamp &stamp);

// Ends the program with the code.  Tests replace what it does.
void terminate(int code = 0);
void setTerminateHandler(std::function<void(int)> handler);
void clearTerminateHandler();
bool terminating();

// Qt's own Russian translation, so that the standard buttons of every box
// (errors too, not only questions) read "ОК", "Да", "Нет", "Отмена".  True
// when it was found.
bool loadTranslations();

// Shows the message of an exception escaping an action in the standard error box.
void showException(QWidget *parent);

} // namespace app

