/*
 * Edits one time-work record in a dialog. openNew or openChange fills the boxes, the mode (Tag)
 * and the record and shift ids, then opens the kinds list for the typed hours. Changing the kind
 * or the night flag asks hour_price once for the hourly price, and each keystroke in the hours
 * only multiplies that cached price. "Записать" checks the input, then makes one save_time_work
 * call inside runAction. On success it keeps the returned id in saved_id and accepts; on refusal
 * the dialog stays open.
 */
#include "forms/pay/Unit77.h"
#include "ui/action.h"
#include "data/columns.h"
#include "data/dataset.h"
#include "data/statements.h"
#include "ui/grid.h"
#include "ui/numberedit.h"
#include "data/session.h"
#include "data/sqltext.h"
#include "forms/pay/classpicker.h"
#include "forms/reference/Unit5.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

// The screen's global pointer, handed to instance() in the constructor.
TForm77 *Form77 = nullptr;
// The statement file the type_work and hour_price queries take their SQL from, by query name.
const zdb::StatementFile Statements("Unit77");

namespace {

const QString Empty = QStringLiteral("Все поля должны быть заполнены!");

// Fixed two decimals before the local decimal form, e.g. 37.5 becomes "37.50", 1200 becomes
// "1200.00".
QString money(double v) { return ui::localDecimal(QString::number(v, 'f', 2)); }

} // namespace

TForm77::TForm77(QWidget *parent) : TScreen(parent)
{
    instance(Form77, "Form77", QStringLiteral("Повременная работа (77)"));

    type_work = zdb::makeQuery(this, "type_work", Statements);
    // cnt starts at 0 so the kinds list has a value before any hours are typed; openTypes rebinds
    // it to the hours.
    type_work->setParam(QStringLiteral("cnt"), 0);
    hour_price = zdb::makeQuery(this, "hour_price", Statements);

    GroupBox1 = new QGroupBox(QStringLiteral("Закрыто мастером"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    const auto edit = [this](const char *name) {
        auto *e = new QLineEdit(GroupBox1);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    Edit1 = edit("Edit1");
    Button3 = pickerDots(Edit1, "Button3", QStringLiteral("Выбрать работника"));
    Edit2 = edit("Edit2");
    Button4 = pickerDots(Edit2, "Button4", QStringLiteral("Выбрать номенклатуру"));
    cb_type_work = new TDBLookupComboBox(GroupBox1);
    cb_type_work->setObjectName(QStringLiteral("cb_type_work"));
    cb_type_work->setDataset(type_work, QStringLiteral("id"), QStringLiteral("vid"));
    Edit6 = edit("Edit6");
    // Up to four digits and nothing else, so no sign or decimal reaches hours(); an empty box is
    // allowed and counts as 0.
    Edit6->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), this));
    Edit6->setAccessibleName(QStringLiteral("Часы"));
    Edit6->setFixedWidth(60);
    DBEdit1 = edit("DBEdit1");
    // Read-only: only Edit6Change writes the price and sum boxes.
    DBEdit1->setEnabled(false);
    DBEdit1->setAccessibleName(QStringLiteral("Цена"));
    DBEdit1->setFixedWidth(90);
    DBEdit2 = edit("DBEdit2");
    DBEdit2->setEnabled(false);
    DBEdit2->setAccessibleName(QStringLiteral("Сумма"));
    DBEdit2->setFixedWidth(100);
    CheckBox1 = new QCheckBox(QStringLiteral("Ночные"), GroupBox1);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));

    auto *form = new QFormLayout(GroupBox1);
    const auto withDots = [](QLineEdit *e, QPushButton *b) {
        auto *row = new QHBoxLayout;
        row->addWidget(e, 1);
        row->addWidget(b);
        return row;
    };
    auto *fio = new QLabel(QStringLiteral("ФИО"), GroupBox1);
    fio->setBuddy(Edit1);
    form->addRow(fio, withDots(Edit1, Button3));
    auto *nom = new QLabel(QStringLiteral("Номенклатура"), GroupBox1);
    nom->setBuddy(Edit2);
    form->addRow(nom, withDots(Edit2, Button4));
    auto *kind = new QLabel(QStringLiteral("Работа"), GroupBox1);
    kind->setBuddy(cb_type_work);
    form->addRow(kind, cb_type_work);
    auto *numbers = new QHBoxLayout;
    numbers->addWidget(Edit6);
    numbers->addWidget(new QLabel(QStringLiteral("ч.    Цена"), GroupBox1));
    numbers->addWidget(DBEdit1);
    numbers->addWidget(new QLabel(QStringLiteral("р.    Сумма"), GroupBox1));
    numbers->addWidget(DBEdit2);
    numbers->addWidget(new QLabel(QStringLiteral("р."), GroupBox1));
    numbers->addStretch();
    auto *hoursLabel = new QLabel(QStringLiteral("Часы"), GroupBox1);
    hoursLabel->setBuddy(Edit6);
    form->addRow(hoursLabel, numbers);
    form->addRow(QString(), CheckBox1);

    Button1 = addButton("Button1", QStringLiteral("Записать"));
    Button1->setDefault(true);
    Button2 = addButton("Button2", QStringLiteral("Выход"));
    setCancelButton(Button2);

    auto *layout = new QGridLayout(this);
    layout->addWidget(GroupBox1, 0, 0, 1, 3);
    layout->addWidget(Button1, 1, 1);
    layout->addWidget(Button2, 1, 2);
    layout->setColumnStretch(0, 1);
    finishLayout(QSize(560, 250));

    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    on(Button4, &QPushButton::clicked, [this] { Button4Click(); });
    connect(cb_type_work, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { guard([this] { cb_type_workChange(); }); });
    on(Edit6, &QLineEdit::textChanged, [this] { Edit6Change(); });
    on(CheckBox1, &QCheckBox::toggled, [this] { CheckBox1Click(); });
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    // Leaves by reject(), so saved_id keeps the 0 the open call set.
    connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
}

