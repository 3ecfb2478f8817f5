#pragma once
// Data-aware controls of the screens: a grid over a dataset, its table model
// and a lookup combo box that picks a key from a dataset's rows.
#include <QAbstractTableModel>
#include <QColor>
#include <QComboBox>
#include <QHash>
#include <QPointer>
#include <QTableView>
#include <QVector>
#include <functional>

class QAction;
namespace zdb { class Query; }

// How a grid shows one field.
struct GridColumn {
    QString field;
    QString caption;
    int width = 80;        // pixels
    int decimals = -1;     // numbers with this many decimals; -1 shows them as stored
    bool hidden = false;   // kept, but neither shown nor exposed
    bool readOnly = true;  // false: typed into through the grid's cell editor
    bool button = false;   // a "..." cell button at the right of each cell
};

// How one cell looks beside its text; invalid colours keep the usual ones.
struct CellStyle {
    QColor background;
    QColor text;
    bool bold = false;
};

// The visible rows of a dataset as a read-only table.  Without columns of its
// own it shows every field of the dataset under the field's name.  With the
// ellipsis column on, one narrow column more follows the fields.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using RowColor = std::function<QColor(const zdb::Query &, int row)>;
    using CellStyleRule = std::function<CellStyle(const zdb::Query &, int row, const QString &field)>;
    using CellEdited = std::function<void(int row, const QString &field, const QString &text)>;
    using TitleColor = std::function<QColor(const QString &field)>;

    explicit DatasetModel(QObject *parent = nullptr);

    void setDataset(zdb::Query *ds);
    zdb::Query *dataset() const;

    void addColumn(const GridColumn &column);
    void clearColumns();
    // The columns shown (the dataset's own fields when none were added).
    QVector<GridColumn> gridColumns() const;
    QString fieldAt(int column) const;   // empty for the ellipsis column
    void setColumnWidth(int column, int width);   // remembered, not shown

    void setRowColor(RowColor rule);
    void setRowTextColor(RowColor rule);
    void setCellStyle(CellStyleRule rule);
    void setCellEdited(CellEdited handler);
    // The text colour of a column's title (an invalid colour keeps the usual one).
    void setTitleColor(TitleColor rule);
    // Shows or hides a column by its field (a hidden column is not in the model).
    void setColumnVisible(const QString &field, bool visible);
    bool columnVisible(const QString &field) const;
    const GridColumn *columnAt(int column) const;   // nullptr for the ellipsis column
    void setEllipsisColumn(bool on);
    bool hasEllipsisColumn() const { return m_ellipsis; }
    int ellipsisColumn() const { return m_ellipsis ? fieldCount() : -1; }

    // The text of a cell as the grid shows it.
    QString text(int row, int column) const;

    // While on, the views hear of changes to rows and columns once, when it
    // is switched off (a grid that is not shown lays nothing out).
    void setDeferred(bool on);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    int fieldCount() const;
    void refresh();   // the dataset changed its rows or columns

    QPointer<zdb::Query> m_ds;
    QVector<GridColumn> m_columns;
    QVector<int> m_shown;    // index into m_columns of each shown column
    QVector<int> m_source;   // dataset column of each shown column, -1 when missing
    RowColor m_rowColor;
    RowColor m_rowTextColor;
    CellStyleRule m_cellStyle;
    CellEdited m_cellEdited;
    TitleColor m_titleColor;
    bool m_ellipsis = false;
    bool m_deferred = false;
    bool m_pending = false;
};

// A read-only grid of whole rows over a dataset; its current row and the
// dataset's follow each other.
class TDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget *parent = nullptr);

    void setDataset(zdb::Query *ds);
    zdb::Query *dataset() const;
    void addColumn(const QString &field, const QString &caption, int width = 80, int decimals = -1);
    void clearColumns();
    // The colour of a row, or an invalid colour for the usual background.
    void addColumn(const GridColumn &column);
    void setRowColor(DatasetModel::RowColor rule);
    void setRowTextColor(DatasetModel::RowColor rule);
    void setCellStyle(DatasetModel::CellStyleRule rule);
    // Cells of columns that are not read-only are typed into; the handler writes the text.
    void setCellEdited(DatasetModel::CellEdited handler);
    // Title colours by field; set again whenever they change (a new month).
    void setTitleColor(DatasetModel::TitleColor rule);
    void setColumnVisible(const QString &field, bool visible);
    // The width of a shown column, by field; at once when the grid is shown.
    void setFieldWidth(const QString &field, int width);
    // A narrow last column with a "..." button in each row.
    void setEllipsisButton(bool on);
    bool ellipsisButton() const;
    DatasetModel *gridModel() const { return m_model; }

    // Several rows chosen with Ctrl and Shift; chosenRows() gives them (rows
    // of the dataset's view, from 0) in the order the user chose them.
    void setMultiSelect(bool on);
    QList<int> chosenRows() const;
    // The text of a cell as shown, by field.
    QString cellText(int row, const QString &field) const;

    // The table whose rows the grid shows, by their "id", and the grid's
    // fields that show its columns under other names (the table's column ->
    // the field): "История" (Ctrl+H anywhere in the window, and the grid's
    // context menu) shows the current row's changes through the viewer the
    // program sets.  An empty table offers nothing.
    void setHistoryTable(const QString &table, const QHash<QString, QString> &fields = {});
    QString historyTable() const { return m_historyTable; }
    QHash<QString, QString> historyFields() const { return m_historyFields; }
    QAction *historyAction() const { return m_history; }
    static void setHistoryViewer(std::function<void(TDBGrid *grid)> viewer);

signals:
    void titleClick(const QString &field);
    void rowDoubleClicked();
    void enterPressed();
    void ellipsisClicked(int row);
    void cellButtonClicked(const QString &field, int row);

protected:
    // A cell too narrow for its text shows the whole text as a tooltip.
    bool viewportEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // The columns' widths as given; while the grid is not shown, once it is.
    void applyWidths();
    void followDataset(int row);
    void currentRowMoved(int row);
    void trackChosen(const QItemSelection &selected, const QItemSelection &deselected);

    DatasetModel *m_model;
    QList<int> m_chosen;
    int m_pressX = -1;
    bool m_following = false;
    bool m_moving = false;
    bool m_applyingWidths = false;
    bool m_widthsPending = false;
    QString m_historyTable;
    QHash<QString, QString> m_historyFields;
    QAction *m_history = nullptr;
};

// The width of the "..." button of a cell-button column.
constexpr int CellButtonWidth = 18;

// Picks the key of one of a dataset's visible rows by its caption.
class TDBLookupComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TDBLookupComboBox(QWidget *parent = nullptr);

    void setDataset(zdb::Query *ds, const QString &keyField = QStringLiteral("id"),
                    const QString &listField = QStringLiteral("s_caption"));
    zdb::Query *dataset() const;
    // The chosen key (qint64), or an invalid QVariant when nothing is chosen.
    QVariant keyValue() const;
    // Chooses the row with this key; an invalid value (or an unknown key) chooses nothing.
    void setKeyValue(const QVariant &key);

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    void fill();

    QPointer<zdb::Query> m_ds;
    QString m_keyField;
    QString m_listField;
    QVariant m_wanted;   // the key to choose again when the list is filled anew
    bool m_filling = false;
    int m_wheel = 0;
};
