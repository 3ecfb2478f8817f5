/*
 * Turns a report layout and a dataset into printed pages. build walks the dataset's rows once and
 * makes a flat list of bands (title, group headers, detail rows, group footers and the grand
 * total), adding sums as exact decimal Amounts, then gives each band a page and a top in
 * millimetres. render draws each page's bands through cached Typefaces, puts the column captions
 * above the first band that is not the title, and adds the page number at the bottom. writePdf,
 * Preview and Report all end in render. Report puts each instance it constructs in a static list
 * for destroyAll, and opens its dataset only while printing.
 */
#include "ui/report.h"
#include "data/dataset.h"
#include "ui/screen.h"

#include <QFont>
#include <QGlyphRun>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QPrinter>
#include <QRawFont>

#include <cmath>
#include <map>
#include <memory>
#include <tuple>

namespace report {

// ---------------------------------------------------------------- values

namespace {

// Amounts are whole numbers of 10^-12, so 1.5 is held as 1500000000000.
constexpr int Scale = 12;   // decimals an amount keeps

// 10^n, or 1 for n ≤ 0; called with n up to Scale, far inside the range of __int128.
__int128 power10(int n)
{
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// "-12.345" as units of 10^-Scale; false when the text is no plain decimal.
bool parseDecimal(const QString &text, __int128 &units)
{
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        negative = t[i++] == QLatin1Char('-');
    __int128 whole = 0, frac = 0;
    int fracDigits = 0, digits = 0;
    // digits counts whole and fractional digits together, so "-" or "." alone fails below, while
    // "12." and ".5" pass.
    for (; i < t.size() && t[i].isDigit(); ++i, ++digits)
        whole = whole * 10 + t[i].digitValue();
    if (i < t.size() && (t[i] == QLatin1Char('.') || t[i] == QLatin1Char(','))) {
        for (++i; i < t.size() && t[i].isDigit(); ++i, ++digits)
            if (fracDigits < Scale) {
                frac = frac * 10 + t[i].digitValue();
                ++fracDigits;
            }
    }
    // Anything left over fails the parse, such as exponent form "1e3" or a unit after the number.
    if (i != t.size() || digits == 0)
        return false;
    // "-12.345": whole 12, frac 345, fracDigits 3, so 12·10^12 + 345·10^9 = 12345000000000, then
    // negated.
    units = whole * power10(Scale) + frac * power10(Scale - fracDigits);
    if (negative)
        units = -units;
    return true;
}

// Takes a non-negative value; callers add the sign themselves.
QString digitsOf(__int128 v)
{
    if (v == 0)
        return QStringLiteral("0");
    QString s;
    while (v > 0) {
        s.prepend(QChar(u'0' + int(v % 10)));
        v /= 10;
    }
    return s;
}

// Counts the characters after the first dot: "#0.000" gives 3, "#0" gives 0.
int maskDecimals(const QString &mask)
{
    const int dot = mask.indexOf(QLatin1Char('.'));
    return dot < 0 ? 0 : int(mask.size() - dot - 1);
}

// Only integer and floating variants count; a string holding digits does not.
bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace

Amount Amount::of(const QVariant &value)
{
    Amount a;
    // An invalid value stays zero.
    if (!value.isValid())
        return a;
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
        // Integers are scaled exactly.
        a.m_units = __int128(value.toLongLong()) * power10(Scale);
        return a;
    case QMetaType::Double: case QMetaType::Float:
        // Doubles go through fixed text with twelve decimals, so 0.1 becomes "0.100000000000" and
        // is then read exactly.
        parseDecimal(QString::number(value.toDouble(), 'f', Scale), a.m_units);
        return a;
    default:
        break;
    }
    if (!parseDecimal(value.toString(), a.m_units)) {
        bool ok = false;
        const double d = value.toString().toDouble(&ok);
        a.m_units = 0;
        if (ok)
            parseDecimal(QString::number(d, 'f', Scale), a.m_units);
    }
    return a;
}

QString Amount::text(int decimals) const
{
    // Decimals outside 0..Scale are clamped.
    decimals = qBound(0, decimals, Scale);
    const __int128 step = power10(Scale - decimals);
    const bool negative = m_units < 0;
    __int128 v = negative ? -m_units : m_units;
    // Rounds the magnitude half away from zero: 2.345 to 2 decimals has v = 2345·10^9 and step =
    // 10^10, so r = 234 with remainder 5·10^9; twice that reaches step, so r = 235 and the text is
    // "2.35".
    __int128 r = v / step;
    if ((v % step) * 2 >= step)
        ++r;
    const __int128 unit = power10(decimals);
    QString s = digitsOf(r / unit);
    if (decimals > 0)
        s += QLatin1Char('.') + digitsOf(r % unit).rightJustified(decimals, QLatin1Char('0'));
    // The minus sign appears only when the rounded value is not zero, so -0.001 at 2 decimals
    // prints "0.00".
    return negative && r != 0 ? QLatin1Char('-') + s : s;
}

QString Amount::text() const
{
    // Full precision, then trailing zeros go: 1.500000000000 gives "1.5" and 2.000000000000 gives
    // "2".
    QString s = text(Scale);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

QString format(const QVariant &value, zdb::Kind kind, const QString &mask)
{
    // An invalid value prints as an empty cell.
    if (!value.isValid())
        return QString();
    // A numeric column kind or a numeric variant goes through Amount, so figures never pass
    // through binary rounding.
    const bool numeric = kind == zdb::Kind::Numeric || kind == zdb::Kind::Integer || kind == zdb::Kind::Float
                      || isNumber(value);
    if (numeric) {
        const Amount a = Amount::of(value);
        return mask.isEmpty() ? a.text() : a.text(maskDecimals(mask));
    }
    // A masked column of another kind is still formatted as a number when its text parses as a
    // plain decimal.
    if (!mask.isEmpty()) {
        __int128 units = 0;
        if (parseDecimal(value.toString(), units))
            return Amount::of(value).text(maskDecimals(mask));
    }
    return zdb::cellString(value).trimmed();
}

// Case-insensitive; returns the first match, or -1 when no column has that field.
int Layout::columnIndex(const QString &field) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// ---------------------------------------------------------------- bands

namespace {

constexpr double Margin = 10;        // mm on every side
constexpr double PageFooter = 7;     // mm kept for the page number
constexpr double CellPad = 0.8;      // mm
const char *const Family = "DejaVu Sans Condensed";

// One piece of text, placed by its left edge and width in millimetres.
struct Cell {
    double x = 0, w = 0;   // mm from the left margin
    QString text;
    Qt::Alignment align = Qt::AlignLeft;
};

struct Band {
    enum Kind { Title, Header, Detail, Footer } kind = Detail;
    double height = 5;
    bool bold = false;
    bool rule = false;           // a line above (footers)
    bool keepWithNext = false;   // never the last band of a page (headers)
    QVector<Cell> cells;
};

// Pages list the bands on them with each band's top in millimetres, measured from the top of the
// paint area.
struct Sheet {
    QVector<double> x;           // left edge of each column, mm
    QVector<Band> bands;
    Band captions;               // repeated at the top of every page
    QVector<QVector<QPair<int, double>>> pages;   // band index and its top, mm
};

// Millimetres from points, e.g. 9 pt gives 4.95 mm.
double rowHeight(const Layout &l) { return l.fontSize * 0.55; }

// The sums a footer needs, per field.
struct Sums {
    QHash<QString, Amount> byField;
    // Adds only the fields the footer registered; other columns are never summed.
    void add(const zdb::Query &q, int row, const QHash<QString, int> &index)
    {
        for (auto it = byField.begin(); it != byField.end(); ++it)
            it.value() += Amount::of(q.cell(row, index.value(it.key(), -1)));
    }
    void reset()
    {
        for (auto it = byField.begin(); it != byField.end(); ++it)
            it.value() = Amount();
    }
};

// Names are lower-cased to match the lower-cased column index built in build, which the sums are
// read through.
QStringList totalFields(const Total &t)
{
    QStringList out;
    for (const QString &f : t.of.isEmpty() ? QStringList{t.column} : t.of)
        out << f.toLower();
    return out;
}

// One zero entry per summed field; a field named by several totals is summed once and shared.
Sums sumsFor(const Footer &f)
{
    Sums s;
    for (const Total &t : f.totals)
        for (const QString &field : totalFields(t))
            s.byField.insert(field, Amount());
    return s;
}

// Appends one band per footer line; the line count is the highest Total::line plus one.
void footerBands(const Layout &l, const QVector<double> &x, const Footer &f, const Sums &sums, QVector<Band> &out)
{
    if (f.totals.isEmpty())
        return;
    int lines = 1;
    for (const Total &t : f.totals)
        lines = qMax(lines, t.line + 1);
    const double right = x.last();
    for (int line = 0; line < lines; ++line) {
        Band b;
        b.kind = Band::Footer;
        b.bold = true;
        // Only the first line carries the rule, and it is 1 mm taller to leave room for it.
        b.rule = line == 0;
        b.height = rowHeight(l) + (line == 0 ? 1 : 0);
        double firstValue = right;
        for (const Total &t : f.totals) {
            if (t.line != line)
                continue;
            const int c = l.columnIndex(t.column);
            // A total naming a column that is not in the layout is skipped.
            if (c < 0)
                continue;
            Amount a;
            for (const QString &field : totalFields(t))
                a += sums.byField.value(field);
            const Column &col = l.columns[c];
            const QString mask = t.mask.isEmpty() ? col.mask : t.mask;
            // Sums under left-aligned columns are set right-aligned; other alignments are kept.
            b.cells << Cell{x[c], col.width, mask.isEmpty() ? a.text() : a.text(maskDecimals(mask)),
                            col.align == Qt::AlignLeft ? Qt::AlignRight : col.align};
            if (!t.caption.isEmpty())
                b.cells << Cell{0, x[c] - 1, t.caption, Qt::AlignRight};
            firstValue = qMin(firstValue, x[c]);
        }
        if (line == 0 && !f.caption.isEmpty())
            b.cells << Cell{0, qMax(firstValue - 1, 20.0), f.caption, Qt::AlignLeft};
        out << b;
    }
}

Sheet build(const Layout &l, zdb::Query &q, double pageWidth, double pageHeight)
{
    Sheet s;
    // x gets one more entry than there are columns, the last being the total width: widths 20 and
    // 30 give 0, 20, 50.
    double x = 0;
    for (const Column &c : l.columns) {
        s.x << x;
        x += c.width;
    }
    s.x << x;
    const double width = qMin(pageWidth, x);

    // The captions are not a band of the flow; the paging below leaves room for them on every page
    // and render draws them.
    s.captions.kind = Band::Header;
    s.captions.bold = true;
    s.captions.height = rowHeight(l) + 1.5;
    for (int i = 0; i < l.columns.size(); ++i)
        if (!l.columns[i].caption.isEmpty())
            s.captions.cells << Cell{s.x[i], l.columns[i].width, l.columns[i].caption, l.columns[i].align};

    if (!l.title.isEmpty() || !l.titleCaption.isEmpty()) {
        Band t;
        t.kind = Band::Title;
        t.bold = true;
        t.height = rowHeight(l) * 2;
        const QString text = l.titleCaption.isEmpty() ? l.title : l.titleCaption + QLatin1Char(' ') + l.title;
        t.cells << Cell{0, width, text, Qt::AlignLeft};
        s.bands << t;
    }

    QHash<QString, int> index;
    for (int i = 0; i < q.columns().size(); ++i)
        index.insert(q.columns()[i].name.toLower(), i);
    const auto indexOf = [&](const QString &f) { return index.value(f.toLower(), -1); };

    // keys holds dataset column indexes, current the key texts of the group being printed.
    struct Level {
        QVector<int> keys;
        Sums sums;
        QStringList current;
    };
    QVector<Level> levels;
    for (const Group &g : l.groups) {
        Level lv;
        for (const QString &k : g.keys)
            lv.keys << indexOf(k);
        lv.sums = sumsFor(g.footer);
        levels << lv;
    }
    Sums grand = sumsFor(l.total);

    QVector<int> fieldOf;
    QVector<zdb::Kind> kindOf;
    for (const Column &c : l.columns) {
        // Columns with a computed text read no field.
        const int i = c.text ? -1 : indexOf(c.field);
        fieldOf << i;
        kindOf << (i >= 0 ? q.columns()[i].kind : zdb::Kind::Text);
    }
    const double detail = rowHeight(l);
    const int rows = q.recordCount();
    for (int row = 0; row < rows; ++row) {
        // The current record (1-based) is moved so that RowText callbacks and group headers see
        // this row; cells are read by row directly.
        q.setRecNo(row + 1);
        // The outermost group whose key changed: it and every group inside it break.
        int broken = levels.size();
        QVector<QStringList> keys(levels.size());
        for (int g = 0; g < levels.size(); ++g) {
            for (int k : levels[g].keys)
                keys[g] << zdb::cellString(q.cell(row, k));
            // The first row breaks every group, so each one opens with its header.
            if (broken == levels.size() && (row == 0 || keys[g] != levels[g].current))
                broken = g;
        }
        // Footers close innermost first, with the sums of the groups just ended, before those sums
        // are reset below.
        if (row > 0)
            for (int g = levels.size() - 1; g >= broken; --g)
                footerBands(l, s.x, l.groups[g].footer, levels[g].sums, s.bands);
        for (int g = broken; g < levels.size(); ++g) {
            levels[g].current = keys[g];
            levels[g].sums.reset();
            if (l.groups[g].header) {
                Band h;
                h.kind = Band::Header;
                h.bold = true;
                h.keepWithNext = true;
                h.height = detail + 1.5;
                // Inner groups stand a little to the right of the outer ones.
                h.cells << Cell{4.0 * g, width - 4.0 * g, l.groups[g].header(q), Qt::AlignLeft};
                s.bands << h;
            }
        }

        Band d;
        d.kind = Band::Detail;
        d.height = detail;
        d.cells.reserve(l.columns.size());
        for (int c = 0; c < l.columns.size(); ++c) {
            const Column &col = l.columns[c];
            const QString text = col.text ? col.text(q) : format(q.cell(row, fieldOf[c]), kindOf[c], col.mask);
            // Empty texts give no cell, so nothing is drawn for them.
            if (!text.isEmpty())
                d.cells << Cell{s.x[c], col.width, text, col.align};
        }
        s.bands << d;

        // Sums are added after the detail band, so every footer includes its group's last row.
        for (Level &lv : levels)
            lv.sums.add(q, row, index);
        grand.add(q, row, index);
    }
    if (rows > 0)
        for (int g = levels.size() - 1; g >= 0; --g)
            footerBands(l, s.x, l.groups[g].footer, levels[g].sums, s.bands);
    // The grand total comes even without rows (showing zeros); footerBands adds nothing when it
    // has no totals.
    footerBands(l, s.x, l.total, grand, s.bands);
    // Returns the dataset to its first record after the walk.
    if (rows > 0)
        q.first();

    // Pages: the captions on top of each, the page number at the bottom; a
    // group header never ends a page.
    const double bottom = pageHeight - PageFooter;
    // The first page starts at 0, so a title sits above the captions there only.
    double y = 0;
    s.pages.append(QVector<QPair<int, double>>());
    const auto newPage = [&] {
        s.pages.append(QVector<QPair<int, double>>());
        // Later pages start under the captions.
        y = s.captions.height;
    };
    bool captionsPlaced = false;
    for (int i = 0; i < s.bands.size(); ++i) {
        const Band &b = s.bands[i];
        // Room for the captions is reserved before the first band that is not the title.
        if (b.kind != Band::Title && !captionsPlaced) {
            y += s.captions.height;
            captionsPlaced = true;
        }
        // A header goes with the headers under it and the first row after them.
        double need = b.height;
        // Adds up a chain of headers and the band after it: two headers of 6.45 mm and a detail
        // row of 4.95 mm need 17.85 mm.
        for (int j = i; s.bands[j].keepWithNext && j + 1 < s.bands.size(); ++j)
            need += s.bands[j + 1].height;
        // A page is never left empty, so a band taller than the page is still placed.
        if (y + need > bottom && !s.pages.last().isEmpty())
            newPage();
        s.pages.last().append({i, y});
        y += b.height;
    }
    return s;
}

// Text set in one font glyph by glyph: each distinct text is looked up in
// the font's character map once and kept with its advances, so a long report
// does not lay out the same names and figures again on every row, and the
// cells of one band go to the printer as one run of glyphs.  Reports print
// plain Russian and Latin text, which needs no shaping.
class Typeface {
public:
    Typeface(const QFont &font, double dpi)
    {
        QFont f(font);
        // Pixel size from points: 9 pt at 1200 dpi is 150 px.
        f.setPixelSize(qMax(1, qRound(font.pointSizeF() * dpi / 72.0)));
        // Paper needs no hinting, and the font's own advances keep the
        // widths the same at every size.
        f.setHintingPreference(QFont::PreferNoHinting);
        m_raw = QRawFont::fromFont(f);
        // The ellipsis and the blank are looked up once; draw cuts long texts with the first and
        // skips the second.
        const QList<quint32> dots = m_raw.glyphIndexesForString(QStringLiteral("\u2026"));
        m_ellipsis = dots.value(0);
        m_ellipsisWidth = m_raw.advancesForGlyphIndexes(dots, QRawFont::UseDesignMetrics).value(0).x();
        m_space = m_raw.glyphIndexesForString(QStringLiteral(" ")).value(0);
    }

    // Draws the cells of one band, each in its rectangle (device pixels).
    void draw(QPainter &p, const QVector<QPair<QRectF, const Cell *>> &cells)
    {
        if (cells.isEmpty())
            return;
        QList<quint32> glyphs;
        QList<QPointF> positions;
        for (const auto &[r, cell] : cells) {
            const Run &run = this->run(cell->text);
            int n = int(run.glyphs.size());
            qreal width = run.width;
            // Only cells aligned left are cut; right and centred cells are drawn whole.
            const bool elide = width > r.width() && cell->align & Qt::AlignLeft;
            if (elide) {
                // Too long for its column: as much as fits, then "…".
                n = 0;
                // Keeps the glyphs whose end plus the ellipsis still fits in the rectangle.
                while (n < run.glyphs.size() && run.ends[n] + m_ellipsisWidth <= r.width())
                    ++n;
                width = (n > 0 ? run.ends[n - 1] : 0) + m_ellipsisWidth;
            }
            qreal x = r.left();
            if (cell->align & Qt::AlignRight)
                x = r.right() - width;
            else if (cell->align & Qt::AlignHCenter)
                x = r.left() + (r.width() - width) / 2;
            for (int i = 0; i < n; ++i) {
                // The blank's advance is still in ends, so the glyphs after it keep their places.
                if (run.glyphs[i] == m_space)
                    continue;   // a blank is the room it leaves
                glyphs << run.glyphs[i];
                // x is rounded to whole device pixels; y is 0 because the run is moved to the
                // baseline when drawn.
                positions << QPointF(std::round(x + (i > 0 ? run.ends[i - 1] : 0)), 0);
            }
            if (elide) {
                glyphs << m_ellipsis;
                positions << QPointF(std::round(x + (n > 0 ? run.ends[n - 1] : 0)), 0);
            }
        }
        // drawCells gives every cell of a band the same top and height, so the first rectangle
        // sets the baseline for all of them.
        const QRectF &r = cells.first().first;
        // Whole device pixels (a fiftieth of a millimetre on paper) write
        // shorter figures into the PDF than fractions do.
        const qreal baseline = std::round(r.top() + (r.height() - m_raw.ascent() - m_raw.descent()) / 2 + m_raw.ascent());
        QGlyphRun line;
        line.setRawFont(m_raw);
        line.setGlyphIndexes(glyphs);
        line.setPositions(positions);
        p.drawGlyphRun(QPointF(0, baseline), line);
    }

private:
    struct Run {
        QList<quint32> glyphs;
        QList<qreal> ends;   // where each glyph ends, from the start of the text
        qreal width = 0;
    };
    // Returns a reference that stays valid while the cache holds the text; a text set in m_scratch
    // is only good until the next call.
    const Run &run(const QString &text)
    {
        auto it = m_runs.find(text);
        if (it != m_runs.end())
            return it.value();
        // The texts met first (names, kinds of work) are the ones that come
        // back; once the cache is full the rest are set each time.
        Run &r = m_runs.size() < 50000 ? m_runs[text] : m_scratch;
        r.glyphs = m_raw.glyphIndexesForString(text);
        const QList<QPointF> advances = m_raw.advancesForGlyphIndexes(r.glyphs, QRawFont::UseDesignMetrics);
        r.ends.clear();
        r.ends.reserve(advances.size());
        r.width = 0;
        for (const QPointF &a : advances)
            r.ends << (r.width += a.x());
        return r;
    }

    QRawFont m_raw;
    quint32 m_ellipsis = 0;
    quint32 m_space = 0;
    qreal m_ellipsisWidth = 0;
    QHash<QString, Run> m_runs;
    Run m_scratch;
};

// The typefaces of the reports, kept for the whole run: a report printed
// again finds its texts set already.
Typeface &typeface(double pointSize, bool bold, double dpi)
{
    // Keyed by size, weight and resolution; faces are made on first use and never freed.
    static std::map<std::tuple<double, bool, double>, std::unique_ptr<Typeface>> faces;
    std::unique_ptr<Typeface> &face = faces[{pointSize, bold, dpi}];
    if (!face) {
        QFont font(QString::fromLatin1(Family));
        font.setPointSizeF(pointSize);
        font.setBold(bold);
        face = std::make_unique<Typeface>(font, dpi);
    }
    return *face;
}

// Turns millimetres into device pixels; a cell keeps at least 1 mm of width after padding.
void drawCells(QPainter &p, const QVector<Cell> &cells, double top, double height, double mm, Typeface &face)
{
    QVector<QPair<QRectF, const Cell *>> placed;
    placed.reserve(cells.size());
    for (const Cell &c : cells)
        // A little room inside each side keeps neighbouring columns apart.
        placed.append({QRectF((c.x + CellPad) * mm, top * mm, qMax(c.w - 2 * CellPad, 1.0) * mm, height * mm), &c});
    face.draw(p, placed);
}

} // namespace

void setUp(QPrinter *printer, const Layout &layout)
{
    // Margins of 10 mm on every side; render measures band tops from inside them.
    printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), layout.orientation,
                                       QMarginsF(Margin, Margin, Margin, Margin), QPageLayout::Millimeter));
    printer->setDocName(layout.caption);
    printer->setCreator(QStringLiteral("ZELVAR"));
}

