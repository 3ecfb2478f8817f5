#include "forms/reference/Unit9.h"
#include "data/Unit6.h"
#include "data/action.h"
#include "data/dataset.h"
#include "data/sqltext.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm9 *Form9 = nullptr;

TForm9::TForm9(QWidget *parent) : TScreen(parent)
{
    Form9 = this;
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(QStringLiteral("Ведение оераций"));

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Операция"), Edit1);
    form->addRow(QStringLiteral("Описание"), Edit2);

    Button1 = new QPushButton(QStringLiteral("Записать"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Отмена"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    setCancelButton(Button2);

    auto *box = new QVBoxLayout(this);
    box->addLayout(form);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    box->addLayout(buttons);

    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });

    finishLayout(QSize(440, 120));
}

TForm9::~TForm9()
{
    if (Form9 == this)
        Form9 = nullptr;
}

void TForm9::Button1Click()
{
    if (Edit1->text().trimmed().isEmpty()) {
        ui::error(this, QStringLiteral("Все поля должны быть заполнены!"));
        return;
    }
    zdb::Query *list = DataModule6->operation_type;
    QString statement;
    if (Tag == 1)
        statement = QStringLiteral("insert into mnf_operation.operation_type(s_caption, s_description)VALUES(")
            + sql::quoted(Edit1->text()) + QStringLiteral(" ,") + sql::quoted(Edit2->text()) + QStringLiteral(")");
    else
        statement = QStringLiteral("UPDATE mnf_operation.operation_type SET s_caption=") + sql::quoted(Edit1->text())
            + QStringLiteral(", s_description=") + sql::quoted(Edit2->text()) + QStringLiteral(" where id=")
            + sql::integer(list->asInteger(QStringLiteral("id")));
    if (!runAction(this, [&] { DataModule6->cmd_all->execute(statement); }))
        return;
    list->reopen();
    close();
}

void TForm9::Button2Click() { close(); }
