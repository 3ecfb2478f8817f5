#include "forms/reports/Unit16.h"
#include "forms/reports/texts.h"
#include "data/dataset.h"

#include <QPointer>

namespace {

// Workers are told apart by their id, not by their names.
const char *const Sql =
    "select person.id as w_id, person.s_caption as fio, sum(smena.kol_vo-smena.brak) as kolvo, "
    "sum((smena.kol_vo-smena.brak)*smena.cena) as summa, vid_oper.vid, inventory_items.nom, oper.naimen, smena.color "
    "from cmn_contractor.person person, accounts_dep.smena, accounts_dep.inventory_items, accounts_dep.vid_oper, "
    "accounts_dep.oper "
    "where smena.w_id=person.id and inventory_items.id=smena.i_id and vid_oper.id=oper.vid and oper.id=smena.o_id "
    "and smena.data<:data2 and smena.data>=:data1 "
    "group by person.id, person.s_caption, inventory_items.nom, oper.naimen, vid_oper.vid, smena.color "
    "order by person.s_caption, person.id, inventory_items.nom, oper.naimen, vid_oper.vid, smena.color";

} // namespace

TForm16::TForm16()
{
    setObjectName(QStringLiteral("Form16"));
    t_Report = m_data = zdb::makeQuery(this, "t_Report", QString::fromLatin1(Sql));

    using namespace report;
    layout.name = QStringLiteral("Form16");
    layout.caption = QStringLiteral("Отчет по рабочим");
    layout.columns = {
        {QStringLiteral("naimen"), QString(), 40, Qt::AlignLeft, QString(), kindText},
        {QStringLiteral("vid"), QString(), 55},
        {QStringLiteral("color"), QString(), 30, Qt::AlignLeft, QString(), colourText},
        {QStringLiteral("kolvo"), QStringLiteral("Количество"), 30, Qt::AlignRight},
        {QStringLiteral("summa"), QStringLiteral("Сумма"), 35, Qt::AlignRight, QStringLiteral("#0.000")},
    };
    layout.groups = {
        {{QStringLiteral("w_id")}, [](const zdb::Query &q) { return q.asString(QStringLiteral("fio")).trimmed(); },
         {QString(), {{QStringLiteral("summa"), QStringLiteral("#0.00")}}}},
        {{QStringLiteral("nom")}, [](const zdb::Query &q) { return q.asString(QStringLiteral("nom")).trimmed(); },
         {QString(), {{QStringLiteral("kolvo")}, {QStringLiteral("summa"), QStringLiteral("#0.000")}}}},
    };
    layout.total = {QStringLiteral("Итого:"), {{QStringLiteral("summa"), QStringLiteral("#0.00")}}};
}

TForm16 *Form16()
{
    static QPointer<TForm16> form;
    if (!form)
        form = new TForm16;
    return form;
}
