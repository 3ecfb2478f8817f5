/*
 * The production shift journal: the work records of one day in one of four shifts, each shift its
 * own dataset in DataModule6 (Smena1 to Smena4). session().current_smena holds the chosen shift;
 * ShiftClick writes it, and current_journal maps it to the dataset the list shows. Changing the
 * day reopens all four datasets for that date. New, changed and viewed records go through Form11
 * (openNew, openChange or openView, then ShowModal), and the journal is then reopened at that
 * record, also each time Form11 emits saved. Menus open timesheets and reports through links, and
 * applyRights enables controls by the session's rights.
 */
#include "forms/production/Unit45.h"
#include "data/scope.h"
#include "data/Unit6.h"
#include "ui/action.h"
#include "data/dataset.h"
#include "ui/dateedit.h"
#include "ui/grid.h"
#include "data/session.h"
#include "data/sqltext.h"
#include "forms/production/Unit11.h"
#include "forms/links.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

TForm45 *Form45 = nullptr;

namespace {

// Qt numbers days from Monday as 1, so 6 and 7 are Saturday and Sunday.
bool weekend(const QDate &d) { return d.dayOfWeek() >= 6; }

} // namespace

// Only the trimmed text "ok" counts, compared by case: " ok " is accepted, "OK" and "да" are not.
bool TForm45::isAccepted(const QString &ok) { return ok.trimmed() == QLatin1String("ok"); }


TForm45::TForm45(QWidget *parent) : TListScreen(parent)
{
    instance(Form45, "Form45", QStringLiteral("Производство (45)"));

    Button7 = addButton("Button7", QStringLiteral("Заявки"));
    Button5 = addButton("Button5", QStringLiteral("Принять"));
    Button6 = addButton("Button6", QStringLiteral("Принять ВСЕ"));
    Button8 = addButton("Button8", QStringLiteral("Обновить"));
    Button9 = addButton("Button9", QStringLiteral("Ср.сд./хоз. работы"));

    ListSpec spec;
    spec.dataset = DataModule6->Smena1;
    spec.gridName = "DBGrid2";
    spec.gridCaption = QStringLiteral("Работы смены");
    spec.columns = {
        {QStringLiteral("fio"), QStringLiteral("Фамилия И.О."), 220},
        {QStringLiteral("marka"), QStringLiteral("Марка изделия"), 180},
        {QStringLiteral("vid_oper"), QStringLiteral("Операция"), 90},
        {QStringLiteral("nmn"), QStringLiteral("Вид"), 140},   // "Готовая продукция" whole
        {QStringLiteral("s_caption_color"), QStringLiteral("Цвет"), 80},
        {QStringLiteral("time"), QStringLiteral("Часы"), 45},
        {QStringLiteral("kol_vo"), QStringLiteral("Кол-во"), 65, 2},
        {QStringLiteral("brak"), QStringLiteral("Брак"), 45},
        {QStringLiteral("summa"), QStringLiteral("Итого (р.)"), 75, 2},
        {QStringLiteral("prize"), QStringLiteral("Премия (%)"), 70, 2, true},
        {QStringLiteral("ok"), QStringLiteral("OK"), 35},
        {QStringLiteral("vvod"), QStringLiteral("Заведен"), 80},
        {QStringLiteral("id_doc"), QStringLiteral("№ ЗВП"), 55},
    };
    // Sort orders keyed by column field: fio sorts by id, marka by fio then id, and the seven
    // fields added below by marka, fio, id.
    spec.titleSorts = {{QStringLiteral("fio"), QStringLiteral("id ASC")}, {QStringLiteral("marka"), QStringLiteral("fio, id ASC")}};
    for (const char *field : {"vid_oper", "nmn", "kol_vo", "summa", "ok", "vvod", "id_doc"})
        spec.titleSorts.append({QString::fromLatin1(field), QStringLiteral("marka, fio, id ASC")});
    spec.openOnShow = false;   // the four shifts of the day are read together
    spec.changeIsDefault = false;
    // The server reverses the record's counters, write-offs and hours with it;
    // an accepted record stays (its row says so).
    spec.deleteAction = RowAction{QStringLiteral("accounts_dep.delete_work"), {QStringLiteral("id")},
                                  QStringLiteral("Будут удалены все работы по данной номенклатуре!!!")};
    // A row whose ok cell passes isAccepted is refused the delete.
    spec.deleteAction->refusedAsListed = [](const zdb::Query &row) { return isAccepted(row.asString(QStringLiteral("ok"))); };
    spec.size = QSize(1160, 600);
    spec.historyTable = QStringLiteral("accounts_dep.smena");
    spec.historyFields = {{QStringLiteral("w_id"), QStringLiteral("fio")},
                          {QStringLiteral("i_id"), QStringLiteral("marka")},
                          {QStringLiteral("o_id"), QStringLiteral("vid_oper")}};
    buildList(spec, {Button7, Button5, Button6, Button8, Button9});
    DBGrid2 = grid();
    // A double-click runs DBGrid2DblClick, which either runs the accept button or shows the record
    // read-only.
    openRowsWith([this] { DBGrid2DblClick(); }, false);
    // The shop-floor request list keeps its entry points closed.
    Button7->setVisible(false);

    QFont bold = DBGrid2->horizontalHeader()->font();
    bold.setBold(true);
    DBGrid2->horizontalHeader()->setFont(bold);
    // Styles only the ok column: bold, green for "ok" or "да" and red for anything else, an empty
    // cell included.
    DBGrid2->setCellStyle([](const zdb::Query &q, int row, const QString &field) {
        CellStyle style;
        if (field != QLatin1String("ok"))
            return style;
        const QString ok = zdb::cellString(q.cell(row, field)).trimmed();
        style.bold = true;
        style.text = ok == QLatin1String("ok") || ok == QStringLiteral("да") ? QColor(0, 128, 0) : QColor(255, 0, 0);
        return style;
    });

    buildMenu();
    buildDayAndShift();
    on(Button5, &QPushButton::clicked, [this] { Button5Click(); });
    on(Button6, &QPushButton::clicked, [this] { Button6Click(); });
    on(Button8, &QPushButton::clicked, [this] { Button8Click(); });
    on(Button9, &QPushButton::clicked, [this] { Button9Click(); });
}

