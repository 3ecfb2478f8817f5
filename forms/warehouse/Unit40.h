#pragma once
// A line of a receipt order: an item (any but finished products), its
// quantity and unit price.
#include "ui/editor.h"

class TForm40 : public TEditor {
    Q_OBJECT
public:
    explicit TForm40(QWidget *parent = nullptr);

    // Tag: 1 add (lines are only added).
    int order_id = 0;
    int chosen_item_id = 0;
    int chosen_msm_id = 0;

    QLineEdit *Edit2;      // item (read only)
    QPushButton *Button3;  // "..." item
    QLineEdit *Edit3;      // "Количество:"
    QLineEdit *Edit4;      // "Цена:"
    QLabel *Label5;        // unit of the item

    // A new line of this order.  True when it was written.
    bool openLine(int order);

    void Button3Click();   // the item picker
    void FormClose() override;

    // The item list as this picker shows it.
    static QString pickerSql();

protected:
    void loaded() override;
    void columnValues(QVector<QPair<QString, QString>> &values) override;
};

extern TForm40 *Form40;
