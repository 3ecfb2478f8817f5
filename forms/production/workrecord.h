#pragma once
// What the work record screen reads and writes on the server: its lists,
// the questions about pieces beyond the line's need (asked before the
// action), and the server's save of a new record and change of one.  The
// server checks all of it again on the rows it locks.
#include <QDate>
#include <QString>

class QWidget;

namespace workrecord {

enum class List {
    Products,        // products with lines in production
    Lines,           // lines in production of one product (id_ii)
    Operations,      // open operations of a line's route (app_spec_id)
    RecordLine,      // the line of a record (s_id)
    RecordRequest,   // the request of a record (s_id)
    Captions,        // the server's captions of both (s_id)
};
QString sqlOf(List list);

// A new record as typed.
struct NewWork {
    qint64 line = 0;        // the request line (app_spec)
    qint64 worker = 0;
    QDate day;
    int shift = 0;
    QString quantity;       // as typed
    QString defects;
    QString hours;
    bool excess = false;    // pieces beyond the need, reserved before
    qint64 operation = 0;   // the route's operation it is booked on
};

// A price or a quantity as the boxes show it: to four (or the decimals
// given) places, without trailing zeros.
QString shown(double v, int decimals = 4);
// The record's pay, as the journal and the timesheets count it: the good
// pieces times the rate; empty while the quantity is empty or no number.
QString pay(const QString &quantity, const QString &defects, double rate, const QString &delimiter);

// Defects and hours are whole numbers of at most four digits: what is wrong
// with the first that is not, naming its field; empty when nothing is.
QString typedProblem(const QString &defects, const QString &hours);

// More pieces than the line needs: refused while the product has other open
// lines, else asked and, when agreed, reserved for the line.  True when the
// save may go on; excess tells whether it takes the extra pieces.
bool allowExcess(QWidget *parent, double qty, double need, int openLines, qint64 line, qint64 item, bool &excess);

// Inside the action: the record saved, its id.
qint64 save(const NewWork &w);
// Inside the action: the worker, hours and defects of a record changed.
void change(qint64 record, qint64 worker, const QString &hours, const QString &defects);

} // namespace workrecord
