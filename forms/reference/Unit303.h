#pragma once
// The reduced item list: picks the blank of a process made for a given product.
#include "ui/listscreen.h"

class TForm303 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm303(QWidget *parent = nullptr);

    TDBGrid *DBGridEh1;        // inventory_items
    QPushButton *Button8;      // "Выход"

    zdb::Query *inventory_items;

    // The list's own item query (every item, id 0 included, no fixed order).
    static QString itemsSql();
    // The items as the pickers of other screens list them, with the given
    // where condition (and order).
    static QString pickerSql(const QString &condition);

    void Button8Click() { reject(); }
};

extern TForm303 *Form303;
