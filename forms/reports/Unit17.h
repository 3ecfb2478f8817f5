#pragma once
// The printed products report of a period: per product the good quantity
// and its mass by kind of work and colour.
#include "ui/report.h"

namespace zdb { class Query; }

class TForm17 : public report::Report {
    Q_OBJECT
public:
    TForm17();
    zdb::Query *t_Report;   // parameters data1 (first day, included) and data2 (end day, excluded)
};

// The one layout, made on the first call.
TForm17 *Form17();
