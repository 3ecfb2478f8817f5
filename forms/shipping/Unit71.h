#pragma once
// The quantity of a request line to place on a shipment document and the
// finished-goods warehouse it leaves from.  Hands both back to the list of
// lines ready to ship, which places them.
#include "data/editor.h"

class QLabel;
class QLineEdit;
class TDBLookupComboBox;

class TForm71 : public TEditor {
    Q_OBJECT
public:
    explicit TForm71(QWidget *parent = nullptr);

    QLineEdit *Edit1;              // quantity
    TDBLookupComboBox *cb_stock;   // "Склад отгрузки ГП:"
    QPushButton *Button3;          // "..." (disabled)
    QLabel *Label4;                // "Итого:"
    zdb::Query *stock;             // warehouses holding the line's product free (parameters id_ii, id_ral)

    // The warehouses of this product and colour, none chosen yet.
    void openStock(qint64 item, qint64 colour);

protected:
    bool validate() override;
    // Nothing is written here: the caller places the line.
    void write() override {}

private:
    double quantity() const;
};

extern TForm71 *Form71;
