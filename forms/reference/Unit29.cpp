#include "forms/reference/Unit29.h"
#include "data/Unit6.h"
#include "data/action.h"
#include "data/dataset.h"
#include "data/grid.h"
#include "data/sqltext.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm29 *Form29 = nullptr;

TForm29::TForm29(QWidget *parent) : TScreen(parent)
{
    Form29 = this;
    setObjectName(QStringLiteral("Form29"));
    setWindowTitle(QStringLiteral("Номенклатура"));

    cb_department = new zdb::Table(this);
    cb_department->setObjectName(QStringLiteral("cb_department"));
    cb_department->setTableName(QStringLiteral("cmn_department.department"));
    cb_department->setSort(QStringLiteral("s_caption"));

    GroupBox1 = new QGroupBox(QStringLiteral("Данные о позиции"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    p_department = new TDBLookupComboBox(GroupBox1);
    p_department->setObjectName(QStringLiteral("p_department"));
    p_department->setDataset(cb_department);
    auto *form = new QFormLayout(GroupBox1);
    form->addRow(QStringLiteral("Наименование"), Edit1);
    form->addRow(QStringLiteral("Склад"), p_department);

    Button1 = new QPushButton(QStringLiteral("Записать"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Отмена"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    setCancelButton(Button2);

    auto *box = new QVBoxLayout(this);
    box->addWidget(GroupBox1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    box->addLayout(buttons);

    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });

    finishLayout(QSize(420, 150));
}

TForm29::~TForm29()
{
    if (Form29 == this)
        Form29 = nullptr;
}

void TForm29::FormClose() { cb_department->close(); }

void TForm29::Button1Click()
{
    if (Edit1->text().trimmed().isEmpty()) {
        ui::error(this, QStringLiteral("Все поля должны быть заполнены!"));
        return;
    }
    // A kind without its department would not be listed (the list joins the departments).
    const QVariant key = p_department->keyValue();
    if (!key.isValid()) {
        ui::error(this, QStringLiteral("Все поля должны быть заполнены!"));
        return;
    }
    const QString department = sql::integer(key.toLongLong());
    zdb::Query *list = DataModule6->nomenclature;
    QString statement;
    if (Tag == 1)
        statement = QStringLiteral("insert into cmn_inventory_items.nomenclature(s_caption, id_department)VALUES(")
            + sql::quoted(Edit1->text()) + QStringLiteral(" ,") + department + QStringLiteral(")");
    else
        statement = QStringLiteral("UPDATE cmn_inventory_items.nomenclature SET s_caption=") + sql::quoted(Edit1->text())
            + QStringLiteral(", id_department=") + department + QStringLiteral(" where id=")
            + sql::integer(list->asInteger(QStringLiteral("id")));
    if (!runAction(this, [&] { DataModule6->cmd_all->execute(statement); }))
        return;
    list->reopen();
    close();
}

void TForm29::Button2Click() { close(); }
