/*
 * Builds the parameter part of report screens: a period group of two date boxes, a month and year
 * row, action and exit buttons, and an export that writes rows to a spreadsheet. buildPeriod and
 * buildMonth remember the boxes they make, and from(), to(), month(), setPeriod and onMonthChosen
 * read them, so those must come after the matching build call. settingMonth and onMonthChosen
 * share m_setting, so a month set by code does not run the change handler.
 */
#include "ui/paramscreen.h"
#include "ui/dateedit.h"
#include "ui/spreadsheet.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TParamScreen::TParamScreen(QWidget *parent) : TScreen(parent), excel(new TSpreadsheet(this)) {}

TParamScreen::~TParamScreen() { delete excel; }

const QStringList &TParamScreen::monthNames()
{
    static const QStringList names{QStringLiteral("Январь"), QStringLiteral("Февраль"), QStringLiteral("Март"),
                                   QStringLiteral("Апрель"), QStringLiteral("Май"), QStringLiteral("Июнь"),
                                   QStringLiteral("Июль"), QStringLiteral("Август"), QStringLiteral("Сентябрь"),
                                   QStringLiteral("Октябрь"), QStringLiteral("Ноябрь"), QStringLiteral("Декабрь")};
    return names;
}

// The years run from 2007 through the later of this year and atLeast, plus one: in 2024 with
// atLeast 2020 that is 2007 to 2025.
QStringList TParamScreen::years(int atLeast)
{
    QStringList out;
    const int last = qMax(QDate::currentDate().year(), atLeast) + 1;
    for (int y = 2007; y <= last; ++y)
        out << QString::number(y);
    return out;
}

// An invalid date when no period was built; month() likewise gives 0 without a month box,
// otherwise 1 to 12.
QDate TParamScreen::from() const { return m_from ? m_from->date() : QDate(); }
QDate TParamScreen::to() const { return m_to ? m_to->date() : QDate(); }
int TParamScreen::month() const { return m_month ? m_month->currentIndex() + 1 : 0; }

QGroupBox *TParamScreen::buildPeriod(QDateEdit *&from, QDateEdit *&to)
{
    auto *group = new QGroupBox(QStringLiteral("Период отбора"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto *grid = new QGridLayout(group);
    // Each caption sits in the column before its box, and the group title goes in front of the
    // caption for the accessible name ("Период отбора с").
    const auto date = [group, grid](const char *name, const QString &caption, int column) {
        auto *label = new QLabel(caption, group);
        QDateEdit *edit = ui::makeDateEdit(group, name);
        edit->setAccessibleName(group->title() + QLatin1Char(' ') + caption);
        label->setBuddy(edit);
        grid->addWidget(label, 0, column);
        grid->addWidget(edit, 0, column + 1);
        return edit;
    };
    from = m_from = date("DateTimePicker1", QStringLiteral("с"), 0);
    to = m_to = date("DateTimePicker2", QStringLiteral("по"), 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return group;
}

// Needs buildPeriod to have run first, as both boxes are used without a check.
void TParamScreen::setPeriod(const QDate &from, const QDate &to)
{
    m_from->setDate(from);
    m_to->setDate(to);
}

// The year box comes from the caller, who also fills it; the month box's index 0 is January.
QHBoxLayout *TParamScreen::buildMonth(QComboBox *&monthBox, QComboBox *yearBox)
{
    monthBox = m_month = new QComboBox(this);
    m_month->setObjectName(QStringLiteral("ComboBox1"));
    m_month->addItems(monthNames());
    m_month->setAccessibleName(QStringLiteral("Месяц"));
    m_year = yearBox;
    m_year->setAccessibleName(QStringLiteral("Год"));
    auto *line = new QHBoxLayout;
    line->addWidget(new QLabel(QStringLiteral("Месяц:"), this));
    line->addWidget(m_month);
    line->addWidget(new QLabel(QStringLiteral("Год:"), this));
    line->addWidget(m_year);
    line->addStretch();
    return line;
}

// Both boxes run the same handler, so a change of month or of year is reported alike.
void TParamScreen::onMonthChosen(std::function<void()> changed)
{
    const auto chosen = [this, changed] {
        if (!m_setting)
            guard(changed);
    };
    connect(m_month, qOverload<int>(&QComboBox::currentIndexChanged), this, chosen);
    connect(m_year, qOverload<int>(&QComboBox::currentIndexChanged), this, chosen);
}

// The guard's destructor clears the flag even when set throws, so the handler is never left
// blocked.
void TParamScreen::settingMonth(const std::function<void()> &set)
{
    m_setting = true;
    struct Done {
        bool &flag;
        ~Done() { flag = false; }
    } done{m_setting};
    set();
}

QPushButton *TParamScreen::offer(const char *name, const QString &caption, std::function<void()> run)
{
    QPushButton *b = addButton(name, caption);
    on(b, &QPushButton::clicked, std::move(run));
    return b;
}

QPushButton *TParamScreen::exitButton(const char *name)
{
    QPushButton *b = addButton(name, QStringLiteral("Выход"));
    setCancelButton(b);
    on(b, &QPushButton::clicked, [this] { close(); });
    return b;
}

void TParamScreen::exportRows(QPushButton *button, int rows,
                              const std::function<void(TSpreadsheet &, const std::function<void(int)> &)> &write)
{
    // When the spreadsheet cannot be opened, nothing is written and the button keeps its caption.
    if (excel->OpenExcel(QString()) == -1)
        return;
    // The button shows the progress and keeps the last count afterwards, e.g. "Excel (120 из
    // 120)".
    const auto count = [button, rows](int written) {
        button->setText(QStringLiteral("Excel (%1 из %2)").arg(written).arg(rows));
    };
    count(0);
    write(*excel, [count, rows](int written) {
        count(written);
        // The window stays alive while a long list is written.
        if (written % 50 == 0 || written == rows)
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    excel->ShowExcel(true);
}
