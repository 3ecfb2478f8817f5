// Screenshots of the shipment documents, a document's lines, the header
// editor, the request lines ready to ship and the quantity screen on a fresh
// demo database, for a person to look at: run under a virtual X server, e.g.
//   QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" build/tests/zelvar_shots_shipping shots
// The demo has no shipment documents: the made supports are received into
// the finished-goods store and placed on one document by the server's own
// rules first, and one of its two lines is shipped.
#include "app/Unit1.h"
#include "app/application.h"
#include "app/forms.h"
#include "data/Unit6.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "forms/shipping/Unit67.h"
#include "forms/shipping/Unit68.h"
#include "forms/shipping/Unit69.h"
#include "forms/shipping/Unit70.h"
#include "forms/shipping/Unit71.h"
#include "tests/shots/shots_support.h"

#include <QAction>
#include <QCheckBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

namespace {

// Receives the made supports, makes a document for their request and places
// 120 and 50 of them on it; the first line is shipped.  Returns the document.
int shipmentOfSupports(TestDb &db)
{
    const QString line = db.scalar(QStringLiteral(
        "select a.id from mnf_app.app_spec a join cmn_inventory_items.inventory_items i on i.id = a.id_ii "
        "where i.marka = 'Опора регулируемая ОР-40' and a.state = 3 and a.accept_stock = 0 order by a.id limit 1"));
    const QString store = db.scalar(QStringLiteral(
        "select id from cmn_department.department where s_caption = 'Склад готовой продукции'"));
    const QString receipt = db.scalar(QStringLiteral(
        "insert into stk_stocks.stock_in(date_in, id_accomp_doc, id_jur_pers, id_department) "
        "values (current_date, '0', 0, %1) returning id").arg(store));
    db.scalar(QStringLiteral("select mnf_app.mark_for_receipt(%1, %2)").arg(line, receipt));
    db.scalar(QStringLiteral("select stk_stocks.receive_finished(%1, %2, true)").arg(receipt, line));
    const QString doc = db.scalar(QStringLiteral(
        "insert into stk_stocks.stock_out(id_person, id_jur_pers, id_accomp_doc, date_out) select ad.id_person, "
        "ad.id_jur_person, 0, ad.d_out from mnf_app.app_doc ad join mnf_app.app_spec a on a.id_app_doc = ad.id "
        "where a.id = %1 returning id").arg(line));
    const QString place = QStringLiteral(
        "select stk_stocks.place_shipment(%1, a.id_app_doc, a.id_ii, a.id_ral, %2, %3, a.price) "
        "from mnf_app.app_spec a where a.id = %4");
    const QString first = db.scalar(place.arg(doc, QStringLiteral("120"), store, line));
    db.scalar(place.arg(doc, QStringLiteral("50"), store, line));
    db.scalar(QStringLiteral("select stk_stocks.ship_line(%1)").arg(first));
    return doc.toInt();
}

} // namespace

int main(int argc, char *argv[])
{
    TApplication a(argc, argv);
    shots::DemoPlant plant(argc, argv);
    const int doc = shipmentOfSupports(plant.db());

    ui::setModalHandler([doc](QDialog *d) {
        const QString name = d->objectName();
        d->move(30, 30);
        if (name == QLatin1String("Form67") && Form67->Tag == TForm67::WarehouseMode) {
            shots::shoot(d, QStringLiteral("shipping-01-documents-store"));
            Form67->stock_out->locate(QStringLiteral("id"), doc);
            Form67->DBGridEh1DblClick();
        } else if (name == QLatin1String("Form69") && Form67->Tag == TForm67::WarehouseMode) {
            d->move(50, 60);
            Form69->app_spec->last();
            shots::shoot(d, QStringLiteral("shipping-02-document-lines-store"));
        } else if (name == QLatin1String("Form67")) {
            shots::shoot(d, QStringLiteral("shipping-03-documents-sales"));
            Form67->Button1Click();
            Form67->stock_out->locate(QStringLiteral("id"), doc);
            Form67->DBGridEh1DblClick();
        } else if (name == QLatin1String("Form68")) {
            d->move(60, 60);
            shots::shoot(d, QStringLiteral("shipping-04-new-document"));
        } else if (name == QLatin1String("Form69")) {
            d->move(50, 60);
            shots::shoot(d, QStringLiteral("shipping-05-document-lines-sales"));
            Form69->Button1Click();
        } else if (name == QLatin1String("Form70") && Form70->Tag == 1) {
            d->move(10, 90);
            Form70->CheckBox1->click();
            shots::shoot(d, QStringLiteral("shipping-06-lines-to-ship"));
            Form70->app_spec->first();
            Form70->Button1Click();
        } else if (name == QLatin1String("Form70")) {
            d->move(10, 30);
            shots::shoot(d, QStringLiteral("shipping-08-lines-to-ship-menu"));
        } else if (name == QLatin1String("Form71")) {
            d->move(120, 200);
            Form71->stock->first();
            Form71->cb_stock->setKeyValue(Form71->stock->value(QStringLiteral("id_stock")));
            shots::shoot(d, QStringLiteral("shipping-07-quantity"));
        }
        return int(QDialog::Rejected);
    });
    // The store's way in, as its stock screen opens the list.
    Form67->Tag = TForm67::WarehouseMode;
    Form67->ShowModal();
    Form1->menuItem(QStringLiteral("Заявки на отгрузку"))->trigger();
    Form1->menuItem(QStringLiteral("Отгрузки"))->trigger();
    return 0;
}
