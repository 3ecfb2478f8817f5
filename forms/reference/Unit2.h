#pragma once
// Adding or changing one employee: name parts, position, department, role.
#include "data/screen.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class TDBLookupComboBox;
namespace zdb { class Command; class Table; }

class TForm2 : public TScreen {
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);
    ~TForm2() override;

    // Tag: 1 add, 2 change the person person_id.
    int person_id = 0;

    zdb::Table *staffpos;       // positions, by name
    zdb::Table *roles;          // roles, by name
    zdb::Table *department;     // departments, by name
    zdb::Command *cmd_person;   // the employee writes

    QGroupBox *GroupBox1;       // "Данные о работнике"
    QLabel *Label1;
    QLineEdit *Edit1;           // "Фамилия"
    QLabel *Label2;
    QLineEdit *Edit2;           // "Имя"
    QLabel *Label3;
    QLineEdit *Edit3;           // "Отчество"
    QLabel *Label4;
    TDBLookupComboBox *LCB_staffpos;     // "Должность"
    QLabel *Label5;
    TDBLookupComboBox *LCB_department;   // "Подразделение"
    QLabel *Label6;
    TDBLookupComboBox *LCB_roles;        // "Роль"
    QPushButton *Button1;       // "Записать"
    QPushButton *Button2;       // "Отмена"

    void FormActivate() override;
    void FormShow() override;
    void FormClose() override;
    void Button1Click();
    void Button2Click();

    // Opens the three lookup lists (close first: they are read anew).
    void openLookups(bool reread);
};

extern TForm2 *Form2;
