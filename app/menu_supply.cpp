// "Снабжение": the material needs of the open requests and the purchase
// requests.  The lists open their own queries when shown and close them again
// when closed.
#include "app/menus.h"
#include "app/Unit1.h"
#include "forms/supply/Unit59.h"
#include "forms/supply/Unit60.h"

void wireSupplyMenu(TForm1 *main)
{
    main->wireItem(QStringLiteral("Потребность"), [] {
        Form59->Tag = 0;
        Form59->ShowModal();
    });
    main->wireItem(QStringLiteral("Закупка"), [] {
        Form60->Tag = 0;
        Form60->ShowModal();
    });
}
