#pragma once
// The printed report per production request of a period: per request and
// product every item and kind of work with the defects, the quantity made and the pay.
#include "ui/report.h"

namespace zdb { class Query; }

class TForm25 : public report::Report {
    Q_OBJECT
public:
    TForm25();
    zdb::Query *i_Report;   // parameters data1 (first day, included) and data2 (end day, excluded)
};

// The one layout, made on the first call.
TForm25 *Form25();
