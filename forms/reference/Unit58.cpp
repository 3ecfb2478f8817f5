#include "forms/reference/Unit58.h"
#include "data/Unit6.h"
#include "data/action.h"
#include "data/dataset.h"
#include "data/sqltext.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm58 *Form58 = nullptr;

TForm58::TForm58(QWidget *parent) : TScreen(parent)
{
    Form58 = this;
    setObjectName(QStringLiteral("Form58"));
    setWindowTitle(QStringLiteral("Ведение ролей (58)"));

    GroupBox1 = new QGroupBox(QStringLiteral("Данные о роли"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaxLength(254);
    Label2 = new QLabel(QStringLiteral("Наименование"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setBuddy(Edit2);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(30);
    Label1 = new QLabel(QStringLiteral("Ситемное имя"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setBuddy(Edit1);
    CheckBox1 = new QCheckBox(QStringLiteral("Активна"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));

    auto *g = new QGridLayout(GroupBox1);
    g->addWidget(Label2, 0, 0);
    g->addWidget(Edit2, 0, 1);
    g->addWidget(Label1, 1, 0);
    g->addWidget(Edit1, 1, 1);
    g->addWidget(CheckBox1, 2, 1);
    g->setColumnStretch(1, 1);

    Button5 = new QPushButton(QStringLiteral("Записать"), this);
    Button5->setObjectName(QStringLiteral("Button5"));
    Button5->setDefault(true);
    Button4 = new QPushButton(QStringLiteral("Выход"), this);
    Button4->setObjectName(QStringLiteral("Button4"));
    Button4->setAutoDefault(false);
    setCancelButton(Button4);

    auto *v = new QVBoxLayout(this);
    v->addWidget(GroupBox1);
    auto *h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(Button5);
    h->addWidget(Button4);
    v->addLayout(h);

    setTabOrder(Edit2, Edit1);
    setTabOrder(Edit1, CheckBox1);

    on(Button5, &QPushButton::clicked, [this] { Button5Click(); });
    on(Button4, &QPushButton::clicked, [this] { Button4Click(); });

    finishLayout(QSize(400, 170));
}

TForm58::~TForm58()
{
    if (Form58 == this)
        Form58 = nullptr;
}

// Long texts are shown from their beginning.
void TForm58::FormShow()
{
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->setCursorPosition(0);
}

void TForm58::FormActivate() { Edit2->setFocus(Qt::ActiveWindowFocusReason); }

void TForm58::Button5Click()
{
    if (Edit1->text().trimmed().isEmpty() || Edit2->text().trimmed().isEmpty()) {
        ui::error(this, QStringLiteral("Все поля должны быть заполнены!"));
        return;
    }
    const bool active = CheckBox1->isChecked();
    const QString flag = active ? QStringLiteral("1") : QStringLiteral("0");
    QString stmt;
    if (Tag == 0) {
        stmt = QStringLiteral("INSERT INTO adm_role.roles(s_name, s_caption, d_begin, b_active)VALUES(")
            + sql::quoted(Edit1->text()) + QStringLiteral(", ") + sql::quoted(Edit2->text())
            + QStringLiteral(", now()::t_date, ") + flag + QStringLiteral("::t_boolean)");
    } else {
        zdb::Query *role = DataModule6->role;
        const bool wasActive = role->asInteger(QStringLiteral("b_active")) != 0;
        stmt = QStringLiteral("UPDATE adm_role.roles SET s_caption=") + sql::quoted(Edit2->text())
            + QStringLiteral(", s_name= ") + sql::quoted(Edit1->text()) + QStringLiteral(", b_active= ") + flag
            + QStringLiteral("::t_boolean");
        // The period changes only when the activity does: a renamed role keeps its dates.
        if (active && !wasActive)
            stmt += QStringLiteral(", d_begin=now()::t_date, d_end=NULL");
        else if (!active && wasActive)
            stmt += QStringLiteral(", d_end=now()::t_date");
        stmt += QStringLiteral(" where id=") + sql::integer(role->asInteger(QStringLiteral("id")));
    }
    if (!runAction(this, [&] { DataModule6->cmd_all->execute(stmt); }))
        return;
    accept();
}

void TForm58::Button4Click() { reject(); }

void TForm58::addRole(QWidget *)
{
    TForm58 *f = Form58;
    f->Edit1->clear();
    f->Edit2->clear();
    f->CheckBox1->setChecked(true);
    f->Tag = 0;
    f->ShowModal();
    DataModule6->role->reopen();
}

void TForm58::changeRole(QWidget *)
{
    zdb::Query *role = DataModule6->role;
    if (!role->isOpen() || role->isEmpty())
        return;
    const int row = role->recNo();
    const qint64 id = role->asInteger(QStringLiteral("id"));
    TForm58 *f = Form58;
    f->Tag = 1;
    f->Edit2->setText(role->asString(QStringLiteral("s_caption")).trimmed());
    f->Edit1->setText(role->asString(QStringLiteral("s_name")).trimmed());
    f->CheckBox1->setChecked(role->asInteger(QStringLiteral("b_active")) != 0);
    f->ShowModal();
    role->reopen();
    role->returnTo(id, row);
}

void TForm58::deleteRole(QWidget *list)
{
    deleteCurrentRow(list, DataModule6->role, QStringLiteral("adm_role.roles"));
}
