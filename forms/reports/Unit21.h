#pragma once
// The printed detailed products report of a period: per product every item
// and kind of work with the defects, the mass, the quantity made and the pay.
#include "ui/report.h"

namespace zdb { class Query; }

class TForm21 : public report::Report {
    Q_OBJECT
public:
    TForm21();
    zdb::Query *d_Report;   // parameters data1 (first day, included) and data2 (end day, excluded)
};

// The one layout, made on the first call.
TForm21 *Form21();
