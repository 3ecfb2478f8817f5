#pragma once
// A list screen is declared, not written: its dataset, columns, search, delete
// and its add and change actions.  The base builds the standard controls under
// their names, searches as the user types, moves with Up and Down, sorts on a
// title click, returns to the changed row and puts everything a picker caller
// changed back on every way out.
#include "data/dataset.h"
#include "ui/grid.h"
#include "ui/screen.h"

#include <QHash>
#include <QSet>
#include <QSize>
#include <QVector>
#include <functional>
#include <optional>

class QCheckBox;
class QFormLayout;
class QHBoxLayout;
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

// An action on the listed row, declared: the base tells what the list
// already shows as refused, asks the question, calls the server function with
// the row's values in one action, tells a refusal and reads the list again,
// back at the row.  The server function locks and checks again and answers
// with a positive number (done), 0 (refused) or -1 (the row is gone); a
// refusal it raises itself is shown as the server words it.
struct RowAction {
    QString function;                                  // "stk_stocks.delete_receipt_line"
    QStringList arguments{QStringLiteral("id")};       // the row's fields it is called with (whole numbers)
    QString question;                                  // asked first; empty: nothing is asked
    QString questionCaption = QStringLiteral("Удаление");
    QString refused;                                   // told on 0
    QString gone = QStringLiteral("Строка уже удалена другим пользователем. Список обновлён.");
    // The row as listed already shows the refusal: told before the question.
    std::function<bool(const zdb::Query &row)> refusedAsListed;
    bool wholeList = false;                            // read the whole list again, not back to the row
    std::function<void()> after;                       // what else shows the row, read again afterwards
};

// A title a click sorts by: the field, then what ties are sorted by
// ("marka, fio, id ASC"; empty: nothing).
struct TitleSort {
    QString field;
    QString then;
};

// A document above its lines: a group of value labels, each filled from a
// field of the document's row and read as its value, described by its caption.
struct HeaderValue {
    const char *name;   // the label's name ("l_id")
    QString caption;    // "Номер:"
    QString field;      // the document row's field it shows
    QLabel **into = nullptr;   // the screen's member the label goes into
};
struct DocumentSpec {
    QString title;                  // the group's title ("Заявка")
    QVector<HeaderValue> values;
    QString linesParam;             // the lines' parameter that takes the document's id
    QGroupBox **group = nullptr;    // the screen's member the group goes into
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

    // The titles a click sorts by: a click on the field the list is sorted
    // by turns the order round, on another field it sorts descending unless
    // the list is sorted descending already.  Other titles do not sort.
    QVector<TitleSort> titleSorts;
    QString initialSort;                 // set on every opening when not empty
    bool openOnShow = true;              // open the dataset on show, close it on close

    // The delete: a row action ("Удалить"), or for plain reference rows a
    // delete from this table by the row's id after the question.
    std::optional<RowAction> deleteAction;
    QString deleteTable;
    QString deleteQuestion = QStringLiteral("Удалить строку?");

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

    // The list is the lines of a document (see showDocument).
    std::optional<DocumentSpec> document;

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

    // Shows another dataset of the same columns (a list of several views).
    void setListDataset(zdb::Query *dataset);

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

    // The sort a click on this title gives, from the current sort (the
    // current sort when the title does not sort).
    static QString toggledSort(const QVector<TitleSort> &sorts, const QString &field, const QString &currentSort);

    // Runs a declared action on the current row; true when it was done.
    bool runRowAction(const RowAction &action);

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

    // Shows the lines of this document (a row of the document list): the
    // header's values from its fields, the lines read for its id, their add,
    // change and delete only while editable; returns when the screen closes.
    void showDocument(const zdb::Record &doc, bool editable = true);
    // The document's header (named "GroupBox1") and a value label of it.
    QGroupBox *documentHeader() const { return m_headerGroup; }
    QLabel *headerValue(const char *name) const;

    // A document's header above its lines: a group (named "GroupBox1") of value
    // labels, each read as its value and described by its caption.
    QGroupBox *addHeader(const QString &title);
    // A row of controls above the list (what the list shows: a day, a shift).
    QHBoxLayout *addTopRow();
    // A check box alone in a row above the list, named as the layout names it.
    QCheckBox *addTopCheckBox(const char *name, const QString &caption);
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
    // The declared delete; a screen whose delete is not a row action overrides it.
    virtual void deleteRow();
    // The declared action runs on this button.
    void onRowAction(QPushButton *button, const RowAction &action);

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
    QGroupBox *m_headerGroup = nullptr;
    std::optional<zdb::Record> m_picked;
};
