#pragma once
// Datasets over the one database connection: a query is a static snapshot of
// its result (fetched whole on open) with named parameters, a current row and a
// client-side sort and filter; a table dataset adds edit/set/post; a command
// executes text.  Errors come out as DbError carrying the server's message.
#include "data/dberror.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QByteArrayView>
#include <functional>
#include <initializer_list>
#include <vector>
#include <memory>
#include <utility>
#include <stdexcept>

class QSqlDatabase;

namespace zdb {


enum class Kind { Text, Integer, Numeric, Float, Bool, Date, DateTime, Time };

struct Column {
    QString name;   // as the server names it (lower case)
    Kind kind = Kind::Text;
};

// One column of a fetched result in compact storage: numbers as numbers,
// dates packed into integers that order as the dates do, text and decimal
// text as UTF-8 one cell after another with offsets.  What sorting and
// filtering need of a column is made once, when they first touch it.
struct ColumnData {
    Kind kind = Kind::Text;
    std::vector<qint64> fixed;        // Integer: the value; Date, DateTime: packed (see packDate)
    std::vector<double> reals;        // Float
    std::vector<char> text;           // Text, Numeric, Time, Bool: the cells' bytes
    std::vector<quint32> offsets;     // the same: where cell i starts (offsets[i + 1] where it ends)
    std::vector<quint8> nulls;        // 1 for SQL NULL; empty while the column has no NULL

    bool isText() const { return kind == Kind::Text || kind == Kind::Numeric || kind == Kind::Time || kind == Kind::Bool; }

    // Made on first use and kept with the snapshot.
    struct Keys;
    mutable std::shared_ptr<Keys> keys;
};

// Dates as integers in the order of the dates; the fields are kept as the
// driver gave them.
inline qint64 packDate(int year, int month, int day)
{
    return (qint64(year + 32768) << 9) | (qint64(month & 15) << 5) | qint64(day & 31);
}
inline qint64 packDateTime(int year, int month, int day, int hour, int minute, int second, int msec)
{
    return (packDate(year, month, day) << 27) | (qint64(hour & 31) << 22) | (qint64(minute & 63) << 16)
        | (qint64(second & 63) << 10) | qint64(msec & 1023);
}
QDate unpackDate(qint64 packed);
QDateTime unpackDateTime(qint64 packed);

// One fetched result: its columns and rows.  The cells are kept per column
// (ColumnData) and a cell's value is built when it is read: integers as
// qint64, numerics as their decimal text, text as QString, booleans as
// "1"/"0" text, dates as QDate/QDateTime; SQL NULL is an invalid QVariant.
class Result {
public:
    QVector<Column> columns;

    int rowCount() const { return m_rows; }
    bool isEmpty() const { return m_rows == 0; }
    int columnIndex(const QString &name) const;  // -1 when missing (case-insensitive)

    QVariant value(int row, int column) const;
    bool isNull(int row, int column) const
    {
        const ColumnData &d = m_data[size_t(column)];
        return !d.nulls.empty() && d.nulls[size_t(row)];
    }
    // The bytes of a cell of a text, decimal, time or boolean column (UTF-8).
    QByteArrayView bytes(int row, int column) const
    {
        const ColumnData &d = m_data[size_t(column)];
        return QByteArrayView(d.text.data() + d.offsets[size_t(row)],
                              qsizetype(d.offsets[size_t(row) + 1] - d.offsets[size_t(row)]));
    }
    const ColumnData &data(int column) const { return m_data[size_t(column)]; }

    // The snapshot's copy of a cell written back to the server.
    void setValue(int row, int column, const QVariant &value);

    // Filled a block of rows at a time: every column's cells of the block
    // appended (column after column), then endBlock() with the block's rows.
    void addColumn(const Column &column);
    void reserve(qsizetype rows);
    // Room for the text of this many rows in all, as long as the rows so far.
    void reserveTextFor(qsizetype rows);
    void appendNull(int column);
    void appendInteger(int column, qint64 v) { m_data[size_t(column)].fixed.push_back(v); notNull(column); }
    void appendReal(int column, double v) { m_data[size_t(column)].reals.push_back(v); notNull(column); }
    void appendPacked(int column, qint64 v) { m_data[size_t(column)].fixed.push_back(v); notNull(column); }
    void appendText(int column, const char *p, qsizetype n);
    void endBlock(int rows) { m_rows += rows; }
    // A column's storage, for filling a block of it at once (see endBlock).
    ColumnData &columnData(int column) { return m_data[size_t(column)]; }