int render(const Layout &layout, zdb::Query &data, QPrinter *printer)
{
    // The paint area in millimetres, the unit that build lays bands out in.
    const QRectF area = printer->pageLayout().paintRect(QPageLayout::Millimeter);
    const Sheet sheet = build(layout, data, area.width(), area.height());

    QPainter p;
    // build has already run, and moved the dataset, when the painter fails and 0 is returned.
    if (!p.begin(printer))
        return 0;
    // Device pixels per millimetre, about 47.24 at 1200 dpi.
    const double mm = printer->resolution() / 25.4;
    Typeface &plain = typeface(layout.fontSize, false, printer->resolution());
    Typeface &bold = typeface(layout.fontSize, true, printer->resolution());
    // The title is three points larger than the detail.
    Typeface &title = typeface(layout.fontSize + 3, true, printer->resolution());
    QPen rule(Qt::black);
    rule.setWidthF(0.2 * mm);
    p.setPen(rule);

    const int pages = sheet.pages.size();
    const double width = qMin(area.width(), sheet.x.last());
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            printer->newPage();
        double captionsTop = -1;
        for (const auto &[index, top] : sheet.pages[page]) {
            const Band &b = sheet.bands[index];
            // Captions go just above the first band that is not the title; a page without one gets
            // them at the top.
            if (captionsTop < 0 && b.kind != Band::Title)
                captionsTop = top - sheet.captions.height;
            if (b.rule)
                p.drawLine(QPointF(0, (top + 0.3) * mm), QPointF(width * mm, (top + 0.3) * mm));
            drawCells(p, b.cells, top, b.height, mm, b.kind == Band::Title ? title : b.bold ? bold : plain);
        }
        if (captionsTop < 0)
            captionsTop = 0;
        drawCells(p, sheet.captions.cells, captionsTop, sheet.captions.height, mm, bold);
        const double under = (captionsTop + sheet.captions.height) * mm;
        p.drawLine(QPointF(0, under), QPointF(width * mm, under));
        // The page number sits in the bottom 5 mm of the 7 mm kept for it.
        drawCells(p, {Cell{0, area.width(), QStringLiteral("Страница %1 из %2").arg(page + 1).arg(pages), Qt::AlignRight}},
                  area.height() - PageFooter + 2, PageFooter - 2, mm, plain);
    }
    p.end();
    return pages;
}

