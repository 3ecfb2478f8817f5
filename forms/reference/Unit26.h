#pragma once
// The position list: search, add, change and delete positions.
#include "data/screen.h"

class QLabel;
class QLineEdit;
class TDBGrid;

class TForm26 : public TScreen {
    Q_OBJECT
public:
    explicit TForm26(QWidget *parent = nullptr);
    ~TForm26() override;

    QLabel *Label1;          // "Поиск:"
    QLineEdit *Edit1;        // search box
    TDBGrid *DBGrid1;        // DataModule6->staffpos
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

extern TForm26 *Form26;
