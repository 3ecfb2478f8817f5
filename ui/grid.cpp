/*
 * Shows the rows of a zdb::Query in a table and in a combo box. DatasetModel maps each shown view
 * column to a dataset column through two index lists rebuilt on every refresh (m_shown into the
 * configured GridColumns, m_source into the dataset), formats cells and asks optional handlers for
 * colours, styles and edits. TDBGrid is the view over that model: it keeps the dataset's current
 * record and the view's current row in step, holds model resets back while hidden, lays column
 * widths out once it is visible, and turns clicks, Enter and the "..." cells into signals.
 * TDBLookupComboBox lists a query's rows by one field, keeps each row's key, and remembers the
 * wanted key across refills.
 */
#include "ui/grid.h"
#include "ui/numberedit.h"
#include "data/dataset.h"

#include <QAction>
#include <QApplication>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QToolTip>
#include <QHelpEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QWheelEvent>

#include <algorithm>
#include <optional>

namespace {

// Width of the "..." column, and also the narrowest any header section may be dragged.
constexpr int EllipsisWidth = 20;

// Decides right alignment in DatasetModel::data; every other kind is left aligned.
bool isNumber(zdb::Kind kind)
{
    return kind == zdb::Kind::Integer || kind == zdb::Kind::Numeric || kind == zdb::Kind::Float;
}

// A null or invalid cell is empty. Dates are matched by the variant's type before any decimals
// rule, so a date column is never formatted as a number. A decimals count of 0 or more wins over
// the column kind: 3.14159 with decimals 2 gives "3.14", then passed through ui::localDecimal. A
// value that does not convert to a double falls through to the kind rules.
QString cellText(const QVariant &v, zdb::Kind kind, int decimals)
{
    if (!v.isValid() || v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    default:
        break;
    }
    // Numbers as the workstation's language writes them (a comma for Russian).
    if (decimals >= 0) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (ok)
            return ui::localDecimal(QString::number(d, 'f', decimals));
    }
    // Fifteen significant digits in 'g' form: a float 0.1 shows as "0.1" rather than with a long
    // binary tail.
    if (kind == zdb::Kind::Float)
        return ui::localDecimal(QString::number(v.toDouble(), 'g', 15));
    if (kind == zdb::Kind::Numeric)
        return ui::localDecimal(v.toString());
    return v.toString();
}

// Draws the "..." button of the ellipsis column; other cells as the style
// draws them.
class EllipsisDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Three cases: the ellipsis column is one button over the whole cell; a column flagged as
    // having a button draws its text in the cell narrowed by CellButtonWidth and the button in
    // that strip on the right; every other cell, or any cell when the model is not a DatasetModel,
    // goes to paintCell.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const auto *model = qobject_cast<const DatasetModel *>(index.model());
        QRect buttonRect = option.rect.adjusted(1, 1, -1, -1);
        if (!model || index.column() != model->ellipsisColumn()) {
            const GridColumn *c = model ? model->columnAt(index.column()) : nullptr;
            if (!c || !c->button) {
                paintCell(painter, option, index);
                return;
            }
            QStyleOptionViewItem text = option;
            // Narrowed so the text is not drawn under the button.
            text.rect.setRight(option.rect.right() - CellButtonWidth);
            paintCell(painter, text, index);
            buttonRect.setLeft(option.rect.right() - CellButtonWidth + 1);
        }
        QStyleOptionButton button;
        button.rect = buttonRect;
        button.text = QStringLiteral("...");
        // Always raised; enabled only when the cell is.
        button.state = QStyle::State_Raised | (option.state & QStyle::State_Enabled);
        button.fontMetrics = option.fontMetrics;
        QStyle *style = option.widget ? option.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
    }

