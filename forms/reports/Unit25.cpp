/*
 * Describes the printed report per production request and hands out one shared instance. Rows are
 * grouped on the pair of request number and product, so each product of a request gets its own
 * block and footer. The nomenclature column carries the mass sum in the footers. The period screen
 * opens the dataset before previewing.
 */
#include "forms/reports/Unit25.h"
#include "forms/reports/texts.h"
#include "data/dataset.h"
#include "data/statements.h"

#include <QPointer>

const zdb::StatementFile Statements("Unit25");

TForm25::TForm25()
{
    setObjectName(QStringLiteral("Form25"));
    i_Report = m_data = zdb::makeQuery(this, "i_Report", Statements);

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
             // For request 15 and product A the heading reads "Заявка № 15 — A".
             return QStringLiteral("Заявка № %1 — %2")
                 .arg(q.asString(QStringLiteral("s_number")).trimmed(), q.asString(QStringLiteral("nom")).trimmed());
         },
         {QString(), sums}},
    };
    // The grand total uses the same sums as each group footer.
    layout.total = {QStringLiteral("Итого:"), sums};
}

TForm25 *Form25()
{
    static QPointer<TForm25> form;
    if (!form)
        form = new TForm25;
    return form;
}
