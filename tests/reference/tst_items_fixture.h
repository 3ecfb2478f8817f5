#pragma once
// What the item and process screen tests share: a demo database, the screens,
// answered message boxes and modal screens driven by handlers.
#include "app/Unit1.h"
#include "app/forms.h"
#include "data/Unit6.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "data/grid.h"
#include "data/screen.h"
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

class Fixture {
public:
    TestDb *t = nullptr;
    QList<ui::MessageCall> messages;
    int answer = QMessageBox::Yes;   // to questions; other boxes get OK
    QHash<QString, std::function<void(QDialog *)>> modal;   // by the screen's objectName; the screen closes after it
    QStringList shown;                                   // screens shown, in order

    void start()
    {
        messages.clear();
        shown.clear();
        modal.clear();
        answer = QMessageBox::Yes;
        t = new TestDb(TestDb::Demo, QStringLiteral("tdb"));
        app::createForms(false);
        DataModule6->ADO_DB->setConnectionString(t->connectionString());
        DataModule6->ADO_DB->open();
        DataModule6->db_delim = t->scalar(QStringLiteral("select delim from ver"));
        // The start-up creates the screens once it knows them; until then the tests do.
        if (!Form3) new TForm3;
        if (!Form4) new TForm4;
        if (!Form7) new TForm7;
        if (!Form8) new TForm8;
        if (!Form9) new TForm9;
        if (!Form10) new TForm10;
        if (!Form28) new TForm28;
        if (!Form29) new TForm29;
        if (!Form33) new TForm33;
        if (!Form303) new TForm303;
        ui::setMessageHandler([this](const ui::MessageCall &m) {
            messages << m;
            return m.icon == ui::Icon::Question ? answer : int(QMessageBox::Ok);
        });
        ui::setModalHandler([this](QDialog *d) {
            shown << d->objectName();
            const auto f = modal.value(d->objectName());
            if (f)
                f(d);
            return int(QDialog::Rejected);
        });
    }

    void stop()
    {
        ui::clearModalHandler();
        ui::clearMessageHandler();
        delete Form303;
        delete Form33;
        delete Form29;
        delete Form28;
        delete Form10;
        delete Form9;
        delete Form8;
        delete Form7;
        delete Form4;
        delete Form3;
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
