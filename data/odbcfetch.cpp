// Fetching results on the connection's own ODBC handle.  Qt's ODBC plugin reads
// every cell with several SQLGetData calls; binding the columns and fetching a
// block of rows per call is several times faster on large lists.
#include "data/dataset.h"
#include "data/odbchandle.h"

#include <QSqlDatabase>
#include <QSqlDriver>

#include <QHash>

#include <algorithm>
#include <atomic>
#include <clocale>
#include <charconv>
#include <cstring>
#include <limits>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTimeZone>
#include <string>

namespace zdb {

namespace odbc {

namespace {

// Connections whose driver hands text over as UTF-8 when bound as narrow
// characters (found out when the session is prepared).
std::mutex narrowMutex;
QHash<SQLHDBC, bool> narrowConnections;

void setNarrowText(SQLHDBC dbc, bool narrow)
{
    const std::lock_guard<std::mutex> lock(narrowMutex);
    narrowConnections.insert(dbc, narrow);
}

SQLHDBC rawHandle(const QSqlDatabase &db)
{
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || h.metaType() != QMetaType::fromType<SQLHANDLE>())
        return SQL_NULL_HDBC;
    return *static_cast<const SQLHANDLE *>(h.constData());
}

} // namespace

bool narrowText(SQLHDBC dbc)
{
    const std::lock_guard<std::mutex> lock(narrowMutex);
    return narrowConnections.value(dbc, false);
}

SQLHDBC handle(QSqlDatabase &db)
{
    if (!db.isOpen())
        throw DbError(ErrorKind::ConnectionLost, QStringLiteral("Нет соединения с базой данных"), QString());
    const SQLHDBC h = rawHandle(db);
    if (h == SQL_NULL_HDBC)
        throw DbError(QStringLiteral("Соединение не является соединением ODBC"));
    return h;
}

void prepare(QSqlDatabase &db)
{
    // Dates go to the server as day.month.year text (sql::shortDate) and come
    // back through the driver, which reads ISO; a row lock held by someone else
    // makes a user wait seconds, not for ever.  Statements are not compiled
    // to machine code: the lists' statements run in tens of milliseconds, and
    // compiling one the planner thinks costly took the server a second.
    const SQLHDBC dbc = handle(db);
    SQLHSTMT st = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st)))
        throw error(SQL_HANDLE_DBC, dbc);
    // The last statement asks how the driver hands over text bound as narrow
    // characters: when a Cyrillic letter arrives as its UTF-8, text is
    // fetched that way, without a conversion to UTF-16 and back.
    static const char16_t text[] = u"set DateStyle to 'ISO, DMY'; set lock_timeout = '5s'; set jit = off; select '\u0451' as t";
    const SQLRETURN r = SQLExecDirectW(st, reinterpret_cast<SQLWCHAR *>(const_cast<char16_t *>(text)), SQL_NTS);
    if (!SQL_SUCCEEDED(r)) {
        const DbError e = error(SQL_HANDLE_STMT, st);
        SQLFreeHandle(SQL_HANDLE_STMT, st);
        throw e;
    }
    bool narrow = false;
    for (;;) {
        SQLSMALLINT ncols = 0;
        if (SQL_SUCCEEDED(SQLNumResultCols(st, &ncols)) && ncols == 1 && SQL_SUCCEEDED(SQLFetch(st))) {
            char probe[16] = {};
            SQLLEN ind = 0;
            narrow = SQL_SUCCEEDED(SQLGetData(st, 1, SQL_C_CHAR, probe, sizeof probe, &ind)) && ind == 2
                && std::memcmp(probe, "\xd1\x91", 2) == 0;
        }
        if (!SQL_SUCCEEDED(SQLMoreResults(st)))
            break;
    }
    setNarrowText(dbc, narrow);
    // "Today" on the server (defaults, now()::date) is the workstation's today,
    // whatever zone the server was set up in.  A zone the server does not know
    // leaves the server's own.
    const QString zone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_/+-]+$"));
    if (plain.match(zone).hasMatch()) {
        const std::u16string zoneText = (QStringLiteral("set TimeZone to '") + zone + QStringLiteral("'")).toStdU16String();
        SQLExecDirectW(st, reinterpret_cast<SQLWCHAR *>(const_cast<char16_t *>(zoneText.c_str())), SQL_NTS);
        SQLFreeStmt(st, SQL_CLOSE);
    }
    SQLFreeHandle(SQL_HANDLE_STMT, st);
}

