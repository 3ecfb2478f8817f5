#include "data/filterexpr.h"

#include <QCollator>
#include <QHash>
#include <string>
#include <QLocale>
#include <algorithm>
#include <charconv>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace zdb {

namespace {

enum class Tok { Ident, String, Number, Op, LParen, RParen, And, Or, Not, Like, End };

struct Token {
    Tok type;
    QString text;
};

QVector<Token> tokenize(const QString &s)
{
    QVector<Token> out;
    int i = 0;
    const int n = s.size();
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) { ++i; continue; }
        if (c == QLatin1Char('(')) { out.push_back({Tok::LParen, QStringLiteral("(")}); ++i; continue; }
        if (c == QLatin1Char(')')) { out.push_back({Tok::RParen, QStringLiteral(")")}); ++i; continue; }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('#')) {
            const QChar q = c;
            QString v;
            ++i;
            while (i < n) {
                if (s[i] == q) {
                    if (i + 1 < n && s[i + 1] == q) { v += q; i += 2; continue; }
                    break;
                }
                v += s[i++];
            }
            if (i >= n)
                throw DbError(QStringLiteral("Незакрытая строка в условии фильтра: %1").arg(s));
            ++i;
            out.push_back({Tok::String, v});
            continue;
        }
        if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('=') || c == QLatin1Char('!')) {
            QString op(c);
            if (i + 1 < n && (s[i + 1] == QLatin1Char('=') || (c == QLatin1Char('<') && s[i + 1] == QLatin1Char('>')))) {
                op += s[i + 1];
                ++i;
            }
            ++i;
            if (op == QLatin1String("!="))
                op = QStringLiteral("<>");
            out.push_back({Tok::Op, op});
            continue;
        }
        if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('.')) && i + 1 < n && s[i + 1].isDigit())) {
            QString v(c);
            ++i;
            while (i < n && (s[i].isDigit() || s[i] == QLatin1Char('.')))
                v += s[i++];
            out.push_back({Tok::Number, v});
            continue;
        }
        if (c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('[')) {
            QString v;
            if (c == QLatin1Char('[')) {
                ++i;
                while (i < n && s[i] != QLatin1Char(']'))
                    v += s[i++];
                ++i;
                out.push_back({Tok::Ident, v});
                continue;
            }
            while (i < n && (s[i].isLetterOrNumber() || s[i] == QLatin1Char('_') || s[i] == QLatin1Char('.')))
                v += s[i++];
            const QString low = v.toLower();
            if (low == QLatin1String("and")) out.push_back({Tok::And, v});
            else if (low == QLatin1String("or")) out.push_back({Tok::Or, v});
            else if (low == QLatin1String("not")) out.push_back({Tok::Not, v});
            else if (low == QLatin1String("like")) out.push_back({Tok::Like, v});
            else out.push_back({Tok::Ident, v});
            continue;
        }
        throw DbError(QStringLiteral("Непонятный знак \"%1\" в условии фильтра: %2").arg(c).arg(s));
    }
    out.push_back({Tok::End, QString()});
    return out;
}

// The key a search compares by: lower case, and "ё" as "е", as the server's
// Russian sort does.  Plain and Cyrillic letters take the quick way.
inline char16_t foldChar(char16_t c)
{
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? char16_t(c + 0x20) : c;
    if (c >= 0x410 && c <= 0x42F)
        return char16_t(c + 0x20);
    if (c == 0x401 || c == 0x451)
        return 0x435;
    if (c >= 0x430 && c <= 0x44F)
        return c;
    if (c >= 0x400 && c <= 0x40F)
        return char16_t(c + 0x50);
    return char16_t(QChar::toLower(char32_t(c)));
}

inline char32_t foldCode(char32_t c) { return c <= 0xFFFF ? char32_t(foldChar(char16_t(c))) : c; }

