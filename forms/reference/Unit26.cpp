#include "forms/reference/Unit26.h"
#include "forms/reference/Unit27.h"
#include "data/Unit6.h"
#include "data/action.h"
#include "data/dataset.h"
#include "data/grid.h"
#include "data/sqltext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm26 *Form26 = nullptr;

TForm26::TForm26(QWidget *parent) : TScreen(parent)
{
    Form26 = this;
    setObjectName(QStringLiteral("Form26"));
    setWindowTitle(QStringLiteral("Должности"));

    Edit1 = addSearchBox(&Label1);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataset(DataModule6->staffpos);
    DBGrid1->addColumn(QStringLiteral("s_caption"), QStringLiteral("Наименование"), 220);
    DBGrid1->addColumn(QStringLiteral("s_description"), QStringLiteral("Описание"), 260);
    DBGrid1->addColumn(QStringLiteral("s_dep"), QStringLiteral("Подразделение"), 210);

    Button1 = addButton("Button1", QStringLiteral("Добавить"));
    Button2 = addButton("Button2", QStringLiteral("Изменить"));
    Button3 = addButton("Button3", QStringLiteral("Удалить"));
    Button4 = addButton("Button4", QStringLiteral("Выход"));
    setCancelButton(Button4);

    layoutList(Label1, Edit1, DBGrid1, {Button1, Button2, Button3}, Button4);

    ui::bindSearchBox(Edit1, DataModule6->staffpos,
                      [](const QString &typed) { return QStringLiteral("s_caption like '") + typed + QStringLiteral("%'"); },
                      {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Delete});

    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    on(Button4, &QPushButton::clicked, [this] { Button4Click(); });
    on(DBGrid1, &TDBGrid::rowDoubleClicked, [this] { DBGrid1DblClick(); });
    on(DBGrid1, &TDBGrid::enterPressed, [this] { DBGrid1DblClick(); });

    finishLayout(QSize(740, 480));
}

TForm26::~TForm26()
{
    if (Form26 == this)
        Form26 = nullptr;
}

void TForm26::FormClose()
{
    // The shared list goes back unfiltered.
    Edit1->clear();
}

void TForm26::Button1Click()
{
    TForm27 *f = Form27;
    f->Tag = 1;
    f->cb_department->open();
    f->cb_department->first();
    f->Edit1->clear();
    f->Edit2->clear();
    f->ShowModal();
}

void TForm26::Button2Click()
{
    zdb::Query *s = DataModule6->staffpos;
    if (!s->isOpen() || s->isEmpty())
        return;
    const int row = s->recNo();
    const qint64 id = s->asInteger(QStringLiteral("id"));
    TForm27 *f = Form27;
    f->Tag = 0;
    f->Edit1->setText(s->asString(QStringLiteral("s_caption")).trimmed());
    f->Edit2->setText(s->asString(QStringLiteral("s_description")).trimmed());
    f->cb_department->open();
    f->p_department->setKeyValue(s->value(QStringLiteral("id_department")));
    f->ShowModal();
    s->returnTo(id, row);
    f->cb_department->close();
}

void TForm26::Button3Click()
{
    deleteCurrentRow(this, DataModule6->staffpos, QStringLiteral("hrms_staffpos.staffpos"));
}

void TForm26::Button4Click() { reject(); }

void TForm26::DBGrid1DblClick() { Button2Click(); }
