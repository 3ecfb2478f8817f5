#pragma once
// Printed reports: a layout is a description of bands (a title, column
// captions repeated on every page, group headers and footers with sums that
// start again for every group, the detail rows, a grand total and the page
// number) filled from the visible rows of a dataset.  It is drawn with a
// painter onto a printer, shown in the print preview (from which the user
// prints or saves a PDF), or written straight to a PDF file.
#include <QObject>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class QPrinter;
class QWidget;
namespace zdb {
class Query;
enum class Kind;
}

namespace report {

// A text computed from the dataset's current row.
using RowText = std::function<QString(const zdb::Query &)>;

// One column of the detail band, left to right.
struct Column {
    QString field;                           // what the detail prints; totals name their column by it
    QString caption;                         // in the column captions band
    double width = 20;                       // millimetres
    Qt::Alignment align = Qt::AlignLeft;
    QString mask;                            // numbers: "#0.000", "#0.00", "#0"; empty prints the value as stored
    RowText text;                            // printed instead of the field when set
};

// A sum in a footer, printed under the column it names.
struct Total {
    QString column;                          // the column it is printed under
    QString mask;
    QStringList of;                          // the fields added up (the column's own field when empty)
    QString caption;                         // printed just left of the value ("Итог:")
    int line = 0;                            // footers of several lines: which one, from 0
};

struct Footer {
    QString caption;                         // at the left of the first line ("Итого:")
    QVector<Total> totals;                   // no totals: no footer band
};

// Rows with equal keys form one group; an outer group's break breaks the
// inner ones too.  Sums start again in every group.
struct Group {
    QStringList keys;
    RowText header;                          // the header band's text; none: no header band
    Footer footer;
};

struct Layout {
    QString name;                            // the layout's name; the preview window is known by it
    QString caption;                         // the preview window's title
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QString titleCaption;                    // printed before the title ("Данные за:")
    QString title;                           // set by the caller before printing
    double fontSize = 9;                     // points, detail and footers
    QVector<Column> columns;
    QVector<Group> groups;                   // outermost first
    Footer total;                            // the grand total

    int columnIndex(const QString &field) const;
};

// How a value of a dataset's column is printed: numbers with a mask get
// exactly that many decimals (rounded half away from zero), numbers without
// one lose their trailing zeros, text is trimmed, dates read day.month.year.
QString format(const QVariant &value, zdb::Kind kind, const QString &mask = QString());

// Exact decimal sums of report fields (numerics arrive as decimal text).
class Amount {
public:
    Amount() = default;
    static Amount of(const QVariant &value);
    Amount &operator+=(const Amount &other) { m_units += other.m_units; return *this; }
    Amount operator+(const Amount &other) const { Amount a = *this; a += other; return a; }
    QString text(int decimals) const;   // rounded half away from zero
    QString text() const;               // every decimal that is not a trailing zero
private:
    __int128 m_units = 0;               // millionths of millionths
};

// A printer made ready for the layout: A4 in the layout's orientation, with
// the report's name as the document's.
void setUp(QPrinter *printer, const Layout &layout);

// Draws the layout over the dataset's visible rows onto the printer's pages
// as the printer is set up (the user may turn the page in the preview).
// Returns the number of pages, 0 when the printer cannot be drawn on.
int render(const Layout &layout, zdb::Query &data, QPrinter *printer);

// Writes the layout over the dataset's visible rows to a PDF file; returns
// the number of pages, 0 when the file cannot be written.
int writePdf(const Layout &layout, zdb::Query &data, const QString &path);

// The preview window of one report.  It is shown through ui::execModal, so a
// test answers it like any modal screen (it is known by the layout's name)
// and can save what it shows as a PDF file.
class Preview : public QPrintPreviewDialog {
    Q_OBJECT
public:
    Preview(const Layout &layout, zdb::Query &data, QWidget *parent = nullptr);
    ~Preview() override;
    const Layout &layout() const { return m_layout; }
    int pageCount() const { return m_pages; }
    bool savePdf(const QString &path);

private:
    void paint(QPrinter *printer);
    const Layout &m_layout;
    zdb::Query &m_data;
    int m_pages = 0;
};

// Shows the layout over the dataset in the preview window and waits until it
// is closed.
void preview(const Layout &layout, zdb::Query &data, QWidget *parent = nullptr);

// A printed report of the program: its layout and the dataset it prints.
// The report forms are made on first use and kept until the program ends.
class Report : public QObject {
    Q_OBJECT
public:
    Report();
    ~Report() override;

    Layout layout;
    zdb::Query *dataset() const { return m_data; }
    void setTitle(const QString &text) { layout.title = text; }
    QString title() const { return layout.title; }
    // Shows the preview of the dataset's visible rows; the dataset is opened
    // first when it is closed (and then closed again afterwards).
    void preview(QWidget *parent = nullptr);
    // The same pages written to a PDF file; false when it cannot be written.
    bool savePdf(const QString &path);

    // Puts away every report form made so far (at the end of the program).
    static void destroyAll();

protected:
    zdb::Query *m_data = nullptr;
};

} // namespace report
