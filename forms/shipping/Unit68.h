#pragma once
// A new shipment document: counterparty and executor picked from their
// lists, the shipping date.
#include "forms/partyeditor.h"

class TForm68 : public TPartyEditor {
    Q_OBJECT
public:
    explicit TForm68(QWidget *parent = nullptr);

    // Tag: 1 a new document.
    QLineEdit *Edit3;             // shipping warehouse (read only, not chosen here)
    QPushButton *Button5;         // "..." shipping warehouse (disabled)

    // Opens blank, dated today; true when the document was written.
    bool openNew();

protected:
    void columnValues(QVector<QPair<QString, QString>> &values) override;
};

extern TForm68 *Form68;
