#pragma once
#include <QString>

// Every screen of the program, created once at start-up in a fixed order and
// kept for the whole run.
namespace app {
// Creates the main window (with the data module and the login window) and
// then the other screens.  Throws zdb::DbError when the start-up connection
// (the standard one unless another string is given) fails.
void createForms(bool connect = true, const QString &connectionString = QString());
void destroyForms();
} // namespace app
