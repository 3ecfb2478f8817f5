#pragma once
// A new line of a purchase request: a bought material or a paint picked from
// the item list, the quantity and the agreed price.
#include "ui/editor.h"

class TForm63 : public TEditor {
    Q_OBJECT
public:
    explicit TForm63(QWidget *parent = nullptr);

    // Tag: 1 add (lines are only added here).
    int purchase_doc_id = 0;   // the request, taken when the editor opens
    int item_id = 0;
    int ral = 0;               // the item's paint flag
    int gds_id = 0;            // the blank of the item's process
    qint64 line_id = 0;        // the line written by the last save

    QLineEdit *Edit2;          // item (read only)
    QPushButton *Button3;      // "..." item
    QPushButton *Button4;      // a second "..." (hidden, no action)
    QLineEdit *Edit1;          // quantity
    QLabel *Label2;            // unit of the item
    QLineEdit *Edit3;          // price
    QLabel *full_price;        // "Итого:"
    zdb::Query *cnt_ii;

    // The item list as the picker of bought materials and paints shows it.
    static QString pickerSql();

    // Opens for a new line of this request.
    bool openLine(int purchaseDoc);

    void Button3Click();   // item picker
    void FormClose() override;

protected:
    void loaded() override;
    bool validate() override;
    void write() override;
};

extern TForm63 *Form63;