// The next character of UTF-8 text; a byte that starts no character counts
// as one character of its own.
inline char32_t nextCode(const uchar *&p, const uchar *end)
{
    const uchar c = *p;
    if (c < 0x80) {
        ++p;
        return c;
    }
    if ((c & 0xE0) == 0xC0 && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
        const char32_t r = (char32_t(c & 0x1F) << 6) | char32_t(p[1] & 0x3F);
        p += 2;
        return r;
    }
    if ((c & 0xF0) == 0xE0 && end - p >= 3 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
        const char32_t r = (char32_t(c & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | char32_t(p[2] & 0x3F);
        p += 3;
        return r;
    }
    if ((c & 0xF8) == 0xF0 && end - p >= 4 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80 && (p[3] & 0xC0) == 0x80) {
        const char32_t r = (char32_t(c & 0x07) << 18) | (char32_t(p[1] & 0x3F) << 12) | (char32_t(p[2] & 0x3F) << 6)
            | char32_t(p[3] & 0x3F);
        p += 4;
        return r;
    }
    ++p;
    return 0xFFFD;
}

// A like pattern: % (or *) any run of characters, _ one character, a
// backslash takes the character after it as it stands; no case, and "ё"
// matches "е".  It reads the cells' UTF-8 as it stands and allocates
// nothing, so a search over a long list stays quick.
struct LikePattern {
    static constexpr char32_t AnyOne = 0x110000;   // beyond every character: the _ of the pattern
    QVector<std::u32string> parts;   // folded pieces between % signs
    QVector<bool> wild;              // the piece holds a _
    bool anchoredStart = true;
    bool anchoredEnd = true;

    explicit LikePattern(const QString &pat)
    {
        const QList<uint> codes = pat.toUcs4();
        const qsizetype n = codes.size();
        std::u32string piece;
        bool pieceWild = false;
        const auto endPiece = [&] {
            if (!piece.empty()) {
                parts.push_back(piece);
                wild.push_back(pieceWild);
            }
            piece.clear();
            pieceWild = false;
        };
        for (qsizetype i = 0; i < n; ++i) {
            const char32_t c = codes[i];
            if (c == U'\\' && i + 1 < n) {
                piece.push_back(foldCode(codes[++i]));
            } else if (c == U'%' || c == U'*') {
                if (parts.isEmpty() && piece.empty())
                    anchoredStart = false;
                if (i == n - 1)
                    anchoredEnd = false;
                endPiece();
            } else if (c == U'_') {
                piece.push_back(AnyOne);
                pieceWild = true;
            } else {
                piece.push_back(foldCode(c));
            }
        }
        endPiece();
    }

    // The end of piece k when it stands at t, else nullptr.
    const uchar *pieceAt(const uchar *t, const uchar *end, int k) const
    {
        const std::u32string &piece = parts[k];
        if (!wild[k]) {
            for (char32_t pc : piece) {
                if (t >= end || foldCode(nextCode(t, end)) != pc)
                    return nullptr;
            }
            return t;
        }
        for (char32_t pc : piece) {
            if (t >= end)
                return nullptr;
            const char32_t c = nextCode(t, end);
            if (pc != AnyOne && foldCode(c) != pc)
                return nullptr;
        }
        return t;
    }

    // The end of the first piece k at or after from, else nullptr.
    const uchar *findPiece(const uchar *from, const uchar *end, int k) const
    {
        const char32_t first = parts[k].front();
        const bool anyFirst = first == AnyOne;
        for (const uchar *at = from; at < end;) {
            const uchar *next = at;
            const char32_t c = nextCode(next, end);
            if (anyFirst || foldCode(c) == first) {
                if (const uchar *e = pieceAt(at, end, k))
                    return e;
            }
            at = next;
        }
        return nullptr;
    }

    bool matches(QByteArrayView text) const
    {
        const uchar *begin = reinterpret_cast<const uchar *>(text.data());
        const uchar *end = begin + text.size();
        if (parts.isEmpty())
            return !(anchoredStart && anchoredEnd) || begin == end;
        const uchar *pos = begin;
        const int last = int(parts.size()) - 1;
        for (int k = 0; k <= last; ++k) {
            if (k == 0 && anchoredStart) {
                pos = pieceAt(begin, end, k);
                if (!pos)
                    return false;
                if (k == last && anchoredEnd && pos != end)
                    return false;
            } else if (k == last && anchoredEnd) {
                // The last piece ends the text: it starts as many characters
                // before the end as it has.
                const uchar *at = end;
                for (size_t i = 0; i < parts[k].size(); ++i) {
                    if (at == begin)
                        return false;
                    --at;
                    while (at > begin && (*at & 0xC0) == 0x80)
                        --at;
                }
                if (at < pos || pieceAt(at, end, k) != end)
                    return false;
                pos = end;
            } else {
                pos = findPiece(pos, end, k);
                if (!pos)
                    return false;
            }
        }
        return true;
    }
};

bool toNumber(const QVariant &v, double *out)
{
    if (!v.isValid() || v.isNull())
        return false;
    bool ok = false;
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::Double) {
        *out = v.toDouble();
        return true;
    }
    const QString s = v.toString().trimmed();
    *out = s.toDouble(&ok);
    if (!ok) {
        QString t = s;
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        *out = t.toDouble(&ok);
    }
    return ok;
}

QString cellText(const QVariant &v, Kind kind)
{
    if (!v.isValid() || v.isNull())
        return QString();
    switch (kind) {
    case Kind::Date: return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case Kind::DateTime: return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    default: return v.toString();
    }
}

} // namespace

