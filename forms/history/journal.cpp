/*
 * The change journal screen lists the server's recorded changes, filtered by a date range, user,
 * table and a piece of the action text, newest first and capped at MaxRows lines. Button1Click
 * reads the matching rows of adm_history.changes and hands every id and login they mention to one
 * history::Names. It reads those names in a single pass, then builds a text dataset whose "what"
 * column lists each changed column's caption and shown value. Button2Click opens FormHistory on
 * the selected line's record, and Button3Click writes the grid's columns to a spreadsheet.
 * FormShow refills the user list and runs the query each time the screen appears.
 */
#include "forms/history/journal.h"
#include "forms/history/fields.h"
#include "forms/history/rowhistory.h"
#include "ui/grid.h"
#include "ui/spreadsheet.h"
#include "data/sqltext.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QVBoxLayout>

#include <algorithm>

TChangeJournal *ChangeJournal = nullptr;

namespace {

// Shared by the grid and the spreadsheet export so both give the same columns in the same order;
// each field must match a column name Button1Click gives the dataset.
const QVector<GridColumn> &journalColumns()
{
    static const QVector<GridColumn> c{
        {QStringLiteral("changed_at"), QStringLiteral("Когда"), 135},
        {QStringLiteral("who"), QStringLiteral("Пользователь"), 165},
        {QStringLiteral("action"), QStringLiteral("Действие"), 255},
        {QStringLiteral("record"), QStringLiteral("Запись"), 180},
        {QStringLiteral("rec_id"), QStringLiteral("№"), 50},
        {QStringLiteral("op"), QStringLiteral("Изменение"), 85},
        {QStringLiteral("what"), QStringLiteral("Что изменилось"), 345},
    };
    return c;
}

QJsonObject objectOf(const QVariant &text)
{
    // Text that is not a JSON object gives an empty object, so a change with no old or no new
    // values lists nothing from that side.
    return QJsonDocument::fromJson(zdb::cellString(text).toUtf8()).object();
}

// The columns of a change worth a line, in the table's order.
QStringList columnsOf(const QString &table, const QString &op, const QJsonObject &was, const QJsonObject &now)
{
    // A deletion is described by the values the record had; any other operation by its new values.
    const QJsonObject &values = op == QLatin1String("D") ? was : now;
    QStringList out;
    // The table's listed columns come first, then any column the history holds that the table does
    // not list, appended in the JSON object's key order.
    QStringList keys = history::columnOrder(table);
    for (const QString &k : values.keys())
        if (!keys.contains(k))
            keys << k;
    for (const QString &k : keys) {
        if (!values.contains(k))
            continue;
        // Insertions and deletions drop technical columns and empty values; an update keeps every
        // column present in its new values, technical or null.
        if (op != QLatin1String("U") && (history::field(table, k).technical || values.value(k).isNull()))
            continue;
        out << k;
    }
    return out;
}

} // namespace

