#include "data/filterexpr.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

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

// A like pattern: % any run of characters, _ one character; no case, and
// "ё" matches "е".  Matching allocates nothing, so a search over a long list
// stays quick.
struct LikePattern {
    QVector<QString> parts;   // folded pieces between % signs
    QVector<bool> wild;       // the piece holds a _
    bool anchoredStart = true;
    bool anchoredEnd = true;

    explicit LikePattern(const QString &pat)
    {
        QString p = pat;
        p.replace(QLatin1Char('*'), QLatin1Char('%'));
        anchoredStart = !p.startsWith(QLatin1Char('%'));
        anchoredEnd = !p.endsWith(QLatin1Char('%'));
        for (const QString &part : p.split(QLatin1Char('%'), Qt::SkipEmptyParts)) {
            QString folded = part;
            for (QChar &c : folded)
                c = QChar(foldChar(c.unicode()));
            parts.push_back(folded);
            wild.push_back(part.contains(QLatin1Char('_')));
        }
    }

    bool pieceAt(QStringView s, qsizetype at, int k) const
    {
        const QString &piece = parts[k];
        const qsizetype n = piece.size();
        if (at < 0 || at + n > s.size())
            return false;
        const char16_t *p = reinterpret_cast<const char16_t *>(piece.constData());
        const char16_t *t = reinterpret_cast<const char16_t *>(s.data()) + at;
        if (!wild[k]) {
            for (qsizetype i = 0; i < n; ++i)
                if (foldChar(t[i]) != p[i])
                    return false;
            return true;
        }
        for (qsizetype i = 0; i < n; ++i)
            if (p[i] != u'_' && foldChar(t[i]) != p[i])
                return false;
        return true;
    }

    qsizetype findPiece(QStringView s, qsizetype from, int k) const
    {
        const qsizetype n = parts[k].size();
        const char16_t first = parts[k].at(0).unicode();
        const bool anyFirst = wild[k] && first == u'_';
        const char16_t *t = reinterpret_cast<const char16_t *>(s.data());
        for (qsizetype at = from; at + n <= s.size(); ++at)
            if ((anyFirst || foldChar(t[at]) == first) && pieceAt(s, at, k))
                return at;
        return -1;
    }

    bool matches(QStringView s) const
    {
        if (parts.isEmpty())
            return !(anchoredStart && anchoredEnd) || s.isEmpty();
        qsizetype pos = 0;
        const int last = int(parts.size()) - 1;
        for (int k = 0; k <= last; ++k) {
            const qsizetype len = parts[k].size();
            if (k == 0 && anchoredStart) {
                if (!pieceAt(s, 0, k))
                    return false;
                pos = len;
                if (k == last && anchoredEnd && pos != s.size())
                    return false;
            } else if (k == last && anchoredEnd) {
                const qsizetype at = s.size() - len;
                if (at < pos || !pieceAt(s, at, k))
                    return false;
                pos = s.size();
            } else {
                const qsizetype at = findPiece(s, pos, k);
                if (at < 0)
                    return false;
                pos = at + len;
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

struct FilterNode {
    enum Type { And, Or, Not, Compare, Like, True } type = True;
    std::unique_ptr<FilterNode> left, right;
    int column = -1;
    Kind kind = Kind::Text;
    QString op;
    QString text;      // literal as written
    double num = 0;
    bool numeric = false;
    std::unique_ptr<LikePattern> like;

    bool eval(const QVector<QVariant> &row) const
    {
        switch (type) {
        case True: return true;
        case And: return left->eval(row) && right->eval(row);
        case Or: return left->eval(row) || right->eval(row);
        case Not: return !left->eval(row);
        case Like: {
            const QVariant &v = row[column];
            if (!v.isValid() || v.isNull())
                return false;
            if (v.typeId() == QMetaType::QString)
                return like->matches(QStringView(*static_cast<const QString *>(v.constData())));
            return like->matches(cellText(v, kind));
        }
        case Compare: {
            const QVariant &v = row[column];
            int c = 0;
            if (!v.isValid() || v.isNull()) {
                // NULL equals nothing; only "<>" of a present value holds.
                return false;
            }
            double d = 0;
            if (numeric && toNumber(v, &d)) {
                c = d < num ? -1 : (d > num ? 1 : 0);
            } else if (kind == Kind::Date || kind == Kind::DateTime) {
                const QDate other = QDate::fromString(text, QStringLiteral("dd.MM.yyyy")).isValid()
                    ? QDate::fromString(text, QStringLiteral("dd.MM.yyyy"))
                    : QDate::fromString(text, Qt::ISODate);
                const QDate mine = kind == Kind::Date ? v.toDate() : v.toDateTime().date();
                c = mine < other ? -1 : (mine > other ? 1 : 0);
            } else {
                c = QString::compare(cellText(v, kind), text, Qt::CaseInsensitive);
            }
            if (op == QLatin1String("=")) return c == 0;
            if (op == QLatin1String("<>")) return c != 0;
            if (op == QLatin1String("<")) return c < 0;
            if (op == QLatin1String(">")) return c > 0;
            if (op == QLatin1String("<=")) return c <= 0;
            if (op == QLatin1String(">=")) return c >= 0;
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
        n->op = op.text;
        n->text = lit.text;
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

bool Filter::matches(const QVector<QVariant> &row) const { return m_root->eval(row); }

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

void SortSpec::apply(QVector<int> &rows, const QVector<QVector<QVariant>> &data,
                     const QVector<Column> &columns) const
{
    if (m_keys.isEmpty())
        return;
    // Text keys sort as a Russian reader expects; their collation keys are
    // made once per row, not once per comparison.
    QCollator collator(QLocale(QLocale::Russian, QLocale::Russia));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    QVector<QVector<QCollatorSortKey>> textKeys(m_keys.size());
    for (int k = 0; k < m_keys.size(); ++k) {
        if (columns[m_keys[k].column].kind != Kind::Text)
            continue;
        textKeys[k].reserve(data.size());
        for (const auto &r : data)
            textKeys[k].push_back(collator.sortKey(r[m_keys[k].column].toString()));
    }
    std::stable_sort(rows.begin(), rows.end(), [&](int x, int y) {
        for (int k = 0; k < m_keys.size(); ++k) {
            const Key &key = m_keys[k];
            int c;
            if (!textKeys[k].isEmpty()) {
                const QVariant &a = data[x][key.column], &b = data[y][key.column];
                const bool an = !a.isValid(), bn = !b.isValid();
                c = (an || bn) ? (an == bn ? 0 : (an ? -1 : 1)) : textKeys[k][x].compare(textKeys[k][y]);
            } else {
                c = compareCells(data[x][key.column], data[y][key.column], columns[key.column].kind);
            }
            if (c != 0)
                return key.descending ? c > 0 : c < 0;
        }
        return false;
    });
}

} // namespace zdb