TClassPicker *TForm77::classes()
{
    // Made on first use only, with this screen as its parent.
    if (!m_classes)
        m_classes = new TClassPicker(this);
    return m_classes;
}

// Empty or unparsable text gives 0, and leading zeros are dropped, e.g. "0008" gives 8.
int TForm77::hours() const { return Edit6->text().trimmed().toInt(); }

void TForm77::openTypes()
{
    // Closed before the parameter is set so the reopened list reflects the new hours.
    type_work->close();
    type_work->setParam(QStringLiteral("cnt"), hours());
    type_work->open();
}

void TForm77::openNew(const QDate &day, bool holiday, int smena)
{
    Tag = 0;
    m_day = day;
    m_holiday = holiday;
    m_smena = smena;
    // record_id 0 makes the save insert a record, and clearing saved_id stops the id of an earlier
    // showing from being read again.
    record_id = saved_id = 0;
    Edit1->clear();
    Edit2->clear();
    {
        // Blocked so Edit6Change does not show the previous showing's cached price against the
        // reset hours.
        const QSignalBlocker blocker(Edit6);
        Edit6->setText(QStringLiteral("0"));
    }
    // Opened after the hours are reset, so cnt is 0.
    openTypes();
    {
        const QSignalBlocker blocker(CheckBox1);
        CheckBox1->setChecked(false);
    }
    // The night flag can be chosen only for a new record; openChange locks it.
    CheckBox1->setEnabled(true);
    nom_id = 0;
    person_id = 0;
    // Only a login that may edit the journal can save; Button1Click checks this again.
    Button1->setEnabled(session().canEditJournal());
    cb_type_work->setKeyValue(7777);
    // Called directly so the price and sum are recomputed even when the combo sends no change
    // signal.
    cb_type_workChange();
}

void TForm77::openChange(const zdb::Record &record, bool holiday)
{
    Tag = 1;
    m_day = record.value(QStringLiteral("d_date")).toDate();
    m_holiday = holiday;
    // The shift comes from the record itself, not from the list.
    m_smena = int(record.asInteger(QStringLiteral("i_smena")));
    // Passed to the save so the server updates this record rather than inserting one.
    record_id = record.id();
    saved_id = 0;
    Edit1->setText(record.asString(QStringLiteral("fio")).trimmed());
    Edit2->setText(record.asString(QStringLiteral("s_caption")).trimmed());
    {
        const QSignalBlocker blocker(Edit6);
        // Blocked because the kind's price is not yet fetched for this record.
        Edit6->setText(QString::number(record.asInteger(QStringLiteral("cnt"))));
    }
    // The kinds are opened with the record's hours before the record's kind is set as the key.
    openTypes();
    nom_id = record.asInteger(QStringLiteral("id_nom"));
    person_id = record.asInteger(QStringLiteral("id_p"));
    cb_type_work->setKeyValue(record.asInteger(QStringLiteral("id_o")));
    {
        const QSignalBlocker blocker(CheckBox1);
        CheckBox1->setChecked(record.asInteger(QStringLiteral("i_night")) != 0);
    }
    // The night flag of an existing record stays as it was saved.
    CheckBox1->setEnabled(false);
    Button1->setEnabled(session().canEditJournal());
    cb_type_workChange();
}