private:
    // A cell of one line of text that fits is drawn as the style draws an
    // item, with its text laid out once: the style's own drawing lays the
    // text out three times (to place it, to see whether it must be cut
    // short, to draw it), which is most of a list's painting.  Any other
    // cell (cut short, several lines, an icon or a check box) is left to
    // the style.
    void paintCell(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
    {
        // Fills text, font, alignment and features from the model's roles, as the style's own
        // drawing would.
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QWidget *widget = opt.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        // Horizontal inset of the text: the focus-frame margin plus one pixel on each side.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
        // Only a cell with no check box, icon or wrapping, not being edited, with room for text
        // and no line break qualifies for the one-layout path.
        const bool plain = !(opt.features & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration
                                             | QStyleOptionViewItem::WrapText))
            && !(opt.state & QStyle::State_Editing) && textRect.width() > 0
            && !opt.text.contains(QLatin1Char('\n')) && !opt.text.contains(QChar::LineSeparator);
        std::optional<QTextLayout> layout;
        if (plain && !opt.text.isEmpty()) {
            QTextOption how;
            // Manual wrapping keeps the text on one line, so naturalTextWidth tells whether it
            // fits the width given.
            how.setWrapMode(QTextOption::ManualWrap);
            how.setTextDirection(opt.direction);
            how.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
            layout.emplace(opt.text, opt.font);
            layout->setTextOption(how);
            layout->beginLayout();
            QTextLine line = layout->createLine();
            line.setLineWidth(textRect.width());
            line.setPosition(QPointF(0, 0));
            layout->endLayout();
            // Text wider than the room must be cut short with an ellipsis, which only the style
            // does: the layout is dropped so the check below hands the cell to the style.
            if (line.naturalTextWidth() > textRect.width() || layout->lineCount() != 1)
                layout.reset();
        }
        // An empty plain cell takes the fast path too and draws only its background and focus
        // frame.
        if (!plain || (!opt.text.isEmpty() && !layout)) {
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
            return;
        }
        painter->save();
        // Clipped to the cell so the background or text cannot spill into neighbours.
        painter->setClipRect(opt.rect);
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
        // Same colour group choice as item painting: disabled when the cell is disabled, inactive
        // when its window is not active.
        QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
            group = QPalette::Inactive;
        if (layout) {
            painter->setPen(opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                        : QPalette::Text));
            // Only the vertical position comes from alignedRect; the horizontal alignment is
            // already applied inside the line by the text option, so the layout is drawn from the
            // left edge of textRect.
            const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, opt.displayAlignment,
                                                     layout->boundingRect().size().toSize(), textRect);
            layout->draw(painter, QPointF(textRect.x(), placed.top()));
        }
        // The focus frame covers the whole cell, not just the text.
        if (opt.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(opt);
            focus.rect = opt.rect;
            focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
            const QPalette::ColorGroup fg = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
            focus.backgroundColor = opt.palette.color(fg, opt.state & QStyle::State_Selected ? QPalette::Highlight
                                                                                           : QPalette::Window);
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
        }
        painter->restore();
    }
};

} // namespace

// ---------------------------------------------------------------- DatasetModel

DatasetModel::DatasetModel(QObject *parent) : QAbstractTableModel(parent) {}

// The model follows the query's reset and destruction signals so the column maps are rebuilt
// whenever the query reopens; the old query's connections to this model are dropped first so a
// replaced query no longer triggers refreshes.
void DatasetModel::setDataset(zdb::Query *ds)
{
    if (m_ds)
        disconnect(m_ds, nullptr, this, nullptr);
    m_ds = ds;
    if (ds) {
        connect(ds, &zdb::Query::reset, this, &DatasetModel::refresh);
        connect(ds, &QObject::destroyed, this, &DatasetModel::refresh);
    }
    refresh();
}

// Each added column resets the model; while deferred, that costs only the map rebuild (see
// setDeferred).
void DatasetModel::addColumn(const GridColumn &column)
{
    m_columns.push_back(column);
    refresh();
}

// Acts on the first column whose field matches case-insensitively, and only when its state
// actually changes, so a call that changes nothing does not reset the model.
void DatasetModel::setColumnVisible(const QString &field, bool visible)
{
    for (GridColumn &c : m_columns)
        if (c.field.compare(field, Qt::CaseInsensitive) == 0 && c.hidden == visible) {
            c.hidden = !visible;
            refresh();
            return;
        }
}

// False also for a field that has no configured column.
bool DatasetModel::columnVisible(const QString &field) const
{
    for (const GridColumn &c : m_columns)
        if (c.field.compare(field, Qt::CaseInsensitive) == 0)
            return !c.hidden;
    return false;
}

