#pragma once
// The operation dialog: position, kind, result and piece rate of one operation.
#include "ui/editor.h"

class TForm10 : public TEditor {
    Q_OBJECT
public:
    explicit TForm10(QWidget *parent = nullptr);

    // Tag: 1 add, 0 change.  Opened with the process and product in the
    // presets (proc_tech_id, product_id); a new operation gets the next position.
    QLineEdit *Edit1;                        // "№ по порядку"
    QLineEdit *Edit2;                        // "Операция" (read-only)
    QPushButton *Button4;                    // "..." kind
    TDBLookupComboBox *cb_operation_state;   // "Вид"
    QLineEdit *Edit3;                        // "Цена"
    QPushButton *Button3;                    // "Записать"
    QPushButton *Button5;                    // "Отмена"

    zdb::Table *operation_state;   // result codes 0 and 1
    zdb::Query *max_num;           // next free position in the process

    int type_id = -1;              // the chosen operation kind; -1 = none

    void FormActivate() override;
    void Button4Click();
    void Button3Click() { SaveClick(); }
    void Button5Click() { CancelClick(); }

protected:
    void loaded() override;
    bool validate() override;
    void columnValues(QVector<QPair<QString, QString>> &values) override;
};

extern TForm10 *Form10;
