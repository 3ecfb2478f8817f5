// "Производство" → "Номенклатура": current production.  The list opens its
// query when shown and closes it again when closed.  "Производство" →
// "Табель": the production journal, whose own menu opens the timesheets and
// whose "Ср.сд./хоз. работы" opens the time work of its day.
#include "app/menus.h"
#include "app/Unit1.h"
#include "forms/production/Unit45.h"
#include "forms/production/Unit46.h"

void wireProductionMenu(TForm1 *main)
{
    main->wireItem(QStringLiteral("Номенклатура"), [] {
        Form46->Tag = 0;
        Form46->ShowModal();
    });
    main->wireItem(QStringLiteral("Табель"), [] { Form45->ShowModal(); });
}