// Takes a view column. Null when no columns are configured (the view shows the dataset's own
// columns) or for an index beyond the shown fields, which includes the ellipsis column.
const GridColumn *DatasetModel::columnAt(int column) const
{
    if (column < 0 || column >= m_shown.size() || m_columns.isEmpty())
        return nullptr;
    return &m_columns[m_shown[column]];
}

// Only the foreground role is announced, so views repaint without re-reading anything else.
void DatasetModel::setRowTextColor(RowColor rule)
{
    m_rowTextColor = std::move(rule);
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::ForegroundRole});
}

// No role list: a cell style can change background, text colour and boldness at once.
void DatasetModel::setCellStyle(CellStyleRule rule)
{
    m_cellStyle = std::move(rule);
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void DatasetModel::setCellEdited(CellEdited handler) { m_cellEdited = std::move(handler); }

void DatasetModel::clearColumns()
{
    m_columns.clear();
    refresh();
}

// The visible configured columns in view order; with none configured and a dataset set, one column
// per dataset column, its name used as both field and caption.
QVector<GridColumn> DatasetModel::gridColumns() const
{
    if (!m_columns.isEmpty() || !m_ds) {
        QVector<GridColumn> shown;
        for (int i : m_shown)
            shown.push_back(m_columns[i]);
        return shown;
    }
    QVector<GridColumn> all;
    for (const zdb::Column &c : m_ds->columns())
        all.push_back({c.name, c.name});
    return all;
}

// The width is kept on the column, so applyWidths sets it again after every reset.
void DatasetModel::setColumnWidth(int column, int width)
{
    if (column >= 0 && column < m_shown.size() && !m_columns.isEmpty())
        m_columns[m_shown[column]].width = width;
}

// Empty for any index outside the shown fields, including the ellipsis column, which is how title
// clicks and title colours skip it.
QString DatasetModel::fieldAt(int column) const
{
    if (column < 0 || column >= fieldCount())
        return QString();
    if (!m_columns.isEmpty())
        return m_columns[m_shown[column]].field;
    return m_ds->columns()[column].name;
}

void DatasetModel::setRowColor(RowColor rule)
{
    m_rowColor = std::move(rule);
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

// The column count changes, so this needs a full reset rather than a dataChanged.
void DatasetModel::setEllipsisColumn(bool on)
{
    if (on == m_ellipsis)
        return;
    beginResetModel();
    m_ellipsis = on;
    endResetModel();
}

// The number of shown field columns, not counting the ellipsis column.
int DatasetModel::fieldCount() const { return int(m_source.size()); }

// While deferred, refresh rebuilds the maps without announcing a reset and marks one pending;
// turning deferral off announces that pending reset once, so any number of changes made while
// hidden cost views a single reset.
void DatasetModel::setDeferred(bool on)
{
    m_deferred = on;
    if (!on && m_pending) {
        m_pending = false;
        beginResetModel();
        endResetModel();
    }
}

// m_shown lists the indices of unhidden configured columns; m_source gives each shown column its
// dataset column. Example: configured a (hidden), b, c over a query with columns c, b gives
// m_shown [1, 2] and m_source [columnIndex("b"), columnIndex("c")]. With no configured columns
// m_source is 0..n-1 of the dataset; with no dataset it is -1 for each shown column, which text
// treats as empty.
void DatasetModel::refresh()
{
    if (!m_deferred)
        beginResetModel();
    m_source.clear();
    m_shown.clear();
    for (int i = 0; i < m_columns.size(); ++i)
        if (!m_columns[i].hidden)
            m_shown.push_back(i);
    if (m_ds) {
        if (m_columns.isEmpty()) {
            for (int i = 0; i < m_ds->columns().size(); ++i)
                m_source.push_back(i);
        } else {
            for (int i : std::as_const(m_shown))
                m_source.push_back(m_ds->columnIndex(m_columns[i].field));
        }
    } else {
        m_source.fill(-1, m_shown.size());
    }
    if (m_deferred)
        m_pending = true;
    else
        endResetModel();
}

// Decimals come from the configured column, or -1 (no fixed decimals) when the dataset's own
// columns are shown.
QString DatasetModel::text(int row, int column) const
{
    if (!m_ds || column < 0 || column >= fieldCount() || m_source[column] < 0)
        return QString();
    const int src = m_source[column];
    const int decimals = m_columns.isEmpty() ? -1 : m_columns[m_shown[column]].decimals;
    return cellText(m_ds->cell(row, src), m_ds->columns()[src].kind, decimals);
}

// A flat table: no index has children.
int DatasetModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_ds)
        return 0;
    return m_ds->recordCount();
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    // One extra column at the end when the ellipsis column is on.
    return parent.isValid() ? 0 : fieldCount() + (m_ellipsis ? 1 : 0);
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_ds)
        return QVariant();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        if (column == ellipsisColumn())
            return QStringLiteral("...");
        return text(index.row(), column);
    case Qt::TextAlignmentRole:
        if (column == ellipsisColumn())
            return int(Qt::AlignCenter);
        // Numeric dataset columns align right so digits line up; the ellipsis column is centred.
        if (column < fieldCount() && m_source[column] >= 0 && isNumber(m_ds->columns()[m_source[column]].kind))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::EditRole:
        return text(index.row(), column);
    // A cell style's background wins over the row colour; an invalid colour from either means it
    // sets none.
    case Qt::BackgroundRole:
        if (m_cellStyle && column < fieldCount()) {
            const QColor c = m_cellStyle(*m_ds, index.row(), fieldAt(column)).background;
            if (c.isValid())
                return c;
        }
        if (m_rowColor) {
            const QColor c = m_rowColor(*m_ds, index.row());
            if (c.isValid())
                return c;
        }
        return QVariant();
    case Qt::ForegroundRole:
        if (m_cellStyle && column < fieldCount()) {
            const QColor c = m_cellStyle(*m_ds, index.row(), fieldAt(column)).text;
            if (c.isValid())
                return c;
        }
        if (m_rowTextColor) {
            const QColor c = m_rowTextColor(*m_ds, index.row());
            if (c.isValid())
                return c;
        }
        return QVariant();
    case Qt::FontRole:
        // Only the cell style makes a cell bold; it is called again for each role, so it should be
        // cheap.
        if (m_cellStyle && column < fieldCount() && m_cellStyle(*m_ds, index.row(), fieldAt(column)).bold) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return QVariant();
    default:
        return QVariant();
    }
}

