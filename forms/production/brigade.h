#pragma once
// The brigade of a work record: the workers who share the record with its
// own worker.  Members are added from the worker list and removed one at a
// time; "Сохранить" has the server divide the record between them all.  Each
// of these is a write of its own, told as the brigade's own failure.
#include <QGroupBox>

class QPushButton;
class TDBGrid;
namespace zdb { class Query; }

class TBrigade : public QGroupBox {
    Q_OBJECT
public:
    explicit TBrigade(QWidget *parent);

    TDBGrid *grid;         // "DBGrid2"
    QPushButton *add;      // "Button7", "Добавить"
    QPushButton *remove;   // "Button8", "Удалить"
    QPushButton *save;     // "Button9", "Сохранить"
    zdb::Query *members;   // "fio_smena_gds", parameter s_id

    // Lists the members of this record (none for -1).
    void open(qint64 record);
    // The list and its buttons usable or not.
    void setUsable(bool on);
    // A worker picked and listed; the record's own worker is refused.  The
    // worker picked, 0 when none was.
    qint64 addMember(qint64 record, qint64 recordWorker);
    void removeMember(qint64 record);
    // The record divided between the members; true when written.
    bool share(qint64 record);
    // The list put away; the members of a record (above 0) whose brigade was
    // never saved go with it.
    void drop(qint64 record);
};