void TForm77::Button3Click()
{
    // Cancelling the picker leaves the name and person_id unchanged; the same holds for the class
    // picker below.
    if (const auto person = Form5->pick(77)) {
        Edit1->setText(person->asString(QStringLiteral("s_caption")).trimmed());
        person_id = person->id();
    }
}

void TForm77::Button4Click()
{
    if (const auto item = classes()->pick(77)) {
        Edit2->setText(item->asString(QStringLiteral("s_caption")).trimmed());
        nom_id = item->id();
    }
}

// The price an hour of the chosen kind will be saved at (the list's day off
// and "Ночные" priced by the server's rule) and the sum of the hours at it.
void TForm77::cb_type_workChange()
{
    // Cleared first, so a missing kind or a price row without a value shows empty boxes rather
    // than the last price.
    m_hourPrice.reset();
    const QVariant kind = cb_type_work->keyValue();
    if (kind.isValid()) {
        hour_price->close();
        hour_price->setParam(QStringLiteral("kind"), kind.toLongLong());
        hour_price->setParam(QStringLiteral("holiday"), m_holiday ? 1 : 0);
        hour_price->setParam(QStringLiteral("night"), CheckBox1->isChecked() ? 1 : 0);
        hour_price->open();
        // A null price leaves m_hourPrice empty.
        if (hour_price->value(QStringLiteral("price")).isValid())
            m_hourPrice = hour_price->asFloat(QStringLiteral("price"));
        // Closed right away: the price lives on in m_hourPrice and is not read from the query
        // again.
        hour_price->close();
    }
    Edit6Change();
}

// The hours at the price asked for the kind: no server call per keystroke.
void TForm77::Edit6Change()
{
    // E.g. a price of 150 and 8 hours show "150.00" and "1200.00"; with no price both boxes are
    // empty.
    DBEdit1->setText(m_hourPrice ? money(*m_hourPrice) : QString());
    DBEdit2->setText(m_hourPrice ? money(*m_hourPrice * hours()) : QString());
}

// The night flag changes the server's price, so the price is fetched again.
void TForm77::CheckBox1Click() { cb_type_workChange(); }

void TForm77::Button1Click()
{
    // Those who may change the journal's work records, as on the list.
    if (!session().canEditJournal())
        return;
    const QVariant kind = cb_type_work->keyValue();
    // Person, class and kind are all required; ids of 0 mean nothing was picked.
    if (nom_id == 0 || person_id == 0 || !kind.isValid()) {
        ui::error(this, Empty);
        return;
    }
    // Whole hours, at most four digits as the box takes them.
    if (const QString problem = zdb::badInteger(QStringLiteral("Часы"), Edit6->text(), 9999); !problem.isEmpty()) {
        ui::error(this, problem);
        return;
    }
    // An empty box also lands here, since hours() reads it as 0.
    if (hours() < 1) {
        ui::error(this, QStringLiteral("Нужно завести количество!"));
        return;
    }
    // No more than a day has, as for a work record; the server refuses it too.
    if (hours() > 24) {
        ui::error(this, QStringLiteral("Время не может быть больше 24 часов!"));
        return;
    }
    // Set inside the action through the lambda's reference capture.
    qint64 id = 0;
    // The record, its price and both timesheet cells (before and after a
    // change) in one server call; the server checks everything again.
    const bool saved = runAction(this, [&] {
        zdb::Query save;
        // Arguments in order: record_id (0 for new), day, shift, class, kind, person, hours,
        // day-off flag, night flag; the function returns the written record's id.
        save.setSql(QStringLiteral("select accounts_dep.save_time_work(") + sql::integer(record_id)
                    + QStringLiteral(", ") + sql::date(m_day) + QStringLiteral(", ") + sql::integer(m_smena)
                    + QStringLiteral(", ") + sql::integer(nom_id) + QStringLiteral(", ")
                    + sql::integer(kind.toLongLong()) + QStringLiteral(", ") + sql::integer(person_id)
                    + QStringLiteral(", ") + sql::integer(hours()) + QStringLiteral(", ")
                    + sql::integer(m_holiday ? 1 : 0) + QStringLiteral(", ")
                    + sql::integer(CheckBox1->isChecked() ? 1 : 0) + QStringLiteral(") as id"));
        save.open();
        id = save.asInteger(QStringLiteral("id"));
    });
    // On a refused or failed save the dialog stays open and saved_id is not touched.
    if (!saved)
        return;
    // The written record's id, for the list to return to.
    saved_id = id;
    accept();
}

// Frees the kinds list; openTypes reopens it on the next showing.
void TForm77::FormClose() { type_work->close(); }
