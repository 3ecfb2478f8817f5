#pragma once
// What the item and process screen tests share: a demo database, the screens,
// answered message boxes and modal screens driven by handlers.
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
#include "tests/support/answers.h"
#include "tests/support/testdb.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace items_test {

// Types text key by key (Cyrillic letters included).
inline void typeKeys(QWidget *w, const QString &text)
{
    for (const QChar ch : text) {
        const Qt::Key key = ch.unicode() < 0x7f ? Qt::Key(ch.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, w, key, QString(ch), Qt::NoModifier);
    }
}

// Clicks the title of the grid column that shows the field.
inline void clickTitle(TDBGrid *grid, const QString &field)
{
    const QVector<GridColumn> columns = grid->gridModel()->gridColumns();
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].field != field)
            continue;
        QHeaderView *h = grid->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(i) + 5, h->height() / 2));
        return;
    }
    QFAIL("no such column");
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

// The plant's demo database with the program's screens, answered through the
// shared Answers: answer is the reply to questions, modal drives a screen by
// its object name every time it shows.
class Fixture : public Answers {
public:
    TestDb *t = nullptr;
    int &answer = defaultReply;
    QHash<QString, Step> &modal = always;

    void start()
    {
        clear();
        t = new TestDb(TestDb::Demo, QStringLiteral("tdb"));
        t->openProgram();
    }

    void stop()
    {
        if (Form1)
            app::destroyForms();
        delete t;
        t = nullptr;
    }

    QString scalar(const QString &sql) const { return t->scalar(sql); }
    int itemId(const QString &marka) const
    {
        return scalar(QStringLiteral("select id from cmn_inventory_items.inventory_items where marka = '%1'").arg(marka)).toInt();
    }
    QStringList texts() const
    {
        QStringList out;
        for (const ui::MessageCall &m : messages)
            out << m.text;
        return out;
    }
};

} // namespace items_test