void TForm45::buildMenu()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    TabelMenu = MainMenu1->addMenu(QStringLiteral("Табель"));
    TabelMenu->setObjectName(QStringLiteral("TabelMenu"));
    TabelPiece = TabelMenu->addAction(QStringLiteral("Табель сделка"));
    TabelShifts = TabelMenu->addAction(QStringLiteral("Табель по сменам"));
    TabelHourly = TabelMenu->addAction(QStringLiteral("Табель хоз. работ"));
    TabelAverage = TabelMenu->addAction(QStringLiteral("Табель ср. сдельная"));
    TabelAll = TabelMenu->addAction(QStringLiteral("Общий табель"));
    ReportsMenu = MainMenu1->addMenu(QStringLiteral("Отчеты"));
    ReportsMenu->setObjectName(QStringLiteral("ReportsMenu"));
    Reports = ReportsMenu->addAction(QStringLiteral("Сводные отчеты"));
    ExitItem = MainMenu1->addAction(QStringLiteral("Выход"));
    layout()->setMenuBar(MainMenu1);

    on(ExitItem, &QAction::triggered, [this] { close(); });
    // Each timesheet item takes the month and year of today, not of the journal's date, plus a
    // kind number passed on as it is.
    const auto summary = [this](QAction *item, int kind) {
        on(item, &QAction::triggered, [kind] {
            const QDate today = QDate::currentDate();
            links::links().summaryTimesheet(today.month(), today.year(), kind);
        });
    };
    summary(TabelPiece, 0);
    summary(TabelHourly, 7777);
    summary(TabelAverage, 7778);
    summary(TabelAll, -1);
    // The shift timesheet, unlike the others, follows the date shown in the journal.
    on(TabelShifts, &QAction::triggered, [this] {
        links::links().shiftTimesheet(journalDate().month(), journalDate().year());
    });
    on(Reports, &QAction::triggered, [] {
        // From the first day of last month to the first day of this one.
        const QDate today = QDate::currentDate();
        const QDate thisMonth(today.year(), today.month(), 1);
        // Month arithmetic crosses the year, so in January the range starts on the first of last
        // December.
        links::links().summaryReports(thisMonth.addMonths(-1), thisMonth);
    });
}

