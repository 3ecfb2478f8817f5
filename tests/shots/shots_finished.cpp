// Screenshots of the finished-goods stock, its receipts and the receipt of
// made lines on a fresh demo database, for a person to look at: run under a
// virtual X server, e.g.
//   QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" build/tests/zelvar_shots_finished shots
#include "app/Unit1.h"
#include "app/application.h"
#include "forms/finished/Unit50.h"
#include "forms/finished/Unit51.h"
#include "forms/finished/Unit53.h"
#include "data/dataset.h"
#include "tests/shots/shots_support.h"

#include <QAction>
#include <QPushButton>

int main(int argc, char *argv[])
{
    TApplication a(argc, argv);
    shots::DemoPlant plant(argc, argv);
    // An empty receipt from the assembly section into the finished-goods store.
    plant.db().exec("insert into stk_stocks.stock_in(date_in, id_accomp_doc, id_jur_pers, id_department) "
                    "select current_date, '0', f.id, t.id from cmn_department.department f, cmn_department.department t "
                    "where f.type = -1 and t.type = 0 order by (f.s_caption like '%участок%') desc, f.id, t.id limit 1");

    ui::setModalHandler([](QDialog *d) {
        const QString name = d->objectName();
        d->move(30, 30);
        if (name == QLatin1String("Form50")) {
            shots::shoot(d, QStringLiteral("finished-01-stock"));
            Form50->Button1Click();
        } else if (name == QLatin1String("Form51")) {
            d->move(60, 60);
            shots::shoot(d, QStringLiteral("finished-02-receipts"));
            Form51->DBGridEh1DblClick();
        } else if (name == QLatin1String("Form53")) {
            d->move(90, 90);
            // The supports made this week, marked for the receipt.
            Form53->app_spec_in->first();
            Form53->Button1Click();
            shots::shoot(d, QStringLiteral("finished-03-receipt"));
        }
        return int(QDialog::Rejected);
    });
    Form1->menuItem(QStringLiteral("Склад ГП и заготовок"))->trigger();
    return 0;
}
