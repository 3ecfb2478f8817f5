#include "forms/reports/Unit18.h"
#include "data/dataset.h"
#include "forms/reports/Unit16.h"
#include "forms/reports/Unit17.h"
#include "forms/reports/Unit20.h"
#include "forms/reports/Unit21.h"
#include "forms/reports/Unit25.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TForm18 *Form18 = nullptr;

TForm18::TForm18(QWidget *parent) : TScreen(parent)
{
    instance(Form18, "Form18", QStringLiteral("Отчеты"));

    GroupBox1 = new QGroupBox(QStringLiteral("Период отбора"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto date = [this](const char *name, const QString &caption, QGridLayout *grid, int column) {
        auto *label = new QLabel(caption, GroupBox1);
        auto *edit = new QDateEdit(GroupBox1);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        edit->setAccessibleName(QStringLiteral("Период отбора ") + caption);
        label->setBuddy(edit);
        grid->addWidget(label, 0, column);
        grid->addWidget(edit, 0, column + 1);
        return edit;
    };
    auto *period = new QGridLayout(GroupBox1);
    DateTimePicker1 = date("DateTimePicker1", QStringLiteral("с"), period, 0);
    DateTimePicker2 = date("DateTimePicker2", QStringLiteral("по"), period, 2);
    period->setColumnStretch(1, 1);
    period->setColumnStretch(3, 1);

    RadioGroup1 = new QGroupBox(QStringLiteral("Вид продукции"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    auto *kinds = new QVBoxLayout(RadioGroup1);
    auto radio = [this, kinds](const char *name, const QString &caption) {
        auto *r = new QRadioButton(caption, RadioGroup1);
        r->setObjectName(QString::fromLatin1(name));
        kinds->addWidget(r);
        return r;
    };
    RadioButton1 = radio("RadioButton1", QStringLiteral("Все"));
    RadioButton2 = radio("RadioButton2", QStringLiteral("Готовая продукция"));
    RadioButton3 = radio("RadioButton3", QStringLiteral("Заготовки"));
    RadioButton1->setChecked(true);

    Button1 = addButton("Button1", QStringLiteral("Отчет по продукции"));
    Button2 = addButton("Button2", QStringLiteral("Отчет по рабочим"));
    Button3 = addButton("Button3", QStringLiteral("Детальный отчет по рабочим"));
    Button4 = addButton("Button4", QStringLiteral("Детальный отчет по продукции"));
    Button5 = addButton("Button5", QStringLiteral("Детальный отчет по заявкам"));
    Button6 = addButton("Button6", QStringLiteral("Excel (0 из 0)"));
    Button7 = addButton("Button7", QStringLiteral("Выход"));
    // The spreadsheet export is not there yet: the button is shown, not usable.
    Button6->setEnabled(false);
    setCancelButton(Button7);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(RadioGroup1);
    for (QPushButton *b : {Button1, Button2, Button3, Button4, Button5, Button6})
        layout->addWidget(b);
    layout->addSpacing(6);
    layout->addWidget(Button7);
    finishLayout(QSize(330, 390));

    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    on(Button4, &QPushButton::clicked, [this] { Button4Click(); });
    on(Button5, &QPushButton::clicked, [this] { Button5Click(); });
    on(Button7, &QPushButton::clicked, [this] { close(); });
}

void TForm18::showFor(const QDate &from, const QDate &to)
{
    DateTimePicker1->setDate(from);
    DateTimePicker2->setDate(to);
    ShowModal();
}

void TForm18::print(report::Report *r, const QString &title)
{
    zdb::Query *q = r->dataset();
    q->close();
    q->setParam(QStringLiteral("data1"), DateTimePicker1->date());
    q->setParam(QStringLiteral("data2"), DateTimePicker2->date());
    if (RadioButton2->isChecked())
        q->setFilterText(QStringLiteral("naimen=0"));
    else if (RadioButton3->isChecked())
        q->setFilterText(QStringLiteral("naimen=1"));
    q->setFiltered(!RadioButton1->isChecked());
    q->open();
    r->setTitle(title + DateTimePicker1->date().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" по ")
                + DateTimePicker2->date().toString(QStringLiteral("dd.MM.yyyy")));
    struct Closer {
        zdb::Query *q;
        ~Closer() { q->close(); }
    } closer{q};
    r->preview(this);
}

void TForm18::Button1Click() { print(Form17(), QStringLiteral("   Отчет по продукции за период с ")); }

void TForm18::Button2Click() { print(Form16(), QStringLiteral("   Отчет по рабочим за период с ")); }

void TForm18::Button3Click() { print(Form20(), QStringLiteral("   Детальный отчет по рабочим за период с ")); }

void TForm18::Button4Click() { print(Form21(), QStringLiteral("   Детальный отчет по продукции за период с ")); }

void TForm18::Button5Click() { print(Form25(), QStringLiteral("   Детальный отчет по заявкам за период с ")); }
