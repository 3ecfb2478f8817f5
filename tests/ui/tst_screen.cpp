// The screen base and the data-aware controls through real widgets over a
// real database: grid and dataset following each other, lookups, the search
// box, and the message and modal seams the screen tests rely on.
#include "ui/action.h"
#include "data/dataset.h"
#include "ui/grid.h"
#include "ui/numberedit.h"
#include "ui/screen.h"
#include "tests/support/answers.h"
#include "tests/support/testdb.h"

#include <QClipboard>
#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Background that rowColourRule and cellsAreDrawnAsTheStyleDrawsThem expect for coloured rows.
const QColor Pink(255, 238, 238);

// The four departments inserted in initTestCase, in id order.
void openList(zdb::Query &q)
{
    q.setSql("select id, s_caption from cmn_department.department order by id");
    q.open();
}

// Types text key by key, Cyrillic letters included.
void typeText(QWidget *w, const QString &text)
{
    for (const QChar ch : text) {
        // Latin characters get a real key code and others Qt::Key_unknown; the text of the event
        // carries the character either way.
        const Qt::Key key = ch.unicode() < 0x7f ? Qt::Key(ch.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, w, key, QString(ch), Qt::NoModifier);
    }
}

// Viewport coordinates of a cell's middle, as QTest mouse clicks into grid.viewport() need them.
QPoint cellCenter(const TDBGrid &grid, int row, int column)
{
    return grid.visualRect(grid.model()->index(row, column)).center();
}

// A screen with two edits (Edit1 second in the focus order), OK and Cancel.
class SampleScreen : public TScreen {
public:
    // Edit2 is created and laid out first. Only Edit1 gets an object name, and the modal tests
    // expect it, not Edit2, to hold the focus when the screen is shown.
    QLineEdit *Edit2 = new QLineEdit(this);
    QLineEdit *Edit1 = new QLineEdit(this);
    QPushButton *Button1 = new QPushButton(QStringLiteral("OK"), this);
    QPushButton *Button2 = new QPushButton(QStringLiteral("Отмена"), this);
    // Counts of each hook call and cancel click, which the modal tests read after ShowModal
    // returns.
    int shown = 0, activated = 0, closed = 0, cancelClicks = 0;
    // When not empty, FormShow throws a DbError with this text; hookErrorsAreShown expects it
    // shown as an error.
    QString failInShow;

    // With cancelCloses false, Button2 only counts its clicks. Escape then clicks it without
    // closing the screen.
    explicit SampleScreen(bool cancelCloses = true)
    {
        Edit1->setObjectName(QStringLiteral("Edit1"));
        auto *box = new QVBoxLayout(this);
        for (QWidget *w : {static_cast<QWidget *>(Edit2), static_cast<QWidget *>(Edit1),
                           static_cast<QWidget *>(Button1), static_cast<QWidget *>(Button2)})
            box->addWidget(w);
        connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
        connect(Button2, &QPushButton::clicked, this, [this] { ++cancelClicks; });
        if (cancelCloses)
            connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
        // The screen's Escape clicks this button (see modalSeam).
        setCancelButton(Button2);
        finishLayout();
    }
    void FormShow() override
    {
        ++shown;
        if (!failInShow.isEmpty())
            throw zdb::DbError(failInShow);
    }
    // The base is still called, so TScreen's own activation work runs along with the count.
    void FormActivate() override
    {
        ++activated;
        TScreen::FormActivate();
    }
    void FormClose() override { ++closed; }
};

} // namespace

