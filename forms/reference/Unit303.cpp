/*
 * Provides a view-only item list and the SQL that the pickers of other screens reuse. itemsSql and
 * pickerSql are static, so callers such as the process editor take the picker text without using
 * the form; pickerSql fills the lowest numbered %n marker of the "picker" statement with a where
 * condition. The form lists its own inventory_items query, has no add or delete button, and
 * searches anywhere in marka.
 */
#include "forms/reference/Unit303.h"
#include "data/Unit6.h"
#include "data/dataset.h"
#include "data/statements.h"
#include "ui/grid.h"
#include "forms/reference/itemlists.h"


#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm303 *Form303 = nullptr;
const zdb::StatementFile Statements("Unit303");

QString TForm303::itemsSql()
{
    return Statements("inventory_items");
}

QString TForm303::pickerSql(const QString &condition)
{
    // pickerSql("where ii.id_type <> 0") returns the picker statement with that condition in place
    // of its marker.
    return Statements("picker").arg(condition);
}

TForm303::TForm303(QWidget *parent) : TListScreen(parent)
{
    instance(Form303, "Form303", QStringLiteral("ТМЦ (3)"));

    inventory_items = zdb::makeQuery(this, "inventory_items", itemsSql());

    ListSpec spec;
    spec.dataset = inventory_items;
    spec.gridCaption = QStringLiteral("ТМЦ");
    spec.columns = {{QStringLiteral("marka"), QStringLiteral("Наименование"), 250},
                    {QStringLiteral("s_nom"), QStringLiteral("Номенклатура"), 190},
                    {QStringLiteral("s_identification"), QStringLiteral("Ед. изм."), 55},
                    {QStringLiteral("width"), QStringLiteral("Длина"), 55},
                    {QStringLiteral("thick"), QStringLiteral("Толщина"), 65},
                    {QStringLiteral("massa"), QStringLiteral("Масса"), 60},
                    {QStringLiteral("s_ral"), QStringLiteral("Краска"), 50},
                    {QStringLiteral("ral_cons"), QStringLiteral("Расх. кр."), 65},
                    {QStringLiteral("s_type"), QStringLiteral("Тип ТМЦ"), 175}};
    spec.search = [](const QString &typed) { return QStringLiteral("marka like '%") + typed + QStringLiteral("%'"); };
    spec.titleSorts = itemTitleSorts();
    spec.initialSort = QStringLiteral("marka, s_nom ASC");
    // Add and remove are emptied and neither editor nor deleteTable is given, so the list only
    // views and picks.
    spec.add = {};
    spec.remove = {};
    spec.exit = {"Button8", QStringLiteral("Выход")};
    spec.size = QSize(1020, 520);
    spec.historyTable = QStringLiteral("cmn_inventory_items.inventory_items");
    spec.historyFields = itemHistoryFields();
    buildList(spec);

    DBGridEh1 = grid();
    // Only these four numeric columns of this list are shown plain.
    showPlainNumbers(DBGridEh1, {QStringLiteral("width"), QStringLiteral("thick"), QStringLiteral("massa"),
                                 QStringLiteral("ral_cons")});
    Button8 = exitBtn;
}

