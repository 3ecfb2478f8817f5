#pragma once
// The quantity or the agreed price of one purchase line.
#include "ui/editor.h"

class TForm66 : public TEditor {
    Q_OBJECT
public:
    explicit TForm66(QWidget *parent = nullptr);

    // Tag: what is changed.
    enum Mode { Price = 0, Quantity = 1 };

    QLabel *Label1;         // "Цена:" or "Кол-во:"
    QLineEdit *Edit1;
    QLabel *full_price;     // "Итого:"

    // Opens for this line (a row of the lines screen); true when written.
    bool openLine(int mode, const zdb::Record &line);

    void UpdateTotal();

protected:
    void loaded() override;
    bool validate() override;
    void write() override;

private:
    int m_mode = Price;
};

extern TForm66 *Form66;
