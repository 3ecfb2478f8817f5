#pragma once
// Role administration: the roles with their period and activity.
#include "data/screen.h"

class TDBGrid;

class TForm35 : public TScreen {
    Q_OBJECT
public:
    explicit TForm35(QWidget *parent = nullptr);
    ~TForm35() override;

    TDBGrid *DBGrid1;        // DataModule6->role
    QPushButton *Button1;    // "Добавить"
    QPushButton *Button2;    // "Изменить"
    QPushButton *Button3;    // "Удалить"
    QPushButton *Button4;    // "Выход"

    void FormActivate() override;
    void FormClose() override;
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void DBGrid1DblClick();
};

extern TForm35 *Form35;
