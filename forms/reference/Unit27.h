#pragma once
// Adding or changing one position: name, note, department.
#include "ui/editor.h"

class TForm27 : public TEditor {
    Q_OBJECT
public:
    explicit TForm27(QWidget *parent = nullptr);

    // Tag: 1 add, 0 change.

    zdb::Table *cb_department;          // departments, by name
    QLabel *Label1;
    QLineEdit *Edit1;                   // "Наименование" (required)
    QLabel *Label2;
    QLineEdit *Edit2;                   // "Описание"
    QLabel *Label3;
    TDBLookupComboBox *p_department;    // "Подразделение" (required)
};

extern TForm27 *Form27;