// What sorting and filtering made of a column, kept with the snapshot.
struct ColumnData::Keys {
    bool numbersMade = false;
    std::vector<double> numbers;        // the cell as a number (see toNumber)
    std::vector<quint8> isNumber;
    bool ranksMade = false;
    std::vector<int> ranks;             // text: its place in the Russian order (equal text, equal place)
};

namespace {

ColumnData::Keys &keysOf(const ColumnData &d)
{
    if (!d.keys)
        d.keys = std::make_shared<ColumnData::Keys>();
    return *d.keys;
}

// Every cell of the column as a number, when it reads as one.
const ColumnData::Keys &numberKeys(const Result &res, int column)
{
    const ColumnData &d = res.data(column);
    ColumnData::Keys &k = keysOf(d);
    if (k.numbersMade)
        return k;
    const int n = res.rowCount();
    k.numbers.assign(size_t(n), 0.0);
    k.isNumber.assign(size_t(n), 0);
    for (int r = 0; r < n; ++r) {
        if (res.isNull(r, column))
            continue;
        double v = 0;
        bool ok = false;
        switch (d.kind) {
        case Kind::Integer: v = double(d.fixed[size_t(r)]); ok = true; break;
        case Kind::Float: v = d.reals[size_t(r)]; ok = true; break;
        case Kind::Date: case Kind::DateTime: break;
        default: {
            const QByteArrayView b = res.bytes(r, column);
            if (b == "0") { ok = true; break; }
            if (b == "1") { v = 1; ok = true; break; }
            // Decimal text as the server writes it ("-12.500000") is read
            // as it stands; anything else goes the general way.
            const char *end = b.data() + b.size();
            const auto [stop, error] = std::from_chars(b.data(), end, v, std::chars_format::fixed);
            if (error == std::errc() && stop == end && b.size() > 0) {
                ok = true;
                break;
            }
            ok = toNumber(QString::fromUtf8(b), &v);
            break;
        }
        }
        k.numbers[size_t(r)] = v;
        k.isNumber[size_t(r)] = ok;
    }
    k.numbersMade = true;
    return k;
}

// Runs work(begin, end) over [0, count) cut into slices, one per core (at
// most four, none smaller than least), the caller's thread taking the first:
// for work that reads shared data and writes only its own slice.  A thread
// that cannot be started leaves its slice to the caller; what a slice throws
// is thrown here once every slice has ended.  Gives the slices' ends, in order.
template <class Work>
std::vector<size_t> onEveryCore(size_t count, size_t least, const Work &work)
{
    const size_t cores = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
    const size_t slices = std::clamp<size_t>(count / std::max<size_t>(least, 1), 1, cores);
    const size_t step = (count + slices - 1) / slices;
    std::vector<size_t> ends;
    for (size_t b = 0; b < count || ends.empty(); b += step)
        ends.push_back(std::min(count, b + step));
    std::vector<std::exception_ptr> failed(ends.size());
    const auto run = [&](size_t s) {
        try {
            work(s == 0 ? 0 : ends[s - 1], ends[s]);
        } catch (...) {
            failed[s] = std::current_exception();
        }
    };
    std::vector<std::thread> others;
    std::vector<size_t> leftOver;
    for (size_t s = 1; s < ends.size(); ++s) {
        try {
            others.emplace_back(run, s);
        } catch (const std::system_error &) {
            leftOver.push_back(s);
        }
    }
    run(0);
    for (const size_t s : leftOver)
        run(s);
    for (std::thread &t : others)
        t.join();
    for (const std::exception_ptr &e : failed)
        if (e)
            std::rethrow_exception(e);
    return ends;
}

// The places of the long text columns sorted lately (32 MB of them at most,
// the longest unused forgotten first), kept with a copy of the column they
// were made of: a list opened again with those texts unchanged (the same
// rows in the same order, as when nothing was changed since) takes its
// places as they were instead of keying every text again.
struct RememberedRanks {
    QString collation;
    std::vector<char> text;
    std::vector<quint32> offsets;
    std::vector<quint8> nulls;
    std::vector<int> ranks;
};
constexpr size_t kRememberFrom = 1000;          // rows; shorter columns sort in no time
constexpr size_t kRememberedMost = 32u << 20;   // bytes kept for all of them
std::mutex rememberedMutex;
std::vector<std::shared_ptr<const RememberedRanks>> remembered;   // the latest used last

size_t bytesOf(const RememberedRanks &r)
{
    return r.text.size() + r.offsets.size() * sizeof(quint32) + r.nulls.size() + r.ranks.size() * sizeof(int);
}

QString collationOf(const QCollator &collator)
{
    return QStringLiteral("%1/%2%3%4").arg(collator.locale().name()).arg(int(collator.caseSensitivity()))
        .arg(int(collator.numericMode())).arg(int(collator.ignorePunctuation()));
}

bool rememberedFor(const ColumnData &d, const QString &collation, std::vector<int> &ranks)
{
    if (d.offsets.size() <= kRememberFrom)
        return false;
    const std::lock_guard<std::mutex> lock(rememberedMutex);
    for (auto it = remembered.rbegin(); it != remembered.rend(); ++it) {
        const RememberedRanks &r = **it;
        if (r.collation == collation && r.offsets == d.offsets && r.nulls == d.nulls && r.text == d.text) {
            ranks = r.ranks;
            // Used again: the last to be forgotten.
            std::rotate(it.base() - 1, it.base(), remembered.end());
            return true;
        }
    }
    return false;
}

void remember(const ColumnData &d, const QString &collation, const std::vector<int> &ranks)
{
    if (d.offsets.size() <= kRememberFrom)
        return;
    auto r = std::make_shared<RememberedRanks>(RememberedRanks{collation, d.text, d.offsets, d.nulls, ranks});
    if (bytesOf(*r) > kRememberedMost / 4)
        return;
    const std::lock_guard<std::mutex> lock(rememberedMutex);
    size_t total = bytesOf(*r);
    for (const auto &kept : remembered)
        total += bytesOf(*kept);
    // The longest unused are forgotten first.
    auto keep = remembered.begin();
    while (total > kRememberedMost && keep != remembered.end())
        total -= bytesOf(**keep++);
    remembered.erase(remembered.begin(), keep);
    remembered.push_back(std::move(r));
}

// Every text cell's place in the order a Russian reader expects: the texts
// get their collation keys (each distinct text once, where texts repeat), on
// every core, are sorted by them, and texts the collation finds equal share a
// place.
const std::vector<int> &textRanks(const Result &res, int column, const QCollator &collator)
{
    const ColumnData &d = res.data(column);
    ColumnData::Keys &k = keysOf(d);
    if (k.ranksMade)
        return k.ranks;
    const QString collation = collationOf(collator);
    if (rememberedFor(d, collation, k.ranks)) {
        k.ranksMade = true;
        return k.ranks;
    }
    const int n = res.rowCount();
    // Texts are looked up to be keyed once each, unless the first rows show
    // they hardly repeat (names, marks): then the lookup would cost more than
    // it saves, and equal texts still come out with one place.
    constexpr int probe = 4096;
    QHash<QByteArrayView, int> distinct;
    distinct.reserve(std::min(n, probe * 4));
    std::vector<QByteArrayView> values;
    values.reserve(size_t(n));
    std::vector<int> slot(size_t(n), -1);
    bool lookUp = true;
    int seen = 0;
    for (int r = 0; r < n; ++r) {
        if (res.isNull(r, column))
            continue;
        const QByteArrayView text = res.bytes(r, column);
        if (++seen == probe && values.size() * 10 >= size_t(probe) * 9)
            lookUp = false;
        if (!lookUp) {
            slot[size_t(r)] = int(values.size());
            values.push_back(text);
            continue;
        }
        auto it = distinct.constFind(text);
        if (it == distinct.constEnd()) {
            it = distinct.insert(text, int(values.size()));
            values.push_back(text);
        }
        slot[size_t(r)] = it.value();
    }
    const size_t count = values.size();
    std::vector<std::optional<QCollatorSortKey>> made(count);
    std::vector<int> order(count);
    const auto less = [&](int a, int b) { return made[size_t(a)]->compare(*made[size_t(b)]) < 0; };
    // A collator is not shared between threads: each slice makes its own.
    const std::vector<size_t> ends = onEveryCore(count, 2000, [&](size_t begin, size_t end) {
        QCollator own(collator.locale());
        own.setCaseSensitivity(collator.caseSensitivity());
        own.setNumericMode(collator.numericMode());
        own.setIgnorePunctuation(collator.ignorePunctuation());
        for (size_t i = begin; i < end; ++i) {
            made[i].emplace(own.sortKey(QString::fromUtf8(values[i])));
            order[i] = int(i);
        }
        std::sort(order.begin() + qsizetype(begin), order.begin() + qsizetype(end), less);
    });
    for (size_t i = 0; i + 1 < ends.size(); ++i)
        std::inplace_merge(order.begin(), order.begin() + qsizetype(ends[i]), order.begin() + qsizetype(ends[i + 1]), less);
    std::vector<int> rankOf(count);
    int rank = 0;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0 && made[size_t(order[i - 1])]->compare(*made[size_t(order[i])]) != 0)
            ++rank;
        rankOf[size_t(order[i])] = rank;
    }
    k.ranks.assign(size_t(n), -1);
    for (int r = 0; r < n; ++r)
        if (slot[size_t(r)] >= 0)
            k.ranks[size_t(r)] = rankOf[size_t(slot[size_t(r)])];
    k.ranksMade = true;
    remember(d, collation, k.ranks);
    return k.ranks;
}

} // namespace

