/*
 * Describes the printed detailed workers report and hands out one shared instance. Rows are
 * grouped per worker on w_id, headed by the trimmed fio, and the colour is printed as the raw
 * number. The period screen opens the dataset before previewing.
 */
#include "forms/reports/Unit20.h"
#include "forms/reports/texts.h"
#include "data/dataset.h"
#include "data/statements.h"

#include <QPointer>

const zdb::StatementFile Statements("Unit20");

TForm20::TForm20()
{
    setObjectName(QStringLiteral("Form20"));
    w_Report = m_data = zdb::makeQuery(this, "w_Report", Statements);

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
    // The worker footer sums defects, quantity, pay and bonus. One more entry, labelled "Итог:"
    // under the pay column, adds summa and s_prize together: 1200.00 pay and 150.00 bonus give
    // 1350.00.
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
    // The grand total covers defects, quantity and pay only; bonuses are summed per worker alone.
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
