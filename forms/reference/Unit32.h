#pragma once
// The role list with search (menu "Роли"); its buttons maintain roles the
// same way the administration list does.
#include "data/screen.h"

class QLabel;
class QLineEdit;
class TDBGrid;

class TForm32 : public TScreen {
    Q_OBJECT
public:
    explicit TForm32(QWidget *parent = nullptr);
    ~TForm32() override;

    QLabel *Label1;          // "Поиск:"
    QLineEdit *Edit1;        // search box
    TDBGrid *DBGrid1;        // DataModule6->role
    QPushButton *Button1;    // "Добавить"
    QPushButton *Button2;    // "Изменить"
    QPushButton *Button3;    // "Удалить"
    QPushButton *Button4;    // "Выход"

    void FormClose() override;
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void DBGrid1DblClick();
};

extern TForm32 *Form32;
