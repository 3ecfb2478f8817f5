#include "forms/reference/Unit28.h"
#include "data/Unit6.h"
#include "data/action.h"
#include "data/dataset.h"
#include "data/grid.h"
#include "data/sqltext.h"
#include "forms/reference/Unit29.h"
#include "forms/reference/Unit3.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm28 *Form28 = nullptr;

TForm28::TForm28(QWidget *parent) : TScreen(parent)
{
    Form28 = this;
    setObjectName(QStringLiteral("Form28"));
    setWindowTitle(QStringLiteral("Номенклатура"));

    zdb::Query *list = DataModule6->nomenclature;

    auto *search = new QLabel(QStringLiteral("Поиск"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    search->setBuddy(Edit1);
    ui::bindSearchBox(
        Edit1, list, [](const QString &typed) { return QStringLiteral("s_caption like '") + typed + QStringLiteral("%'"); },
        {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Delete});

    DBGridEh1 = new TDBGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->addColumn(QStringLiteral("s_caption"), QStringLiteral("Наименование"), 260);
    DBGridEh1->addColumn(QStringLiteral("s_department"), QStringLiteral("Подразделение"), 220);
    DBGridEh1->setEllipsisButton(true);
    DBGridEh1->setDataset(list);

    Button5 = new QPushButton(QStringLiteral("Добавить"), this);
    Button5->setObjectName(QStringLiteral("Button5"));
    Button2 = new QPushButton(QStringLiteral("Изменить"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = new QPushButton(QStringLiteral("Удалить"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button4 = new QPushButton(QStringLiteral("Выход"), this);
    Button4->setObjectName(QStringLiteral("Button4"));
    for (QPushButton *b : {Button5, Button2, Button3, Button4})
        b->setAutoDefault(false);
    setCancelButton(Button4);

    auto *box = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(search);
    top->addWidget(Edit1, 1);
    box->addLayout(top);
    box->addWidget(DBGridEh1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Button5);
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);
    buttons->addStretch();
    buttons->addWidget(Button4);
    box->addLayout(buttons);

    on(DBGridEh1, &TDBGrid::rowDoubleClicked, [this] { Button2Click(); });
    connect(DBGridEh1, &TDBGrid::ellipsisClicked, this, [this](int row) {
        guard([this, row] {
            DataModule6->nomenclature->setRecNo(row + 1);
            DBGridEh1EllipsisClick();
        });
    });
    on(Button5, &QPushButton::clicked, [this] { Button5Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    on(Button4, &QPushButton::clicked, [this] { Button4Click(); });

    finishLayout(QSize(560, 420));
}

TForm28::~TForm28()
{
    if (Form28 == this)
        Form28 = nullptr;
}

void TForm28::Button5Click()
{
    TForm29 *f = Form29;
    f->Tag = 1;
    f->Edit1->clear();
    f->cb_department->open();   // the lookup keeps its last choice
    f->ShowModal();
}

void TForm28::Button2Click()
{
    zdb::Query *list = DataModule6->nomenclature;
    if (list->isEmpty())
        return;
    const int row = list->recNo();
    TForm29 *f = Form29;
    f->Tag = 0;
    f->Edit1->setText(list->asString(QStringLiteral("s_caption")).trimmed());
    f->cb_department->open();
    f->p_department->setKeyValue(list->value(QStringLiteral("id_department")));
    f->ShowModal();
    if (list->recordCount() > 0)
        list->setRecNo(qMin(row, list->recordCount()));
}

void TForm28::Button3Click()
{
    deleteCurrentRow(this, DataModule6->nomenclature, QStringLiteral("cmn_inventory_items.nomenclature"));
}

void TForm28::Button4Click() { close(); }

void TForm28::DBGridEh1EllipsisClick()
{
    zdb::Query *list = DataModule6->nomenclature;
    if (list->isEmpty())
        return;
    const qint64 kind = list->asInteger(QStringLiteral("id"));
    zdb::Query *items = DataModule6->inventory_items;
    items->open();
    items->setFilterText(QStringLiteral("id_nom=") + sql::integer(kind));
    items->setFiltered(true);
    Form3->preset_nom_id = int(kind);
    Form3->ShowModal();
    items->close();
    items->setFiltered(false);
    items->setFilterText(QString());
}
