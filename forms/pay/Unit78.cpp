/*
 * Shows one of four monthly summary timesheets in a grid: piece work, hourly work 7777, average
 * piece rate 7778, or all of them. Each summary query is built once with 31 summed day columns.
 * openFor chooses the query, grid columns and title, sets month and year, and shows the screen
 * modally. MonthChange binds the month's date bounds to the summary and the four totals queries.
 * It fills the total labels, closes the totals queries, then hides days past the month's end and
 * colours weekends and empty days.
 */
#include "forms/pay/Unit78.h"
#include "data/dataset.h"
#include "data/statements.h"
#include "ui/grid.h"
#include "ui/numberedit.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TForm78 *Form78 = nullptr;
// Named statements this screen's queries are built from.
const zdb::StatementFile Statements("Unit78");

namespace {

// Gives ", sum(coalesce(h.d1,0)) d1" through d31, each with a leading comma so the list follows
// other selected columns; a day with no value sums as 0.
QString dayColumns()
{
    QString s;
    for (int d = 1; d <= 31; ++d)
        s += QStringLiteral(", sum(coalesce(h.d%1,0)) d%1").arg(d);
    return s;
}

// Piece work of a person in the month: its pay, hours and pay per hour.
const char *const PieceBounds = "s.w_id=p.id and s.data<:d_date%1 and s.data>=:d_date%2";

// kind 0 takes the piece statement and a negative kind the combined one; a positive kind goes into
// the hourly statement as text, e.g. 7777.
QString summarySql(int kind)
{
    if (kind == 0)
        return Statements("piece_summary").arg(dayColumns());
    if (kind > 0)
        return Statements("time_summary").arg(QString::number(kind), dayColumns());
    // Everything: hours and pay of both, a missing part counting 0.
    return Statements("all_summary").arg(dayColumns());
}

QString timeTotal(int kind)
{
    return Statements("time_total").arg(kind);
}

// "d12" gives 12, while "data", "fio" or "f_price" give 0 because the remainder is no number or
// the name does not start with 'd'.
int dayOf(const QString &field)
{
    if (!field.startsWith(QLatin1Char('d')))
        return 0;
    bool ok = false;
    const int d = field.mid(1).toInt(&ok);
    return ok ? d : 0;
}

} // namespace

TForm78::TForm78(QWidget *parent) : TParamScreen(parent)
{
    instance(Form78, "Form78", QStringLiteral("Табель сделка (27)"));
    Q_UNUSED(PieceBounds);

    // All four summaries are prepared up front; openFor points current_summary and the grid at one
    // of them.
    H_Tabel0 = zdb::makeQuery(this, "H_Tabel0", summarySql(0));
    H_Tabel7777 = zdb::makeQuery(this, "H_Tabel7777", summarySql(7777));
    H_Tabel7778 = zdb::makeQuery(this, "H_Tabel7778", summarySql(7778));
    H_Tabel_all = zdb::makeQuery(this, "H_Tabel_all", summarySql(-1));
    all_price = zdb::makeQuery(this, "all_price", Statements);
    price = zdb::makeQuery(this, "price", Statements);
    price7 = zdb::makeQuery(this, "price7", timeTotal(7777));
    price8 = zdb::makeQuery(this, "price8", timeTotal(7778));
    q_year = zdb::makeQuery(this, "q_year", Statements);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QStringLiteral("Табель"));

    cb_year = new TDBLookupComboBox(this);
    cb_year->setObjectName(QStringLiteral("cb_year"));
    // The year is both the key and the shown text.
    cb_year->setDataset(q_year, QStringLiteral("year"), QStringLiteral("year"));
    // Its years come when the screen is shown: wide enough for one from the start.
    cb_year->setMinimumContentsLength(4);
    cb_year->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    QHBoxLayout *top = buildMonth(ComboBox1, cb_year);

    auto total = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    l_price = total("l_price");
    l_price7 = total("l_price7");
    l_price8 = total("l_price8");
    l_all_price = total("l_all_price");
    Button1 = exitButton("Button1");

    auto *layout = new QGridLayout(this);
    layout->addLayout(top, 0, 0);
    layout->addWidget(DBGrid1, 1, 0);
    auto *bottom = new QHBoxLayout;
    const auto caption = [this, bottom](const QString &text, QLabel *value) {
        auto *l = new QLabel(text, this);
        l->setBuddy(value);
        value->setAccessibleName(text);
        bottom->addWidget(l);
        bottom->addWidget(value);
        bottom->addSpacing(16);
    };
    caption(QStringLiteral("Сделка:"), l_price);
    caption(QStringLiteral("Хоз. работы:"), l_price7);
    caption(QStringLiteral("Ср. сдел.:"), l_price8);
    caption(QStringLiteral("Итого:"), l_all_price);
    bottom->addStretch();
    bottom->addWidget(Button1);
    layout->addLayout(bottom, 2, 0);
    finishLayout(QSize(1270, 600));
    onMonthChosen([this] { MonthChange(); });
}

// A year the timesheet does not have yet stays the year asked for.
int TForm78::year() const
{
    // E.g. the year asked for is still shown as chosen when q_year has no row for it.
    const QVariant key = cb_year->keyValue();
    return key.isValid() ? int(key.toLongLong()) : m_year;
}

