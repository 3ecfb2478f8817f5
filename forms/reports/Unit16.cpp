/*
 * Describes the printed workers report and hands out one shared instance of it. The constructor
 * makes the query from the Unit16 statements and sets five columns. It adds a group per worker
 * with a nested group per product, each with its own sums, and a grand total of the pay. The
 * period screen opens the dataset for the period before it previews.
 */
#include "forms/reports/Unit16.h"
#include "forms/reports/texts.h"
#include "data/dataset.h"
#include "data/statements.h"

#include <QPointer>

const zdb::StatementFile Statements("Unit16");

TForm16::TForm16()
{
    setObjectName(QStringLiteral("Form16"));
    t_Report = m_data = zdb::makeQuery(this, "t_Report", Statements);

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
    // The worker group breaks on w_id and shows the trimmed fio as its heading. Its footer sums
    // the pay with two decimals; the product footer sums the quantity and pay with three.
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
    // QPointer turns null when the form is deleted, so the next call builds a new one.
    static QPointer<TForm16> form;
    if (!form)
        form = new TForm16;
    return form;
}
