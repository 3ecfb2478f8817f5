/*
 * Shows the log of stock movements for one period, either for every warehouse or for the one
 * picked. showLog is the way in: it sets the period, reads the warehouse list, fills the date
 * boxes without firing their signals, reads the log once, resets the filter to "Все" and shows the
 * screen modally, then closes both lists. While the log is open, a change to either date reads it
 * again. Ticking "Все" and choosing a warehouse only change the base filter, which switches
 * between empty and the remembered warehouse condition.
 */
#include "forms/warehouse/Unit74.h"
#include "data/dataset.h"
#include "data/statements.h"
#include "ui/grid.h"
#include "data/sqltext.h"
#include "ui/dateedit.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

TForm74 *Form74 = nullptr;
const zdb::StatementFile Statements("Unit74");

namespace {

// These are the row colours: receipts are drawn in Incoming and everything else in Outgoing.
const QColor Incoming(238, 255, 238);
const QColor Outgoing(255, 238, 238);

// The period the log was last read for, kept while the program runs; at
// first from the start of the previous month to today.
QDate periodFrom;
// These values are file-wide, so each later showLog opens on the last period read, not on the
// default.
QDate periodTo;

} // namespace

TForm74::TForm74(QWidget *parent) : TListScreen(parent)
{
    instance(Form74, "Form74", QStringLiteral("Движение МТР (74)"));

    stock = zdb::makeQuery(this, "stock", Statements);
    stocks = zdb::makeQuery(this, "stocks", Statements);

    ListSpec spec;
    spec.dataset = stock;
    spec.gridCaption = QStringLiteral("Движение МТР");
    spec.columns = {{QStringLiteral("marka"), QStringLiteral("МТР"), 290},
                    {QStringLiteral("s_caption"), QStringLiteral("Склад"), 210},
                    {QStringLiteral("cnt"), QStringLiteral("Кол-во"), 90, 3},
                    {QStringLiteral("yesno"), QStringLiteral("Движение"), 80},
                    {QStringLiteral("all_cnt"), QStringLiteral("Остаток"), 90, 3}};
    spec.openOnShow = false;   // the menu opens the log
    spec.add.name = nullptr;
    spec.change.name = nullptr;
    spec.remove.name = nullptr;
    spec.size = QSize(800, 520);
    buildList(spec);
    DBGridEh1 = grid();

    // Compared as the number it is: half a kilogram in is a receipt.
    DBGridEh1->setRowColor([](const zdb::Query &q, int row) {
        // Only a count above zero is a receipt, so a row whose cnt is 0 is drawn in the issue
        // colour.
        return zdb::cellFloat(q.cell(row, QStringLiteral("cnt"))) > 0 ? Incoming : Outgoing;
    });

    CheckBox1 = new QCheckBox(QStringLiteral("Все"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Label2 = new QLabel(QStringLiteral("Склад прихода:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    cb_stock = new TDBLookupComboBox(this);
    cb_stock->setObjectName(QStringLiteral("cb_stock"));
    cb_stock->setDataset(stocks);
    cb_stock->setMinimumWidth(260);
    cb_stock->setAccessibleName(QStringLiteral("Склад прихода"));
    Label2->setBuddy(cb_stock);
    auto *fromLabel = new QLabel(QStringLiteral("с"), this);
    DateFrom = ui::makeDateEdit(this, "DateFrom");
    DateFrom->setAccessibleName(QStringLiteral("Период с"));
    fromLabel->setBuddy(DateFrom);
    auto *toLabel = new QLabel(QStringLiteral("по"), this);
    DateTo = ui::makeDateEdit(this, "DateTo");
    DateTo->setAccessibleName(QStringLiteral("Период по"));
    toLabel->setBuddy(DateTo);
    auto *top = new QHBoxLayout;
    top->addWidget(fromLabel);
    top->addWidget(DateFrom);
    top->addWidget(toLabel);
    top->addWidget(DateTo);
    top->addSpacing(16);
    top->addWidget(CheckBox1);
    top->addSpacing(16);
    top->addWidget(Label2);
    top->addWidget(cb_stock);
    top->addStretch();
    // The date and warehouse row goes in at index 0 of the screen's layout, which is cast to a
    // vertical layout here.
    static_cast<QVBoxLayout *>(layout())->insertLayout(0, top);

    on(CheckBox1, &QCheckBox::clicked, [this] { CheckBox1Click(); });
    connect(cb_stock, &QComboBox::activated, this, [this] { guard([this] { cb_stockChange(); }); });
    for (QDateEdit *box : {DateFrom, DateTo})
        connect(box, &QDateEdit::dateChanged, this, [this] {
            // The closed-log check keeps date edits made while the screen is closed from starting
            // a read.
            if (stock->isOpen())
                guard([this] { PeriodChange(); });
        });
}

void TForm74::CheckBox1Click()
{
    const bool all = CheckBox1->isChecked();
    // An empty base filter shows every warehouse; unticking brings back the last warehouse chosen.
    setBaseFilter(all ? QString() : m_warehouse);
    cb_stock->setEnabled(!all);
}

void TForm74::cb_stockChange()
{
    const QVariant key = cb_stock->keyValue();
    // Clearing the box keeps the current filter unchanged.
    if (!key.isValid())
        return;
    m_warehouse = QStringLiteral("id_stock=") + sql::integer(key.toLongLong());
    // While "Все" is ticked, the choice is only kept, ready for the moment the box is unticked.
    if (!CheckBox1->isChecked())
        setBaseFilter(m_warehouse);
}

void TForm74::PeriodChange()
{
    // The period is stored before reading, so the next opening starts from it.
    periodFrom = DateFrom->date();
    periodTo = DateTo->date();
    readLog();
}

void TForm74::readLog()
{
    // Whole days: "по" takes in everything moved on its day.
    stock->setParam(QStringLiteral("d_from"), DateFrom->date());
    // Passing the day after "по" means a "по" of the 10th hands over the 11th as the bound.
    stock->setParam(QStringLiteral("d_after"), DateTo->date().addDays(1));
    // The log on show stays until the new one is read.
    stock->reopen(false);
}

void TForm74::showLog()
{
    if (!periodFrom.isValid()) {
        const QDate today = QDate::currentDate();
        periodTo = today;
        // On the 15th of any month, the period starts on the 1st of the month before, and a
        // January date goes back to December of the year before.
        periodFrom = QDate(today.year(), today.month(), 1).addMonths(-1);
    }
    // The warehouse list is read afresh at each opening.
    stocks->close();
    stocks->open();
    stock->close();
    {
        // Shown as kept; the list is read once, below.
        const QSignalBlocker fromQuiet(DateFrom), toQuiet(DateTo);
        DateFrom->setDate(periodFrom);
        DateTo->setDate(periodTo);
    }
    readLog();
    m_warehouse.clear();
    cb_stock->setKeyValue(-1);
    // setChecked does not emit clicked, so the handler is called by hand to clear the filter and
    // disable the warehouse box.
    CheckBox1->setChecked(true);
    CheckBox1Click();
    ShowModal();
    // Both lists are closed once the modal screen returns; the next showLog opens them again.
    stocks->close();
    stock->close();
}