void DatasetModel::setTitleColor(TitleColor rule)
{
    m_titleColor = std::move(rule);
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

// Title colour is looked up by field name; the ellipsis column has no field and gets none.
// Captions come from configured columns, or the dataset's column names when none are configured.
QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::ForegroundRole && m_titleColor) {
        const QString field = fieldAt(section);
        const QColor c = field.isEmpty() ? QColor() : m_titleColor(field);
        return c.isValid() ? QVariant(c) : QVariant();
    }
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == ellipsisColumn())
        return QStringLiteral("...");
    if (section < 0 || section >= fieldCount())
        return QString();
    return m_columns.isEmpty() ? m_ds->columns()[section].name : m_columns[m_shown[section]].caption;
}

// A cell is editable only when an edit handler is set and its configured column is not read-only;
// without configured columns, or in the ellipsis column, columnAt is null and nothing is editable.
Qt::ItemFlags DatasetModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridColumn *c = columnAt(index.column());
    if (m_cellEdited && c && !c->readOnly)
        f |= Qt::ItemIsEditable;
    return f;
}

// Returns true without storing anything: the shown value changes only through the reset the
// handler causes.
bool DatasetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const GridColumn *c = columnAt(index.column());
    if (role != Qt::EditRole || !m_cellEdited || !c || c->readOnly)
        return false;
    // The handler writes and re-opens the dataset, which resets the model.
    m_cellEdited(index.row(), c->field, value.toString());
    return true;
}

// ---------------------------------------------------------------- TDBGrid

