// "Маркетинг": production requests from sales.  The list opens its own
// dataset when shown and closes it again when closed.
#include "app/menus.h"
#include "app/Unit1.h"
#include "forms/sales/Unit41.h"

#include <QAction>

void wireSalesMenu(TForm1 *main)
{
    main->wireItem(QStringLiteral("Заявки в производство"), [] { Form41->ShowModal(); });
}
