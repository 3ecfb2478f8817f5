#pragma once
#include <QString>

#include <functional>

// Every screen of the program, created once at start-up in a fixed order and
// kept for the whole run.
namespace app {
// Creates the main window (with the data module and the login window) and
// then the other screens.  With a connection string (and connect not false)
// the data module connects with it at once and throws zdb::DbError when that
// fails; without one nothing is connected until the login.
void createForms(bool connect = true, const QString &connectionString = QString());
// The program's own start, in the same order: the main window with the data
// module and the login window, which is shown at once.  After its first paint
// (and `shown`, when given) the other screens follow from the event loop.
// Nothing is connected: the login connects with what the user typed.
void start(std::function<void()> shown = nullptr);
// Every screen made: the login can run.
bool formsReady();
void destroyForms();
} // namespace app
