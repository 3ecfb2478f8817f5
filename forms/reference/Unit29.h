#pragma once
// Adding or changing one nomenclature kind with its department.
#include "data/editor.h"

class QLineEdit;
class TDBLookupComboBox;
namespace zdb { class Table; }

class TForm29 : public TEditor {
    Q_OBJECT
public:
    explicit TForm29(QWidget *parent = nullptr);
    ~TForm29() override;

    // Tag: 1 add, 0 change.
    QGroupBox *GroupBox1;            // "Данные о позиции"
    QLineEdit *Edit1;                // "Наименование"
    TDBLookupComboBox *p_department; // "Склад"
    QPushButton *Button1;            // "Записать"
    QPushButton *Button2;            // "Отмена"

    zdb::Table *cb_department;       // every department, by caption

    void Button1Click() { SaveClick(); }
    void Button2Click() { CancelClick(); }
};

extern TForm29 *Form29;