int writePdf(const Layout &layout, zdb::Query &data, const QString &path)
{
    // Printer resolution, not screen, so the glyph positions in the PDF are fine-grained.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    setUp(&printer, layout);
    return render(layout, data, &printer);
}

// ---------------------------------------------------------------- preview

Preview::Preview(const Layout &layout, zdb::Query &data, QWidget *parent)
    : QPrintPreviewDialog(parent), m_layout(layout), m_data(data)
{
    // The dialog's own printer, drawn on at the resolution a PDF gets.
    printer()->setResolution(1200);
    setUp(printer(), layout);
    setObjectName(layout.name);
    setWindowTitle(layout.caption);
    resize(1000, 760);
    // Each time the preview needs pages the report is drawn again, and m_pages keeps the latest
    // count.
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *p) { paint(p); });
}

Preview::~Preview() = default;

void Preview::paint(QPrinter *printer) { m_pages = report::render(m_layout, m_data, printer); }

// Renders again into its own file, apart from what the preview shows.
bool Preview::savePdf(const QString &path) { return writePdf(m_layout, m_data, path) > 0; }

void preview(const Layout &layout, zdb::Query &data, QWidget *parent)
{
    // Blocks until the dialog is closed; the layout and dataset must outlive it.
    Preview dialog(layout, data, parent);
    ui::execModal(&dialog);
}

// ---------------------------------------------------------------- report forms

namespace {
// A QPointer in the list becomes null when its report is deleted elsewhere.
QList<QPointer<Report>> &made()
{
    static QList<QPointer<Report>> list;
    return list;
}
} // namespace

Report::Report() { made().append(this); }

Report::~Report() = default;

void Report::destroyAll()
{
    // The list is copied and cleared before any report is deleted; deleting a null pointer does
    // nothing.
    const QList<QPointer<Report>> all = made();
    made().clear();
    for (const QPointer<Report> &r : all)
        delete r.data();
}

namespace {
// Opens a closed dataset for the time of one printing.
struct Opened {
    zdb::Query *q;
    bool opened = false;
    explicit Opened(zdb::Query *query) : q(query)
    {
        if (!q->isOpen()) {
            q->open();
            opened = true;
        }
    }
    ~Opened()
    {
        if (opened)
            q->close();
    }
};
} // namespace

void Report::preview(QWidget *parent)
{
    // The dataset stays open for as long as the modal preview runs.
    Opened open(m_data);
    report::preview(layout, *m_data, parent);
}

bool Report::savePdf(const QString &path)
{
    Opened open(m_data);
    return writePdf(layout, *m_data, path) > 0;
}

} // namespace report
