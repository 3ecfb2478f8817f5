#pragma once
// The process editor: product, blank and name of one technological process
// and its operations with their piece rates.
#include "ui/screen.h"

class TForm33 : public TScreen {
    Q_OBJECT
public:
    explicit TForm33(QWidget *parent = nullptr);

    QGroupBox *GroupBox1;      // "Техпроцесс № " + id
    QLineEdit *Edit2;          // "Изделие:" (read-only)
    QPushButton *Button5;      // "..." product
    QLineEdit *Edit4;          // "Исходный ТМЦ:" (read-only)
    QPushButton *Button7;      // "..." blank
    QLineEdit *Edit3;          // "Наименование ТП:"
    QLabel *Label5;            // "Итого:"
    QLabel *DBText1;           // full_price
    QPushButton *Button6;      // "Сохранить"
    TDBGrid *DBGridEh1;        // DataModule6->operation
    QPushButton *Button1;      // "Добавить" (operation)
    QPushButton *Button2;      // "Изменить" (operation)
    QPushButton *Button3;      // "Удалить" (operation)
    QPushButton *Button4;      // "Сохранить и выйти"
    QPushButton *Button8;      // "Отмена"

    zdb::Query *full_price;    // the sum of the operation prices ("Итого:")
    zdb::Query *max_id_pt;     // writes a new process and gives back its id as max_id

    int product_id = 0;        // the item the process makes
    int blank_id = 0;          // the blank it consumes
    int proc_tech_id = 0;      // 0 until the process is saved
    // The texts of the three boxes as last saved.
    QString saved_product;
    QString saved_name;
    QString saved_blank;


    // "Добавить", "Изменить", "Удалить" of the operations and "Сохранить и выйти".
    void setOperationButtonsEnabled(bool on);
    // The save of "Сохранить" and "Сохранить и выйти".
    void SaveProcess();

    // A new process (of this product when one is given) and an existing one of
    // the process list's row.
    void openProcess(int proc_tech, int product, const QString &productCaption);
    void editProcess(const zdb::Record &row);

    void FormShow() override;
    void Button5Click();
    void Button7Click();
    void Button6Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button8Click();

private:
    static TListScreen *itemList();   // the item list, when made
    void showTotal();
    void limitName();
};

extern TForm33 *Form33;
