/*
 * Builds a list screen from a ListSpec and runs it: an optional search box, a grid over the spec's
 * dataset, add/change/delete/exit buttons and an optional document header. The search box's text
 * and a base filter are joined by applyFilter into the dataset's filter, and title clicks toggle
 * its sort. FormShow opens and sorts the dataset, and FormClose puts the shared dataset back to no
 * search, no filter and closed. Each add, change, delete or row action ends in refreshTo, which
 * reopens the rows and returns to the row that was worked on. pick() turns the same screen into a
 * modal chooser and restores it on the way out.
 */
#include "ui/listscreen.h"
#include "data/scope.h"
#include "data/Unit6.h"
#include "ui/action.h"
#include "ui/editor.h"
#include "data/sqltext.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// Up and Down in the search box move the list; some keys never reach the box.
class SearchKeys : public QObject {
public:
    // The filter is parented to the search box, so it is deleted with it; the swallowed keys are
    // consumed and never reach the box.
    SearchKeys(QLineEdit *edit, TListScreen *screen, QSet<int> swallowed)
        : QObject(edit), m_screen(screen), m_swallowed(std::move(swallowed))
    {
        edit->installEventFilter(this);
    }

    // Up and Down are always consumed, even when the dataset is closed, so the box never moves its
    // own cursor with them. Enter is always consumed too, but sends the double click only when
    // there is a current row. Any other key is consumed only if it is in the swallowed set.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        zdb::Query *ds = m_screen->list();
        switch (key->key()) {
        case Qt::Key_Up:
            if (ds && ds->isOpen())
                ds->prior();
            return true;
        case Qt::Key_Down:
            if (ds && ds->isOpen())
                ds->next();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter in the search box does what it does on the list: the
            // row's double click.
            if (TDBGrid *g = m_screen->grid(); g && ds && ds->isOpen() && !ds->isEmpty())
                emit g->rowDoubleClicked();
            return true;
        default:
            return m_swallowed.contains(key->key());
        }
    }

private:
    TListScreen *m_screen;
    QSet<int> m_swallowed;
};

