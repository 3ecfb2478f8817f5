/*
 * Builds an edit dialog from an EditorSpec and writes its fields into one row of the spec's table.
 * buildEditor makes one control per field, named after the field so that control() can find it
 * again, and lays the controls out in a group box with Save and Cancel. prepare, which openInsert
 * and openUpdate call, sets the mode, fills the controls from a record and disables what the mode
 * forbids. openLookups then reads each lookup's own list. SaveClick checks required and typed
 * values, then in one action turns each column field into an SQL literal and inserts or updates
 * the row.
 */
#include "ui/editor.h"
#include "data/Unit6.h"
#include "ui/action.h"
#include "ui/dateedit.h"
#include "data/columns.h"
#include "ui/grid.h"
#include "ui/listscreen.h"
#include "ui/numberedit.h"
#include "data/sqltext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Thrown inside the save's transaction when the edited row is gone.
struct RowGone {};

} // namespace

TEditor::TEditor(QWidget *parent) : TScreen(parent) {}

// Creates the bare control for the field's kind; buildEditor names and binds it. A picker without
// its own readId gets accessors that keep its id in m_ids under the field's name. Reading an
// unknown name gives 0, which missing() and valueOf() treat as no id.
QWidget *TEditor::makeControl(EditorField &f)
{
    switch (f.kind) {
    case FieldKind::Text:
    case FieldKind::Number: {
        auto *e = new QLineEdit(this);
        // The field's own limit. applyLimits narrows it to the column's width on every prepare.
        e->setMaxLength(f.maxLength);
        if (f.kind == FieldKind::Number)
            ui::makeNumberEdit(e);
        return e;
    }
    case FieldKind::Picker: {
        auto *e = new QLineEdit(this);
        const QString name = QString::fromLatin1(f.name);
        if (!f.readId) {
            f.readId = [this, name] { return m_ids.value(name); };
            f.writeId = [this, name](qint64 id) { m_ids.insert(name, id); };
        }
        auto *b = pickerDots(e, f.buttonName, f.buttonSpoken, this);
        // The dots work only when the field has a list to open; pick() returns false for a field
        // without one.
        b->setEnabled(bool(f.list));
        on(b, &QPushButton::clicked, [this, name] { pick(name); });
        // Kept by field name: placeFields puts the button beside its box, and prepare locks it
        // together with its field.
        m_pickerButtons.insert(name, b);
        return e;
    }
    case FieldKind::Lookup: {
        auto *c = new TDBLookupComboBox(this);
        // Without a list of its own the screen binds one by its mode.
        if (f.lookup)
            c->setDataset(f.lookup, f.keyField, f.listField);
        return c;
    }
    case FieldKind::Choice: {
        auto *c = new QComboBox(this);
        c->addItems(f.choices);
        return c;
    }
    case FieldKind::Check:
        return new QCheckBox(f.caption, this);
    case FieldKind::Date:
        return ui::makeDateEdit(this, f.name);
    case FieldKind::Label: {
        auto *l = new QLabel(this);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    }
    }
    return nullptr;
}

void TEditor::buildEditor(const EditorSpec &spec)
{
    // Fields are used from this copy, because makeControl stores readId and writeId on it and
    // pick(), fill() and valueOf() read them back from there.
    m_spec = spec;
    group = new QGroupBox(spec.groupTitle, this);
    group->setObjectName(QString::fromLatin1(spec.groupName));
    // The group and the two buttons can also be reached as GroupBox1, Button1 and Button2 when the
    // spec gives them those names.
    if (group->objectName() == QLatin1String("GroupBox1"))
        GroupBox1 = group;
    for (EditorField &f : m_spec.fields) {
        QWidget *w = makeControl(f);
        w->setObjectName(QString::fromLatin1(f.name));
        // bind lets the screen keep the control in a member of its own.
        if (f.bind)
            f.bind(w);
    }
    // Runs after every control exists, because placeFields finds each control by its field's name.
    placeFields(new QGridLayout(group));

    saveBtn = new QPushButton(spec.saveCaption, this);
    saveBtn->setObjectName(QString::fromLatin1(spec.saveName));
    // As the default button, Save is pressed by Enter in the dialog's boxes.
    saveBtn->setDefault(true);
    cancelBtn = addButton(spec.cancelName, spec.cancelCaption);
    setCancelButton(cancelBtn);
    for (QPushButton *b : {saveBtn, cancelBtn}) {
        if (b->objectName() == QLatin1String("Button1"))
            Button1 = b;
        else if (b->objectName() == QLatin1String("Button2"))
            Button2 = b;
    }
    on(saveBtn, &QPushButton::clicked, [this] { SaveClick(); });
    connect(cancelBtn, &QPushButton::clicked, this, [this] { CancelClick(); });
    // With ownLayout the screen places the group and buttons itself, and finishLayout with the
    // spec's size is skipped.
    if (spec.ownLayout)
        return;
    auto *v = new QVBoxLayout(this);
    v->addWidget(group);
    auto *h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(saveBtn);
    h->addWidget(cancelBtn);
    v->addLayout(h);
    finishLayout(spec.size);
}