TDBGrid::TDBGrid(QWidget *parent) : QTableView(parent), m_model(new DatasetModel(this))
{
    // Until it is shown, the grid takes its columns and rows without laying
    // them out (see showEvent).
    m_model->setDeferred(true);
    // The model is created in the initializer list and deferred before it is set, so columns added
    // before the first show do not lay the view out each time.
    setModel(m_model);
    setItemDelegate(new EllipsisDelegate(this));
    // No editing until a column that is not read-only is added (see addColumn).
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);

    // Rows of one height, so that long lists lay out at once.
    QHeaderView *rows = verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed row height from the font plus 4 pixels; with every row the same height the view need
    // not measure rows.
    const int height = fontMetrics().height() + 4;
    rows->setMinimumSectionSize(height);
    rows->setDefaultSectionSize(height);

    QHeaderView *titles = horizontalHeader();
    titles->setSectionsClickable(true);
    titles->setHighlightSections(false);
    titles->setSortIndicatorShown(false);
    titles->setMinimumSectionSize(EllipsisWidth);
    // The ellipsis column has an empty field, so clicking its title emits nothing.
    connect(titles, &QHeaderView::sectionClicked, this, [this](int section) {
        const QString field = m_model->fieldAt(section);
        if (!field.isEmpty())
            emit titleClick(field);
    });
    // A width the user drags stays when the rows come anew.
    connect(titles, &QHeaderView::sectionResized, this, [this](int section, int, int width) {
        // m_applyingWidths keeps the grid's own setColumnWidth calls, which include the title
        // minimum, from being stored back as if the user had dragged them.
        if (!m_applyingWidths)
            m_model->setColumnWidth(section, width);
    });
    // Every reset resets section sizes too, so the stored widths are put back.
    connect(m_model, &QAbstractItemModel::modelReset, this, &TDBGrid::applyWidths);

    // A move of the view's current row is passed on to the dataset's current record.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { currentRowMoved(current.row()); });
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (!index.isValid())
            return;
        if (index.column() == m_model->ellipsisColumn()) {
            emit ellipsisClicked(index.row());
            return;
        }
        const GridColumn *c = m_model->columnAt(index.column());
        if (c && c->button) {
            // A button column reports a click only when the press fell inside the rightmost
            // CellButtonWidth pixels of the cell; clicked carries no position, so mousePressEvent
            // keeps it in m_pressX.
            if (m_pressX > visualRect(index).right() - CellButtonWidth)
                emit cellButtonClicked(c->field, index.row());
        }
    });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &TDBGrid::trackChosen);
    // Row numbers mean nothing after a reset, so the chosen rows are forgotten.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { m_chosen.clear(); });
    // A double click in the ellipsis column is not a row double click.
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid() && index.column() != m_model->ellipsisColumn())
            emit rowDoubleClicked();
    });
}

// Only this grid's own connections to the old query are dropped; the model handles its own. recNo
// is 1-based and view rows 0-based: record 1 is row 0.
void TDBGrid::setDataset(zdb::Query *ds)
{
    if (zdb::Query *old = m_model->dataset())
        disconnect(old, nullptr, this, nullptr);
    m_model->setDataset(ds);
    if (ds) {
        connect(ds, &zdb::Query::rowChanged, this, &TDBGrid::followDataset);
        followDataset(ds->recNo() - 1);
    }
}

zdb::Query *TDBGrid::dataset() const { return m_model->dataset(); }

zdb::Query *DatasetModel::dataset() const { return m_ds; }

zdb::Query *TDBLookupComboBox::dataset() const { return m_ds; }

void TDBGrid::addColumn(const QString &field, const QString &caption, int width, int decimals)
{
    addColumn(GridColumn{field, caption, width, decimals});
}

void TDBGrid::addColumn(const GridColumn &column)
{
    m_model->addColumn(column);
    // Any column that is not read-only switches editing on for the whole grid; clearColumns does
    // not switch it off.
    if (!column.readOnly)
        setEditTriggers(EditKeyPressed | SelectedClicked | AnyKeyPressed);
}

void TDBGrid::clearColumns() { m_model->clearColumns(); }

void TDBGrid::setRowColor(DatasetModel::RowColor rule) { m_model->setRowColor(std::move(rule)); }

void TDBGrid::setRowTextColor(DatasetModel::RowColor rule) { m_model->setRowTextColor(std::move(rule)); }

void TDBGrid::setCellStyle(DatasetModel::CellStyleRule rule) { m_model->setCellStyle(std::move(rule)); }

void TDBGrid::setCellEdited(DatasetModel::CellEdited handler) { m_model->setCellEdited(std::move(handler)); }

void TDBGrid::setColumnVisible(const QString &field, bool visible) { m_model->setColumnVisible(field, visible); }

