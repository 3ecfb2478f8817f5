#pragma once
// The item dialog: name, unit, material use, kind, class, sizes, mass and
// paint use of one inventory item.
#include "data/screen.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class TDBLookupComboBox;
namespace zdb { class Table; }

// Number boxes: typed characters other than the digits, "," and "." are
// discarded (Backspace, the arrows and the clipboard keys still work).
void acceptNumbersOnly(QLineEdit *edit);

class TForm7 : public TScreen {
    Q_OBJECT
public:
    explicit TForm7(QWidget *parent = nullptr);
    ~TForm7() override;

    QGroupBox *GroupBox1;       // "Данные ТМЦ"
    QLineEdit *Edit1;           // "Наименование" -> marka
    TDBLookupComboBox *cb_msm;  // "Ед. изм." -> id_msm
    QLineEdit *Edit2;           // "Расх. МТР" -> massa
    TDBLookupComboBox *combo_nomenclature;  // "Вид номенклатуры" -> id_nom
    TDBLookupComboBox *cb_operation_state;  // "Тип" (item class) -> id_type
    QLineEdit *Edit3;           // "Длина (мм)" -> width
    QLineEdit *Edit4;           // "Толщина (мм)" -> thick
    QLineEdit *Edit6;           // "Масса" -> massa_kg
    QLineEdit *Edit5;           // "Расх. краски" -> ral_cons
    QPushButton *Button1;       // "Записать"
    QPushButton *Button2;       // "Отмена"

    // Lookup lists, opened by the item list before the dialog shows.
    zdb::Table *nomenclature;
    zdb::Table *operation_state;   // item classes (ii_type)
    zdb::Table *msm;

    void openLookups();
    void closeLookups();

    void FormClose() override;
    void Button1Click();
    void Button2Click();
};

extern TForm7 *Form7;
