/*
 * Shows the items of DataModule6->inventory_items both as a maintenance list and as a picker for
 * other screens, editing through Form7. While picking, Tag chooses the behaviour: 4 and 63 search
 * every item and drop the filter on an erased search, and 44 accepts only items whose process
 * count from pt_cnt is above zero. showKind narrows the list to one kind and keeps it in
 * preset_nom_id, which addPresets hands to new items until FormClose resets it.
 */
#include "forms/reference/Unit3.h"
#include "data/Unit6.h"
#include "ui/action.h"
#include "data/dataset.h"
#include "data/statements.h"
#include "ui/grid.h"
#include "ui/numberedit.h"
#include "data/sqltext.h"
#include "forms/reference/itemlists.h"
#include "forms/reference/Unit4.h"
#include "forms/reference/Unit7.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

TForm3 *Form3 = nullptr;
// pt_cnt is built from this statement file.
const zdb::StatementFile Statements("Unit3");

TForm3::TForm3(QWidget *parent) : TListScreen(parent)
{
    instance(Form3, "Form3", QStringLiteral("ТМЦ (3)"));

    pt_cnt = zdb::makeQuery(this, "pt_cnt", Statements);

    ListSpec spec;
    spec.dataset = DataModule6->inventory_items;
    spec.gridCaption = QStringLiteral("ТМЦ");
    spec.columns = {{QStringLiteral("marka"), QStringLiteral("Наименование"), 240},
                    {QStringLiteral("s_nom"), QStringLiteral("Вид номенклатуры"), 190},
                    {QStringLiteral("cost_price"), QStringLiteral("Себес."), 65, 2},
                    {QStringLiteral("s_identification"), QStringLiteral("Ед. изм."), 55},
                    {QStringLiteral("width"), QStringLiteral("Длина"), 55},
                    {QStringLiteral("thick"), QStringLiteral("Толщина"), 65},
                    {QStringLiteral("massa_kg"), QStringLiteral("Масса"), 55},
                    {QStringLiteral("massa"), QStringLiteral("Расх. МТР"), 70},
                    {QStringLiteral("s_ral"), QStringLiteral("Краска"), 50},
                    {QStringLiteral("ral_cons"), QStringLiteral("Расх. кр."), 65},
                    {QStringLiteral("s_type"), QStringLiteral("Тип ТМЦ"), 175},
                    {QStringLiteral("tp_cnt"), QStringLiteral("ТП"), 30}};
    spec.search = [this](const QString &typed) {
        // The pickers of bought material find any item by its name or kind.
        if (boughtMaterialPicker())
            return QStringLiteral("marka like '%") + typed + QStringLiteral("%' or s_nom like '%") + typed
                + QStringLiteral("%'");
        // Elsewhere tp_cnt>0 is put in front: typing "bolt" gives tp_cnt>0 and marka like '%bolt%'
        // or s_nom like '%bolt%'.
        return QStringLiteral("tp_cnt>0 and marka like '%") + typed + QStringLiteral("%' or s_nom like '%") + typed
            + QStringLiteral("%'");
    };
    // An erased search keeps listing the items that have a process, until the
    // list is closed.
    spec.erasedFilter = QStringLiteral("tp_cnt>0");
    spec.titleSorts = itemTitleSorts();
    spec.initialSort = QStringLiteral("marka, s_nom ASC");
    spec.deleteTable = QStringLiteral("cmn_inventory_items.inventory_items");
    spec.exit = {"Button8", QStringLiteral("Выход")};
    spec.size = QSize(1190, 560);
    spec.editor = [] { return static_cast<TEditor *>(Form7); };
    spec.historyFields = itemHistoryFields();
    buildList(spec);

    DBGridEh1 = grid();
    DBGridEh1->setEllipsisButton(true);
    showPlainNumbers(DBGridEh1, {QStringLiteral("width"), QStringLiteral("thick"), QStringLiteral("massa_kg"),
                                 QStringLiteral("massa"), QStringLiteral("ral_cons")});
    connect(DBGridEh1, &TDBGrid::ellipsisClicked, this, [this](int row) {
        guard([this, row] {
            // Grid rows are 0-based and record numbers 1-based, so the clicked row is made current
            // before its id and marka are read.
            list()->setRecNo(row + 1);
            DBGridEh1EllipsisClick();
        });
    });
    Button8 = exitBtn;
}

void TForm3::FormShow()
{
    // A picker has no "..." to the processes.
    DBGridEh1->setEllipsisButton(!picking());
    TListScreen::FormShow();
}

void TForm3::FormClose()
{
    TListScreen::FormClose();
    // Restored after the base close so the next plain opening has the button even if this one was
    // a pick; the kind preset goes back to -1 so a later add is not tied to the last kind.
    DBGridEh1->setEllipsisButton(true);
    preset_nom_id = -1;
}

void TForm3::showKind(int kind)
{
    preset_nom_id = kind;
    // Kind 7 gives the base filter id_nom=7 and a preset of 7 for any item added while this
    // opening lasts.
    setBaseFilter(QStringLiteral("id_nom=") + sql::integer(kind));
    ShowModal();
}

zdb::Record TForm3::addPresets() const
{
    zdb::Record presets;
    // With no kind preset the record stays empty, so a new item starts with no id_nom.
    if (preset_nom_id >= 0)
        presets.setValue(QStringLiteral("id_nom"), preset_nom_id);
    return presets;
}

bool TForm3::boughtMaterialPicker() const { return picking() && (Tag == 4 || Tag == 63); }

// An empty string sets no filter, so in those pickers the tp_cnt>0 from the spec is not applied.
QString TForm3::erasedFilter() const
{
    // An erased search in a picker of bought material lists every item again.
    return boughtMaterialPicker() ? QString() : TListScreen::erasedFilter();
}

bool TForm3::acceptPick(const zdb::Record &row)
{
    // Only the request-line picker (Tag 44) checks; every other pick is accepted as chosen.
    if (Tag != 44)
        return true;
    // A request line needs a product that has a process.
    const qint64 processes = zdb::cellInteger(pt_cnt->valueWith({{"id_ii", row.id()}}, QStringLiteral("cnt")));
    // pt_cnt runs with the picked row's id as id_ii; a count of 0 or less refuses the pick with
    // the error.
    if (processes <= 0) {
        ui::error(this, QStringLiteral("Техпроцесс не найден!"));
        return false;
    }
    return true;
}

void TForm3::DBGridEh1EllipsisClick()
{
    zdb::Query *items = list();
    // An empty list has no current row to hand to Form4.
    if (items->isEmpty())
        return;
    // Form4 gets the current row's id and its marka.
    Form4->showItem(int(items->asInteger(QStringLiteral("id"))), items->asString(QStringLiteral("marka")));
}
