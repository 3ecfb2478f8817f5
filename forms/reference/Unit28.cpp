/*
 * Lists nomenclature kinds from DataModule6->nomenclature, edits them through Form29 and adds an
 * Add button and a "..." button in the grid. The "..." handler makes the clicked row current and
 * asks Form3 to show only the items of that kind.
 */
#include "forms/reference/Unit28.h"
#include "forms/reference/Unit29.h"
#include "forms/reference/Unit3.h"
#include "data/Unit6.h"

TForm28 *Form28 = nullptr;

TForm28::TForm28(QWidget *parent) : TListScreen(parent)
{
    instance(Form28, "Form28", QStringLiteral("Номенклатура"));

    ListSpec spec;
    spec.dataset = DataModule6->nomenclature;
    spec.gridCaption = QStringLiteral("Виды номенклатуры");
    spec.columns = {{QStringLiteral("s_caption"), QStringLiteral("Наименование"), 260},
                    {QStringLiteral("s_department"), QStringLiteral("Подразделение"), 220}};
    spec.search = [](const QString &typed) { return QStringLiteral("s_caption like '") + typed + QStringLiteral("%'"); };
    spec.swallowedKeys = cursorKeys();
    spec.deleteTable = QStringLiteral("cmn_inventory_items.nomenclature");
    spec.add = {"Button5", QStringLiteral("Добавить")};
    spec.size = QSize(560, 420);
    spec.editor = [] { return static_cast<TEditor *>(Form29); };
    spec.historyFields = {{QStringLiteral("id_department"), QStringLiteral("s_department")}};
    buildList(spec);

    DBGridEh1 = grid();
    DBGridEh1->setEllipsisButton(true);
    connect(DBGridEh1, &TDBGrid::ellipsisClicked, this, [this](int row) {
        guard([this, row] {
            // Grid rows count from 0 and record numbers from 1, so row 0 is record 1; the row must
            // be current before the handler reads its id.
            list()->setRecNo(row + 1);
            DBGridEh1EllipsisClick();
        });
    });
    Button5 = addBtn;
}

void TForm28::DBGridEh1EllipsisClick()
{
    // A closed or empty list has no current id to hand on, so nothing opens.
    if (!list()->isOpen() || list()->isEmpty())
        return;
    Form3->showKind(int(list()->asInteger(QStringLiteral("id"))));
}
