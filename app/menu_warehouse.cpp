// "Склады": the raw-material and blanks stock.  The list opens its own
// dataset when shown and closes it again when closed.
#include "app/menus.h"
#include "app/Unit1.h"
#include "forms/warehouse/Unit36.h"

void wireWarehouseMenu(TForm1 *main)
{
    main->wireItem(QStringLiteral("Склад сырья и заготовок"), [] {
        Form36->Tag = 0;
        Form36->ShowModal();
    });
}
