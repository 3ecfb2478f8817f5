#pragma once
// An edit dialog is one description of its fields: the base lays them out
// with their labels, checks the required ones, and renders both the insert and
// the update from it.  The id edited is captured when the dialog opens; an
// update that hits no row (another user deleted it) says so.
#include "data/dataset.h"
#include "ui/screen.h"

#include <QPair>
#include <QSize>
#include <QStringList>
#include <QVector>
#include <functional>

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
};

inline EditorField textField(const char *name, const QString &caption, const QString &column)
{
    EditorField f;
    f.name = name;
    f.caption = caption;
    f.column = column;
    return f;
}

inline EditorField numberField(const char *name, const QString &caption, const QString &column)
{
    EditorField f = textField(name, caption, column);
    f.kind = FieldKind::Number;
    return f;
}

inline EditorField lookupField(const char *name, const QString &caption, const QString &column, zdb::Query *list,
                               const QString &listField = QStringLiteral("s_caption"))
{
    EditorField f = textField(name, caption, column);
    f.kind = FieldKind::Lookup;
    f.lookup = list;
    f.listField = listField;
    return f;
}

inline EditorField choiceField(const char *name, const QString &caption, const QString &column,
                               const QStringList &choices, const QVector<int> &codes = {})
{
    EditorField f = textField(name, caption, column);
    f.kind = FieldKind::Choice;
    f.choices = choices;
    f.codes = codes;
    return f;
}

inline EditorField checkField(const char *name, const QString &caption, const QString &column)
{
    EditorField f = textField(name, caption, column);
    f.kind = FieldKind::Check;
    f.required = false;
    return f;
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
    int insertTag = 1;                   // the Tag of each mode, as callers know them
    int updateTag = 0;
    const char *saveName = "Button1";
    QString saveCaption = QStringLiteral("Записать");
    const char *cancelName = "Button2";
    QString cancelCaption = QStringLiteral("Отмена");
    QSize size;
    // Above 1: the fields flow over this many grid columns with their captions above them.
    int columns = 1;
};

class TEditor : public TScreen {
    Q_OBJECT
public:
    explicit TEditor(QWidget *parent = nullptr);

    // Opens for a new row: every field blank but the presets given (by field
    // name or control name).  True when the row was written.
    bool openInsert(const zdb::Record &presets = zdb::Record());
    // Opens for the row with this id, the fields filled from the row.
    bool openUpdate(qint64 id, const zdb::Record &row);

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

    // A "..." button at the right of the field on this line of the group.
    QPushButton *addPickerButton(const char *name, const QString &accessibleName, int line);
    // A read-only box a click on which, like its "..." button, runs the picker.
    void pickOnClick(QLineEdit *box, std::function<void()> picker);
    // Shows the list as the picker of this screen (tag): the chosen row's id
    // goes into id and its caption field into the box.  False when cancelled.
    static bool pickInto(TListScreen *list, int tag, int &id, QLineEdit *box, const QString &captionField);

    // "Записать": checks, writes in one transaction, closes when written.
    void SaveClick();
    void CancelClick();
    // Closing puts the lookup lists away.
    void FormClose() override;

protected:
    void buildEditor(const EditorSpec &spec);

    // Before showing: fill what the description does not (called after the fields).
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

    // The standard writes of the description.
    void insertRow();
    // Updates the edited row; false when no row was hit.
    bool updateRow(const QString &extraCondition = QString());

    QGroupBox *group = nullptr;
    QPushButton *saveBtn = nullptr;
    QPushButton *cancelBtn = nullptr;
    EditorSpec m_spec;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // The table and column a field's value must fit (its own column in the
    // table written, or the one it is limited by); empty when none.
    QPair<QString, QString> limitColumnOf(const EditorField &f) const;

private:
    QHash<QObject *, std::function<void()>> m_clickPickers;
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

    bool m_inserting = false;
    qint64 m_id = 0;
    qint64 m_insertedId = 0;
    zdb::Record m_row;
    bool m_gone = false;
};