void TEditor::placeFields(QGridLayout *g)
{
    // Its caption, the buddy of its control; beside its control it is what a
    // screen reader calls the control (a value label is described by it).
    // None for a field without one, or a check box beside it.
    const bool beside = m_spec.columns == 1;
    // Example: the caption "Цена:" in one column gives the control the accessible name "Цена",
    // while the label still shows "Цена:".
    const auto caption = [this, beside](const EditorField &f, QWidget *w) -> QLabel * {
        const QString name = f.caption.trimmed().remove(QLatin1Char(':'));
        if (beside && !name.isEmpty() && f.kind == FieldKind::Label)
            ui::valueLabel(static_cast<QLabel *>(w), name);
        else if (beside && !name.isEmpty() && f.kind != FieldKind::Check)
            w->setAccessibleName(name);
        // In one column a check box has its caption on the box itself, so it gets no separate
        // label.
        if (f.caption.isEmpty() || (beside && f.kind == FieldKind::Check))
            return nullptr;
        auto *l = new QLabel(f.caption, this);
        if (f.labelName)
            l->setObjectName(QString::fromLatin1(f.labelName));
        if (f.bindLabel)
            f.bindLabel(l);
        // Only input controls get a buddy, so the caption's Alt letter moves focus to them.
        if (f.kind != FieldKind::Label)
            l->setBuddy(w);
        return l;
    };

    if (m_spec.columns > 1) {
        // Captions above their controls, filling the rows left to right.
        int line = 0, column = 0;
        for (const EditorField &f : m_spec.fields) {
            QWidget *w = control(QString::fromLatin1(f.name));
            if (column + f.span > m_spec.columns) {
                column = 0;
                ++line;
            }
            if (QLabel *l = caption(f, w))
                g->addWidget(l, line * 2, column, 1, f.span);
            if (QPushButton *b = m_pickerButtons.value(QString::fromLatin1(f.name))) {
                auto *h = new QHBoxLayout;
                h->addWidget(w, 1);
                h->addWidget(b);
                g->addLayout(h, line * 2 + 1, column, 1, f.span);
            } else {
                g->addWidget(w, line * 2 + 1, column, 1, f.span);
            }
            column += f.span;
        }
        for (int c = 0; c < m_spec.columns; ++c)
            g->setColumnMinimumWidth(c, 110);
        return;
    }

    // A line a field, its caption on the left and a picker's "..." on the
    // right; fields beside one another make a line of their own, and such
    // lines one after another line up in a block of columns.
    QVector<QVector<const EditorField *>> lines;
    for (const EditorField &f : m_spec.fields) {
        // beside joins a field to the previous line; on the first field there is no line yet, so
        // it starts one.
        if (f.beside && !lines.isEmpty())
            lines.last() << &f;
        else
            lines.push_back({&f});
    }
    int row = 0;
    QGridLayout *block = nullptr;
    int blockRow = 0;
    for (const auto &line : lines) {
        // Consecutive lines of several fields share one inner grid spanning all three outer
        // columns. Each field there takes a caption column and a control column, so a line of
        // three fields uses columns 0 to 5.
        if (line.size() > 1) {
            if (!block) {
                block = new QGridLayout;
                g->addLayout(block, row++, 0, 1, 3);
                blockRow = 0;
            }
            int column = 0;
            for (const EditorField *f : line) {
                QWidget *w = control(QString::fromLatin1(f->name));
                if (QLabel *l = caption(*f, w))
                    block->addWidget(l, blockRow, column);
                block->addWidget(w, blockRow, column + 1);
                column += 2;
            }
            ++blockRow;
            continue;
        }
        // A single field ends the block, so the next line of several fields starts a new inner
        // grid below it.
        block = nullptr;
        const EditorField &f = *line.first();
        QWidget *w = control(QString::fromLatin1(f.name));
        if (QLabel *l = caption(f, w))
            g->addWidget(l, row, 0);
        // A check box always takes one column; other controls take their span, but at least one.
        g->addWidget(w, row, 1, 1, f.kind == FieldKind::Check ? 1 : std::max(1, f.span));
        if (QPushButton *b = m_pickerButtons.value(QString::fromLatin1(f.name)))
            g->addWidget(b, row, 2);
        ++row;
    }
    // The control column takes the spare width, and the captions keep their natural size.
    g->setColumnStretch(1, 1);
}

