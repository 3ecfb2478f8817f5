#pragma once
// Adding or changing one department: name, note, warehouse type, parent.
#include "data/screen.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class TDBLookupComboBox;
namespace zdb { class Table; }

class TForm31 : public TScreen {
    Q_OBJECT
public:
    explicit TForm31(QWidget *parent = nullptr);
    ~TForm31() override;

    // Tag: 1 add, 0 change the current row of DataModule6->department.

    zdb::Table *cb_department;      // the parents to choose from, by name
    QGroupBox *GroupBox1;           // "Данные о позиции"
    QLabel *Label1;
    QLineEdit *Edit1;               // "Наименование" (required)
    QLabel *Label2;
    QLineEdit *Edit2;               // "Описание"
    QCheckBox *CheckBox1;           // "Склад"
    QLabel *Label3;                 // "Тип склада"
    QComboBox *type_combo;          // "Склад ГП", "Склад заготовок", "Склад сырья"
    QLabel *Label4;
    TDBLookupComboBox *p_department;   // "Род. подразделение"
    QPushButton *Button1;           // "Записать"
    QPushButton *Button2;           // "Отмена"

    void FormShow() override;
    void FormClose() override;
    void CheckBox1Click();
    void Button1Click();
    void Button2Click();

    // Shows the type with this code (-1: no warehouse).
    void showType(int type);
};

extern TForm31 *Form31;
