#include "forms/production/Unit45.h"
#include "data/Unit6.h"
#include "data/action.h"
#include "data/dataset.h"
#include "data/grid.h"
#include "data/session.h"
#include "data/sqltext.h"
#include "forms/production/Unit11.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

TForm45 *Form45 = nullptr;

namespace {

const QString Gone = QStringLiteral("Запись изменена или удалена другим пользователем. Список обновлён.");

// Sort texts of the title clicks: ascending, descending.
const QHash<QString, QPair<QString, QString>> &titleSorts()
{
    static const QHash<QString, QPair<QString, QString>> sorts{
        {QStringLiteral("fio"), {QStringLiteral("fio, id ASC"), QStringLiteral("fio DESC, id ASC")}},
        {QStringLiteral("marka"), {QStringLiteral("marka, fio, id ASC"), QStringLiteral("marka DESC, fio, id ASC")}},
        {QStringLiteral("vid_oper"),
         {QStringLiteral("vid_oper, marka, fio, id ASC"), QStringLiteral("vid_oper DESC, marka, fio, id ASC")}},
        {QStringLiteral("nmn"), {QStringLiteral("nmn, marka, fio, id ASC"), QStringLiteral("nmn DESC, marka, fio, id ASC")}},
        {QStringLiteral("kol_vo"),
         {QStringLiteral("kol_vo, marka, fio, id ASC"), QStringLiteral("kol_vo DESC, marka, fio, id ASC")}},
        {QStringLiteral("summa"), {QStringLiteral("summa, marka, fio, id ASC"), QStringLiteral("summa DESC, marka, fio, id ASC")}},
        {QStringLiteral("ok"), {QStringLiteral("ok, marka, fio, id ASC"), QStringLiteral("ok DESC, marka, fio, id ASC")}},
        {QStringLiteral("vvod"), {QStringLiteral("vvod, marka, fio, id ASC"), QStringLiteral("vvod DESC, marka, fio, id ASC")}},
        {QStringLiteral("id_doc"),
         {QStringLiteral("id_doc, marka, fio, id ASC"), QStringLiteral("id_doc DESC, marka, fio, id ASC")}},
    };
    return sorts;
}

bool isAccepted(const QString &ok) { return ok.trimmed() == QLatin1String("ok"); }

bool weekend(const QDate &d) { return d.dayOfWeek() >= 6; }

} // namespace

TForm45::Openers &TForm45::openers()
{
    static Openers o;
    return o;
}

