#pragma once
// Transfer of stock between warehouses, from the raw-material screen (tag 36)
// or the finished-goods screen (tag 50).  The source is the current row of
// the caller's stock list.
#include "ui/editor.h"

class TForm73 : public TEditor {
    Q_OBJECT
public:
    explicit TForm73(QWidget *parent = nullptr);

    QLabel *DBText1;              // source warehouse
    QLabel *DBText2;              // its free balance
    TDBLookupComboBox *cb_stock;  // "Склад прихода:"
    QLabel *DBText3;              // free balance of the item, in the colour moved, in the target warehouse
    QLineEdit *Edit1;             // "Кол-во для перемещения:"
    zdb::Query *Stock;            // transfer targets
    zdb::Query *balance;

    // The caller's way in: moves from the current row of its stock list
    // (columns id, id_ii, id_ral, d_caption, balance, ii_caption) and reads the list
    // anew, back at the same row, once something was moved.  True when moved.
    bool transferFrom(zdb::Query *source, int tag);

    void cb_stockChange();

    // What a move into the warehouse it comes from is told (the server's
    // words for it too).
    static const QString SameWarehouse;

protected:
    void loaded() override;
    bool validate() override;
    void write() override;

private:
    zdb::Query *m_source = nullptr;
    int m_tag = 36;
    zdb::Record m_row;   // the source row as the list showed it
};

extern TForm73 *Form73;
