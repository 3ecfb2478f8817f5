// Screenshots of the current production list and the reservation screen on a
// fresh demo database, for a person to look at: run under a virtual X server, e.g.
//   QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" build/tests/zelvar_shots_production shots
#include "app/Unit1.h"
#include "app/application.h"
#include "app/forms.h"
#include "data/Unit6.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "forms/production/Unit46.h"
#include "forms/production/Unit48.h"
#include "tests/shots/shots_support.h"

#include <QAction>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

int main(int argc, char *argv[])
{
    TApplication a(argc, argv);
    shots::DemoPlant plant(argc, argv);

    ui::setModalHandler([](QDialog *d) {
        const QString name = d->objectName();
        d->move(30, 30);
        if (name == QLatin1String("Form46")) {
            shots::shoot(d, QStringLiteral("production-01-current"));
            // The brackets: two open lines, one short of blanks.
            Form46->app_spec->locate(QStringLiteral("ii_s_caption"), QStringLiteral("Кронштейн КР-300"));
            Form46->DBGridEh1DblClick();
        } else if (name == QLatin1String("Form48")) {
            d->move(40, 80);
            shots::shoot(d, QStringLiteral("production-02-reservation"));
        }
        return int(QDialog::Rejected);
    });
    Form1->menuItem(QStringLiteral("Номенклатура"))->trigger();
    return 0;
}
