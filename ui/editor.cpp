#include "ui/editor.h"
#include "data/Unit6.h"
#include "ui/action.h"
#include "data/columns.h"
#include "ui/grid.h"
#include "ui/listscreen.h"
#include "ui/numberedit.h"
#include "data/sqltext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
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

void TEditor::buildEditor(const EditorSpec &spec)
{
    m_spec = spec;
    group = new QGroupBox(spec.groupTitle, this);
    group->setObjectName(QString::fromLatin1(spec.groupName));
    if (group->objectName() == QLatin1String("GroupBox1"))
        GroupBox1 = group;
    auto *g = new QGridLayout(group);
    int line = 0;
    int column = 0;
    for (const EditorField &f : spec.fields) {
        QWidget *w = nullptr;
        switch (f.kind) {
        case FieldKind::Text:
        case FieldKind::Number: {
            auto *e = new QLineEdit(this);
            e->setMaxLength(f.maxLength);
            if (f.kind == FieldKind::Number)
                ui::makeNumberEdit(e);
            w = e;
            break;
        }
        case FieldKind::Lookup: {
            auto *c = new TDBLookupComboBox(this);
            c->setDataset(f.lookup, f.keyField, f.listField);
            w = c;
            break;
        }
        case FieldKind::Choice: {
            auto *c = new QComboBox(this);
            c->addItems(f.choices);
            w = c;
            break;
        }
        case FieldKind::Check:
            w = new QCheckBox(f.caption, this);
            break;
        case FieldKind::Date: {
            auto *d = new QDateEdit(this);
            d->setCalendarPopup(true);
            d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
            w = d;
            break;
        }
        case FieldKind::Label: {
            auto *l = new QLabel(this);
            l->setTextInteractionFlags(Qt::TextSelectableByMouse);
            w = l;
            break;
        }
        }
        w->setObjectName(QString::fromLatin1(f.name));
        if (f.bind)
            f.bind(w);
        if (spec.columns > 1) {
            // Captions above their controls, filling the rows left to right.
            auto *l = new QLabel(f.caption, this);
            if (f.labelName)
                l->setObjectName(QString::fromLatin1(f.labelName));
            if (f.bindLabel)
                f.bindLabel(l);
            l->setBuddy(w);
            if (column + f.span > spec.columns) {
                column = 0;
                ++line;
            }
            g->addWidget(l, line * 2, column, 1, f.span);
            g->addWidget(w, line * 2 + 1, column, 1, f.span);
            column += f.span;
            continue;
        }
        if (f.kind == FieldKind::Check) {
            g->addWidget(w, line, 1);
        } else {
            auto *l = new QLabel(f.caption, this);
            if (f.labelName)
                l->setObjectName(QString::fromLatin1(f.labelName));
            if (f.bindLabel)
                f.bindLabel(l);
            const QString name = f.caption.trimmed().remove(QLatin1Char(':'));
            if (f.kind == FieldKind::Label) {
                // A value label says its value; its caption only describes it.
                ui::valueLabel(static_cast<QLabel *>(w), name);
            } else {
                l->setBuddy(w);
                w->setAccessibleName(name);
            }
            g->addWidget(l, line, 0);
            g->addWidget(w, line, 1);
        }
        ++line;
    }
    if (spec.columns > 1)
        for (int c = 0; c < spec.columns; ++c)
            g->setColumnMinimumWidth(c, 110);
    else
        g->setColumnStretch(1, 1);

    saveBtn = new QPushButton(spec.saveCaption, this);
    saveBtn->setObjectName(QString::fromLatin1(spec.saveName));
    saveBtn->setDefault(true);
    cancelBtn = addButton(spec.cancelName, spec.cancelCaption);
    setCancelButton(cancelBtn);
    auto *v = new QVBoxLayout(this);
    v->addWidget(group);
    auto *h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(saveBtn);
    h->addWidget(cancelBtn);
    v->addLayout(h);

    for (QPushButton *b : {saveBtn, cancelBtn}) {
        if (b->objectName() == QLatin1String("Button1"))
            Button1 = b;
        else if (b->objectName() == QLatin1String("Button2"))
            Button2 = b;
    }
    on(saveBtn, &QPushButton::clicked, [this] { SaveClick(); });
    connect(cancelBtn, &QPushButton::clicked, this, [this] { CancelClick(); });
    finishLayout(spec.size);
}

QWidget *TEditor::control(const QString &name) const { return findChild<QWidget *>(name); }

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

QVariant TEditor::key(const QString &name) const
{
    auto *c = qobject_cast<TDBLookupComboBox *>(control(name));
    return c ? c->keyValue() : QVariant();
}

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
            const QString t = v.isValid() ? zdb::cellString(v).trimmed() : QString();
            // Numbers without the zeros the database pads them with.
            e->setText(f.kind == FieldKind::Number ? ui::shownNumber(t) : t);
            e->setCursorPosition(0);
            break;
        }
        case FieldKind::Label:
            static_cast<QLabel *>(w)->setText(v.isValid() ? zdb::cellString(v).trimmed() : QString());
            break;
        case FieldKind::Lookup: {
            auto *c = static_cast<TDBLookupComboBox *>(w);
            if (c->dataset()) {
                c->dataset()->close();
                c->dataset()->open();
            }
            c->setKeyValue(v);
            break;
        }
        case FieldKind::Choice: {
            auto *c = static_cast<QComboBox *>(w);
            int index = -1;
            if (v.isValid()) {
                const int code = int(zdb::cellInteger(v));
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
            QDate date = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
            if (!date.isValid() && v.isValid())
                date = QDate::fromString(zdb::cellString(v), QStringLiteral("dd.MM.yyyy"));
            d->setDate(date.isValid() ? date : QDate::currentDate());
            break;
        }
        }
    }
    Q_UNUSED(fromRow);
}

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