// Searches all descendants by object name. A field's name must therefore not be shared with
// another child widget, or the first one found is used.
QWidget *TEditor::control(const QString &name) const { return findChild<QWidget *>(name); }

// Trimmed text of a line edit, label or combo box. Check boxes and date boxes give an empty
// string.
QString TEditor::text(const QString &name) const
{
    QWidget *w = control(name);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text().trimmed();
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text().trimmed();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText().trimmed();
    return QString();
}

// An invalid variant when the control is not a lookup box or has no key chosen.
QVariant TEditor::key(const QString &name) const
{
    auto *c = qobject_cast<TDBLookupComboBox *>(control(name));
    return c ? c->keyValue() : QVariant();
}

// A record column named like the field itself wins over the field's source or column. Example: a
// field "Edit1" with column "name" reads row["Edit1"] when the row has it, and row["name"]
// otherwise.
void TEditor::fill(const zdb::Record &row, bool fromRow)
{
    for (const EditorField &f : m_spec.fields) {
        QWidget *w = control(QString::fromLatin1(f.name));
        const QString field = f.source.isEmpty() ? f.column : f.source;
        QVariant v;
        if (row.hasField(QString::fromLatin1(f.name)))
            v = row.value(QString::fromLatin1(f.name));
        else if (!field.isEmpty() && row.hasField(field))
            v = row.value(field);
        switch (f.kind) {
        case FieldKind::Text:
        case FieldKind::Number: {
            auto *e = static_cast<QLineEdit *>(w);
            // A value the row lacks leaves the box empty, so an insert's presets clear earlier
            // text.
            const QString t = v.isValid() ? zdb::cellString(v).trimmed() : QString();
            // Numbers without the zeros the database pads them with.
            e->setText(f.kind == FieldKind::Number ? ui::shownNumber(t) : t);
            e->setCursorPosition(0);
            break;
        }
        case FieldKind::Label:
            static_cast<QLabel *>(w)->setText(v.isValid() ? zdb::cellString(v).trimmed() : QString());
            break;
        case FieldKind::Lookup:
            // The key is chosen when the list is read, on showing.
            if (f.lookup)
                static_cast<TDBLookupComboBox *>(w)->setKeyValue(v);
            break;
        case FieldKind::Picker: {
            // The box shows the caption the row carries, the id comes from its own field.
            auto *e = static_cast<QLineEdit *>(w);
            const QVariant shown = row.hasField(QString::fromLatin1(f.name)) ? row.value(QString::fromLatin1(f.name))
                                   : f.source.isEmpty()                     ? QVariant()
                                                                            : row.value(f.source);
            e->setText(shown.isValid() ? zdb::cellString(shown).trimmed() : QString());
            e->setCursorPosition(0);
            const QString idField = f.idSource.isEmpty() ? f.column : f.idSource;
            // Without the id column in the row the id becomes 0, so a required picker counts as
            // missing until something is picked.
            f.writeId(!idField.isEmpty() && row.hasField(idField) ? zdb::cellInteger(row.value(idField)) : 0);
            break;
        }
        case FieldKind::Choice: {
            auto *c = static_cast<QComboBox *>(w);
            int index = -1;
            if (v.isValid()) {
                const int code = int(zdb::cellInteger(v));
                // Without codes the stored number is the item's index. With codes it is looked up:
                // codes {10, 20} and the value 20 select item 1. An unknown code gives -1, which
                // leaves nothing selected.
                index = f.codes.isEmpty() ? code : int(f.codes.indexOf(code));
            }
            c->setCurrentIndex(index);
            break;
        }
        case FieldKind::Check:
            static_cast<QCheckBox *>(w)->setChecked(v.isValid() && zdb::cellBoolean(v));
            break;
        case FieldKind::Date: {
            auto *d = static_cast<QDateEdit *>(w);
            // A date-time gives its date, text is read as dd.MM.yyyy, and anything unreadable or
            // absent shows today.
            QDate date = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
            if (!date.isValid() && v.isValid())
                date = QDate::fromString(zdb::cellString(v), ui::dateFormat());
            d->setDate(date.isValid() ? date : QDate::currentDate());
            break;
        }
        }
    }
    Q_UNUSED(fromRow);
}

