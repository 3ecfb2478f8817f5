#include "app/Unit1.h"
#include "app/Unit23.h"
#include "app/application.h"
#include "app/forms.h"
#include "data/Unit6.h"
#include "ui/action.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "data/session.h"
#include "data/sqltext.h"

#include <QLinearGradient>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TForm1 *Form1 = nullptr;

TForm1::TForm1(QWidget *parent, bool connectDb, const QString &connectionString) : TScreen(parent)
{
    Form1 = this;
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("ZELVAR"));

    // The data module and the login window come first.
    try {
        new TDataModule6(this, connectDb, connectionString);
    } catch (...) {
        Form1 = nullptr;
        throw;
    }
    new TForm23(nullptr);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    MainMenu1->setNativeMenuBar(false);
    layout->setMenuBar(MainMenu1);
    layout->addStretch();

    // Each menu opens with Alt and its underlined letter (and F10 reaches
    // the bar); the captions read as they always have.  Items whose screens
    // are not part of the program yet stay disabled ("-" a separator).
    auto menu = [this](const char *name, const QString &caption, int mnemonic, std::initializer_list<const char *> items = {}) {
        QMenu *m = MainMenu1->addMenu(QString(caption).insert(mnemonic, QLatin1Char('&')));
        m->setObjectName(QString::fromLatin1(name));
        for (const char *c : items) {
            if (qstrcmp(c, "-") == 0)
                m->addSeparator();
            else
                m->addAction(QString::fromUtf8(c))->setEnabled(false);
        }
        return m;
    };

    N_Spravochniki = menu("N_Spravochniki", QStringLiteral("Справочники"), 0,
                          {"Подразделения", "Персонал", "Должности", "Роли", "Контрагенты", "-", "Вид номенклатуры", "ТМЦ",
                           "Операции", "Техпроцессы", "-", "Администрарование"});
    N_Snabzhenie = menu("N_Snabzhenie", QStringLiteral("Снабжение"), 2, {"Потребность", "Закупка"});
    N_Sklady = menu("N_Sklady", QStringLiteral("Склады"), 4, {"Склад сырья и заготовок", "Склад ГП и заготовок", "Движение"});
    // "Заявки" stays disabled for good.
    N_Proizvodstvo = menu("N_Proizvodstvo", QStringLiteral("Производство"), 0, {"Номенклатура", "Заявки", "Табель"});
    N_Marketing = menu("N_Marketing", QStringLiteral("Маркетинг"), 0,
                       {"Заявки в производство", "Заявки на отгрузку", "Отгрузки"});

    N_TabelPoVremeni = menu("N_TabelPoVremeni", QStringLiteral("Табель по времени"), 0);
    N_TabelPoVremeni->menuAction()->setVisible(false);

    N_Otchety = menu("N_Otchety", QStringLiteral("Отчеты"), 0);
    N_Otchety->addAction(QStringLiteral("Сводные отчеты"));
    N_Otchety->menuAction()->setVisible(false);

    N_Baza = menu("N_Baza", QStringLiteral("База"), 0);
    N_ZhurnalIzmeneniy = N_Baza->addAction(QStringLiteral("Журнал изменений"));
    N_ZhurnalIzmeneniy->setEnabled(false);
    N_Baza->addSeparator();
    N_OchistitBazu = N_Baza->addAction(QStringLiteral("Очистить базу"));
    on(N_OchistitBazu, &QAction::triggered, [this] { N_OchistitBazuClick(); });

    N_Vyhod = MainMenu1->addAction(QStringLiteral("В&ыход"));
    connect(N_Vyhod, &QAction::triggered, this, [this] { reject(); });

    // Escape closes the window like "Выход".
    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setFixedSize(0, 0);
    Button1->setFocusPolicy(Qt::NoFocus);
    Button1->setAccessibleName(QStringLiteral("Выход"));
    connect(Button1, &QPushButton::clicked, this, [this] { reject(); });
    setCancelButton(Button1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(30000);
    on(Timer1, &QTimer::timeout, [this] { Timer1Timer(); });
    Timer1->start();

    finishLayout(QSize(937, 465 + MainMenu1->sizeHint().height()));
}