// Tests for the screen base and data-aware widgets. The database and its four departments are made
// once in initTestCase and dropped in cleanupTestCase.
class TstScreen : public QObject {
    Q_OBJECT
    TestDb *t = nullptr;

private slots:
    // The keyboard: Enter presses the button that has the focus; F10 takes
    // the keyboard to the menu bar; Tab follows the controls in reading order,
    // controls added after the layout included; Enter on a list row does what
    // its double click does.
    void keyboard()
    {
        TScreen screen;
        auto *bar = new QMenuBar(&screen);
        // A non-native menu bar stays a widget inside the screen, so F10 can be checked through
        // activeAction().
        bar->setNativeMenuBar(false);
        QMenu *menu = bar->addMenu("&Склады");
        menu->addAction("Движение");
        auto *box = new QVBoxLayout(&screen);
        box->setMenuBar(bar);
        auto *grid = new QGridLayout;
        box->addLayout(grid);
        auto *first = new QLineEdit(&screen);
        auto *second = new QLineEdit(&screen);
        grid->addWidget(first, 0, 0);
        grid->addWidget(second, 1, 0);
        // Buttons as the screens make them: not the window's default.
        const auto button = [&](const QString &caption) {
            auto *b = new QPushButton(caption, &screen);
            b->setAutoDefault(false);
            return b;
        };
        QPushButton *ok = button("Запись");
        QPushButton *cancel = button("Отмена");
        ok->setDefault(true);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
        box->addLayout(buttons);
        // Added last, placed beside the first box: a picker's "...".
        QPushButton *pick = button("...");
        // Created last but placed beside the first box. The focus chain checked below must follow
        // that reading order: first, "...", second, Запись.
        grid->addWidget(pick, 0, 1);
        int okClicks = 0, cancelClicks = 0;
        QObject::connect(ok, &QPushButton::clicked, [&] { ++okClicks; });
        QObject::connect(cancel, &QPushButton::clicked, [&] { ++cancelClicks; });
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));

        QCOMPARE(first->nextInFocusChain(), static_cast<QWidget *>(pick));
        QCOMPARE(pick->nextInFocusChain(), static_cast<QWidget *>(second));
        QCOMPARE(second->nextInFocusChain(), static_cast<QWidget *>(ok));

        // Return on the focused Отмена clicks Отмена, not the default button Запись.
        cancel->setFocus();
        QTest::keyClick(cancel, Qt::Key_Return);
        QCOMPARE(cancelClicks, 1);
        QCOMPARE(okClicks, 0);

        // F10 opens the menu bar at its first menu.
        QTest::keyClick(&screen, Qt::Key_F10);
        QCOMPARE(bar->activeAction(), menu->menuAction());

        zdb::Query q;
        q.setSql("select 1 as id union all select 2 order by 1");
        q.open();
        TDBGrid rows;
        rows.addColumn("id", "id", 40);
        rows.setDataset(&q);
        int doubleClicks = 0;
        QObject::connect(&rows, &TDBGrid::rowDoubleClicked, [&] { ++doubleClicks; });
        rows.setCurrentIndex(rows.model()->index(1, 0));
        // With nothing connected to enterPressed, Return on a row emits rowDoubleClicked.
        QTest::keyClick(&rows, Qt::Key_Return);
        QCOMPARE(doubleClicks, 1);
        // A list with an Enter of its own keeps it.
        int enters = 0;
        // Once enterPressed has a receiver, Return goes there alone and the double-click count
        // stays at 1.
        QObject::connect(&rows, &TDBGrid::enterPressed, [&] { ++enters; });
        QTest::keyClick(&rows, Qt::Key_Return);
        QCOMPARE(enters, 1);
        QCOMPARE(doubleClicks, 1);
    }

    // A cell too narrow for its text shows the whole of it as a tooltip; one
    // that shows it whole has none.
    void cutTextInATooltip()
    {
        zdb::Query q;
        q.setSql("select 'Готовая продукция из листового металла' as s, 'Цех' as t");
        q.open();
        TDBGrid grid;
        // At 60 px the long text is cut; at 120 px "Цех" fits.
        grid.addColumn("s", "s", 60);
        grid.addColumn("t", "t", 120);
        grid.setDataset(&q);
        grid.resize(400, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const auto tipAt = [&](int column) {
            const QRect cell = grid.visualRect(grid.model()->index(0, column));
            // A ToolTip help event sent to the viewport, as Qt sends one when the mouse rests on a
            // cell; the tip shown, if any, is read from QToolTip.
            QHelpEvent help(QEvent::ToolTip, cell.center(), grid.viewport()->mapToGlobal(cell.center()));
            QApplication::sendEvent(grid.viewport(), &help);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        QCOMPARE(tipAt(1), QString());
        QCOMPARE(tipAt(0), QString("Готовая продукция из листового металла"));
    }

    // The grid lays a cell's text out once where it can: every cell it draws
    // so must come out as the style's own drawing, pixel for pixel, in every
    // state a cell can be in (chosen, current, both, neither), with its
    // colours, bold text, numbers to the right, a text cut short and none.
    void cellsAreDrawnAsTheStyleDrawsThem()
    {
        zdb::Query q;
        // Rows with a long text, a null number, an empty text and a negative number, so the cut,
        // empty and right-aligned cases all come up.
        q.setSql("select * from (values (1, 'Цех окраски', 12.5::numeric, 'Готовая продукция из листового металла'), "
                 "(2, 'Склад сырья', null, ''), (3, '', -7::numeric, 'RAL 9016')) as v(id, s, n, t) order by id");
        q.open();
        // Opens the protected initViewItemOption, to build the same view option the grid itself
        // paints with.
        struct Probe : TDBGrid {
            void option(QStyleOptionViewItem *o) const { initViewItemOption(o); }
        } grid;
        grid.addColumn("s", "Название", 120);
        grid.addColumn("n", "Число", 70);
        grid.addColumn("t", "Текст", 90);
        grid.setDataset(&q);
        // Row 1 pink, row 2's s bold, row 0's n red: the colours and bold go through the model, so
        // the plain delegate draws them the same way.
        grid.setRowColor([](const zdb::Query &, int row) { return row == 1 ? Pink : QColor(); });
        grid.setCellStyle([](const zdb::Query &, int row, const QString &field) {
            CellStyle style;
            if (row == 2 && field == "s")
                style.bold = true;
            if (row == 0 && field == "n")
                style.text = Qt::red;
            return style;
        });
        grid.resize(400, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // The style's own drawing, used as the reference picture.
        QStyledItemDelegate usual;
        int drawn = 0;
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column) {
                const QModelIndex index = grid.model()->index(row, column);
                // Not chosen, chosen, chosen and current, and current only.
                const QStyle::State states[] = {QStyle::State_None, QStyle::State_Selected,
                                                QStyle::State_Selected | QStyle::State_HasFocus, QStyle::State_HasFocus};
                for (const QStyle::State state : states) {
                    QStyleOptionViewItem opt;
                    grid.option(&opt);
                    // The cell's size at the origin, so the option fits the image and both
                    // delegates draw into the same rectangle.
                    opt.rect = QRect(QPoint(0, 0), grid.visualRect(index).size());
                    // The view's own chosen and focus bits are cleared before the state under test
                    // is set.
                    opt.state = (opt.state & ~(QStyle::State_Selected | QStyle::State_HasFocus)) | state;
                    const auto draw = [&](const QAbstractItemDelegate &delegate) {
                        // Both pictures start from the same white image, so any pixel either
                        // delegate draws differently shows up.
                        QImage image(opt.rect.size(), QImage::Format_ARGB32_Premultiplied);
                        image.fill(Qt::white);
                        QPainter painter(&image);
                        delegate.paint(&painter, opt, index);
                        return image;
                    };
                    QVERIFY2(draw(*grid.itemDelegate()) == draw(usual),
                             qPrintable(QString("row %1, column %2, state %3").arg(row).arg(column).arg(int(state))));
                    ++drawn;
                }
            }
        // 3 rows × 3 columns × 4 states = 36 drawings.
        QCOMPARE(drawn, 36);
    }

    // Pasted text passes the same filter as typed text, whichever way it is
    // pasted: spaces and words around the number are dropped, a text whose
    // number dropping would change is refused.
    void numberBoxFiltersPastedText_data()
    {
        QTest::addColumn<bool>("dotToComma");
        QTest::addColumn<int>("how");   // 0 paste(), 1 Ctrl+V, 2 Shift+Insert
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The word after the number is dropped: "12,5 руб." shows "12,5".
        QTest::newRow("paste") << false << 0 << "12,5 руб." << "" << "12,5";
        QTest::newRow("Ctrl+V") << false << 1 << "x12,5x" << "" << "12,5";
        // The space inside the number is dropped: "1 500,5" shows "1500,5".
        QTest::newRow("Shift+Insert") << false << 2 << "1 500,5" << "" << "1500,5";
        // With dotToComma the point becomes a comma: "1.5 кг" shows "1,5".
        QTest::newRow("dot to comma") << true << 1 << "1.5 кг" << "" << "1,5";
        // Dropping the a would turn "12a,5" into another number, so the paste is refused and the
        // typed "3" stays.
        QTest::newRow("letters inside") << false << 1 << "12a,5" << "3" << "3";
        // "1e9" is refused, and the box stays empty.
        QTest::newRow("an exponent") << false << 1 << "1e9" << "" << "";
        // A minus sign is refused; the typed "7" stays.
        QTest::newRow("a sign") << false << 1 << "-3" << "7" << "7";
        // The letters around the 3 are dropped and the 3 goes in at the cursor after the typed
        // "7".
        QTest::newRow("into typed text") << false << 1 << "a3b" << "7" << "73";
        // how -1 pastes nothing: only the typed "4q.2" is filtered, to "4.2".
        QTest::newRow("typed letters") << false << -1 << "" << "4q.2" << "4.2";
    }
    void numberBoxFiltersPastedText()
    {
        QFETCH(bool, dotToComma);
        QFETCH(int, how);
        QFETCH(QString, clip);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QLineEdit edit;
        ui::makeNumberEdit(&edit, dotToComma);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        edit.setFocus();
        // Typed first, so a paste goes in at the cursor after the typed text.
        QTest::keyClicks(&edit, typed);
        QApplication::clipboard()->setText(clip);
        if (how == 0)
            edit.paste();
        else if (how == 1)
            QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        else if (how == 2)
            QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(edit.text(), shown);
    }

    void initTestCase()
    {
        t = new TestDb(TestDb::Schema);
        // Inserted in this order; the tests that reach rows by position expect "Центр" at record 2
        // and "Склад" at record 3.
        t->exec("insert into cmn_department.department(s_caption) values('Цех 1'), ('Центр'), ('Склад'), ('Склад ''Север''')");
    }
    void cleanupTestCase()
    {
        delete t;
        t = nullptr;
    }
    void init()
    {
        // Every message box is answered Ok unless a test sets its own handler, and the log starts
        // empty for each test.
        ui::setMessageHandler([](const ui::MessageCall &) { return int(QMessageBox::Ok); });
        ui::clearMessageLog();
    }
    void cleanup()
    {
        // Handlers set inside a test go away with it, so the next test starts without them.
        ui::clearModalHandler();
        ui::clearMessageHandler();
        ui::clearMessageLog();
    }

    // ------------------------------------------------------------ grid

    void gridAndDatasetFollowEachOther()
    {
        zdb::Query q;
        openList(q);
        TDBGrid grid;
        grid.setObjectName("DBGridEh1");
        grid.addColumn("id", "Код", 40);
        grid.addColumn("s_caption", "Название", 150);
        grid.setDataset(&q);
        grid.resize(300, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QCOMPARE(grid.model()->rowCount(), 4);
        QCOMPARE(grid.model()->headerData(1, Qt::Horizontal).toString(), QString("Название"));
        QCOMPARE(grid.currentIndex().row(), 0);

        // recNo counts from 1: record 3 is grid row 2, which becomes current and selected.
        q.setRecNo(3);
        QCOMPARE(grid.currentIndex().row(), 2);
        QVERIFY(grid.selectionModel()->isRowSelected(2, QModelIndex()));

        // A click on row 1 moves the dataset to record 2, "Центр"; Down then moves it to record 3.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(grid, 1, 1));
        QCOMPARE(q.recNo(), 2);
        QCOMPARE(q.asString("s_caption"), QString("Центр"));
        QTest::keyClick(&grid, Qt::Key_Down);
        QCOMPARE(q.recNo(), 3);

        // New rows (a client-side sort here) keep the widths and follow the dataset.
        q.setSort("s_caption DESC");
        QCOMPARE(grid.columnWidth(1), 150);
        // Sorted descending, "Цех 1" comes first and the grid's current row is 0.
        QCOMPARE(grid.currentIndex().row(), 0);
        QCOMPARE(grid.model()->index(0, 1).data().toString(), QString("Цех 1"));
    }

    // A column is never narrower than its title.
    void columnFitsItsTitle()
    {
        zdb::Query q;
        q.setSql("select date '2026-12-05' as d_in, 1 as n");
        q.open();
        TDBGrid grid;
        // 40 px is less than the title needs, so the column is widened; "N" fits and keeps its 40
        // px.
        grid.addColumn("d_in", "Дата поставки", 40);
        grid.addColumn("n", "N", 40);
        grid.setDataset(&q);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // The title is measured in bold; the column must be wider than that measure.
        QFont bold = grid.horizontalHeader()->font();
        bold.setBold(true);
        QVERIFY(grid.columnWidth(0) > QFontMetrics(bold).horizontalAdvance("Дата поставки"));
        QCOMPARE(grid.columnWidth(1), 40);
    }

    void gridScrollsToTheDatasetRowOnALongList()
    {
        zdb::Query q;
        q.setSql("select g as id, 'Строка ' || g as s_caption from generate_series(1, 50000) g");
        q.open();
        TDBGrid grid;
        grid.addColumn("s_caption", "Название", 150);
        grid.setDataset(&q);
        grid.resize(300, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // Record 40000 is grid row 39999, and the grid scrolls until that row is in view.
        q.setRecNo(40000);
        QCOMPARE(grid.currentIndex().row(), 39999);
        QVERIFY(grid.viewport()->rect().contains(cellCenter(grid, 39999, 0)));
    }

    void gridSignals()
    {
        zdb::Query q;
        openList(q);
        TDBGrid grid;
        grid.addColumn("id", "Код", 40);
        grid.addColumn("s_caption", "Название", 150);
        // The ellipsis button adds a third model column, 20 px wide.
        grid.setEllipsisButton(true);
        grid.setDataset(&q);
        grid.resize(300, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QSignalSpy titles(&grid, &TDBGrid::titleClick);
        QSignalSpy ellipsis(&grid, &TDBGrid::ellipsisClicked);
        QSignalSpy doubles(&grid, &TDBGrid::rowDoubleClicked);
        QSignalSpy enters(&grid, &TDBGrid::enterPressed);

        QHeaderView *header = grid.horizontalHeader();
        // 5 px inside the second title: titleClick carries that column's field name.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
        QCOMPARE(titles.count(), 1);
        QCOMPARE(titles.at(0).at(0).toString(), QString("s_caption"));

        QCOMPARE(grid.model()->columnCount(), 3);
        QCOMPARE(grid.columnWidth(2), 20);
        // A click on the ellipsis cell of row 2 emits ellipsisClicked(2) and moves the dataset to
        // record 3.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(grid, 2, 2));
        QCOMPARE(ellipsis.count(), 1);
        QCOMPARE(ellipsis.at(0).at(0).toInt(), 2);
        QCOMPARE(q.recNo(), 3);

        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(grid, 1, 1));
        // The first click makes row 1 current; the double click then emits rowDoubleClicked once,
        // with the dataset on record 2.
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(grid, 1, 1));
        QCOMPARE(doubles.count(), 1);
        QCOMPARE(q.recNo(), 2);
        QTest::keyClick(&grid, Qt::Key_Return);
        QCOMPARE(enters.count(), 1);
    }

    // A row gets a background only where the rule returns a valid colour; an invalid QColor leaves
    // BackgroundRole with no value.
    void rowColourRule()
    {
        zdb::Query q;
        openList(q);
        TDBGrid grid;
        grid.addColumn("s_caption", "Название", 150);
        grid.setDataset(&q);
        grid.setRowColor([](const zdb::Query &ds, int row) {
            return ds.cell(row, "s_caption").toString().startsWith("Склад") ? Pink : QColor();
        });
        const QList<bool> pink{false, false, true, true};
        for (int row = 0; row < pink.size(); ++row) {
            const QVariant bg = grid.model()->index(row, 0).data(Qt::BackgroundRole);
            QCOMPARE(bg.isValid(), pink[row]);
            if (pink[row])
                QCOMPARE(bg.value<QColor>(), Pink);
        }
    }

    void cellText_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("right");
        QTest::addColumn<bool>("russian");   // the workstation's language Russian (as the program sets it)
        QTest::newRow("integer") << "i" << -1 << "5" << true << false;
        // decimals -1 shows the number as stored: numeric(10,3) 2.5 gives "2.500". With 2 it gives
        // "2.50".
        QTest::newRow("numeric as stored") << "n" << -1 << "2.500" << true << false;
        QTest::newRow("numeric with two decimals") << "n" << 2 << "2.50" << true << false;
        QTest::newRow("float") << "f" << -1 << "1234.5" << true << false;
        QTest::newRow("date") << "d" << -1 << "05.12.2026" << false << false;
        // Date and time are shown to the minute: 08:07:09 gives "08:07".
        QTest::newRow("date and time") << "dt" << -1 << "05.12.2026 08:07" << false << false;
        QTest::newRow("text") << "s" << -1 << "Цех" << false << false;
        // A null shows as empty text, aligned left.
        QTest::newRow("null") << "z" << -1 << "" << false << false;
        QTest::newRow("numeric in Russian") << "n" << -1 << "2,500" << true << true;
        QTest::newRow("two decimals in Russian") << "n" << 2 << "2,50" << true << true;
        QTest::newRow("float in Russian") << "f" << -1 << "1234,5" << true << true;
        QTest::newRow("integer in Russian") << "i" << -1 << "5" << true << true;
        // A text column keeps its point in Russian and stays left-aligned: only number columns are
        // formatted.
        QTest::newRow("text with a point in Russian") << "p" << -1 << "2.5" << false << true;
    }
    void cellText()
    {
        QFETCH(QString, field);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QFETCH(bool, right);
        QFETCH(bool, russian);
        // The default locale is saved, and Back puts it back on every way out of the test, a
        // failed QCOMPARE included.
        const QLocale before;
        QLocale::setDefault(russian ? QLocale(QLocale::Russian, QLocale::Russia) : QLocale::c());
        struct Back {
            QLocale l;
            ~Back() { QLocale::setDefault(l); }
        } back{before};
        zdb::Query q;
        q.setSql("select 5::int8 as i, 2.5::numeric(10,3) as n, 1234.5::float8 as f, date '2026-12-05' as d, "
                 "timestamp '2026-12-05 08:07:09' as dt, 'Цех'::text as s, null::text as z, '2.5'::text as p");
        q.open();
        TDBGrid grid;
        grid.addColumn(field, field, 80, decimals);
        grid.setDataset(&q);
        const QModelIndex cell = grid.model()->index(0, 0);
        QCOMPARE(cell.data().toString(), text);
        QCOMPARE(bool(cell.data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight), right);
    }

    // ------------------------------------------------------------ lookup

    void lookupKey()
    {
        zdb::Query q;
        openList(q);
        QVERIFY(q.locate("s_caption", "Склад"));
        const qint64 store = q.asInteger("id");
        QVERIFY(q.locate("s_caption", "Центр"));
        const qint64 centre = q.asInteger("id");

        // Filled from the dataset: four items, none chosen, no key, and no typing in the box.
        TDBLookupComboBox lcb;
        lcb.setDataset(&q);
        QCOMPARE(lcb.count(), 4);
        QCOMPARE(lcb.currentIndex(), -1);
        QVERIFY(!lcb.keyValue().isValid());
        QVERIFY(!lcb.isEditable());

        // Setting the key chooses the matching row. keyValue() gives it back as a qint64.
        lcb.setKeyValue(centre);
        QCOMPARE(lcb.currentText(), QString("Центр"));
        QCOMPARE(lcb.keyValue().typeId(), int(QMetaType::LongLong));
        QCOMPARE(lcb.keyValue().toLongLong(), centre);
        // An invalid key clears the choice.
        lcb.setKeyValue(QVariant());
        QCOMPARE(lcb.currentIndex(), -1);
        QVERIFY(!lcb.keyValue().isValid());

        // A key set before the list is filled is chosen when it comes, and
        // stays chosen when the rows come anew.
        TDBLookupComboBox early;
        // A key set before the dataset is kept and chosen once the rows arrive.
        early.setKeyValue(store);
        early.setDataset(&q);
        QCOMPARE(early.currentText(), QString("Склад"));
        q.reopen();
        QCOMPARE(early.count(), 4);
        QCOMPARE(early.keyValue().toLongLong(), store);
        // The filter leaves only "Цех 1" and "Центр". "Склад" is gone, so the key goes with it.
        q.setFilterText("s_caption like 'Це%'");
        q.setFiltered(true);
        QCOMPARE(early.count(), 2);
        QVERIFY(!early.keyValue().isValid());
    }

    void lookupWheel_data()
    {
        QTest::addColumn<bool>("focused");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("expected");
        // A notch is 120, and negative means down, the next item: from no choice, down gives item
        // 0.
        QTest::newRow("down from nothing chosen") << true << -1 << -120 << 0;
        QTest::newRow("down") << true << 1 << -120 << 2;
        // Two notches up from item 2 give item 0.
        QTest::newRow("two notches up") << true << 2 << 240 << 0;
        QTest::newRow("up at the top") << true << 0 << 120 << 0;
        QTest::newRow("down at the bottom") << true << 3 << -120 << 3;
        // Without focus the wheel leaves the choice alone and the event is not accepted, so it can
        // go on to a parent.
        QTest::newRow("no focus") << false << 1 << -120 << 1;
    }
    void lookupWheel()
    {
        QFETCH(bool, focused);
        QFETCH(int, start);
        QFETCH(int, delta);
        QFETCH(int, expected);
        zdb::Query q;
        openList(q);
        QWidget window;
        auto *other = new QLineEdit(&window);
        auto *lcb = new TDBLookupComboBox(&window);
        auto *box = new QVBoxLayout(&window);
        box->addWidget(other);
        box->addWidget(lcb);
        lcb->setDataset(&q);
        lcb->setCurrentIndex(start);
        window.show();
        // The window must be active for setFocus to give the focus asked for.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        (focused ? static_cast<QWidget *>(lcb) : other)->setFocus();
        QCOMPARE(lcb->hasFocus(), focused);

        const QPointF at(5, 5);
        // angleDelta (0, delta) and no pixelDelta, as a mouse wheel sends them.
        QWheelEvent wheel(at, lcb->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(lcb, &wheel);
        QCOMPARE(lcb->currentIndex(), expected);
        // The event is accepted only when the box used it.
        QCOMPARE(wheel.isAccepted(), focused);
    }

    // ------------------------------------------------------------ seams

    void messages_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<bool>("yes");
        const int yesNo = QMessageBox::Yes | QMessageBox::No;
        QTest::newRow("question answered yes") << "ask" << int(QMessageBox::Yes) << "Удаление"
                                               << int(ui::Icon::Question) << yesNo << true;
        QTest::newRow("question answered no") << "ask" << int(QMessageBox::No) << "Удаление"
                                              << int(ui::Icon::Question) << yesNo << false;
        QTest::newRow("error") << "error" << int(QMessageBox::Ok) << "Ошибка" << int(ui::Icon::Error)
                               << int(QMessageBox::Ok) << false;
        QTest::newRow("warning") << "warning" << int(QMessageBox::Ok) << "Внимание" << int(ui::Icon::Warning)
                                 << int(QMessageBox::Ok) << false;
        QTest::newRow("information") << "info" << int(QMessageBox::Ok) << "Информация"
                                     << int(ui::Icon::Information) << int(QMessageBox::Ok) << false;
    }
    void messages()
    {
        QFETCH(QString, kind);
        QFETCH(int, answer);
        QFETCH(QString, caption);
        QFETCH(int, icon);
        QFETCH(int, buttons);
        QFETCH(bool, yes);
        QList<ui::MessageCall> seen;
        // Stands in for the box: records each call and answers with the row's button.
        ui::setMessageHandler([&](const ui::MessageCall &call) {
            seen << call;
            return answer;
        });
        const QString text = "Удалить запись?";
        bool result = false;
        // ask() returns true only when the answer is Yes; the other kinds return nothing.
        if (kind == "ask")
            result = ui::ask(nullptr, caption, text);
        else if (kind == "error")
            ui::error(nullptr, text);
        else if (kind == "warning")
            ui::warning(nullptr, text);
        else
            ui::info(nullptr, text);
        QCOMPARE(result, yes);
        QCOMPARE(seen.size(), 1);
        // The one call reaches both the handler and the message log, with its caption, text, icon
        // and buttons.
        QCOMPARE(ui::messageLog().size(), 1);
        const ui::MessageCall call = ui::messageLog().at(0);
        QCOMPARE(call.caption, caption);
        QCOMPARE(call.text, text);
        QCOMPARE(int(call.icon), icon);
        QCOMPARE(int(call.buttons), buttons);
    }

    void screenFrame()
    {
        SampleScreen s;
        // setTag is read back through Tag.
        s.setTag(3);
        QCOMPARE(s.Tag, 3);
        QVERIFY(s.isModal());
        QVERIFY(!s.windowIcon().isNull());
        // A fixed size, with the close button and system menu but no minimise or maximise.
        QCOMPARE(s.minimumSize(), s.maximumSize());
        const Qt::WindowFlags flags = s.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    }

    void modalSeam_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("cancelCloses");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("cancelClicks");
        // Escape clicks the cancel button, which closes the screen as Rejected; the handler's 99
        // is not what ShowModal returns.
        QTest::newRow("Escape clicks the cancel button") << "escape" << true << 99 << int(QDialog::Rejected) << 1;
        // Escape only clicks the button, which does not close the screen, so the handler's 5
        // becomes the result.
        QTest::newRow("Escape only clicks it") << "escape" << false << 5 << 5 << 1;
        QTest::newRow("OK button accepts") << "ok" << true << 99 << int(QDialog::Accepted) << 0;
        // When nothing closes the screen, the handler's answer is what ShowModal returns.
        QTest::newRow("the handler's answer closes") << "none" << true << int(QDialog::Accepted)
                                                     << int(QDialog::Accepted) << 0;
    }
    void modalSeam()
    {
        QFETCH(QString, action);
        QFETCH(bool, cancelCloses);
        QFETCH(int, answer);
        QFETCH(int, expected);
        QFETCH(int, cancelClicks);
        SampleScreen s(cancelCloses);
        int shown = -1, activated = -1;
        bool edit1Focused = false, openAfterAction = false;
        // Called in place of the modal loop. By then FormShow and FormActivate have each run once
        // and Edit1 has the focus.
        ui::setModalHandler([&](QDialog *d) {
            shown = s.shown;
            activated = s.activated;
            edit1Focused = d == &s && s.focusWidget() == s.Edit1;
            if (action == "escape")
                QTest::keyClick(s.Edit1, Qt::Key_Escape);
            else if (action == "ok")
                s.Button1->click();
            // Still visible after the action only when nothing closed the screen or Cancel does
            // not close it.
            openAfterAction = s.isVisible();
            return answer;
        });
        QCOMPARE(s.ShowModal(), expected);
        QCOMPARE(shown, 1);
        QCOMPARE(activated, 1);
        QVERIFY(edit1Focused);
        QCOMPARE(openAfterAction, action == "none" || !cancelCloses);
        QCOMPARE(s.cancelClicks, cancelClicks);
        // FormClose runs once and the screen is hidden, whichever way it ended, the handler's
        // answer included.
        QCOMPARE(s.closed, 1);
        QCOMPARE(s.result(), expected);
        QVERIFY(!s.isVisible());
    }

    // The answers the screen tests give fail a test that shows a box or a
    // screen while an action's transaction is open, and only then.
    void answersRefuseWhatIsShownInsideAnAction_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("inside");
        QTest::newRow("a message inside the action") << "message" << true;
        QTest::newRow("a screen inside the action") << "screen" << true;
        QTest::newRow("a message after the action") << "message" << false;
        QTest::newRow("a screen after the action") << "screen" << false;
    }
    void answersRefuseWhatIsShownInsideAnAction()
    {
        QFETCH(QString, kind);
        QFETCH(bool, inside);
        // Answers records every box and screen shown while it lives.
        Answers ans;
        SampleScreen s;
        const auto show = [&] {
            if (kind == "message")
                ui::error(nullptr, "Недостаточно ТМЦ!");
            else
                s.ShowModal();
        };
        // Inside the action, the box or screen shown is expected to make the next check fail;
        // Continue lets the test go on to count what was shown.
        if (inside)
            QEXPECT_FAIL("", "shown while the action's transaction is open", Continue);
        // The query inside the action keeps its transaction open while show() runs.
        QVERIFY(runAction(nullptr, [&] {
            zdb::Query q;
            q.setSql("select 1 as one");
            q.open();
            if (inside)
                show();
        }));
        if (!inside)
            show();
        // Either way exactly one thing was shown.
        QCOMPARE(ans.messages.size() + ans.shown.size(), 1);
    }

    // Without a handler the screen runs its own event loop; the hooks come
    // from the real showing and activation.
    void realShowingRunsTheHooks()
    {
        SampleScreen s;
        bool edit1Focused = false;
        // Polls every 10 ms instead of answering through a handler, so the real event loop,
        // showing and activation run.
        QTimer poll;
        QElapsedTimer waited;
        waited.start();
        connect(&poll, &QTimer::timeout, &s, [&] {
            // Once the screen is active and activated, it records where the focus went and presses
            // Escape there, as a user would.
            if (s.isActiveWindow() && s.activated > 0) {
                edit1Focused = QApplication::focusWidget() == s.Edit1;
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            } else if (waited.elapsed() > 5000) {
                // After 5 s it gives up with -1, so the test fails instead of hanging.
                s.done(-1);
            }
        });
        poll.start(10);
        QCOMPARE(s.ShowModal(), int(QDialog::Rejected));
        QCOMPARE(s.shown, 1);
        // A real window may be activated more than once, so only at least one activation is
        // required.
        QVERIFY(s.activated >= 1);
        QVERIFY(edit1Focused);
        QCOMPARE(s.cancelClicks, 1);
        QCOMPARE(s.closed, 1);
    }

    void hookErrorsAreShown()
    {
        SampleScreen s;
        s.failInShow = "Нет связи с сервером";
        // The handler rejects, so ShowModal still returns after FormShow threw.
        ui::setModalHandler([](QDialog *) { return int(QDialog::Rejected); });
        QCOMPARE(s.ShowModal(), int(QDialog::Rejected));
        // The exception from FormShow is shown as one error, captioned "Ошибка", with the
        // exception's own text.
        QCOMPARE(ui::messageLog().size(), 1);
        QCOMPARE(ui::messageLog().at(0).caption, QString("Ошибка"));
        QCOMPARE(ui::messageLog().at(0).text, s.failInShow);
    }
};

QTEST_MAIN(TstScreen)
#include "tst_screen.moc"
