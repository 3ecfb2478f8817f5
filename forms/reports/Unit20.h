#pragma once
// The printed detailed workers report of a period: per worker every item and
// kind of work with the quantity made, the defects, the pay and the bonus.
#include "ui/report.h"

namespace zdb { class Query; }

class TForm20 : public report::Report {
    Q_OBJECT
public:
    TForm20();
    zdb::Query *w_Report;   // parameters data1 (first day, included) and data2 (end day, excluded)
};

// The one layout, made on the first call.
TForm20 *Form20();