DbError error(SQLSMALLINT type, SQLHANDLE handle)
{
    QStringList parts;
    QString firstState;
    SQLWCHAR state[6];
    SQLWCHAR text[2048];
    SQLINTEGER native = 0;
    SQLSMALLINT len = 0;
    for (SQLSMALLINT i = 1; i < 10; ++i) {
        const SQLRETURN r = SQLGetDiagRecW(type, handle, i, state, &native, text,
                                           SQLSMALLINT(sizeof(text) / sizeof(SQLWCHAR)), &len);
        if (r != SQL_SUCCESS && r != SQL_SUCCESS_WITH_INFO)
            break;
        if (firstState.isEmpty())
            firstState = QString::fromUtf16(reinterpret_cast<const char16_t *>(state), 5);
        const QString msg = QString::fromUtf16(reinterpret_cast<const char16_t *>(text),
                                               qMin<qsizetype>(len, sizeof(text) / sizeof(SQLWCHAR) - 1));
        if (!msg.isEmpty() && !parts.contains(msg))
            parts << msg;
    }
    return DbError::fromServer(firstState, parts.isEmpty() ? QStringLiteral("Ошибка ODBC") : parts.join(QLatin1Char('\n')));
}

} // namespace odbc

namespace {

// A statement handle freed on every way out.
struct Stmt {
    SQLHSTMT h = SQL_NULL_HSTMT;
    explicit Stmt(SQLHDBC dbc)
    {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h)))
            throw odbc::error(SQL_HANDLE_DBC, dbc);
    }
    ~Stmt()
    {
        if (h != SQL_NULL_HSTMT)
            SQLFreeHandle(SQL_HANDLE_STMT, h);
    }
    [[noreturn]] void fail() const { throw odbc::error(SQL_HANDLE_STMT, h); }
    void check(SQLRETURN r) const
    {
        if (!SQL_SUCCEEDED(r) && r != SQL_NO_DATA)
            fail();
    }
    void execDirect(const QString &sql) const
    {
        const std::u16string text = sql.toStdU16String();
        check(SQLExecDirectW(h, reinterpret_cast<SQLWCHAR *>(const_cast<char16_t *>(text.c_str())),
                             SQLINTEGER(text.size())));
    }
};

struct Binding {
    Kind kind = Kind::Text;
    SQLSMALLINT cType = SQL_C_CHAR;
    SQLLEN width = 0;               // bytes per cell
    std::unique_ptr<char[]> buffer;
    std::unique_ptr<SQLLEN[]> indicator;
};

// A result fetched a block of rows at a time into buffers bound column by
// column.  The driver has read the whole result already and says how many
// rows it has (-1 when it cannot): the result's storage is made that big at
// once, and a block no bigger than the rows need.
struct Blocks {
    SQLULEN size = 1;        // rows a block holds
    SQLULEN fetched = 0;     // rows of the block just fetched
    SQLLEN total = -1;
    qsizetype rowsSoFar = 0;

    Blocks(const Stmt &st, Result &res, SQLULEN most)
    {
        if (!SQL_SUCCEEDED(SQLRowCount(st.h, &total)))
            total = -1;
        size = total >= 0 && SQLULEN(total) < most ? SQLULEN(qMax<SQLLEN>(total, 1)) : most;
        if (total > 0)
            res.reserve(qsizetype(total));
        st.check(SQLSetStmtAttr(st.h, SQL_ATTR_ROW_BIND_TYPE, SQLPOINTER(SQL_BIND_BY_COLUMN), 0));
        st.check(SQLSetStmtAttr(st.h, SQL_ATTR_ROW_ARRAY_SIZE, SQLPOINTER(size), 0));
        st.check(SQLSetStmtAttr(st.h, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0));
    }
    // The next block into the bound buffers; false after the last.
    bool next(const Stmt &st)
    {
        const SQLRETURN r = SQLFetchScroll(st.h, SQL_FETCH_NEXT, 0);
        if (r == SQL_NO_DATA)
            return false;
        st.check(r);
        return true;
    }
    // After the block's rows went into the result: after the first block the
    // text of the rest is about as long.
    void taken(Result &res)
    {
        if (rowsSoFar == 0 && total > qsizetype(fetched) && fetched > 0)
            res.reserveTextFor(qsizetype(total));
        rowsSoFar += qsizetype(fetched);
    }
};

Kind kindOf(SQLSMALLINT sqlType)
{
    switch (sqlType) {
    case SQL_SMALLINT: case SQL_INTEGER: case SQL_BIGINT: case SQL_TINYINT:
        return Kind::Integer;
    case SQL_NUMERIC: case SQL_DECIMAL:
        return Kind::Numeric;
    case SQL_REAL: case SQL_FLOAT: case SQL_DOUBLE:
        return Kind::Float;
    case SQL_BIT:
        return Kind::Bool;
    case SQL_TYPE_DATE: case SQL_DATE:
        return Kind::Date;
    case SQL_TYPE_TIMESTAMP: case SQL_TIMESTAMP:
        return Kind::DateTime;
    case SQL_TYPE_TIME: case SQL_TIME:
        return Kind::Time;
    default:
        return Kind::Text;
    }
}


