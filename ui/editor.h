#pragma once
// An edit dialog is one description of its fields: the base lays them out
// with their labels, checks the required ones, and renders both the insert and
// the update from it.  The id edited is captured when the dialog opens; an
// update that hits no row (another user deleted it) says so.  A dialog has up
// to three modes (new, change, view); its lookups are read when it is shown
// and put away when it closes; a picker field shows the caption of a row
// chosen in a list screen and keeps the row's id.
#include "data/dataset.h"
#include "ui/listscreen.h"
#include "ui/screen.h"

#include <QHash>
#include <QPair>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QVector>
#include <functional>

class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QLineEdit;
class TListScreen;

enum class FieldKind {
    Text,      // QLineEdit, quoted
    Number,    // TNumberEdit, a normalised number
    Lookup,    // TDBLookupComboBox, the chosen key
    Choice,    // QComboBox of fixed texts, the index (or the code given per text)
    Check,     // QCheckBox, 1/0
    Date,      // QDateEdit, the date helper
    Label,     // a read-only value label (shown, not written)
    Picker,    // a read-only box with "...": a row picked from a list screen, its id kept
};

struct EditorField {
    const char *name = nullptr;    // the control's name (Edit1, LCB_staffpos)
    QString caption;               // its label; a check box carries it itself
    QString column;                // the table column it writes; empty: not written by the base
    FieldKind kind = FieldKind::Text;
    bool required = true;
    int maxLength = 254;
    const char *labelName = nullptr;   // the label's name when the layout names it
    // Lookup: the list and its key and text fields.
    zdb::Query *lookup = nullptr;
    QString keyField = QStringLiteral("id");
    QString listField = QStringLiteral("s_caption");
    // Choice: the texts and, when given, the code written for each.
    QStringList choices;
    QVector<int> codes;
    // The field of the edited row it is filled from (column when empty).
    QString source;
    // What a missing optional value writes ("null" when empty).
    QString whenEmpty;
    int span = 1;                  // grid columns it takes (with EditorSpec::columns above 1)
    // Number: a negative value is refused unless allowed; a quantity refuses 0 too.
    bool negative = false;
    bool positive = false;
    // The column whose length or digits the value must fit when the field
    // writes none itself (the screen writes it, or a server function does).
    QString limitTable;
    QString limitColumn;
    std::function<void(QWidget *)> bind;   // hands the control made to the screen's member
    // The mode "change" leaves it as it is (the control is disabled then).
    bool fixedOnChange = false;
    // On the line of the field before it, its caption on its left; such lines
    // that follow one another line up their fields in columns.
    bool beside = false;

    // Picker: the list it picks from (a getter: the lists are made after some
    // of their editors), the mode the list is shown in and what it changes
    // for the pick; listField is the field of the picked row the box shows.
    std::function<TListScreen *()> list;
    int pickTag = 0;
    PickOptions pickOptions;
    std::function<void()> beforePick;                      // what the screen sets up on the list first
    std::function<void(const zdb::Record &)> afterPick;   // what the screen takes from the picked row
    QString idSource;                // the field of the edited row the id comes from (column when empty)
    const char *buttonName = nullptr;   // the "..." button's name in the layout
    QString buttonSpoken;            // and what a screen reader calls it
    // The id kept: in the screen's member when one is given, else by the editor.
    std::function<qint64()> readId;
    std::function<void(qint64)> writeId;

    // The control, once made, goes into this member of the screen.
    template <class T>
    EditorField into(T *&member) const
    {
        EditorField f = *this;
        f.bind = [&member](QWidget *w) { member = qobject_cast<T *>(w); };
        return f;
    }

    EditorField spanning(int n) const { EditorField f = *this; f.span = n; return f; }
    std::function<void(QLabel *)> bindLabel;
    EditorField withLabel(const char *label) const { EditorField f = *this; f.labelName = label; return f; }
    EditorField withLabel(const char *label, QLabel *&member) const
    {
        EditorField f = withLabel(label);
        f.bindLabel = [&member](QLabel *l) { member = l; };
        return f;
    }
    EditorField from(const QString &field) const { EditorField f = *this; f.source = field; return f; }
    EditorField optional(const QString &empty = QString()) const
    {
        EditorField f = *this;
        f.required = false;
        f.whenEmpty = empty;
        return f;
    }
    EditorField maxLen(int n) const { EditorField f = *this; f.maxLength = n; return f; }
    EditorField limitedBy(const QString &table, const QString &column) const
    {
        EditorField f = *this;
        f.limitTable = table;
        f.limitColumn = column;
        return f;
    }
    EditorField signedNumber() const { EditorField f = *this; f.negative = true; return f; }
    EditorField aboveZero() const { EditorField f = *this; f.positive = true; return f; }
    EditorField fixedWhenChanged() const { EditorField f = *this; f.fixedOnChange = true; return f; }
    EditorField besidePrevious() const { EditorField f = *this; f.beside = true; return f; }

