// "Склады" → "Движение": the movement log, every warehouse at first.
#include "app/menus.h"
#include "app/Unit1.h"
#include "forms/warehouse/Unit74.h"

void wireMovesMenu(TForm1 *main)
{
    main->wireItem(QStringLiteral("Движение"), [] { Form74->showLog(); });
}
