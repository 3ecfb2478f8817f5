#pragma once
// The period reports: a period and a kind of product are chosen, and each
// button previews one printed report of the work recorded in the period.
// Opened from the production journal's "Отчеты" menu.
#include "ui/paramscreen.h"

#include <QDate>

namespace report { class Report; }

class TForm18 : public TParamScreen {
    Q_OBJECT
public:
    explicit TForm18(QWidget *parent = nullptr);

    // Shows the screen with this period chosen.
    void showFor(const QDate &from, const QDate &to);

    void Button1Click();   // "Отчет по продукции"
    void Button2Click();   // "Отчет по рабочим"
    void Button3Click();   // "Детальный отчет по рабочим"
    void Button4Click();   // "Детальный отчет по продукции"
    void Button5Click();   // "Детальный отчет по заявкам"
    void Button6Click();   // the product report to a spreadsheet

    QGroupBox *GroupBox1;          // "Период отбора"
    QDateEdit *DateTimePicker1;    // "с"
    QDateEdit *DateTimePicker2;    // "по"
    QGroupBox *RadioGroup1;        // "Вид продукции"
    QRadioButton *RadioButton1;    // "Все"
    QRadioButton *RadioButton2;    // "Готовая продукция"
    QRadioButton *RadioButton3;    // "Заготовки"
    QPushButton *Button1;
    QPushButton *Button2;
    QPushButton *Button3;
    QPushButton *Button4;
    QPushButton *Button5;
    QPushButton *Button6;          // "Excel (0 из 0)"
    QPushButton *Button7;          // "Выход"
    zdb::Query *XLS_Rep;           // the product report's rows for the spreadsheet (data1, data2)

private:
    // The dataset opened for the period and the kind of product.
    void openFor(zdb::Query *q);
    // Period, kind of product, title; previews and closes the dataset again.
    void print(report::Report *r, const QString &title);
};

extern TForm18 *Form18;
