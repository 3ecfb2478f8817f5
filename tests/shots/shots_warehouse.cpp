// Screenshots of the raw-material store and its receipt orders on a fresh demo
// database, for a person to look at: run under a virtual X server, e.g.
//   QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" build/tests/zelvar_shots_warehouse shots
#include "app/Unit1.h"
#include "app/application.h"
#include "app/forms.h"
#include "data/Unit6.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "forms/warehouse/Unit36.h"
#include "forms/warehouse/Unit37.h"
#include "forms/warehouse/Unit38.h"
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
        if (name == QLatin1String("Form36")) {
            shots::shoot(d, QStringLiteral("warehouse-01-stock"));
            Form36->Button1->click();
        } else if (name == QLatin1String("Form37")) {
            shots::shoot(d, QStringLiteral("warehouse-02-receipt-orders"));
            // The order from the purchase request: one line accepted, one waiting.
            DataModule6->stock_in->locate(QStringLiteral("id_accomp_doc"), QStringLiteral("00451"));
            Form37->DBGridEh1DblClick();
        } else if (name == QLatin1String("Form38")) {
            d->move(60, 60);
            shots::shoot(d, QStringLiteral("warehouse-03-order-lines"));
        }
        return int(QDialog::Rejected);
    });
    Form1->menuItem(QStringLiteral("Склад сырья и заготовок"))->trigger();
    return 0;
}
