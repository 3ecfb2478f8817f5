#pragma once
// Technological processes: every process, or those of one item.
#include "data/screen.h"

class QLineEdit;
class TDBGrid;

class TForm4 : public TScreen {
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);
    ~TForm4() override;

    QLineEdit *Edit1;          // search by product
    TDBGrid *DBGridEh1;        // DataModule6->proc_tech
    QPushButton *Button1;      // "Добавить"
    QPushButton *Button2;      // "Изменить"
    QPushButton *Button3;      // "Удалить"
    QPushButton *Button9;      // "Выход"

    // The item whose processes are listed (Tag 2, from the item list).
    int item_id = 0;
    QString item_caption;

    // The sort a click on a column title sets, given the current sort.
    static QString titleSort(const QString &field, const QString &currentSort);

    void FormShow() override;
    void Edit1Change();
    void DBGridEh1TitleClick(const QString &field);
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button9Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

extern TForm4 *Form4;
