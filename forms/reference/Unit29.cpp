/*
 * Builds the nomenclature-kind editor: s_caption as text and id_department picked from
 * cb_department, both written to cmn_inventory_items.nomenclature.
 */
#include "forms/reference/Unit29.h"
#include "ui/grid.h"

#include <QLineEdit>

TForm29 *Form29 = nullptr;

TForm29::TForm29(QWidget *parent) : TEditor(parent)
{
    instance(Form29, "Form29", QStringLiteral("Номенклатура"));

    // Made before the spec, since the lookup field takes this table as its source.
    cb_department = zdb::makeTable(this, "cb_department", QStringLiteral("cmn_department.department"), QStringLiteral("s_caption"));

    EditorSpec spec;
    spec.table = QStringLiteral("cmn_inventory_items.nomenclature");
    spec.groupTitle = QStringLiteral("Данные о позиции");
    // A kind without its department would never be listed (the list joins the departments).
    spec.fields = {textField("Edit1", QStringLiteral("Наименование"), QStringLiteral("s_caption")).into(Edit1),
                   lookupField("p_department", QStringLiteral("Склад"), QStringLiteral("id_department"), cb_department)
                       .into(p_department)};
    spec.size = QSize(420, 150);
    buildEditor(spec);

}

