/*
 * Runs the list of production requests over DataModule6's app_doc dataset. The constructor hands
 * buildList the columns, a newest-first sort, the history and the deletion. Adding and changing go
 * through the header editor Form43, and a double click or Enter hands the current row to Form42,
 * which lists its lines.
 */
#include "forms/sales/Unit41.h"
#include "forms/sales/Unit42.h"
#include "forms/sales/Unit43.h"
#include "data/Unit6.h"
#include "ui/action.h"
#include "data/sqltext.h"

TForm41 *Form41 = nullptr;

TForm41::TForm41(QWidget *parent) : TListScreen(parent)
{
    instance(Form41, "Form41", QStringLiteral("Заявки в производство (41)"));


    ListSpec spec;
    spec.dataset = DataModule6->app_doc;
    spec.gridCaption = QStringLiteral("Заявки");
    spec.columns = {{QStringLiteral("id"), QStringLiteral("№ заявки"), 70},
                    {QStringLiteral("s_person_caption"), QStringLiteral("Исполнитель"), 210},
                    {QStringLiteral("s_jp_caption"), QStringLiteral("Контрагент"), 230},
                    {QStringLiteral("d_mnf"), QStringLiteral("Дата пр-ва"), 85},
                    {QStringLiteral("d_out"), QStringLiteral("Дата отгруз."), 85},
                    {QStringLiteral("d_date"), QStringLiteral("Дата заведения"), 120},
                    {QStringLiteral("s_state"), QStringLiteral("Статус"), 95}};
    // Newest requests first; requests made at the same moment are ordered by executor name.
    spec.initialSort = QStringLiteral("d_date DESC, s_person_caption ASC");
    spec.size = QSize(940, 480);
    // Each pair names a column of mnf_app.app_doc and the list column that holds its caption.
    spec.historyTable = QStringLiteral("mnf_app.app_doc");
    spec.historyFields = {{QStringLiteral("id_person"), QStringLiteral("s_person_caption")},
                          {QStringLiteral("id_jur_person"), QStringLiteral("s_jp_caption")},
                          {QStringLiteral("state"), QStringLiteral("s_state")}};
    // The server locks the request, then its lines, and checks them: a line
    // another user is taking into work is waited for and then seen.
    spec.deleteAction = RowAction{QStringLiteral("mnf_app.delete_request"), {QStringLiteral("id")},
                                  QStringLiteral("Удалить заявку (будут удалены все строки спецификации)?"),
                                  QStringLiteral("Удаление"),
                                  QStringLiteral("У ордера есть принятые строки спецификации!\nУдаление невозможно."),
                                  QStringLiteral("Заявка уже удалена другим пользователем. Список обновлён.")};
    buildList(spec);

    DBGridEh1 = grid();

    // Here a double click and Enter open the request's lines, not its header.
    openRowsWith([this] { DBGridEh1DblClick(); });
}

void TForm41::addRow()
{
    // The list reloads only when the editor reports an insert, and then moves to the new request's
    // id.
    if (Form43->openInsert())
        refreshTo(Form43->insertedId(), list()->recNo());
}

// Only a request in preparation has its header changed.
void TForm41::changeRow()
{
    // The row and its position are taken before the editor runs, since the list is reloaded
    // afterwards.
    const zdb::Record row = list()->record();
    // Any state other than 0 leaves the request untouched, with no message.
    if (row.asInteger(QStringLiteral("state")) != 0)
        return;
    const int at = list()->recNo();
    Form43->openUpdate(row.id(), row);
    refreshTo(row.id(), at);
}

void TForm41::DBGridEh1DblClick()
{
    zdb::Query *d = list();
    // Nothing to open on a closed or empty list.
    if (!d->isOpen() || d->isEmpty())
        return;
    Form42->openRequest(d->record());
}
