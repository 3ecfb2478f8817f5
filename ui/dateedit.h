#pragma once
// The program's date box: the date as the plant writes it (dd.MM.yyyy) with
// the calendar a click on its arrow drops down.
#include <QDate>
#include <QString>

class QDateEdit;
class QWidget;

namespace ui {

// The format every date box and printed date of the program uses.
QString dateFormat();
// A date box named as the screen's layout names it, showing this date.
QDateEdit *makeDateEdit(QWidget *parent, const char *name, const QDate &date = QDate::currentDate());

} // namespace ui
