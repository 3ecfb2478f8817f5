#pragma once
// The item dialog: name, unit, material use, kind, class, sizes, mass and
// paint use of one inventory item.
#include "ui/editor.h"

class TForm7 : public TEditor {
    Q_OBJECT
public:
    explicit TForm7(QWidget *parent = nullptr);

    // Tag: 1 add, 2 change.
    QLineEdit *Edit1;           // "Наименование" -> marka
    TDBLookupComboBox *cb_msm;  // "Ед. изм." -> id_msm
    QLineEdit *Edit2;           // "Расх. МТР" -> massa
    TDBLookupComboBox *combo_nomenclature;  // "Вид номенклатуры" -> id_nom
    TDBLookupComboBox *cb_operation_state;  // "Тип" (item class) -> id_type
    QLineEdit *Edit3;           // "Длина (мм)" -> width
    QLineEdit *Edit4;           // "Толщина (мм)" -> thick
    QLineEdit *Edit6;           // "Масса" -> massa_kg
    QLineEdit *Edit5;           // "Расх. краски" -> ral_cons

    zdb::Table *nomenclature;
    zdb::Table *operation_state;   // item classes (ii_type)
    zdb::Table *msm;

protected:
    void columnValues(QVector<QPair<QString, QString>> &values) override;
};

extern TForm7 *Form7;
