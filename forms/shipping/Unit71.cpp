/*
 * Asks for a quantity and a finished-goods warehouse for one request line. ask stores the limit,
 * proposes a quantity, opens the stock query for the product and colour, and shows the form
 * modally. validate checks the quantity against the limit and against the chosen warehouse's free
 * stock, and it is the only place m_choice is set. ask hands that choice back and resets it, so a
 * cancelled dialog returns nothing.
 */
#include "forms/shipping/Unit71.h"
#include "data/Unit6.h"
#include "data/dataset.h"
#include "data/statements.h"
#include "ui/grid.h"
#include "ui/numberedit.h"
#include "data/sqltext.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TForm71 *Form71 = nullptr;
const zdb::StatementFile Statements("Unit71");

namespace {

// The free quantity the list shows for the chosen warehouse.
double freeIn(const zdb::Query *list, const QVariant &warehouse)
{
    // Linear scan for the first row with the chosen id_stock; a warehouse not in the list, or no
    // choice at all, counts as 0 free.
    for (int r = 0; r < list->recordCount(); ++r)
        if (zdb::cellInteger(list->cell(r, QStringLiteral("id_stock"))) == warehouse.toLongLong())
            return zdb::cellFloat(list->cell(r, QStringLiteral("cnt")));
    return 0;
}

} // namespace

TForm71::TForm71(QWidget *parent) : TEditor(parent)
{
    instance(Form71, "Form71", QStringLiteral("Ввод количества (71)"));

    stock = zdb::makeQuery(this, "stock", Statements);

    EditorField warehouse = lookupField("cb_stock", QStringLiteral("Склад отгрузки ГП:"), QString(), stock,
                                        QStringLiteral("s_full_caption"));
    // The box's key is the query's id_stock column, which validate and freeIn compare against.
    warehouse.keyField = QStringLiteral("id_stock");

    EditorSpec spec;
    spec.groupTitle = QStringLiteral("Заявка на отгрузку №");
    spec.fields = {
        numberField("Edit1", QStringLiteral("Количество:"), QString()).into(Edit1)
            .limitedBy(QStringLiteral("stk_stocks.spec_out"), QStringLiteral("cnt_gds")).aboveZero(),
        warehouse.into(cb_stock),
        labelField("Label4", QStringLiteral("Итого:"), QString()).into(Label4),
    };
    spec.size = QSize(780, 180);
    buildEditor(spec);
    ui::makeNumberEdit(Edit1);

    Button3 = new QPushButton(QStringLiteral("..."), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setAccessibleName(QStringLiteral("Склады"));
    Button3->setFixedWidth(28);
    Button3->setAutoDefault(false);
    // The warehouses holding the product are all in the list.
    Button3->setEnabled(false);
    static_cast<QGridLayout *>(GroupBox1->layout())->addWidget(Button3, 1, 2);
}

std::optional<TForm71::Choice> TForm71::ask(qint64 item, qint64 colour, double need, const QString &proposed)
{
    m_need = need;
    m_choice.reset();
    Edit1->setText(proposed);
    openStock(item, colour);
    ShowModal();
    // exchange returns the choice and empties m_choice in one step, so the next ask starts clean.
    return std::exchange(m_choice, std::nullopt);
}

void TForm71::openStock(qint64 item, qint64 colour)
{
    // Closed first so the new parameters take effect on open; the box and total are cleared so
    // nothing from the previous line is kept.
    stock->close();
    stock->setParam(QStringLiteral("id_ii"), item);
    stock->setParam(QStringLiteral("id_ral"), colour);
    stock->open();
    cb_stock->setKeyValue(QVariant());
    Label4->clear();
}

double TForm71::quantity() const { return sql::toDouble(Edit1->text().trimmed(), DataModule6->db_delim); }

bool TForm71::validate()
{
    // A number above zero by now: the base checked the box.
    const double n = quantity();
    // With need 4.5, typing 5 fails here, while 4.5 passes.
    if (n > m_need) {
        ui::error(this, QStringLiteral("Количество не может быть больше потребности"));
        return false;
    }
    // The chosen warehouse must hold it free, not all of them together.
    const QVariant chosen = cb_stock->keyValue();
    // If warehouse A has 3 free and B has 10, asking for 4 from A fails even though 13 are free in
    // all.
    if (freeIn(stock, chosen) < n) {
        ui::error(this, QStringLiteral("Недостаточно ресурсов!"));
        return false;
    }
    m_choice = Choice{Edit1->text().trimmed(), chosen.toLongLong()};
    return true;
}
