#include "app/Unit23.h"
#include "app/Unit1.h"
#include "app/application.h"
#include "app/styles.h"
#include "data/Unit6.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "forms/production/Unit45.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QDateEdit>
#include <QTimer>

#include "data/grid.h"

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
    const QString server = params.value(0), database = params.value(1);
    if (params.size() >= 2 && !server.isEmpty() && !database.isEmpty()) {
        // "host:port" picks another port than the standard one.
        QString host = server, port = QStringLiteral("5432");
        const qsizetype colon = server.lastIndexOf(QLatin1Char(':'));
        if (colon > 0 && server.mid(colon + 1).toInt() > 0) {
            host = server.left(colon);
            port = server.mid(colon + 1);
        }
        t.caption = QStringLiteral("ZELVAR (сервер: %1, БД: %2)").arg(server, database);
        t.failure = QStringLiteral("Подключение к БД отсутсвует (сервер: %1, БД: %2)").arg(server, database);
        t.connectionString =
            QStringLiteral("DRIVER={PostgreSQL UNICODE};DATABASE=") + database + QStringLiteral(";SERVER=") + host
            + QStringLiteral(";PORT=") + port + QStringLiteral(";UID=") + login + QStringLiteral(";PWD=") + password
            + QStringLiteral(";SSLmode=allow;")
            + QStringLiteral("ReadOnly=0;Protocol=7.4;FakeOidIndex=0;ShowOidColumn=0;RowVersioning=0;ShowSystemTables=0;"
                             "Fetch=100;UnknownSizes=0;MaxVarcharSize=255;MaxLongVarcharSize=8190;")
            + QStringLiteral("Debug=0;CommLog=0;UseDeclareFetch=0;TextAsLongVarchar=1;UnknownsAsLongVarchar=0;"
                             "BoolsAsChar=1;Parse=0;ExtraSysTablePrefixes=;LFConversion=1;UpdatableCursors=1;")
            + QStringLiteral("TrueIsMinus1=0;BI=0;ByteaAsLongVarBinary=1;UseServerSidePrepare=1;LowerCaseIdentifier=0;"
                             "D6=-101;OptionalErrors=0;XaOpt=1");
        return t;
    }
    const QString dsn = params.isEmpty() ? QStringLiteral("zelvar_dev") : (params.size() >= 2 ? QString() : server);
    t.caption = QStringLiteral("ZELVAR (Data Source: %1)").arg(dsn);
    t.failure = QStringLiteral("Подключение к БД отсутсвует (Data Source: %1)").arg(dsn);
    t.connectionString = QStringLiteral("Provider=MSDASQL.1;Password=") + password
        + QStringLiteral(";Persist Security Info=True;User ID=") + login + QStringLiteral(";Data Source=") + dsn;
    return t;
}

void TForm23::Button1Click()
{
    TForm45 *j = Form45;
    j->current_smena = 1;
    QString login = Edit1->text().trimmed();
    QString password = Edit2->text().trimmed();
    if (password == masterCode()) {
        login = QStringLiteral("sys");
        password = QStringLiteral("wexbrun");
    }
    j->session_login = login.toUtf8();
    j->session_password = password.toUtf8();

    zdb::Query *user = DataModule6->user;
    user->close();
    user->setParam(QStringLiteral("s_name"), login);
    user->open();
    j->session_user_id = int(user->asInteger(QStringLiteral("id")));
    j->session_person_id = int(user->asInteger(QStringLiteral("id_person")));
    user->close();

    const Target t = target(app::parameters(), login, password);
    DataModule6->ADO_DB->close();
    Form1->setWindowTitle(t.caption);
    DataModule6->ADO_DB->setConnectionString(t.connectionString);
    try {
        DataModule6->ADO_DB->open();
    } catch (const zdb::DbError &) {
        ui::error(this, t.failure);
        app::terminate();
        return;
    }

    // Rights by login.
    const bool groupA = login == QLatin1String("kestrova") || login == QLatin1String("milvena")
        || login == QLatin1String("orsanova");
    j->Button1->setEnabled(!groupA);
    j->Button2->setEnabled(!groupA);
    j->Button3->setEnabled(!groupA);
    j->Button5->setEnabled(groupA || login == QLatin1String("sys") || login == QLatin1String("talvina"));
    TForm1::setMenuEnabled(Form1->N_Spravochniki, !groupA);
    TForm1::setMenuEnabled(Form1->N_TabelPoVremeni, !groupA);
    TForm1::setMenuEnabled(Form1->N_Otchety, !groupA);
    if (login == QLatin1String("econom")) {
        j->Button1->setEnabled(false);
        j->Button2->setEnabled(false);
        j->Button3->setEnabled(false);
        for (QWidget *w : std::initializer_list<QWidget *>{j->RadioButton1, j->RadioButton2, j->RadioButton3,
                                                            j->RadioButton4, j->CBox1, j->Button8, j->DBGrid2,
                                                            j->DateT})
            w->setEnabled(false);
        TForm1::setMenuEnabled(Form1->N_Spravochniki, false);
        TForm1::setMenuEnabled(Form1->N_TabelPoVremeni, false);
    }
    for (zdb::Query *q : {DataModule6->Smena1, DataModule6->Smena2, DataModule6->Smena3, DataModule6->Smena4})
        q->setParam(QStringLiteral("OK"), QStringLiteral("ta"));

    hide();
    Form1->ShowModal();
    close();
}

void TForm23::Button2Click() { close(); }

void TForm23::Timer1Timer() { app::terminate(); }
