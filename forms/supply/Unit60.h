#pragma once
// Purchase requests: the list.  A double click opens a request's lines; the
// "..." of the counterparty column chooses the supplier of a request still in
// preparation.  "Изменить" changes the header of any request; "Удалить"
// deletes one none of whose lines went into a receipt order.
#include "ui/listscreen.h"

class TForm60 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm60(QWidget *parent = nullptr);

    TDBGrid *DBGridEh1;          // purchase_doc
    zdb::Query *purchase_doc;
    // Lines of a request that went into a receipt order (asked before the delete).

    static QString purchaseDocSql();

    void DBGridEh1DblClick();                      // the request's lines
    void DBGridEh1CellButtonClick(const QString &field);   // the supplier

protected:
    void addRow() override;
    void changeRow() override;
};

extern TForm60 *Form60;
