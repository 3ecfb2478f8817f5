#pragma once
// What the two item lists (the full one and the reduced picker) share.
#include <QHash>
#include <QStringList>
#include <QVector>
#include <QStyledItemDelegate>

class TDBGrid;
struct TitleSort;

// Shows the numbers of a grid column as plainNumber() gives them.
class PlainNumberDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant &value, const QLocale &locale) const override;
};
// Puts the delegate on the grid's columns showing these fields.
void showPlainNumbers(TDBGrid *grid, const QStringList &fields);

// The two titles of the item lists that sort.
QVector<TitleSort> itemTitleSorts();
// The ids of an item's history shown by the names the item lists show.
QHash<QString, QString> itemHistoryFields();
