#include "forms/reference/itemlists.h"
#include "ui/grid.h"
#include "ui/numberedit.h"

QString PlainNumberDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    if (value.typeId() == QMetaType::QString)
        return ui::shownNumber(value.toString());
    return QStyledItemDelegate::displayText(value, locale);
}

void showPlainNumbers(TDBGrid *grid, const QStringList &fields)
{
    auto *delegate = new PlainNumberDelegate(grid);
    const QVector<GridColumn> columns = grid->gridModel()->gridColumns();
    for (int i = 0; i < columns.size(); ++i)
        if (fields.contains(columns[i].field))
            grid->setItemDelegateForColumn(i, delegate);
}

QString itemTitleSort(const QString &field, const QString &currentSort)
{
    const bool desc = currentSort.contains(QLatin1String("DESC"));
    if (field == QLatin1String("marka"))
        return desc ? QStringLiteral("marka, s_nom ASC") : QStringLiteral("marka DESC, s_nom ASC");
    if (field == QLatin1String("s_nom"))
        return desc ? QStringLiteral("s_nom, marka ASC") : QStringLiteral("s_nom DESC, marka ASC");
    return currentSort;
}
