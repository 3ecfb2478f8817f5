#pragma once
// Adding or changing one employee: name parts, position, department, role.
#include "ui/editor.h"

class TForm2 : public TEditor {
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);

    // Tag: 1 add, 2 change.
    zdb::Table *staffpos;       // positions, by name
    zdb::Table *roles;          // roles, by name
    zdb::Table *department;     // departments, by name

    QLineEdit *Edit1;           // "Фамилия"
    QLineEdit *Edit2;           // "Имя"
    QLineEdit *Edit3;           // "Отчество"
    TDBLookupComboBox *LCB_staffpos;     // "Должность"
    TDBLookupComboBox *LCB_department;   // "Подразделение"
    TDBLookupComboBox *LCB_roles;        // "Роль"

protected:
    bool validate() override;
    void columnValues(QVector<QPair<QString, QString>> &values) override;

private:
    // "Фамилия Имя Отчество", the name the lists show.
    QString fullName() const;
};

extern TForm2 *Form2;
