/*
 * Builds the field-by-field history of one record. showFor takes a grid's current row, with its
 * id, the grid's history table and up to three visible cell texts, and calls FormHistory->load.
 * load reads adm_history.record_changes for that table and id and names each column with the
 * list's captions and decimals. It fills the synthetic Rows dataset that the form's grid shows.
 * load works in two passes: the first registers every login, record and value that needs a name,
 * names.read() resolves them, and the second formats the lines. install hands showFor to
 * TDBGrid::setHistoryViewer.
 */
#include "forms/history/rowhistory.h"
#include "forms/history/fields.h"
#include "data/sqltext.h"

#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QVBoxLayout>

namespace history {

void Rows::show(zdb::Result rows)
{
    // The previous result is closed before the new one replaces it. m_open is set before
    // rebuildView, so the view is rebuilt from the new rows as an open dataset.
    close();
    m_result = std::move(rows);
    m_open = true;
    rebuildView();
}

namespace {

QJsonObject objectOf(const QVariant &text)
{
    // The cell holds JSON text. A null cell, text that does not parse or a JSON array yields an
    // empty object, so such a change simply has no columns to list.
    return QJsonDocument::fromJson(zdb::cellString(text).toUtf8()).object();
}

// The columns of a change in the order they are read: those the list shows,
// in its order, then the table's own order, then the rest.
QStringList ordered(const QString &table, const QJsonObject &values, const ListLook &look)
{
    QStringList out;
    const auto take = [&](const QString &column) {
        // A column is added only if the change has a value for it and it isn't listed yet, so a
        // column reached in more than one pass keeps its first, earliest place.
        if (values.contains(column) && !out.contains(column))
            out << column;
    };
    for (const GridColumn &c : look.columns) {
        if (c.hidden)
            continue;
        // look.fields maps a table column to a list field, and key() looks it up in reverse. With
        // Form76's mapping, the visible field "fio" gives the table column "id_p"; a field with no
        // mapping stands for itself.
        take(look.fields.key(c.field, c.field));
    }
    for (const QString &column : columnOrder(table))
        take(column);
    for (const QString &column : values.keys())
        take(column);
    return out;
}

} // namespace

} // namespace history

THistoryForm *FormHistory = nullptr;

THistoryForm::THistoryForm(QWidget *parent) : TScreen(parent)
{
    instance(FormHistory, "FormHistory", QStringLiteral("История"));

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    changes = new history::Rows(this);
    changes->setObjectName(QStringLiteral("changes"));
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QStringLiteral("Изменения записи"));
    const QVector<GridColumn> columns{
        {QStringLiteral("changed_at"), QStringLiteral("Когда"), 135},
        {QStringLiteral("who"), QStringLiteral("Кто"), 165},
        {QStringLiteral("action"), QStringLiteral("Действие"), 255},
        {QStringLiteral("op"), QStringLiteral("Что"), 80},
        {QStringLiteral("field"), QStringLiteral("Поле"), 130},
        {QStringLiteral("was"), QStringLiteral("Было"), 210},
        {QStringLiteral("now_is"), QStringLiteral("Стало"), 210},
    };
    for (const GridColumn &c : columns)
        DBGrid1->addColumn(c);
    // The grid's seven fields match the seven column names load gives the Result it shows.
    DBGrid1->setDataset(changes);

    Button1 = addButton("Button1", QStringLiteral("Выход"));
    setCancelButton(Button1);
    connect(Button1, &QPushButton::clicked, this, [this] { reject(); });

    auto *v = new QVBoxLayout(this);
    v->addWidget(Label1);
    v->addWidget(DBGrid1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    v->addLayout(buttons);
    finishLayout(QSize(1250, 480));
}

