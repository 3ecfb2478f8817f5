#include "forms/reference/Unit30.h"
#include "forms/reference/Unit31.h"
#include "data/Unit6.h"
#include "data/action.h"
#include "data/dataset.h"
#include "data/grid.h"
#include "data/sqltext.h"

#include <QComboBox>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm30 *Form30 = nullptr;

TForm30::TForm30(QWidget *parent) : TScreen(parent)
{
    Form30 = this;
    setObjectName(QStringLiteral("Form30"));
    setWindowTitle(QStringLiteral("Подразделения (30)"));

    Edit1 = addSearchBox(&Label1);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataset(DataModule6->department);
    DBGrid1->addColumn(QStringLiteral("s_caption"), QStringLiteral("Наименование"), 220);
    DBGrid1->addColumn(QStringLiteral("s_description"), QStringLiteral("Примечание"), 360);
    DBGrid1->addColumn(QStringLiteral("s_parent"), QStringLiteral("Род.  подразделение"), 190);
    DBGrid1->addColumn(QStringLiteral("s_type"), QStringLiteral("Тип склада"), 130);

    Button5 = addButton("Button5", QStringLiteral("Добавить"));
    Button2 = addButton("Button2", QStringLiteral("Изменить"));
    Button3 = addButton("Button3", QStringLiteral("Удалить"));
    Button4 = addButton("Button4", QStringLiteral("Выход"));
    setCancelButton(Button4);

    layoutList(Label1, Edit1, DBGrid1, {Button5, Button2, Button3}, Button4);

    ui::bindSearchBox(Edit1, DataModule6->department,
                      [](const QString &typed) { return QStringLiteral("s_caption like '") + typed + QStringLiteral("%'"); },
                      {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Delete});

    on(Button5, &QPushButton::clicked, [this] { Button5Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    on(Button4, &QPushButton::clicked, [this] { Button4Click(); });
    on(DBGrid1, &TDBGrid::rowDoubleClicked, [this] { DBGrid1DblClick(); });
    on(DBGrid1, &TDBGrid::enterPressed, [this] { DBGrid1DblClick(); });

    finishLayout(QSize(950, 500));
}

TForm30::~TForm30()
{
    if (Form30 == this)
        Form30 = nullptr;
}

void TForm30::FormClose()
{
    // The shared list goes back unfiltered.
    Edit1->clear();
}

void TForm30::Button5Click()
{
    TForm31 *f = Form31;
    f->Tag = 1;
    f->cb_department->open();
    f->cb_department->first();
    f->Edit1->clear();
    f->Edit2->clear();
    f->showType(-1);
    f->ShowModal();
}

void TForm30::Button2Click()
{
    zdb::Query *d = DataModule6->department;
    if (!d->isOpen() || d->isEmpty())
        return;
    const int row = d->recNo();
    const qint64 id = d->asInteger(QStringLiteral("id"));
    TForm31 *f = Form31;
    f->Tag = 0;
    f->Edit1->setText(d->asString(QStringLiteral("s_caption")).trimmed());
    f->Edit2->setText(d->asString(QStringLiteral("s_description")).trimmed());
    f->cb_department->open();
    f->showType(int(d->asInteger(QStringLiteral("type"))));
    f->p_department->setKeyValue(d->value(QStringLiteral("id_parent")));
    f->ShowModal();
    d->returnTo(id, row);
}

void TForm30::Button3Click()
{
    deleteCurrentRow(this, DataModule6->department, QStringLiteral("cmn_department.department"));
}

void TForm30::Button4Click() { reject(); }

void TForm30::DBGrid1DblClick() { Button2Click(); }
