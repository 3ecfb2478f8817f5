// Screenshots of the current production list, the reservation screen, the
// production journal, the work record (new, changed and viewed) and the material screen on a fresh demo
// database, for a person to look at: run under a virtual X server, e.g.
//   QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" build/tests/zelvar_shots_production shots
#include "app/Unit1.h"
#include "app/application.h"
#include "app/forms.h"
#include "data/Unit6.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "data/session.h"
#include "forms/production/Unit11.h"
#include "forms/production/Unit24.h"
#include "forms/production/Unit45.h"
#include "forms/production/Unit46.h"
#include "forms/production/Unit48.h"
#include "forms/production/Unit55.h"
#include "forms/warehouse/Unit72.h"
#include "tests/shots/shots_support.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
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
            // The brackets: open lines short of blanks.
            Form46->app_spec->locate(QStringLiteral("ii_s_caption"), QStringLiteral("Кронштейн КР-300"));
            Form46->DBGridEh1DblClick();
        } else if (name == QLatin1String("Form48")) {
            d->move(40, 80);
            shots::shoot(d, QStringLiteral("production-02-reservation"));
            // The issue screen of the first line as the reservation hands it
            // over: the warehouses with what each holds free.
            zdb::Query *one = Form48->app_spec;
            const qint64 product = Form48->lines->asInteger(QStringLiteral("id_ii"));
            one->close();
            one->setParam(QStringLiteral("ii_id1"), product);
            one->setParam(QStringLiteral("ii_id2"), product);
            one->setParam(QStringLiteral("id_app_spec"), Form48->lines->asInteger(QStringLiteral("id")));
            one->open();
            Form72->prepare(one);
            Form72->ShowModal();
        } else if (name == QLatin1String("Form72")) {
            d->move(60, 120);
            for (QComboBox *box : {static_cast<QComboBox *>(Form72->cb_stock), static_cast<QComboBox *>(Form72->cb_ral_stock)})
                if (box->count() > 0)
                    box->setCurrentIndex(0);
            shots::shoot(d, QStringLiteral("production-02-issue"));
        } else if (name == QLatin1String("Form45")) {
            shots::shoot(d, QStringLiteral("production-03-journal"));
            // Yesterday: records of several lines, accepted and not.
            Form45->DateT->setDate(QDate::currentDate().addDays(-2));
            shots::shoot(d, QStringLiteral("production-04-journal-earlier"));
            Form45->DateT->setDate(QDate::currentDate());
            Form45->Button1Click();
            Form45->current_journal()->locate(QStringLiteral("ok"), QStringLiteral("no"));
            Form45->Button2Click();
            // The same record read only, as a double click shows it.
            Form11->openView(Form45->current_journal()->record());
            Form11->ShowModal();
        } else if (name == QLatin1String("Form11") && Form11->form_mode() == 1) {
            d->move(60, 40);
            // A line chosen, as the master sees it before picking the worker.
            Form11->app_spec->first();
            Form11->LCB_id_doc->setKeyValue(Form11->app_spec->value(QStringLiteral("id_ii")));
            Form11->LCB_id_docCloseUp();
            Form11->app_doc_by_gds->first();
            Form11->LCB_id_doc_item->setKeyValue(Form11->app_doc_by_gds->value(QStringLiteral("id_app_spec")));
            Form11->LCB_id_doc_itemCloseUp();
            shots::shoot(d, QStringLiteral("production-05-work-record"));
        } else if (name == QLatin1String("Form11") && Form11->form_mode() == 3) {
            d->move(60, 40);
            shots::shoot(d, QStringLiteral("production-09-work-record-view"));
        } else if (name == QLatin1String("Form11")) {
            d->move(60, 40);
            shots::shoot(d, QStringLiteral("production-06-work-record-change"));
            Form11->Button5Click();
        } else if (name == QLatin1String("Form55")) {
            d->move(0, 40);
            shots::shoot(d, QStringLiteral("production-08-request-lines"));
        } else if (name == QLatin1String("Form24")) {
            d->move(100, 120);
            Form24->v_cmn_gds_in->first();
            Form24->LCB_id_gds_use->setKeyValue(Form24->v_cmn_gds_in->value(QStringLiteral("id")));
            Form24->LCB_id_gds_useCloseUp();
            shots::shoot(d, QStringLiteral("production-07-material"));
        }
        return int(QDialog::Rejected);
    });
    Form1->menuItem(QStringLiteral("Номенклатура"))->trigger();
    session().start(QStringLiteral("sys"), QStringLiteral("admin"));
    Form1->menuItem(QStringLiteral("Табель"))->trigger();
    // The shop-floor request lines have no way in from the menus; shown directly.
    Form55->ShowModal();
    return 0;
}
