/*
 * Lets the user choose purchase lines to take into a receipt order. takeInto stores the order,
 * clears the result and shows the screen modally. It hands back the request id that Button1Click
 * got from the server, or nothing. Button1Click collects the ids of the chosen rows, in the order
 * chosen, and sends them to the server in one call. Success closes the screen with accept();
 * failure reloads the list and leaves it open.
 */
#include "forms/supply/Unit65.h"
#include "ui/action.h"
#include "data/dataset.h"
#include "data/statements.h"
#include "data/schema/statuses.h"
#include "data/sqltext.h"

#include <QPushButton>
#include <QStringList>

TForm65 *Form65 = nullptr;
const zdb::StatementFile Statements("Unit65");

QString TForm65::purchaseSpecSql()
{
    return Statements("purchase_spec").arg(status::purchaseLineCaptionSql(QStringLiteral("ps.state")));
}

TForm65::TForm65(QWidget *parent) : TListScreen(parent)
{
    instance(Form65, "Form65", QStringLiteral("Заявки на закупку (65)"));

    purchase_spec = zdb::makeQuery(this, "purchase_spec", purchaseSpecSql());

    ListSpec spec;
    spec.dataset = purchase_spec;
    spec.gridCaption = QStringLiteral("Строки заявок на закупку");
    spec.columns = {{QStringLiteral("ii_s_caption"), QStringLiteral("Наименование"), 280},
                    {QStringLiteral("msm_s_caption"), QStringLiteral("Ед. изм."), 60},
                    {QStringLiteral("cnt"), QStringLiteral("Количество"), 100, 2},
                    {QStringLiteral("id_purchase_doc"), QStringLiteral("Заявка"), 70},
                    {QStringLiteral("gds_price"), QStringLiteral("Цена"), 100, 2},
                    {QStringLiteral("s_state"), QStringLiteral("Состояние"), 90}};
    spec.initialSort = QStringLiteral("ii_s_caption, id_purchase_doc");
    spec.add = {};
    spec.change = {"Button1", QStringLiteral("Выбрать")};
    spec.remove = {};
    spec.exit = {"Button2", QStringLiteral("Выход")};
    spec.size = QSize(760, 460);
    spec.historyTable = QStringLiteral("stk_purchase.purchase_spec");
    spec.historyFields = {{QStringLiteral("id_gds"), QStringLiteral("ii_s_caption")},
                          {QStringLiteral("state"), QStringLiteral("s_state")}};
    buildList(spec);

    DBGridEh1 = grid();
    DBGridEh1->setMultiSelect(true);
}

std::optional<int> TForm65::takeInto(int order)
{
    // Set on every call before showing.
    Tag = 38;
    m_order = order;
    m_request.reset();
    ShowModal();
    // Returns the result and empties it, so a cancel after an earlier take returns nothing.
    return std::exchange(m_request, std::nullopt);
}

void TForm65::changeRow() { Button1Click(); }

void TForm65::Button1Click()
{
    if (!purchase_spec->isOpen() || purchase_spec->isEmpty())
        return;
    const QList<int> rows = DBGridEh1->chosenRows();
    if (rows.isEmpty())
        return;
    QStringList ids;
    // Example: chosen rows with ids 12 and 7 and order 5 give take_into_receipt(5, array[12,
    // 7]::integer[]).
    for (int r : rows)
        ids << sql::integer(zdb::cellInteger(purchase_spec->cell(r, QStringLiteral("id"))));
    // Copied before the lambda, so the call uses the order given to takeInto.
    const int order = m_order;
    qint64 request = 0;
    // The server takes them all or none: a line another user took meanwhile
    // refuses the whole choice.
    const bool taken = runAction(this, [&] {
        request = zdb::call(QStringLiteral("stk_purchase.take_into_receipt(") + sql::integer(order)
                               + QStringLiteral(", array[") + ids.join(QStringLiteral(", "))
                               + QStringLiteral("]::integer[])"));
    });
    if (!taken) {
        refresh();
        return;
    }
    // Stored only after a successful call; takeInto returns it once the modal screen ends.
    m_request = int(request);
    accept();
}
