#pragma once
// The operation-kind dialog.
#include "data/screen.h"

class QLineEdit;

class TForm9 : public TScreen {
    Q_OBJECT
public:
    explicit TForm9(QWidget *parent = nullptr);
    ~TForm9() override;

    QLineEdit *Edit1;          // "Операция"
    QLineEdit *Edit2;          // "Описание"
    QPushButton *Button1;      // "Записать"
    QPushButton *Button2;      // "Отмена"

    void Button1Click();
    void Button2Click();
};

extern TForm9 *Form9;
