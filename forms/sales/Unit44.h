#pragma once
// Line editor of a production request.
#include "data/screen.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class TDBLookupComboBox;
namespace zdb { class Query; }

class TForm44 : public TScreen {
    Q_OBJECT
public:
    explicit TForm44(QWidget *parent = nullptr);

    int item_id = 0;
    int gds_id = 0;
    bool ral_required = false;
    int ral_id = 0;

    QGroupBox *GroupBox1;
    QLineEdit *Edit2;            // product (read only)
    QPushButton *Button3;        // "..." product
    QLineEdit *Edit1;            // quantity
    QLabel *Label2;              // unit of the product
    TDBLookupComboBox *LCB_ral;  // colour
    QLineEdit *Edit3;            // price
    QLabel *DBText_cost_price;   // cost price with tax
    QLabel *full_price;          // "Итого:"
    QPushButton *Button1;        // "Записать"
    QPushButton *Button2;        // "Отмена"
    zdb::Query *ral;
    zdb::Query *cost_price;
    zdb::Query *cnt_ii;

    void FormClose() override;
    void Button1Click();
    void Button3Click();   // product picker
    void UpdateTotal();

    // The item list as the product picker shows it.
    static QString pickerSql();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

extern TForm44 *Form44;
