/*
 * Describes the printed products report and hands out one shared instance. Its single group breaks
 * on nom, is headed by the trimmed product name, and sums the boxes (mass) and the quantity. The
 * period screen opens the dataset before previewing.
 */
#include "forms/reports/Unit17.h"
#include "forms/reports/texts.h"
#include "data/dataset.h"
#include "data/statements.h"

#include <QPointer>

const zdb::StatementFile Statements("Unit17");

TForm17::TForm17()
{
    setObjectName(QStringLiteral("Form17"));
    t_Report = m_data = zdb::makeQuery(this, "t_Report", Statements);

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
    // The grand total shows the mass sum with no decimals, while the quantity keeps the default
    // format.
    layout.total = {QStringLiteral("Итого:"), {{QStringLiteral("mass"), QStringLiteral("#0")}, {QStringLiteral("kolvo")}}};
}

TForm17 *Form17()
{
    // Null again after the form is deleted, which makes the next call rebuild it.
    static QPointer<TForm17> form;
    if (!form)
        form = new TForm17;
    return form;
}