// Column c (from 0) of the statement's result: its name and kind, and the
// size the driver gives for it.
Column describeColumn(const Stmt &st, SQLSMALLINT c, SQLULEN *size)
{
    SQLWCHAR name[256];
    SQLSMALLINT nameLen = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN columnSize = 0;
    st.check(SQLDescribeColW(st.h, SQLUSMALLINT(c + 1), name, 256, &nameLen, &type, &columnSize, &digits, &nullable));
    if (size)
        *size = columnSize;
    Column col;
    col.name = QString::fromUtf16(reinterpret_cast<const char16_t *>(name), qMin<SQLSMALLINT>(nameLen, 255));
    col.kind = kindOf(type);
    return col;
}

// The rest of a text cell longer than its bound buffer, read on the row of
// the current block where it stands.  The statement is never run again for it:
// a second run could see other rows, and could repeat what the text does.
QString wholeText(const Stmt &st, SQLUSMALLINT column, SQLULEN rowInBlock)
{
    st.check(SQLSetPos(st.h, SQLSETPOSIROW(rowInBlock + 1), SQL_POSITION, SQL_LOCK_NO_CHANGE));
    QString whole;
    SQLWCHAR chunk[8192];
    for (;;) {
        SQLLEN ind = 0;
        const SQLRETURN r = SQLGetData(st.h, column, SQL_C_WCHAR, chunk, sizeof chunk, &ind);
        if (r == SQL_NO_DATA)
            break;
        st.check(r);
        if (ind == SQL_NULL_DATA)
            return QString();
        const SQLLEN cap = SQLLEN(sizeof chunk / sizeof(SQLWCHAR)) - 1;
        const SQLLEN got = (ind == SQL_NO_TOTAL || ind / SQLLEN(sizeof(SQLWCHAR)) > cap) ? cap
                                                                                       : ind / SQLLEN(sizeof(SQLWCHAR));
        whole += QString::fromUtf16(reinterpret_cast<const char16_t *>(chunk), got);
        if (r == SQL_SUCCESS)
            break;
    }
    return whole;
}

// Text cells up to this many bytes (or characters, bound wide) come with the
// block; longer ones are read on their own (wholeText).
constexpr SQLULEN kTextCellBytes = 8192;

// One bound column's cells of the block just fetched, appended to its
// storage (the rows before the block are res.rowCount()).
void appendBlock(Result &res, int c, const Binding &b, SQLULEN n, const Stmt &st)
{
    ColumnData &d = res.columnData(c);
    const SQLLEN *ind = b.indicator.get();
    const char *buf = b.buffer.get();
    const size_t base = size_t(res.rowCount());
    if (!d.nulls.empty())
        d.nulls.resize(base + n, 0);
    auto setNull = [&](SQLULEN i) {
        if (d.nulls.empty())
            d.nulls.assign(base + n, 0);
        d.nulls[base + i] = 1;
    };
    auto endCell = [&] {
        if (d.text.size() > std::numeric_limits<quint32>::max())
            throw DbError(QStringLiteral("Слишком большой результат запроса"));
        d.offsets.push_back(quint32(d.text.size()));
    };
    switch (b.kind) {
    case Kind::Integer: case Kind::Float: {
        // Eight bytes a cell, as bound: copied whole, NULLs made 0.
        auto copy = [&](auto &out) {
            out.resize(base + n);
            std::memcpy(out.data() + base, buf, n * 8);
            for (SQLULEN i = 0; i < n; ++i)
                if (ind[i] == SQL_NULL_DATA) {
                    out[base + i] = 0;
                    setNull(i);
                }
        };
        static_assert(sizeof(SQLBIGINT) == 8 && sizeof(double) == 8);
        if (b.kind == Kind::Integer)
            copy(d.fixed);
        else
            copy(d.reals);
        break;
    }
    case Kind::Date: case Kind::DateTime: {
        // Each cell's struct as bound, packed (see packDate).
        auto pack = [&](auto bound, auto packed) {
            d.fixed.resize(base + n);
            for (SQLULEN i = 0; i < n; ++i) {
                if (ind[i] == SQL_NULL_DATA) {
                    setNull(i);
                    continue;
                }
                std::memcpy(&bound, buf + size_t(b.width) * i, sizeof bound);
                d.fixed[base + i] = packed(bound);
            }
        };
        if (b.kind == Kind::Date)
            pack(SQL_DATE_STRUCT{}, [](const SQL_DATE_STRUCT &v) { return packDate(v.year, v.month, v.day); });
        else
            pack(SQL_TIMESTAMP_STRUCT{}, [](const SQL_TIMESTAMP_STRUCT &v) {
                return packDateTime(v.year, v.month, v.day, v.hour, v.minute, v.second, int(v.fraction / 1000000));
            });
        break;
    }
    case Kind::Numeric: case Kind::Time: case Kind::Bool: case Kind::Text:
        if (b.cType == SQL_C_CHAR) {
            const SQLLEN cap = b.width - 1;
            for (SQLULEN i = 0; i < n; ++i) {
                const SQLLEN len = ind[i];
                if (len == SQL_NULL_DATA) {
                    setNull(i);
                } else if (len == SQL_NO_TOTAL || len > cap) {
                    if (b.kind == Kind::Text) {
                        const QByteArray whole = wholeText(st, SQLUSMALLINT(c + 1), i).toUtf8();
                        d.text.insert(d.text.end(), whole.constData(), whole.constData() + whole.size());
                    } else {
                        const char *p = buf + size_t(b.width) * i;
                        d.text.insert(d.text.end(), p, p + cap);
                    }
                } else {
                    const char *p = buf + size_t(b.width) * i;
                    d.text.insert(d.text.end(), p, p + len);
                }
                endCell();
            }
            // The driver writes a decimal's point as the workstation's
            // language does (a comma for Russian); the program reads decimal
            // text with a full stop, whatever the language.
            if (b.kind == Kind::Numeric) {
                const char point = *std::localeconv()->decimal_point;
                if (point != '.' && point != 0) {
                    const size_t from = d.offsets[base];
                    std::replace(d.text.begin() + qsizetype(from), d.text.end(), point, '.');
                }
            }
        } else {
            const SQLLEN cap = b.width / SQLLEN(sizeof(SQLWCHAR)) - 1;
            for (SQLULEN i = 0; i < n; ++i) {
                const SQLLEN len = ind[i];
                if (len == SQL_NULL_DATA) {
                    setNull(i);
                    endCell();
                    continue;
                }
                const SQLLEN chars = len == SQL_NO_TOTAL ? cap + 1 : len / SQLLEN(sizeof(SQLWCHAR));
                const QByteArray utf8 = chars > cap
                    ? wholeText(st, SQLUSMALLINT(c + 1), i).toUtf8()
                    : QStringView(reinterpret_cast<const char16_t *>(buf + size_t(b.width) * i), chars).toUtf8();
                d.text.insert(d.text.end(), utf8.constData(), utf8.constData() + utf8.size());
                endCell();
            }
        }
        break;
    }
}