TForm45::TForm45(QWidget *parent) : TScreen(parent)
{
    instance(Form45, "Form45", QStringLiteral("Производство (45)"));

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
    RadioButton1->setChecked(true);
    DateT = new QDateEdit(QDate::currentDate(), this);
    DateT->setObjectName(QStringLiteral("DateT"));
    DateT->setCalendarPopup(true);
    DateT->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    DateT->setAccessibleName(QStringLiteral("Дата"));
    CBox1 = new QCheckBox(QStringLiteral("Выходной"), this);
    CBox1->setObjectName(QStringLiteral("CBox1"));
    CBox1->setAutoFillBackground(true);

    DBGrid2 = new TDBGrid(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setAccessibleName(QStringLiteral("Работы смены"));
    const QVector<GridColumn> columns{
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
    for (const GridColumn &c : columns)
        DBGrid2->addColumn(c);
    DBGrid2->setHistoryTable(QStringLiteral("accounts_dep.smena"), {{QStringLiteral("w_id"), QStringLiteral("fio")},
                                                                    {QStringLiteral("i_id"), QStringLiteral("marka")},
                                                                    {QStringLiteral("o_id"), QStringLiteral("vid_oper")}});
    QFont bold = DBGrid2->horizontalHeader()->font();
    bold.setBold(true);
    DBGrid2->horizontalHeader()->setFont(bold);
    DBGrid2->setCellStyle([](const zdb::Query &q, int row, const QString &field) {
        CellStyle style;
        if (field != QLatin1String("ok"))
            return style;
        const QString ok = zdb::cellString(q.cell(row, field)).trimmed();
        style.bold = true;
        style.text = ok == QLatin1String("ok") || ok == QStringLiteral("да") ? QColor(0, 128, 0) : QColor(255, 0, 0);
        return style;
    });

    Button1 = addButton("Button1", QStringLiteral("Добавить"));
    Button2 = addButton("Button2", QStringLiteral("Изменить"));
    Button3 = addButton("Button3", QStringLiteral("Удалить"));
    Button7 = addButton("Button7", QStringLiteral("Заявки"));
    Button5 = addButton("Button5", QStringLiteral("Принять"));
    Button6 = addButton("Button6", QStringLiteral("Принять ВСЕ"));
    Button8 = addButton("Button8", QStringLiteral("Обновить"));
    Button9 = addButton("Button9", QStringLiteral("Ср.сд./хоз. работы"));
    Button4 = addButton("Button4", QStringLiteral("Выход"));
    // The shop-floor request list keeps its entry points closed.
    Button7->setVisible(false);
    setCancelButton(Button4);

    auto *layout = new QGridLayout(this);
    layout->setMenuBar(MainMenu1);
    auto *top = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{RadioButton1, RadioButton2, RadioButton3, RadioButton4})
        top->addWidget(w);
    top->addSpacing(20);
    top->addWidget(DateT);
    top->addWidget(CBox1);
    top->addStretch();
    layout->addLayout(top, 0, 0);
    layout->addWidget(DBGrid2, 1, 0);
    auto *bottom = new QHBoxLayout;
    for (QPushButton *b : {Button1, Button2, Button3, Button7, Button5, Button6, Button8, Button9})
        bottom->addWidget(b);
    bottom->addStretch();
    bottom->addWidget(Button4);
    layout->addLayout(bottom, 2, 0);
    finishLayout(QSize(1160, 600));

    on(RadioButton1, &QRadioButton::clicked, [this] { ShiftClick(1); });
    on(RadioButton2, &QRadioButton::clicked, [this] { ShiftClick(2); });
    on(RadioButton3, &QRadioButton::clicked, [this] { ShiftClick(3); });
    on(RadioButton4, &QRadioButton::clicked, [this] { ShiftClick(4); });
    connect(DateT, &QDateEdit::dateChanged, this, [this] {
        if (!m_settingDate)
            guard([this] { DateTChange(); });
    });
    on(CBox1, &QCheckBox::clicked, [this] { CBox1Click(); });
    connect(DBGrid2, &TDBGrid::titleClick, this, [this](const QString &f) { guard([this, f] { TitleClick(f); }); });
    on(DBGrid2, &TDBGrid::rowDoubleClicked, [this] { DBGrid2DblClick(); });
    on(DBGrid2, &TDBGrid::enterPressed, [this] { DBGrid2DblClick(); });
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    on(Button5, &QPushButton::clicked, [this] { Button5Click(); });
    on(Button6, &QPushButton::clicked, [this] { Button6Click(); });
    on(Button8, &QPushButton::clicked, [this] { Button8Click(); });
    on(Button9, &QPushButton::clicked, [this] { Button9Click(); });
    on(Button4, &QPushButton::clicked, [this] { close(); });
    on(ExitItem, &QAction::triggered, [this] { close(); });

    const auto summary = [this](QAction *item, int kind) {
        on(item, &QAction::triggered, [kind] {
            const QDate today = QDate::currentDate();
            openers().summaryTimesheet(today.month(), today.year(), kind);
        });
    };
    summary(TabelPiece, 0);
    summary(TabelHourly, 7777);
    summary(TabelAverage, 7778);
    summary(TabelAll, -1);
    on(TabelShifts, &QAction::triggered, [this] {
        openers().shiftTimesheet(journalDate().month(), journalDate().year());
    });
    on(Reports, &QAction::triggered, [] {
        // From the first day of last month to the first day of this one.
        const QDate today = QDate::currentDate();
        const QDate thisMonth(today.year(), today.month(), 1);
        openers().summaryReports(thisMonth.addMonths(-1), thisMonth);
    });
}

QString TForm45::session_login() const { return session().login; }
int TForm45::session_user_id() const { return session().user_id; }
int TForm45::session_person_id() const { return session().person_id; }
int TForm45::current_smena() const { return session().current_smena; }

zdb::Query *TForm45::current_journal() const
{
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
    Button9->setEnabled(r.journalControls && r.journalEdit && bool(openers().timeWork));
    // The timesheets and reports show pay: the database refuses them to the
    // groups without it, and so do their menus.
    TabelMenu->setEnabled(r.timesheets);
    TabelMenu->menuAction()->setEnabled(r.timesheets);
    ReportsMenu->setEnabled(r.reports);
    ReportsMenu->menuAction()->setEnabled(r.reports);
    TabelPiece->setEnabled(r.timesheets && bool(openers().summaryTimesheet));
    TabelHourly->setEnabled(r.timesheets && bool(openers().summaryTimesheet));
    TabelAverage->setEnabled(r.timesheets && bool(openers().summaryTimesheet));
    TabelAll->setEnabled(r.timesheets && bool(openers().summaryTimesheet));
    TabelShifts->setEnabled(r.timesheets && bool(openers().shiftTimesheet));
    Reports->setEnabled(r.reports && bool(openers().summaryReports));
}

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
    radios[current_smena() - 1]->setChecked(true);
    openShifts();
    ShiftClick(current_smena());
}