    // Picker: its "..." button, under its layout name and spoken name.
    EditorField withButton(const char *name, const QString &spoken) const
    {
        EditorField f = *this;
        f.buttonName = name;
        f.buttonSpoken = spoken;
        return f;
    }
    // Picker: the id picked lives in this member of the screen.
    template <class T>
    EditorField keeping(T &id) const
    {
        EditorField f = *this;
        f.readId = [&id] { return qint64(id); };
        f.writeId = [&id](qint64 v) { id = T(v); };
        return f;
    }
    EditorField idFrom(const QString &field) const { EditorField f = *this; f.idSource = field; return f; }
    EditorField picking(const PickOptions &options) const { EditorField f = *this; f.pickOptions = options; return f; }
    EditorField before(std::function<void()> prepare) const { EditorField f = *this; f.beforePick = std::move(prepare); return f; }
    EditorField after(std::function<void(const zdb::Record &)> take) const
    {
        EditorField f = *this;
        f.afterPick = std::move(take);
        return f;
    }
};

inline EditorField textField(const char *name, const QString &caption, const QString &column,
                             FieldKind kind = FieldKind::Text)
{
    EditorField f;
    f.name = name;
    f.caption = caption;
    f.column = column;
    f.kind = kind;
    f.required = kind != FieldKind::Check;
    return f;
}

inline EditorField numberField(const char *name, const QString &caption, const QString &column)
{
    return textField(name, caption, column, FieldKind::Number);
}

inline EditorField lookupField(const char *name, const QString &caption, const QString &column, zdb::Query *list,
                               const QString &listField = QStringLiteral("s_caption"))
{
    EditorField f = textField(name, caption, column, FieldKind::Lookup);
    f.lookup = list;
    f.listField = listField;
    return f;
}

inline EditorField choiceField(const char *name, const QString &caption, const QString &column,
                               const QStringList &choices, const QVector<int> &codes = {})
{
    EditorField f = textField(name, caption, column, FieldKind::Choice);
    f.choices = choices;
    f.codes = codes;
    return f;
}

inline EditorField checkField(const char *name, const QString &caption, const QString &column)
{
    return textField(name, caption, column, FieldKind::Check);
}

inline EditorField dateField(const char *name, const QString &caption, const QString &column)
{
    return textField(name, caption, column, FieldKind::Date);
}

// A row picked from a list screen: the box shows its listField, the column
// (when given) is written with its id.  With no list its "..." stays
// disabled (a choice made elsewhere).
inline EditorField pickerField(const char *name, const QString &caption, const QString &column,
                               std::function<TListScreen *()> list, int tag,
                               const QString &listField = QStringLiteral("s_caption"))
{
    EditorField f = textField(name, caption, column, FieldKind::Picker);
    f.list = std::move(list);
    f.pickTag = tag;
    f.listField = listField;
    return f;
}
// The same with the list screen by its name ("Form34"), for a screen that does
// not build on the list's unit.
inline EditorField pickerField(const char *name, const QString &caption, const QString &column,
                               const QString &listName, int tag, const QString &listField = QStringLiteral("s_caption"))
{
    return pickerField(name, caption, column, [listName] { return ui::screenNamed<TListScreen>(listName); }, tag,
                       listField);
}

inline EditorField labelField(const char *name, const QString &caption, const QString &source)
{
    EditorField f = textField(name, caption, QString());
    f.kind = FieldKind::Label;
    f.required = false;
    f.source = source;
    return f;
}

struct EditorSpec {
    QString table;                       // the table written
    QString groupTitle;                  // the group box around the fields
    const char *groupName = "GroupBox1";
    QVector<EditorField> fields;
    QString insertTitle;                 // the window title of each mode (empty: as built)
    QString updateTitle;
    QString viewTitle;
    int insertTag = 1;                   // the Tag of each mode, as callers know them
    int updateTag = 0;
    int viewTag = 3;
    const char *saveName = "Button1";
    QString saveCaption = QStringLiteral("Записать");
    const char *cancelName = "Button2";
    QString cancelCaption = QStringLiteral("Отмена");
    QSize size;
    // Above 1: the fields flow over this many grid columns with their captions above them.
    int columns = 1;
    // The screen places the group and the two buttons in its window itself.
    bool ownLayout = false;
};

enum class EditorMode { Insert, Update, View };

class TEditor : public TScreen {
    Q_OBJECT
public:
    explicit TEditor(QWidget *parent = nullptr);

    // Opens for a new row: every field blank but the presets given (by field
    // name or control name).  True when the row was written.
    bool openInsert(const zdb::Record &presets = zdb::Record());
    // Opens for the row with this id, the fields filled from the row.
    bool openUpdate(qint64 id, const zdb::Record &row);

    // The same without showing, for callers that show the dialog themselves;
    // the view shows the row with every field and "Записать" disabled.
    void prepareInsert(const zdb::Record &presets = zdb::Record());
    void prepareUpdate(qint64 id, const zdb::Record &row);
    void prepareView(qint64 id, const zdb::Record &row);
    EditorMode mode() const { return m_mode; }

