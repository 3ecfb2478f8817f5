#include "forms/reference/Unit303.h"
#include "data/Unit6.h"
#include "data/dataset.h"
#include "data/grid.h"
#include "forms/reference/Unit3.h"
#include "forms/reference/Unit33.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm303 *Form303 = nullptr;

QString TForm303::itemsSql()
{
    return QStringLiteral(
        "select ii.*, (CASE ral WHEN true THEN '+' END) as s_ral, it.s_caption as s_type, n.s_caption as s_nom, "
        "m.s_identification, (select count(pt.id) from mnf_proc_tech.proc_tech pt where pt.id_inventory_items = "
        "ii.id) as tp_cnt from cmn_inventory_items.inventory_items ii left join cmn_inventory_items.ii_type it on "
        "ii.id_type = it.id left join cmn_inventory_items.nomenclature n on ii.id_nom = n.id left join cmn_msm.msm m "
        "on m.id = ii.id_msm");
}

TForm303::TForm303(QWidget *parent) : TScreen(parent)
{
    Form303 = this;
    setObjectName(QStringLiteral("Form303"));
    setWindowTitle(QStringLiteral("ТМЦ (3)"));

    inventory_items = new zdb::Query(this);
    inventory_items->setObjectName(QStringLiteral("inventory_items"));
    inventory_items->setSql(itemsSql());

    auto *search = new QLabel(QStringLiteral("Поиск"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    search->setBuddy(Edit1);
    ui::bindSearchBox(Edit1, inventory_items, [](const QString &typed) {
        return QStringLiteral("marka like '%") + typed + QStringLiteral("%'");
    });

    DBGridEh1 = new TDBGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->addColumn(QStringLiteral("marka"), QStringLiteral("Наименование"), 250);
    DBGridEh1->addColumn(QStringLiteral("s_nom"), QStringLiteral("Номенклатура"), 190);
    DBGridEh1->addColumn(QStringLiteral("s_identification"), QStringLiteral("Ед. изм."), 55);
    DBGridEh1->addColumn(QStringLiteral("width"), QStringLiteral("Длина"), 55);
    DBGridEh1->addColumn(QStringLiteral("thick"), QStringLiteral("Толщина"), 65);
    DBGridEh1->addColumn(QStringLiteral("massa"), QStringLiteral("Масса"), 60);
    DBGridEh1->addColumn(QStringLiteral("s_ral"), QStringLiteral("Краска"), 50);
    DBGridEh1->addColumn(QStringLiteral("ral_cons"), QStringLiteral("Расх. кр."), 65);
    DBGridEh1->addColumn(QStringLiteral("s_type"), QStringLiteral("Тип ТМЦ"), 175);
    DBGridEh1->setDataset(inventory_items);
    showPlainNumbers(DBGridEh1, {QStringLiteral("width"), QStringLiteral("thick"), QStringLiteral("massa"),
                                 QStringLiteral("ral_cons")});

    Button2 = new QPushButton(QStringLiteral("Изменить"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setDefault(true);
    Button8 = new QPushButton(QStringLiteral("Выход"), this);
    Button8->setObjectName(QStringLiteral("Button8"));
    Button8->setAutoDefault(false);
    setCancelButton(Button8);

    auto *box = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(search);
    top->addWidget(Edit1, 1);
    box->addLayout(top);
    box->addWidget(DBGridEh1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Button2);
    buttons->addStretch();
    buttons->addWidget(Button8);
    box->addLayout(buttons);

    connect(DBGridEh1, &TDBGrid::titleClick, this,
            [this](const QString &f) { guard([this, f] { DBGridEh1TitleClick(f); }); });
    on(DBGridEh1, &TDBGrid::rowDoubleClicked, [this] { Button2Click(); });
    on(DBGridEh1, &TDBGrid::enterPressed, [this] { Button2Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button8, &QPushButton::clicked, [this] { Button8Click(); });

    finishLayout(QSize(1020, 520));
}

TForm303::~TForm303()
{
    if (Form303 == this)
        Form303 = nullptr;
}

void TForm303::FormShow()
{
    inventory_items->open();
    inventory_items->setSort(QStringLiteral("marka, s_nom ASC"));
}

void TForm303::FormClose() { inventory_items->close(); }

void TForm303::DBGridEh1TitleClick(const QString &field)
{
    if (field == QLatin1String("marka") || field == QLatin1String("s_nom"))
        inventory_items->setSort(itemTitleSort(field, inventory_items->sort()));
}

void TForm303::Button2Click()
{
    if (Tag != 3 || inventory_items->isEmpty())
        return;
    const int row = inventory_items->recNo();
    Form33->Edit4->setText(inventory_items->asString(QStringLiteral("marka")).trimmed());
    Form33->blank_id = int(inventory_items->asInteger(QStringLiteral("id")));
    close();
    if (inventory_items->recordCount() > 0)
        inventory_items->setRecNo(qMin(row, inventory_items->recordCount()));
}

void TForm303::Button8Click() { close(); }