struct FilterNode {
    enum Type { And, Or, Not, Compare, Like, True } type = True;
    enum Op { Eq, Ne, Lt, Gt, Le, Ge, Unknown };
    std::unique_ptr<FilterNode> left, right;
    int column = -1;
    Kind kind = Kind::Text;
    Op op = Unknown;
    QString text;      // literal as written
    QDate date;        // the literal as a date, for date columns
    double num = 0;
    bool numeric = false;
    std::unique_ptr<LikePattern> like;

    bool eval(const Result &res, int row) const
    {
        switch (type) {
        case True: return true;
        case And: return left->eval(res, row) && right->eval(res, row);
        case Or: return left->eval(res, row) || right->eval(res, row);
        case Not: return !left->eval(res, row);
        case Like: {
            if (res.isNull(row, column))
                return false;
            if (res.data(column).isText())
                return like->matches(res.bytes(row, column));
            return like->matches(cellText(res.value(row, column), kind).toUtf8());
        }
        case Compare: {
            // NULL equals nothing; only "<>" of a present value holds.
            if (res.isNull(row, column))
                return false;
            int c = 0;
            const ColumnData::Keys *numbers = numeric ? &numberKeys(res, column) : nullptr;
            if (numbers && numbers->isNumber[size_t(row)]) {
                const double d = numbers->numbers[size_t(row)];
                c = d < num ? -1 : (d > num ? 1 : 0);
            } else if (kind == Kind::Date || kind == Kind::DateTime) {
                const qint64 p = res.data(column).fixed[size_t(row)];
                const QDate mine = kind == Kind::Date ? unpackDate(p) : unpackDate(p >> 27);
                c = mine < date ? -1 : (mine > date ? 1 : 0);
            } else {
                c = QString::compare(cellText(res.value(row, column), kind), text, Qt::CaseInsensitive);
            }
            switch (op) {
            case Eq: return c == 0;
            case Ne: return c != 0;
            case Lt: return c < 0;
            case Gt: return c > 0;
            case Le: return c <= 0;
            case Ge: return c >= 0;
            case Unknown: return false;
            }
            return false;
        }
        }
        return false;
    }
};

