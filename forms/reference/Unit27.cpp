#include "forms/reference/Unit27.h"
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

TForm27 *Form27 = nullptr;

TForm27::TForm27(QWidget *parent) : TScreen(parent)
{
    Form27 = this;
    setObjectName(QStringLiteral("Form27"));
    setWindowTitle(QStringLiteral("Ведение должностей"));

    cb_department = new zdb::Table(this);
    cb_department->setObjectName(QStringLiteral("cb_department"));
    cb_department->setTableName(QStringLiteral("cmn_department.department"));
    cb_department->setSort(QStringLiteral("s_caption"));

    GroupBox1 = new QGroupBox(QStringLiteral("Данные о позиции"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto label = [this](const char *name, const QString &caption, QWidget *buddy) {
        auto *l = new QLabel(caption, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setBuddy(buddy);
        return l;
    };
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(254);
    Label1 = label("Label1", QStringLiteral("Наименование"), Edit1);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaxLength(4000);
    Label2 = label("Label2", QStringLiteral("Описание"), Edit2);
    p_department = new TDBLookupComboBox(this);
    p_department->setObjectName(QStringLiteral("p_department"));
    p_department->setDataset(cb_department, QStringLiteral("id"), QStringLiteral("s_caption"));
    Label3 = label("Label3", QStringLiteral("Подразделение"), p_department);

    auto *g = new QGridLayout(GroupBox1);
    g->addWidget(Label1, 0, 0);
    g->addWidget(Edit1, 0, 1);
    g->addWidget(Label2, 1, 0);
    g->addWidget(Edit2, 1, 1);
    g->addWidget(Label3, 2, 0);
    g->addWidget(p_department, 2, 1);
    g->setColumnStretch(1, 1);

    layoutEditor(GroupBox1, &Button1, &Button2);

    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });

    finishLayout(QSize(440, 180));
}

TForm27::~TForm27()
{
    if (Form27 == this)
        Form27 = nullptr;
}

// Long texts are shown from their beginning.
void TForm27::FormShow()
{
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->setCursorPosition(0);
}

void TForm27::FormClose() { cb_department->close(); }

void TForm27::Button1Click()
{
    // The list shows positions with their department only: one without a
    // department would vanish from it, so the department is required too.
    const QVariant key = p_department->keyValue();
    if (Edit1->text().trimmed().isEmpty() || !key.isValid()) {
        ui::error(this, QStringLiteral("Все поля должны быть заполнены!"));
        return;
    }
    const QString dep = sql::integer(key.toLongLong());
    QString stmt;
    if (Tag == 1) {
        stmt = QStringLiteral("insert into hrms_staffpos.staffpos(s_caption, s_description, id_department)VALUES(")
            + sql::quoted(Edit1->text()) + QStringLiteral(" ,") + sql::quoted(Edit2->text()) + QStringLiteral(", ")
            + dep + QStringLiteral(")");
    } else {
        stmt = QStringLiteral("UPDATE hrms_staffpos.staffpos SET s_caption=") + sql::quoted(Edit1->text())
            + QStringLiteral(", s_description=") + sql::quoted(Edit2->text()) + QStringLiteral(", id_department=")
            + dep + QStringLiteral(" where id=") + sql::integer(DataModule6->staffpos->asInteger(QStringLiteral("id")));
    }
    if (!runAction(this, [&] { DataModule6->cmd_all->execute(stmt); }))
        return;
    DataModule6->staffpos->reopen();
    accept();
}

void TForm27::Button2Click() { reject(); }
