/*
 * Builds the position editor from one EditorSpec: name, description and department bound to
 * columns of hrms_staffpos.staffpos. The department is chosen from cb_department, a table over
 * cmn_department.department ordered by s_caption.
 */
#include "forms/reference/Unit27.h"
#include "data/dataset.h"
#include "ui/grid.h"

#include <QLabel>
#include <QLineEdit>

TForm27 *Form27 = nullptr;

TForm27::TForm27(QWidget *parent) : TEditor(parent)
{
    instance(Form27, "Form27", QStringLiteral("Ведение должностей"));

    // The table is made before the spec because lookupField below takes it as the source of the
    // departments offered.
    cb_department = zdb::makeTable(this, "cb_department", QStringLiteral("cmn_department.department"), QStringLiteral("s_caption"));

    EditorSpec spec;
    spec.table = QStringLiteral("hrms_staffpos.staffpos");
    spec.groupTitle = QStringLiteral("Данные о позиции");
    // The list shows positions with their department only: one without a
    // department would vanish from it, so the department is required too.
    spec.fields = {
        textField("Edit1", QStringLiteral("Наименование"), QStringLiteral("s_caption")).into(Edit1)
            .withLabel("Label1", Label1),
        textField("Edit2", QStringLiteral("Описание"), QStringLiteral("s_description")).into(Edit2)
            .withLabel("Label2", Label2).maxLen(4000).optional(),
        lookupField("p_department", QStringLiteral("Подразделение"), QStringLiteral("id_department"), cb_department)
            .into(p_department)
            .withLabel("Label3", Label3),
    };
    spec.size = QSize(440, 180);
    // Of the three fields only the description may stay empty, and it is capped at 4000
    // characters.
    buildEditor(spec);

}

