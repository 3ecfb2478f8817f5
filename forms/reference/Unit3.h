#pragma once
// The inventory-item list: maintenance from the main menu and the item picker
// of the process editor, the receipt, request and purchase lines.
#include "data/listscreen.h"

#include <QStyledItemDelegate>

// Decimal text without the zeros after the point that the database pads with
// ("1250.000000" -> "1250", "0.150000" -> "0.15").
QString plainNumber(const QString &text);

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

class TForm3 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);

    TDBGrid *DBGridEh1;        // DataModule6->inventory_items
    QPushButton *Button8;      // "Выход"

    // Does the item have a technological process (the request-line picker asks).
    zdb::Query *pt_cnt;
    // Kind preselected for a new item; -1 = none.  Reset on every close.
    int preset_nom_id = -1;

    // The items of one kind, a new item preset to that kind (the kind list's "...").
    void showKind(int kind);

    void FormShow() override;
    void FormClose() override;
    void Edit1Change() { SearchChange(); }
    void DBGridEh1TitleClick(const QString &field) { TitleClick(field); }
    void Button8Click() { reject(); }
    void DBGridEh1EllipsisClick();

protected:
    zdb::Record addPresets() const override;
    bool acceptPick(const zdb::Record &row) override;
    QString erasedFilter() const override;

private:
    // Picking for a receipt line (4) or a purchase line (63).
    bool boughtMaterialPicker() const;
};

extern TForm3 *Form3;
