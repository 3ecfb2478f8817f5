#pragma once
// The nomenclature-kind dialog.
#include "data/screen.h"

class QGroupBox;
class QLineEdit;
class TDBLookupComboBox;
namespace zdb { class Table; }

class TForm29 : public TScreen {
    Q_OBJECT
public:
    explicit TForm29(QWidget *parent = nullptr);
    ~TForm29() override;

    QGroupBox *GroupBox1;            // "Данные о позиции"
    QLineEdit *Edit1;                // "Наименование"
    TDBLookupComboBox *p_department; // "Склад"
    QPushButton *Button1;            // "Записать"
    QPushButton *Button2;            // "Отмена"

    zdb::Table *cb_department;       // every department, by caption

    void FormClose() override;
    void Button1Click();
    void Button2Click();
};

extern TForm29 *Form29;
