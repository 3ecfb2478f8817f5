#include "forms/reference/Unit32.h"
#include "forms/reference/Unit58.h"
#include "data/Unit6.h"
#include "data/dataset.h"
#include "data/grid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm32 *Form32 = nullptr;

TForm32::TForm32(QWidget *parent) : TScreen(parent)
{
    Form32 = this;
    setObjectName(QStringLiteral("Form32"));
    setWindowTitle(QStringLiteral("Роли"));

    Edit1 = addSearchBox(&Label1);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataset(DataModule6->role);
    DBGrid1->addColumn(QStringLiteral("s_caption"), QStringLiteral("Наименование"), 250);
    DBGrid1->addColumn(QStringLiteral("s_name"), QStringLiteral("Системное имя"), 150);

    Button1 = addButton("Button1", QStringLiteral("Добавить"));
    Button2 = addButton("Button2", QStringLiteral("Изменить"));
    Button3 = addButton("Button3", QStringLiteral("Удалить"));
    Button4 = addButton("Button4", QStringLiteral("Выход"));
    setCancelButton(Button4);

    layoutList(Label1, Edit1, DBGrid1, {Button1, Button2, Button3}, Button4);

    ui::bindSearchBox(Edit1, DataModule6->role,
                      [](const QString &typed) { return QStringLiteral("s_caption like '") + typed + QStringLiteral("%'"); },
                      {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Delete});

    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    on(Button4, &QPushButton::clicked, [this] { Button4Click(); });
    on(DBGrid1, &TDBGrid::rowDoubleClicked, [this] { DBGrid1DblClick(); });
    on(DBGrid1, &TDBGrid::enterPressed, [this] { DBGrid1DblClick(); });

    finishLayout(QSize(500, 420));
}

TForm32::~TForm32()
{
    if (Form32 == this)
        Form32 = nullptr;
}

void TForm32::FormClose()
{
    // The shared list goes back unfiltered (the administration list shows it too).
    Edit1->clear();
}

void TForm32::Button1Click() { TForm58::addRole(this); }

void TForm32::Button2Click() { TForm58::changeRole(this); }

void TForm32::Button3Click() { TForm58::deleteRole(this); }

void TForm32::Button4Click() { reject(); }

void TForm32::DBGrid1DblClick() { Button2Click(); }
