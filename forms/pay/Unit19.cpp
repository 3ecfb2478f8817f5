/*
 * Shows a month's hour timesheets, one tab per shift. Each tab's grid is bound to one of
 * DataModule6's H_Tabel_1..3 queries; days past the month are hidden and weekends are red.
 * Choosing a month or year reopens the three queries with mnth and yea and restyles the days.
 * "Перестроить" closes them, has the server rebuild the month in a begin, per-day and end
 * sequence, then reopens them. The Excel export reads a separate query, H_Tabel, with the month's
 * hours summed per day, and writes it through writeTimesheet.
 */
#include "forms/pay/Unit19.h"
#include "forms/links.h"
#include "data/Unit6.h"
#include "ui/action.h"
#include "data/dataset.h"
#include "data/statements.h"
#include "ui/grid.h"
#include "ui/spreadsheet.h"
#include "data/sqltext.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TForm19 *Form19 = nullptr;
const zdb::StatementFile Statements("Unit19");

namespace {

// Maps a day column to its day: "d7" gives 7. "fio", "summ", "d0", "d32" or "dx" give 0, which
// means not a day column.
int dayOf(const QString &field)
{
    if (!field.startsWith(QLatin1Char('d')))
        return 0;
    bool ok = false;
    const int d = field.mid(1).toInt(&ok);
    return ok && d >= 1 && d <= 31 ? d : 0;
}

} // namespace

TForm19::TForm19(QWidget *parent) : TParamScreen(parent)
{
    instance(Form19, "Form19", QStringLiteral("Табель по времени"));

    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems(years(QDate::currentDate().year()));
    QHBoxLayout *top = buildMonth(ComboBox1, ComboBox2);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The three pages are built alike. grids and sets pair each page's grid with its shift's query
    // by index.
    TDBGrid **grids[] = {&DBGrid1, &DBGrid2, &DBGrid3};
    zdb::Query *sets[] = {DataModule6->H_Tabel_1, DataModule6->H_Tabel_2, DataModule6->H_Tabel_3};
    for (int i = 0; i < 3; ++i) {
        auto *page = new QWidget(PageControl1);
        auto *box = new QVBoxLayout(page);
        auto *g = new TDBGrid(page);
        g->setObjectName(QStringLiteral("DBGrid%1").arg(i + 1));
        g->setAccessibleName(QStringLiteral("Табель смены №%1").arg(i + 1));
        g->addColumn({QStringLiteral("fio"), QStringLiteral("Фамилия И. О."), 250});
        // There are always 31 day columns; styleDays makes those past the month's length look
        // empty.
        for (int d = 1; d <= 31; ++d)
            g->addColumn({QStringLiteral("d%1").arg(d), QString::number(d), 28});
        g->addColumn({QStringLiteral("summ"), QStringLiteral("Итого"), 50});
        g->setDataset(sets[i]);
        box->addWidget(g);
        // Only the first page carries the rebuild button, its progress bar and the export.
        if (i == 0) {
            auto *tools = new QHBoxLayout;
            Button4 = offer("Button4", QStringLiteral("Перестроить"), [this] { Button4Click(); });
            ProgressBar1 = new QProgressBar(page);
            ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
            ProgressBar1->setVisible(false);
            Button5 = offer("Button5", QStringLiteral("Excel"), [this] { Button5Click(); });
            tools->addWidget(Button4);
            tools->addWidget(ProgressBar1, 1);
            tools->addStretch();
            tools->addWidget(Button5);
            box->addLayout(tools);
        }
        PageControl1->addTab(page, QStringLiteral("Смена №%1").arg(i + 1));
        *grids[i] = g;
    }

    H_Tabel = zdb::makeQuery(this, "H_Tabel", hoursSql());

    Button1 = offer("Button1", QStringLiteral("Обновить"), [this] { Button1Click(); });
    Button2 = offer("Button2", QStringLiteral("Печать"), [this] { Button2Click(); });
    Button3 = exitButton("Button3");

    auto *layout = new QGridLayout(this);
    layout->addLayout(top, 0, 0);
    layout->addWidget(PageControl1, 1, 0);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Button1);
    bottom->addWidget(Button2);
    bottom->addStretch();
    bottom->addWidget(Button3);
    layout->addLayout(bottom, 2, 0);
    finishLayout(QSize(1240, 600));
    onMonthChosen([this] { MonthChange(); });
}