// Changing the mode forgets the chosen rows.
void TDBGrid::setMultiSelect(bool on)
{
    setSelectionMode(on ? ExtendedSelection : SingleSelection);
    m_chosen.clear();
}

void TDBGrid::setTitleColor(DatasetModel::TitleColor rule) { m_model->setTitleColor(std::move(rule)); }

// Single selection: the current row, or an empty list when there is none. Multiple: rows in the
// order they were chosen.
QList<int> TDBGrid::chosenRows() const
{
    if (selectionMode() != ExtendedSelection) {
        const int row = currentIndex().row();
        return row >= 0 ? QList<int>{row} : QList<int>{};
    }
    return m_chosen;
}

// Searches only shown columns, so a hidden field gives an empty string, as does an unknown one.
QString TDBGrid::cellText(int row, const QString &field) const
{
    const QVector<GridColumn> columns = m_model->gridColumns();
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return m_model->text(row, i);
    return QString();
}

namespace {
// One viewer shared by every grid, set through setHistoryViewer; the action does nothing until one
// is set.
std::function<void(TDBGrid *)> &historyViewer()
{
    static std::function<void(TDBGrid *)> viewer;
    return viewer;
}
} // namespace

void TDBGrid::setHistoryViewer(std::function<void(TDBGrid *grid)> viewer) { historyViewer() = std::move(viewer); }

// The action is made once, on the first call with a table name, and reached through the context
// menu or Ctrl+H anywhere in the window; a later call with an empty table disables it rather than
// removing it.
void TDBGrid::setHistoryTable(const QString &table, const QHash<QString, QString> &fields)
{
    m_historyTable = table;
    m_historyFields = fields;
    if (!m_history && !table.isEmpty()) {
        m_history = new QAction(QStringLiteral("История"), this);
        m_history->setObjectName(QStringLiteral("HistoryAction"));
        m_history->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
        m_history->setShortcutContext(Qt::WindowShortcut);
        connect(m_history, &QAction::triggered, this, [this] {
            if (historyViewer() && !m_historyTable.isEmpty())
                historyViewer()(this);
        });
        addAction(m_history);
        setContextMenuPolicy(Qt::ActionsContextMenu);
    }
    if (m_history)
        m_history->setEnabled(!table.isEmpty());
}

// Keeps m_chosen in selection order. A deselected row is dropped only when no cell of it is still
// selected; a newly selected row is appended once.
void TDBGrid::trackChosen(const QItemSelection &selected, const QItemSelection &deselected)
{
    for (const QItemSelectionRange &r : deselected)
        for (int row = r.top(); row <= r.bottom(); ++row)
            if (!selectionModel()->isRowSelected(row, QModelIndex()))
                m_chosen.removeAll(row);
    for (const QItemSelectionRange &r : selected)
        for (int row = r.top(); row <= r.bottom(); ++row)
            if (!m_chosen.contains(row))
                m_chosen.push_back(row);
}

void TDBGrid::setEllipsisButton(bool on) { m_model->setEllipsisColumn(on); }

bool TDBGrid::ellipsisButton() const { return m_model->hasEllipsisColumn(); }

// The width is stored in every case; it is put on the header now only when the grid is visible and
// no full layout is owed, otherwise applyWidths does it later.
void TDBGrid::setFieldWidth(const QString &field, int width)
{
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (m_model->fieldAt(c).compare(field, Qt::CaseInsensitive) != 0)
            continue;
        m_model->setColumnWidth(c, width);
        if (isVisible() && !m_widthsPending) {
            m_applyingWidths = true;
            setColumnWidth(c, width);
            m_applyingWidths = false;
        }
        return;
    }
}