namespace {

class Parser {
public:
    Parser(const QString &text, const QVector<Column> &cols) : m_text(text), m_cols(cols), m_toks(tokenize(text)) {}

    std::unique_ptr<FilterNode> parse()
    {
        if (m_toks.size() == 1)
            return std::make_unique<FilterNode>();
        auto n = orExpr();
        if (peek().type != Tok::End)
            fail();
        return n;
    }

private:
    const Token &peek() const { return m_toks[m_pos]; }
    Token take() { return m_toks[m_pos++]; }
    [[noreturn]] void fail() const
    {
        throw DbError(QStringLiteral("Неверное условие фильтра: %1").arg(m_text));
    }

    std::unique_ptr<FilterNode> orExpr()
    {
        auto l = andExpr();
        while (peek().type == Tok::Or) {
            take();
            auto n = std::make_unique<FilterNode>();
            n->type = FilterNode::Or;
            n->left = std::move(l);
            n->right = andExpr();
            l = std::move(n);
        }
        return l;
    }

    std::unique_ptr<FilterNode> andExpr()
    {
        auto l = unary();
        while (peek().type == Tok::And) {
            take();
            auto n = std::make_unique<FilterNode>();
            n->type = FilterNode::And;
            n->left = std::move(l);
            n->right = unary();
            l = std::move(n);
        }
        return l;
    }

