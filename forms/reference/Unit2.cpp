#include "forms/reference/Unit2.h"
#include "data/Unit6.h"
#include "data/action.h"
#include "data/dataset.h"
#include "data/grid.h"
#include "data/sqltext.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm2 *Form2 = nullptr;

TForm2::TForm2(QWidget *parent) : TScreen(parent)
{
    Form2 = this;
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Работники"));

    auto table = [this](const char *name, const QString &tableName) {
        auto *t = new zdb::Table(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setTableName(tableName);
        t->setSort(QStringLiteral("s_caption"));
        return t;
    };
    staffpos = table("staffpos", QStringLiteral("hrms_staffpos.staffpos"));
    roles = table("roles", QStringLiteral("adm_role.roles"));
    department = table("department", QStringLiteral("cmn_department.department"));
    cmd_person = new zdb::Command(this);
    cmd_person->setObjectName(QStringLiteral("cmd_person"));

    GroupBox1 = new QGroupBox(QStringLiteral("Данные о работнике"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *g = new QGridLayout(GroupBox1);
    int line = 0;
    auto labelled = [&](const char *labelName, const QString &caption, QWidget *w) {
        auto *l = new QLabel(caption, this);
        l->setObjectName(QString::fromLatin1(labelName));
        l->setBuddy(w);
        g->addWidget(l, line, 0);
        g->addWidget(w, line, 1);
        ++line;
        return l;
    };
    auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(254);
        return e;
    };
    auto lookup = [this](const char *name, zdb::Query *ds) {
        auto *c = new TDBLookupComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setDataset(ds, QStringLiteral("id"), QStringLiteral("s_caption"));
        return c;
    };
    Edit1 = edit("Edit1");
    Label1 = labelled("Label1", QStringLiteral("Фамилия"), Edit1);
    Edit2 = edit("Edit2");
    Label2 = labelled("Label2", QStringLiteral("Имя"), Edit2);
    Edit3 = edit("Edit3");
    Label3 = labelled("Label3", QStringLiteral("Отчество"), Edit3);
    LCB_staffpos = lookup("LCB_staffpos", staffpos);
    Label4 = labelled("Label4", QStringLiteral("Должность"), LCB_staffpos);
    LCB_department = lookup("LCB_department", department);
    Label5 = labelled("Label5", QStringLiteral("Подразделение"), LCB_department);
    LCB_roles = lookup("LCB_roles", roles);
    Label6 = labelled("Label6", QStringLiteral("Роль"), LCB_roles);
    g->setColumnStretch(1, 1);

    layoutEditor(GroupBox1, &Button1, &Button2);

    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });

    finishLayout(QSize(460, 270));
}

TForm2::~TForm2()
{
    if (Form2 == this)
        Form2 = nullptr;
}

// Long texts are shown from their beginning.
void TForm2::FormShow()
{
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->setCursorPosition(0);
}

void TForm2::openLookups(bool reread)
{
    for (zdb::Table *t : {staffpos, roles, department}) {
        if (reread)
            t->close();
        t->open();
        t->first();
    }
}

void TForm2::FormActivate()
{
    Edit1->setFocus(Qt::ActiveWindowFocusReason);
}

void TForm2::FormClose()
{
    staffpos->close();
    roles->close();
    department->close();
}

void TForm2::Button1Click()
{
    const QString surname = Edit1->text().trimmed();
    const QString first = Edit2->text().trimmed();
    const QString patronymic = Edit3->text().trimmed();
    bool missing = surname.isEmpty() || first.isEmpty() || patronymic.isEmpty();
    for (TDBLookupComboBox *c : {LCB_staffpos, LCB_department, LCB_roles})
        missing = missing || c->currentText().trimmed().isEmpty() || !c->keyValue().isValid();
    if (missing) {
        ui::error(this, QStringLiteral("Все поля должны быть заполнены!"));
        return;
    }
    const QString fullName = sql::quoted(surname + QLatin1Char(' ') + first + QLatin1Char(' ') + patronymic);
    const QString staff = sql::integer(LCB_staffpos->keyValue().toLongLong());
    const QString dep = sql::integer(LCB_department->keyValue().toLongLong());
    const QString role = sql::integer(LCB_roles->keyValue().toLongLong());
    QString stmt;
    if (Tag == 1) {
        stmt = QStringLiteral("INSERT INTO cmn_contractor.person (s_caption, s_second_name, s_first_name, "
                              "s_third_name, id_staffpos, id_department, id_role)VALUES(")
            + fullName + QStringLiteral(", ") + sql::quoted(surname) + QStringLiteral(", ") + sql::quoted(first)
            + QStringLiteral(", ") + sql::quoted(patronymic) + QStringLiteral(", ") + staff + QStringLiteral(", ") + dep
            + QStringLiteral(", ") + role + QStringLiteral(")");
    } else {
        stmt = QStringLiteral("UPDATE cmn_contractor.person SET s_caption=") + fullName
            + QStringLiteral(", s_second_name=") + sql::quoted(surname) + QStringLiteral(", s_first_name=")
            + sql::quoted(first) + QStringLiteral(", s_third_name=") + sql::quoted(patronymic)
            + QStringLiteral(", id_staffpos=") + staff + QStringLiteral(", id_department=") + dep
            + QStringLiteral(", id_role=") + role + QStringLiteral(" where cmn_contractor.person.id=")
            + sql::integer(person_id);
    }
    if (!runAction(this, [&] { cmd_person->execute(stmt); }))
        return;
    accept();
}

void TForm2::Button2Click() { reject(); }
