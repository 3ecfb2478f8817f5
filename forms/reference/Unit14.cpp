#include "forms/reference/Unit14.h"
#include "data/Unit6.h"
#include "data/action.h"
#include "data/dataset.h"
#include "data/sqltext.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm14 *Form14 = nullptr;

TForm14::TForm14(QWidget *parent) : TScreen(parent)
{
    Form14 = this;
    setObjectName(QStringLiteral("Form14"));
    setWindowTitle(QStringLiteral("Ведение контрагентов"));

    GroupBox1 = new QGroupBox(QStringLiteral("Данные о позиции"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *g = new QGridLayout(GroupBox1);
    int line = 0;
    auto field = [&](const char *editName, const char *labelName, const QString &caption, QLabel *&label) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(editName));
        e->setMaxLength(254);
        label = new QLabel(caption, this);
        label->setObjectName(QString::fromLatin1(labelName));
        label->setBuddy(e);
        g->addWidget(label, line, 0);
        g->addWidget(e, line, 1);
        ++line;
        return e;
    };
    Edit2 = field("Edit2", "Label2", QStringLiteral("Наименование"), Label2);
    Edit1 = field("Edit1", "Label1", QStringLiteral("Полное ниамен."), Label1);
    Edit3 = field("Edit3", "Label3", QStringLiteral("ИНН"), Label3);
    Edit4 = field("Edit4", "Label4", QStringLiteral("ОГРН"), Label4);
    g->setColumnStretch(1, 1);

    Button5 = new QPushButton(QStringLiteral("Записать"), this);
    Button5->setObjectName(QStringLiteral("Button5"));
    Button5->setDefault(true);
    Button6 = new QPushButton(QStringLiteral("Отмена"), this);
    Button6->setObjectName(QStringLiteral("Button6"));
    Button6->setAutoDefault(false);
    setCancelButton(Button6);

    auto *v = new QVBoxLayout(this);
    v->addWidget(GroupBox1);
    auto *h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(Button5);
    h->addWidget(Button6);
    v->addLayout(h);

    on(Button5, &QPushButton::clicked, [this] { Button5Click(); });
    on(Button6, &QPushButton::clicked, [this] { Button6Click(); });

    finishLayout(QSize(460, 200));
}

TForm14::~TForm14()
{
    if (Form14 == this)
        Form14 = nullptr;
}

// Long texts are shown from their beginning.
void TForm14::FormShow()
{
    for (QLineEdit *e : findChildren<QLineEdit *>())
        e->setCursorPosition(0);
}

void TForm14::FormActivate() { Edit2->setFocus(Qt::ActiveWindowFocusReason); }

void TForm14::Button5Click()
{
    if (Edit1->text().trimmed().isEmpty()) {
        ui::error(this, QStringLiteral("Все поля должны быть заполнены!"));
        return;
    }
    // Written as typed, blanks included.
    auto text = [](QLineEdit *e) { return sql::quoted(e->text(), false); };
    QString stmt;
    if (Tag == 1) {
        stmt = QStringLiteral("INSERT INTO cmn_contractor.jur_person(s_caption, s_full_caption, s_ogrn, s_inn)VALUES(")
            + text(Edit2) + QStringLiteral(",") + text(Edit1) + QStringLiteral(" ,") + text(Edit4) + QStringLiteral(", ")
            + text(Edit3) + QStringLiteral(")");
    } else {
        stmt = QStringLiteral("UPDATE cmn_contractor.jur_person  SET s_caption=") + text(Edit2)
            + QStringLiteral(", s_full_caption=") + text(Edit1) + QStringLiteral(", s_ogrn=") + text(Edit4)
            + QStringLiteral(", s_inn=") + text(Edit3) + QStringLiteral(" WHERE id=")
            + sql::integer(DataModule6->jur_person->asInteger(QStringLiteral("id")));
    }
    if (!runAction(this, [&] { DataModule6->cmd_all->execute(stmt); }))
        return;
    DataModule6->jur_person->reopen();
    accept();
}

void TForm14::Button6Click() { reject(); }
