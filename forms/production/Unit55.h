#pragma once
// Production request lines on the shop floor: what each needs and what the
// warehouses hold free.  A double click reserves the whole line's material
// and paint, or, when stock is short, makes what will bring the shortage (a
// blank-production request, purchase lines).  "Очистить работы" undoes the
// recorded work of a line.
#include "ui/listscreen.h"

class TForm55 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm55(QWidget *parent = nullptr);

    TDBGrid *DBGridEh1;
    zdb::Query *app_spec;     // mnf_app.v_app_spec55; "Все" unticked: "where cnt_done > 0"
    QCheckBox *CheckBox1;     // "Все"
    // Button1 "Очистить работы" (shown only when the journal opens the
    // screen), Button2 "На склад" (never shown), Button4 "Выход".

    void FormShow() override;
    void CheckBox1Click();
    void DBGridEh1DblClick();   // reservation of the current line
    void Button1Click();        // "Очистить работы"

protected:
    void changeRow() override { DBGridEh1DblClick(); }

private:
    // Says what the supply rule made (or found) for the line, or that nothing
    // is short any more.
    void supply(qint64 line, int kind);
    void reopen();
};

extern TForm55 *Form55;
