#pragma once
// Technological processes: every process, or those of one item.
#include "ui/listscreen.h"

class TForm4 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);

    TDBGrid *DBGridEh1;        // DataModule6->proc_tech
    QPushButton *Button9;      // "Выход"

    // The item whose processes are listed (Tag 2, from the item list).
    int item_id = 0;
    QString item_caption;

    // The processes of one item (Tag 2); the menu shows them all (Tag 0).
    void showItem(int id, const QString &caption);

    // The sort a click on a column title sets, given the current sort.

    void Edit1Change() { SearchChange(); }
    void DBGridEh1TitleClick(const QString &field) { TitleClick(field); }
    void Button9Click() { reject(); }

protected:
    void addRow() override;
    void changeRow() override;
};

extern TForm4 *Form4;
