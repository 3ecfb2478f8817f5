#pragma once
// The lines of one purchase request.  While the request is in preparation a
// double click switches a line between preparation and buying, the "..." of
// the quantity and the price change them, lines are added and deleted; when
// every line is in buying, closing the screen (after a question) releases the
// request for buying.  A released request is shown read-only.
#include "ui/listscreen.h"

class TForm62 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm62(QWidget *parent = nullptr);

    int purchase_doc_id = 0;     // the request shown

    QGroupBox *GroupBox1;        // "Заявка"
    QLabel *l_id;
    QLabel *l_jp;
    QLabel *l_d_in;
    QLabel *l_person;
    TDBGrid *DBGridEh1;          // purchase_spec
    zdb::Query *purchase_spec;   // lines of the request (parameter id_purchase_doc)
    zdb::Query *cnt_purchase;    // its lines in preparation while it is in preparation
    zdb::Query *doc_state;       // the request's state now

    static QString purchaseSpecSql();

    // Shows the lines of this request (a row of the request list).
    void openRequest(const zdb::Record &doc);

    void DBGridEh1DblClick();                          // preparation <-> buying
    void DBGridEh1CellButtonClick(const QString &field);   // quantity or price
    // Closing: a request whose lines are all in buying is released, if the
    // user agrees; false keeps the screen open.
    bool FormCloseQuery();
    void done(int result) override;

protected:
    void addRow() override;

private:
    bool editable() const { return m_state == 0; }
    int m_state = 0;   // the request's state when it was opened
};

extern TForm62 *Form62;
