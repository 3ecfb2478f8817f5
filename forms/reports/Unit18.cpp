/*
 * Runs the period reports screen: a from–to period, a kind of product and one button per report.
 * Each preview button passes a shared report object and a title prefix to print. print reopens
 * that report's dataset through openFor with the period and kind filter, titles it with the dates,
 * waits on the preview and then closes the dataset. The spreadsheet button opens XLS_Rep the same
 * way and writes its rows cell by cell through exportRows.
 */
#include "forms/reports/Unit18.h"
#include "data/dataset.h"
#include "data/statements.h"
#include "ui/dateedit.h"
#include "ui/spreadsheet.h"
#include "forms/reports/Unit16.h"
#include "forms/reports/Unit17.h"
#include "forms/reports/Unit20.h"
#include "forms/reports/Unit21.h"
#include "forms/reports/Unit25.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TForm18 *Form18 = nullptr;
const zdb::StatementFile Statements("Unit18");

namespace {

// Closes the dataset again on every way out.
struct Closer {
    // Not owned and must not be null; the destructor closes whatever dataset it points at.
    zdb::Query *q;
    ~Closer() { q->close(); }
};

} // namespace

TForm18::TForm18(QWidget *parent) : TParamScreen(parent)
{
    instance(Form18, "Form18", QStringLiteral("Отчеты"));

    GroupBox1 = buildPeriod(DateTimePicker1, DateTimePicker2);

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
    // With "Все" checked at the start, openFor leaves filtering off until another kind is chosen.
    RadioButton1->setChecked(true);

    Button1 = offer("Button1", QStringLiteral("Отчет по продукции"), [this] { Button1Click(); });
    Button2 = offer("Button2", QStringLiteral("Отчет по рабочим"), [this] { Button2Click(); });
    Button3 = offer("Button3", QStringLiteral("Детальный отчет по рабочим"), [this] { Button3Click(); });
    Button4 = offer("Button4", QStringLiteral("Детальный отчет по продукции"), [this] { Button4Click(); });
    Button5 = offer("Button5", QStringLiteral("Детальный отчет по заявкам"), [this] { Button5Click(); });
    Button6 = offer("Button6", QStringLiteral("Excel (0 из 0)"), [this] { Button6Click(); });
    Button7 = exitButton("Button7");
    XLS_Rep = zdb::makeQuery(this, "XLS_Rep", Statements);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(RadioGroup1);
    for (QPushButton *b : {Button1, Button2, Button3, Button4, Button5, Button6})
        layout->addWidget(b);
    layout->addSpacing(6);
    layout->addWidget(Button7);
    finishLayout(QSize(330, 390));
}

void TForm18::showFor(const QDate &from, const QDate &to)
{
    // The period goes into the pickers before the modal wait, so the screen opens showing it.
    setPeriod(from, to);
    ShowModal();
}

void TForm18::openFor(zdb::Query *q)
{
    // Closed first so the reopen runs with the new period and filter, even when the dataset is
    // still open from an earlier report.
    q->close();
    q->setParam(QStringLiteral("data1"), from());
    q->setParam(QStringLiteral("data2"), to());
    // naimen 0 is finished goods and 1 is blanks, the same split the printed kind column uses.
    if (RadioButton2->isChecked())
        q->setFilterText(QStringLiteral("naimen=0"));
    else if (RadioButton3->isChecked())
        q->setFilterText(QStringLiteral("naimen=1"));
    // With "Все" the filter text from an earlier choice stays on the dataset, but filtering is
    // switched off, so every row comes back.
    q->setFiltered(!RadioButton1->isChecked());
    q->open();
}

void TForm18::print(report::Report *r, const QString &title)
{
    zdb::Query *q = r->dataset();
    openFor(q);
    r->setTitle(title + from().toString(ui::dateFormat()) + QStringLiteral(" по ") + to().toString(ui::dateFormat()));
    // preview closes again only a dataset it had to open, and this one is open already. The Closer
    // closes it once preview returns, and also when it throws.
    const Closer closer{q};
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
    openFor(q);
    const Closer closer{q};
    // Row 1 gets the five captions and record k goes to row k + 2. progress is told how many rows
    // are done after each one.
    exportRows(Button6, q->recordCount(), [q](TSpreadsheet &x, const std::function<void(int)> &progress) {
        const QStringList captions{QStringLiteral("Наименование"), QStringLiteral("Операция"),
                                   QStringLiteral("Вид продукции"), QStringLiteral("Коробки"), QStringLiteral("Кол-во")};
        for (int c = 0; c < captions.size(); ++c)
            x.WriteCell(1, c + 1, 1, captions[c], true, true);
        for (int k = 0; k < q->recordCount(); ++k) {
            const int row = k + 2;
            const qint64 color = zdb::cellInteger(q->cell(k, QStringLiteral("color")));
            QString kind = zdb::cellString(q->cell(k, QStringLiteral("vid"))).trimmed();
            // A colour of 1 adds " (грунт)" and any other above zero adds " (цвет: n)", so vid X
            // with colour 9005 becomes "X (цвет: 9005)". Zero or below adds nothing.
            if (color > 0)
                kind += color == 1 ? QStringLiteral(" (грунт)") : QStringLiteral(" (цвет: %1)").arg(color);
            x.WriteCell(1, 1, row, zdb::cellString(q->cell(k, QStringLiteral("nom"))).trimmed(), true, true);
            x.WriteCell(1, 2, row, kind, true, true);
            x.WriteCell(1, 3, row,
                        zdb::cellInteger(q->cell(k, QStringLiteral("naimen"))) == 0 ? QStringLiteral("Готовая продукция")
                                                                                   : QStringLiteral("Заготовки"),
                        true, true);
            // The mass as it is, as a floating-point number shows it.
            x.WriteCell(1, 4, row, QString::number(zdb::cellFloat(q->cell(k, QStringLiteral("mass"))), 'g', 15), false,
                        true);
            // The quantity is rounded to a whole number, so 12.5 is written as 13.
            x.WriteCell(1, 5, row, QString::number(qRound64(zdb::cellFloat(q->cell(k, QStringLiteral("kolvo"))))),
                        false, true);
            progress(k + 1);
        }
    });
}
