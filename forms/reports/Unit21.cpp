#include "forms/reports/Unit21.h"
#include "forms/reports/texts.h"
#include "data/dataset.h"

#include <QPointer>

namespace {

// Per product (its nomenclature) and item: the quantity made with its
// defects, the pay, and the mass of what was made.
const char *const Sql =
    "select inventory_items.nom, inventory_items.marka, vid_oper.vid, oper.naimen, smena.color, "
    "sum(smena.kol_vo) as kolvo, sum(smena.brak) as brk, sum((smena.kol_vo-smena.brak)*smena.cena) as summa, "
    "round((inventory_items.massa*sum(smena.kol_vo))::numeric,2) as mass "
    "from accounts_dep.smena, accounts_dep.inventory_items, accounts_dep.oper, accounts_dep.vid_oper "
    "where smena.i_id=inventory_items.id and smena.o_id=oper.id and oper.vid=vid_oper.id "
    "and smena.data<:data2 and smena.data>=:data1 "
    "group by inventory_items.nom, inventory_items.marka, inventory_items.id, inventory_items.massa, vid_oper.vid, "
    "oper.naimen, smena.color "
    "order by inventory_items.nom, inventory_items.marka, inventory_items.id, vid_oper.vid, oper.naimen, smena.color";

} // namespace

TForm21::TForm21()
{
    setObjectName(QStringLiteral("Form21"));
    d_Report = m_data = zdb::makeQuery(this, "d_Report", QString::fromLatin1(Sql));

    using namespace report;
    layout.name = QStringLiteral("Form21");
    layout.caption = QStringLiteral("Детальный отчет по продукции");
    layout.columns = {
        {QStringLiteral("marka"), QString(), 48},
        {QStringLiteral("vid"), QString(), 26},
        {QStringLiteral("color"), QString(), 10, Qt::AlignRight},
        {QStringLiteral("naimen"), QString(), 34, Qt::AlignLeft, QString(), kindText},
        {QStringLiteral("brk"), QStringLiteral("Брак"), 12, Qt::AlignRight},
        {QStringLiteral("mass"), QStringLiteral("Коробки"), 20, Qt::AlignRight},
        {QStringLiteral("kolvo"), QStringLiteral("Кол-во"), 18, Qt::AlignRight},
        {QStringLiteral("summa"), QStringLiteral("Сумма"), 22, Qt::AlignRight, QStringLiteral("#0.000")},
    };
    const QVector<Total> sums{{QStringLiteral("brk")},
                              {QStringLiteral("mass"), QStringLiteral("#0.00")},
                              {QStringLiteral("kolvo")},
                              {QStringLiteral("summa"), QStringLiteral("#0.00")}};
    layout.groups = {
        {{QStringLiteral("nom")}, [](const zdb::Query &q) { return q.asString(QStringLiteral("nom")).trimmed(); },
         {QString(), sums}},
    };
    layout.total = {QStringLiteral("Итого:"), sums};
}

TForm21 *Form21()
{
    static QPointer<TForm21> form;
    if (!form)
        form = new TForm21;
    return form;
}
