#pragma once
// Adding or changing one department: name, note, warehouse type, parent.
#include "ui/editor.h"

class TForm31 : public TEditor {
    Q_OBJECT
public:
    explicit TForm31(QWidget *parent = nullptr);

    // Tag: 1 add, 0 change.

    zdb::Table *cb_department;      // the parents to choose from, by name
    QLabel *Label1;
    QLineEdit *Edit1;               // "Наименование" (required)
    QLabel *Label2;
    QLineEdit *Edit2;               // "Описание"
    QCheckBox *CheckBox1;           // "Склад"
    QLabel *Label3;                 // "Тип склада"
    QComboBox *type_combo;          // "Склад ГП", "Склад заготовок", "Склад сырья"
    QLabel *Label4;
    TDBLookupComboBox *p_department;   // "Род. подразделение"

    void CheckBox1Click();

    // Shows the type with this code (-1: no warehouse).
    void showType(int type);

protected:
    void loaded() override;
    bool validate() override;
    void columnValues(QVector<QPair<QString, QString>> &values) override;
};

extern TForm31 *Form31;
