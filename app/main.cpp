#include "app/application.h"
#include "app/demoaccess.h"
#include "app/forms.h"
#include "app/styles.h"

// Written into the build folder on every build (cmake/buildstamp.cmake).
extern const char zelvarBuildDate[];
extern const char zelvarBuildTime[];

// Linked into the private demo's program only: the plant's has no master code.
namespace app {
[[gnu::weak]] void installDemoAccess();
}

int main(int argc, char *argv[])
{
    TApplication a(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zelvar"));
    app::loadTranslations();
    app::setBuildStamp(versiongate::fromCompiler(zelvarBuildDate, zelvarBuildTime));
    if (app::installDemoAccess)
        app::installDemoAccess();

    if (!styles::startup())
        return 1;

    // The login window first; the other screens follow once it is on the
    // screen.  Nothing is connected before the login.
    app::start();
    const int code = QApplication::exec();
    app::destroyForms();
    return code;
}