    std::unique_ptr<FilterNode> unary()
    {
        if (peek().type == Tok::Not) {
            take();
            auto n = std::make_unique<FilterNode>();
            n->type = FilterNode::Not;
            n->left = unary();
            return n;
        }
        if (peek().type == Tok::LParen) {
            take();
            auto n = orExpr();
            if (take().type != Tok::RParen)
                fail();
            return n;
        }
        return comparison();
    }

    std::unique_ptr<FilterNode> comparison()
    {
        const Token id = take();
        if (id.type != Tok::Ident)
            fail();
        int col = -1;
        for (int i = 0; i < m_cols.size(); ++i)
            if (m_cols[i].name.compare(id.text, Qt::CaseInsensitive) == 0) { col = i; break; }
        if (col < 0)
            throw DbError(QStringLiteral("Поле \"%1\" не найдено (фильтр: %2)").arg(id.text, m_text));
        auto n = std::make_unique<FilterNode>();
        n->column = col;
        n->kind = m_cols[col].kind;
        const Token op = take();
        if (op.type == Tok::Like) {
            const Token lit = take();
            if (lit.type != Tok::String && lit.type != Tok::Number)
                fail();
            n->type = FilterNode::Like;
            n->like = std::make_unique<LikePattern>(lit.text);
            return n;
        }
        if (op.type != Tok::Op)
            fail();
        const Token lit = take();
        if (lit.type != Tok::String && lit.type != Tok::Number && lit.type != Tok::Ident)
            fail();
        n->type = FilterNode::Compare;
        static const QHash<QString, FilterNode::Op> ops{
            {QStringLiteral("="), FilterNode::Eq}, {QStringLiteral("<>"), FilterNode::Ne},
            {QStringLiteral("<"), FilterNode::Lt}, {QStringLiteral(">"), FilterNode::Gt},
            {QStringLiteral("<="), FilterNode::Le}, {QStringLiteral(">="), FilterNode::Ge}};
        n->op = ops.value(op.text, FilterNode::Unknown);
        n->text = lit.text;
        n->date = QDate::fromString(lit.text, QStringLiteral("dd.MM.yyyy"));
        if (!n->date.isValid())
            n->date = QDate::fromString(lit.text, Qt::ISODate);
        bool ok = false;
        n->num = lit.text.toDouble(&ok);
        // A number compares numerically, also against a column read as text
        // ("naimen=0" on a text column); quoted text compares as text.
        n->numeric = ok && (lit.type == Tok::Number
                            || (n->kind != Kind::Text && n->kind != Kind::Date && n->kind != Kind::DateTime));
        return n;
    }

