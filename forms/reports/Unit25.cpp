#include "forms/reports/Unit25.h"
#include "forms/reports/texts.h"
#include "data/dataset.h"

#include <QPointer>

namespace {

// A group is one request's work on one product: it breaks on the request
// and the nomenclature together.
const char *const Sql =
    "select inventory_items.marka, vid_oper.vid, oper.naimen, inventory_items.nom, sum(smena.kol_vo) as kolvo, "
    "sum(smena.brak) as brk, sum((smena.kol_vo-smena.brak)*smena.cena) as summa, smena.color, "
    "round((inventory_items.massa*sum(smena.kol_vo))::numeric,2) as mass, doc_in.s_number "
    "from accounts_dep.inventory_items, accounts_dep.oper, accounts_dep.smena, accounts_dep.vid_oper, "
    "mnf_doc.doc doc_in "
    "where smena.o_id=oper.id and smena.i_id=inventory_items.id and oper.vid=vid_oper.id "
    "and smena.data<:data2 and smena.data>=:data1 and doc_in.id=smena.id_doc "
    "group by doc_in.id, doc_in.s_number, inventory_items.nom, inventory_items.marka, vid_oper.vid, oper.naimen, "
    "smena.color, inventory_items.massa "
    "order by doc_in.id, inventory_items.nom, inventory_items.marka, vid_oper.vid, oper.naimen, smena.color";

} // namespace

TForm25::TForm25()
{
    setObjectName(QStringLiteral("Form25"));
    i_Report = m_data = zdb::makeQuery(this, "i_Report", QString::fromLatin1(Sql));

    using namespace report;
    layout.name = QStringLiteral("Form25");
    layout.caption = QStringLiteral("Детальный отчет по заявкам");
    layout.columns = {
        {QStringLiteral("marka"), QString(), 44},
        {QStringLiteral("vid"), QString(), 24},
        {QStringLiteral("color"), QString(), 10, Qt::AlignRight},
        {QStringLiteral("naimen"), QString(), 34, Qt::AlignLeft, QString(), kindText},
        {QStringLiteral("brk"), QStringLiteral("Брак"), 12, Qt::AlignRight},
        {QStringLiteral("nom"), QStringLiteral("Номенкл."), 26},
        {QStringLiteral("kolvo"), QStringLiteral("Кол-во"), 18, Qt::AlignRight},
        {QStringLiteral("summa"), QStringLiteral("Сумма"), 22, Qt::AlignRight, QStringLiteral("#0.000")},
    };
    // The mass has no column of its own: its sum stands under the nomenclature.
    const QVector<Total> sums{{QStringLiteral("brk")},
                              {QStringLiteral("nom"), QStringLiteral("#0.00"), {QStringLiteral("mass")}},
                              {QStringLiteral("kolvo")},
                              {QStringLiteral("summa"), QStringLiteral("#0.00")}};
    layout.groups = {
        {{QStringLiteral("s_number"), QStringLiteral("nom")},
         [](const zdb::Query &q) {
             return QStringLiteral("Заявка № %1 — %2")
                 .arg(q.asString(QStringLiteral("s_number")).trimmed(), q.asString(QStringLiteral("nom")).trimmed());
         },
         {QString(), sums}},
    };
    layout.total = {QStringLiteral("Итого:"), sums};
}

TForm25 *Form25()
{
    static QPointer<TForm25> form;
    if (!form)
        form = new TForm25;
    return form;
}
