/*
 * Builds the role list over DataModule6->role from one ListSpec: five columns, rows deleted from
 * adm_role.roles, and Form58 as the dialog for adding and changing a role.
 */
#include "forms/reference/Unit35.h"
#include "forms/reference/Unit58.h"
#include "data/Unit6.h"

TForm35 *Form35 = nullptr;

TForm35::TForm35(QWidget *parent) : TListScreen(parent)
{
    instance(Form35, "Form35", QStringLiteral("Роли"));

    ListSpec spec;
    spec.dataset = DataModule6->role;
    spec.gridName = "DBGrid1";
    spec.columns = {{QStringLiteral("s_caption"), QStringLiteral("Наименование"), 230},
                    {QStringLiteral("s_name"), QStringLiteral("Системное имя"), 130},
                    {QStringLiteral("d_begin"), QStringLiteral("Дата начала"), 95},
                    {QStringLiteral("d_end"), QStringLiteral("Дата оконч."), 95},
                    {QStringLiteral("yesno"), QStringLiteral("Активна"), 65}};
    spec.deleteTable = QStringLiteral("adm_role.roles");
    spec.size = QSize(660, 420);
    spec.editor = [] { return static_cast<TEditor *>(Form58); };
    // In a row's history the b_active value is shown under the grid's yesno column.
    spec.historyFields = {{QStringLiteral("b_active"), QStringLiteral("yesno")}};
    buildList(spec);

    // DBGrid1 is the grid that buildList set up from the spec.
    DBGrid1 = grid();
}

