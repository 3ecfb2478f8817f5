#pragma once
// Adding or changing one role: name, system name, activity.  Every save of an
// active role starts its period anew (begin today, no end); every save of an
// inactive one ends it today.
#include "ui/editor.h"

class TForm58 : public TEditor {
    Q_OBJECT
public:
    explicit TForm58(QWidget *parent = nullptr);

    // Tag: 0 add, 1 change.

    QLabel *Label2;
    QLineEdit *Edit2;        // "Наименование"
    QLabel *Label1;
    QLineEdit *Edit1;        // "Ситемное имя"
    QCheckBox *CheckBox1;    // "Активна"
    QPushButton *Button5;    // "Записать"
    QPushButton *Button4;    // "Выход"

    void FormActivate() override;
    void Button5Click() { SaveClick(); }
    void Button4Click() { CancelClick(); }

protected:
    void loaded() override;
    void columnValues(QVector<QPair<QString, QString>> &values) override;
};

extern TForm58 *Form58;
