#pragma once
// Adding or changing one operation kind.
#include "ui/editor.h"

class TForm9 : public TEditor {
    Q_OBJECT
public:
    explicit TForm9(QWidget *parent = nullptr);

    // Tag: 1 add, 2 change.
    QLineEdit *Edit1;          // "Операция" (required)
    QLineEdit *Edit2;          // "Описание"
};

extern TForm9 *Form9;
