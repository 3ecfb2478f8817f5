/*
 * Lists technological processes over DataModule6->proc_tech, either all of them (Tag 0, from the
 * menu) or only one item's (Tag 2, through showItem). Adding and changing do not go through a
 * ListSpec editor: both open Form33 directly and then refresh the list.
 */
#include "forms/reference/Unit4.h"
#include "data/scope.h"
#include "data/Unit6.h"
#include "ui/action.h"
#include "data/dataset.h"
#include "ui/grid.h"
#include "data/sqltext.h"
#include "forms/reference/Unit33.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm4 *Form4 = nullptr;

TForm4::TForm4(QWidget *parent) : TListScreen(parent)
{
    instance(Form4, "Form4", QStringLiteral("Техпроцессы (4)"));

    ListSpec spec;
    spec.dataset = DataModule6->proc_tech;
    spec.gridCaption = QStringLiteral("Техпроцессы");
    spec.columns = {{QStringLiteral("id"), QStringLiteral("Номер"), 55},
                    {QStringLiteral("s_ii"), QStringLiteral("Изделие"), 220},
                    {QStringLiteral("s_gds"), QStringLiteral("Материал"), 220},
                    {QStringLiteral("s_caption"), QStringLiteral("Наименование"), 300},
                    {QStringLiteral("full_price"), QStringLiteral("Цена"), 70, 2}};
    // Prefix match on the item name: typing "Бол" filters by s_ii like 'Бол%'.
    spec.search = [](const QString &typed) { return QStringLiteral("s_ii like '") + typed + QStringLiteral("%'"); };
    spec.swallowedKeys = cursorKeys();
    // Each sortable column field is paired with an order text; both the name and the price titles
    // pair with item, then id.
    spec.titleSorts = {{QStringLiteral("id"), QStringLiteral("s_ii ASC")},
                       {QStringLiteral("s_ii"), QStringLiteral("id ASC")},
                       {QStringLiteral("s_caption"), QStringLiteral("s_ii, id ASC")},
                       {QStringLiteral("full_price"), QStringLiteral("s_ii, id ASC")}};
    spec.deleteTable = QStringLiteral("mnf_proc_tech.proc_tech");
    // Deleting a process removes its whole specification, so the question warns of that.
    spec.deleteQuestion = QStringLiteral("Удалить строку (будет удалена вся спецификация ТП)?");
    spec.exit = {"Button9", QStringLiteral("Выход")};
    spec.size = QSize(940, 480);
    // In the history, the item and material ids are shown by their names s_ii and s_gds.
    spec.historyFields = {{QStringLiteral("id_inventory_items"), QStringLiteral("s_ii")},
                          {QStringLiteral("id_gds"), QStringLiteral("s_gds")}};
    buildList(spec);

    DBGridEh1 = grid();
    Button9 = exitBtn;
}

void TForm4::showItem(int id, const QString &caption)
{
    // AtEnd sets Tag back to 0 however ShowModal ends, so a later opening from the menu lists
    // every process.
    const zdb::AtEnd back([this] { Tag = 0; });
    Tag = 2;
    item_id = id;
    item_caption = caption;
    // The processes of the item stay those of the item while searching.
    setBaseFilter(QStringLiteral("id_inventory_items=") + sql::integer(id));
    ShowModal();
}

void TForm4::addRow()
{
    // Only in item mode (Tag 2) does a new process come with the item preset as its product; from
    // the menu it starts with none.
    Form33->openProcess(0, Tag == 2 ? item_id : 0, Tag == 2 ? item_caption : QString());
    refresh();
}

void TForm4::changeRow()
{
    // The row and its position are read before the dialog runs, because the save may change the
    // list; refreshTo then returns to that process id.
    const zdb::Record row = list()->record();
    const int at = list()->recNo();
    Form33->editProcess(row);
    refreshTo(row.id(), at);
}
