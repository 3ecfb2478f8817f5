#pragma once
// The nomenclature classes a time-work record is booked on (the classes of
// level 2 of the item classifier), to pick one: pick() hands back its id and
// caption.  Searches the caption as the user types.
#include "ui/listscreen.h"

class TClassPicker : public TListScreen {
    Q_OBJECT
public:
    explicit TClassPicker(QWidget *parent = nullptr);

    zdb::Query *item_level2;
};
