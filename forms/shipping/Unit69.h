#pragma once
// The lines of one shipment document.  Sales add lines from the request
// lines ready to ship and delete them while not shipped; the finished-goods
// store ships them ("Отгрузить", or a double click on a line).  A shipped
// document is shown read-only.
#include "ui/listscreen.h"

class TForm69 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm69(QWidget *parent = nullptr);

    // Tag 67: opened from the document list, in that list's mode.
    int person_id = 0;       // the document's executor: the request lines offered first are theirs
    int jur_person_id = 0;   // the document's counterparty: only its request lines are offered
    int stock_out_id = 0;    // the document shown

    QGroupBox *GroupBox1;    // "Заявка"
    QLabel *l_id;
    QLabel *l_jp;
    QLabel *l_date;
    QLabel *l_person;
    TDBGrid *DBGridEh1;      // app_spec
    QPushButton *Button5;    // "Отгрузить"
    QPushButton *Button6;    // "Отгрузить все" (hidden)
    zdb::Query *app_spec;    // the document's lines (parameter id_stock_out)
    zdb::Query *doc_state;   // the document's state as the server has it (parameter id)

    // Shows the lines of this document (a row of the document list).
    // In the store (warehouse) the lines are shipped, elsewhere placed.
    void openDocument(const zdb::Record &doc, bool warehouse);
    // Reads the lines again and goes back to this row number.
    void reopenLines(int row);

    void FormShow() override;
    void Button5Click();         // ships the current line
    void DBGridEh1DblClick();    // ships the current line, in the store only

protected:
    void addRow() override;
    void changeRow() override {}

private:
    bool warehouseMode() const { return m_warehouse; }
    bool m_warehouse = false;
    // The lines placed from the list of lines ready to ship.
    void linesPlaced();
    // The buttons for the mode and for the document's state on the server.
    void setButtons();
};

extern TForm69 *Form69;