void TForm78::openFor(int kind, int month, int year)
{
    struct Variant {
        const char *title;
        zdb::Query *summary;
        int nameWidth;
        bool kinds;
    };
    // Any kind other than 0, 7777 or 7778 gets the combined timesheet, e.g. -1.
    const Variant v = kind == 0      ? Variant{"Табель сделка (27)", H_Tabel0, 304, false}
                      : kind == 7777 ? Variant{"Табель хоз. работы (27)", H_Tabel7777, 208, true}
                      : kind == 7778 ? Variant{"Табель ср. сдельная (27)", H_Tabel7778, 208, true}
                                     : Variant{"Общий табель (27)", H_Tabel_all, 304, false};
    setWindowTitle(QString::fromUtf8(v.title));
    current_summary = v.summary;
    DBGrid1->clearColumns();
    // Kept so MonthChange can widen the name column from this base.
    m_nameWidth = v.nameWidth;
    DBGrid1->addColumn({QStringLiteral("fio"), QStringLiteral("Фамилия И. О."), v.nameWidth});
    DBGrid1->addColumn({QStringLiteral("s_night"), QStringLiteral(" "), 40, -1, !v.kinds});
    for (int d = 1; d <= 31; ++d)
        DBGrid1->addColumn({QStringLiteral("d%1").arg(d), QString::number(d), 24});
    DBGrid1->addColumn({QStringLiteral("f_price"), QStringLiteral("Итого (р.)"), 80, 2});
    DBGrid1->addColumn({QStringLiteral("i_time"), QStringLiteral("Итого (ч.)"), 70});
    DBGrid1->addColumn({QStringLiteral("average_price"), QStringLiteral("Час (р.)"), 60, 2, !v.kinds});
    DBGrid1->setDataset(current_summary);

    // Month, year and year list are set inside settingMonth, and MonthChange below then computes
    // the data once.
    settingMonth([&] {
        // Out-of-range months are clamped: 0 shows January and 13 shows December; the index is the
        // month less one.
        ComboBox1->setCurrentIndex(qBound(1, month, 12) - 1);
        m_year = year;
        cb_year->setKeyValue(year);
        q_year->close();
        q_year->open();
    });
    MonthChange();
    ShowModal();
    // Runs once the modal screen is closed and frees the summary and the year list.
    current_summary->close();
    q_year->close();
}

void TForm78::bindMonth(zdb::Query *q, bool withYearMonth)
{
    const QDate first(year(), month(), 1);
    // addMonths also rolls December over to January of the next year.
    const QDate next = first.addMonths(1);
    q->close();
    if (withYearMonth) {
        q->setParam(QStringLiteral("i_year"), year());
        q->setParam(QStringLiteral("i_month"), month());
    }
    // Odd parameters the first day of the next month, even ones the first of this one.
    for (int i = 1; i <= 8; ++i)
        q->setParam(QStringLiteral("d_date%1").arg(i), i % 2 ? next : first);
    q->open();
}

void TForm78::MonthChange()
{
    // Nothing to compute before openFor has chosen a summary.
    if (!current_summary)
        return;
    bindMonth(current_summary, true);
    // The totals take only the date bounds, not i_year and i_month.
    for (zdb::Query *q : {all_price, price, price7, price8})
        bindMonth(q, false);
    const auto money = [](zdb::Query *q) {
        const QVariant v = q->value(QStringLiteral("price"));
        // A null total shows an empty label.
        return v.isValid() ? ui::shownNumber(zdb::cellString(v)) : QString();
    };
    l_price->setText(money(price));
    l_price7->setText(money(price7));
    l_price8->setText(money(price8));
    l_all_price->setText(money(all_price));
    // The totals are closed once shown; the summary stays open for the grid.
    for (zdb::Query *q : {all_price, price, price7, price8})
        q->close();

    // Days past the month are hidden; Saturdays and Sundays are red.
    const int y = year();
    const int m = month();
    // E.g. a 30-day month hides d31 and a 28-day one hides d29 to d31.
    const int days = QDate(y, m, 1).daysInMonth();
    for (int d = 1; d <= 31; ++d)
        DBGrid1->setColumnVisible(QStringLiteral("d%1").arg(d), d <= days);
    // The names take the room of the hidden days.
    DBGrid1->setFieldWidth(QStringLiteral("fio"), m_nameWidth + 20 * (31 - days));
    // Days 6 and 7 of the week are Saturday and Sunday; day 0 (a non-day column) and days past the
    // month are never weekends.
    const auto weekend = [y, m, days](int d) { return d >= 1 && d <= days && QDate(y, m, d).dayOfWeek() >= 6; };
    DBGrid1->setTitleColor([weekend](const QString &field) {
        // An invalid QColor leaves the default title colour.
        return weekend(dayOf(field)) ? QColor(255, 0, 0) : QColor();
    });
    // A day without hours is silver, so the hours stand out.
    DBGrid1->setCellStyle([weekend](const zdb::Query &q, int row, const QString &field) {
        CellStyle style;
        const int d = dayOf(field);
        // Only day columns are styled.
        if (d == 0)
            return style;
        // Weekend red wins over the silver of an empty day.
        if (weekend(d))
            style.text = QColor(255, 0, 0);
        else if (zdb::cellInteger(q.cell(row, field)) == 0)
            style.text = QColor(192, 192, 192);
        return style;
    });
}