    // "Записать" and "Отмена" under their usual names (nullptr where the screen names them otherwise).
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QGroupBox *GroupBox1 = nullptr;   // the group around the fields, under its usual name
    void Button1Click() { if (Button1 == saveBtn) SaveClick(); else if (Button1 == cancelBtn) CancelClick(); }
    void Button2Click() { if (Button2 == saveBtn) SaveClick(); else if (Button2 == cancelBtn) CancelClick(); }

    // The description the dialog was built from.
    const EditorSpec &spec() const { return m_spec; }
    // The name of a field as messages give it: its control's spoken name, or
    // its caption without the colon.
    QString captionOf(const EditorField &f) const;

    bool inserting() const { return m_inserting; }
    qint64 editedId() const { return m_id; }
    // The id the last insert wrote (returned by the server).
    qint64 insertedId() const { return m_insertedId; }
    // The row the dialog was opened with.
    const zdb::Record &original() const { return m_row; }

    QWidget *control(const QString &name) const;
    QString text(const QString &name) const;   // trimmed text of a line edit, label or combo
    QVariant key(const QString &name) const;   // the chosen key of a lookup

    // Pickers (by field or control name).  A click on the box, its "...",
    // F4 and Alt+Down in the box show the list; the row chosen there fills
    // the box and the id.  False when cancelled (or there is no list).
    bool pick(const QString &name);
    qint64 pickedId(const QString &name) const;   // 0 when none
    void setPicked(const QString &name, qint64 id, const QString &caption);
    QPushButton *pickerButton(const QString &name) const;

    // A line of a document priced by quantity: both boxes take numbers, and
    // the amount label shows their product as either changes; the unit of
    // the picked item stands at (row, column) of the group's grid, a value
    // label named "Label2".
    QLabel *quantityAndPrice(QLineEdit *quantity, QLineEdit *price, QLabel *amount, int row, int column);

    // "Записать": checks, writes in one transaction, closes when written.
    void SaveClick();
    void CancelClick();
    // Showing reads the lookup lists anew (openInsert and openUpdate read
    // them just before, so that a list that cannot be read stops the
    // opening); closing puts them away.
    void FormShow() override;
    void FormClose() override;

protected:
    void buildEditor(const EditorSpec &spec);

    // Before showing, in every mode: fill what the description does not
    // (called after the fields).
    virtual void loaded() {}
    // Checks beyond the required fields; false stops the save (the screen said why).
    virtual bool validate() { return true; }
    // The columns and their SQL values for this save; the base gives those of the
    // fields, screens add or change some.
    virtual void columnValues(QVector<QPair<QString, QString>> &values);
    // The writes of the save, inside the action's transaction.  The default
    // inserts or updates the one row; it throws DbError::rowGone style errors
    // through the base when an update hits nothing.
    virtual void write();
    // The writes are done: true closes the dialog (the default); a screen
    // that goes on with what it wrote stays open.
    virtual bool written() { return true; }

    // The standard writes of the description.
    void insertRow();
    // Updates the edited row; false when no row was hit.
    bool updateRow(const QString &extraCondition = QString());

    QGroupBox *group = nullptr;
    QPushButton *saveBtn = nullptr;
    QPushButton *cancelBtn = nullptr;
    EditorSpec m_spec;

    // The table and column a field's value must fit (its own column in the
    // table written, or the one it is limited by); empty when none.
    QPair<QString, QString> limitColumnOf(const EditorField &f) const;

private:
    QWidget *makeControl(EditorField &f);
    void placeFields(QGridLayout *g);
    void prepare(EditorMode mode, qint64 id, const zdb::Record &row);
    const EditorField *field(const QString &name) const;
    // The lookup lists of a dialog opened through a mode, read once a showing.
    void openLookups();
    // Text boxes take no more than their columns do.
    void applyLimits();
    // Every typed value fits its column and every number box holds a number:
    // false after saying which field does not.
    bool checkFields();
    // The values about to be written fit their columns; throws sql::BadValue
    // naming the field otherwise (before anything is sent).
    void checkValues(const QVector<QPair<QString, QString>> &values) const;
    void fill(const zdb::Record &row, bool fromRow);
    QString valueOf(const EditorField &f) const;
    bool missing(const EditorField &f) const;

    EditorMode m_mode = EditorMode::Insert;
    bool m_inserting = false;
    bool m_prepared = false;               // opened through a mode: its lookups are read on showing
    bool m_lookupsRead = false;
    QList<QPointer<QWidget>> m_locked;     // what the mode disabled (enabled again by the next)
    QHash<QString, qint64> m_ids;          // the ids of pickers without a member of the screen
    QHash<QString, QPushButton *> m_pickerButtons;
    qint64 m_id = 0;
    qint64 m_insertedId = 0;
    zdb::Record m_row;
    bool m_gone = false;
};
