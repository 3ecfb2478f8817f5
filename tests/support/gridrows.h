#pragma once
// What a grid shows the user: the texts of one column over its rows, top to
// bottom, as drawn.
#include "ui/grid.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QStringList>
#include <QtTest>

namespace gridrows {

inline int columnOf(TDBGrid *grid, const QString &field)
{
    const QVector<GridColumn> columns = grid->gridModel()->gridColumns();
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].field == field)
            return i;
    return -1;
}

// The column's cell texts, top to bottom.
inline QStringList shown(TDBGrid *grid, const QString &field)
{
    QStringList out;
    const int c = columnOf(grid, field);
    if (c < 0)
        return {QStringLiteral("<no column %1>").arg(field)};
    QAbstractItemModel *m = grid->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->data(m->index(r, c), Qt::DisplayRole).toString();
    return out;
}

// Rows as "a | b" of two columns, top to bottom.
inline QStringList shown(TDBGrid *grid, const QString &field, const QString &other)
{
    const QStringList a = shown(grid, field), b = shown(grid, other);
    QStringList out;
    for (int r = 0; r < a.size() && r < b.size(); ++r)
        out << a[r] + QStringLiteral(" | ") + b[r];
    return out;
}

// Clicks the title of the grid column that shows the field.
inline void clickTitle(TDBGrid *grid, const QString &field)
{
    const int i = columnOf(grid, field);
    QVERIFY2(i >= 0, qPrintable(QStringLiteral("no column %1").arg(field)));
    QHeaderView *h = grid->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(i) + 5, h->height() / 2));
}

} // namespace gridrows