Result fetchOn(SQLHDBC dbc, const QString &sql)
{
    const bool narrow = odbc::narrowText(dbc);
    Stmt st(dbc);
    st.execDirect(sql);

    Result res;
    // A batch may start with statements that return no rows: go to the first
    // result that has columns, and run the rest of the batch to its end.
    SQLSMALLINT ncols = 0;
    for (;;) {
        st.check(SQLNumResultCols(st.h, &ncols));
        if (ncols > 0)
            break;
        const SQLRETURN r = SQLMoreResults(st.h);
        if (r == SQL_NO_DATA)
            return res;
        st.check(r);
    }

    std::vector<Binding> binds(static_cast<size_t>(ncols));
    SQLLEN rowWidth = 0;
    for (SQLSMALLINT c = 0; c < ncols; ++c) {
        SQLULEN size = 0;
        const Column col = describeColumn(st, c, &size);
        Binding &b = binds[size_t(c)];
        b.kind = col.kind;
        switch (col.kind) {
        case Kind::Integer: b.cType = SQL_C_SBIGINT; b.width = sizeof(SQLBIGINT); break;
        case Kind::Float: b.cType = SQL_C_DOUBLE; b.width = sizeof(double); break;
        case Kind::Date: b.cType = SQL_C_TYPE_DATE; b.width = sizeof(SQL_DATE_STRUCT); break;
        case Kind::DateTime: b.cType = SQL_C_TYPE_TIMESTAMP; b.width = sizeof(SQL_TIMESTAMP_STRUCT); break;
        case Kind::Numeric: case Kind::Time: case Kind::Bool:
            b.cType = SQL_C_CHAR; b.width = 72; break;
        case Kind::Text: {
            // A character takes up to four bytes of UTF-8.
            const SQLULEN chars = size == 0 || size > 65535 ? kTextCellBytes : size;
            if (narrow) {
                b.cType = SQL_C_CHAR;
                b.width = SQLLEN(qMin<SQLULEN>(chars * 4, kTextCellBytes) + 1);
            } else {
                b.cType = SQL_C_WCHAR;
                b.width = SQLLEN((qMin<SQLULEN>(chars, kTextCellBytes) + 1) * sizeof(SQLWCHAR));
            }
            break;
        }
        }
        rowWidth += b.width + SQLLEN(sizeof(SQLLEN));
        res.addColumn(col);
    }

    // About 1 MB of buffers per block, at most 1000 rows: small enough that
    // what the driver writes is still in the processor's cache when it is
    // copied out (8 MB blocks opened the item list about 7% slower).
    const SQLLEN perBlock = SQLLEN(1 << 20) / (rowWidth > 0 ? rowWidth : 1);
    Blocks blocks(st, res, SQLULEN(perBlock < 1 ? 1 : (perBlock > 1000 ? 1000 : perBlock)));
    for (SQLSMALLINT c = 0; c < ncols; ++c) {
        Binding &b = binds[size_t(c)];
        b.buffer.reset(new char[size_t(b.width) * blocks.size]);
        b.indicator.reset(new SQLLEN[blocks.size]);
        st.check(SQLBindCol(st.h, SQLUSMALLINT(c + 1), b.cType, b.buffer.get(), b.width, b.indicator.get()));
    }
    while (blocks.next(st)) {
        for (SQLSMALLINT c = 0; c < ncols; ++c)
            appendBlock(res, c, binds[size_t(c)], blocks.fetched, st);
        blocks.taken(res);
        res.endBlock(int(blocks.fetched));
    }
    // Run whatever follows in a batch, so that its errors are not lost.
    SQLRETURN more;
    while ((more = SQLMoreResults(st.h)) != SQL_NO_DATA)
        st.check(more);

    return res;
}

