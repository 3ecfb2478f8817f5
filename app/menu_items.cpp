#include "app/menus.h"
#include "app/Unit1.h"
#include "forms/reference/Unit28.h"
#include "forms/reference/Unit3.h"
#include "forms/reference/Unit4.h"
#include "forms/reference/Unit8.h"


// Each list opens its own data when shown and puts it away when closed.
void wireItemsMenu(TForm1 *main)
{
    main->wireItem(QStringLiteral("Вид номенклатуры"), [] { Form28->ShowModal(); });
    main->wireItem(QStringLiteral("ТМЦ"), [] { Form3->ShowModal(); });
    main->wireItem(QStringLiteral("Операции"), [] { Form8->ShowModal(); });
    main->wireItem(QStringLiteral("Техпроцессы"), [] { Form4->ShowModal(); });
}
