#include "forms/reports/Unit20.h"
#include "forms/reports/texts.h"
#include "data/dataset.h"

#include <QPointer>

namespace {

// Workers are told apart by their id; the bonus is a percentage of the pay
// at the record's own rate.
const char *const Sql =
    "select person.id as w_id, person.s_caption as fio, inventory_items.marka, vid_oper.vid, oper.naimen, "
    "sum(smena.kol_vo) as kolvo, sum(smena.brak) as brk, sum((smena.kol_vo-smena.brak)*smena.cena) as summa, "
    "smena.color, sum(smena.prize*(smena.kol_vo-smena.brak)*smena.cena/100) as s_prize "
    "from cmn_contractor.person person, accounts_dep.inventory_items, accounts_dep.oper, accounts_dep.smena, "
    "accounts_dep.vid_oper "
    "where smena.o_id=oper.id and smena.w_id=person.id and smena.i_id=inventory_items.id and oper.vid=vid_oper.id "
    "and smena.data<:data2 and smena.data>=:data1 "
    "group by person.id, person.s_caption, inventory_items.marka, vid_oper.vid, oper.naimen, smena.color "
    "order by person.s_caption, person.id, inventory_items.marka, vid_oper.vid, oper.naimen, smena.color";

} // namespace

TForm20::TForm20()
{
    setObjectName(QStringLiteral("Form20"));
    w_Report = m_data = zdb::makeQuery(this, "w_Report", QString::fromLatin1(Sql));

    using namespace report;
    layout.name = QStringLiteral("Form20");
    layout.caption = QStringLiteral("Детальный отчет по рабочим");
    layout.columns = {
        {QStringLiteral("marka"), QString(), 46},
        {QStringLiteral("vid"), QString(), 26},
        {QStringLiteral("color"), QString(), 10, Qt::AlignRight},
        {QStringLiteral("naimen"), QString(), 34, Qt::AlignLeft, QString(), kindText},
        {QStringLiteral("brk"), QStringLiteral("Брак"), 12, Qt::AlignRight},
        {QStringLiteral("kolvo"), QStringLiteral("Количество"), 22, Qt::AlignRight},
        {QStringLiteral("summa"), QStringLiteral("Сумма"), 22, Qt::AlignRight, QStringLiteral("#0.00")},
        {QStringLiteral("s_prize"), QStringLiteral("Премия"), 18, Qt::AlignRight, QStringLiteral("#0.00")},
    };
    layout.groups = {
        {{QStringLiteral("w_id")}, [](const zdb::Query &q) { return q.asString(QStringLiteral("fio")).trimmed(); },
         {QString(),
          {{QStringLiteral("brk")},
           {QStringLiteral("kolvo")},
           {QStringLiteral("summa"), QStringLiteral("#0.00")},
           {QStringLiteral("s_prize"), QStringLiteral("#0.00")},
           {QStringLiteral("summa"), QStringLiteral("#0.00"), {QStringLiteral("summa"), QStringLiteral("s_prize")},
            QStringLiteral("Итог:"), 1}}}},
    };
    layout.total = {QStringLiteral("Итого:"),
                    {{QStringLiteral("brk")}, {QStringLiteral("kolvo")}, {QStringLiteral("summa"), QStringLiteral("#0.00")}}};
}

TForm20 *Form20()
{
    static QPointer<TForm20> form;
    if (!form)
        form = new TForm20;
    return form;
}