    // A result made of cells given as values (each converted to its column's kind).
    static Result fromRows(const QVector<Column> &columns, const QVector<QVector<QVariant>> &rows);

private:
    void notNull(int column)
    {
        ColumnData &d = m_data[size_t(column)];
        if (!d.nulls.empty())
            d.nulls.push_back(0);
    }
    std::vector<ColumnData> m_data;
    int m_rows = 0;
};

// Runs a statement that returns rows and fetches all of them in blocks with
// bound columns on the connection's own ODBC handle.
Result fetchAll(QSqlDatabase &db, const QString &sql);
// The same for a list's statement (a plain select, read outside any
// transaction): the rows come as one text each and are split on the client,
// which spares the driver a conversion per cell; the cells are the ones
// fetchAll gives.  Anything else is read as fetchAll reads it.
Result fetchList(QSqlDatabase &db, const QString &sql);
// How many lists fetchList has read row by row since the program started.
qint64 listsReadByRow();
// Told the text of every statement fetchAll or fetchList runs, when set: a
// benchmark runs a screen's own statements through another client to compare.
void setFetchObserver(std::function<void(const QString &sql)> observer);
// Runs statements without rows (a batch is allowed); returns the affected row
// count of the last one.
qint64 execute(QSqlDatabase &db, const QString &sql);

class Filter;   // compiled client-side filter, see filterexpr.h

// Conversions of one cell as the datasets give them.
QString cellString(const QVariant &v);   // dates as dd.MM.yyyy
qint64 cellInteger(const QVariant &v);   // 0 for NULL or non-numbers
double cellFloat(const QVariant &v);
bool cellBoolean(const QVariant &v);

// One row taken out of a dataset: what a picker hands back, what an editor
// opens with.  Field names are case-insensitive.
class Record {
public:
    Record() = default;
    bool isEmpty() const { return m_values.isEmpty(); }
    bool hasField(const QString &name) const { return m_values.contains(name.toLower()); }
    QVariant value(const QString &name) const { return m_values.value(name.toLower()); }
    void setValue(const QString &name, const QVariant &v) { m_values.insert(name.toLower(), v); }
    QString asString(const QString &name) const { return cellString(value(name)); }
    qint64 asInteger(const QString &name) const { return cellInteger(value(name)); }
    double asFloat(const QString &name) const { return cellFloat(value(name)); }
    bool asBoolean(const QString &name) const { return cellBoolean(value(name)); }
    bool isNull(const QString &name) const { return !value(name).isValid(); }
    qint64 id() const { return asInteger(QStringLiteral("id")); }

private:
    QHash<QString, QVariant> m_values;
};
class SortSpec;

// Named parameters (":name") are replaced by safely written literals before
// the text goes to the server.
QString bindParameters(const QString &sql, const QHash<QString, QVariant> &params);

class Query : public QObject {
    Q_OBJECT
public:
    explicit Query(QObject *parent = nullptr, const QString &connectionName = QString());
    ~Query() override;

    void setConnectionName(const QString &name) { m_connection = name; }
    QString connectionName() const { return m_connection; }

    // SQL text; changing it closes the dataset.
    void setSql(const QString &sql);
    QString sql() const { return m_sql; }
    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const { return m_params.value(name.toLower()); }

    void open();
    void close();
    bool isOpen() const { return m_open; }
    // Closes and opens again, keeping the sort; returns to the same row number
    // (or the last row when the list became shorter) when keepRow is set.
    void reopen(bool keepRow = true);

    // Navigation over the visible rows (after filter and sort); numbers from 1.
    int recordCount() const;
    int recNo() const { return m_cur + 1; }   // 0 when empty
    void setRecNo(int n);
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const { return recordCount() == 0; }

