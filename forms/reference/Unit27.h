#pragma once
// Adding or changing one position: name, note, department.
#include "data/screen.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class TDBLookupComboBox;
namespace zdb { class Table; }

class TForm27 : public TScreen {
    Q_OBJECT
public:
    explicit TForm27(QWidget *parent = nullptr);
    ~TForm27() override;

    // Tag: 1 add, 0 change the current row of DataModule6->staffpos.

    zdb::Table *cb_department;          // departments, by name
    QGroupBox *GroupBox1;               // "Данные о позиции"
    QLabel *Label1;
    QLineEdit *Edit1;                   // "Наименование" (required)
    QLabel *Label2;
    QLineEdit *Edit2;                   // "Описание"
    QLabel *Label3;
    TDBLookupComboBox *p_department;    // "Подразделение"
    QPushButton *Button1;               // "Записать"
    QPushButton *Button2;               // "Отмена"

    void FormShow() override;
    void FormClose() override;
    void Button1Click();
    void Button2Click();
};

extern TForm27 *Form27;