void TForm45::FormClose()
{
    for (zdb::Query *q : {DataModule6->Smena1, DataModule6->Smena2, DataModule6->Smena3, DataModule6->Smena4})
        q->close();
}

void TForm45::openShifts()
{
    for (zdb::Query *q : {DataModule6->Smena1, DataModule6->Smena2, DataModule6->Smena3, DataModule6->Smena4}) {
        q->close();
        q->setParam(QStringLiteral("data"), DateT->date());
        q->open();
    }
}

void TForm45::DateTChange()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore { ~Restore() { QApplication::restoreOverrideCursor(); } } restore;
    openShifts();
    CBox1->setChecked(weekend(DateT->date()));
    CBox1Click();
    DBGrid2->setFocus();
}

void TForm45::markShift()
{
    QRadioButton *radios[] = {RadioButton1, RadioButton2, RadioButton3, RadioButton4};
    for (int i = 0; i < 4; ++i) {
        QRadioButton *r = radios[i];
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
    session().current_smena = shift;
    DBGrid2->setDataset(current_journal());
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

void TForm45::TitleClick(const QString &field)
{
    const auto it = titleSorts().constFind(field);
    if (it == titleSorts().constEnd())
        return;
    zdb::Query *q = current_journal();
    q->setSort(q->sort().contains(QLatin1String("DESC")) ? it->first : it->second);
}

void TForm45::reopenJournal(qint64 id, int row)
{
    zdb::Query *q = current_journal();
    const QString sort = q->sort();
    const int at = row > 0 ? row : q->recNo();
    q->close();
    q->open();
    q->setSort(sort);
    if (id > 0 && q->locate(QStringLiteral("id"), id))
        return;
    if (at >= 1 && !q->isEmpty())
        q->setRecNo(qMin(at, q->recordCount()));
}

void TForm45::Button8Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore { ~Restore() { QApplication::restoreOverrideCursor(); } } restore;
    zdb::Query *q = current_journal();
    const qint64 id = q->isEmpty() ? 0 : q->asInteger(QStringLiteral("id"));
    const int row = q->recNo();
    for (zdb::Query *s : {DataModule6->Smena1, DataModule6->Smena2, DataModule6->Smena3, DataModule6->Smena4}) {
        const QString sort = s->sort();
        s->close();
        s->open();
        s->setSort(sort);
    }
    if (!(id > 0 && q->locate(QStringLiteral("id"), id)) && row >= 1 && !q->isEmpty())
        q->setRecNo(qMin(row, q->recordCount()));
}

void TForm45::Button1Click()
{
    Form11->openNew(journalDate());
    Form11->ShowModal();
    reopenJournal(Form11->smena_id);
}

void TForm45::Button2Click()
{
    zdb::Query *q = current_journal();
    if (q->isOpen() && !q->isEmpty() && !isAccepted(q->asString(QStringLiteral("ok")))) {
        const qint64 id = q->asInteger(QStringLiteral("id"));
        Form11->openChange(q->record());
        Form11->ShowModal();
        reopenJournal(id);
        return;
    }
    reopenJournal();
}

void TForm45::Button3Click()
{
    zdb::Query *q = current_journal();
    if (!q->isOpen() || q->isEmpty() || isAccepted(q->asString(QStringLiteral("ok"))))
        return;
    const qint64 id = q->asInteger(QStringLiteral("id"));
    const int row = q->recNo();
    if (ui::ask(this, QStringLiteral("Удаление"), QStringLiteral("Будут удалены все работы по данной номенклатуре!!!"))) {
        // The server reverses the record's counters, write-offs and hours with it.
        runAction(this, [&] {
            zdb::Query del;
            del.setSql(QStringLiteral("select accounts_dep.delete_work(") + sql::integer(id) + QStringLiteral(") as r"));
            del.open();
        });
    }
    reopenJournal(0, row);
}

void TForm45::accept(const QList<qint64> &ids)
{
    zdb::Query *q = current_journal();
    const int row = q->recNo();
    int accepted = 0;
    int gone = 0;
    zdb::Query smena_accept_row;
    smena_accept_row.setObjectName(QStringLiteral("smena_accept_row"));
    smena_accept_row.setSql(QStringLiteral("select accounts_dep.smena__accept_row_hwo(:id) as r"));
    QList<qint64> refused;
    const bool done = runAction(this, [&] {
        accepted = gone = 0;
        refused.clear();
        for (qint64 id : ids) {
            smena_accept_row.close();
            smena_accept_row.setParam(QStringLiteral("id"), id);
            smena_accept_row.open();
            const qint64 r = smena_accept_row.asInteger(QStringLiteral("r"));
            smena_accept_row.close();
            if (r == -1)
                refused << id;
            else if (r == -2)
                ++gone;
            else if (r == 1)
                ++accepted;
        }
    });
    if (done && !refused.isEmpty()) {
        if (ids.size() == 1) {
            ui::error(this, QStringLiteral("Не заведен расход ТМЦ!"));
        } else {
            // One message for the whole choice: which records stayed, and how
            // many went through.
            QStringList names;
            for (int r = 0; r < q->recordCount(); ++r)
                if (refused.contains(zdb::cellInteger(q->cell(r, QStringLiteral("id")))))
                    names << QStringLiteral("— %1, %2, %3")
                                 .arg(zdb::cellString(q->cell(r, QStringLiteral("fio"))).trimmed(),
                                      zdb::cellString(q->cell(r, QStringLiteral("marka"))).trimmed(),
                                      zdb::cellString(q->cell(r, QStringLiteral("vid_oper"))).trimmed());
            ui::error(this, QStringLiteral("Не заведен расход ТМЦ: не приняты записи (%1):\n%2\n\nПринято записей: %3 из %4.")
                                .arg(refused.size())
                                .arg(names.join(QLatin1Char('\n')))
                                .arg(accepted)
                                .arg(ids.size()));
        }
    }
    if (done && gone)
        ui::error(this, Gone);
    reopenJournal(0, row);
}

void TForm45::Button5Click()
{
    zdb::Query *q = current_journal();
    if (!q->isOpen() || q->isEmpty())
        return;
    QList<qint64> ids;
    QList<int> rows = DBGrid2->chosenRows();
    if (rows.isEmpty())
        rows << q->recNo() - 1;
    for (int r : rows)
        if (!isAccepted(zdb::cellString(q->cell(r, QStringLiteral("ok")))))
            ids << zdb::cellInteger(q->cell(r, QStringLiteral("id")));
    if (!ids.isEmpty())
        accept(ids);
}

void TForm45::Button6Click()
{
    zdb::Query *q = current_journal();
    if (!q->isOpen() || q->isEmpty())
        return;
    QList<qint64> ids;
    for (int r = 0; r < q->recordCount(); ++r)
        if (!isAccepted(zdb::cellString(q->cell(r, QStringLiteral("ok")))))
            ids << zdb::cellInteger(q->cell(r, QStringLiteral("id")));
    if (!ids.isEmpty())
        accept(ids);
}

void TForm45::Button9Click()
{
    if (openers().timeWork)
        openers().timeWork(journalDate());
}

void TForm45::DBGrid2DblClick()
{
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
