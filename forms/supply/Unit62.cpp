/*
 * Shows and edits the lines of one purchase request. openRequest records the request id and its
 * state; state 0 makes the screen editable and sets Tag to 1. A double click sends a line to the
 * server's toggle. The quantity and price buttons open Form66 in the matching mode. Adding opens
 * Form63 for this request. On closing, done() runs FormCloseQuery. That check uses cnt_purchase
 * and doc_state to decide whether to offer releasing the request, and the server call then
 * releases it.
 */
#include "forms/supply/Unit62.h"
#include "forms/supply/Unit63.h"
#include "forms/supply/Unit66.h"
#include "ui/action.h"
#include "data/dataset.h"
#include "data/statements.h"
#include "data/schema/statuses.h"
#include "data/sqltext.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

TForm62 *Form62 = nullptr;
const zdb::StatementFile Statements("Unit62");

namespace {

const QString Refused = QStringLiteral("Невозможно удалить принятую строку спецификации!");

} // namespace

QString TForm62::purchaseSpecSql()
{
    return Statements("purchase_spec").arg(status::purchaseLineCaptionSql(QStringLiteral("ps.state")));
}

TForm62::TForm62(QWidget *parent) : TListScreen(parent)
{
    instance(Form62, "Form62", QStringLiteral("Заявка на закупку (62)"));

    purchase_spec = zdb::makeQuery(this, "purchase_spec", purchaseSpecSql());
    cnt_purchase = zdb::makeQuery(this, "cnt_purchase", Statements);
    doc_state = zdb::makeQuery(this, "doc_state", Statements);

    GridColumn cnt{QStringLiteral("cnt"), QStringLiteral("Количество"), 110, 2};
    cnt.button = true;
    GridColumn price{QStringLiteral("gds_price"), QStringLiteral("Цена"), 110, 2};
    price.button = true;
    ListSpec spec;
    spec.dataset = purchase_spec;
    spec.gridCaption = QStringLiteral("Спецификация");
    spec.columns = {{QStringLiteral("ii_s_caption"), QStringLiteral("МТР"), 300},
                    cnt,
                    {QStringLiteral("msm_s_caption"), QStringLiteral("Ед. изм."), 60},
                    price,
                    {QStringLiteral("s_state"), QStringLiteral("Состояние"), 100}};
    spec.size = QSize(760, 520);
    spec.historyTable = QStringLiteral("stk_purchase.purchase_spec");
    spec.historyFields = {{QStringLiteral("id_gds"), QStringLiteral("ii_s_caption")},
                          {QStringLiteral("state"), QStringLiteral("s_state")}};
    spec.deleteAction = RowAction{QStringLiteral("stk_purchase.delete_line"), {QStringLiteral("id")},
                                  QStringLiteral("Удалить строку?"), QStringLiteral("Удаление"), Refused};
    // Only a line listed with state 0 may be deleted; any other state gets the Refused message.
    spec.deleteAction->refusedAsListed = [](const zdb::Query &row) { return row.asInteger(QStringLiteral("state")) != 0; };
    // The document above its lines: each value label says its value, its
    // caption describes it.
    spec.document = DocumentSpec{QStringLiteral("Заявка"),
                                 {{"l_id", QStringLiteral("Номер:"), QStringLiteral("id"), &l_id},
                                  {"l_jp", QStringLiteral("Контрагент:"), QStringLiteral("s_jp_caption"), &l_jp},
                                  {"l_d_in", QStringLiteral("Дата отгр.:"), QStringLiteral("d_in"), &l_d_in},
                                  {"l_person", QStringLiteral("Исполнитель:"), QStringLiteral("s_person_caption"), &l_person}},
                                 QStringLiteral("id_purchase_doc"), &GroupBox1};
    buildList(spec);

    DBGridEh1 = grid();
    Button2->hide();   // lines are changed through their cells
    // Lines still in preparation are light pink.
    DBGridEh1->setRowColor([](const zdb::Query &q, int row) {
        return zdb::cellInteger(q.cell(row, QStringLiteral("state"))) == 0 ? QColor(255, 238, 238) : QColor();
    });
    openRowsWith([this] { DBGridEh1DblClick(); }, false);
    connect(DBGridEh1, &TDBGrid::cellButtonClicked, this, [this](const QString &field, int row) {
        guard([this, field, row] {
            purchase_spec->setRecNo(row + 1);
            DBGridEh1CellButtonClick(field);
        });
    });

}