TChangeJournal::TChangeJournal(QWidget *parent) : TScreen(parent)
{
    instance(ChangeJournal, "FormChanges", QStringLiteral("Журнал изменений"));

    auto date = [this](const char *name, const QString &caption) {
        auto *d = new QDateEdit(this);
        d->setObjectName(QString::fromLatin1(name));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setAccessibleName(caption);
        return d;
    };
    DateFrom = date("DateFrom", QStringLiteral("С"));
    DateTo = date("DateTo", QStringLiteral("По"));
    // The last month at first.
    DateTo->setDate(QDate::currentDate());
    DateFrom->setDate(QDate::currentDate().addDays(-30));
    UserBox = new QComboBox(this);
    UserBox->setObjectName(QStringLiteral("UserBox"));
    UserBox->setAccessibleName(QStringLiteral("Пользователь"));
    UserBox->setMinimumWidth(220);
    TableBox = new QComboBox(this);
    TableBox->setObjectName(QStringLiteral("TableBox"));
    TableBox->setAccessibleName(QStringLiteral("Запись"));
    TableBox->setMinimumWidth(220);
    TableBox->setMaxVisibleItems(20);
    // Empty data means no table filter, which Button1Click tests for.
    TableBox->addItem(QStringLiteral("Все записи"), QString());
    // Sorting a copy lists the tables alphabetically by caption without reordering
    // history::tables() itself.
    QVector<history::Table> kinds = history::tables();
    std::sort(kinds.begin(), kinds.end(),
              [](const history::Table &a, const history::Table &b) { return a.caption < b.caption; });
    for (const history::Table &t : kinds)
        TableBox->addItem(t.caption, t.name);
    ActionEdit = new QLineEdit(this);
    ActionEdit->setObjectName(QStringLiteral("ActionEdit"));
    ActionEdit->setAccessibleName(QStringLiteral("Действие"));
    ActionEdit->setPlaceholderText(QStringLiteral("часть названия"));
    Button1 = addButton("Button1", QStringLiteral("Показать"));
    Button1->setDefault(true);

    changes = new history::Rows(this);
    changes->setObjectName(QStringLiteral("changes"));
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QStringLiteral("Изменения"));
    for (const GridColumn &c : journalColumns())
        DBGrid1->addColumn(c);
    DBGrid1->setDataset(changes);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Button2 = addButton("Button2", QStringLiteral("История записи"));
    Button3 = addButton("Button3", QStringLiteral("В Excel"));
    Button4 = addButton("Button4", QStringLiteral("Выход"));
    setCancelButton(Button4);
    m_excel = new TSpreadsheet(this);

    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { reject(); });
    // A double-click opens the record's history, the same as Button2.
    on(DBGrid1, &TDBGrid::rowDoubleClicked, [this] { Button2Click(); });
    on(ActionEdit, &QLineEdit::returnPressed, [this] { Button1Click(); });

    auto *filters = new QGridLayout;
    auto label = [this](const QString &caption, QWidget *buddy) {
        auto *l = new QLabel(caption, this);
        l->setBuddy(buddy);
        return l;
    };
    filters->addWidget(label(QStringLiteral("Период с"), DateFrom), 0, 0);
    filters->addWidget(DateFrom, 0, 1);
    filters->addWidget(label(QStringLiteral("по"), DateTo), 0, 2);
    filters->addWidget(DateTo, 0, 3);
    filters->addWidget(label(QStringLiteral("Пользователь"), UserBox), 0, 4);
    filters->addWidget(UserBox, 0, 5);
    filters->addWidget(label(QStringLiteral("Запись"), TableBox), 1, 0);
    filters->addWidget(TableBox, 1, 1, 1, 3);
    filters->addWidget(label(QStringLiteral("Действие"), ActionEdit), 1, 4);
    filters->addWidget(ActionEdit, 1, 5);
    filters->addWidget(Button1, 1, 6);
    filters->setColumnStretch(7, 1);

    auto *v = new QVBoxLayout(this);
    v->addLayout(filters);
    v->addWidget(DBGrid1, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Label1, 1);
    bottom->addWidget(Button2);
    bottom->addWidget(Button3);
    bottom->addWidget(Button4);
    v->addLayout(bottom);
    finishLayout(QSize(1250, 600));
}

void TChangeJournal::FormShow()
{
    // The plant's users; a login without a user row is still found in "Все".
    const QString chosen = UserBox->currentData().toString();
    UserBox->clear();
    UserBox->addItem(QStringLiteral("Все пользователи"), QString());
    QSqlDatabase db = QSqlDatabase::database();
    const zdb::Result users = zdb::fetchAll(
        db, QStringLiteral("select s_name, coalesce(nullif(trim(s_caption), ''), s_name) from adm_user.users "
                           "order by 2, 1"));
    for (int i = 0; i < users.rowCount(); ++i) {
        const QString login = zdb::cellString(users.value(i, 0));
        const QString name = zdb::cellString(users.value(i, 1));
        // The item reads "name (login)" unless the name is the login itself; its data is always
        // the login, which the filter compares with h.login.
        UserBox->addItem(name == login ? login : name + QStringLiteral(" (") + login + QStringLiteral(")"), login);
    }
    UserBox->setCurrentIndex(qMax(0, UserBox->findData(chosen)));
    Button1Click();
}

void TChangeJournal::FormClose() { changes->close(); }

