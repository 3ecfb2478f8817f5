#pragma once
// The counterparty list: search anywhere in the short name, add, change and
// delete counterparties; also the counterparty picker of the request, receipt,
// purchase and shipment screens.
#include "data/screen.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class TDBGrid;
namespace zdb { class Query; }

class TForm34 : public TScreen {
    Q_OBJECT
public:
    explicit TForm34(QWidget *parent = nullptr);
    ~TForm34() override;

    // Counterparties that have purchase requests, in id order ("Заявки").
    static QString purchaseSql();

    QLabel *Label1;          // "Поиск:"
    QLineEdit *Edit1;        // search box
    QCheckBox *CheckBox1;    // "Заявки"
    TDBGrid *DBGrid1;        // DataModule6->jur_person
    QPushButton *Button1;    // "Добавить"
    QPushButton *Button2;    // "Изменить" (default button)
    QPushButton *Button3;    // "Удалить"
    QPushButton *Button4;    // "Выход"

    void FormClose() override;
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void DBGrid1DblClick();
    void CheckBox1Click();

    // Picker use.  The caller opens DataModule6->jur_person, calls
    // prepareForPicking(its form number) and shows the list; "Выбрать" (or a
    // double click) hands the current counterparty to the target registered
    // for that number and closes the list (Accepted when one was handed over).
    void prepareForPicking(int tag);
    // Opened from the main menu: Tag 0, "Добавить"/"Удалить" shown, "Изменить".
    void prepareForMaintenance();

    // Tags 39, 43, 61, 68: the counterparty's id goes into *jur_person_id
    // (when different) and, while it is not 0, the trimmed full name into
    // caption.  The target is dropped when owner is destroyed.
    static void setPickTarget(int tag, QObject *owner, int *jur_person_id, QLineEdit *caption);
    // Tag 60, the purchase-request list: the choice is written into the
    // current row of purchase_doc at once and that list is re-opened at its row.
    static void setPurchasePickTarget(QObject *owner, zdb::Query *purchase_doc);

private:
    void change();
    void pickInto();
    void pickForPurchase();
};

extern TForm34 *Form34;
