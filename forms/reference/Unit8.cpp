#include "forms/reference/Unit8.h"
#include "data/Unit6.h"
#include "data/action.h"
#include "data/dataset.h"
#include "data/grid.h"
#include "data/sqltext.h"
#include "forms/reference/Unit10.h"
#include "forms/reference/Unit9.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm8 *Form8 = nullptr;

TForm8::TForm8(QWidget *parent) : TScreen(parent)
{
    Form8 = this;
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("Операции"));

    zdb::Query *list = DataModule6->operation_type;

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAccessibleName(QStringLiteral("Поиск"));
    Edit1->setPlaceholderText(QStringLiteral("Поиск"));
    Edit1->hide();
    ui::bindSearchBox(
        Edit1, list, [](const QString &typed) { return QStringLiteral("s_caption like '") + typed + QStringLiteral("%'"); },
        {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Delete});

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->addColumn(QStringLiteral("s_caption"), QStringLiteral("Операции"), 180);
    DBGrid1->addColumn(QStringLiteral("s_description"), QStringLiteral("Описание"), 300);
    DBGrid1->setDataset(list);

    Button1 = new QPushButton(QStringLiteral("Добавить"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Изменить"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = new QPushButton(QStringLiteral("Удалить"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button4 = new QPushButton(QStringLiteral("Выход"), this);
    Button4->setObjectName(QStringLiteral("Button4"));
    for (QPushButton *b : {Button1, Button2, Button3, Button4})
        b->setAutoDefault(false);
    setCancelButton(Button4);

    auto *box = new QVBoxLayout(this);
    box->addWidget(Edit1);
    box->addWidget(DBGrid1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);
    buttons->addStretch();
    buttons->addWidget(Button4);
    box->addLayout(buttons);

    on(DBGrid1, &TDBGrid::rowDoubleClicked, [this] { Button2Click(); });
    connect(DBGrid1, &TDBGrid::enterPressed, this, [this] {
        guard([this] {
            if (Button2->isDefault())
                Button2Click();
        });
    });
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    on(Button4, &QPushButton::clicked, [this] { Button4Click(); });

    finishLayout(QSize(540, 420));
}

TForm8::~TForm8()
{
    if (Form8 == this)
        Form8 = nullptr;
}

void TForm8::Button1Click()
{
    TForm9 *f = Form9;
    f->Edit1->clear();   // the description keeps its last text
    f->Tag = 1;
    f->ShowModal();
}

void TForm8::Button2Click()
{
    zdb::Query *list = DataModule6->operation_type;
    if (list->isEmpty())
        return;
    const int row = list->recNo();
    if (Tag == 0) {
        TForm9 *f = Form9;
        f->Tag = 2;
        f->Edit1->setText(list->asString(QStringLiteral("s_caption")).trimmed());
        f->Edit2->setText(list->asString(QStringLiteral("s_description")).trimmed());
        f->ShowModal();
    } else {
        Form10->Edit2->setText(list->asString(QStringLiteral("s_caption")).trimmed());
        Form10->type_id = int(list->asInteger(QStringLiteral("id")));
        close();
    }
    if (list->recordCount() > 0)
        list->setRecNo(qMin(row, list->recordCount()));
}

void TForm8::Button3Click()
{
    deleteCurrentRow(this, DataModule6->operation_type, QStringLiteral("mnf_operation.operation_type"));
}

void TForm8::Button4Click() { close(); }