void TForm62::openRequest(const zdb::Record &doc)
{
    purchase_doc_id = int(doc.id());
    m_state = int(doc.asInteger(QStringLiteral("state")));
    // Follows the state at opening: 1 editable, 0 read-only.
    Tag = editable() ? 1 : 0;
    showDocument(doc, editable());
}

void TForm62::addRow()
{
    if (Form63->openLine(purchase_doc_id))
        refreshTo(Form63->line_id, purchase_spec->recNo());
}

void TForm62::DBGridEh1DblClick()
{
    if (!editable() || !purchase_spec->isOpen() || purchase_spec->isEmpty())
        return;
    // A line in state 2 is neither toggled nor edited; lines in other states go to the server.
    if (purchase_spec->asInteger(QStringLiteral("state")) == 2)
        return;
    const qint64 id = purchase_spec->asInteger(QStringLiteral("id"));
    const int row = purchase_spec->recNo();
    // The server looks at the price and the supplier as they are now.
    runAction(this, [&] { zdb::call(QStringLiteral("stk_purchase.toggle_line(") + sql::integer(id) + QStringLiteral(")")); });
    refreshTo(id, row);
}

void TForm62::DBGridEh1CellButtonClick(const QString &field)
{
    if (!editable() || !purchase_spec->isOpen() || purchase_spec->isEmpty())
        return;
    if (purchase_spec->asInteger(QStringLiteral("state")) == 2)
        return;
    // Stays -1 only until the column is known; any column other than quantity or price returns
    // before Form66 opens.
    int mode = -1;
    if (field == QLatin1String("cnt"))
        mode = TForm66::Quantity;
    else if (field == QLatin1String("gds_price"))
        mode = TForm66::Price;
    else
        return;
    const zdb::Record line = purchase_spec->record();
    if (Form66->openLine(mode, line))
        refreshTo(line.id(), purchase_spec->recNo());
}

bool TForm62::FormCloseQuery()
{
    // Both values are read fresh from the server, not from the listed rows. Example: 0 lines left
    // in preparation and state 0 brings the question. Example: 1 line left in preparation, or
    // state not 0, or no state row, closes silently.
    const qint64 open = zdb::cellInteger(cnt_purchase->valueWith({{"id_purchase_doc", purchase_doc_id}}, QStringLiteral("cnt")));
    const QVariant state = doc_state->valueWith({{"id_purchase_doc", purchase_doc_id}}, QStringLiteral("state"));
    if (open != 0 || !state.isValid() || zdb::cellInteger(state) != 0)
        return true;
    if (!ui::ask(this, QStringLiteral("Запрос"),
                 QStringLiteral("После закрытия окна редактирование спецификации будет невозможно. Закрыть окно?")))
        return false;
    // A failed release keeps the screen open and reloads the lines, so the user sees what blocked
    // it.
    const bool released = runAction(this, [&] {
        zdb::call(QStringLiteral("stk_purchase.release_request(") + sql::integer(purchase_doc_id) + QStringLiteral(")"));
    });
    if (!released)
        refresh();
    return released;
}

void TForm62::done(int result)
{
    // The question is asked only while the screen is shown.
    if (isVisible()) {
        bool close = true;
        // close starts true, so it stays true and the screen closes if the lambda does not run to
        // the end.
        guard([&] { close = FormCloseQuery(); });
        if (!close)
            return;
    }
    TListScreen::done(result);
}
