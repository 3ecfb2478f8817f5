/*
 * Describes the printed detailed products report and hands out one shared instance. Rows are
 * grouped per product on nom, headed by its trimmed name. The period screen opens the dataset
 * before previewing.
 */
#include "forms/reports/Unit21.h"
#include "forms/reports/texts.h"
#include "data/dataset.h"
#include "data/statements.h"

#include <QPointer>

const zdb::StatementFile Statements("Unit21");

TForm21::TForm21()
{
    setObjectName(QStringLiteral("Form21"));
    d_Report = m_data = zdb::makeQuery(this, "d_Report", Statements);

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
    // One list serves both the product footer and the grand total, so both sum the same four
    // columns. The pay is summed with two decimals although its rows print three.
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
    // Rebuilt whenever the earlier form has been deleted, since QPointer is then null.
    if (!form)
        form = new TForm21;
    return form;
}
