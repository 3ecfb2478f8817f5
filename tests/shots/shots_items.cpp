// Screenshots of the item and process screens on a fresh demo database, for a
// person to look at: run under a virtual X server, e.g.
//   QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" build/tests/zelvar_shots_items shots
#include "app/Unit1.h"
#include "app/application.h"
#include "app/forms.h"
#include "data/Unit6.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "ui/grid.h"
#include "forms/reference/Unit10.h"
#include "forms/reference/Unit28.h"
#include "forms/reference/Unit29.h"
#include "forms/reference/Unit3.h"
#include "forms/reference/Unit303.h"
#include "forms/reference/Unit33.h"
#include "forms/reference/Unit4.h"
#include "forms/reference/Unit7.h"
#include "forms/reference/Unit8.h"
#include "forms/reference/Unit9.h"
#include "tests/shots/shots_support.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

int main(int argc, char *argv[])
{
    TApplication a(argc, argv);
    shots::DemoPlant plant(argc, argv);

    // Each modal dialog is handled by its objectName, and each returns Rejected.
    ui::setModalHandler([](QDialog *d) {
        const QString name = d->objectName();
        // Form33 is left where it opens.
        if (name != QLatin1String("Form33"))
            d->move(30, 30);
        if (name == QLatin1String("Form3")) {
            shots::shoot(d, QStringLiteral("items-01-list"));
            // Only with Tag 0 is the shelf row located and Button2 clicked; with any other Tag the
            // list is shot and left.
            if (Form3->Tag == 0) {
                // locate makes the row whose marka matches current, so the Button2 click acts on
                // that row.
                DataModule6->inventory_items->locate(QStringLiteral("marka"), QStringLiteral("Полка стеллажная ПС-800"));
                Form3->Button2->click();
            }
        } else if (name == QLatin1String("Form7")) {
            d->move(120, 160);
            shots::shoot(d, QStringLiteral("items-02-item-dialog"));
        } else if (name == QLatin1String("Form28")) {
            shots::shoot(d, QStringLiteral("items-03-kinds"));
        } else if (name == QLatin1String("Form8")) {
            shots::shoot(d, QStringLiteral("items-04-operation-kinds"));
        } else if (name == QLatin1String("Form4")) {
            shots::shoot(d, QStringLiteral("items-05-processes"));
            // The process row is made current first, so Button2 opens it in the process editor.
            DataModule6->proc_tech->locate(QStringLiteral("s_caption"), QStringLiteral("Изготовление полки ПС-800"));
            Form4->Button2->click();
        } else if (name == QLatin1String("Form33")) {
            shots::shoot(d, QStringLiteral("items-06-process-editor"));
            Form33->Button2->click();
        } else if (name == QLatin1String("Form10")) {
            // From the 30,30 set above this puts the dialog at 70,90, off the corner of the dialog
            // under it.
            d->move(d->x() + 40, d->y() + 60);
            shots::shoot(d, QStringLiteral("items-07-operation-dialog"));
        }
        return int(QDialog::Rejected);
    });
    // The four menu entries are triggered in turn; the images are numbered 01 to 07 in the order
    // their dialogs appear.
    Form1->menuItem(QStringLiteral("ТМЦ"))->trigger();
    Form1->menuItem(QStringLiteral("Вид номенклатуры"))->trigger();
    Form1->menuItem(QStringLiteral("Операции"))->trigger();
    Form1->menuItem(QStringLiteral("Техпроцессы"))->trigger();
    return 0;
}
