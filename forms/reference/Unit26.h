#pragma once
// The position list: search, add, change and delete positions.
#include "ui/listscreen.h"

class TForm26 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm26(QWidget *parent = nullptr);

    TDBGrid *DBGrid1;        // DataModule6->staffpos
};

extern TForm26 *Form26;