// ------------------------------------------------------------ lists by row

// A list read a cell at a time costs the driver a copy and a conversion of
// every cell: on a list of 20,000 rows of 17 columns that is more than half
// of the read.  A list is therefore asked for each row as one text: its
// columns' text forms joined by a unit separator (U+001F), after a mask of
// the columns that are NULL ("4\x1f12\x1fАО Ромашка\x1f2026-12-01"), which
// the driver hands over as one cell and which is split here into the same
// cells the driver would have given.  The columns' names and kinds come from
// the statement described once (kept per database and statement text).
// Types whose text form the driver would change on its way (zones,
// intervals, arrays...) are read the usual way, and so is a list one of
// whose texts holds the separator itself: its row then has a field too many.
// A column added to a table under a running program is not among the
// columns of a statement described before it ("select *"): the program
// that described it was built without it.

// How a column's text form becomes its cell.
enum class From : quint8 { Integer, Float, Date, DateTime, Time, Text, Bool };

struct RowShape {
    QVector<Column> columns;
    std::vector<From> from;
    bool byRow = false;   // every column's type can be read from the row's text
    QString select;       // the statement asking for the rows' texts
};

constexpr char kSeparator = '\x1f';
constexpr int kMaskBits = 31;       // columns per mask: a whole number of the server's integer
constexpr int kMostByRow = 90;      // the server's function takes at most 100 arguments

// The statement that gives the rows of `sql` (of `ncols` columns) as texts.
// The statement stands fenced in a subquery of its own ("offset 0"), so that
// its columns are worked out once even though the row's text names each twice.
QString rowsAsText(const QString &sql, int ncols)
{
    QStringList masks, fields, names;
    for (int c = 0; c < ncols; ++c) {
        const QString name = QStringLiteral("c%1").arg(c + 1);
        names << name;
        fields << QStringLiteral("q.") + name;
        if (c % kMaskBits == 0)
            masks << QString();
        QString &mask = masks.last();
        if (!mask.isEmpty())
            mask += QLatin1Char('+');
        // The cheapest sum the server makes: one addition a column.
        mask += QStringLiteral("(case when q.%1 is null then %2 else 0 end)").arg(name).arg(1u << (c % kMaskBits));
    }
    return QStringLiteral("select concat_ws(E'\\x1f', %1, %2) from (select * from (%3\n) s offset 0) q(%4)")
        .arg(masks.join(QStringLiteral(", ")), fields.join(QStringLiteral(", ")), sql, names.join(QStringLiteral(", ")));
}

// Described statements, by database and statement text.
std::mutex shapeMutex;
QHash<QString, std::shared_ptr<const RowShape>> shapes;
std::atomic<qint64> readByRow{0};

