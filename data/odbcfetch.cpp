// Fetching results on the connection's own ODBC handle.  Qt's ODBC plugin reads
// every cell with several SQLGetData calls; binding the columns and fetching a
// block of rows per call is several times faster on large lists.
#include "data/dataset.h"
#include "data/odbchandle.h"

#include <QSqlDatabase>
#include <QSqlDriver>

#include <QHash>

#include <cstring>
#include <limits>
#include <mutex>
#include <vector>
#include <QRegularExpression>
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
    case Kind::Date: {
        d.fixed.resize(base + n);
        for (SQLULEN i = 0; i < n; ++i) {
            if (ind[i] == SQL_NULL_DATA) {
                setNull(i);
                continue;
            }
            SQL_DATE_STRUCT v;
            std::memcpy(&v, buf + size_t(b.width) * i, sizeof v);
            d.fixed[base + i] = packDate(v.year, v.month, v.day);
        }
        break;
    }
    case Kind::DateTime: {
        d.fixed.resize(base + n);
        for (SQLULEN i = 0; i < n; ++i) {
            if (ind[i] == SQL_NULL_DATA) {
                setNull(i);
                continue;
            }
            SQL_TIMESTAMP_STRUCT v;
            std::memcpy(&v, buf + size_t(b.width) * i, sizeof v);
            d.fixed[base + i] = packDateTime(v.year, v.month, v.day, v.hour, v.minute, v.second,
                                             int(v.fraction / 1000000));
        }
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
        SQLWCHAR name[256];
        SQLSMALLINT nameLen = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        st.check(SQLDescribeColW(st.h, SQLUSMALLINT(c + 1), name, 256, &nameLen, &type, &size, &digits, &nullable));
        Column col;
        col.name = QString::fromUtf16(reinterpret_cast<const char16_t *>(name), qMin<SQLSMALLINT>(nameLen, 255));
        col.kind = kindOf(type);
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

    // The driver has read the whole result already and says how many rows
    // it has (-1 when it cannot): the storage is made that big at once, and
    // the buffers no bigger than the rows need.  About 1 MB of buffers per
    // block, at most 1000 rows: small enough that what the driver writes is
    // still in the processor's cache when it is copied out (8 MB blocks
    // opened the item list about 7% slower).
    SQLLEN total = -1;
    if (!SQL_SUCCEEDED(SQLRowCount(st.h, &total)))
        total = -1;
    const SQLLEN perBlock = SQLLEN(1 << 20) / (rowWidth > 0 ? rowWidth : 1);
    SQLULEN block = SQLULEN(perBlock < 1 ? 1 : (perBlock > 1000 ? 1000 : perBlock));
    if (total >= 0 && SQLULEN(total) < block)
        block = SQLULEN(qMax<SQLLEN>(total, 1));
    if (total > 0)
        res.reserve(qsizetype(total));
    st.check(SQLSetStmtAttr(st.h, SQL_ATTR_ROW_BIND_TYPE, SQLPOINTER(SQL_BIND_BY_COLUMN), 0));
    st.check(SQLSetStmtAttr(st.h, SQL_ATTR_ROW_ARRAY_SIZE, SQLPOINTER(block), 0));
    SQLULEN fetched = 0;
    st.check(SQLSetStmtAttr(st.h, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0));
    for (SQLSMALLINT c = 0; c < ncols; ++c) {
        Binding &b = binds[size_t(c)];
        b.buffer.reset(new char[size_t(b.width) * block]);
        b.indicator.reset(new SQLLEN[block]);
        st.check(SQLBindCol(st.h, SQLUSMALLINT(c + 1), b.cType, b.buffer.get(), b.width, b.indicator.get()));
    }

    qsizetype rowsSoFar = 0;
    for (;;) {
        const SQLRETURN r = SQLFetchScroll(st.h, SQL_FETCH_NEXT, 0);
        if (r == SQL_NO_DATA)
            break;
        st.check(r);
        for (SQLSMALLINT c = 0; c < ncols; ++c)
            appendBlock(res, c, binds[size_t(c)], fetched, st);
        // After the first block the text of the rest is about as long.
        if (rowsSoFar == 0 && total > qsizetype(fetched) && fetched > 0)
            res.reserveTextFor(qsizetype(total));
        rowsSoFar += qsizetype(fetched);
        res.endBlock(int(fetched));
    }
    // Run whatever follows in a batch, so that its errors are not lost.
    SQLRETURN more;
    while ((more = SQLMoreResults(st.h)) != SQL_NO_DATA)
        st.check(more);

    return res;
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

qint64 execute(QSqlDatabase &db, const QString &sql)
{
    return odbc::run(db, [&](SQLHDBC dbc) { return executeOn(dbc, sql); });
}

} // namespace zdb
