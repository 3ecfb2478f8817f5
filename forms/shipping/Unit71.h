#pragma once
// The quantity of a request line to place on a shipment document and the
// finished-goods warehouse it leaves from.  Hands both back to the list of
// lines ready to ship, which places them.
#include "ui/editor.h"

#include <optional>

class TForm71 : public TEditor {
    Q_OBJECT
public:
    explicit TForm71(QWidget *parent = nullptr);

    QLineEdit *Edit1;              // quantity
    TDBLookupComboBox *cb_stock;   // "Склад отгрузки ГП:"
    QPushButton *Button3;          // "..." (disabled)
    QLabel *Label4;                // "Итого:"
    zdb::Query *stock;             // warehouses holding the line's product free (parameters id_ii, id_ral)

    // What was chosen: the quantity as typed and the warehouse.
    struct Choice {
        QString quantity;
        qint64 stockId = 0;
    };
    // Asks for a line's quantity (at most need, proposed as shown) and the
    // warehouse of this product and colour; nothing when cancelled.
    std::optional<Choice> ask(qint64 item, qint64 colour, double need, const QString &proposed);

    // The warehouses of this product and colour, none chosen yet.
    void openStock(qint64 item, qint64 colour);

protected:
    bool validate() override;
    // Nothing is written here: the caller places the line.
    void write() override {}

private:
    double quantity() const;
    double m_need = 0;
    std::optional<Choice> m_choice;
};

extern TForm71 *Form71;