// Parses the year combo's text; empty or non-numeric text gives 0.
int TForm19::year() const { return ComboBox2->currentText().toInt(); }

void TForm19::openFor(int month, int year)
{
    settingMonth([&] {
        // The month is clamped to 1..12, so 13 selects December. The year list is rebuilt around
        // year, and if year isn't among the entries the first one is chosen.
        ComboBox1->setCurrentIndex(qBound(1, month, 12) - 1);
        ComboBox2->clear();
        ComboBox2->addItems(years(year));
        ComboBox2->setCurrentIndex(qMax(0, ComboBox2->findText(QString::number(year))));
    });
    // Called directly after both combos are set, so the shift queries open for the final month and
    // year before the modal show. They are closed once the dialog returns.
    MonthChange();
    ShowModal();
    for (zdb::Query *q : {DataModule6->H_Tabel_1, DataModule6->H_Tabel_2, DataModule6->H_Tabel_3})
        q->close();
}

void TForm19::FormActivate()
{
    TScreen::FormActivate();
    Button5->setText(QStringLiteral("Excel"));
    Button2->setEnabled(bool(links::links().printTimesheet));
}

void TForm19::openShifts()
{
    for (zdb::Query *q : {DataModule6->H_Tabel_1, DataModule6->H_Tabel_2, DataModule6->H_Tabel_3}) {
        // Each query is closed before its parameters change and is then reopened, so all three
        // shifts show the same month and year.
        q->close();
        q->setParam(QStringLiteral("mnth"), month());
        q->setParam(QStringLiteral("yea"), year());
        q->open();
    }
}

// The painters capture the year, month and month length by value, so they are stale after a month
// change. MonthChange reinstalls them each time.
void TForm19::styleDays()
{
    const int y = year();
    const int m = month();
    const int days = QDate(y, m, 1).daysInMonth();
    // February 2023 has 28 days: titles d29..d31 are silver and their cells are painted in the
    // base colour. d4, a Saturday, is red. Checking d <= days first keeps QDate from being built
    // for days the month doesn't have.
    const auto weekend = [y, m, days](int d) { return d <= days && QDate(y, m, d).dayOfWeek() >= 6; };
    const QColor red(255, 0, 0), silver(192, 192, 192);
    for (TDBGrid *g : {DBGrid1, DBGrid2, DBGrid3}) {
        const QColor window = g->palette().color(QPalette::Base);
        g->setTitleColor([=](const QString &field) {
            const int d = dayOf(field);
            if (d == 0)
                return QColor();
            return d > days ? silver : weekend(d) ? red : QColor();
        });
        g->setCellStyle([=](const zdb::Query &q, int row, const QString &field) {
            CellStyle style;
            const int d = dayOf(field);
            if (d == 0) {
                // Of the non-day columns, only the total gets a background.
                if (field == QLatin1String("summ"))
                    style.background = QColor(255, 255, 225);
                return style;
            }
            if (d > days) {
                style.text = window;   // days past the month show nothing
                return style;
            }
            if (weekend(d))
                style.text = red;
            const QVariant v = q.cell(row, field);
            const qint64 hours = zdb::cellInteger(v);
            // A stored zero on a working day is greyed, but an empty cell (invalid variant) is
            // not. Eight hours or more is bold, and more than eight also gets a green background.
            if (v.isValid() && hours == 0 && !weekend(d))
                style.text = silver;
            if (hours >= 8)
                style.bold = true;
            if (hours > 8)
                style.background = QColor(192, 220, 192);
            return style;
        });
    }
}

void TForm19::MonthChange()
{
    openShifts();
    styleDays();
}

void TForm19::Button1Click() { openShifts(); }

void TForm19::Button2Click()
{
    if (links::links().printTimesheet)
        links::links().printTimesheet(month(), year());
}

