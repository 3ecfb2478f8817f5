#include "forms/warehouse/Unit37.h"
#include "forms/warehouse/Unit38.h"
#include "forms/warehouse/Unit39.h"
#include "data/Unit6.h"
#include "data/action.h"
#include "data/sqltext.h"

TForm37 *Form37 = nullptr;

namespace {

const QString Refused = QStringLiteral("У ордера есть принятые строки спецификации!\nУдаление невозможно.");
const QString Gone = QStringLiteral("Ордер уже удалён другим пользователем. Список обновлён.");

} // namespace

QString TForm37::titleSort(const QString &field, const QString &currentSort)
{
    const bool desc = currentSort.contains(QLatin1String("DESC"));
    if (field == QLatin1String("date_in"))
        return desc ? QStringLiteral("date_in, id ASC") : QStringLiteral("date_in DESC, id ASC");
    if (field == QLatin1String("id"))
        return desc ? QStringLiteral("id ASC") : QStringLiteral("id DESC");
    if (field == QLatin1String("id_accomp_doc"))
        return desc ? QStringLiteral("id_accomp_doc  ASC, date_in DESC") : QStringLiteral("id_accomp_doc, date_in DESC");
    if (field == QLatin1String("jp_caption"))
        return desc ? QStringLiteral("jp_caption ASC, date_in DESC") : QStringLiteral("jp_caption, date_in DESC");
    if (field == QLatin1String("dep_caption"))
        return desc ? QStringLiteral("dep_caption ASC, date_in DESC") : QStringLiteral("dep_caption, date_in DESC");
    return currentSort;
}

TForm37::TForm37(QWidget *parent) : TListScreen(parent)
{
    instance(Form37, "Form37", QStringLiteral("Приходные ордера (37)"));

    cnt_order_in = zdb::makeQuery(this, "cnt_order_in", QStringLiteral(
        "select count(si.id) as cnt from stk_stocks.spec_in si where si.id_stock_in = :id_stock_in and si.accept=true"));

    ListSpec spec;
    spec.dataset = DataModule6->stock_in;
    spec.gridCaption = QStringLiteral("Приходные ордера");
    spec.columns = {{QStringLiteral("date_in"), QStringLiteral("Дата"), 90},
                    {QStringLiteral("id"), QStringLiteral("№ ордера"), 80},
                    {QStringLiteral("id_accomp_doc"), QStringLiteral("№ сопр. док-та"), 110},
                    {QStringLiteral("jp_caption"), QStringLiteral("Контрагент"), 260},
                    {QStringLiteral("dep_caption"), QStringLiteral("Склад"), 160}};
    spec.titleSort = titleSort;
    spec.initialSort = QStringLiteral("date_in DESC");
    spec.size = QSize(780, 480);
    spec.historyTable = QStringLiteral("stk_stocks.stock_in");
    spec.historyFields = {{QStringLiteral("id_jur_pers"), QStringLiteral("jp_caption")},
                          {QStringLiteral("id_department"), QStringLiteral("dep_caption")}};
    buildList(spec);

    DBGridEh1 = grid();
    // Orders with lines still to accept are light pink.
    DBGridEh1->setRowColor([](const zdb::Query &q, int row) {
        return zdb::cellInteger(q.cell(row, QStringLiteral("cnt_accept"))) > 0 ? QColor(255, 238, 238) : QColor();
    });
    // A double click, Enter and the row's "..." open the order's lines, not its header.
    openRowsWith([this] { DBGridEh1DblClick(); });
}

void TForm37::addRow()
{
    if (Form39->openInsert())
        refreshTo(Form39->insertedId(), list()->recNo());
}

void TForm37::changeRow()
{
    const zdb::Record row = list()->record();
    const int at = list()->recNo();
    Form39->openUpdate(row.id(), row);
    refreshTo(row.id(), at);
}

void TForm37::deleteRow()
{
    zdb::Query *d = list();
    if (!d->isOpen() || d->isEmpty())
        return;
    const qint64 id = d->asInteger(QStringLiteral("id"));
    const int row = d->recNo();
    // Said before the question when it is already known; the delete itself
    // checks again.
    const qint64 accepted = zdb::cellInteger(cnt_order_in->valueWith({{"id_stock_in", id}}, QStringLiteral("cnt")));
    if (accepted != 0) {
        ui::error(this, Refused);
        return;
    }
    if (!ui::ask(this, QStringLiteral("Удаление"),
                 QStringLiteral("Удалить ордер (будут удалены все строки спецификации)?")))
        return;
    // The server locks the order, its lines and the purchase lines they took,
    // in the plant's order, and checks again that none is accepted.
    runChecked(this, QStringLiteral("stk_stocks.delete_receipt_order(") + sql::integer(id) + QStringLiteral(")"), Gone,
               Refused);
    refreshTo(id, row);
}

void TForm37::DBGridEh1DblClick()
{
    zdb::Query *d = list();
    if (!d->isOpen() || d->isEmpty())
        return;
    const qint64 id = d->asInteger(QStringLiteral("id"));
    const int row = d->recNo();
    Form38->openOrder(d->record());
    // The order list shows the new counts of lines to accept.
    refreshTo(id, row);
}
