#include "forms/reports/Unit18.h"
#include "data/dataset.h"
#include "ui/spreadsheet.h"
#include "forms/reports/Unit16.h"
#include "forms/reports/Unit17.h"
#include "forms/reports/Unit20.h"
#include "forms/reports/Unit21.h"
#include "forms/reports/Unit25.h"

#include <QApplication>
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
    XLS_Rep = zdb::makeQuery(this, "XLS_Rep", QStringLiteral(
        "select sum(smena.kol_vo-smena.brak) as kolvo, vid_oper.vid, inventory_items.nom, oper.naimen, smena.color, "
        "inventory_items.massa*sum(smena.kol_vo-smena.brak) as mass from accounts_dep.smena,accounts_dep.inventory_items,"
        "accounts_dep.vid_oper, accounts_dep.oper where inventory_items.id=smena.i_id and vid_oper.id=oper.vid and "
        "oper.id=smena.o_id and smena.data<:data2 and smena.data>=:data1 group by inventory_items.nom,smena.color, "
        "oper.naimen, vid_oper.vid, inventory_items.massa order by inventory_items.nom"));
    excel = new TSpreadsheet(this);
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
    on(Button6, &QPushButton::clicked, [this] { Button6Click(); });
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

void TForm18::Button6Click()
{
    zdb::Query *q = XLS_Rep;
    q->close();
    q->setParam(QStringLiteral("data1"), DateTimePicker1->date());
    q->setParam(QStringLiteral("data2"), DateTimePicker2->date());
    if (RadioButton2->isChecked())
        q->setFilterText(QStringLiteral("naimen=0"));
    else if (RadioButton3->isChecked())
        q->setFilterText(QStringLiteral("naimen=1"));
    q->setFiltered(!RadioButton1->isChecked());
    q->open();
    struct Closer {
        zdb::Query *q;
        ~Closer() { q->close(); }
    } closer{q};
    if (excel->OpenExcel(QString()) == -1)
        return;
    const int n = q->recordCount();
    Button6->setText(QStringLiteral("Excel (0 из %1)").arg(n));
    const QStringList captions{QStringLiteral("Наименование"), QStringLiteral("Операция"), QStringLiteral("Вид продукции"),
                               QStringLiteral("Коробки"), QStringLiteral("Кол-во")};
    for (int c = 0; c < captions.size(); ++c)
        excel->WriteCell(1, c + 1, 1, captions[c], true, true);
    for (int k = 0; k < n; ++k) {
        const int row = k + 2;
        const qint64 color = zdb::cellInteger(q->cell(k, QStringLiteral("color")));
        QString kind = zdb::cellString(q->cell(k, QStringLiteral("vid"))).trimmed();
        if (color > 0)
            kind += color == 1 ? QStringLiteral(" (грунт)") : QStringLiteral(" (цвет: %1)").arg(color);
        excel->WriteCell(1, 1, row, zdb::cellString(q->cell(k, QStringLiteral("nom"))).trimmed(), true, true);
        excel->WriteCell(1, 2, row, kind, true, true);
        excel->WriteCell(1, 3, row,
                         zdb::cellInteger(q->cell(k, QStringLiteral("naimen"))) == 0 ? QStringLiteral("Готовая продукция")
                                                                                    : QStringLiteral("Заготовки"),
                         true, true);
        // The mass as it is, as a floating-point number shows it.
        excel->WriteCell(1, 4, row, QString::number(zdb::cellFloat(q->cell(k, QStringLiteral("mass"))), 'g', 15), false,
                         true);
        excel->WriteCell(1, 5, row, QString::number(qRound64(zdb::cellFloat(q->cell(k, QStringLiteral("kolvo"))))), false,
                         true);
        Button6->setText(QStringLiteral("Excel (%1 из %2)").arg(k + 1).arg(n));
        // The window stays alive while a long report is written.
        if ((k + 1) % 200 == 0 || k + 1 == n)
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    excel->ShowExcel(true);
}
