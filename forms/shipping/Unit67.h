#pragma once
// Shipment documents: the list.  Sales (Tag 32) make new documents here; the
// finished-goods store (Tag 50) only opens them.  A double click or Enter
// opens the document's lines.
#include "ui/listscreen.h"

class TForm67 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm67(QWidget *parent = nullptr);

    // Tag: 32 opened by sales, 50 opened by the finished-goods store.
    static constexpr int SalesMode = 32;
    static constexpr int WarehouseMode = 50;

    TDBGrid *DBGridEh1;          // stock_out
    zdb::Query *stock_out;       // the documents, newest first

    void FormShow() override;
    void DBGridEh1DblClick();    // the document's lines

protected:
    void addRow() override;
    // A document is neither changed nor deleted here.
    void changeRow() override {}
    void deleteRow() override {}
};

extern TForm67 *Form67;