void TForm45::buildDayAndShift()
{
    auto radio = [this](const char *name, const QString &caption) {
        auto *r = new QRadioButton(caption, this);
        r->setObjectName(QString::fromLatin1(name));
        r->setAutoFillBackground(true);
        return r;
    };
    RadioButton1 = radio("RadioButton1", QStringLiteral("Смена №1"));
    RadioButton2 = radio("RadioButton2", QStringLiteral("Смена №2"));
    RadioButton3 = radio("RadioButton3", QStringLiteral("Смена №3"));
    RadioButton4 = radio("RadioButton4", QStringLiteral("Переработка"));
    // Only the starting state; FormShow checks the radio of the session's shift.
    RadioButton1->setChecked(true);
    DateT = ui::makeDateEdit(this, "DateT");
    DateT->setAccessibleName(QStringLiteral("Дата"));
    CBox1 = new QCheckBox(QStringLiteral("Выходной"), this);
    CBox1->setObjectName(QStringLiteral("CBox1"));
    CBox1->setAutoFillBackground(true);

    QHBoxLayout *top = addTopRow();
    for (QWidget *w : std::initializer_list<QWidget *>{RadioButton1, RadioButton2, RadioButton3, RadioButton4})
        top->addWidget(w);
    top->addSpacing(20);
    top->addWidget(DateT);
    top->addWidget(CBox1);
    top->addStretch();

    on(RadioButton1, &QRadioButton::clicked, [this] { ShiftClick(1); });
    on(RadioButton2, &QRadioButton::clicked, [this] { ShiftClick(2); });
    on(RadioButton3, &QRadioButton::clicked, [this] { ShiftClick(3); });
    on(RadioButton4, &QRadioButton::clicked, [this] { ShiftClick(4); });
    // m_settingDate keeps FormShow's own setDate from reopening the datasets a second time, since
    // FormShow calls openShifts itself.
    connect(DateT, &QDateEdit::dateChanged, this, [this] {
        if (!m_settingDate)
            guard([this] { DateTChange(); });
    });
    on(CBox1, &QCheckBox::clicked, [this] { CBox1Click(); });
}

QString TForm45::session_login() const { return session().login; }
int TForm45::session_user_id() const { return session().user_id; }
int TForm45::session_person_id() const { return session().person_id; }
int TForm45::current_smena() const { return session().current_smena; }

zdb::Query *TForm45::current_journal() const
{
    // Any value other than 2, 3 or 4 shows Smena1.
    switch (current_smena()) {
    case 2: return DataModule6->Smena2;
    case 3: return DataModule6->Smena3;
    case 4: return DataModule6->Smena4;
    default: return DataModule6->Smena1;
    }
}

QDate TForm45::journalDate() const { return DateT->date(); }

void TForm45::applyRights()
{
    const Rights &r = session().rights;
    Button1->setEnabled(r.journalEdit);
    Button2->setEnabled(r.journalEdit);
    Button3->setEnabled(r.journalEdit);
    Button5->setEnabled(r.acceptWork);
    Button6->setEnabled(r.acceptWork);
    for (QWidget *w : std::initializer_list<QWidget *>{RadioButton1, RadioButton2, RadioButton3, RadioButton4, CBox1,
                                                        Button8, DBGrid2, DateT})
        w->setEnabled(r.journalControls);
    // Time work is paid work too: it is changed by those who change work records.
    Button9->setEnabled(r.journalControls && r.journalEdit && bool(links::links().timeWork));
    // The timesheets and reports show pay: the database refuses them to the
    // groups without it, and so do their menus.
    TabelMenu->setEnabled(r.timesheets);
    // Disabling the menu's action also greys its title in the menu bar.
    TabelMenu->menuAction()->setEnabled(r.timesheets);
    ReportsMenu->setEnabled(r.reports);
    ReportsMenu->menuAction()->setEnabled(r.reports);
    // Each item also needs its link to be set, so a missing link greys only that item.
    TabelPiece->setEnabled(r.timesheets && bool(links::links().summaryTimesheet));
    TabelHourly->setEnabled(r.timesheets && bool(links::links().summaryTimesheet));
    TabelAverage->setEnabled(r.timesheets && bool(links::links().summaryTimesheet));
    TabelAll->setEnabled(r.timesheets && bool(links::links().summaryTimesheet));
    TabelShifts->setEnabled(r.timesheets && bool(links::links().shiftTimesheet));
    Reports->setEnabled(r.reports && bool(links::links().summaryReports));
}

// Order matters: rights first, then the date set without its change handler, the day-off box, the
// four datasets and then the list's dataset. spec.openOnShow is false, so the base FormShow does
// not open anything itself.
void TForm45::FormShow()
{
    applyRights();
    // Once per showing: today, and whether it is a day off.
    m_settingDate = true;
    DateT->setDate(QDate::currentDate());
    m_settingDate = false;
    CBox1->setChecked(weekend(DateT->date()));
    CBox1Click();
    QRadioButton *radios[] = {RadioButton1, RadioButton2, RadioButton3, RadioButton4};
    // current_smena must be 1 to 4 here, since it indexes the four radios. setChecked does not
    // emit clicked, so ShiftClick is called explicitly below.
    radios[current_smena() - 1]->setChecked(true);
    openShifts();
    ShiftClick(current_smena());
    TListScreen::FormShow();
}

void TForm45::FormClose()
{
    TListScreen::FormClose();
    for (zdb::Query *q : {DataModule6->Smena1, DataModule6->Smena2, DataModule6->Smena3, DataModule6->Smena4})
        q->close();
}

