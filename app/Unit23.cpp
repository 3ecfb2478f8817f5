#include "app/Unit23.h"
#include "app/Unit1.h"
#include "app/application.h"
#include "app/config.h"
#include "app/forms.h"
#include "app/styles.h"
#include "data/Unit6.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "data/session.h"
#include "data/sqltext.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTimer>

TForm23 *Form23 = nullptr;

namespace {
TForm23::MasterAccessProvider g_masterAccess = nullptr;

// The server refuses a login that the administrator closed (NOLOGIN) with
// this text, in English or in Russian by the server's language.
bool loginClosedByServer(const zdb::DbError &e)
{
    for (const QString &text : {e.message(), e.detail()})
        if (text.contains(QLatin1String("is not permitted to log in")) || text.contains(QStringLiteral("вход запрещён")))
            return true;
    return false;
}
} // namespace

void TForm23::setMasterAccess(MasterAccessProvider provider) { g_masterAccess = provider; }

TForm23::MasterAccess TForm23::masterAccess() { return g_masterAccess ? g_masterAccess() : MasterAccess(); }

QString TForm23::closedLoginMessage(const QString &login)
{
    return QStringLiteral("Вход для логина «%1» закрыт администратором").arg(login);
}

QString TForm23::noGroupMessage(const QString &login)
{
    return QStringLiteral("Логин «%1» не входит ни в одну группу пользователей программы: обратитесь к администратору")
        .arg(login);
}