// `key` is the statement's text under the database it runs on.
std::shared_ptr<const RowShape> describeRows(SQLHDBC dbc, const QString &sql, const QString &key)
{
    {
        const std::lock_guard<std::mutex> lock(shapeMutex);
        const auto it = shapes.constFind(key);
        if (it != shapes.constEnd())
            return *it;
    }
    Stmt st(dbc);
    st.execDirect(QStringLiteral("select * from (") + sql + QStringLiteral("\n) q limit 0"));
    SQLSMALLINT ncols = 0;
    st.check(SQLNumResultCols(st.h, &ncols));
    auto shape = std::make_shared<RowShape>();
    shape->byRow = ncols > 0 && ncols <= kMostByRow;
    shape->select = rowsAsText(sql, ncols);
    for (SQLSMALLINT c = 0; c < ncols; ++c) {
        const Column col = describeColumn(st, c, nullptr);
        SQLWCHAR typeName[64] = {};
        SQLSMALLINT typeLen = 0;
        st.check(SQLColAttributeW(st.h, SQLUSMALLINT(c + 1), SQL_DESC_TYPE_NAME, typeName, sizeof typeName, &typeLen,
                                  nullptr));
        const QString pgType = QString::fromUtf16(reinterpret_cast<const char16_t *>(typeName));
        // The kind the driver reports, and for text and time the type's own
        // name, say whether the row's text gives the cell exactly.
        static const QStringList plainText{QStringLiteral("text"), QStringLiteral("varchar"), QStringLiteral("bpchar"),
                                           QStringLiteral("char"), QStringLiteral("name"),
                                           QStringLiteral("character varying"), QStringLiteral("character")};
        From f = From::Text;
        bool fits = true;
        switch (col.kind) {
        case Kind::Integer: f = From::Integer; break;
        case Kind::Float: f = From::Float; break;
        case Kind::Date: f = From::Date; break;
        case Kind::DateTime:
            f = From::DateTime;
            fits = pgType == QLatin1String("timestamp") || pgType == QLatin1String("timestamp without time zone");
            break;
        case Kind::Time:
            f = From::Time;
            fits = pgType == QLatin1String("time") || pgType == QLatin1String("time without time zone");
            break;
        case Kind::Bool: f = From::Bool; break;
        case Kind::Numeric: f = From::Text; break;
        case Kind::Text:
            if (pgType == QLatin1String("bool"))
                f = From::Bool;
            else
                fits = plainText.contains(pgType);
            break;
        }
        shape->byRow = shape->byRow && fits;
        shape->columns.push_back(col);
        shape->from.push_back(f);
    }
    const std::lock_guard<std::mutex> lock(shapeMutex);
    if (shapes.size() > 512)
        shapes.clear();
    shapes.insert(key, shape);
    return shape;
}

// A row's text that is not as expected: the list is read the usual way.
struct NotARow {};

bool digits(const char *p, int n, int &out)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return false;
        v = v * 10 + (p[i] - '0');
    }
    out = v;
    return true;
}

// A number that is the whole of the field's text.
template <class T>
T wholeNumber(const char *p, size_t n)
{
    T v{};
    const auto r = std::from_chars(p, p + n, v);
    if (r.ec != std::errc() || r.ptr != p + n)
        throw NotARow{};
    return v;
}

// One field's text (unquoted already) appended as the cell of its column.
void appendField(Result &res, int c, From from, const char *p, size_t n)
{
    switch (from) {
    case From::Integer:
        res.appendInteger(c, wholeNumber<qint64>(p, n));
        break;
    case From::Float:
        res.appendReal(c, wholeNumber<double>(p, n));
        break;
    case From::Date: {
        int y = 0, m = 0, d = 0;
        if (n != 10 || p[4] != '-' || p[7] != '-' || !digits(p, 4, y) || !digits(p + 5, 2, m) || !digits(p + 8, 2, d))
            throw NotARow{};
        res.appendPacked(c, packDate(y, m, d));
        break;
    }
    case From::DateTime: {
        int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0, ms = 0;
        if (n < 19 || p[4] != '-' || p[7] != '-' || p[10] != ' ' || p[13] != ':' || p[16] != ':'
            || !digits(p, 4, y) || !digits(p + 5, 2, mo) || !digits(p + 8, 2, d) || !digits(p + 11, 2, h)
            || !digits(p + 14, 2, mi) || !digits(p + 17, 2, sec))
            throw NotARow{};
        if (n > 19) {
            // Fractions of a second: the milliseconds, the rest cut off.
            if (p[19] != '.' || n > 26)
                throw NotARow{};
            int frac = 0;
            const int have = int(n) - 20;
            if (have < 1 || !digits(p + 20, have, frac))
                throw NotARow{};
            for (int i = have; i < 6; ++i)
                frac *= 10;
            ms = frac / 1000;
        }
        res.appendPacked(c, packDateTime(y, mo, d, h, mi, sec, ms));
        break;
    }
    case From::Time:
        // Whole seconds only; anything else is read the usual way.
        if (n != 8 || p[2] != ':' || p[5] != ':')
            throw NotARow{};
        res.appendText(c, p, qsizetype(n));
        break;
    case From::Bool:
        if (n != 1 || (*p != 't' && *p != 'f'))
            throw NotARow{};
        res.appendText(c, *p == 't' ? "1" : "0", 1);
        break;
    case From::Text:
        res.appendText(c, p, qsizetype(n));
        break;
    }
}