void THistoryForm::load(const QString &table, qint64 id, const history::ListLook &look, const QString &what)
{
    using namespace history;
    // Table and id go into the statement as literals through sql::quoted and sql::integer. The
    // result columns are read by index: 0 time, 1 login, 2 action, 3 op, 4 old values, 5 new
    // values.
    setWindowTitle(QStringLiteral("История: ") + tableCaption(table) + QStringLiteral(" №") + QString::number(id));
    QSqlDatabase db = QSqlDatabase::database();
    const zdb::Result r = zdb::fetchAll(
        db, QStringLiteral("select to_char(changed_at, 'DD.MM.YYYY HH24:MI:SS') as changed_at, login, action, op, "
                           "old_values::text as old_values, new_values::text as new_values "
                           "from adm_history.record_changes(%1, %2)")
                .arg(sql::quoted(table), sql::integer(id)));

    // The caption and the decimals a column has on the list, or its own.
    const auto fieldOf = [&](const QString &column, int *decimals) {
        // The field starts as the table's own description. If the column, or the list field that
        // stands for it, is a visible list column, the list's caption and decimals win, and the
        // field stops counting as technical, so it shows even for inserts and deletes. Otherwise
        // decimals stays -1.
        Field f = field(table, column);
        *decimals = -1;
        const QString listField = look.fields.value(column, column);
        for (const GridColumn &c : look.columns)
            if (c.field == listField && !c.hidden) {
                f.caption = c.caption;
                *decimals = c.decimals;
                f.technical = false;
                break;
            }
        return f;
    };

    // Each change's fields: every one a change changed; of a record added or
    // deleted, those that mean something.
    const int n = r.rowCount();
    // Parallel vectors with one slot per change: the record as the change leaves it, the old
    // values, and the columns to show.
    QVector<Record> records(n);
    QVector<QJsonObject> was(n);
    QVector<QStringList> columns(n);
    Names names;
    for (int i = 0; i < n; ++i) {
        const QString op = zdb::cellString(r.value(i, 3));
        names.wantLogin(zdb::cellString(r.value(i, 1)));
        was[i] = objectOf(r.value(i, 4));
        // A delete's record is taken from its old values, every other operation's from its new
        // values.
        records[i] = {table, id, op == QLatin1String("D") ? was[i] : objectOf(r.value(i, 5))};
        names.wantRecord(table, id, records[i].values);
        // An op "T" change lists no fields; it still gets its header line in the second pass.
        if (op == QLatin1String("T"))
            continue;
        for (const QString &column : ordered(table, records[i].values, look)) {
            int decimals;
            const Field f = fieldOf(column, &decimals);
            // Outside updates, technical fields are skipped; an update keeps every column its
            // values hold.
            if (op != QLatin1String("U") && f.technical)
                continue;
            // Both values are registered with names before anything is formatted, so they are
            // known when names.read() runs below.
            names.want(f.shown, was[i].value(column));
            names.want(f.shown, records[i].values.value(column));
            columns[i] << column;
        }
    }
    names.read();

    QVector<zdb::Column> cols;
    // Every column is text; the names match those the grid was given in the constructor.
    for (const char *name : {"changed_at", "who", "action", "op", "field", "was", "now_is"})
        cols.append({QString::fromLatin1(name), zdb::Kind::Text});
    QVector<QVector<QVariant>> rows;
    for (int i = 0; i < n; ++i) {
        const QString op = zdb::cellString(r.value(i, 3));
        // The change's when, who and what stand on its first line only.
        QVector<QVariant> first{r.value(i, 0), names.who(zdb::cellString(r.value(i, 1))), r.value(i, 2),
                                opCaption(op), QVariant(), QVariant(), QVariant()};
        bool any = false;
        for (const QString &column : columns[i]) {
            int decimals;
            const Field f = fieldOf(column, &decimals);
            // An insert has no before and a delete no after. shown() formats the other side with
            // the field, the names read, the decimals and the record.
            const QString before = op == QLatin1String("I") ? QString()
                                                             : shown(f, was[i].value(column), names, decimals, records[i]);
            const QString after = op == QLatin1String("D")
                ? QString()
                : shown(f, records[i].values.value(column), names, decimals, records[i]);
            // An insert or delete field that is empty on both sides is dropped. An update line is
            // kept even if both sides format as empty.
            if (op != QLatin1String("U") && before.isEmpty() && after.isEmpty())
                continue;
            // The first kept field shares its line with the change's header. Later fields get a
            // blank seven-cell line: an update of two fields gives two lines, the second holding
            // only field, was and now.
            QVector<QVariant> row = any ? QVector<QVariant>(7) : first;
            row[4] = f.caption;
            row[5] = before;
            row[6] = after;
            rows.append(row);
            any = true;
        }
        // A change with no field lines still shows its header line, so none is lost from the list.
        if (!any)
            rows.append(first);
    }
    changes->show(zdb::Result::fromRows(cols, rows));
    const QString record = tableCaption(table) + QStringLiteral(" №") + QString::number(id);
    Label1->setText(r.isEmpty() ? record + QStringLiteral(": изменений не найдено")
                                : what.isEmpty() ? record : record + QStringLiteral(": ") + what);
    ui::valueLabel(Label1, QStringLiteral("Запись"));
}

void THistoryForm::FormClose() { changes->close(); }

namespace history {

void showFor(TDBGrid *grid)
{
    zdb::Query *ds = grid ? grid->dataset() : nullptr;
    // Nothing happens without an open, non-empty dataset that has an id field, or when the grid
    // names no history table.
    if (!ds || !ds->isOpen() || ds->isEmpty() || !ds->hasField(QStringLiteral("id")) || grid->historyTable().isEmpty())
        return;
    const qint64 id = ds->asInteger(QStringLiteral("id"));
    if (id <= 0)
        return;
    ListLook look{grid->gridModel()->gridColumns(), grid->historyFields()};
    // The record in the list's words: its first columns as the list shows them.
    QStringList what;
    // recNo() counts from 1; cellText takes a row counted from 0.
    const int row = ds->recNo() - 1;
    for (const GridColumn &c : look.columns) {
        // At most three non-empty texts of visible columns, in the list's order, describe the
        // record above its history.
        if (c.hidden || what.size() >= 3)
            continue;
        const QString text = grid->cellText(row, c.field).trimmed();
        if (!text.isEmpty())
            what << text;
    }
    // A database error while loading is reported over the grid's window, and the history form is
    // then not shown.
    try {
        FormHistory->load(grid->historyTable(), id, look, what.join(QStringLiteral(", ")));
    } catch (const zdb::DbError &e) {
        ui::error(grid->window(), e.message(), e.detail());
        return;
    }
    FormHistory->ShowModal();
}

void install() { TDBGrid::setHistoryViewer(&showFor); }

} // namespace history
