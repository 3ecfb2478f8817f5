#include "forms/reports/Unit15.h"
#include "data/dataset.h"
#include "data/statements.h"

#include <QPointer>
#include <QStringList>

const zdb::StatementFile Statements("Unit15");

namespace {

// Hours per worker and day summed over the shifts and kinds of the month;
// the worker is the person whose id the timesheet rows carry.
QString tabelSql()
{
    QStringList days;
    for (int d = 1; d <= 31; ++d)
        days << QStringLiteral("sum(d%1) as sd%1").arg(d);
    return Statements("H_Tabel").arg(days.join(QStringLiteral(", ")));
}

// The month's hours of the row, an empty day counting as none.
QString monthTotal(const zdb::Query &q)
{
    qint64 hours = 0;
    for (int d = 1; d <= 31; ++d)
        hours += q.asInteger(QStringLiteral("sd%1").arg(d));
    return QString::number(hours);
}

} // namespace

TForm15::TForm15()
{
    setObjectName(QStringLiteral("Form15"));
    H_Tabel = m_data = zdb::makeQuery(this, "H_Tabel", tabelSql());

    layout.name = QStringLiteral("Form15");
    layout.caption = QStringLiteral("Табель");
    layout.orientation = QPageLayout::Landscape;
    layout.titleCaption = QStringLiteral("Данные за:");
    layout.fontSize = 8;
    layout.columns << report::Column{QStringLiteral("fio"), QString(), 55};
    for (int d = 1; d <= 31; ++d)
        layout.columns << report::Column{QStringLiteral("sd%1").arg(d), QString::number(d), 6.6, Qt::AlignRight};
    layout.columns << report::Column{QStringLiteral("total"), QStringLiteral("Итого"), 14, Qt::AlignRight, QString(),
                                     monthTotal};
}

void TForm15::setTitle(const QString &period)
{
    report::Report::setTitle(period + QStringLiteral(", все смены"));
}

TForm15 *Form15()
{
    static QPointer<TForm15> form;
    if (!form)
        form = new TForm15;
    return form;
}
