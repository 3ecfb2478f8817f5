/*
 * Builds the operation-kind list over DataModule6->operation_type from one ListSpec: two columns,
 * rows deleted from mnf_operation.operation_type, and Form9 as the dialog for adding and changing
 * a kind.
 */
#include "forms/reference/Unit8.h"
#include "forms/reference/Unit9.h"
#include "data/Unit6.h"

TForm8 *Form8 = nullptr;

TForm8::TForm8(QWidget *parent) : TListScreen(parent)
{
    instance(Form8, "Form8", QStringLiteral("Операции"));

    ListSpec spec;
    spec.dataset = DataModule6->operation_type;
    spec.gridName = "DBGrid1";
    spec.gridCaption = QStringLiteral("Виды операций");
    spec.columns = {{QStringLiteral("s_caption"), QStringLiteral("Операции"), 180},
                    {QStringLiteral("s_description"), QStringLiteral("Описание"), 300}};
    // Prefix match on the kind's name: typing "Свар" filters by s_caption like 'Свар%'.
    spec.search = [](const QString &typed) { return QStringLiteral("s_caption like '") + typed + QStringLiteral("%'"); };
    spec.swallowedKeys = cursorKeys();
    // The search line is offered only while a kind is being picked, not in plain maintenance.
    spec.searchOnlyWhilePicking = true;
    spec.changeIsDefault = false;
    spec.deleteTable = QStringLiteral("mnf_operation.operation_type");
    spec.size = QSize(540, 420);
    spec.editor = [] { return static_cast<TEditor *>(Form9); };
    buildList(spec);

    DBGrid1 = grid();
}

