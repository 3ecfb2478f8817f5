#include "forms/reports/Unit17.h"
#include "forms/reports/texts.h"
#include "data/dataset.h"

#include <QPointer>

namespace {

const char *const Sql =
    "select sum(smena.kol_vo-smena.brak) as kolvo, vid_oper.vid, inventory_items.nom, oper.naimen, smena.color, "
    "round((inventory_items.massa*sum(smena.kol_vo-smena.brak))::numeric,2) as mass "
    "from accounts_dep.smena, accounts_dep.inventory_items, accounts_dep.vid_oper, accounts_dep.oper "
    "where inventory_items.id=smena.i_id and vid_oper.id=oper.vid and oper.id=smena.o_id "
    "and smena.data<:data2 and smena.data>=:data1 "
    "group by inventory_items.nom, smena.color, oper.naimen, vid_oper.vid, inventory_items.massa "
    "order by inventory_items.nom, oper.naimen, vid_oper.vid, smena.color, inventory_items.massa";

} // namespace

TForm17::TForm17()
{
    setObjectName(QStringLiteral("Form17"));
    t_Report = m_data = zdb::makeQuery(this, "t_Report", QString::fromLatin1(Sql));

    using namespace report;
    layout.name = QStringLiteral("Form17");
    layout.caption = QStringLiteral("Отчет по продукции");
    layout.columns = {
        {QStringLiteral("naimen"), QString(), 40, Qt::AlignLeft, QString(), kindText},
        {QStringLiteral("vid"), QString(), 55},
        {QStringLiteral("color"), QString(), 30, Qt::AlignLeft, QString(), colourText},
        {QStringLiteral("mass"), QStringLiteral("Коробки"), 30, Qt::AlignRight},
        {QStringLiteral("kolvo"), QStringLiteral("Количество"), 35, Qt::AlignRight},
    };
    layout.groups = {
        {{QStringLiteral("nom")}, [](const zdb::Query &q) { return q.asString(QStringLiteral("nom")).trimmed(); },
         {QString(), {{QStringLiteral("mass")}, {QStringLiteral("kolvo")}}}},
    };
    layout.total = {QStringLiteral("Итого:"), {{QStringLiteral("mass"), QStringLiteral("#0")}, {QStringLiteral("kolvo")}}};
}

TForm17 *Form17()
{
    static QPointer<TForm17> form;
    if (!form)
        form = new TForm17;
    return form;
}
