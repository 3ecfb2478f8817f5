#include "app/Unit23.h"
#include "app/application.h"
#include "app/forms.h"
#include "app/styles.h"
#include "data/dataset.h"
#include "data/screen.h"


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

    try {
        app::createForms();
    } catch (const zdb::DbError &e) {
        ui::error(nullptr, QStringLiteral("Нет соединения с базой данных:\n%1").arg(e.message()));
        return 1;
    }
    Form23->show();
    Form23->activateWindow();
    const int code = QApplication::exec();
    app::destroyForms();
    return code;
}
