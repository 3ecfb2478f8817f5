#pragma once
// Nomenclature kinds: the list and, through the cell button, the items of a kind.
#include "data/screen.h"

class QLineEdit;
class TDBGrid;

class TForm28 : public TScreen {
    Q_OBJECT
public:
    explicit TForm28(QWidget *parent = nullptr);
    ~TForm28() override;

    QLineEdit *Edit1;          // search
    TDBGrid *DBGridEh1;        // DataModule6->nomenclature
    QPushButton *Button5;      // "Добавить"
    QPushButton *Button2;      // "Изменить"
    QPushButton *Button3;      // "Удалить"
    QPushButton *Button4;      // "Выход"

    void Button5Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void DBGridEh1EllipsisClick();
};

extern TForm28 *Form28;
