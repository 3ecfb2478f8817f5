/*
 * The program's date box and its display format, dd.MM.yyyy, with a drop-down calendar.
 */
#include "ui/dateedit.h"

#include <QDateEdit>

QString ui::dateFormat() { return QStringLiteral("dd.MM.yyyy"); }

QDateEdit *ui::makeDateEdit(QWidget *parent, const char *name, const QDate &date)
{
    auto *d = new QDateEdit(date, parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setCalendarPopup(true);
    d->setDisplayFormat(dateFormat());
    return d;
}
