/*
 * Lists one day's time-work records (fatigue) for adding, changing and deleting through Form77. A
 * button has the server compute average rates for the date's month. Changing the date re-ticks the
 * weekend box from the weekday and, once the list is open, reopens it for the new day. After each
 * edit the list is reopened at the edited record's id and former row. Editing buttons are enabled
 * only when the session may edit the journal.
 */
#include "forms/pay/Unit76.h"
#include "ui/action.h"
#include "ui/dateedit.h"
#include "data/dataset.h"
#include "data/statements.h"
#include "ui/grid.h"
#include "data/session.h"
#include "data/sqltext.h"
#include "forms/pay/Unit77.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TForm76 *Form76 = nullptr;
const zdb::StatementFile Statements("Unit76");

namespace {

// Saturday and Sunday, dayOfWeek 6 and 7.
bool weekend(const QDate &d) { return d.dayOfWeek() >= 6; }

} // namespace

TForm76::TForm76(QWidget *parent) : TListScreen(parent)
{
    instance(Form76, "Form76", QStringLiteral("Ср.сд./хоз. работы (76)"));

    fatigue = zdb::makeQuery(this, "fatigue", Statements);

    Button5 = new QPushButton(QStringLiteral("Расчитать ср.сд."), this);
    Button5->setObjectName(QStringLiteral("Button5"));
    Button5->setAutoDefault(false);

    ListSpec spec;
    spec.dataset = fatigue;
    spec.gridCaption = QStringLiteral("Хоз. работы и работы по ср. сдельной за день");
    spec.columns = {{QStringLiteral("fio"), QStringLiteral("ФИО"), 220},
                    {QStringLiteral("s_caption"), QStringLiteral("Номенклатура"), 170},
                    {QStringLiteral("vid"), QStringLiteral("Работа"), 150},
                    {QStringLiteral("price"), QStringLiteral("Цена"), 70, 2},
                    {QStringLiteral("cnt"), QStringLiteral("Кол-во"), 55},
                    {QStringLiteral("summ"), QStringLiteral("Итого"), 80, 2},
                    {QStringLiteral("s_holiday"), QStringLiteral("Вых."), 40},
                    {QStringLiteral("s_night"), QStringLiteral("Ноч."), 40}};
    // The list is not opened by showing; FormShow opens it itself after setting d_date.
    spec.openOnShow = false;
    spec.changeIsDefault = true;
    spec.exit = {"Button4", QStringLiteral("Выход")};
    spec.size = QSize(900, 480);
    spec.historyTable = QStringLiteral("accounts_dep.fatigue");
    // Each table column is mapped to the list field that shows it, so the history names id_p under
    // the list's caption "ФИО", not the column's own.
    spec.historyFields = {{QStringLiteral("id_p"), QStringLiteral("fio")},
                          {QStringLiteral("id_nom"), QStringLiteral("s_caption")},
                          {QStringLiteral("id_o"), QStringLiteral("vid")},
                          {QStringLiteral("i_holiday"), QStringLiteral("s_holiday")},
                          {QStringLiteral("i_night"), QStringLiteral("s_night")}};
    // The server gives the timesheet its hours back.
    spec.deleteAction = RowAction{QStringLiteral("accounts_dep.delete_time_work"), {QStringLiteral("id")},
                                  QStringLiteral("Удалить позицию из списка?")};
    buildList(spec, {Button5});
    DBGridEh1 = grid();

    DTPcker1 = ui::makeDateEdit(this, "DTPcker1");
    auto *dateLabel = new QLabel(QStringLiteral("Дата:"), this);
    dateLabel->setBuddy(DTPcker1);
    CheckBox1 = new QCheckBox(QStringLiteral("Выходной"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    auto *top = new QHBoxLayout;
    top->addWidget(dateLabel);
    top->addWidget(DTPcker1);
    top->addSpacing(12);
    top->addWidget(CheckBox1);
    top->addStretch();
    // Puts the date row above the list. buildList must leave a QVBoxLayout as the screen's layout
    // for this cast to hold.
    static_cast<QVBoxLayout *>(layout())->insertLayout(0, top);
    CheckBox1Click();

    connect(DTPcker1, &QDateEdit::dateChanged, this, [this] { guard([this] { DTPcker1Change(); }); });
    on(CheckBox1, &QCheckBox::clicked, [this] { CheckBox1Click(); });
    on(Button5, &QPushButton::clicked, [this] { Button5Click(); });
}

QDate TForm76::day() const { return DTPcker1->date(); }
bool TForm76::holiday() const { return CheckBox1->isChecked(); }

void TForm76::openFor(const QDate &day)
{
    {
        const QSignalBlocker blocker(DTPcker1);
        // The blocker keeps setDate from reaching DTPcker1Change, which is then called exactly
        // once. With the list not yet open it only sets the weekend box, and FormShow opens the
        // day's records.
        DTPcker1->setDate(day);
    }
    DTPcker1Change();
    ShowModal();
}

void TForm76::FormShow()
{
    fatigue->close();
    fatigue->setParam(QStringLiteral("d_date"), day());
    fatigue->open();
    TListScreen::FormShow();
    // The shift filter is there to be switched on; the list shows every record of the day.
    fatigue->setFilterText(QStringLiteral("i_smena=1"));
    // Shift 1 is what addRow hands to Form77 for a new record.
    fatigue_smena = 1;
    // Time work is changed by those who may change the journal's work records.
    for (QPushButton *b : {addBtn, changeBtn, deleteBtn, Button5})
        b->setEnabled(session().canEditJournal());
}

void TForm76::FormClose()
{
    TListScreen::FormClose();
    fatigue->close();
}

void TForm76::DTPcker1Change()
{
    // A date change overrides any manual tick: a Sunday ticks the box, a Monday clears it.
    CheckBox1->setChecked(weekend(day()));
    CheckBox1Click();
    // Until FormShow has opened the list, only the box changes.
    if (!fatigue->isOpen())
        return;
    fatigue->close();
    fatigue->setParam(QStringLiteral("d_date"), day());
    fatigue->open();
}

void TForm76::CheckBox1Click()
{
    QFont f = CheckBox1->font();
    f.setBold(CheckBox1->isChecked());
    CheckBox1->setFont(f);
    CheckBox1->setStyleSheet(CheckBox1->isChecked()
                                 ? QStringLiteral("QCheckBox { background-color: rgb(255, 0, 0); padding: 2px 6px; }")
                                 : QStringLiteral("QCheckBox { padding: 2px 6px; }"));
}

// Refreshes only an open list, going back to the record id or, as refreshTo decides, to the row.
void TForm76::reopenList(qint64 id, int row)
{
    if (fatigue->isOpen())
        refreshTo(id, row);
}

void TForm76::addRow()
{
    // The row is taken before the editor opens, so the list can come back to the same position.
    const int row = fatigue->recNo();
    // The weekend box's state is passed as the new record's holiday flag.
    Form77->openNew(day(), holiday(), fatigue_smena);
    Form77->ShowModal();
    reopenList(Form77->saved_id, row);
}

void TForm76::changeRow()
{
    const zdb::Record record = fatigue->record();
    const int row = fatigue->recNo();
    Form77->openChange(record, holiday());
    Form77->ShowModal();
    // Also when nothing was written: a record another user changed or
    // deleted meanwhile shows as it is now.
    reopenList(record.id(), row);
}

void TForm76::Button5Click()
{
    if (!session().canEditJournal())
        return;
    const int row = fatigue->recNo();
    // With an empty list, id 0 is passed, so only the row guides the reopen.
    const qint64 id = fatigue->isEmpty() ? 0 : fatigue->asInteger(QStringLiteral("id"));
    runAction(this, [&] {
        zdb::Query rates;
        // Rates are computed for the whole month and year of the chosen date, not for the day
        // alone.
        rates.setSql(QStringLiteral("select accounts_dep.average_rates(") + sql::integer(day().month())
                     + QStringLiteral(", ") + sql::integer(day().year()) + QStringLiteral(") as n"));
        rates.open();
    });
    reopenList(id, row);
}
