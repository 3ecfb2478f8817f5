#pragma once
// Adding or changing one role: name, system name, activity.  Saving a role
// as active after it was inactive starts a new period (begin today, no end);
// saving it as inactive after it was active ends the period today.
#include "data/screen.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

class TForm58 : public TScreen {
    Q_OBJECT
public:
    explicit TForm58(QWidget *parent = nullptr);
    ~TForm58() override;

    // Tag: 0 add, any other value change the current row of DataModule6->role.

    QGroupBox *GroupBox1;    // "Данные о роли"
    QLabel *Label2;
    QLineEdit *Edit2;        // "Наименование"
    QLabel *Label1;
    QLineEdit *Edit1;        // "Ситемное имя"
    QCheckBox *CheckBox1;    // "Активна"
    QPushButton *Button5;    // "Записать"
    QPushButton *Button4;    // "Выход"

    void FormShow() override;
    void FormActivate() override;
    void Button5Click();
    void Button4Click();

    // The list actions on DataModule6->role shared by the two role lists;
    // list is the screen asking (parent of the messages).
    static void addRole(QWidget *list);
    static void changeRole(QWidget *list);
    static void deleteRole(QWidget *list);
};

extern TForm58 *Form58;
