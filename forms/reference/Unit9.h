#pragma once
// Adding or changing one operation kind.
#include "data/editor.h"

class QLineEdit;

class TForm9 : public TEditor {
    Q_OBJECT
public:
    explicit TForm9(QWidget *parent = nullptr);
    ~TForm9() override;

    // Tag: 1 add, 2 change.
    QLineEdit *Edit1;          // "Операция" (required)
    QLineEdit *Edit2;          // "Описание"
    QPushButton *Button1;      // "Записать"
    QPushButton *Button2;      // "Отмена"

    void Button1Click() { SaveClick(); }
    void Button2Click() { CancelClick(); }
};

extern TForm9 *Form9;
