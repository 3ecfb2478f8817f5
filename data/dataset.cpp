/*
 * Keeps a query result as columns: 64-bit cells for integers, dates and timestamps, doubles for
 * floats, and UTF-8 bytes with offsets for every other kind, plus an optional null mask. Query
 * fills a Result with fetchList after binding parameters as SQL literals into the text. It then
 * shows the rows through m_view, a list of row indices that sorting and filtering rebuild, and
 * walks them with a cursor (m_cur, m_bof, m_eof). Table adds editing: setField collects changes,
 * and post writes them with an UPDATE matched by id or by all of the old values, then copies them
 * into the snapshot. Command runs a statement with bound parameters, and the free helpers convert
 * cell values for callers.
 */
#include "data/dataset.h"
#include "data/filterexpr.h"
#include "data/sqltext.h"

#include <QSqlDatabase>

#include <limits>

namespace zdb {

int Result::columnIndex(const QString &name) const
{
    // Column names compare without regard to case. The result is -1 when no column matches.
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QDate unpackDate(qint64 p)
{
    // Bits 0 to 4 hold the day, bits 5 to 8 the month, and the bits above hold the year plus
    // 32768. Example: ((2024+32768)<<9)|(3<<5)|15 gives 2024-03-15.
    return QDate(int(p >> 9) - 32768, int((p >> 5) & 15), int(p & 31));
}

QDateTime unpackDateTime(qint64 p)
{
    // The date sits above bit 27, then hour (5 bits at 22), minute (6 bits at 16), second (6 bits
    // at 10) and milliseconds (10 bits).
    return QDateTime(unpackDate(p >> 27),
                     QTime(int((p >> 22) & 31), int((p >> 16) & 63), int((p >> 10) & 63), int(p & 1023)));
}

namespace {

qsizetype cellCount(const ColumnData &d)
{
    switch (d.kind) {
    case Kind::Integer: case Kind::Date: case Kind::DateTime: return qsizetype(d.fixed.size());
    case Kind::Float: return qsizetype(d.reals.size());
    // Text columns start with one offset of 0, so the cell count is one less than the number of
    // offsets.
    default: return qsizetype(d.offsets.size()) - 1;
    }
}

void endText(ColumnData &d)
{
    // Offsets are 32-bit, so a text column cannot grow past 4 GiB less one byte.
    if (d.text.size() > std::numeric_limits<quint32>::max())
        throw DbError(QStringLiteral("Слишком большой результат запроса"));
    d.offsets.push_back(quint32(d.text.size()));
}

} // namespace

void Result::addColumn(const Column &column)
{
    columns.push_back(column);
    ColumnData d;
    d.kind = column.kind;
    // The leading 0 offset makes cell i span offsets[i] to offsets[i+1].
    if (d.isText())
        d.offsets.push_back(0);
    m_data.push_back(std::move(d));
}

void Result::reserve(qsizetype rows)
{
    const size_t n = size_t(qMax<qsizetype>(rows, 0));
    for (ColumnData &d : m_data) {
        switch (d.kind) {
        case Kind::Integer: case Kind::Date: case Kind::DateTime: d.fixed.reserve(n); break;
        case Kind::Float: d.reals.reserve(n); break;
        // Text columns need one offset more than there are rows.
        default: d.offsets.reserve(n + 1); break;
        }
    }
}

void Result::reserveTextFor(qsizetype rows)
{
    for (ColumnData &d : m_data) {
        const qsizetype cells = d.isText() ? cellCount(d) : 0;
        if (cells > 0 && rows > cells)
            d.text.reserve(size_t(double(d.text.size()) * double(rows) / double(cells) * 1.1) + 16);
    }
}

void Result::appendNull(int column)
{
    ColumnData &d = m_data[size_t(column)];
    // The null mask is made only at the first null, with a 0 for every cell before it. An empty
    // mask means that no cell is null.
    if (d.nulls.empty())
        d.nulls.assign(size_t(cellCount(d)), 0);
    d.nulls.push_back(1);
    switch (d.kind) {
    case Kind::Integer: case Kind::Date: case Kind::DateTime: d.fixed.push_back(0); break;
    case Kind::Float: d.reals.push_back(0); break;
    // A null text cell is an empty span, so the offsets stay in step with the row count.
    default: endText(d); break;
    }
}

void Result::appendText(int column, const char *p, qsizetype n)
{
    ColumnData &d = m_data[size_t(column)];
    d.text.insert(d.text.end(), p, p + n);
    endText(d);
    notNull(column);
}

QVariant Result::value(int row, int column) const
{
    const ColumnData &d = m_data[size_t(column)];
    const size_t r = size_t(row);
    if (!d.nulls.empty() && d.nulls[r])
        return QVariant();
    switch (d.kind) {
    case Kind::Integer: return QVariant(d.fixed[r]);
    case Kind::Float: return QVariant(d.reals[r]);
    case Kind::Date: return QVariant(unpackDate(d.fixed[r]));
    case Kind::DateTime: return QVariant(unpackDateTime(d.fixed[r]));
    // These kinds are stored as text and are read back as a QString.
    case Kind::Text: case Kind::Numeric: case Kind::Time: case Kind::Bool:
        return QVariant(QString::fromUtf8(d.text.data() + d.offsets[r], qsizetype(d.offsets[r + 1] - d.offsets[r])));
    }
    return QVariant();
}

namespace {

// A value as a cell of a column of this kind holds it.
void appendValue(Result &res, int column, Kind kind, const QVariant &v)
{
    if (!v.isValid() || v.isNull()) {
        res.appendNull(column);
        return;
    }
    switch (kind) {
    case Kind::Integer: res.appendInteger(column, v.toLongLong()); break;
    case Kind::Float: res.appendReal(column, v.toDouble()); break;
    case Kind::Date: {
        // A timestamp given to a date column keeps only its date.
        const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
        res.appendPacked(column, packDate(d.year(), d.month(), d.day()));
        break;
    }
    case Kind::DateTime: {
        const QDateTime t = v.toDateTime();
        res.appendPacked(column, packDateTime(t.date().year(), t.date().month(), t.date().day(), t.time().hour(),
                                              t.time().minute(), t.time().second(), t.time().msec()));
        break;
    }
    case Kind::Bool:
        // A real bool is stored as "1" or "0". Any other value falls through and is stored as its
        // text.
        if (v.typeId() == QMetaType::Bool) {
            res.appendText(column, v.toBool() ? "1" : "0", 1);
            break;
        }
        Q_FALLTHROUGH();
    default: {
        const QByteArray utf8 = v.toString().toUtf8();
        res.appendText(column, utf8.constData(), utf8.size());
        break;
    }
    }
}

} // namespace

Result Result::fromRows(const QVector<Column> &columns, const QVector<QVector<QVariant>> &rows)
{
    Result res;
    for (const Column &c : columns)
        res.addColumn(c);
    res.reserve(rows.size());
    for (const auto &row : rows) {
        for (int c = 0; c < columns.size(); ++c)
            appendValue(res, c, columns[c].kind, row.value(c));
        // Called once for each row, with a count of 1.
        res.endBlock(1);
    }
    return res;
}

void Result::setValue(int row, int column, const QVariant &value)
{
    // The column is made again with the one cell changed: written values are
    // few and their snapshots small, and every cell keeps its place.
    const Column col = columns[column];
    Result one;
    one.addColumn(col);
    // Every row is copied into a one-column Result, with only the chosen row taking the new value.
    // Null cells stay null.
    for (int r = 0; r < m_rows; ++r) {
        if (r == row) {
            appendValue(one, 0, col.kind, value);
        } else if (isNull(r, column)) {
            one.appendNull(0);
        } else {
            const ColumnData &d = m_data[size_t(column)];
            switch (col.kind) {
            case Kind::Integer: one.appendInteger(0, d.fixed[size_t(r)]); break;
            case Kind::Float: one.appendReal(0, d.reals[size_t(r)]); break;
            case Kind::Date: case Kind::DateTime: one.appendPacked(0, d.fixed[size_t(r)]); break;
            default: {
                const QByteArrayView b = bytes(r, column);
                one.appendText(0, b.data(), b.size());
                break;
            }
            }
        }
    }
    // Only this column's storage is swapped in, so the other columns and the row count stay as
    // they were.
    m_data[size_t(column)] = std::move(one.m_data[0]);
}

QString literal(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
        return QString::number(value.toLongLong());
    case QMetaType::Double: case QMetaType::Float:
        // 17 significant digits write any double so that it reads back to the same value.
        return QString::number(value.toDouble(), 'g', 17);
    case QMetaType::Bool:
        return sql::boolean(value.toBool());
    case QMetaType::QDate:
        return sql::date(value.toDate());
    case QMetaType::QDateTime:
        return sql::dateTime(value.toDateTime());
    default:
        // Every type not listed above, strings included, goes out as quoted text.
        return sql::quoted(value.toString(), false);
    }
}

// Example: "id = :Id and s = ':id'" with id=5 gives "id = 5 and s = ':id'". The name is matched in
// lower case, and text inside quotes is never touched.
QString bindParameters(const QString &text, const QHash<QString, QVariant> &params)
{
    if (params.isEmpty() || !text.contains(QLatin1Char(':')))
        return text;
    QString out;
    out.reserve(text.size() + 32);
    const int n = text.size();
    int i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Copy quoted text as it stands.
            const int start = i++;
            while (i < n) {
                if (text[i] == c) {
                    // A doubled quote character is an escaped quote and does not end the quoted
                    // text.
                    if (i + 1 < n && text[i + 1] == c) { i += 2; continue; }
                    break;
                }
                ++i;
            }
            // A quote that is never closed copies the text to its end.
            out += QStringView(text).mid(start, qMin(i + 1, n) - start);
            ++i;
            continue;
        }
        if (c == QLatin1Char(':')) {
            if (i + 1 < n && text[i + 1] == QLatin1Char(':')) {   // a cast
                out += QLatin1String("::");
                i += 2;
                continue;
            }
            int j = i + 1;
            while (j < n && (text[j].isLetterOrNumber() || text[j] == QLatin1Char('_')))
                ++j;
            const QString name = text.mid(i + 1, j - i - 1).toLower();
            // A name not among the parameters, or a lone ":", is copied as written.
            if (!name.isEmpty() && params.contains(name)) {
                out += literal(params.value(name));
                i = j;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

// ---------------------------------------------------------------- Query

Query::Query(QObject *parent, const QString &connectionName) : QObject(parent), m_connection(connectionName) {}

Query::~Query() = default;

QSqlDatabase Query::database() const
{
    // Not opened here behind the program's back: a closed connection is
    // opened again, with its session settings, where statements run.
    return QSqlDatabase::database(m_connection.isEmpty() ? QString::fromLatin1(QSqlDatabase::defaultConnection)
                                                         : m_connection,
                                  false);
}

void Query::setSql(const QString &sql)
{
    // Setting the same text again keeps the open result and the cursor where they are.
    if (sql == m_sql)
        return;
    close();
    m_sql = sql;
}

void Query::setParam(const QString &name, const QVariant &value) { m_params.insert(name.toLower(), value); }

void Query::open()
{
    if (m_open)
        return;
    QSqlDatabase db = database();
    Result r = fetchList(db, bindParameters(m_sql, m_params));
    m_result = std::move(r);
    m_open = true;
    // A new snapshot may have a different row count, so the cached sort order and filter are
    // dropped before the view is rebuilt.
    m_sortSpec.reset();
    m_sorted.clear();
    m_filter.reset();
    rebuildView();
}

void Query::close()
{
    if (!m_open)
        return;
    m_open = false;
    m_result = Result();
    m_view.clear();
    m_sortSpec.reset();
    m_sorted.clear();
    m_filter.reset();
    m_cur = -1;
    m_eof = m_bof = true;
    emit reset();
}

void Query::reopen(bool keepRow)
{
    // Taken before closing, because close() resets the cursor.
    const int row = recNo();
    if (m_open) {
        // The new snapshot is read before the old one goes: when the server
        // cannot answer, the list stays as it was and can be refreshed later.
        QSqlDatabase db = database();
        Result fresh = fetchList(db, bindParameters(m_sql, m_params));
        close();
        m_result = std::move(fresh);
        m_open = true;
        rebuildView();
    } else {
        open();
    }
    // The old position is clamped to the new row count. Example: row 50 of a list that shrank to
    // 30 rows lands on row 30.
    if (keepRow && row > 0 && recordCount() > 0)
        setRecNo(qMin(row, recordCount()));
}

void Query::rebuildView()
{
    m_view.clear();
    if (m_open) {
        const int n = m_result.rowCount();
        // The sorted order of all rows is kept, so that a search keystroke only
        // filters it and never sorts again.
        const bool sorted = !m_sortText.trimmed().isEmpty();
        // A cached order with as many entries as there are rows is taken as current. setSort and
        // open clear it to force a new sort.
        if (sorted && m_sorted.size() != n) {
            if (!m_sortSpec)
                m_sortSpec = std::make_unique<SortSpec>(m_sortText, m_result.columns);
            m_sorted.resize(n);
            for (int i = 0; i < n; ++i)
                m_sorted[i] = i;
            m_sortSpec->apply(m_sorted, m_result);
        }
        // Filtering walks the rows in sorted order, so the view keeps the sort.
        auto rowAt = [&](int i) { return sorted ? m_sorted[i] : i; };
        if (m_filtered && !m_filterText.trimmed().isEmpty()) {
            if (!m_filter)
                m_filter = std::make_unique<Filter>(m_filterText, m_result.columns);
            m_view.reserve(n);
            for (int i = 0; i < n; ++i)
                if (m_filter->matches(m_result, rowAt(i)))
                    m_view.push_back(rowAt(i));
        } else if (sorted) {
            m_view = m_sorted;
        } else {
            m_view.resize(n);
            for (int i = 0; i < n; ++i)
                m_view[i] = i;
        }
    }
    // Every rebuild puts the cursor on the first row with m_bof set, or on no row (-1) when the
    // view is empty.
    m_cur = m_view.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.isEmpty();
    emit reset();
    emit rowChanged(m_cur);
}

int Query::recordCount() const { return int(m_view.size()); }

void Query::setCurrent(int viewRow)
{
    if (m_view.isEmpty()) {
        m_cur = -1;
        return;
    }
    // Requests out of range are clamped, and rowChanged is emitted only when the row really moves.
    const int r = qBound(0, viewRow, int(m_view.size()) - 1);
    if (r != m_cur) {
        m_cur = r;
        emit rowChanged(m_cur);
    }
}

void Query::setRecNo(int n)
{
    // Record numbers start at 1.
    setCurrent(n - 1);
    m_bof = m_eof = false;
}

void Query::first()
{
    setCurrent(0);
    m_bof = true;
    m_eof = m_view.isEmpty();
}

void Query::last()
{
    setCurrent(int(m_view.size()) - 1);
    m_eof = true;
    m_bof = m_view.isEmpty();
}

void Query::next()
{
    // At the last row, next() only sets m_eof. The cursor stays where it is.
    if (m_cur + 1 >= m_view.size()) {
        m_eof = true;
        return;
    }
    setCurrent(m_cur + 1);
    m_bof = false;
}

void Query::prior()
{
    if (m_cur <= 0) {
        m_bof = true;
        return;
    }
    setCurrent(m_cur - 1);
    m_eof = false;
}

// Translates the cursor's position in the view into a row of the snapshot. It is -1 when there is
// no current row.
int Query::sourceRow() const { return m_cur >= 0 && m_cur < m_view.size() ? m_view[m_cur] : -1; }

bool Query::hasField(const QString &name) const { return m_result.columnIndex(name) >= 0; }

QVariant Query::value(const QString &name) const
{
    const int c = m_result.columnIndex(name);
    // An unknown field throws, while an empty result gives an invalid value.
    if (c < 0)
        throw DbError(QStringLiteral("Поле \"%1\" не найдено").arg(name));
    const int r = sourceRow();
    return r < 0 ? QVariant() : m_result.value(r, c);
}

QString cellString(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    default: return v.toString();
    }
}

qint64 cellInteger(const QVariant &v)
{
    if (!v.isValid())
        return 0;
    if (v.typeId() == QMetaType::LongLong)
        return v.toLongLong();
    bool ok = false;
    const QString s = v.toString().trimmed();
    const qint64 i = s.toLongLong(&ok);
    if (ok)
        return i;
    // Text that is not an integer is read as a number and cut toward zero: "12.7" gives 12.
    // Anything unreadable gives 0.
    const double d = s.toDouble(&ok);
    return ok ? qint64(d) : 0;
}

double cellFloat(const QVariant &v) { return v.isValid() ? v.toString().toDouble() : 0.0; }

bool cellBoolean(const QVariant &v)
{
    const QString s = v.toString().trimmed().toLower();
    // Only "1", "true" and "t" count as true, in any case and with spaces trimmed.
    return s == QLatin1String("1") || s == QLatin1String("true") || s == QLatin1String("t");
}

Query *makeQuery(QObject *owner, const char *name, const QString &sql)
{
    auto *q = new Query(owner);
    q->setObjectName(QString::fromLatin1(name));
    q->setSql(sql);
    return q;
}

Table *makeTable(QObject *owner, const char *name, const QString &tableName, const QString &sort)
{
    auto *t = new Table(owner);
    t->setObjectName(QString::fromLatin1(name));
    t->setTableName(tableName);
    if (!sort.isEmpty())
        t->setSort(sort);
    return t;
}

QString Query::asString(const QString &name) const { return cellString(value(name)); }
qint64 Query::asInteger(const QString &name) const { return cellInteger(value(name)); }
double Query::asFloat(const QString &name) const { return cellFloat(value(name)); }
bool Query::asBoolean(const QString &name) const { return cellBoolean(value(name)); }

QVariant Query::valueWith(std::initializer_list<std::pair<const char *, QVariant>> params, const QString &field)
{
    // The query is closed before and after, so it always ends closed and the parameters stay set
    // for later opens.
    close();
    for (const auto &p : params)
        setParam(QString::fromLatin1(p.first), p.second);
    open();
    const QVariant v = isEmpty() ? QVariant() : value(field);
    close();
    return v;
}

Record Query::record() const
{
    Record r;
    const int src = sourceRow();
    if (src < 0)
        return r;
    for (int c = 0; c < m_result.columns.size(); ++c)
        r.setValue(m_result.columns[c].name, m_result.value(src, c));
    return r;
}

// A missing field throws through value() rather than counting as null.
bool Query::isNull(const QString &name) const { return !value(name).isValid(); }

QDate Query::asDate(const QString &name) const
{
    const QVariant v = value(name);
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}

QVariant Query::cell(int row, int column) const
{
    // Rows are positions in the view, so the numbering follows the sort and filter.
    if (row < 0 || row >= m_view.size() || column < 0 || column >= m_result.columns.size())
        return QVariant();
    return m_result.value(m_view[row], column);
}

QVariant Query::cell(int row, const QString &name) const { return cell(row, m_result.columnIndex(name)); }

void Query::setSort(const QString &sortText)
{
    m_sortText = sortText;
    m_sortSpec.reset();
    m_sorted.clear();
    if (m_open)
        rebuildView();
}

void Query::setFilterText(const QString &filterText)
{
    m_filterText = filterText;
    // The filter is built again from the new text. The view changes only while filtering is on.
    m_filter.reset();
    if (m_open && m_filtered)
        rebuildView();
}

void Query::setFiltered(bool on)
{
    if (on == m_filtered)
        return;
    m_filtered = on;
    if (m_open)
        rebuildView();
}

bool Query::locate(const QString &name, const QVariant &value)
{
    const int c = m_result.columnIndex(name);
    if (c < 0)
        return false;
    // The cell whose text is the value's text; ids and text compared as they
    // are stored, without making a value of every cell.
    const QString wanted = value.toString();
    const ColumnData &d = m_result.data(c);
    auto found = [&](auto &&equal) {
        for (int i = 0; i < m_view.size(); ++i)
            if (!m_result.isNull(m_view[i], c) && equal(m_view[i])) {
                setRecNo(i + 1);
                return true;
            }
        return false;
    };
    if (d.kind == Kind::Integer) {
        bool ok = false;
        const qint64 n = wanted.toLongLong(&ok);
        // The text must be an integer written exactly as QString::number writes it. Example: "007"
        // reads as 7 but is written back as "7", so nothing matches.
        if (!ok || QString::number(n) != wanted)
            return false;
        return found([&](int r) { return d.fixed[size_t(r)] == n; });
    }
    if (d.isText()) {
        const QByteArray utf8 = wanted.toUtf8();
        // Text cells are compared as UTF-8 bytes, without making a QString of each one.
        return found([&](int r) { return m_result.bytes(r, c) == QByteArrayView(utf8); });
    }
    // Every other kind is compared by its value's text.
    return found([&](int r) { return m_result.value(r, c).toString() == wanted; });
}

void Query::returnTo(qint64 id, int row)
{
    if (!m_open || isEmpty())
        return;
    // When the id is no longer in the view, the cursor goes to the old position, clamped to the
    // row count.
    if (!locate(QStringLiteral("id"), id))
        setRecNo(qMin(row, recordCount()));
}

// ---------------------------------------------------------------- Table

Table::Table(QObject *parent, const QString &connectionName) : Query(parent, connectionName) {}

void Table::setTableName(const QString &name)
{
    m_table = name;
    setSql(QStringLiteral("select * from ") + name);
}

void Table::edit()
{
    // Editing needs a current row, because post() updates that row.
    if (sourceRow() < 0)
        throw DbError(QStringLiteral("Нет текущей записи"));
    m_editing = true;
    m_changes.clear();
}

void Table::setField(const QString &name, const QVariant &value)
{
    if (!m_editing)
        edit();
    if (!hasField(name))
        throw DbError(QStringLiteral("Поле \"%1\" не найдено").arg(name));
    // Keys are kept in lower case. Setting a field again replaces its earlier value.
    m_changes.insert(name.toLower(), value);
}

void Table::cancel()
{
    m_editing = false;
    m_changes.clear();
}

void Table::post()
{
    if (!m_editing)
        return;
    const int r = sourceRow();
    QStringList sets, where;
    for (auto it = m_changes.cbegin(); it != m_changes.cend(); ++it)
        sets << QStringLiteral("\"%1\" = %2").arg(it.key(), literal(it.value()));
    const int idCol = m_result.columnIndex(QStringLiteral("id"));
    // The row is matched by its id when the result has an id column. Otherwise every column must
    // still hold the value that was read, with nulls matched by "is null".
    if (idCol >= 0) {
        where << QStringLiteral("id = %1").arg(literal(m_result.value(r, idCol)));
    } else {
        for (int c = 0; c < m_result.columns.size(); ++c) {
            const QVariant v = m_result.value(r, c);
            const QString col = QStringLiteral("\"%1\"").arg(m_result.columns[c].name);
            where << (v.isValid() ? col + QStringLiteral(" = ") + literal(v) : col + QStringLiteral(" is null"));
        }
    }
    // With no changes, nothing is sent to the server and editing just ends.
    if (!sets.isEmpty()) {
        QSqlDatabase db = database();
        const qint64 hit = zdb::execute(db, QStringLiteral("update %1 set %2 where %3")
                                                .arg(m_table, sets.join(QStringLiteral(", ")),
                                                     where.join(QStringLiteral(" and "))));
        if (hit == 0) {
            // Another user changed or deleted the row since it was read.
            m_editing = false;
            m_changes.clear();
            throw DbError::rowGone();
        }
        for (auto it = m_changes.cbegin(); it != m_changes.cend(); ++it) {
            const int c = m_result.columnIndex(it.key());
            // The snapshot is changed only after the server reported a changed row, so the list
            // shows what was written.
            m_result.setValue(r, c, it.value());
        }
    }
    m_editing = false;
    m_changes.clear();
}

// ---------------------------------------------------------------- Command

Command::Command(QObject *parent, const QString &connectionName) : QObject(parent), m_connection(connectionName) {}

qint64 call(const QString &call)
{
    Query q;
    // The expression's value is read as column "r" of the only row. A result without rows gives 0.
    q.setSql(QStringLiteral("select ") + call + QStringLiteral(" as r"));
    q.open();
    return q.asInteger(QStringLiteral("r"));
}

qint64 Command::execute()
{
    QSqlDatabase db = QSqlDatabase::database(
        m_connection.isEmpty() ? QString::fromLatin1(QSqlDatabase::defaultConnection) : m_connection, false);
    // Runs on the named connection without opening it, and returns what zdb::execute reports for
    // the bound text.
    return zdb::execute(db, bindParameters(m_text, m_params));
}

} // namespace zdb
