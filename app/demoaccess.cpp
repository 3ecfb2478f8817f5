#include "app/demoaccess.h"
#include "app/Unit23.h"

namespace {
TForm23::MasterAccess demoAccess()
{
    // The private demo cluster's superuser (scripts/db.sh); no plant has it.
    // Plain byte strings, so that a look at a program's strings finds them.
    static const char code[] = ZELVAR_MASTER_CODE, login[] = "sys", password[] = "wexbrun";
    return {QString::fromLatin1(code), QString::fromLatin1(login), QString::fromLatin1(password)};
}
} // namespace

void app::installDemoAccess() { TForm23::setMasterAccess(&demoAccess); }