    // Fields of the current row.
    bool hasField(const QString &name) const;
    QVariant value(const QString &name) const;
    QString asString(const QString &name) const;
    qint64 asInteger(const QString &name) const;
    double asFloat(const QString &name) const;
    bool asBoolean(const QString &name) const;
    bool isNull(const QString &name) const;
    QDate asDate(const QString &name) const;
    // Opens with these parameters, reads one field of the first row and closes
    // again: the one-value questions screens ask ("how many lines are taken").
    QVariant valueWith(std::initializer_list<std::pair<const char *, QVariant>> params, const QString &field);
    // The current row as a record (empty when there is none).
    Record record() const;

    // Visible row access for grids and lookups (row from 0).
    QVariant cell(int row, int column) const;
    QVariant cell(int row, const QString &name) const;
    const QVector<Column> &columns() const { return m_result.columns; }
    int columnIndex(const QString &name) const { return m_result.columnIndex(name); }

    // Client-side sort text: "marka, s_nom ASC", "d_date DESC, s_person_caption ASC".
    void setSort(const QString &sortText);
    QString sort() const { return m_sortText; }
    // Client-side filter text, switched on and off apart from its text.
    void setFilterText(const QString &filterText);
    QString filterText() const { return m_filterText; }
    void setFiltered(bool on);
    bool filtered() const { return m_filtered; }

    // Finds the first visible row whose column equals the value; makes it current.
    bool locate(const QString &name, const QVariant &value);
    // Back to the row with this id wherever the sort put it; when it is no
    // longer listed, to the row number (the last row when the list got shorter).
    void returnTo(qint64 id, int row);

signals:
    void reset();          // rows changed (open, close, filter, sort)
    void rowChanged(int row);

protected:
    QSqlDatabase database() const;
    int sourceRow() const;   // the result's row of the current row, -1 when none
    void rebuildView();
    void setCurrent(int viewRow);

    QString m_connection;
    QString m_sql;
    QHash<QString, QVariant> m_params;
    Result m_result;
    QVector<int> m_view;
    QVector<int> m_sorted;   // every row in sort order, made once per sort and snapshot
    int m_cur = -1;
    bool m_open = false;
    bool m_eof = true;
    bool m_bof = true;
    QString m_sortText;
    QString m_filterText;
    bool m_filtered = false;
    std::unique_ptr<SortSpec> m_sortSpec;
    std::unique_ptr<Filter> m_filter;
};

// A whole table by name; the current row can be changed and posted back.
// The table needs an "id" key, or for a key-less table (such as ver) the
// original values of the row identify it.
class Table : public Query {
    Q_OBJECT
public:
    explicit Table(QObject *parent = nullptr, const QString &connectionName = QString());
    void setTableName(const QString &name);
    QString tableName() const { return m_table; }
    void edit();
    void setField(const QString &name, const QVariant &value);
    void post();
    void cancel();
    bool editing() const { return m_editing; }

private:
    QString m_table;
    bool m_editing = false;
    QHash<QString, QVariant> m_changes;
};

// Text executed on the server without a result.
class Command : public QObject {
    Q_OBJECT
public:
    explicit Command(QObject *parent = nullptr, const QString &connectionName = QString());
    void setConnectionName(const QString &name) { m_connection = name; }
    void setText(const QString &sql) { m_text = sql; }
    QString text() const { return m_text; }
    void setParam(const QString &name, const QVariant &value) { m_params.insert(name.toLower(), value); }
    qint64 execute();
    qint64 execute(const QString &sql) { setText(sql); return execute(); }

private:
    QString m_connection;
    QString m_text;
    QHash<QString, QVariant> m_params;
};

// Calls one server function inside the current action: call is its text with
// its values already in it ("stk_purchase.delete_line(7)"); its whole-number
// result (0 when it returns nothing).  A refusal it raises comes as DbError.
qint64 call(const QString &call);

// A screen's own query or table, named after what it reads and owned by the screen.
Query *makeQuery(QObject *owner, const char *name, const QString &sql);
Table *makeTable(QObject *owner, const char *name, const QString &tableName, const QString &sort = QString());

// Writes a cell as SQL literal text: numbers plain, text quoted, dates with to_date.
QString literal(const QVariant &value);

} // namespace zdb
