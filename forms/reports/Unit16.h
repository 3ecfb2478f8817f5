#pragma once
// The printed workers report of a period: per worker and product the good
// quantity and its pay by kind of work, with the worker's and the whole sum.
#include "ui/report.h"

namespace zdb { class Query; }

class TForm16 : public report::Report {
    Q_OBJECT
public:
    TForm16();
    zdb::Query *t_Report;   // parameters data1 (first day, included) and data2 (end day, excluded)
};

// The one layout, made on the first call.
TForm16 *Form16();
