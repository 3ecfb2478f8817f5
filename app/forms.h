#pragma once
// Every screen of the program, created once at start-up in a fixed order and
// kept for the whole run.
namespace app {
// Creates the main window (with the data module and the login window) and
// then the other screens.  Throws zdb::DbError when the start-up connection fails.
void createForms(bool connect = true);
void destroyForms();
} // namespace app
