#pragma once
// Adding or changing one nomenclature kind with its department.
#include "ui/editor.h"

class TForm29 : public TEditor {
    Q_OBJECT
public:
    explicit TForm29(QWidget *parent = nullptr);

    // Tag: 1 add, 0 change.
    QLineEdit *Edit1;                // "Наименование"
    TDBLookupComboBox *p_department; // "Склад"

    zdb::Table *cb_department;       // every department, by caption
};

extern TForm29 *Form29;