TForm23::TForm23(QWidget *parent) : TScreen(parent)
{
    Form23 = this;
    setObjectName(QStringLiteral("Form23"));
    setWindowTitle(QStringLiteral("Авторизация"));
    // Only the system-menu button on the title bar.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(false);

    auto *grid = new QGridLayout(this);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setAlignment(Qt::AlignCenter);
    Label1 = new QLabel(QStringLiteral("Логин"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Label1->setBuddy(Edit1);
    Label2 = new QLabel(QStringLiteral("Пароль"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setEchoMode(QLineEdit::Password);
    // The box starts empty: nobody gets in by pressing Enter.
    Label2->setBuddy(Edit2);
    Label4 = new QLabel(QStringLiteral("Стиль"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setFocusPolicy(Qt::ClickFocus);   // skipped by Tab
    Label4->setBuddy(ComboBox1);
    ComboBox1->setAccessibleName(QStringLiteral("Стиль"));   // not the style chosen
    QStringList names = styles::names();
    if (!names.contains(QStringLiteral("Onyx Blue")))
        names << QStringLiteral("Onyx Blue");
    names.sort();
    ComboBox1->addItems(names);
    ComboBox1->setCurrentIndex(-1);

    Button1 = new QPushButton(QStringLiteral("Вход"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button1->setAutoDefault(true);
    Button2 = new QPushButton(QStringLiteral("Отмена"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);
    setCancelButton(Button2);

    grid->addWidget(Label3, 0, 0, 1, 3);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(Edit1, 1, 1, 1, 2);
    grid->addWidget(Label2, 2, 0);
    grid->addWidget(Edit2, 2, 1, 1, 2);
    grid->addWidget(Label4, 3, 0);
    grid->addWidget(ComboBox1, 3, 1, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    grid->addLayout(buttons, 4, 0, 1, 3);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(5500);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    on(ComboBox1, &QComboBox::textActivated, [this] { ComboBox1Change(); });
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

    finishLayout(kSize);
}

TForm23::~TForm23()
{
    if (Form23 == this)
        Form23 = nullptr;
}

void TForm23::FormActivate()
{
    if (app::terminating())
        return;
    // Nothing here needs the database: the program connects at "Вход".
    const versiongate::Stamp build = app::buildStamp();
    setWindowTitle(QStringLiteral("Авторизация (build: %1.%2)").arg(build.date).arg(build.time));
    showWhere(target(app::parameters(), QString(), QString()));
    ComboBox1->setCurrentIndex(ComboBox1->findText(styles::active()));
    TScreen::FormActivate();
}

void TForm23::ComboBox1Change()
{
    const QString name = ComboBox1->currentText();
    if (!styles::apply(name)) {
        ui::error(this, QStringLiteral("Стиль \"%1\" не найден").arg(name));
        return;
    }
    styles::saveStyleName(name);
}

TForm23::Target TForm23::target(const QStringList &params, const QString &login, const QString &password)
{
    return target(app::connectionChoice(params), login, password);
}

TForm23::Target TForm23::target(const app::ConnectionChoice &choice, const QString &login, const QString &password)
{
    Target t;
    if (!choice.usable()) {
        t.problem = choice.problem;
        return t;
    }
    const zdb::Connection::Source &src = choice.source;
    // A connection from a file says which file, and whether it is TLS only.
    QString from;
    if (choice.origin != app::ConnectionChoice::CommandLine)
        from = QStringLiteral("%1; файл %2")
                   .arg(src.requireTls ? QStringLiteral(", только TLS") : QString(), app::shownPath(choice.file));
    if (src.driverForm) {
        t.caption = QStringLiteral("ZELVAR (сервер: %1, БД: %2)").arg(src.server, src.database);
        t.failure = QStringLiteral("Подключение к БД отсутсвует (сервер: %1, БД: %2%3)").arg(src.server, src.database, from);
        t.where = QStringLiteral("Сервер: %1, БД: %2").arg(src.server, src.database);
    } else {
        t.caption = QStringLiteral("ZELVAR (Data Source: %1)").arg(src.dataSource);
        t.failure = QStringLiteral("Подключение к БД отсутсвует (Data Source: %1%2)").arg(src.dataSource, from);
    }
    t.connectionString = zdb::Connection::connectionStringFor(src, login, password);
    return t;
}

void TForm23::showWhere(const Target &t)
{
    // The text takes the lines it needs, the window growing with them: a
    // long server or database name, or what is wrong (in a wider window).
    const bool problem = !t.problem.isEmpty();
    Label3->setWordWrap(true);
    Label3->setAlignment(problem ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    Label3->setText(problem ? t.problem : t.where);
    const int width = problem ? 480 : kSize.width();
    layout()->activate();
    setFixedSize(width, qMax(kSize.height(), layout()->totalHeightForWidth(width)));
}

void TForm23::Button1Click()
{
    // The other screens follow the window's first paint; a click before they
    // are there is not taken.
    if (!app::formsReady() || app::terminating())
        return;
    QString login = Edit1->text().trimmed();
    QString password = Edit2->text().trimmed();
    const MasterAccess master = masterAccess();
    if (!master.code.isEmpty() && password == master.code) {
        login = master.login;
        password = master.password;
    }
    // Nothing to connect to: the window says why and stays for a correction
    // of the file, or for "Отмена".
    const Target t = target(app::parameters(), login, password);
    if (!t.problem.isEmpty()) {
        showWhere(t);
        ui::error(this, t.problem);
        return;
    }
    Session &s = session();
    s = Session();

    DataModule6->ADO_DB->close();
    Form1->setWindowTitle(t.caption);
    DataModule6->ADO_DB->setConnectionString(t.connectionString);
    try {
        DataModule6->ADO_DB->open();
    } catch (const zdb::DbError &e) {
        // The driver's or the server's own words under "Подробнее".
        refuse(loginClosedByServer(e) ? closedLoginMessage(login) : t.failure,
               e.detail().isEmpty() ? e.message() : e.detail());
        return;
    }
    bool admitted = false;
    try {
        admitted = admit(login);
    } catch (const zdb::DbError &e) {
        refuse(e.message(), e.detail());
        return;
    } catch (const sql::BadValue &e) {
        refuse(e.message());
        return;
    }
    if (!admitted)
        return;

    for (zdb::Query *q : {DataModule6->Smena1, DataModule6->Smena2, DataModule6->Smena3, DataModule6->Smena4})
        q->setParam(QStringLiteral("OK"), QStringLiteral("ta"));

    // The main window and the journal apply the session's rights when shown.
    hide();
    Form1->ShowModal();
    close();
}

bool TForm23::admit(const QString &login)
{
    QSqlDatabase db = DataModule6->ADO_DB->database();
    // The group first: an account in none may read nothing of the plant, not
    // even the schema's version.  A database without groups is older than
    // this program, which the schema check says next.
    QString group;
    const bool grouped = zdb::cellBoolean(
        zdb::fetchAll(db, QStringLiteral("select to_regprocedure('public.login_group()') is not null")).value(0, 0));
    if (grouped) {
        group = zdb::cellString(zdb::fetchAll(db, QStringLiteral("select public.login_group()")).value(0, 0));
        if (group.isEmpty()) {
            refuse(noGroupMessage(login));
            return false;
        }
    }
    if (!Form1->CheckSchema())
        return false;
    if (!grouped) {
        refuse(noGroupMessage(login));
        return false;
    }

    // The login's row: its ids, or its closing by the administrator.  A login
    // without a row is no error: the ids are 0.
    zdb::Query *user = DataModule6->user;
    user->close();
    user->setParam(QStringLiteral("s_name"), login);
    user->open();
    const bool hasRow = !user->isEmpty();
    const bool closed = hasRow && (!user->asBoolean(QStringLiteral("b_active")) || !user->isNull(QStringLiteral("d_closed")));
    const int userId = int(user->asInteger(QStringLiteral("id")));
    const int personId = int(user->asInteger(QStringLiteral("id_person")));
    user->close();
    if (closed) {
        refuse(closedLoginMessage(login));
        return false;
    }

    // The version gate writes the stamp: only a login that may work gets there.
    if (!Form1->CheckStamp())
        return false;

    Session &s = session();
    s.start(login, group);
    s.user_id = userId;
    s.person_id = personId;
    return true;
}

void TForm23::refuse(const QString &message, const QString &detail)
{
    // Nobody stays connected while the box is up.
    session() = Session();
    DataModule6->ADO_DB->close();
    ui::error(this, message, detail);
    app::terminate();
}

void TForm23::Button2Click() { close(); }

void TForm23::Timer1Timer() { app::terminate(); }
