/*
 * Builds the role list over DataModule6->role with two columns, search by the start of s_caption,
 * deletion from adm_role.roles and Form58 as editor.
 */
#include "forms/reference/Unit32.h"
#include "forms/reference/Unit58.h"
#include "data/Unit6.h"

TForm32 *Form32 = nullptr;

TForm32::TForm32(QWidget *parent) : TListScreen(parent)
{
    instance(Form32, "Form32", QStringLiteral("Роли"));

    ListSpec spec;
    spec.dataset = DataModule6->role;
    spec.gridName = "DBGrid1";
    spec.columns = {{QStringLiteral("s_caption"), QStringLiteral("Наименование"), 250},
                    {QStringLiteral("s_name"), QStringLiteral("Системное имя"), 150}};
    spec.search = [](const QString &typed) { return QStringLiteral("s_caption like '") + typed + QStringLiteral("%'"); };
    spec.swallowedKeys = cursorKeys();
    spec.deleteTable = QStringLiteral("adm_role.roles");
    spec.size = QSize(500, 420);
    // Returned through a lambda, so Form58 is read when the editor is needed rather than when this
    // list is built.
    spec.editor = [] { return static_cast<TEditor *>(Form58); };
    buildList(spec);

    DBGrid1 = grid();
}