QPair<QString, QString> TEditor::limitColumnOf(const EditorField &f) const
{
    if (!f.limitColumn.isEmpty())
        return {f.limitTable.isEmpty() ? m_spec.table : f.limitTable, f.limitColumn};
    if (!f.column.isEmpty() && !m_spec.table.isEmpty())
        return {m_spec.table, f.column};
    return {};
}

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

bool TEditor::openInsert(const zdb::Record &presets)
{
    m_inserting = true;
    m_id = 0;
    m_insertedId = 0;
    m_row = presets;
    Tag = m_spec.insertTag;
    if (!m_spec.insertTitle.isEmpty())
        setWindowTitle(m_spec.insertTitle);
    applyLimits();
    fill(presets, false);
    loaded();
    return ShowModal() == QDialog::Accepted;
}

bool TEditor::openUpdate(qint64 id, const zdb::Record &row)
{
    m_inserting = false;
    m_id = id;
    m_insertedId = 0;
    m_row = row;
    Tag = m_spec.updateTag;
    if (!m_spec.updateTitle.isEmpty())
        setWindowTitle(m_spec.updateTitle);
    applyLimits();
    fill(row, true);
    loaded();
    return ShowModal() == QDialog::Accepted;
}

bool TEditor::missing(const EditorField &f) const
{
    if (!f.required || f.kind == FieldKind::Check || f.kind == FieldKind::Label || f.kind == FieldKind::Date)
        return false;
    QWidget *w = control(QString::fromLatin1(f.name));
    switch (f.kind) {
    case FieldKind::Lookup: {
        auto *c = static_cast<TDBLookupComboBox *>(w);
        return !c->keyValue().isValid() || c->currentText().trimmed().isEmpty();
    }
    case FieldKind::Choice:
        return static_cast<QComboBox *>(w)->currentIndex() < 0;
    default:
        return text(QString::fromLatin1(f.name)).isEmpty();
    }
}

QString TEditor::valueOf(const EditorField &f) const
{
    QWidget *w = control(QString::fromLatin1(f.name));
    const QString empty = f.whenEmpty.isEmpty() ? QStringLiteral("null") : f.whenEmpty;
    switch (f.kind) {
    case FieldKind::Text:
        return sql::quoted(text(QString::fromLatin1(f.name)));
    case FieldKind::Number: {
        const QString t = text(QString::fromLatin1(f.name));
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
    case FieldKind::Label:
        return sql::quoted(text(QString::fromLatin1(f.name)));
    }
    return empty;
}

void TEditor::columnValues(QVector<QPair<QString, QString>> &values)
{
    for (const EditorField &f : m_spec.fields)
        if (!f.column.isEmpty() && f.kind != FieldKind::Label)
            values.push_back({f.column, valueOf(f)});
}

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

void TEditor::write()
{
    if (m_inserting)
        insertRow();
    else if (!updateRow())
        throw RowGone();
}

void TEditor::SaveClick()
{
    for (const EditorField &f : m_spec.fields)
        if (missing(f)) {
            ui::error(this, QStringLiteral("Все поля должны быть заполнены!"));
            return;
        }
    if (!checkFields() || !validate())
        return;
    // The catalogue the written values are checked against is read before
    // the action: its transaction holds nothing but the action's own writes.
    zdb::columnLimit(m_spec.table, QStringLiteral("id"));
    m_gone = false;
    const bool written = runAction(this, [this] {
        try {
            write();
        } catch (const RowGone &) {
            m_gone = true;
            throw zdb::DbError::rowGone();
        }
    });
    if (written) {
        accept();
    } else if (m_gone) {
        // Nothing to save into: the caller's list is read anew.
        reject();
    }
}

void TEditor::CancelClick() { reject(); }

void TEditor::FormClose()
{
    for (const EditorField &f : m_spec.fields)
        if (f.kind == FieldKind::Lookup && f.lookup)
            f.lookup->close();
}

void TEditor::pickOnClick(QLineEdit *box, std::function<void()> picker)
{
    m_clickPickers.insert(box, std::move(picker));
    box->installEventFilter(this);
}

bool TEditor::pickInto(TListScreen *list, int tag, int &id, QLineEdit *box, const QString &captionField)
{
    const auto row = list->pick(tag);
    if (!row)
        return false;
    id = int(row->id());
    box->setText(row->asString(captionField).trimmed());
    return true;
}

bool TEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto it = m_clickPickers.constFind(watched);
        if (it != m_clickPickers.constEnd()) {
            const std::function<void()> picker = it.value();
            guard([&] { picker(); });
            return true;
        }
    }
    return TScreen::eventFilter(watched, event);
}

QPushButton *TEditor::addPickerButton(const char *name, const QString &accessibleName, int line)
{
    auto *b = new QPushButton(QStringLiteral("..."), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(accessibleName);
    b->setFixedWidth(28);
    b->setAutoDefault(false);
    static_cast<QGridLayout *>(GroupBox1->layout())->addWidget(b, line, 2);
    return b;
}
