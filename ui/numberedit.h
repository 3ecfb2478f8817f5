#pragma once
// Number boxes: only digits, backspace, "," and "." can be typed (pasted text
// is filtered the same way); with dotToComma a typed "." becomes ",".
class QLineEdit;

#include <QString>

namespace ui {
void makeNumberEdit(QLineEdit *edit, bool dotToComma = false);
// A decimal number as people write it: without the zeros the database pads
// it with ("12.500000" gives "12.5", "3.000" gives "3"); other text as it is.
QString plainNumber(const QString &text);
// The same as the workstation's language writes it (a comma for Russian):
// for grids, labels and boxes filled from the database.  Read back either way.
QString shownNumber(const QString &text);
// A decimal point in number text as the workstation's language writes it.
QString localDecimal(const QString &text);
// Quantity times price as typed, to kopecks in the workstation's language;
// empty while either box is empty or not a number.
QString amountText(const QString &quantity, const QString &price);
}