TForm1::~TForm1()
{
    delete Form23;
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::setMenuEnabled(QMenu *menu, bool on)
{
    menu->setEnabled(on);
    menu->menuAction()->setEnabled(on);
}

bool TForm1::menuEnabled(const QMenu *menu) { return menu->isEnabled(); }

void TForm1::wireItem(const QString &caption, std::function<void()> action)
{
    QAction *item = menuItem(caption);
    if (!item)
        return;
    item->setEnabled(true);
    QObject::disconnect(item, &QAction::triggered, this, nullptr);
    connect(item, &QAction::triggered, this, [this, action] { guard(action); });
}

QString TForm1::plainCaption(const QString &text)
{
    QString t = text;
    // "&&" stands for "&" itself; a single "&" marks the letter.
    t.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return t;
}

QAction *TForm1::menuItem(const QString &caption) const
{
    for (QAction *top : MainMenu1->actions()) {
        if (plainCaption(top->text()) == caption)
            return top;
        if (QMenu *m = top->menu())
            for (QAction *a : m->actions())
                if (plainCaption(a->text()) == caption)
                    return a;
    }
    return nullptr;
}

bool TForm1::RunVersionGate() { return CheckSchema() && CheckStamp(); }

bool TForm1::CheckSchema()
{
    // A program must not work on a database it was not made for.
    const QString schema = versiongate::schemaProblem(DataModule6);
    if (schema.isEmpty())
        return true;
    Form23->Timer1->start();
    ui::error(nullptr, schema);
    app::terminate();
    return false;
}

bool TForm1::CheckStamp()
{
    const versiongate::Stamp build = app::buildStamp();
    build_date = build.date;
    build_time = build.time;
    if (versiongate::check(DataModule6, build))
        return true;
    // The message goes away with the program after 5.5 seconds at most.
    Form23->Timer1->start();
    // Waiting helps when a newer build is being rolled out; when it does not
    // (an older release rebuilt later raised the stamp), the administrator
    // clears the stamp.
    ui::error(nullptr, QStringLiteral("Версия программы не соответсвует БД! Запустите программу через 5 мин.\n"
                                      "Если и тогда вход не удастся, обратитесь к администратору базы данных: "
                                      "он проверит отметку версии (zelvar-server gate)."));
    app::terminate();
    return false;
}

void TForm1::Timer1Timer()
{
    // The timer rests while a box of the gate is up: with the connection lost,
    // one box waits for the user instead of a new one every 30 seconds.
    // Before the login nothing is connected and there is nothing to check.
    if (!app::formsReady() || DataModule6->ADO_DB->connectionString().isEmpty())
        return;
    Timer1->stop();
    try {
        RunVersionGate();
    } catch (const zdb::DbError &e) {
        ui::error(this, e.message());
    } catch (const sql::BadValue &e) {
        ui::error(this, e.message());
    }
    if (!app::terminating())
        Timer1->start();
}

void TForm1::FormShow()
{
    const Rights &r = session().rights;
    setMenuEnabled(N_Spravochniki, r.referenceData);
    setMenuEnabled(N_TabelPoVremeni, r.timeTimesheet);
    setMenuEnabled(N_Otchety, r.reports);
    // The database lets only its administrators clear it.
    N_OchistitBazu->setEnabled(r.clearDatabase);
    // The history of every change: the administrators and the economists.
    N_ZhurnalIzmeneniy->setEnabled(r.changeJournal);
}

void TForm1::N_OchistitBazuClick()
{
    // "Нет" is the default: one Enter too many must not empty the database.
    if (ui::message(this, QStringLiteral("Ошибка"), QStringLiteral("Очистить базу?"), ui::Icon::Error,
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    // One transaction: the database is cleared completely or not at all.
    runAction(this, QStringLiteral("Очистить базу"), [] {
        zdb::Query *c = DataModule6->Control;
        c->close();
        c->setSql(QStringLiteral(
            "SELECT truncate_tables('mnf_app');\n truncate table mnf_proc_tech.tp_operation;truncate table "
            "accounts_dep.smena;truncate table accounts_dep.h_tabel;truncate table accounts_dep.person_temp;SELECT "
            "truncate_tables('stk_stocks');SELECT truncate_tables('stk_purchase');update "
            "cmn_inventory_items.inventory_items set cost_price =0;"));
        c->open();
        c->close();
        // The time work stays: its hours go back into the emptied timesheets.
        zdb::call(QStringLiteral("accounts_dep.rewrite_time_work_hours()"));
    });
}

void TForm1::paintEvent(QPaintEvent *)
{
    // The background: a steel-blue sheet with the program's name in the middle.
    QPainter p(this);
    const QRect r = rect().adjusted(0, MainMenu1->height(), 0, 0);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor(0x2e, 0x4a, 0x66));
    g.setColorAt(1, QColor(0x9a, 0xb3, 0xc8));
    p.fillRect(r, g);
    p.setPen(QColor(255, 255, 255, 200));
    QFont f = font();
    f.setPointSize(36);
    f.setBold(true);
    p.setFont(f);
    p.drawText(r, Qt::AlignCenter, QStringLiteral("ZELVAR"));
    f.setPointSize(11);
    f.setBold(false);
    p.setFont(f);
    p.drawText(r.adjusted(0, 90, 0, 0), Qt::AlignCenter, QStringLiteral("Учёт производства окрашенных металлоизделий"));
}
