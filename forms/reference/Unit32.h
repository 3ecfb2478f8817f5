#pragma once
// The role list with search (menu "Роли"); its buttons maintain roles the
// same way the administration list does.
#include "ui/listscreen.h"

class TForm32 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm32(QWidget *parent = nullptr);

    TDBGrid *DBGrid1;        // DataModule6->role
};

extern TForm32 *Form32;