void TForm45::openShifts()
{
    // All four shifts are read for the same date, so switching the shift later needs no query.
    for (zdb::Query *q : {DataModule6->Smena1, DataModule6->Smena2, DataModule6->Smena3, DataModule6->Smena4}) {
        q->close();
        q->setParam(QStringLiteral("data"), DateT->date());
        q->open();
    }
}

void TForm45::DateTChange()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait cursor set above is restored through restore.
    const zdb::AtEnd restore([] { QApplication::restoreOverrideCursor(); });
    openShifts();
    // Each new date sets the day-off box again from the calendar, replacing any manual tick.
    CBox1->setChecked(weekend(DateT->date()));
    CBox1Click();
    DBGrid2->setFocus();
}

void TForm45::markShift()
{
    QRadioButton *radios[] = {RadioButton1, RadioButton2, RadioButton3, RadioButton4};
    for (int i = 0; i < 4; ++i) {
        QRadioButton *r = radios[i];
        // The chosen shift gets bold text and a green background; both styles keep the same
        // padding.
        const bool chosen = i + 1 == current_smena();
        QFont f = r->font();
        f.setBold(chosen);
        r->setFont(f);
        r->setStyleSheet(chosen ? QStringLiteral("QRadioButton { background-color: rgb(0, 128, 0); color: white; "
                                                 "padding: 2px 6px; }")
                                : QStringLiteral("QRadioButton { padding: 2px 6px; }"));
    }
}

void TForm45::ShiftClick(int shift)
{
    // Written first, because current_journal reads it to choose the dataset.
    session().current_smena = shift;
    setListDataset(current_journal());
    markShift();
}

void TForm45::CBox1Click()
{
    QFont f = CBox1->font();
    f.setBold(CBox1->isChecked());
    CBox1->setFont(f);
    CBox1->setStyleSheet(CBox1->isChecked() ? QStringLiteral("QCheckBox { background-color: rgb(255, 0, 0); color: white; "
                                                             "padding: 2px 6px; }")
                                            : QStringLiteral("QCheckBox { padding: 2px 6px; }"));
}

void TForm45::reopenJournal(qint64 id, int row)
{
    // A row of zero or less means the current row of the shown journal.
    refreshTo(id, row > 0 ? row : current_journal()->recNo());
}

void TForm45::Button8Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const zdb::AtEnd restore([] { QApplication::restoreOverrideCursor(); });
    zdb::Query *q = current_journal();
    // An empty journal gives id 0 to return to.
    const qint64 id = q->isEmpty() ? 0 : q->asInteger(QStringLiteral("id"));
    const int row = q->recNo();
    // All four shifts are reopened, not only the shown one, so every shift is current when the
    // user switches.
    for (zdb::Query *s : {DataModule6->Smena1, DataModule6->Smena2, DataModule6->Smena3, DataModule6->Smena4})
        s->reopen(false);
    q->returnTo(id, row);
}

void TForm45::followWorkRecord()
{
    // UniqueConnection makes repeated calls connect only once. A new record stays open in Form11
    // for its brigade, and this signal shows it in the journal meanwhile.
    connect(Form11, &TForm11::saved, this, &TForm45::showSaved, Qt::UniqueConnection);
}

void TForm45::showSaved(qint64 smena_id)
{
    reopenJournal(smena_id);
}

void TForm45::addRow()
{
    followWorkRecord();
    Form11->openNew(journalDate());
    Form11->ShowModal();
    // Reopens at Form11's smena_id once the modal screen is closed.
    reopenJournal(Form11->smena_id);
}

void TForm45::changeRow()
{
    zdb::Query *q = current_journal();
    // Only an open, non-empty, not yet accepted row is opened for change; otherwise the journal is
    // just refreshed.
    if (q->isOpen() && !q->isEmpty() && !isAccepted(q->asString(QStringLiteral("ok")))) {
        // The id is taken before the modal screen, since showSaved may reopen the journal while it
        // is open.
        const qint64 id = q->asInteger(QStringLiteral("id"));
        followWorkRecord();
        Form11->openChange(q->record());
        Form11->ShowModal();
        reopenJournal(id);
        return;
    }
    reopenJournal();
}

void TForm45::Button9Click()
{
    // The link is checked again even though Button9 is disabled without it.
    if (links::links().timeWork)
        links::links().timeWork(journalDate());
}

void TForm45::DBGrid2DblClick()
{
    // With acceptOnDoubleClick a double-click only runs the accept button and never opens the
    // record; without the acceptWork right it does nothing.
    if (session().rights.acceptOnDoubleClick) {
        if (Button5->isEnabled())
            Button5Click();
        return;
    }
    zdb::Query *q = current_journal();
    if (!q->isOpen() || q->isEmpty())
        return;
    Form11->openView(q->record());
    Form11->ShowModal();
}
