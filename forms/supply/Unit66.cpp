/*
 * Edits either the quantity or the price of one purchase line, chosen by the mode given to
 * openLine. loaded() sets the label, the limit column, the title and the box text from the
 * original record for that mode. UpdateTotal multiplies the typed value by the record's other
 * column. validate() checks the value for the mode, and write() sends it to the server function
 * for the quantity or the price.
 */
#include "forms/supply/Unit66.h"
#include "data/columns.h"
#include "data/Unit6.h"
#include "ui/numberedit.h"
#include "data/sqltext.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

TForm66 *Form66 = nullptr;

TForm66::TForm66(QWidget *parent) : TEditor(parent)
{
    instance(Form66, "Form66", QStringLiteral("Ведение цены (66)"));

    EditorSpec spec;
    spec.table = QStringLiteral("stk_purchase.purchase_spec");
    spec.updateTag = Price;
    // Written by the server (write()); an empty box is refused by validate().
    spec.fields = {
        numberField("Edit1", QStringLiteral("Цена:"), QString()).into(Edit1).withLabel("Label1", Label1).optional()
            .limitedBy(QStringLiteral("stk_purchase.purchase_spec"), QStringLiteral("gds_price")),
        labelField("full_price", QStringLiteral("Итого:"), QString()).into(full_price),
    };
    spec.size = QSize(360, 150);
    buildEditor(spec);

    ui::makeNumberEdit(Edit1, true);
    // The total follows every keystroke.
    connect(Edit1, &QLineEdit::textChanged, this, [this] { UpdateTotal(); });
}

bool TForm66::openLine(int mode, const zdb::Record &line)
{
    m_mode = mode;
    // The mode is set before openUpdate, because loaded() reads it.
    return openUpdate(line.id(), line);
}

void TForm66::loaded()
{
    Tag = m_mode;
    const zdb::Record &line = original();
    const bool quantity = m_mode == Quantity;
    Label1->setText(quantity ? QStringLiteral("Кол-во:") : QStringLiteral("Цена:"));
    Edit1->setAccessibleName(quantity ? QStringLiteral("Кол-во") : QStringLiteral("Цена"));
    // The length limit follows the edited column; otherwise a quantity would be checked against
    // the price column.
    m_spec.fields[0].limitColumn = quantity ? QStringLiteral("cnt") : QStringLiteral("gds_price");
    GroupBox1->setTitle(line.asString(QStringLiteral("ii_s_caption")).trimmed());
    Edit1->setText(ui::shownNumber(line.asString(quantity ? QStringLiteral("cnt") : QStringLiteral("gds_price")).trimmed()));
    UpdateTotal();
}

// The line's sum with the typed value.
void TForm66::UpdateTotal()
{
    const zdb::Record &line = original();
    try {
        // Example: quantity mode, 2.5 typed, record price 100 gives 250.00 in the local number
        // format. This parse uses "." as the separator.
        const double typed = sql::toDouble(Edit1->text(), QStringLiteral("."));
        const double other = line.asFloat(m_mode == Quantity ? QStringLiteral("gds_price") : QStringLiteral("cnt"));
        full_price->setText(Edit1->text().trimmed().isEmpty() ? QString() : QLocale().toString(typed * other, 'f', 2));
    } catch (const sql::BadValue &) {
        full_price->clear();
    }
}

bool TForm66::validate()
{
    const QString typed = Edit1->text().trimmed();
    // An empty box is refused in both modes with the same message.
    if (typed.isEmpty()) {
        ui::error(this, QStringLiteral("Цена не может быть 0"));
        return false;
    }
    // A price must be above 0: a line received at nothing would pull the
    // item's average cost down.  The server checks it again.
    if (m_mode == Price && sql::toDouble(typed, DataModule6->db_delim) <= 0) {
        ui::error(this, QStringLiteral("Цена не может быть 0"));
        return false;
    }
    if (m_mode == Quantity && !zdb::aboveZero(typed)) {
        ui::error(this, QStringLiteral("Поле «Кол-во»: число должно быть больше нуля"));
        Edit1->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Without an edited id, validate() returns false silently and nothing is written.
    return editedId() != 0;
}

void TForm66::write()
{
    const QString value = sql::number(Edit1->text(), DataModule6->db_delim);
    const QString line = sql::integer(editedId());
    // The mode picks the server function; the value uses the database's decimal delimiter.
    zdb::call(m_mode == Quantity
                     ? QStringLiteral("stk_purchase.set_line_cnt(") + line + QStringLiteral(", ") + value + QStringLiteral(")")
                     : QStringLiteral("stk_purchase.set_line_price(") + line + QStringLiteral(", ") + value
                           + QStringLiteral(")"));
}
