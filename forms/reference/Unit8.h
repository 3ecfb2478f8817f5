#pragma once
// Operation kinds: the list, and the kind picker of the operation dialog.
#include "ui/listscreen.h"

class TForm8 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm8(QWidget *parent = nullptr);

    TDBGrid *DBGrid1;          // DataModule6->operation_type
};

extern TForm8 *Form8;
