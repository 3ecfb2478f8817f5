// Screenshots of the supply screens on a fresh demo database, for a person to
// look at: the needs list (as the demo stands, then after a large order came
// in), the purchase requests, a request's header and lines, the line and
// price editors, and the purchase lines a receipt order takes.  Run under a
// virtual X server, e.g.
//   QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" build/tests/zelvar_shots_supply shots
#include "app/Unit1.h"
#include "app/application.h"
#include "app/forms.h"
#include "data/Unit6.h"
#include "data/dataset.h"
#include "ui/grid.h"
#include "forms/supply/Unit59.h"
#include "forms/supply/Unit60.h"
#include "forms/supply/Unit61.h"
#include "forms/supply/Unit62.h"
#include "forms/supply/Unit63.h"
#include "forms/supply/Unit65.h"
#include "forms/supply/Unit66.h"
#include "forms/warehouse/Unit37.h"
#include "forms/warehouse/Unit38.h"
#include "tests/shots/shots_support.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A large order for frames and clips: more profile pipe and sheet than the stores hold.
const char *const LargeOrder = R"(
insert into mnf_app.app_doc(id_jur_person, id_person, d_mnf, d_out, state)
select j.id, p.id, current_date + 20, current_date + 25, 0
  from cmn_contractor.jur_person j, cmn_contractor.person p where j.s_caption = 'ТехноСклад' and p.s_code = '102';
insert into mnf_app.app_spec(id_app_doc, id_ii, id_ral, id_gds, cnt, price, cost_price, master_id, state)
select (select max(id) from mnf_app.app_doc), i.id, 0, pt.id_gds, v.cnt, v.price, i.cost_price, 0, 0
  from (values ('Рама сварная РС-600', 400, 720.00), ('Скоба крепёжная СК-50', 25000, 32.00)) as v(marka, cnt, price)
  join cmn_inventory_items.inventory_items i on i.marka = v.marka
  join mnf_proc_tech.proc_tech pt on pt.id_inventory_items = i.id;
)";

} // namespace

int main(int argc, char *argv[])
{
    TApplication a(argc, argv);
    shots::DemoPlant plant(argc, argv);
    bool large = false;

    ui::setModalHandler([&](QDialog *d) {
        const QString name = d->objectName();
        d->move(30, 30);
        if (name == QLatin1String("Form59")) {
            shots::shoot(d, large ? QStringLiteral("supply-02-needs-after-large-order") : QStringLiteral("supply-01-needs"));
        } else if (name == QLatin1String("Form60")) {
            shots::shoot(d, QStringLiteral("supply-03-purchase-requests"));
            Form60->Button1->click();
            // The sheet request in preparation: its first line put to buying.
            Form60->purchase_doc->first();
            Form60->DBGridEh1DblClick();
        } else if (name == QLatin1String("Form61")) {
            d->move(80, 80);
            shots::shoot(d, QStringLiteral("supply-04-request-header"));
        } else if (name == QLatin1String("Form62")) {
            d->move(60, 50);
            Form62->purchase_spec->first();
            Form62->DBGridEh1DblClick();
            Form62->purchase_spec->first();
            shots::shoot(d, QStringLiteral("supply-05-request-lines"));
            Form62->Button1->click();
            Form62->DBGridEh1CellButtonClick(QStringLiteral("gds_price"));
        } else if (name == QLatin1String("Form63")) {
            d->move(120, 120);
            Form63->Edit2->setText(QStringLiteral("Лист г/к 2 мм Ст3сп 1250х2500"));
            Form63->Label2->setText(QStringLiteral("кг"));
            Form63->Edit1->setText(QStringLiteral("500"));
            Form63->Edit3->setText(QStringLiteral("79,50"));
            shots::shoot(d, QStringLiteral("supply-06-request-line"));
        } else if (name == QLatin1String("Form66")) {
            d->move(120, 120);
            shots::shoot(d, QStringLiteral("supply-07-price"));
        } else if (name == QLatin1String("Form38")) {
            d->move(40, 40);
            Form38->Button5->click();
            shots::shoot(d, QStringLiteral("supply-09-receipt-with-purchase-lines"));
        } else if (name == QLatin1String("Form65")) {
            d->move(80, 90);
            // The bolts chosen first, then the pipe.
            TDBGrid *g = Form65->DBGridEh1;
            g->selectionModel()->clearSelection();
            for (int r : {0, 2})
                g->selectionModel()->select(g->model()->index(r, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
            shots::shoot(d, QStringLiteral("supply-08-purchase-lines-for-receipt"));
            Form65->Button1->click();
        }
        return int(QDialog::Rejected);
    });
    Form1->menuItem(QStringLiteral("Потребность"))->trigger();
    plant.db().exec(LargeOrder);
    large = true;
    Form1->menuItem(QStringLiteral("Потребность"))->trigger();
    Form1->menuItem(QStringLiteral("Закупка"))->trigger();
    // The order that arrived yesterday takes the released pipe and bolts.
    DataModule6->stock_in->open();
    DataModule6->stock_in->locate(QStringLiteral("id_accomp_doc"), QStringLiteral("1132"));
    Form37->DBGridEh1DblClick();
    DataModule6->stock_in->close();
    return 0;
}
