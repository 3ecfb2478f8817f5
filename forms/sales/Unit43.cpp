#include "forms/sales/Unit43.h"
#include "forms/reference/Unit34.h"
#include "forms/reference/Unit5.h"
#include "data/Unit6.h"
#include "data/action.h"
#include "data/dataset.h"
#include "data/sqltext.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm43 *Form43 = nullptr;

TForm43::TForm43(QWidget *parent) : TScreen(parent)
{
    Form43 = this;
    setObjectName(QStringLiteral("Form43"));
    setWindowTitle(QStringLiteral("Ведение данных (43)"));

    GroupBox1 = new QGroupBox(QStringLiteral("Заявка в производство"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *g = new QGridLayout(GroupBox1);
    auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        e->installEventFilter(this);   // a click on the box opens its picker
        return e;
    };
    auto dots = [this](const char *name) {
        auto *b = new QPushButton(QStringLiteral("..."), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedWidth(28);
        b->setAutoDefault(false);
        return b;
    };
    auto label = [this](const QString &caption, QWidget *buddy) {
        auto *l = new QLabel(caption, this);
        l->setBuddy(buddy);
        return l;
    };
    Edit1 = edit("Edit1");
    Button3 = dots("Button3");
    Button3->setAccessibleName(QStringLiteral("Выбрать контрагента"));
    Edit2 = edit("Edit2");
    Button4 = dots("Button4");
    Button4->setAccessibleName(QStringLiteral("Выбрать исполнителя"));
    DateTimePicker1 = new QDateEdit(QDate::currentDate(), this);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setCalendarPopup(true);
    DateTimePicker2 = new QDateEdit(QDate::currentDate(), this);
    DateTimePicker2->setObjectName(QStringLiteral("DateTimePicker2"));
    DateTimePicker2->setCalendarPopup(true);
    g->addWidget(label(QStringLiteral("Контрагент:"), Edit1), 0, 0);
    g->addWidget(Edit1, 0, 1);
    g->addWidget(Button3, 0, 2);
    g->addWidget(label(QStringLiteral("Исполнитель:"), Edit2), 1, 0);
    g->addWidget(Edit2, 1, 1);
    g->addWidget(Button4, 1, 2);
    g->addWidget(label(QStringLiteral("Дата пр-ва:"), DateTimePicker1), 2, 0);
    g->addWidget(DateTimePicker1, 2, 1);
    g->addWidget(label(QStringLiteral("Дата отгрузки:"), DateTimePicker2), 3, 0);
    g->addWidget(DateTimePicker2, 3, 1);

    layoutEditor(GroupBox1, &Button1, &Button2);

    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    on(Button4, &QPushButton::clicked, [this] { Button4Click(); });

    // The pickers hand their choice back here.
    TForm34::setPickTarget(43, this, &jur_person_id, Edit1);

    finishLayout(QSize(460, 200));
}

void TForm43::Button3Click()
{
    DataModule6->jur_person->close();
    DataModule6->jur_person->open();
    struct After {
        ~After() { DataModule6->jur_person->close(); Form34->prepareForMaintenance(); }
    } after;
    Form34->prepareForPicking(43);
    Form34->ShowModal();
}

void TForm43::Button4Click()
{
    if (const auto person = Form5->pick(43)) {
        person_id = int(person->id());
        Edit2->setText(person->asString(QStringLiteral("s_caption")).trimmed());
    }
}

bool TForm43::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && (watched == Edit1 || watched == Edit2)) {
        guard([&] {
            if (watched == Edit1)
                Button3Click();
            else
                Button4Click();
        });
        return true;
    }
    return TScreen::eventFilter(watched, event);
}

void TForm43::Button1Click()
{
    if (person_id == 0 || jur_person_id == 0) {
        ui::error(this, QStringLiteral("Все поля должны быть заполнены!"));
        return;
    }
    const QString d1 = sql::shortDate(DateTimePicker1->date()), d2 = sql::shortDate(DateTimePicker2->date());
    if (Tag == 1) {
        DataModule6->cmd_all->execute(QStringLiteral("INSERT INTO mnf_app.app_doc(id_jur_person, id_person, d_mnf, "
                                                     "d_out)VALUES(%1, %2, %3, %4)")
                                          .arg(jur_person_id).arg(person_id).arg(d1, d2));
    } else {
        DataModule6->cmd_all->execute(QStringLiteral("UPDATE mnf_app.app_doc SET id_jur_person=%1, id_person=%2, "
                                                     "d_mnf=%3, d_out=%4 where id=%5")
                                          .arg(jur_person_id).arg(person_id).arg(d1, d2)
                                          .arg(DataModule6->app_doc->asInteger(QStringLiteral("id"))));
    }
    DataModule6->app_doc->reopen();
    accept();
}
