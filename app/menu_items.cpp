#include "app/menus.h"
#include "app/Unit1.h"

void wireItemsMenu(TForm1 *)
{
}
