#pragma once
// Material reserved for production request lines, and its issue: "Отгрузить"
// hands the reserved material of one request line over to production.
#include "ui/listscreen.h"

class TForm47 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm47(QWidget *parent = nullptr);

    TDBGrid *DBGridEh1;
    zdb::Query *spec_out;   // the material lines: DataModule6->spec_out

    // "Отгрузить" and a double click.
    void IssueClick() { ChangeClick(); }

    // The material lines of the request lines, unissued first.

protected:
    // The issue of the current line's request line.
    void changeRow() override;
};

extern TForm47 *Form47;
