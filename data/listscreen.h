#pragma once
// A list screen is declared, not written: its dataset, columns, search, delete
// and its add and change actions.  The base builds the standard controls under
// their names, searches as the user types, moves with Up and Down, sorts on a
// title click, returns to the changed row and puts everything a picker caller
// changed back on every way out.
#include "data/dataset.h"
#include "data/grid.h"
#include "data/screen.h"

#include <QHash>
#include <QSet>
#include <QSize>
#include <QVector>
#include <functional>
#include <optional>

class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TEditor;

// One button of the standard row: its name in the layout and its caption.
struct ListButton {
    const char *name = nullptr;   // nullptr: the screen has no such button
    QString caption;
};

struct ListSpec {
    zdb::Query *dataset = nullptr;
    const char *gridName = "DBGridEh1";
    QString gridCaption;                 // the grid's accessible name (the window title without its number when empty)
    QVector<GridColumn> columns;

    // Search as the user types: the filter text for the typed text (its quotes
    // doubled, ready to stand between quotes).  Empty: no search box.
    std::function<QString(const QString &typed)> search;
    QSet<int> swallowedKeys;             // keys the search box never gets (see cursorKeys())
    bool searchOnlyWhilePicking = false; // the menu's list has no search box
    bool changeIsDefault = true;         // false: "Изменить" is the default button only while picking
    QString erasedFilter;                // left on once a search was erased, until the list closes

    // A title click: the sort for this field given the current sort (the
    // current sort back, or empty, for a title that does not sort).
    std::function<QString(const QString &field, const QString &currentSort)> titleSort;
    QString initialSort;                 // set on every opening when not empty
    bool openOnShow = true;              // open the dataset on show, close it on close

    // The standard delete: from this table by the row's id, after this
    // question; guard is a condition the row must still meet on the server
    // ("not exists (...)"), refused the message shown when it does not.
    QString deleteTable;
    QString deleteQuestion = QStringLiteral("Удалить строку?");
    QString deleteGuard;
    QString deleteRefused;

    // The table the list's rows are rows of, by their "id" (the delete's
    // table when empty), and the list's fields that show its columns under
    // other names (column -> field): "История" (Ctrl+H, the list's context
    // menu) shows the current row's changes in the list's own captions.
    QString historyTable;
    QHash<QString, QString> historyFields;

    // The edit dialog of a row: "Добавить" opens it blank, "Изменить" with the
    // current row; the list comes back at the row written.  (A function: the
    // dialogs are created after some of their lists.)
    std::function<TEditor *()> editor;

    ListButton add{"Button1", QStringLiteral("Добавить")};
    ListButton change{"Button2", QStringLiteral("Изменить")};
    ListButton remove{"Button3", QStringLiteral("Удалить")};
    ListButton exit{"Button4", QStringLiteral("Выход")};

    QSize size;
};

// The keys that would move the cursor in a search box that only searches.
QSet<int> cursorKeys();

// What a caller changes on a picker for one pick; the base puts it all back.
struct PickOptions {
    QString sql;             // the dataset's text for this pick (empty: as it is)
    QString filter;          // a base filter for this pick, kept under every search
    QString caption;         // the window title for this pick
    bool showAdd = false;    // "Добавить" stays (a new row may be made and picked)
    bool showSearch = true;
};

class TListScreen : public TScreen {
    Q_OBJECT
public:
    explicit TListScreen(QWidget *parent = nullptr);

    // The standard controls under their layout names (nullptr where the
    // screen names them otherwise) and their event methods.
    QLabel *Label1 = nullptr;       // "Поиск:"
    QLineEdit *Edit1 = nullptr;     // the search box
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;
    void Button1Click() { press(Button1); }
    void Button2Click() { press(Button2); }
    void Button3Click() { press(Button3); }
    void Button4Click() { press(Button4); }
    void DBGrid1DblClick() { ChangeClick(); }
    void DBGridEh1DblClick() { ChangeClick(); }

    zdb::Query *list() const { return m_spec.dataset; }
    TDBGrid *grid() const { return m_grid; }
    QLineEdit *searchBox() const { return m_search; }

    // Shows the list as a picker for the caller with this form number; the
    // chosen row, or nothing when the user cancelled.
    std::optional<zdb::Record> pick(int tag, const PickOptions &options = {});
    bool picking() const { return m_picking; }

    // The base filter kept under every search (a caller's, or the screen's own mode).
    void setBaseFilter(const QString &filter);
    QString baseFilter() const { return m_baseFilter; }

    void FormShow() override;
    void FormClose() override;

    // The standard event methods; screens call them from their own named ones.
    void SearchChange();
    void TitleClick(const QString &field);
    // "Изменить" / "Выбрать", a double click and Enter.
    void ChangeClick();
    void AddClick();
    void DeleteClick();

    // Re-reads the list and goes back to the row with this id (or the row
    // number when it is gone).
    void refreshTo(qint64 id, int row);
    void refresh();

protected:
    // Builds the controls; extra buttons go between the standard ones and the exit.
    void buildList(const ListSpec &spec, std::initializer_list<QPushButton *> extra = {});

    // A double click and Enter (and, with ellipsis, each row's "...") run
    // open on the row instead of changing it in the editor.
    void openRowsWith(std::function<void()> open, bool ellipsis = true);

    // A document's header above its lines: a group (named "GroupBox1") of value
    // labels, each read as its value and described by its caption.
    QGroupBox *addHeader(const QString &title);
    QLabel *addHeaderValue(const char *name, const QString &caption);

    // The screen's own actions; by default those of the editor.
    virtual void addRow();
    virtual void changeRow();
    // What a new row starts with (by default nothing).
    virtual zdb::Record addPresets() const { return zdb::Record(); }
    // The row a picker is about to hand back; false keeps the picker open
    // (the screen says why).
    virtual bool acceptPick(const zdb::Record &) { return true; }
    // The filter left on once a search was erased (the declared one unless a
    // screen decides by its mode).
    virtual QString erasedFilter() const { return m_spec.erasedFilter; }
    // The standard delete; screens with their own delete override it.
    virtual void deleteRow();

    QPushButton *addBtn = nullptr;
    QPushButton *changeBtn = nullptr;
    QPushButton *deleteBtn = nullptr;
    QPushButton *exitBtn = nullptr;
    QLabel *searchLabel = nullptr;

    // Runs what the button does, whichever role its name has on this screen.
    void press(QPushButton *button);

private:
    void applyFilter();
    void setPickerLook(bool on, const PickOptions &options);

    ListSpec m_spec;
    TDBGrid *m_grid = nullptr;
    QLineEdit *m_search = nullptr;
    QString m_baseFilter;
    bool m_picking = false;
    bool m_searched = false;
    QFormLayout *m_header = nullptr;
    std::optional<zdb::Record> m_picked;
};