    QString m_text;
    const QVector<Column> &m_cols;
    QVector<Token> m_toks;
    int m_pos = 0;
};

} // namespace

Filter::Filter(const QString &text, const QVector<Column> &columns)
    : m_root(Parser(text, columns).parse())
{
}

Filter::~Filter() = default;

bool Filter::matches(const Result &result, int row) const { return m_root->eval(result, row); }

SortSpec::SortSpec(const QString &text, const QVector<Column> &columns)
{
    for (const QString &partRaw : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList words = partRaw.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        int col = -1;
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].name.compare(words[0], Qt::CaseInsensitive) == 0) { col = i; break; }
        if (col < 0)
            throw DbError(QStringLiteral("Поле \"%1\" для сортировки не найдено").arg(words[0]));
        bool desc = false;
        if (words.size() > 1) {
            const QString dir = words[1].toUpper();
            if (dir == QLatin1String("DESC")) desc = true;
            else if (dir != QLatin1String("ASC"))
                throw DbError(QStringLiteral("Неверный порядок сортировки: %1").arg(partRaw));
        }
        m_keys.push_back({col, desc});
    }
}

int compareCells(const QVariant &a, const QVariant &b, Kind kind)
{
    const bool an = !a.isValid() || a.isNull(), bn = !b.isValid() || b.isNull();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    switch (kind) {
    case Kind::Integer: {
        const qint64 x = a.toLongLong(), y = b.toLongLong();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case Kind::Numeric:
    case Kind::Float:
    case Kind::Bool: {
        const double x = a.toString().toDouble(), y = b.toString().toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case Kind::Date: {
        const QDate x = a.toDate(), y = b.toDate();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case Kind::DateTime: {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    default:
        return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
    }
}

namespace {

// One key of a sort over a snapshot, comparing two of its rows.
struct SortKey {
    int column;
    bool descending;
    const Result *data;
    const QCollator *collator;
    const ColumnData::Keys *keys = nullptr;   // made on first need (see prepare)

    // What the key compares by, made once per column and kept with the snapshot.
    void prepare()
    {
        if (keys)
            return;
        switch (data->data(column).kind) {
        case Kind::Text: textRanks(*data, column, *collator); break;
        case Kind::Numeric: case Kind::Float: case Kind::Bool: numberKeys(*data, column); break;
        default: break;
        }
        keys = data->data(column).keys.get();
    }

    // <0, 0, >0 with NULL first; the descending order already applied.
    int compare(int x, int y) const
    {
        const bool an = data->isNull(x, column), bn = data->isNull(y, column);
        int c;
        if (an || bn) {
            c = an == bn ? 0 : (an ? -1 : 1);
        } else {
            const ColumnData &d = data->data(column);
            switch (d.kind) {
            case Kind::Text:
                if (keys && keys->ranksMade) {
                    const int a = keys->ranks[size_t(x)], b = keys->ranks[size_t(y)];
                    c = a < b ? -1 : (a > b ? 1 : 0);
                } else {
                    c = collator->compare(QString::fromUtf8(data->bytes(x, column)),
                                          QString::fromUtf8(data->bytes(y, column)));
                }
                break;
            case Kind::Numeric: case Kind::Float: case Kind::Bool: {
                const double a = keys->numbers[size_t(x)], b = keys->numbers[size_t(y)];
                c = a < b ? -1 : (a > b ? 1 : 0);
                break;
            }
            case Kind::Integer: case Kind::Date: case Kind::DateTime: {
                const qint64 a = d.fixed[size_t(x)], b = d.fixed[size_t(y)];
                c = a < b ? -1 : (a > b ? 1 : 0);
                break;
            }
            default:
                c = QString::compare(QString::fromUtf8(data->bytes(x, column)),
                                     QString::fromUtf8(data->bytes(y, column)), Qt::CaseInsensitive);
                break;
            }
        }
        return descending ? -c : c;
    }
};

// Sorts [begin, end) by key k (stable), then each run of rows equal by it by
// the next key: the keys of a column are made only when rows need them.
void sortBy(int *begin, int *end, QVector<SortKey> &keys, int k)
{
    if (end - begin < 2 || k >= keys.size())
        return;
    SortKey &key = keys[k];
    key.prepare();
    std::stable_sort(begin, end, [&](int x, int y) { return key.compare(x, y) < 0; });
    if (k + 1 >= keys.size())
        return;
    for (int *run = begin; run < end;) {
        int *next = run + 1;
        while (next < end && key.compare(*run, *next) == 0)
            ++next;
        if (next - run > 1)
            sortBy(run, next, keys, k + 1);
        run = next;
    }
}

} // namespace

void SortSpec::apply(QVector<int> &rows, const Result &data) const
{
    if (m_keys.isEmpty() || rows.size() < 2)
        return;
    // Text sorts as a Russian reader expects it; numbers and dates as numbers.
    QCollator collator(QLocale(QLocale::Russian, QLocale::Russia));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    QVector<SortKey> keys;
    for (const Key &key : m_keys) {
        SortKey k{key.column, key.descending, &data, &collator};
        const ColumnData::Keys *made = data.data(key.column).keys.get();
        if (data.data(key.column).kind != Kind::Text || (made && made->ranksMade))
            k.prepare();
        keys.push_back(k);
    }
    // Rows that came in the order asked for (a statement that sorts the same
    // way) stay as they are: found by comparing neighbours, which costs far
    // less than making the collation keys of every text.
    bool inOrder = true;
    for (qsizetype i = 1; i < rows.size() && inOrder; ++i) {
        for (const SortKey &k : keys) {
            const int c = k.compare(rows[i - 1], rows[i]);
            if (c < 0)
                break;
            if (c > 0) {
                inOrder = false;
                break;
            }
        }
    }
    if (!inOrder)
        sortBy(rows.data(), rows.data() + rows.size(), keys, 0);
}

} // namespace zdb
