// Screenshot of the movement log on a fresh demo database with a few moves of
// its own, for a person to look at: run under a virtual X server, e.g.
//   QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" build/tests/zelvar_shots_moves shots
#include "app/Unit1.h"
#include "app/application.h"
#include "app/forms.h"
#include "data/Unit6.h"
#include "data/connection.h"
#include "forms/warehouse/Unit74.h"
#include "tests/shots/shots_support.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>

int main(int argc, char *argv[])
{
    TApplication a(argc, argv);
    shots::DemoPlant plant(argc, argv);
    // Some stock goes out and a little comes in, so both colours show.
    plant.db().exec(QStringLiteral(
        "update stk_stocks.stock set count = count - 12.5 where id in (select min(id) from stk_stocks.stock)"));
    plant.db().exec(QStringLiteral(
        "update stk_stocks.stock set count = count + 0.5 where id in (select max(id) from stk_stocks.stock)"));

    ui::setModalHandler([](QDialog *d) {
        d->move(30, 30);
        shots::shoot(d, QStringLiteral("moves-01-log"));
        return int(QDialog::Rejected);
    });
    Form1->menuItem(QStringLiteral("Движение"))->trigger();
    return 0;
}