void TChangeJournal::Button1Click()
{
    using namespace history;
    QDate from = DateFrom->date(), to = DateTo->date();
    // Reversed dates are swapped rather than rejected.
    if (from > to)
        std::swap(from, to);
    // The upper bound is the day after "to", so the whole last day counts: 01.03 to 05.03 selects
    // changed_at >= 01.03 and < 06.03.
    QString where = QStringLiteral("h.changed_at >= %1 and h.changed_at < %2")
                        .arg(sql::date(from), sql::date(to.addDays(1)));
    if (const QString login = UserBox->currentData().toString(); !login.isEmpty())
        where += QStringLiteral(" and h.login = ") + sql::quoted(login);
    if (const QString table = TableBox->currentData().toString(); !table.isEmpty())
        where += QStringLiteral(" and h.table_name = ") + sql::quoted(table);
    if (const QString action = ActionEdit->text().trimmed(); !action.isEmpty())
        where += QStringLiteral(" and strpos(lower(h.action), lower(") + sql::quoted(action) + QStringLiteral(")) > 0");
    QSqlDatabase db = QSqlDatabase::database();
    const zdb::Result r = zdb::fetchAll(
        db, QStringLiteral("select to_char(h.changed_at, 'DD.MM.YYYY HH24:MI:SS'), h.login, h.action, h.table_name, "
                           "h.rec_id, h.op, h.old_values::text, h.new_values::text from adm_history.changes h "
                           "where %1 order by h.changed_at desc, h.id desc limit %2")
                .arg(where, sql::integer(MaxRows + 1)));
    const int n = qMin(r.rowCount(), MaxRows);

    // The first pass only collects what Names must look up; read() then fetches it once, and it
    // must run before any shown() or who() call below.
    Names names;
    QVector<QStringList> lineColumns(n);
    QVector<QJsonObject> was(n), now(n);
    for (int i = 0; i < n; ++i) {
        const QString table = zdb::cellString(r.value(i, 3));
        names.wantLogin(zdb::cellString(r.value(i, 1)));
        was[i] = objectOf(r.value(i, 6));
        now[i] = objectOf(r.value(i, 7));
        const QString op = zdb::cellString(r.value(i, 5));
        lineColumns[i] = columnsOf(table, op, was[i], now[i]);
        // The record's values follow the same rule as columnsOf: old values for a deletion, new
        // ones otherwise.
        names.wantRecord(table, zdb::cellInteger(r.value(i, 4)), op == QLatin1String("D") ? was[i] : now[i]);
        for (const QString &c : lineColumns[i]) {
            const Field f = field(table, c);
            // Both sides are asked for, even though insertions and deletions show only one of
            // them.
            names.want(f.shown, was[i].value(c));
            names.want(f.shown, now[i].value(c));
        }
    }
    names.read();

    QVector<zdb::Column> cols;
    // table_name comes last and is not among journalColumns, so the grid hides it while
    // Button2Click can still read it.
    for (const char *name : {"changed_at", "who", "action", "record", "rec_id", "op", "what", "table_name"})
        cols.append({QString::fromLatin1(name), zdb::Kind::Text});
    // rec_id is the fifth column and the only integer one.
    cols[4].kind = zdb::Kind::Integer;
    QVector<QVector<QVariant>> rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QString table = zdb::cellString(r.value(i, 3));
        const QString op = zdb::cellString(r.value(i, 5));
        // The whole record goes to shown() so a value can depend on the record's other values,
        // such as the warehouse a receipt went to.
        const Record record{table, zdb::cellInteger(r.value(i, 4)), op == QLatin1String("D") ? was[i] : now[i]};
        QStringList what;
        for (const QString &c : lineColumns[i]) {
            const Field f = field(table, c);
            // An update reads "caption: old → new"; other operations read "caption: value" from
            // the record's values.
            if (op == QLatin1String("U"))
                what << f.caption + QStringLiteral(": ") + shown(f, was[i].value(c), names, -1, record)
                            + QStringLiteral(" → ") + shown(f, now[i].value(c), names, -1, record);
            else
                what << f.caption + QStringLiteral(": ") + shown(f, record.values.value(c), names, -1, record);
        }
        // The values follow the order of cols.
        rows.append({r.value(i, 0), names.who(zdb::cellString(r.value(i, 1))), r.value(i, 2), tableCaption(table),
                     r.value(i, 4), opCaption(op), what.join(QStringLiteral("; ")), table});
    }
    changes->show(zdb::Result::fromRows(cols, rows));
    Label1->setText(r.rowCount() > MaxRows
                        ? QStringLiteral("Показаны последние %1 изменений: уточните отбор, чтобы увидеть остальные.")
                              .arg(MaxRows)
                        : QStringLiteral("Изменений: %1").arg(n));
}

void TChangeJournal::Button2Click()
{
    // Nothing happens while the journal is closed or shows no rows.
    if (!changes->isOpen() || changes->isEmpty())
        return;
    const QString table = changes->asString(QStringLiteral("table_name"));
    const qint64 id = changes->asInteger(QStringLiteral("rec_id"));
    // Lines without a table name or a positive record id have no record history to open.
    if (table.isEmpty() || id <= 0)
        return;
    FormHistory->load(table, id, history::ListLook{});
    FormHistory->ShowModal();
}

void TChangeJournal::Button3Click()
{
    // An OpenExcel result of -1 ends the export before anything is written.
    if (!changes->isOpen() || m_excel->OpenExcel(QString()) == -1)
        return;
    const QVector<GridColumn> &columns = journalColumns();
    // The title goes in row 1, the headers in row 3, and the changes from row 4 on.
    m_excel->WriteCell(1, 1, 1,
                       QStringLiteral("Журнал изменений с %1 по %2")
                           .arg(DateFrom->date().toString(QStringLiteral("dd.MM.yyyy")),
                                DateTo->date().toString(QStringLiteral("dd.MM.yyyy"))),
                       true, false, true);
    for (int c = 0; c < columns.size(); ++c)
        if (m_excel->WriteCell(1, c + 1, 3, columns[c].caption, true, true, true) == -1)
            return;
    // The first failed write stops the export, and the sheet is then never shown.
    for (int row = 0; row < changes->recordCount(); ++row)
        for (int c = 0; c < columns.size(); ++c)
            if (m_excel->WriteCell(1, c + 1, row + 4, zdb::cellString(changes->cell(row, columns[c].field)),
                                   columns[c].field != QLatin1String("rec_id"), true) == -1)
                return;
    m_excel->ShowExcel(true);
}
