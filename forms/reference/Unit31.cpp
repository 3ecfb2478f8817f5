#include "forms/reference/Unit31.h"
#include "data/Unit6.h"
#include "data/action.h"
#include "data/dataset.h"
#include "data/grid.h"
#include "data/sqltext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm31 *Form31 = nullptr;

TForm31::TForm31(QWidget *parent) : TScreen(parent)
{
    Form31 = this;
    setObjectName(QStringLiteral("Form31"));
    setWindowTitle(QStringLiteral("Ведение подразделений (31)"));

    cb_department = new zdb::Table(this);
    cb_department->setObjectName(QStringLiteral("cb_department"));
    cb_department->setTableName(QStringLiteral("cmn_department.department"));
    cb_department->setSort(QStringLiteral("s_caption"));

    GroupBox1 = new QGroupBox(QStringLiteral("Данные о позиции"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto label = [this](const char *name, const QString &caption) {
        auto *l = new QLabel(caption, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    Label1 = label("Label1", QStringLiteral("Наименование"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(254);
    Label1->setBuddy(Edit1);
    Label2 = label("Label2", QStringLiteral("Описание"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaxLength(4000);
    Label2->setBuddy(Edit2);
    CheckBox1 = new QCheckBox(QStringLiteral("Склад"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Label3 = label("Label3", QStringLiteral("Тип склада"));
    type_combo = new QComboBox(this);
    type_combo->setObjectName(QStringLiteral("type_combo"));
    type_combo->setEditable(false);
    type_combo->addItems({QStringLiteral("Склад ГП"), QStringLiteral("Склад заготовок"), QStringLiteral("Склад сырья")});
    Label3->setBuddy(type_combo);
    Label4 = label("Label4", QStringLiteral("Род. подразделение"));
    p_department = new TDBLookupComboBox(this);
    p_department->setObjectName(QStringLiteral("p_department"));
    p_department->setDataset(cb_department, QStringLiteral("id"), QStringLiteral("s_caption"));
    Label4->setBuddy(p_department);

    auto *g = new QGridLayout(GroupBox1);
    g->addWidget(Label1, 0, 0);
    g->addWidget(Edit1, 0, 1, 1, 2);
    g->addWidget(Label2, 1, 0);
    g->addWidget(Edit2, 1, 1, 1, 2);
    g->addWidget(CheckBox1, 2, 1);
    g->addWidget(Label3, 3, 0);
    g->addWidget(type_combo, 3, 1, 1, 2);
    g->addWidget(Label4, 4, 0);
    g->addWidget(p_department, 4, 1, 1, 2);
    g->setColumnStretch(1, 1);

    layoutEditor(GroupBox1, &Button1, &Button2);

    showType(-1);

    on(CheckBox1, &QCheckBox::clicked, [this] { CheckBox1Click(); });
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });

    finishLayout(QSize(440, 230));
}

TForm31::~TForm31()
{
    if (Form31 == this)
        Form31 = nullptr;
}

// Long texts are shown from their beginning.
void TForm31::FormShow()
{
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->setCursorPosition(0);
}

void TForm31::showType(int type)
{
    const bool store = type >= 0 && type < type_combo->count();
    CheckBox1->setChecked(store);
    type_combo->setCurrentIndex(store ? type : -1);
    type_combo->setEnabled(store);
    Label3->setEnabled(store);
}

void TForm31::FormClose() { cb_department->close(); }

void TForm31::CheckBox1Click() { showType(CheckBox1->isChecked() ? 0 : -1); }

void TForm31::Button1Click()
{
    if (Edit1->text().trimmed().isEmpty()) {
        ui::error(this, QStringLiteral("Все поля должны быть заполнены!"));
        return;
    }
    const QVariant parentKey = p_department->keyValue();
    const QString parent = parentKey.isValid() ? sql::integer(parentKey.toLongLong()) : QStringLiteral("0");
    const int type = CheckBox1->isChecked() ? type_combo->currentIndex() : -1;
    const QString typeText = type >= 0 ? type_combo->currentText() : QString();

    QString stmt;
    if (Tag == 1) {
        stmt = QStringLiteral("insert into cmn_department.department(s_caption, s_description, id_parent, type, "
                              "s_type)VALUES(")
            + sql::quoted(Edit1->text()) + QStringLiteral(" ,") + sql::quoted(Edit2->text()) + QStringLiteral(", ")
            + parent + QStringLiteral(", ") + sql::integer(type) + QStringLiteral(",") + sql::quoted(typeText)
            + QStringLiteral(")");
    } else {
        stmt = QStringLiteral("UPDATE cmn_department.department SET s_caption=") + sql::quoted(Edit1->text())
            + QStringLiteral(", s_description=") + sql::quoted(Edit2->text()) + QStringLiteral(", id_parent=") + parent
            + QStringLiteral(", type=") + sql::quoted(QString::number(type)) + QStringLiteral(", s_type=")
            + sql::quoted(typeText) + QStringLiteral(" where id=")
            + sql::integer(DataModule6->department->asInteger(QStringLiteral("id")));
    }
    if (!runAction(this, [&] { DataModule6->cmd_all->execute(stmt); }))
        return;
    DataModule6->department->reopen();
    accept();
}

void TForm31::Button2Click() { reject(); }