void TForm19::Button4Click()
{
    const int m = month();
    const int y = year();
    // The shift queries stay closed for the whole rebuild and are only reopened by openShifts at
    // the end.
    for (zdb::Query *q : {DataModule6->H_Tabel_1, DataModule6->H_Tabel_2, DataModule6->H_Tabel_3})
        q->close();
    const int days = QDate(y, m, 1).daysInMonth();
    // The range is 0..days; the bar starts at 1 and then shows each finished day.
    ProgressBar1->setRange(0, days);
    ProgressBar1->setValue(1);
    ProgressBar1->setVisible(true);
    // Hide hides the bar when the function leaves, whether it returns or an exception passes
    // through.
    struct Hide {
        QProgressBar *bar;
        ~Hide() { bar->setVisible(false); }
    } hide{ProgressBar1};
    // The whole month or nothing: the rows are locked as every writer of a
    // cell locks them, so records saved meanwhile wait and then count.
    runAction(this, [&] {
        zdb::Query step;
        step.setSql(QStringLiteral("select accounts_dep.rebuild_begin(") + sql::integer(m) + QStringLiteral(", ")
                    + sql::integer(y) + QStringLiteral(") as r"));
        step.open();
        // One statement per day runs through the same Query, which is closed before its SQL is
        // replaced.
        for (int d = 1; d <= days; ++d) {
            step.close();
            step.setSql(QStringLiteral("select accounts_dep.rebuild_day(") + sql::date(QDate(y, m, d))
                        + QStringLiteral(") as r"));
            step.open();
            ProgressBar1->setValue(d);
            // Repaints the bar between days but leaves user input unprocessed, so no button reacts
            // mid-rebuild.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        step.close();
        step.setSql(QStringLiteral("select accounts_dep.rebuild_end(") + sql::integer(m) + QStringLiteral(", ")
                    + sql::integer(y) + QStringLiteral(") as r"));
        step.open();
    });
    openShifts();
}

// Builds ", sum(d1) as sd1, ..., sum(d31) as sd31" and puts it into %1 of the H_Tabel statement
// from the Unit19 statement file; writeTimesheet reads those sdN columns.
QString TForm19::hoursSql()
{
    QString sums;
    for (int d = 1; d <= 31; ++d)
        sums += QStringLiteral(", sum(d%1) as sd%1").arg(d);
    return Statements("H_Tabel").arg(sums);
}

// The title goes in cell (1, 1); the second argument is the column and the third the row. Row 2
// holds the captions, with days 1..31 in columns 2..32 and the total in 33. People start at row 3.
void TForm19::writeTimesheet(TSpreadsheet &x, zdb::Query *hours, const QString &title,
                             const std::function<void(int, int)> &progress)
{
    const int n = hours->recordCount();
    x.WriteCell(1, 1, 1, title, true, true, true);
    x.WriteCell(1, 1, 2, QStringLiteral("Фамилия И.О."), true, true, true);
    for (int d = 1; d <= 31; ++d)
        x.WriteCell(1, d + 1, 2, QString::number(d), false, true, true);
    x.WriteCell(1, 33, 2, QStringLiteral("Итого"), true, true, true);
    for (int r = 0; r < n; ++r) {
        const int row = r + 3;
        x.WriteCell(1, 1, row, zdb::cellString(hours->cell(r, QStringLiteral("fio"))).trimmed(), true, true, false);
        qint64 total = 0;
        for (int d = 1; d <= 31; ++d) {
            const qint64 h = zdb::cellInteger(hours->cell(r, QStringLiteral("sd%1").arg(d)));
            // The total is summed here from the day values, not read from the query: 8 on d1 and 4
            // on d2 give 12.
            total += h;
            x.WriteCell(1, d + 1, row, QString::number(h), false, true, false);
        }
        x.WriteCell(1, 33, row, QString::number(total), false, true, false);
        if (progress)
            progress(r + 1, n);
    }
}

void TForm19::Button5Click()
{
    H_Tabel->close();
    H_Tabel->setParam(QStringLiteral("mnth"), month());
    H_Tabel->setParam(QStringLiteral("yea"), year());
    H_Tabel->open();
    // Close shuts H_Tabel when the function leaves, after exportRows has returned.
    struct Close {
        zdb::Query *q;
        ~Close() { q->close(); }
    } close{H_Tabel};
    // month() counts from 1, monthNames() from 0, hence month() - 1.
    const QString title = monthNames().value(month() - 1) + QLatin1Char(' ') + QString::number(year());
    exportRows(Button5, H_Tabel->recordCount(), [this, &title](TSpreadsheet &x, const std::function<void(int)> &progress) {
        // Adapts writeTimesheet's (written, rows) callback to the one-argument progress that
        // exportRows passes in.
        writeTimesheet(x, H_Tabel, title, [&progress](int written, int) { progress(written); });
    });
}
