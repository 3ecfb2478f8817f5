// "Маркетинг": production requests from sales, shipment documents and the
// request lines ready to ship.  Each list opens its dataset when shown and
// closes it again when closed.
#include "app/menus.h"
#include "app/Unit1.h"
#include "forms/sales/Unit41.h"
#include "forms/shipping/Unit67.h"
#include "forms/shipping/Unit70.h"

#include <QAction>

void wireSalesMenu(TForm1 *main)
{
    main->wireItem(QStringLiteral("Заявки в производство"), [] { Form41->ShowModal(); });
    main->wireItem(QStringLiteral("Заявки на отгрузку"), [] {
        Form67->Tag = TForm67::SalesMode;
        Form67->ShowModal();
    });
    // Read only: lines are placed from a shipment document.
    main->wireItem(QStringLiteral("Отгрузки"), [] { Form70->showAll(); });
}
