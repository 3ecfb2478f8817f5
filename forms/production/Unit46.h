#pragma once
// Current production: the unfinished request lines not yet reserved, summed
// per product, colour and status.  A double click opens the lines of that
// product and status in the reservation screen.
#include "ui/listscreen.h"

class TForm46 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm46(QWidget *parent = nullptr);

    TDBGrid *DBGridEh1;
    zdb::Query *app_spec;      // the sums per product, colour and status
    QPushButton *Button5;      // "Краска", hidden
    QPushButton *Button6;      // "Краска", hidden
    QPushButton *Button7;      // "Удалить", hidden

    void DBGridEh1DblClick();
    void reservationsChanged();   // the reservation screen changed a line of the list

protected:
    // The lines of the current row's product and status, in the reservation screen.
    void changeRow() override;
};

extern TForm46 *Form46;
