#pragma once
// Line editor of a production request: a product with a process, its
// quantity, colour and price.
#include "ui/editor.h"

class TForm44 : public TEditor {
    Q_OBJECT
public:
    explicit TForm44(QWidget *parent = nullptr);

    // Tag: 1 add (lines are only added).
    int app_doc_id = 0;   // the request, taken when the editor opens
    int item_id = 0;
    int gds_id = 0;
    bool ral_required = false;
    int ral_id = 0;

    QLineEdit *Edit2;            // product (read only)
    QPushButton *Button3;        // "..." product
    QLineEdit *Edit1;            // quantity
    QLabel *Label2;              // unit of the product
    TDBLookupComboBox *LCB_ral;  // colour
    QLineEdit *Edit3;            // price
    QLabel *DBText_cost_price;   // cost price with tax
    QLabel *full_price;          // "Итого:"
    zdb::Query *ral;
    zdb::Query *cost_price;
    zdb::Query *cnt_ii;

    void FormClose() override;
    void Button3Click();   // product picker

    // The item list as the product picker shows it.
    static QString pickerSql();

protected:
    void loaded() override;
    bool validate() override;
    void write() override;

private:
    // The unit, the colour rule, the blank and the cost price of the product picked.
    void takeProduct(const zdb::Record &item);
    // The colour written: an unpainted product takes 0 whatever the box shows.
    int colour() const { return ral_required ? ral_id : 0; }
};

extern TForm44 *Form44;