// A row's text split into its cells: the masks of NULL columns, then the
// text of every other column, all parted by the separator.
void appendRow(Result &res, const RowShape &shape, const char *p, size_t n)
{
    const char *at = p, *const end = p + n;
    bool left = true;   // a field is still to come
    const auto next = [&](const char *&text, size_t &len) {
        if (!left)
            throw NotARow{};
        const void *stop = std::memchr(at, kSeparator, size_t(end - at));
        text = at;
        if (stop) {
            len = size_t(static_cast<const char *>(stop) - at);
            at += len + 1;
        } else {
            len = size_t(end - at);
            at = end;
            left = false;
        }
    };
    const int ncols = int(shape.from.size());
    quint32 masks[(kMostByRow + kMaskBits - 1) / kMaskBits] = {};
    const char *text = nullptr;
    size_t len = 0;
    for (int m = 0; m * kMaskBits < ncols; ++m) {
        next(text, len);
        masks[m] = wholeNumber<quint32>(text, len);
    }
    for (int c = 0; c < ncols; ++c) {
        if (masks[c / kMaskBits] >> (c % kMaskBits) & 1u) {
            res.appendNull(c);
            continue;
        }
        next(text, len);
        appendField(res, c, shape.from[size_t(c)], text, len);
    }
    if (left)
        throw NotARow{};
}

// One block's row texts, taken out of the driver's buffers.
struct RowTexts {
    std::string bytes;
    std::vector<size_t> ends;   // row i is bytes[ends[i - 1], ends[i])
};

// The block just fetched as row texts; NotARow for a row that is NULL.
void takeBlock(const Stmt &st, SQLULEN fetched, const char *buffer, SQLLEN width, const SQLLEN *indicator,
               RowTexts &rows)
{
    for (SQLULEN i = 0; i < fetched; ++i) {
        const SQLLEN len = indicator[i];
        if (len == SQL_NULL_DATA)
            throw NotARow{};
        if (len == SQL_NO_TOTAL || len >= width) {
            const QByteArray whole = wholeText(st, 1, i).toUtf8();
            rows.bytes.append(whole.constData(), size_t(whole.size()));
        } else {
            rows.bytes.append(buffer + size_t(width) * i, size_t(len));
        }
        rows.ends.push_back(rows.bytes.size());
    }
}

void appendRows(Result &res, const RowShape &shape, const RowTexts &rows)
{
    size_t from = 0;
    for (const size_t end : rows.ends) {
        appendRow(res, shape, rows.bytes.data() + from, end - from);
        res.endBlock(1);
        from = end;
    }
}

// A long list's rows are split on a thread of their own while the driver
// hands over the next blocks: the two take about as long, and the server,
// done with the statement by then, leaves a core free.
constexpr SQLLEN kSplitApartFrom = 4096;   // rows

// The list read row by row as text; NotARow when a row is not as described.
Result fetchByRow(SQLHDBC dbc, const RowShape &shape)
{
    Stmt st(dbc);
    st.execDirect(shape.select);
    SQLSMALLINT ncols = 0;
    st.check(SQLNumResultCols(st.h, &ncols));
    if (ncols != 1)
        throw NotARow{};
    Result res;
    for (const Column &col : shape.columns)
        res.addColumn(col);
    constexpr SQLLEN width = SQLLEN(kTextCellBytes) + 1;
    Blocks blocks(st, res, 128);
    std::unique_ptr<char[]> buffer(new char[size_t(width) * blocks.size]);
    std::unique_ptr<SQLLEN[]> indicator(new SQLLEN[blocks.size]);
    st.check(SQLBindCol(st.h, 1, SQL_C_CHAR, buffer.get(), width, indicator.get()));
    const auto readHere = [&] {
        RowTexts rows;
        while (blocks.next(st)) {
            rows.bytes.clear();
            rows.ends.clear();
            takeBlock(st, blocks.fetched, buffer.get(), width, indicator.get(), rows);
            appendRows(res, shape, rows);
            blocks.taken(res);
        }
        return std::move(res);
    };
    if (blocks.total < kSplitApartFrom)
        return readHere();
    // The splitting thread has the result to itself until it is joined.
    std::mutex lock;
    std::condition_variable ready;
    std::deque<RowTexts> queue;
    bool lastGiven = false;
    std::atomic<bool> failed{false};
    std::exception_ptr failure;
    const qsizetype total = qsizetype(blocks.total);
    std::thread splitter;
    const auto split = [&] {
        try {
            bool first = true;
            for (;;) {
                RowTexts rows;
                {
                    std::unique_lock<std::mutex> hold(lock);
                    ready.wait(hold, [&] { return !queue.empty() || lastGiven; });
                    if (queue.empty())
                        return;
                    rows = std::move(queue.front());
                    queue.pop_front();
                }
                appendRows(res, shape, rows);
                // After the first block the text of the rest is about as long.
                if (first && total > qsizetype(rows.ends.size()))
                    res.reserveTextFor(total);
                first = false;
            }
        } catch (...) {
            failure = std::current_exception();
            failed = true;
        }
    };
    try {
        splitter = std::thread(split);
    } catch (const std::system_error &) {
        return readHere();
    }
    // Joined when the last block is given, or on the way out of a failure.
    const auto join = [&] {
        if (!splitter.joinable())
            return;
        {
            const std::lock_guard<std::mutex> hold(lock);
            lastGiven = true;
        }
        ready.notify_one();
        splitter.join();
    };
    const auto joinedAtLast = qScopeGuard(join);
    while (!failed && blocks.next(st)) {
        RowTexts rows;
        rows.bytes.reserve(size_t(blocks.fetched) * 128);
        rows.ends.reserve(size_t(blocks.fetched));
        takeBlock(st, blocks.fetched, buffer.get(), width, indicator.get(), rows);
        {
            const std::lock_guard<std::mutex> hold(lock);
            queue.push_back(std::move(rows));
        }
        ready.notify_one();
    }
    join();
    if (failure)
        std::rethrow_exception(failure);
    return res;
}