// A spec entry without a name makes no button, so every later use of the four buttons checks for
// null. With auto-default off, a button that takes focus does not become the dialog's Enter
// target.
QPushButton *makeButton(TScreen *screen, const ListButton &b)
{
    if (!b.name)
        return nullptr;
    auto *button = new QPushButton(b.caption, screen);
    button->setObjectName(QString::fromLatin1(b.name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

// Editing keys of a line edit; given to SearchKeys as swallowed keys, they would never move or
// delete in the search box.
QSet<int> cursorKeys() { return {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Delete}; }

TListScreen::TListScreen(QWidget *parent) : TScreen(parent) {}

// The add, change and delete handlers check for themselves that their button is shown and enabled;
// exit rejects directly. Any other button is clicked, so it runs its own connections.
void TListScreen::press(QPushButton *button)
{
    if (!button)
        return;
    if (button == addBtn)
        AddClick();
    else if (button == changeBtn)
        ChangeClick();
    else if (button == deleteBtn)
        DeleteClick();
    else if (button == exitBtn)
        reject();
    else
        button->click();
}

void TListScreen::buildList(const ListSpec &spec, std::initializer_list<QPushButton *> extra)
{
    m_spec = spec;

    // The search box exists only when the spec gives a search function, and each change of its
    // text refilters the list at once.
    if (spec.search) {
        searchLabel = new QLabel(QStringLiteral("Поиск:"), this);
        searchLabel->setObjectName(QStringLiteral("Label1"));
        m_search = new QLineEdit(this);
        m_search->setObjectName(QStringLiteral("Edit1"));
        searchLabel->setBuddy(m_search);
        m_search->setAccessibleName(QStringLiteral("Поиск"));
        new SearchKeys(m_search, this, spec.swallowedKeys);
        on(m_search, &QLineEdit::textChanged, [this] { SearchChange(); });
    }

    m_grid = new TDBGrid(this);
    m_grid->setObjectName(QString::fromLatin1(spec.gridName));
    QString caption = spec.gridCaption;
    // The title without a trailing count, e.g. "Clients (12)" becomes "Clients".
    if (caption.isEmpty())
        caption = windowTitle().remove(QRegularExpression(QStringLiteral("\\s*\\(\\d+\\)$")));
    m_grid->setAccessibleName(caption);
    for (const GridColumn &c : spec.columns)
        m_grid->addColumn(c);
    m_grid->setDataset(spec.dataset);
    // Without a history table of its own, the grid offers the history of the table rows are
    // deleted from.
    m_grid->setHistoryTable(spec.historyTable.isEmpty() ? spec.deleteTable : spec.historyTable, spec.historyFields);
    connect(m_grid, &TDBGrid::titleClick, this, [this](const QString &f) { guard([this, f] { TitleClick(f); }); });
    // Enter on a row is its double click (the grid sends it so): whatever a
    // screen adds to the double click, Enter does too.
    on(m_grid, &TDBGrid::rowDoubleClicked, [this] { ChangeClick(); });

    addBtn = makeButton(this, spec.add);
    changeBtn = makeButton(this, spec.change);
    deleteBtn = makeButton(this, spec.remove);
    exitBtn = makeButton(this, spec.exit);
    if (changeBtn)
        changeBtn->setDefault(spec.changeIsDefault);
    if (addBtn)
        on(addBtn, &QPushButton::clicked, [this] { AddClick(); });
    if (changeBtn)
        on(changeBtn, &QPushButton::clicked, [this] { ChangeClick(); });
    if (deleteBtn)
        on(deleteBtn, &QPushButton::clicked, [this] { DeleteClick(); });
    // Exit closes the screen by reject() and is also the dialog's cancel button, so Escape does
    // the same.
    if (exitBtn) {
        setCancelButton(exitBtn);
        connect(exitBtn, &QPushButton::clicked, this, [this] { reject(); });
    }

    // Top to bottom: the search row, the grid (which takes the spare height), then the buttons:
    // add, change, delete, the extra buttons, a stretch, and exit at the right end.
    auto *v = new QVBoxLayout(this);
    if (m_search) {
        auto *top = new QHBoxLayout;
        top->addWidget(searchLabel);
        top->addWidget(m_search, 1);
        v->addLayout(top);
    }
    v->addWidget(m_grid, 1);
    // Such a search box stays hidden until setPickerLook shows it for a pick.
    if (m_search && spec.searchOnlyWhilePicking) {
        m_search->hide();
        searchLabel->hide();
    }
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {addBtn, changeBtn, deleteBtn})
        if (b)
            buttons->addWidget(b);
    for (QPushButton *b : extra)
        buttons->addWidget(b);
    buttons->addStretch();
    if (exitBtn)
        buttons->addWidget(exitBtn);
    v->addLayout(buttons);

    // addHeader inserts the group at the top of the layout, above the search row, and the created
    // widgets are handed back through the spec's pointers.
    if (spec.document) {
        QGroupBox *group = addHeader(spec.document->title);
        if (spec.document->group)
            *spec.document->group = group;
        for (const HeaderValue &value : spec.document->values) {
            QLabel *label = addHeaderValue(value.name, value.caption);
            if (value.into)
                *value.into = label;
        }
    }

    // A button whose object name is Button1 to Button4 is also stored in the member of that name;
    // a button with any other name is in none of them.
    Label1 = searchLabel;
    Edit1 = m_search;
    for (QPushButton *b : {addBtn, changeBtn, deleteBtn, exitBtn}) {
        if (!b)
            continue;
        const QString name = b->objectName();
        QPushButton **slot = name == QLatin1String("Button1") ? &Button1
            : name == QLatin1String("Button2")                ? &Button2
            : name == QLatin1String("Button3")                ? &Button3
            : name == QLatin1String("Button4")                ? &Button4
                                                              : nullptr;
        if (slot)
            *slot = b;
    }
    finishLayout(spec.size);
}

// Filter, sort, refresh and pick all read m_spec.dataset, so it is kept the same as the grid's
// dataset.
void TListScreen::setListDataset(zdb::Query *dataset)
{
    m_spec.dataset = dataset;
    m_grid->setDataset(dataset);
}

// Each new row is inserted at index 0, so it goes above everything, including earlier top rows and
// the header. layout() must be the vertical layout made by buildList.
QHBoxLayout *TListScreen::addTopRow()
{
    auto *row = new QHBoxLayout;
    static_cast<QVBoxLayout *>(layout())->insertLayout(0, row);
    return row;
}

QCheckBox *TListScreen::addTopCheckBox(const char *name, const QString &caption)
{
    auto *box = new QCheckBox(caption, this);
    box->setObjectName(QString::fromLatin1(name));
    QHBoxLayout *row = addTopRow();
    row->addWidget(box);
    row->addStretch();
    return box;
}

// Inserted at the top like the top rows. m_header becomes the new group's form, so later header
// values go into the newest group.
QGroupBox *TListScreen::addHeader(const QString &title)
{
    auto *group = new QGroupBox(title, this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    m_headerGroup = group;
    m_header = new QFormLayout(group);
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, group);
    return group;
}

// Needs addHeader first: the row is added to m_header.
QLabel *TListScreen::addHeaderValue(const char *name, const QString &caption)
{
    auto *l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ui::valueLabel(l, caption);
    m_header->addRow(new QLabel(caption, this), l);
    return l;
}

// Null when there is no header; otherwise the label is looked for by name among all the screen's
// children, not only the header's.
QLabel *TListScreen::headerValue(const char *name) const
{
    return m_headerGroup ? findChild<QLabel *>(QString::fromLatin1(name)) : nullptr;
}

// Needs a spec with a document and a dataset, since both are used without a check. The lines are
// limited to the document by its id, and the add, change and delete buttons stay disabled while a
// document that cannot be edited is shown.
void TListScreen::showDocument(const zdb::Record &doc, bool editable)
{
    const DocumentSpec &d = *m_spec.document;
    for (const HeaderValue &v : d.values)
        if (QLabel *l = headerValue(v.name))
            l->setText(doc.asString(v.field).trimmed());
    zdb::Query *lines = m_spec.dataset;
    lines->setParam(d.linesParam, doc.id());
    for (QPushButton *b : {addBtn, changeBtn, deleteBtn})
        if (b)
            b->setEnabled(editable);
    // The lines of a screen that does not read them on show are read here,
    // and put away again with the document's buttons.
    if (!m_spec.openOnShow) {
        lines->close();
        lines->open();
    }
    const zdb::AtEnd after([this, lines] {
        if (!m_spec.openOnShow)
            lines->close();
        for (QPushButton *b : {addBtn, changeBtn, deleteBtn})
            if (b)
                b->setEnabled(true);
    });
    ShowModal();
}

void TListScreen::FormShow()
{
    zdb::Query *ds = m_spec.dataset;
    if (!ds)
        return;
    if (m_spec.openOnShow) {
        // The sort is set first, so that the rows are sorted once, as they come.
        ds->close();
        if (!m_spec.initialSort.isEmpty())
            ds->setSort(m_spec.initialSort);
        ds->open();
    } else if (!m_spec.initialSort.isEmpty()) {
        ds->setSort(m_spec.initialSort);
    }
    applyFilter();
}

void TListScreen::FormClose()
{
    // The shared list goes back as it was: no search, no filter, closed.
    if (m_search) {
        const QSignalBlocker blocker(m_search);
        m_search->clear();
    }
    // Clearing m_searched keeps the next applyFilter from using erasedFilter().
    m_baseFilter.clear();
    m_searched = false;
    if (zdb::Query *ds = m_spec.dataset) {
        ds->setFiltered(false);
        ds->setFilterText(QString());
        if (m_spec.openOnShow)
            ds->close();
    }
}

void TListScreen::setBaseFilter(const QString &filter)
{
    m_baseFilter = filter;
    applyFilter();
}

void TListScreen::SearchChange() { applyFilter(); }

// Typed "50%_a'b" becomes "50\%\_a''b" before the spec's search turns it into a filter. With base
// filter "x=1" and search filter "f", the result is "(x=1) and (f)". An empty filter turns
// filtering off.
void TListScreen::applyFilter()
{
    zdb::Query *ds = m_spec.dataset;
    if (!ds)
        return;
    const QString typed = m_search ? m_search->text() : QString();
    QString filter;
    if (!typed.isEmpty() && m_spec.search) {
        // What is typed is searched for as it stands: the pattern's own
        // signs are taken literally, and the quotes doubled.
        QString quoted;
        for (const QChar c : typed) {
            if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('*'))
                quoted += QLatin1Char('\\');
            quoted += c;
            if (c == QLatin1Char('\''))
                quoted += c;
        }
        filter = m_spec.search(quoted);
        m_searched = true;
    } else if (m_searched) {
        filter = erasedFilter();
    }
    if (!m_baseFilter.isEmpty())
        filter = filter.isEmpty() ? m_baseFilter
                                  : QStringLiteral("(") + m_baseFilter + QStringLiteral(") and (") + filter
                + QStringLiteral(")");
    // If the dataset rejects the text with a DbError, only the base filter is applied.
    try {
        ds->setFilterText(filter);
        ds->setFiltered(!filter.isEmpty());
    } catch (const zdb::DbError &) {
        // Text the filter cannot read searches nothing: the base list stays.
        ds->setFilterText(m_baseFilter);
        ds->setFiltered(!m_baseFilter.isEmpty());
    }
}

// Only a field listed in sorts changes the sort; any other field returns currentSort unchanged.
// With then "id": "name DESC, id" gives "name, id", and "name, id" gives "name DESC, id". Without
// then: "name" gives "name DESC", and "name DESC" gives "name ASC". When the sort is on another
// field, the direction comes from whether that sort contains DESC anywhere.
QString TListScreen::toggledSort(const QVector<TitleSort> &sorts, const QString &field, const QString &currentSort)
{
    for (const TitleSort &s : sorts) {
        if (s.field != field)
            continue;
        const QString current = currentSort.simplified();
        const bool thisField = current.startsWith(field + QLatin1Char(',')) || current.startsWith(field + QLatin1Char(' '))
            || current == field;
        const bool descending = thisField ? current.startsWith(field + QStringLiteral(" DESC"))
                                          : currentSort.contains(QLatin1String("DESC"));
        if (s.then.isEmpty())
            return field + (descending ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
        return field + (descending ? QStringLiteral(", ") : QStringLiteral(" DESC, ")) + s.then;
    }
    return currentSort;
}

// The sort is set only when it changes and is not empty, so an unlisted field causes no re-sort.
void TListScreen::TitleClick(const QString &field)
{
    zdb::Query *ds = m_spec.dataset;
    if (!ds || m_spec.titleSorts.isEmpty())
        return;
    const QString sort = toggledSort(m_spec.titleSorts, field, ds->sort());
    if (!sort.isEmpty() && sort != ds->sort())
        ds->setSort(sort);
}

// In a pick, acceptPick can refuse the current row; otherwise that row is kept for pick() to
// return, and the dialog is accepted.
void TListScreen::ChangeClick()
{
    zdb::Query *ds = m_spec.dataset;
    if (!changeBtn || changeBtn->isHidden() || !changeBtn->isEnabled())
        return;
    if (!ds || !ds->isOpen() || ds->isEmpty())
        return;
    if (!m_picking) {
        changeRow();
        return;
    }
    const zdb::Record row = ds->record();
    if (!acceptPick(row))
        return;
    m_picked = row;
    accept();
}

// The editor comes from the spec's factory. Only a confirmed insert refreshes, aiming at the new
// id, with the current row number given along with it.
void TListScreen::addRow()
{
    TEditor *e = m_spec.editor ? m_spec.editor() : nullptr;
    if (e && e->openInsert(addPresets()))
        refreshTo(e->insertedId(), list()->recNo());
}

// The id and row number are taken before the editor runs. The list is refreshed to them whatever
// openUpdate returns.
void TListScreen::changeRow()
{
    TEditor *e = m_spec.editor ? m_spec.editor() : nullptr;
    if (!e)
        return;
    const zdb::Record row = list()->record();
    const int at = list()->recNo();
    e->openUpdate(row.id(), row);
    refreshTo(row.id(), at);
}

void TListScreen::AddClick()
{
    if (addBtn && !addBtn->isHidden() && addBtn->isEnabled())
        addRow();
}

void TListScreen::DeleteClick()
{
    if (deleteBtn && !deleteBtn->isHidden() && deleteBtn->isEnabled())
        deleteRow();
}

// A spec's delete action replaces the plain delete. A plain delete whose statement returns 0 tells
// the user that the row was already deleted by someone else. Either way, the list is refreshed to
// the deleted id and its row number.
void TListScreen::deleteRow()
{
    if (m_spec.deleteAction) {
        runRowAction(*m_spec.deleteAction);
        return;
    }
    zdb::Query *ds = m_spec.dataset;
    if (!ds || !ds->isOpen() || ds->isEmpty() || m_spec.deleteTable.isEmpty())
        return;
    if (!ui::ask(this, QStringLiteral("Удаление"), m_spec.deleteQuestion))
        return;
    const qint64 id = ds->asInteger(QStringLiteral("id"));
    const int row = ds->recNo();
    bool gone = false;
    const bool done = runAction(this, [&] {
        gone = DataModule6->cmd_all->execute(QStringLiteral("delete from ") + m_spec.deleteTable
                                             + QStringLiteral(" where id=") + sql::integer(id))
            == 0;
    });
    if (done && gone)
        ui::error(this, QStringLiteral("Строка уже удалена другим пользователем. Список обновлён."));
    refreshTo(id, row);
}

// Each argument field's integer value goes into the call, e.g. function "f" with field values 7
// and 12 gives "f(7, 12)". The list is refreshed and after() is run whether or not the call
// succeeded; the result is only returned.
bool TListScreen::runRowAction(const RowAction &action)
{
    zdb::Query *ds = m_spec.dataset;
    if (!ds || !ds->isOpen() || ds->isEmpty())
        return false;
    if (action.refusedAsListed && action.refusedAsListed(*ds)) {
        // Nothing is said when the list shows it plainly (no text declared).
        if (!action.refused.isEmpty())
            ui::error(this, action.refused);
        return false;
    }
    if (!action.question.isEmpty() && !ui::ask(this, action.questionCaption, action.question))
        return false;
    // A list of sums has no id of its own: it goes back to the row number.
    const qint64 id = ds->hasField(QStringLiteral("id")) ? ds->asInteger(QStringLiteral("id")) : 0;
    const int row = ds->recNo();
    QStringList values;
    for (const QString &field : action.arguments)
        values << sql::integer(ds->asInteger(field));
    const bool done = runChecked(this, action.function + QLatin1Char('(') + values.join(QStringLiteral(", ")) + QLatin1Char(')'),
                                 action.gone, action.refused);
    if (action.wholeList)
        refresh();
    else
        refreshTo(id, row);
    if (action.after)
        action.after();
    return done;
}

// The action is copied into the connection, so the reference given to guard points at that copy
// and stays valid for every click.
void TListScreen::onRowAction(QPushButton *button, const RowAction &action)
{
    connect(button, &QPushButton::clicked, this, [this, button, action] {
        if (!button->isHidden() && button->isEnabled())
            guard([this, &action] { runRowAction(action); });
    });
}

// An empty dataset, or one without an id field, refreshes with id 0, so refreshTo relies on the
// row number.
void TListScreen::refresh()
{
    zdb::Query *ds = m_spec.dataset;
    if (!ds || !ds->isOpen())
        return;
    const int row = ds->recNo();
    const qint64 id = ds->isEmpty() || !ds->hasField(QStringLiteral("id")) ? 0 : ds->asInteger(QStringLiteral("id"));
    refreshTo(id, row);
}

// Without an id field, the row number is clamped into 1..recordCount, e.g. row 9 of 5 rows becomes
// 5; an empty result moves nowhere.
void TListScreen::refreshTo(qint64 id, int row)
{
    zdb::Query *ds = m_spec.dataset;
    if (!ds || !ds->isOpen())
        return;
    ds->reopen(false);
    if (ds->hasField(QStringLiteral("id")))
        ds->returnTo(id, row);
    else if (ds->recordCount() > 0)
        ds->setRecNo(qBound(1, row, ds->recordCount()));
}

// While picking, delete is hidden, add is shown only with showAdd, and change reads "Выбрать" and
// is the default button. Change is always shown, in both looks.
void TListScreen::setPickerLook(bool on, const PickOptions &options)
{
    if (addBtn)
        addBtn->setVisible(!on || options.showAdd);
    if (deleteBtn)
        deleteBtn->setVisible(!on);
    if (changeBtn) {
        changeBtn->setText(on ? QStringLiteral("Выбрать") : m_spec.change.caption);
        changeBtn->setDefault(on || m_spec.changeIsDefault);
        changeBtn->show();
    }
    if (m_search) {
        const bool shown = on ? options.showSearch : !m_spec.searchOnlyWhilePicking;
        m_search->setVisible(shown);
        searchLabel->setVisible(shown);
    }
}

// Restore's destructor runs on every way out of pick, including an exception from ShowModal. It
// puts back the tag, title, SQL and base filter, and the add and delete buttons' earlier
// visibility, which overrides what setPickerLook(false) showed. The result is empty unless
// ChangeClick accepted a row during this pick.
std::optional<zdb::Record> TListScreen::pick(int tag, const PickOptions &options)
{
    zdb::Query *ds = m_spec.dataset;
    struct Restore {
        TListScreen *s;
        zdb::Query *ds;
        int tag;
        QString title;
        QString sql;
        bool sqlChanged;
        bool addVisible;
        bool deleteVisible;
        ~Restore()
        {
            if (sqlChanged && ds)
                ds->setSql(sql);
            s->Tag = tag;
            s->setWindowTitle(title);
            s->m_picking = false;
            s->setPickerLook(false, PickOptions());
            if (s->addBtn)
                s->addBtn->setVisible(addVisible);
            if (s->deleteBtn)
                s->deleteBtn->setVisible(deleteVisible);
            s->m_baseFilter.clear();
        }
    } restore{this,
              ds,
              Tag,
              windowTitle(),
              ds ? ds->sql() : QString(),
              ds && !options.sql.isEmpty(),
              addBtn && !addBtn->isHidden(),
              deleteBtn && !deleteBtn->isHidden()};

    Tag = tag;
    m_picking = true;
    m_picked.reset();
    // The SQL is swapped only when the options give one and there is a dataset; only then does
    // Restore put the old SQL back.
    if (restore.sqlChanged)
        ds->setSql(options.sql);
    if (!options.caption.isEmpty())
        setWindowTitle(options.caption);
    m_baseFilter = options.filter;
    setPickerLook(true, options);
    ShowModal();
    return m_picked;
}

// Removes every connection of the grid's double click to this screen, including ChangeClick, so
// both a double click and Enter now run open.
void TListScreen::openRowsWith(std::function<void()> open, bool ellipsis)
{
    disconnect(m_grid, &TDBGrid::rowDoubleClicked, this, nullptr);
    connect(m_grid, &TDBGrid::rowDoubleClicked, this, [this, open] { guard(open); });
    if (!ellipsis)
        return;
    m_grid->setEllipsisButton(true);
    connect(m_grid, &TDBGrid::ellipsisClicked, this, [this, open](int row) {
        guard([this, row, open] {
            // The grid gives the row from 0, while the dataset's record numbers start at 1.
            list()->setRecNo(row + 1);
            open();
        });
    });
}
