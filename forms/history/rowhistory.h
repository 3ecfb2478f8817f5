#pragma once
// The history of one record: when, who and in which action it was added,
// changed or deleted, field by field, with the captions of the list it was
// opened from and the values as the screens show them (names for ids).
// "История" (Ctrl+H, or the context menu) on a list opens it for the list's
// current row; the rows are the server's (adm_history.changes), as far as
// the login may read them.
#include "data/dataset.h"
#include "ui/grid.h"
#include "ui/screen.h"

#include <QHash>
#include <QVector>

namespace history {

// Rows made by the program rather than read by a statement, for a grid.
class Rows : public zdb::Query {
    Q_OBJECT
public:
    using zdb::Query::Query;
    void show(zdb::Result rows);
};

// How a list shows a table's columns: the list's columns, and which of its
// fields stand for a column of another name (w_id shown as "fio").
struct ListLook {
    QVector<GridColumn> columns;
    QHash<QString, QString> fields;   // table column -> list field
};

} // namespace history

class THistoryForm : public TScreen {
    Q_OBJECT
public:
    explicit THistoryForm(QWidget *parent = nullptr);

    // Reads the history of record id of the table; what the record is, in a
    // line of the list's own words, goes above it.
    void load(const QString &table, qint64 id, const history::ListLook &look, const QString &what = QString());

    void FormClose() override;

    QLabel *Label1;          // the record
    TDBGrid *DBGrid1;        // its changes, one line per field
    QPushButton *Button1;    // "Выход"
    history::Rows *changes;
};

extern THistoryForm *FormHistory;

namespace history {

// "История" of a grid's current row (the viewer TDBGrid::setHistoryViewer takes).
void showFor(TDBGrid *grid);
// Makes showFor the viewer of every grid that names its table.
void install();

} // namespace history
