/*
 * Shows the current production sums read by the query built from the "Unit46" statement file, and
 * lets the master open the matching request lines in the reservation screen. A double click on the
 * grid goes through changeRow. That sets the product on DataModule6's shared app_spec lines,
 * filters them to the row's state with something still to make, opens them, shows Form48 modally,
 * then unfilters and closes them again. While the modal screen is up, Form48's reservationsChanged
 * signal re-reads the sums here, so the list follows each reservation or request made there.
 */
#include "forms/production/Unit46.h"
#include "data/Unit6.h"
#include "data/dataset.h"
#include "data/statements.h"
#include "forms/production/Unit48.h"

#include <QPushButton>

TForm46 *Form46 = nullptr;
const zdb::StatementFile Statements("Unit46");

TForm46::TForm46(QWidget *parent) : TListScreen(parent)
{
    instance(Form46, "Form46", QStringLiteral("Текущее производство (46)"));

    app_spec = zdb::makeQuery(this, "app_spec", Statements);

    ListSpec spec;
    spec.dataset = app_spec;
    spec.gridCaption = QStringLiteral("Текущее производство");
    spec.columns = {{QStringLiteral("ii_s_caption"), QStringLiteral("Продукция"), 200},
                    {QStringLiteral("ral_s_caption"), QStringLiteral("Цвет"), 90},
                    {QStringLiteral("gds_s_caption"), QStringLiteral("ТМЦ"), 260},
                    {QStringLiteral("sum_all"), QStringLiteral("Всего"), 70, 2},
                    {QStringLiteral("done"), QStringLiteral("Готово"), 70, 2},
                    {QStringLiteral("cnt_done"), QStringLiteral("Сделать"), 70, 2},
                    {QStringLiteral("msm_s_caption"), QStringLiteral("Ед. изм."), 60},
                    {QStringLiteral("s_state"), QStringLiteral("Состояние"), 90},
                    {QStringLiteral("gds_need"), QStringLiteral("Потребность"), 90, 3},
                    {QStringLiteral("stk_gds"), QStringLiteral("Склад"), 90, 3}};
    spec.add.name = nullptr;
    spec.change.name = nullptr;
    spec.remove.name = nullptr;
    spec.size = QSize(1160, 560);

    // Kept on the screen, but neither shown nor doing anything.
    auto hidden = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setVisible(false);
        return b;
    };
    Button5 = hidden("Button5", QStringLiteral("Краска"));
    Button6 = hidden("Button6", QStringLiteral("Краска"));
    Button7 = hidden("Button7", QStringLiteral("Удалить"));
    buildList(spec, {Button5, Button6, Button7});
    // buildList lays out the three buttons it is given; hiding them again afterwards is what keeps
    // them invisible.
    for (QPushButton *b : {Button5, Button6, Button7})
        b->setVisible(false);
    DBGridEh1 = grid();
    // The double click reaches changeRow through DBGridEh1DblClick.
    connect(DBGridEh1, &TDBGrid::rowDoubleClicked, this, [this] { guard([this] { DBGridEh1DblClick(); }); });
}

void TForm46::DBGridEh1DblClick() { changeRow(); }

void TForm46::reservationsChanged()
{
    // Only an open list is re-read, so a signal that comes while the sums are closed opens
    // nothing.
    if (app_spec->isOpen())
        app_spec->reopen(true);
}

void TForm46::changeRow()
{
    // A closed or empty list has no current product, so nothing opens.
    if (!app_spec->isOpen() || app_spec->isEmpty())
        return;
    zdb::Query *lines = DataModule6->app_spec;
    // The one product id fills both ii_id1 and ii_id2 of the shared lines.
    const qint64 product = app_spec->asInteger(QStringLiteral("id_ii"));
    // The shared query is closed before its parameters change so that the open below runs with
    // them.
    lines->close();
    lines->setParam(QStringLiteral("ii_id1"), product);
    lines->setParam(QStringLiteral("ii_id2"), product);
    // With a row in state 3 the filter reads "cnt_done>0 and state=3": only the lines of that
    // state that still have something to make.
    const QString filter =
        QStringLiteral("cnt_done>0 and state=") + QString::number(app_spec->asInteger(QStringLiteral("state")));
    lines->setFilterText(filter);
    lines->setFiltered(true);
    lines->open();
    // The reservation screen keeps it as its base filter while it is shown.
    Form48->setBaseFilter(filter);
    // UniqueConnection keeps repeated double clicks from connecting the slot again, so each change
    // re-reads the sums once.
    connect(Form48, &TForm48::reservationsChanged, this, &TForm46::reservationsChanged, Qt::UniqueConnection);
    Form48->ShowModal();
    // The lines belong to the data module and Form48 does not open them on show, so the filter is
    // removed and the query closed here after the modal screen returns.
    lines->setFiltered(false);
    lines->close();
}
