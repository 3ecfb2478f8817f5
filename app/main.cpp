#include "app/Unit23.h"
#include "app/application.h"
#include "app/forms.h"
#include "app/styles.h"
#include "data/dataset.h"
#include "data/screen.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>


int main(int argc, char *argv[])
{
    TApplication a(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zelvar"));
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QTranslator qtRu;
    if (qtRu.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtRu);
    app::setBuildStamp(versiongate::fromCompiler(__DATE__, __TIME__));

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
