#pragma once
#include <QString>

#include <functional>

// Every screen of the program, created once at start-up in a fixed order and
// kept for the whole run.
namespace app {
// Creates the main window (with the data module and the login window) and
// then the other screens.  Throws zdb::DbError when the start-up connection
// (the standard one unless another string is given) fails.
void createForms(bool connect = true, const QString &connectionString = QString());
// The program's own start, in the same order: the main window with the data
// module and the login window, which is shown at once.  After its first paint
// (and `shown`, when given) come from the event loop the start-up connection,
// the other screens and the version gate; a start-up connection that fails is
// reported and ends the program with code 1.
void start(std::function<void()> shown = nullptr);
// Every screen made and the start-up connection open: the version gate and
// the login can run.
bool formsReady();
void destroyForms();
} // namespace app
