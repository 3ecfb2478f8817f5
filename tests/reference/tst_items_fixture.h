#pragma once
// What the item and process screen tests share besides their base: typing,
// clicks on a grid's titles and cells, what a grid shows.
#include "app/Unit1.h"
#include "app/forms.h"
#include "data/Unit6.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "ui/grid.h"
#include "ui/screen.h"
#include "forms/reference/Unit10.h"
#include "forms/reference/Unit28.h"
#include "forms/reference/Unit29.h"
#include "forms/reference/Unit3.h"
#include "forms/reference/Unit303.h"
#include "forms/reference/Unit33.h"
#include "forms/reference/Unit4.h"
#include "forms/reference/Unit7.h"
#include "forms/reference/Unit8.h"
#include "forms/reference/Unit9.h"
#include "tests/support/gridrows.h"
#include "tests/support/programcase.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace items_test {

using gridrows::clickTitle;
using gridrows::shown;

// Types text key by key (Cyrillic letters included).
inline void typeKeys(QWidget *w, const QString &text)
{
    for (const QChar ch : text) {
        const Qt::Key key = ch.unicode() < 0x7f ? Qt::Key(ch.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, w, key, QString(ch), Qt::NoModifier);
    }
}

// Clicks the "..." cell of the current row.
inline void clickEllipsis(TDBGrid *grid)
{
    const int row = grid->dataset()->recNo() - 1;
    const QModelIndex index = grid->model()->index(row, grid->gridModel()->ellipsisColumn());
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

// The values of one field over the visible rows of a dataset.
inline QStringList column(zdb::Query *ds, const QString &field)
{
    QStringList out;
    for (int r = 0; r < ds->recordCount(); ++r)
        out << ds->cell(r, field).toString();
    return out;
}

// The id of the demo plant's item with this mark.
inline int itemId(const TestDb &t, const QString &marka)
{
    return t.scalar(QStringLiteral("select id from cmn_inventory_items.inventory_items where marka = %1")
                        .arg(zdb::literal(marka))).toInt();
}

} // namespace items_test
