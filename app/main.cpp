#include "app/application.h"
#include "app/forms.h"
#include "app/styles.h"

// Written into the build folder on every build (cmake/buildstamp.cmake).
extern const char zelvarBuildDate[];
extern const char zelvarBuildTime[];

int main(int argc, char *argv[])
{
    TApplication a(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zelvar"));
    app::loadTranslations();
    app::setBuildStamp(versiongate::fromCompiler(zelvarBuildDate, zelvarBuildTime));

    if (!styles::startup())
        return 1;

    // The login window first; the rest follows once it is on the screen.
    app::start();
    const int code = QApplication::exec();
    app::destroyForms();
    return code;
}
