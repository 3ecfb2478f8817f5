#include "forms/reference/Unit10.h"
#include "data/Unit6.h"
#include "data/action.h"
#include "data/dataset.h"
#include "data/grid.h"
#include "data/sqltext.h"
#include "forms/reference/Unit33.h"
#include "forms/reference/Unit7.h"
#include "forms/reference/Unit8.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm10 *Form10 = nullptr;

TForm10::TForm10(QWidget *parent) : TScreen(parent)
{
    Form10 = this;
    setObjectName(QStringLiteral("Form10"));
    setWindowTitle(QStringLiteral("Операция (10)"));

    operation_state = new zdb::Table(this);
    operation_state->setObjectName(QStringLiteral("operation_state"));
    operation_state->setTableName(QStringLiteral("mnf_operation.operation_state"));
    operation_state->setFilterText(QStringLiteral("id<2"));
    operation_state->setFiltered(true);
    max_num = new zdb::Query(this);
    max_num->setObjectName(QStringLiteral("max_num"));
    max_num->setSql(QStringLiteral(
        "select (case when max(o.orderby) is null then 0 else max(o.orderby) end) +1 as orderby from "
        "mnf_operation.operation o where o.id_proc_tech=:id_pt"));

    GroupBox1 = new QGroupBox(QStringLiteral("Цена операции"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(GroupBox1);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setReadOnly(true);
    Button4 = new QPushButton(QStringLiteral("..."), GroupBox1);
    Button4->setObjectName(QStringLiteral("Button4"));
    Button4->setAccessibleName(QStringLiteral("Выбрать операцию"));
    Button4->setFixedWidth(28);
    Button4->setAutoDefault(false);
    cb_operation_state = new TDBLookupComboBox(GroupBox1);
    cb_operation_state->setObjectName(QStringLiteral("cb_operation_state"));
    cb_operation_state->setDataset(operation_state);
    Edit3 = new QLineEdit(GroupBox1);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    acceptNumbersOnly(Edit3);

    auto *g = new QGridLayout(GroupBox1);
    auto caption = [this, g](QWidget *w, const QString &text, int row) {
        auto *l = new QLabel(text, GroupBox1);
        l->setBuddy(w);
        g->addWidget(l, row, 0);
        g->addWidget(w, row, 1);
    };
    caption(Edit1, QStringLiteral("№ по порядку"), 0);
    caption(Edit2, QStringLiteral("Операция"), 1);
    g->addWidget(Button4, 1, 2);
    caption(cb_operation_state, QStringLiteral("Вид"), 2);
    caption(Edit3, QStringLiteral("Цена"), 3);
    g->setColumnStretch(1, 1);

    Button3 = new QPushButton(QStringLiteral("Записать"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button5 = new QPushButton(QStringLiteral("Отмена"), this);
    Button5->setObjectName(QStringLiteral("Button5"));
    setCancelButton(Button5);

    auto *box = new QVBoxLayout(this);
    box->addWidget(GroupBox1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button3);
    buttons->addWidget(Button5);
    box->addLayout(buttons);

    on(Button4, &QPushButton::clicked, [this] { Button4Click(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    on(Button5, &QPushButton::clicked, [this] { Button5Click(); });

    finishLayout(QSize(400, 200));
}

TForm10::~TForm10()
{
    if (Form10 == this)
        Form10 = nullptr;
}

void TForm10::FormActivate() { Button3->setFocus(Qt::ActiveWindowFocusReason); }

void TForm10::Button4Click()
{
    TForm8 *l = Form8;
    zdb::Query *kinds = DataModule6->operation_type;
    l->Tag = 1;
    l->Button1->hide();
    l->Button3->hide();
    l->Button2->setDefault(true);
    l->Edit1->show();
    l->Edit1->clear();
    kinds->open();
    l->ShowModal();
    l->Button2->setDefault(false);
    l->Edit1->hide();
    kinds->close();
}

void TForm10::Button3Click()
{
    if (Edit1->text().trimmed().isEmpty()) {
        ui::error(this, QStringLiteral("Все поля должны быть заполнены!"));
        return;
    }
    QString statement;
    try {
        const QString position = sql::integerText(Edit1->text());
        // Nothing chosen in "Вид" is written as -1.
        const QVariant stateKey = cb_operation_state->keyValue();
        const QString state = sql::integer(stateKey.isValid() ? stateKey.toLongLong() : -1);
        const QString price = sql::number(Edit3->text(), DataModule6->db_delim);
        const TForm33 *e = Form33;
        if (Tag == 1)
            statement = QStringLiteral("INSERT INTO mnf_operation.operation(id_type, id_state, price, id_inventory_items, "
                                       "id_proc_tech, orderby)VALUES(")
                + sql::integer(type_id) + QStringLiteral(",") + state + QStringLiteral(" ,") + price
                + QStringLiteral(", ") + sql::integer(e->product_id) + QStringLiteral(", ")
                + sql::integer(e->proc_tech_id) + QStringLiteral(", ") + position + QStringLiteral(")");
        else
            statement = QStringLiteral("UPDATE mnf_operation.operation SET id_type=") + sql::integer(type_id)
                + QStringLiteral(", id_state=") + state + QStringLiteral(", price=") + price
                + QStringLiteral(", id_inventory_items=") + sql::integer(e->product_id) + QStringLiteral(", orderby=")
                + position + QStringLiteral(" WHERE id=")
                + sql::integer(DataModule6->operation->asInteger(QStringLiteral("id")));
    } catch (const sql::BadValue &e) {
        ui::error(this, e.message());
        return;
    }
    if (!runAction(this, [&] { DataModule6->cmd_all->execute(statement); }))
        return;
    DataModule6->operation->reopen();
    close();
}

void TForm10::Button5Click() { close(); }
