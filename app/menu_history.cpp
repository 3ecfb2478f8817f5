// "База" → "Журнал изменений", and the history of a list's row that every
// list offers.
#include "app/menus.h"
#include "app/Unit1.h"
#include "data/session.h"
#include "forms/history/journal.h"
#include "forms/history/rowhistory.h"

void wireHistoryMenu(TForm1 *main)
{
    history::install();
    main->wireItem(QStringLiteral("Журнал изменений"), [] { ChangeJournal->ShowModal(); });
    main->N_ZhurnalIzmeneniy->setEnabled(session().rights.changeJournal);
}