// Whether a statement can stand inside another as its subquery: one plain
// select, with nothing after it that the wrapping could change (no second
// statement, no comment that would swallow the closing bracket).
bool readableByRow(const QString &sql)
{
    const QString head = sql.trimmed().left(5).toLower();
    if (!head.startsWith(QLatin1String("selec")) && !head.startsWith(QLatin1String("with")))
        return false;
    return !sql.contains(QLatin1Char(';')) && !sql.contains(QLatin1String("--")) && !sql.contains(QLatin1String("/*"));
}

Result listOn(SQLHDBC dbc, const QString &sql, const QString &key)
{
    if (!odbc::narrowText(dbc) || !readableByRow(sql))
        return fetchOn(dbc, sql);
    std::shared_ptr<const RowShape> shape;
    try {
        shape = describeRows(dbc, sql, key);
    } catch (const DbError &e) {
        if (e.connectionLost())
            throw;
        // The statement as it stands says what is wrong with it.
        return fetchOn(dbc, sql);
    }
    if (!shape->byRow)
        return fetchOn(dbc, sql);
    try {
        Result res = fetchByRow(dbc, *shape);
        ++readByRow;
        return res;
    } catch (const NotARow &) {
        // Its values do not fit the row's text (or its columns changed under
        // a running program): from now on it is read the usual way only,
        // not twice at every read.
        {
            auto usual = std::make_shared<RowShape>(*shape);
            usual->byRow = false;
            const std::lock_guard<std::mutex> lock(shapeMutex);
            shapes.insert(key, usual);
        }
        return fetchOn(dbc, sql);
    } catch (const DbError &e) {
        // The statement stood described, so a statement the server refuses
        // (a column dropped under a running program: the rows' statement
        // names one too many) is the description's fault: it is described
        // anew next time, and read the usual way now.  Anything else (a lost
        // connection, a timeout, a lock) is the statement's own.
        const QString cls = e.sqlState().left(2);
        if (e.connectionLost() || (cls != QLatin1String("42") && cls != QLatin1String("0A") && cls != QLatin1String("54")))
            throw;
        {
            const std::lock_guard<std::mutex> lock(shapeMutex);
            shapes.remove(key);
        }
        return fetchOn(dbc, sql);
    }
}

qint64 executeOn(SQLHDBC dbc, const QString &sql)
{
    Stmt st(dbc);
    st.execDirect(sql);
    SQLLEN count = -1;
    SQLRowCount(st.h, &count);
    SQLRETURN more;
    while ((more = SQLMoreResults(st.h)) != SQL_NO_DATA) {
        st.check(more);
        SQLRowCount(st.h, &count);
    }
    return qint64(count);
}

} // namespace

namespace {
std::function<void(const QString &)> g_fetchObserver;
}

void setFetchObserver(std::function<void(const QString &)> observer) { g_fetchObserver = std::move(observer); }

Result fetchAll(QSqlDatabase &db, const QString &sql)
{
    if (g_fetchObserver)
        g_fetchObserver(sql);
    return odbc::run(db, [&](SQLHDBC dbc) { return fetchOn(dbc, sql); });
}

Result fetchList(QSqlDatabase &db, const QString &sql)
{
    if (g_fetchObserver)
        g_fetchObserver(sql);
    // Inside a transaction a failed wrapping would spoil the transaction:
    // there the list is read the usual way.
    if (odbc::transactionDepth(db) > 0)
        return odbc::run(db, [&](SQLHDBC dbc) { return fetchOn(dbc, sql); });
    // A statement's columns are kept per database: two databases of one
    // program (the tests') may differ.
    const QString key = db.databaseName() + QChar(0) + sql;
    return odbc::run(db, [&](SQLHDBC dbc) { return listOn(dbc, sql, key); });
}

qint64 listsReadByRow() { return readByRow.load(); }

qint64 execute(QSqlDatabase &db, const QString &sql)
{
    return odbc::run(db, [&](SQLHDBC dbc) { return executeOn(dbc, sql); });
}

} // namespace zdb
