#pragma once
// Number boxes: only digits, backspace, "," and "." can be typed (pasted text
// is filtered the same way); with dotToComma a typed "." becomes ",".
class QLineEdit;

namespace ui {
void makeNumberEdit(QLineEdit *edit, bool dotToComma = false);
}
