/*
 * Dialog for one row of cmn_inventory_items.inventory_items. It makes three lookup tables, for
 * kind, class and unit, that feed its combo boxes, and it lays the fields out in a four-column
 * grid. On every save, columnValues adds the ral flag, which it derives from the paint use.
 * updateTag 2 marks a change.
 */
#include "forms/reference/Unit7.h"
#include "data/Unit6.h"
#include "data/dataset.h"
#include "ui/grid.h"
#include "data/sqltext.h"

#include <QLineEdit>

TForm7 *Form7 = nullptr;

TForm7::TForm7(QWidget *parent) : TEditor(parent)
{
    instance(Form7, "Form7", QStringLiteral("Ведение (7)"));

    nomenclature = zdb::makeTable(this, "nomenclature", QStringLiteral("cmn_inventory_items.nomenclature"),
                                  QStringLiteral("s_caption"));
    operation_state = zdb::makeTable(this, "operation_state", QStringLiteral("cmn_inventory_items.ii_type"));
    // The unit combo shows each unit by its s_identification.
    msm = zdb::makeTable(this, "msm", QStringLiteral("cmn_msm.msm"));

    EditorSpec spec;
    spec.table = QStringLiteral("cmn_inventory_items.inventory_items");
    spec.groupTitle = QStringLiteral("Данные ТМЦ");
    spec.updateTag = 2;
    // The spans fill each row exactly: name 2 + unit 1 + material use 1 = 4; kind 2 + class 2 = 4;
    // length, thickness, mass and paint use 1 each = 4.
    spec.columns = 4;   // three rows as on the paper form
    // An item needs its class and unit; its kind may stay open (0).
    spec.fields = {
        textField("Edit1", QStringLiteral("Наименование"), QStringLiteral("marka")).into(Edit1).spanning(2),
        lookupField("cb_msm", QStringLiteral("Ед. изм."), QStringLiteral("id_msm"), msm,
                    QStringLiteral("s_identification")).into(cb_msm),
        numberField("Edit2", QStringLiteral("Расх. МТР"), QStringLiteral("massa")).into(Edit2).optional(),
        lookupField("combo_nomenclature", QStringLiteral("Вид номенклатуры"), QStringLiteral("id_nom"), nomenclature)
            .into(combo_nomenclature)
            .optional(QStringLiteral("0"))
            .spanning(2),
        lookupField("cb_operation_state", QStringLiteral("Тип"), QStringLiteral("id_type"), operation_state)
            .into(cb_operation_state).spanning(2),
        numberField("Edit3", QStringLiteral("Длина (мм)"), QStringLiteral("width")).into(Edit3).optional(),
        numberField("Edit4", QStringLiteral("Толщина (мм)"), QStringLiteral("thick")).into(Edit4).optional(),
        numberField("Edit6", QStringLiteral("Масса"), QStringLiteral("massa_kg")).into(Edit6).optional(),
        numberField("Edit5", QStringLiteral("Расх. краски"), QStringLiteral("ral_cons")).into(Edit5).optional(),
    };
    // The base columnValues writes the listed fields; ral has no field of its own and is added
    // below.
    buildEditor(spec);

}

// An item is painted when it uses paint.
void TForm7::columnValues(QVector<QPair<QString, QString>> &values)
{
    TEditor::columnValues(values);
    // The paint use is parsed with the database's decimal separator; for example "0,5" gives 0.5,
    // which is above 0, so the item counts as painted, while "0" does not.
    const bool painted = sql::toDouble(Edit5->text(), DataModule6->db_delim) > 0;
    // ral is written on every save, so clearing the paint use to 0 also clears the flag.
    values.push_back({QStringLiteral("ral"), painted ? QStringLiteral("1::t_boolean") : QStringLiteral("0::t_boolean")});
}
