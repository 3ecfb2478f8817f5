#include "forms/reference/Unit35.h"
#include "forms/reference/Unit58.h"
#include "data/Unit6.h"
#include "data/dataset.h"
#include "data/grid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TForm35 *Form35 = nullptr;

TForm35::TForm35(QWidget *parent) : TScreen(parent)
{
    Form35 = this;
    setObjectName(QStringLiteral("Form35"));
    setWindowTitle(QStringLiteral("Роли"));

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataset(DataModule6->role);
    DBGrid1->addColumn(QStringLiteral("s_caption"), QStringLiteral("Наименование"), 230);
    DBGrid1->addColumn(QStringLiteral("s_name"), QStringLiteral("Системное имя"), 130);
    DBGrid1->addColumn(QStringLiteral("d_begin"), QStringLiteral("Дата начала"), 95);
    DBGrid1->addColumn(QStringLiteral("d_end"), QStringLiteral("Дата оконч."), 95);
    DBGrid1->addColumn(QStringLiteral("yesno"), QStringLiteral("Активна"), 65);

    Button1 = addButton("Button1", QStringLiteral("Добавить"));
    Button2 = addButton("Button2", QStringLiteral("Изменить"));
    Button3 = addButton("Button3", QStringLiteral("Удалить"));
    Button4 = addButton("Button4", QStringLiteral("Выход"));
    setCancelButton(Button4);

    auto *v = new QVBoxLayout(this);
    v->addWidget(DBGrid1, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Button1, Button2, Button3})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(Button4);
    v->addLayout(buttons);

    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    on(Button4, &QPushButton::clicked, [this] { Button4Click(); });
    on(DBGrid1, &TDBGrid::rowDoubleClicked, [this] { DBGrid1DblClick(); });
    on(DBGrid1, &TDBGrid::enterPressed, [this] { DBGrid1DblClick(); });

    finishLayout(QSize(660, 420));
}

TForm35::~TForm35()
{
    if (Form35 == this)
        Form35 = nullptr;
}

void TForm35::FormActivate()
{
    // Coming back from the role dialog leaves the list as it is.
    if (!DataModule6->role->isOpen())
        DataModule6->role->open();
    TScreen::FormActivate();
}

void TForm35::FormClose() { DataModule6->role->close(); }

void TForm35::Button1Click() { TForm58::addRole(this); }

void TForm35::Button2Click() { TForm58::changeRole(this); }

void TForm35::Button3Click() { TForm58::deleteRole(this); }

void TForm35::Button4Click() { reject(); }

void TForm35::DBGrid1DblClick() { Button2Click(); }
