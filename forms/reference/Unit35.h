#pragma once
// Role administration: the roles with their period and activity.
#include "ui/listscreen.h"

class TForm35 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm35(QWidget *parent = nullptr);

    TDBGrid *DBGrid1;        // DataModule6->role
};

extern TForm35 *Form35;
