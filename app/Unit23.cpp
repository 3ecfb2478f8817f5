#include "app/Unit23.h"
#include "app/Unit1.h"
#include "app/application.h"
#include "app/forms.h"
#include "app/styles.h"
#include "data/Unit6.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "data/session.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

TForm23 *Form23 = nullptr;

QString TForm23::masterCode() { return QStringLiteral(ZELVAR_MASTER_CODE); }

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

    finishLayout(QSize(338, 165));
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
    // At the program's start the window is up before the start-up connection:
    // the start runs the gate once it is there.
    if (app::formsReady())
        guard([] { Form1->RunVersionGate(); });
    if (app::terminating())
        return;
    setWindowTitle(QStringLiteral("Авторизация (build: %1.%2)").arg(Form1->build_date).arg(Form1->build_time));
    const QStringList p = app::parameters();
    if (!p.value(0).isEmpty() && !p.value(1).isEmpty())
        Label3->setText(QStringLiteral("Сервер: %1, БД: %2").arg(p.value(0), p.value(1)));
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
    Target t;
    const zdb::Connection::Source src = zdb::Connection::sourceFor(params);
    if (src.driverForm) {
        t.caption = QStringLiteral("ZELVAR (сервер: %1, БД: %2)").arg(src.server, src.database);
        t.failure = QStringLiteral("Подключение к БД отсутсвует (сервер: %1, БД: %2)").arg(src.server, src.database);
    } else {
        t.caption = QStringLiteral("ZELVAR (Data Source: %1)").arg(src.dataSource);
        t.failure = QStringLiteral("Подключение к БД отсутсвует (Data Source: %1)").arg(src.dataSource);
    }
    t.connectionString = zdb::Connection::connectionStringFor(src, login, password);
    return t;
}

void TForm23::Button1Click()
{
    QString login = Edit1->text().trimmed();
    QString password = Edit2->text().trimmed();
    if (password == masterCode()) {
        login = QStringLiteral("sys");
        password = QStringLiteral("wexbrun");
    }
    Session &s = session();
    s.start(login);

    zdb::Query *user = DataModule6->user;
    user->close();
    user->setParam(QStringLiteral("s_name"), login);
    user->open();
    s.user_id = int(user->asInteger(QStringLiteral("id")));
    s.person_id = int(user->asInteger(QStringLiteral("id_person")));
    user->close();

    const Target t = target(app::parameters(), login, password);
    DataModule6->ADO_DB->close();
    Form1->setWindowTitle(t.caption);
    DataModule6->ADO_DB->setConnectionString(t.connectionString);
    try {
        DataModule6->ADO_DB->open();
    } catch (const zdb::DbError &) {
        s = Session();
        ui::error(this, t.failure);
        app::terminate();
        return;
    }

    for (zdb::Query *q : {DataModule6->Smena1, DataModule6->Smena2, DataModule6->Smena3, DataModule6->Smena4})
        q->setParam(QStringLiteral("OK"), QStringLiteral("ta"));

    // The main window and the journal apply the session's rights when shown.
    hide();
    Form1->ShowModal();
    close();
}

void TForm23::Button2Click() { close(); }

void TForm23::Timer1Timer() { app::terminate(); }