// The name used in messages: the control's accessible name when it has one, otherwise the caption
// without a trailing colon.
QString TEditor::captionOf(const EditorField &f) const
{
    const QWidget *w = control(QString::fromLatin1(f.name));
    if (w && !w->accessibleName().trimmed().isEmpty())
        return w->accessibleName().trimmed();
    QString c = f.caption.trimmed();
    if (c.endsWith(QLatin1Char(':')))
        c.chop(1);
    return c.trimmed();
}

// Example: limitColumn "qty" with no limitTable gives {spec table, "qty"}. A field with neither
// limitColumn nor column, or with a column but no spec table, gives an empty pair and is not
// limited.
QPair<QString, QString> TEditor::limitColumnOf(const EditorField &f) const
{
    if (!f.limitColumn.isEmpty())
        return {f.limitTable.isEmpty() ? m_spec.table : f.limitTable, f.limitColumn};
    if (!f.column.isEmpty() && !m_spec.table.isEmpty())
        return {m_spec.table, f.column};
    return {};
}

// Only text boxes are narrowed. std::min keeps the field's own limit when the column allows more.
void TEditor::applyLimits()
{
    for (const EditorField &f : m_spec.fields) {
        if (f.kind != FieldKind::Text)
            continue;
        const auto column = limitColumnOf(f);
        if (column.second.isEmpty())
            continue;
        if (auto *e = qobject_cast<QLineEdit *>(control(QString::fromLatin1(f.name))))
            e->setMaxLength(std::min(f.maxLength, zdb::textLimit(column.first, column.second, f.maxLength)));
    }
}

