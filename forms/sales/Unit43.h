#pragma once
// Header editor of a production request: counterparty and executor picked
// from their lists, production and shipping dates.
#include "forms/partyeditor.h"

class TForm43 : public TPartyEditor {
    Q_OBJECT
public:
    explicit TForm43(QWidget *parent = nullptr);

    // Tag: 1 add, 0 change.
    QDateEdit *DateTimePicker2;   // shipping date
};

extern TForm43 *Form43;
