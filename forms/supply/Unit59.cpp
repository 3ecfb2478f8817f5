#include "forms/supply/Unit59.h"
#include "data/dataset.h"
#include "data/statements.h"

#include <QPushButton>
#include <cmath>

TForm59 *Form59 = nullptr;
const zdb::StatementFile Statements("Unit59");

namespace {

// What is to be bought, as a whole number: above 0 buy, below 0 surplus.
qint64 toBuy(const zdb::Query &q, int row)
{
    return std::llround(zdb::cellFloat(q.cell(row, QStringLiteral("gds_need"))));
}

} // namespace

// "Купить" is the need less the stock written out in full: the server does
// not let one output column refer to another by its alias.
QString TForm59::gdsNeededSql()
{
    return Statements("gds_needed").arg(Statements("stock_of_material"));
}

TForm59::TForm59(QWidget *parent) : TListScreen(parent)
{
    instance(Form59, "Form59", QStringLiteral("Потребность ТМЦ (59)"));

    gds_needed = zdb::makeQuery(this, "gds_needed", gdsNeededSql());

    ListSpec spec;
    spec.dataset = gds_needed;
    spec.gridCaption = QStringLiteral("Потребность ТМЦ");
    spec.columns = {{QStringLiteral("marka"), QStringLiteral("ТМЦ"), 300},
                    {QStringLiteral("all_gds_need"), QStringLiteral("Общая потреб."), 110, 2},
                    {QStringLiteral("gds_stk"), QStringLiteral("На складах"), 110, 2},
                    {QStringLiteral("gds_need"), QStringLiteral("Купить"), 110, 2}};
    spec.initialSort = QStringLiteral("marka");
    spec.add = {"Button1", QStringLiteral("Новая заявка")};
    spec.change = {};
    spec.remove = {};
    spec.size = QSize(680, 460);
    buildList(spec);

    DBGridEh1 = grid();
    Button1->hide();
    exitBtn->setDefault(true);
    DBGridEh1->setRowColor([](const zdb::Query &q, int row) {
        const qint64 n = toBuy(q, row);
        return n > 0 ? QColor(255, 238, 238) : n < 0 ? QColor(238, 255, 238) : QColor();
    });
    DBGridEh1->setRowTextColor([](const zdb::Query &q, int row) {
        const qint64 n = toBuy(q, row);
        return n > 0 ? QColor(128, 0, 0) : n < 0 ? QColor(0, 128, 0) : QColor();
    });
}