// Runs on every model reset and on showing. While hidden it only notes that a layout is owed.
void TDBGrid::applyWidths()
{
    // A screen builds its grid column by column at start-up, long before it
    // is shown: the header is laid out once, when it is.
    if (!isVisible()) {
        m_widthsPending = true;
        return;
    }
    m_widthsPending = false;
    m_applyingWidths = true;
    QHeaderView *titles = horizontalHeader();
    const QVector<GridColumn> columns = m_model->gridColumns();
    // A column is at least as wide as its title, bold as screens show titles.
    QFont bold = titles->font();
    bold.setBold(true);
    const QFontMetrics title(bold);
    for (int i = 0; i < columns.size(); ++i) {
        titles->setSectionResizeMode(i, QHeaderView::Interactive);
        // A column is as wide as its stored width or its bold title plus 12 pixels, whichever is
        // more: stored 40 with a title 70 pixels wide gives 82.
        setColumnWidth(i, std::max(columns[i].width, title.horizontalAdvance(columns[i].caption) + 12));
    }
    const int ellipsis = m_model->ellipsisColumn();
    // The "..." column keeps a fixed width the user cannot drag.
    if (ellipsis >= 0) {
        titles->setSectionResizeMode(ellipsis, QHeaderView::Fixed);
        setColumnWidth(ellipsis, EllipsisWidth);
    }
    m_applyingWidths = false;
    // A reset also clears the selection, so the dataset's current record is selected again.
    if (zdb::Query *ds = m_model->dataset())
        followDataset(ds->recNo() - 1);
}

// Skipped while the dataset is being moved by the view itself (currentRowMoved), so the two do not
// feed each other. Rows out of range, or a grid with no columns, are ignored. The current column
// is kept when there is one.
void TDBGrid::followDataset(int row)
{
    if (m_moving)
        return;
    if (row < 0 || row >= m_model->rowCount() || m_model->columnCount() == 0)
        return;
    const QModelIndex current = currentIndex();
    const QModelIndex target = m_model->index(row, current.isValid() ? current.column() : 0);
    // The selection is rewritten only when it differs; ClearAndSelect would otherwise wipe a
    // multi-row selection on each echo of the same record.
    if (current != target || !selectionModel()->isRowSelected(row, QModelIndex())) {
        m_following = true;
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_following = false;
    }
    scrollTo(target);
}

// Ignored while followDataset moves the view, and for no row at all (after a reset).
void TDBGrid::currentRowMoved(int row)
{
    zdb::Query *ds = m_model->dataset();
    if (m_following || !ds || row < 0)
        return;
    // The view moved: the dataset follows, and the view keeps its own
    // selection (with several rows chosen, a click must not clear them).
    m_moving = true;
    ds->setRecNo(row + 1);
    m_moving = false;
}

// Leaving deferral announces any pending reset, and that reset runs applyWidths through
// modelReset; the check covers a grid that owes widths but had no reset pending.
void TDBGrid::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    m_model->setDeferred(false);
    if (m_widthsPending)
        applyWidths();
}

// Hidden again: later column and row changes wait for the next show.
void TDBGrid::hideEvent(QHideEvent *event)
{
    QTableView::hideEvent(event);
    m_model->setDeferred(true);
}

void TDBGrid::mousePressEvent(QMouseEvent *event)
{
    // Kept for the clicked handler, which decides whether a cell button was hit.
    m_pressX = event->position().toPoint().x();
    QTableView::mousePressEvent(event);
}

// A tooltip shows a cell's full text only when the text is wider than the cell, less 8 pixels of
// margins.
bool TDBGrid::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = indexAt(help->pos());
        const QString text = index.isValid() ? index.data(Qt::DisplayRole).toString() : QString();
        // A few pixels of the cell's margins: what fits is shown already.
        if (!text.isEmpty() && fontMetrics().horizontalAdvance(text) > visualRect(index).width() - 8)
            QToolTip::showText(help->globalPos(), text, viewport(), visualRect(index));
        else
            QToolTip::hideText();
        // Handled in both branches, so the view's own tooltip handling never runs.
        return true;
    }
    return QTableView::viewportEvent(event);
}

