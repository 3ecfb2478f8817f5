// "Справочники": departments, personnel, positions, roles, counterparties and
// role administration.  Each list opens its own dataset when shown and closes
// it again when closed.
#include "app/menus.h"
#include "app/Unit1.h"
#include "forms/reference/Unit26.h"
#include "forms/reference/Unit30.h"
#include "forms/reference/Unit32.h"
#include "forms/reference/Unit34.h"
#include "forms/reference/Unit35.h"
#include "forms/reference/Unit5.h"

#include <QAction>

void wireOrganisationMenu(TForm1 *main)
{
    main->wireItem(QStringLiteral("Подразделения"), [] { Form30->ShowModal(); });
    main->wireItem(QStringLiteral("Персонал"), [] { Form5->ShowModal(); });
    main->wireItem(QStringLiteral("Должности"), [] { Form26->ShowModal(); });
    main->wireItem(QStringLiteral("Роли"), [] { Form32->ShowModal(); });
    main->wireItem(QStringLiteral("Контрагенты"), [] { Form34->ShowModal(); });
    main->wireItem(QStringLiteral("Администрарование"), [] { Form35->ShowModal(); });
}
