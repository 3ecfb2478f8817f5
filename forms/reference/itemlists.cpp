/*
 * Helpers shared by the two item lists: a delegate that passes string cell values through
 * ui::shownNumber, the two sortable titles, and the history fields shown by name.
 */
#include "forms/reference/itemlists.h"
#include "ui/grid.h"
#include "ui/listscreen.h"
#include "ui/numberedit.h"

QString PlainNumberDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    // Only string values go through shownNumber; any other type keeps the default formatting.
    if (value.typeId() == QMetaType::QString)
        return ui::shownNumber(value.toString());
    return QStyledItemDelegate::displayText(value, locale);
}

void showPlainNumbers(TDBGrid *grid, const QStringList &fields)
{
    // One delegate, parented to the grid, serves every matching column.
    auto *delegate = new PlainNumberDelegate(grid);
    const QVector<GridColumn> columns = grid->gridModel()->gridColumns();
    // Columns are matched by field name at their grid index; a field the grid lacks is simply
    // skipped.
    for (int i = 0; i < columns.size(); ++i)
        if (fields.contains(columns[i].field))
            grid->setItemDelegateForColumn(i, delegate);
}


QVector<TitleSort> itemTitleSorts()
{
    // marka is paired with the order s_nom ASC, and s_nom with marka ASC.
    return {{QStringLiteral("marka"), QStringLiteral("s_nom ASC")}, {QStringLiteral("s_nom"), QStringLiteral("marka ASC")}};
}

QHash<QString, QString> itemHistoryFields()
{
    return {{QStringLiteral("id_nom"), QStringLiteral("s_nom")},
            {QStringLiteral("id_msm"), QStringLiteral("s_identification")},
            {QStringLiteral("ral"), QStringLiteral("s_ral")},
            {QStringLiteral("id_type"), QStringLiteral("s_type")}};
}
