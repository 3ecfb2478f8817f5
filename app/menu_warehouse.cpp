// "Склады": the raw-material and blanks stock, and the finished-goods and
// blanks stock.  The lists open their own datasets when shown and close them
// again when closed.
#include "app/menus.h"
#include "app/Unit1.h"
#include "forms/finished/Unit50.h"
#include "forms/warehouse/Unit36.h"

void wireWarehouseMenu(TForm1 *main)
{
    main->wireItem(QStringLiteral("Склад сырья и заготовок"), [] {
        Form36->Tag = 0;
        Form36->ShowModal();
    });
    main->wireItem(QStringLiteral("Склад ГП и заготовок"), [] {
        Form50->Tag = 0;
        Form50->ShowModal();
    });
}
