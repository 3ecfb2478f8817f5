#pragma once
// What the two item lists (the full one and the reduced picker) share.
#include <QStringList>
#include <QStyledItemDelegate>

class TDBGrid;

// Shows the numbers of a grid column as plainNumber() gives them.
class PlainNumberDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant &value, const QLocale &locale) const override;
};
// Puts the delegate on the grid's columns showing these fields.
void showPlainNumbers(TDBGrid *grid, const QStringList &fields);

// The sort toggles of the two title columns of the item lists.
QString itemTitleSort(const QString &field, const QString &currentSort);
