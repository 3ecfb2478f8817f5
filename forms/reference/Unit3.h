#pragma once
// The inventory-item list: maintenance from the main menu and the item picker
// of the process editor, the receipt, request and purchase lines.
#include "ui/listscreen.h"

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