void TDBGrid::keyPressEvent(QKeyEvent *event)
{
    // Enter goes to enterPressed when anything is connected to it, else acts as a double click on
    // the current row.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter does what a double click does, on every list: a list that
        // gives Enter no action of its own gets its double click's.
        if (isSignalConnected(QMetaMethod::fromSignal(&TDBGrid::enterPressed)))
            emit enterPressed();
        else if (currentIndex().isValid())
            emit rowDoubleClicked();
        // Accepted so Enter does not go on to the parent widget.
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

// ---------------------------------------------------------------- TDBLookupComboBox

namespace {

// A key cell as qint64, or an invalid QVariant for NULL.
QVariant keyOf(const QVariant &v)
{
    // Integers and integer text pass through; text such as "3.0" fails the integer conversion and
    // is taken through the double, giving 3; anything else that is not a number is treated as no
    // key.
    if (!v.isValid() || v.isNull())
        return QVariant();
    bool ok = false;
    const qint64 i = v.toLongLong(&ok);
    if (ok)
        return QVariant::fromValue<qint64>(i);
    const double d = v.toDouble(&ok);
    return ok ? QVariant::fromValue<qint64>(qint64(d)) : QVariant();
}

} // namespace

TDBLookupComboBox::TDBLookupComboBox(QWidget *parent) : QComboBox(parent)
{
    // Not editable: only the listed entries can be chosen.
    setEditable(false);
    // No focus from the wheel: a wheel over an unfocused box scrolls the screen.
    setFocusPolicy(Qt::StrongFocus);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Only a choice made by the user updates the wanted key; fill and setKeyValue raise m_filling
    // so their own index changes do not overwrite it.
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_filling)
            m_wanted = keyValue();
    });
}

// Refills whenever the query is reset or destroyed; the old query's connections are dropped first.
void TDBLookupComboBox::setDataset(zdb::Query *ds, const QString &keyField, const QString &listField)
{
    if (m_ds)
        disconnect(m_ds, nullptr, this, nullptr);
    m_ds = ds;
    m_keyField = keyField;
    m_listField = listField;
    if (ds) {
        connect(ds, &zdb::Query::reset, this, &TDBLookupComboBox::fill);
        connect(ds, &QObject::destroyed, this, &TDBLookupComboBox::fill);
    }
    fill();
}

// Lists the visible rows anew and chooses the wanted key again; says nothing
// about the choice while doing so.
void TDBLookupComboBox::fill()
{
    // Signals are blocked for the whole refill, so listeners see neither the clearing nor the
    // re-selection.
    m_filling = true;
    {
        const QSignalBlocker blocker(this);
        clear();
        if (m_ds && m_ds->isOpen()) {
            // Key and text columns are found by name on every refill, so a reopened query with its
            // columns in another order still lists correctly.
            const int keyColumn = m_ds->columnIndex(m_keyField);
            const int listColumn = m_ds->columnIndex(m_listField);
            QList<QStandardItem *> items;
            items.reserve(m_ds->recordCount());
            for (int row = 0; row < m_ds->recordCount(); ++row) {
                auto *item = new QStandardItem(m_ds->cell(row, listColumn).toString());
                // Each row's key is stored in the form keyOf makes, so findData compares like with
                // like.
                item->setData(keyOf(m_ds->cell(row, keyColumn)), Qt::UserRole);
                items.push_back(item);
            }
            // Rows are appended in one call rather than one item at a time; a replaced model that
            // is not a QStandardItemModel gets no rows.
            if (auto *list = qobject_cast<QStandardItemModel *>(model()))
                list->invisibleRootItem()->appendRows(items);
        }
        // A wanted key the list lacks leaves no entry chosen but stays wanted for the next refill.
        setCurrentIndex(m_wanted.isValid() ? findData(m_wanted) : -1);
    }
    m_filling = false;
}

// An invalid variant when nothing is chosen.
QVariant TDBLookupComboBox::keyValue() const
{
    return currentIndex() < 0 ? QVariant() : keyOf(currentData());
}

void TDBLookupComboBox::setKeyValue(const QVariant &key)
{
    // Normalised by keyOf, so a key given as text or as a double matches the stored qint64 keys.
    m_wanted = keyOf(key);
    // The key stays wanted even when the list does not have it (yet).
    m_filling = true;
    setCurrentIndex(m_wanted.isValid() ? findData(m_wanted) : -1);
    m_filling = false;
}

// An unfocused box ignores the wheel so the event goes on to the parent, which scrolls.
void TDBLookupComboBox::wheelEvent(QWheelEvent *event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    // One notch moves one entry, as an arrow key does.
    m_wheel += event->angleDelta().y();
    while (m_wheel >= 120 || m_wheel <= -120) {
        const bool up = m_wheel > 0;
        m_wheel += up ? -120 : 120;
        QKeyEvent key(QEvent::KeyPress, up ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
        // Sent to the base key handler so a notch moves exactly as an arrow key does, without
        // opening the list.
        QComboBox::keyPressEvent(&key);
    }
    event->accept();
}
