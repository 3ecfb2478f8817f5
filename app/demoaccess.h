#pragma once
// The private demo's master access code.  Only app/demoaccess.cpp defines it,
// and only the demo's program (zelvar-demo) and the tests link that unit: the
// plant's program and the core library hold neither the code nor the account
// it stands for.
namespace app {
// Lets the login window's master access code (the build setting
// ZELVAR_MASTER_CODE) log in as the demo cluster's superuser.
void installDemoAccess();
} // namespace app
