#pragma once
// Adding or changing one counterparty: short and full name, INN, OGRN.
#include "ui/editor.h"

class TForm14 : public TEditor {
    Q_OBJECT
public:
    explicit TForm14(QWidget *parent = nullptr);

    // Tag: 1 add, 0 change.

    QLabel *Label2;
    QLineEdit *Edit2;        // "Наименование" (s_caption)
    QLabel *Label1;
    QLineEdit *Edit1;        // "Полное ниамен." (s_full_caption, required)
    QLabel *Label3;
    QLineEdit *Edit3;        // "ИНН" (s_inn)
    QLabel *Label4;
    QLineEdit *Edit4;        // "ОГРН" (s_ogrn)
    QPushButton *Button5;    // "Записать"
    QPushButton *Button6;    // "Отмена"

    void FormActivate() override;
    void Button5Click() { SaveClick(); }
    void Button6Click() { CancelClick(); }

protected:
    void columnValues(QVector<QPair<QString, QString>> &values) override;
};

extern TForm14 *Form14;
