/*
 * Builds the department list over DataModule6->department: four columns, search by the start of
 * s_caption, deletion from cmn_department.department, an extra Add button that Button5Click routes
 * to AddClick, and Form31 as editor.
 */
#include "forms/reference/Unit30.h"
#include "forms/reference/Unit31.h"
#include "data/Unit6.h"

TForm30 *Form30 = nullptr;

TForm30::TForm30(QWidget *parent) : TListScreen(parent)
{
    instance(Form30, "Form30", QStringLiteral("Подразделения (30)"));

    ListSpec spec;
    spec.dataset = DataModule6->department;
    spec.gridName = "DBGrid1";
    spec.columns = {{QStringLiteral("s_caption"), QStringLiteral("Наименование"), 220},
                    {QStringLiteral("s_description"), QStringLiteral("Примечание"), 360},
                    {QStringLiteral("s_parent"), QStringLiteral("Род.  подразделение"), 190},
                    {QStringLiteral("s_type"), QStringLiteral("Тип склада"), 130}};
    spec.search = [](const QString &typed) { return QStringLiteral("s_caption like '") + typed + QStringLiteral("%'"); };
    spec.swallowedKeys = cursorKeys();
    spec.deleteTable = QStringLiteral("cmn_department.department");
    spec.add = {"Button5", QStringLiteral("Добавить")};
    spec.size = QSize(950, 500);
    // Returned through a lambda, so Form31 is read when the editor is needed rather than when this
    // list is built.
    spec.editor = [] { return static_cast<TEditor *>(Form31); };
    spec.historyFields = {{QStringLiteral("id_parent"), QStringLiteral("s_parent")}};
    buildList(spec);

    DBGrid1 = grid();
    // addBtn is the button buildList made from spec.add; it is kept under the name Button5.
    Button5 = addBtn;
}

