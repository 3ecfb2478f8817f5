#pragma once
// The department list: search, add, change and delete departments.
#include "data/screen.h"

class QLabel;
class QLineEdit;
class TDBGrid;

class TForm30 : public TScreen {
    Q_OBJECT
public:
    explicit TForm30(QWidget *parent = nullptr);
    ~TForm30() override;

    QLabel *Label1;          // "Поиск:"
    QLineEdit *Edit1;        // search box
    TDBGrid *DBGrid1;        // DataModule6->department
    QPushButton *Button5;    // "Добавить"
    QPushButton *Button2;    // "Изменить"
    QPushButton *Button3;    // "Удалить"
    QPushButton *Button4;    // "Выход"

    void FormClose() override;
    void Button5Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void DBGrid1DblClick();
};

extern TForm30 *Form30;