// Checks the typed text of text and number boxes against their columns before the action starts.
// It stops at the first bad field, shows its message and puts focus on it. Empty boxes are left to
// missing().
bool TEditor::checkFields()
{
    for (const EditorField &f : m_spec.fields) {
        if (f.kind != FieldKind::Text && f.kind != FieldKind::Number)
            continue;
        const QString typed = text(QString::fromLatin1(f.name));
        if (typed.isEmpty())
            continue;
        const auto column = limitColumnOf(f);
        const zdb::ColumnLimit limit = zdb::columnLimit(column.first, column.second);
        QString problem = f.kind == FieldKind::Number ? zdb::badNumber(captionOf(f), typed, limit, f.negative)
                                                      : zdb::textTooLong(captionOf(f), typed, limit);
        // The size check comes first; only a number that fits is then required to be above zero
        // when the field asks for that.
        if (problem.isEmpty() && f.kind == FieldKind::Number && f.positive && !zdb::aboveZero(typed))
            problem = QStringLiteral("Поле «%1»: число должно быть больше нуля").arg(captionOf(f));
        if (!problem.isEmpty()) {
            ui::error(this, problem);
            if (QWidget *w = control(QString::fromLatin1(f.name)))
                w->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

// Runs inside the save's transaction on the SQL literals valueOf built. Only quoted strings and
// plain decimals are checked; null, dates and other literals pass. The doubled quotes are undone
// first, so 'O''Neil' is checked as 6 characters.
void TEditor::checkValues(const QVector<QPair<QString, QString>> &values) const
{
    static const QRegularExpression numeric(QStringLiteral("^[-+]?[0-9]+([.][0-9]*)?$"));
    for (const auto &v : values) {
        const zdb::ColumnLimit limit = zdb::columnLimit(m_spec.table, v.first);
        if (!limit.known())
            continue;
        QString caption = v.first;
        for (const EditorField &f : m_spec.fields)
            if (f.column == v.first || (f.column.isEmpty() && (f.limitColumn == v.first || f.source == v.first))) {
                caption = captionOf(f);
                break;
            }
        const QString &literal = v.second;
        QString problem;
        if (literal.size() >= 2 && literal.startsWith(QLatin1Char('\'')) && literal.endsWith(QLatin1Char('\''))) {
            QString inner = literal.mid(1, literal.size() - 2);
            inner.replace(QLatin1String("''"), QLatin1String("'"));
            problem = zdb::textTooLong(caption, inner, limit);
        } else if (numeric.match(literal).hasMatch()) {
            // The sign is the screen's business here; the size is the column's.
            problem = zdb::badNumber(caption, literal, limit, true);
        }
        if (!problem.isEmpty())
            throw sql::BadValue(problem);
    }
}

// Can run repeatedly on the same dialog. It enables again only what it disabled itself, and it
// never takes widgets that were already disabled. In that way a screen's own disabling survives
// changes of mode.
void TEditor::prepare(EditorMode mode, qint64 id, const zdb::Record &row)
{
    // What the last mode disabled is enabled again, then this mode's part.
    for (const QPointer<QWidget> &w : std::as_const(m_locked))
        if (w)
            w->setEnabled(true);
    m_locked.clear();
    m_mode = mode;
    // write() chooses between insert and update by this flag.
    m_inserting = mode == EditorMode::Insert;
    m_id = id;
    // Cleared so that an id from an earlier insert is not read after this one.
    m_insertedId = 0;
    m_row = row;
    Tag = mode == EditorMode::Insert ? m_spec.insertTag : mode == EditorMode::Update ? m_spec.updateTag : m_spec.viewTag;
    const QString title = mode == EditorMode::Insert   ? m_spec.insertTitle
                          : mode == EditorMode::Update ? m_spec.updateTitle
                                                       : m_spec.viewTitle;
    if (!title.isEmpty())
        setWindowTitle(title);
    // Limits come before filling, because setText cuts the text to the box's maximum length.
    applyLimits();
    fill(row, mode != EditorMode::Insert);
    const auto lock = [this](QWidget *w) {
        if (w && !w->testAttribute(Qt::WA_Disabled)) {
            w->setEnabled(false);
            m_locked << w;
        }
    };
    for (const EditorField &f : m_spec.fields) {
        // Labels are never locked. View locks every other field, Update only the fixedOnChange
        // ones, and Insert locks none.
        const bool locked = f.kind != FieldKind::Label
            && (mode == EditorMode::View || (mode == EditorMode::Update && f.fixedOnChange));
        if (!locked)
            continue;
        lock(control(QString::fromLatin1(f.name)));
        lock(m_pickerButtons.value(QString::fromLatin1(f.name)));
    }
    if (mode == EditorMode::View)
        lock(saveBtn);
    m_prepared = true;
    // The lookups are read again by the next openLookups.
    m_lookupsRead = false;
    loaded();
}

void TEditor::prepareInsert(const zdb::Record &presets) { prepare(EditorMode::Insert, 0, presets); }

void TEditor::prepareUpdate(qint64 id, const zdb::Record &row) { prepare(EditorMode::Update, id, row); }

void TEditor::prepareView(qint64 id, const zdb::Record &row) { prepare(EditorMode::View, id, row); }

// A list that cannot be read stops the opening before the dialog shows.
bool TEditor::openInsert(const zdb::Record &presets)
{
    // openLookups does nothing unless prepare has run. After it, FormShow finds the lists already
    // read and skips them.
    prepareInsert(presets);
    openLookups();
    return ShowModal() == QDialog::Accepted;
}

bool TEditor::openUpdate(qint64 id, const zdb::Record &row)
{
    prepareUpdate(id, row);
    openLookups();
    return ShowModal() == QDialog::Accepted;
}

bool TEditor::missing(const EditorField &f) const
{
    // Check boxes, labels and date boxes always hold a value, so they are never missing.
    if (!f.required || f.kind == FieldKind::Check || f.kind == FieldKind::Label || f.kind == FieldKind::Date)
        return false;
    QWidget *w = control(QString::fromLatin1(f.name));
    switch (f.kind) {
    case FieldKind::Lookup: {
        auto *c = static_cast<TDBLookupComboBox *>(w);
        // A lookup needs both a key and a shown text.
        return !c->keyValue().isValid() || c->currentText().trimmed().isEmpty();
    }
    case FieldKind::Picker:
        // A picker needs both a caption and a positive id.
        return text(QString::fromLatin1(f.name)).isEmpty() || f.readId() <= 0;
    case FieldKind::Choice:
        return static_cast<QComboBox *>(w)->currentIndex() < 0;
    default:
        return text(QString::fromLatin1(f.name)).isEmpty();
    }
}

// The field's value as an SQL literal for insertRow or updateRow. An empty lookup, choice or
// picker gives whenEmpty, or null when that is not set. Example: a choice with codes {10, 20} at
// index 1 gives 20.
QString TEditor::valueOf(const EditorField &f) const
{
    QWidget *w = control(QString::fromLatin1(f.name));
    const QString empty = f.whenEmpty.isEmpty() ? QStringLiteral("null") : f.whenEmpty;
    switch (f.kind) {
    case FieldKind::Text:
        return sql::quoted(text(QString::fromLatin1(f.name)));
    case FieldKind::Number: {
        const QString t = text(QString::fromLatin1(f.name));
        // An empty number box uses whenEmpty only when the field sets one.
        return t.isEmpty() && !f.whenEmpty.isEmpty() ? f.whenEmpty : sql::number(t, DataModule6->db_delim);
    }
    case FieldKind::Lookup: {
        const QVariant k = static_cast<TDBLookupComboBox *>(w)->keyValue();
        return k.isValid() ? sql::integer(k.toLongLong()) : empty;
    }
    case FieldKind::Choice: {
        const int i = static_cast<QComboBox *>(w)->currentIndex();
        if (i < 0)
            return empty;
        return sql::integer(f.codes.isEmpty() ? i : f.codes.value(i));
    }
    case FieldKind::Check:
        return static_cast<QCheckBox *>(w)->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    case FieldKind::Date:
        return sql::date(static_cast<QDateEdit *>(w)->date());
    case FieldKind::Picker: {
        const qint64 id = f.readId();
        return id > 0 ? sql::integer(id) : empty;
    }
    case FieldKind::Label:
        return sql::quoted(text(QString::fromLatin1(f.name)));
    }
    return empty;
}

void TEditor::columnValues(QVector<QPair<QString, QString>> &values)
{
    // Fields without a column and label fields are not written. The pairs are appended to whatever
    // values already holds.
    for (const EditorField &f : m_spec.fields)
        if (!f.column.isEmpty() && f.kind != FieldKind::Label)
            values.push_back({f.column, valueOf(f)});
}

// Columns follow the order of the fields. The new row's id comes back through "returning id" into
// m_insertedId.
void TEditor::insertRow()
{
    QVector<QPair<QString, QString>> values;
    columnValues(values);
    checkValues(values);
    QStringList columns, literals;
    for (const auto &v : values) {
        columns << v.first;
        literals << v.second;
    }
    zdb::Query q;
    q.setSql(QStringLiteral("insert into ") + m_spec.table + QStringLiteral("(") + columns.join(QStringLiteral(", "))
             + QStringLiteral(") values(") + literals.join(QStringLiteral(", ")) + QStringLiteral(") returning id"));
    q.open();
    m_insertedId = q.asInteger(QStringLiteral("id"));
    q.close();
}

// extraCondition is joined with "and", for example "where id=7 and state=0". Gives false when no
// row matched, which write() turns into RowGone.
bool TEditor::updateRow(const QString &extraCondition)
{
    QVector<QPair<QString, QString>> values;
    columnValues(values);
    checkValues(values);
    QStringList sets;
    for (const auto &v : values)
        sets << v.first + QStringLiteral("=") + v.second;
    QString statement = QStringLiteral("update ") + m_spec.table + QStringLiteral(" set ")
        + sets.join(QStringLiteral(", ")) + QStringLiteral(" where id=") + sql::integer(m_id);
    if (!extraCondition.isEmpty())
        statement += QStringLiteral(" and ") + extraCondition;
    return DataModule6->cmd_all->execute(statement) > 0;
}

// Runs inside the action's transaction, so a BadValue from checkValues or a failed statement rolls
// the whole save back.
void TEditor::write()
{
    if (m_inserting)
        insertRow();
    else if (!updateRow())
        throw RowGone();
}

void TEditor::SaveClick()
{
    // The one message for every empty field; its details name the field.
    for (const EditorField &f : m_spec.fields)
        if (missing(f)) {
            ui::error(this, QStringLiteral("Все поля должны быть заполнены!"),
                      QStringLiteral("Не заполнено поле «%1».").arg(captionOf(f)));
            return;
        }
    if (!checkFields() || !validate())
        return;
    // The catalogue the written values are checked against is read before
    // the action: its transaction holds nothing but the action's own writes.
    zdb::columnLimit(m_spec.table, QStringLiteral("id"));
    // Cleared on every save, so only this attempt's missing row leads to reject().
    m_gone = false;
    const bool written = runAction(this, [this] {
        try {
            write();
        } catch (const RowGone &) {
            m_gone = true;
            // Turned into a database error, so runAction rolls back and tells the user; m_gone
            // remembers the case for after the action.
            throw zdb::DbError::rowGone();
        }
    });
    if (written) {
        // written() is the screen's hook after a successful save. When it returns false the dialog
        // stays open.
        if (this->written())
            accept();
    } else if (m_gone) {
        // Nothing to save into: the caller's list is read anew.
        reject();
    }
}

void TEditor::CancelClick() { reject(); }

// Reads the lists once per prepare. Closing before opening makes each list read its rows anew.
void TEditor::openLookups()
{
    if (!m_prepared || m_lookupsRead)
        return;
    m_lookupsRead = true;
    for (const EditorField &f : m_spec.fields)
        if (f.kind == FieldKind::Lookup && f.lookup) {
            f.lookup->close();
            f.lookup->open();
        }
}

void TEditor::FormShow() { openLookups(); }

void TEditor::FormClose()
{
    // Cleared so that the next prepare and show read the lookups again.
    m_prepared = m_lookupsRead = false;
    for (const EditorField &f : m_spec.fields)
        if (f.kind == FieldKind::Lookup && f.lookup)
            f.lookup->close();
}

// A linear search by name. The pointer is into m_spec and stays valid until buildEditor replaces
// the spec.
const EditorField *TEditor::field(const QString &name) const
{
    for (const EditorField &f : m_spec.fields)
        if (QLatin1String(f.name) == name)
            return &f;
    return nullptr;
}

// Returns false when the name is not a picker, it has no list, or the user picks nothing.
// beforePick runs before the list opens; afterPick runs after the box and the id have been set.
bool TEditor::pick(const QString &name)
{
    const EditorField *f = field(name);
    TListScreen *list = f && f->kind == FieldKind::Picker && f->list ? f->list() : nullptr;
    if (!list)
        return false;
    if (f->beforePick)
        f->beforePick();
    const auto row = list->pick(f->pickTag, f->pickOptions);
    if (!row)
        return false;
    // The new id and the row's listField text replace what the field held.
    setPicked(name, row->id(), row->asString(f->listField));
    if (f->afterPick)
        f->afterPick(*row);
    return true;
}

qint64 TEditor::pickedId(const QString &name) const
{
    const EditorField *f = field(name);
    return f && f->readId ? f->readId() : 0;
}

// Does nothing for a field without writeId. The text is set only when the control is a line edit.
void TEditor::setPicked(const QString &name, qint64 id, const QString &caption)
{
    const EditorField *f = field(name);
    if (!f || !f->writeId)
        return;
    f->writeId(id);
    if (auto *box = qobject_cast<QLineEdit *>(control(name))) {
        box->setText(caption.trimmed());
        box->setCursorPosition(0);
    }
}

QPushButton *TEditor::pickerButton(const QString &name) const { return m_pickerButtons.value(name); }

// Puts a unit label into the group's grid at the given row and column, but only when the group's
// layout is a grid. It keeps amount in step with quantity and price as either is typed, and
// returns the unit label for the screen to fill.
QLabel *TEditor::quantityAndPrice(QLineEdit *quantity, QLineEdit *price, QLabel *amount, int row, int column)
{
    auto *unit = new QLabel(this);
    unit->setObjectName(QStringLiteral("Label2"));
    unit->setMinimumWidth(40);
    ui::valueLabel(unit, QStringLiteral("Единица измерения"));
    if (auto *g = qobject_cast<QGridLayout *>(group ? group->layout() : nullptr))
        g->addWidget(unit, row, column);
    ui::makeNumberEdit(quantity, true);
    ui::makeNumberEdit(price, true);
    const auto update = [quantity, price, amount] { amount->setText(ui::amountText(quantity->text(), price->text())); };
    connect(quantity, &QLineEdit::textChanged, this, update);
    connect(price, &QLineEdit::textChanged, this, update);
    return unit;
}

