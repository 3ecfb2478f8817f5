/*
 * Moves stock from the caller's current row to another warehouse. transferFrom copies that row,
 * narrows the target list according to the tag, presets the fields and opens the editor. Choosing
 * a target reads how much of the same item, in the same colour, that warehouse already holds free.
 * validate turns down a move into the source warehouse or more than the listed balance, and write
 * leaves the move itself to one server call. After a move the caller's list is read again and put
 * back on its row.
 */
#include "forms/warehouse/Unit73.h"
#include "data/Unit6.h"
#include "data/dataset.h"
#include "data/statements.h"
#include "ui/grid.h"
#include "ui/numberedit.h"
#include "data/sqltext.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

TForm73 *Form73 = nullptr;
const zdb::StatementFile Statements("Unit73");

namespace {

// A quantity as people write it: without the zeros the database pads it with.
QString shortNumber(const QVariant &v)
{
    return ui::shownNumber(zdb::cellString(v).trimmed());
}

} // namespace

const QString TForm73::SameWarehouse =
    QStringLiteral("Склад прихода совпадает со складом списания: выберите другой склад");

TForm73::TForm73(QWidget *parent) : TEditor(parent)
{
    instance(Form73, "Form73", QStringLiteral("Перемещение (73)"));

    Stock = zdb::makeQuery(this, "Stock", Statements);
    // The target's row of the item in the colour moved (0 for raw material),
    // as the transfer finds it.
    balance = zdb::makeQuery(this, "balance", Statements);

    EditorSpec spec;
    spec.fields = {
        labelField("DBText1", QStringLiteral("Склад списания:"), QStringLiteral("d_caption")).into(DBText1),
        labelField("DBText2", QStringLiteral("Свободный остаток:"), QStringLiteral("balance")).into(DBText2),
        lookupField("cb_stock", QStringLiteral("Склад прихода:"), QString(), Stock).into(cb_stock),
        labelField("DBText3", QStringLiteral("Остаток на складе прихода:"), QString()).into(DBText3),
        numberField("Edit1", QStringLiteral("Кол-во для перемещения:"), QString()).into(Edit1)
            .limitedBy(QStringLiteral("stk_stocks.stock"), QStringLiteral("count")).aboveZero(),
    };
    spec.size = QSize(460, 240);
    buildEditor(spec);
    // Typed "." becomes "," as in the other quantity boxes of the warehouse.
    ui::makeNumberEdit(Edit1, true);

    connect(cb_stock, &QComboBox::activated, this, [this] { guard([this] { cb_stockChange(); }); });
}

bool TForm73::transferFrom(zdb::Query *source, int tag)
{
    // With no open, non-empty source there is no row to move from, so the editor never opens.
    if (!source || !source->isOpen() || source->isEmpty())
        return false;
    m_source = source;
    m_tag = tag;
    // The row is copied before the editor opens, so later checks still use the values as they were
    // listed, even after the source is read again.
    m_row = source->record();
    // Tag 50 offers targets of type 1 or 0; any other tag offers type 1 or 2.
    Stock->setFilterText(tag == 50 ? QStringLiteral("type =1 OR type =0") : QStringLiteral("type =1 OR type =2"));
    Stock->setFiltered(true);
    balance->close();
    GroupBox1->setTitle(m_row.asString(QStringLiteral("ii_caption")));
    zdb::Record presets;
    presets.setValue(QStringLiteral("d_caption"), m_row.value(QStringLiteral("d_caption")));
    presets.setValue(QStringLiteral("balance"), shortNumber(m_row.value(QStringLiteral("balance"))));
    presets.setValue(QStringLiteral("cb_stock"), -1);
    // The quantity starts at the whole free balance, taken as the raw value rather than its
    // shortened text.
    presets.setValue(QStringLiteral("Edit1"), m_row.value(QStringLiteral("balance")));
    // The position is taken before the editor runs, so it can be passed to returnTo together with
    // the row's id once the list is reopened.
    const int at = source->recNo();
    const bool moved = openInsert(presets);
    // The filter is dropped once the editor closes, whether or not anything was moved.
    Stock->close();
    Stock->setFiltered(false);
    if (moved) {
        source->reopen(false);
        source->returnTo(m_row.id(), at);
    }
    return moved;
}

void TForm73::cb_stockChange()
{
    // Old figures go first, so a choice that is cleared or has no row leaves the balance label
    // empty rather than stale.
    balance->close();
    DBText3->clear();
    const QVariant target = cb_stock->keyValue();
    if (!target.isValid())
        return;
    balance->setParam(QStringLiteral("id_ii"), m_row.asInteger(QStringLiteral("id_ii")));
    balance->setParam(QStringLiteral("id_stock"), target.toLongLong());
    balance->setParam(QStringLiteral("id_ral"), m_row.asInteger(QStringLiteral("id_ral")));
    balance->open();
    // No row means the target holds none of this item in this colour yet, so the label stays blank
    // instead of showing 0.
    DBText3->setText(balance->isEmpty() ? QString() : shortNumber(balance->value(QStringLiteral("balance"))));
}

void TForm73::loaded()
{
    Tag = m_tag;
    DBText3->clear();
}

bool TForm73::validate()
{
    // The quantity is a number above zero by now (the base checked it).
    if (cb_stock->keyValue().toLongLong() == m_row.asInteger(QStringLiteral("id_stock"))) {
        ui::error(this, SameWarehouse);
        cb_stock->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The check uses the balance as listed when the editor opened, not a fresh read. For example,
    // a balance of 12.5 with "13" typed is refused here.
    if (m_row.asFloat(QStringLiteral("balance")) < sql::toDouble(Edit1->text().trimmed(), DataModule6->db_delim)) {
        ui::error(this, QStringLiteral("Недостаточно ресурсов для передачи!"));
        return false;
    }
    return true;
}

void TForm73::write()
{
    // The server takes the source row, checks its free balance again and finds
    // or makes the target row of the same item and colour.
    zdb::Query q;
    q.setSql(QStringLiteral("select stk_stocks.transfer(") + sql::integer(m_row.id()) + QStringLiteral(", ")
             + sql::integer(cb_stock->keyValue().toLongLong()) + QStringLiteral(", ")
             + sql::number(Edit1->text().trimmed(), DataModule6->db_delim) + QStringLiteral(")"));
    // The result is never read: opening the query is what runs the server call.
    q.open();
    q.close();
}
