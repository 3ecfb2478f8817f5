#include "forms/production/Unit11.h"
#include "data/Unit6.h"
#include "data/dataset.h"
#include "data/session.h"
#include "data/sqltext.h"
#include "forms/production/Unit24.h"
#include "forms/production/brigade.h"
#include "forms/production/workrecord.h"
#include "ui/grid.h"
#include "ui/numberedit.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

// The screen's global pointer, handed to instance() in the constructor.
TForm11 *Form11 = nullptr;

namespace {

// Shown when any required field or choice is missing.
const QString Empty = QStringLiteral("Все поля должны быть заполнены!");

using workrecord::shown;

} // namespace

// Edits one production work record in three uses: a new record (mode 1), a change of an existing
// one (mode 2) and a read-only view. A new record goes product, then request line, then operation
// and price, then worker, then quantity. Each step clears what the later steps chose. validate
// checks the input and may allow an excess over the needed quantity; write saves or changes
// through workrecord. written decides whether to close. After a new record is saved, the dialog
// stays open with the brigade section, material button and record number tied to its id, and
// FormClose drops an unsaved brigade.
TForm11::TForm11(QWidget *parent) : TEditor(parent)
{
    instance(Form11, "Form11", QStringLiteral("Заведение новой позиции (11)"));

    using namespace workrecord;
    app_spec = zdb::makeQuery(this, "app_spec", sqlOf(List::Products));
    // Products are listed by their caption column.
    app_spec->setSort(QStringLiteral("ii_s_caption"));
    app_doc_by_gds = zdb::makeQuery(this, "app_doc_by_gds", sqlOf(List::Lines));
    tp_operation = zdb::makeQuery(this, "tp_operation", sqlOf(List::Operations));
    v_mnf_requisition = zdb::makeQuery(this, "v_mnf_requisition", sqlOf(List::RecordLine));
    v_mnf_requisition_item = zdb::makeQuery(this, "v_mnf_requisition_item", sqlOf(List::RecordRequest));
    doc_item_caption = zdb::makeQuery(this, "doc_item_caption", sqlOf(List::Captions));

    // The product and line lists are bound by the mode (bindLookupsTo); the
    // numbers are checked and written by the screen (validate, write).
    EditorSpec spec;
    spec.groupTitle = QStringLiteral("Закрыто мастером");
    spec.insertTitle = QStringLiteral("Заведение новой позиции (11)");
    spec.updateTitle = QStringLiteral("Изменение данных о позиции (11)");
    spec.viewTitle = QStringLiteral("Просмотр данных о позиции");
    // Mode 2 is the change mode, the only one written() closes the dialog on.
    spec.updateTag = 2;
    spec.saveCaption = QStringLiteral("Запись");
    spec.cancelCaption = QStringLiteral("Выход");
    spec.ownLayout = true;
    // Optional text fields: their required checks are done by validate, not by the editor.
    const auto field = [](const char *name, const QString &caption) { return textField(name, caption, QString()).optional(); };
    // fixedWhenChanged locks product, line, quantity and date in a change; the worker picker keeps
    // the picked id in worker_id and also records it as brigade_person_id.
    spec.fields = {
        lookupField("LCB_id_doc", QStringLiteral("Продукция"), QString(), nullptr).optional().into(LCB_id_doc)
            .withLabel("Label1", Label1).spanning(2).fixedWhenChanged(),
        lookupField("LCB_id_doc_item", QStringLiteral("Строка"), QString(), nullptr).optional().into(LCB_id_doc_item)
            .spanning(2).fixedWhenChanged(),
        labelField("Label11", QString(), QString()).into(Label11).spanning(2),
        pickerField("Edit1", QStringLiteral("ФИО"), QString(), QStringLiteral("Form5"), 11).optional().into(Edit1)
            .from(QStringLiteral("fio")).idFrom(QStringLiteral("w_id")).keeping(worker_id)
            .withButton("Button3", QStringLiteral("Выбрать работника"))
            .after([this](const zdb::Record &person) { brigade_person_id = person.id(); }),
        labelField("DBText1", QStringLiteral("Операция"), QString()).into(DBText1).spanning(2),
        numberField("Edit3", QStringLiteral("Кол-во"), QString()).optional().into(Edit3).maxLen(14)
            .limitedBy(QStringLiteral("accounts_dep.smena"), QStringLiteral("kol_vo")).from(QStringLiteral("kol_vo"))
            .fixedWhenChanged(),
        field("Edit4", QStringLiteral("Брак")).into(Edit4).from(QStringLiteral("brak")).besidePrevious(),
        field("Edit6", QStringLiteral("Время")).into(Edit6).from(QStringLiteral("time")).besidePrevious(),
        field("Edit7", QStringLiteral("Цена база")).into(Edit7),
        field("Edit8", QStringLiteral("Цена итог")).into(Edit8).besidePrevious(),
        field("Edit5", QStringLiteral("Сумма")).into(Edit5).besidePrevious(),
        dateField("DTimeP", QStringLiteral("Дата"), QString()).into(DTimeP).from(QStringLiteral("data")).spanning(2)
            .fixedWhenChanged(),
        labelField("Label10", QStringLiteral("№ записи"), QString()).into(Label10),
    };
    buildEditor(spec);
    Button3 = pickerButton(QStringLiteral("Edit1"));
    Button3->setFixedWidth(32);
    QFont bold = DBText1->font();
    bold.setBold(true);
    DBText1->setFont(bold);
    // Shown only by openView.
    Label11->setVisible(false);
    // Defects and hours: whole numbers of at most four digits.
    auto *digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), this);
    Edit6->setValidator(digits);
    Edit4->setValidator(digits);
    // Prices and sum are computed, not typed.
    for (QLineEdit *e : {Edit7, Edit8, Edit5})
        e->setEnabled(false);

    Button5 = addButton("Button5", QStringLiteral("Материал"));
    // The brigade widget's parts get the screen's own names; fio_smena_gds is its member list.
    m_brigade = new TBrigade(this);
    GroupBox2 = m_brigade;
    DBGrid2 = m_brigade->grid;
    Button7 = m_brigade->add;
    Button8 = m_brigade->remove;
    Button9 = m_brigade->save;
    fio_smena_gds = m_brigade->members;

    auto *layout = new QGridLayout(this);
    layout->addWidget(GroupBox1, 0, 0, 1, 3);
    layout->addWidget(Button1, 1, 0);
    layout->addWidget(Button5, 1, 1);
    layout->addWidget(GroupBox2, 2, 0, 1, 3);
    layout->addWidget(Button2, 3, 2);
    finishLayout(QSize(640, 620));

    // activated fires only on a user's choice, so the key set in code by the open calls does not
    // trigger the resets.
    on(LCB_id_doc, qOverload<int>(&QComboBox::activated), [this] { LCB_id_docCloseUp(); });
    on(LCB_id_doc_item, qOverload<int>(&QComboBox::activated), [this] { LCB_id_doc_itemCloseUp(); });
    on(Edit3, &QLineEdit::editingFinished, [this] { Edit3Exit(); });
    on(Edit4, &QLineEdit::textChanged, [this] { Edit4Change(); });
    on(Button5, &QPushButton::clicked, [this] { Button5Click(); });
    on(Button7, &QPushButton::clicked, [this] { Button7Click(); });
    on(Button8, &QPushButton::clicked, [this] { Button8Click(); });
    on(Button9, &QPushButton::clicked, [this] { Button9Click(); });
}

// Converted with the database's decimal separator, db_delim.
double TForm11::quantity() const { return sql::toDouble(Edit3->text().trimmed(), DataModule6->db_delim); }

// true shows the lists of the record's own request, queried by record id; false shows all products
// and the lines of the chosen product.
void TForm11::bindLookupsTo(bool recordLists)
{
    if (recordLists) {
        LCB_id_doc->setDataset(v_mnf_requisition, QStringLiteral("id_ii"), QStringLiteral("s_full_caption"));
        LCB_id_doc_item->setDataset(v_mnf_requisition_item, QStringLiteral("id_app_spec"),
                                    QStringLiteral("s_full_caption"));
    } else {
        LCB_id_doc->setDataset(app_spec, QStringLiteral("id_ii"), QStringLiteral("s_full_caption"));
        LCB_id_doc_item->setDataset(app_doc_by_gds, QStringLiteral("id_app_spec"), QStringLiteral("s_full_caption"));
    }
}

void TForm11::openNew(const QDate &day)
{
    // Once per showing: nobody picked, nothing chosen.
    zdb::Record blank;
    // Keys are the editor's field names; defects and hours start at 0.
    blank.setValue(QStringLiteral("DTimeP"), day);
    blank.setValue(QStringLiteral("Edit4"), 0);
    blank.setValue(QStringLiteral("Edit6"), 0);
    prepareInsert(blank);
    Label11->setVisible(false);
    smena_id = brigade_person_id = item_id = prev_worker_id = 0;
    app_doc_id = app_spec_id = operation_id = material_id = 0;
    qty_need = base_price = unit_price = 0;

    app_spec->close();
    app_spec->open();
    app_doc_by_gds->close();
    // Product id 0: no lines until a product is chosen.
    app_doc_by_gds->setParam(QStringLiteral("id_ii"), 0);
    app_doc_by_gds->open();
    tp_operation->close();
    bindLookupsTo(false);
    LCB_id_doc->setKeyValue(QVariant());
    LCB_id_doc_item->setKeyValue(QVariant());
    Label1->setText(QStringLiteral("Продукция"));

    // The brigade stays unusable until written() opens it with the new record's id.
    m_brigade->open(-1);
    m_brigade->setUsable(false);
    Button5->setEnabled(false);
    GroupBox1->setEnabled(true);
    Button1->setEnabled(true);
    // The worker is picked once the line is chosen.
    Edit1->setEnabled(false);
    Button3->setEnabled(false);
}

void TForm11::fillFromRecord(const zdb::Record &record)
{
    unit_price = record.asFloat(QStringLiteral("cena"));
    // Both prices start at the record's own price, cena.
    base_price = unit_price;
    smena_id = record.id();
    Edit8->setText(shown(unit_price));
    Edit7->setText(shown(base_price));
    // worker_id here is the worker the editor loaded from the record.
    prev_worker_id = worker_id;
    brigade_person_id = 0;
    item_id = record.asInteger(QStringLiteral("i_id"));
    operation_id = record.asInteger(QStringLiteral("o_id"));
    app_spec_id = record.asInteger(QStringLiteral("id_doc_item"));
    app_doc_id = record.asInteger(QStringLiteral("id_doc"));

    // Both request queries take the record's id, so each holds only this record's request and
    // line.
    for (zdb::Query *q : {v_mnf_requisition, v_mnf_requisition_item}) {
        q->close();
        q->setParam(QStringLiteral("s_id"), smena_id);
        q->open();
    }
    bindLookupsTo(true);
    // An empty list leaves the combo with no key.
    LCB_id_doc->setKeyValue(v_mnf_requisition->isEmpty() ? QVariant() : v_mnf_requisition->value(QStringLiteral("id_ii")));
    LCB_id_doc_item->setKeyValue(v_mnf_requisition_item->isEmpty()
                                     ? QVariant()
                                     : v_mnf_requisition_item->value(QStringLiteral("id_app_spec")));
    qty_need = v_mnf_requisition->asFloat(QStringLiteral("f_qty_need"));
    DBText1->setText(record.asString(QStringLiteral("vid_oper")).trimmed());
    // The sum is recomputed from the loaded quantity, defects and price.
    Edit4Change();
    Label10->setText(QString::number(smena_id));
    tp_operation->close();
    GroupBox1->setEnabled(true);
    m_brigade->open(-1);
    m_brigade->setUsable(false);
}

void TForm11::openChange(const zdb::Record &record)
{
    prepareUpdate(record.id(), record);
    Label11->setVisible(false);
    fillFromRecord(record);
    // In a change the material and the worker can still be edited.
    Button5->setEnabled(true);
    Edit1->setEnabled(true);
    Button3->setEnabled(true);
}

void TForm11::openView(const zdb::Record &record)
{
    prepareView(record.id(), record);
    fillFromRecord(record);
    // The request and its line as the server words them.
    doc_item_caption->close();
    doc_item_caption->setParam(QStringLiteral("s_id"), smena_id);
    doc_item_caption->open();
    LCB_id_doc_item->setDataset(doc_item_caption, QStringLiteral("id"), QStringLiteral("s_caption"));
    LCB_id_doc_item->setKeyValue(doc_item_caption->isEmpty() ? QVariant() : doc_item_caption->value(QStringLiteral("id")));
    // With more than one caption row, the row at index 1 goes to Label11; otherwise it is blank.
    Label11->setText(doc_item_caption->recordCount() > 1 ? zdb::cellString(doc_item_caption->cell(1, QStringLiteral("s_caption")))
                                                         : QString());
    Label11->setVisible(true);
    // Only a trimmed "ok" in the ok column adds "(принято)".
    const bool accepted = record.asString(QStringLiteral("ok")).trimmed() == QLatin1String("ok");
    DBText1->setText(record.asString(QStringLiteral("vid_oper")).trimmed()
                     + (accepted ? QStringLiteral("  (принято)") : QString()));
    Button5->setEnabled(false);
}

void TForm11::LCB_id_docCloseUp()
{
    // Only a new record (mode 1) reacts to a product choice.
    if (form_mode() != 1)
        return;
    const QVariant product = LCB_id_doc->keyValue();
    app_doc_by_gds->close();
    // Clearing the product sets 0, so the line list empties.
    app_doc_by_gds->setParam(QStringLiteral("id_ii"), product.isValid() ? product.toLongLong() : 0);
    item_id = product.isValid() ? product.toLongLong() : 0;
    // Closed so Edit3Exit keeps the prices until a line picks an operation.
    tp_operation->close();
    app_doc_by_gds->open();
    LCB_id_doc_item->setKeyValue(QVariant());
    app_spec_id = app_doc_id = operation_id = 0;
    qty_need = 0;
    DBText1->clear();
    Edit3->clear();
    // The worker is cleared because it is picked per line.
    setPicked(QStringLiteral("Edit1"), 0, QString());
    brigade_person_id = 0;
    Edit1->setEnabled(false);
    Button3->setEnabled(false);
}

void TForm11::LCB_id_doc_itemCloseUp()
{
    if (form_mode() != 1)
        return;
    const QVariant line = LCB_id_doc_item->keyValue();
    // locate also moves app_doc_by_gds to that line, so the reads below come from it.
    if (line.isValid() && app_doc_by_gds->locate(QStringLiteral("id_app_spec"), line)) {
        Edit1->setEnabled(true);
        Button3->setEnabled(true);
        item_id = app_doc_by_gds->asInteger(QStringLiteral("id_ii"));
        // The quantity starts at the line's cnt_done.
        qty_need = app_doc_by_gds->asFloat(QStringLiteral("cnt_done"));
        Edit3->setText(shown(qty_need, 6));
        app_doc_id = app_doc_by_gds->asInteger(QStringLiteral("id_app_doc"));
        app_spec_id = app_doc_by_gds->asInteger(QStringLiteral("id_app_spec"));
        tp_operation->close();
        tp_operation->setParam(QStringLiteral("app_spec_id"), app_spec_id);
        tp_operation->open();
        operation_id = tp_operation->asInteger(QStringLiteral("operation_id"));
        // With no operations the text says so and no price is taken.
        DBText1->setText(tp_operation->isEmpty() ? QStringLiteral("Нет операций!")
                                                 : tp_operation->asString(QStringLiteral("vid_oper")).trimmed());
        // Takes the operation's price and recomputes the sum.
        Edit3Exit();
    }
    // The worker is cleared even when the line is not found.
    setPicked(QStringLiteral("Edit1"), 0, QString());
    brigade_person_id = 0;
}

void TForm11::Button3Click() { pick(QStringLiteral("Edit1")); }

void TForm11::Edit3Exit()
{
    // Empty boxes become "0" so the sum and the checks see numbers.
    for (QLineEdit *e : {Edit3, Edit6, Edit4})
        if (e->text().trimmed().isEmpty())
            e->setText(QStringLiteral("0"));
    if (form_mode() == 1) {
        // A new record without an operation keeps its current prices.
        if (!tp_operation->isOpen() || tp_operation->isEmpty())
            return;
        // For a new record both prices come from the operation's price.
        base_price = unit_price = tp_operation->asFloat(QStringLiteral("price"));
    }
    Edit8->setText(shown(unit_price));
    Edit7->setText(shown(base_price));
    Edit4Change();
}

void TForm11::Edit4Change()
{
    // A quantity that is no number yet gives no sum; "Запись" says what is wrong.
    Edit5->setText(workrecord::pay(Edit3->text(), Edit4->text(), unit_price, DataModule6->db_delim));
}

bool TForm11::validate()
{
    // What was typed is checked before anything else, naming the field (the
    // quantity the base checked already, against its column).
    if (const QString problem = workrecord::typedProblem(Edit4->text(), Edit6->text()); !problem.isEmpty()) {
        ui::error(this, problem);
        return false;
    }
    // Read before Edit3Exit fills empty boxes with "0".
    const double qty = quantity();
    Edit3Exit();
    // A new record needs a line key and its app_spec_id; an existing one needs its record id.
    const bool lineChosen = form_mode() == 1 ? LCB_id_doc_item->keyValue().isValid() && app_spec_id > 0
                                             : smena_id > 0;
    if (Edit1->text().trimmed().isEmpty() || Edit3->text().trimmed().isEmpty() || Edit4->text().trimmed().isEmpty()
        || Edit6->text().trimmed().isEmpty() || !lineChosen || !LCB_id_doc->keyValue().isValid() || worker_id <= 0) {
        ui::error(this, Empty);
        return false;
    }
    // Cleared on every check; allowExcess receives it and write() passes it to the save.
    m_excess = false;
    // Existing records skip the quantity checks, since their quantity is locked.
    if (form_mode() != 1 || smena_id != 0)
        return true;
    // E.g. a quantity of 0 is refused here.
    if (qty <= 0) {
        ui::error(this, QStringLiteral("Кол-во должно быть больше 0!"));
        return false;
    }
    // The typed quantity is weighed against the line's needed quantity, the line count and the
    // line and item ids.
    return workrecord::allowExcess(this, qty, qty_need, app_doc_by_gds->recordCount(), app_spec_id, item_id, m_excess);
}

void TForm11::write()
{
    if (form_mode() != 1 || smena_id != 0) {
        // Only hours and defects of an existing record are written.
        workrecord::change(smena_id, worker_id, Edit6->text(), Edit4->text());
        return;
    }
    // The record and the reservation of its extra pieces land together or
    // not at all; a refusal is shown once the action has ended.
    m_written = workrecord::save({.line = app_spec_id, .worker = worker_id, .day = DTimeP->date(),
                                  .shift = session().current_smena, .quantity = Edit3->text(), .defects = Edit4->text(),
                                  .hours = Edit6->text(), .excess = m_excess,
                                  .operation = tp_operation->isOpen() ? tp_operation->asInteger(QStringLiteral("id")) : 0});
}

bool TForm11::written()
{
    if (form_mode() != 1 || smena_id != 0) {
        emit saved(smena_id);
        // Closes only in mode 2; any other mode stays open.
        return form_mode() == 2;
    }
    // The id of the record just saved.
    smena_id = m_written;
    prev_worker_id = worker_id;
    emit saved(smena_id);
    // The record stays on the screen for its brigade.
    Label10->setText(QString::number(smena_id));
    Button5->setEnabled(true);
    m_brigade->open(smena_id);
    m_brigade->setUsable(true);
    GroupBox1->setEnabled(false);
    Button1->setEnabled(false);
    // A new record stays on screen so its brigade can be filled.
    return false;
}

void TForm11::Button5Click()
{
    // Material needs a saved record.
    if (smena_id <= 0)
        return;
    // After the modal material screen, its product choice and count are reset for the next use and
    // the brigade list is reloaded.
    Form24->openFor(smena_id, quantity());
    Form24->ShowModal();
    Form24->LCB_id_gds_use->setKeyValue(QVariant());
    Form24->Edit7->setText(QStringLiteral("0"));
    if (fio_smena_gds->isOpen())
        fio_smena_gds->reopen(true);
    if (Edit3->text().isEmpty())
        Edit3->setText(QStringLiteral("0"));
}

void TForm11::Button7Click()
{
    // 0 means no one was added; brigade_person_id is then left as it was.
    if (const qint64 person = m_brigade->addMember(smena_id, prev_worker_id))
        brigade_person_id = person;
}

void TForm11::Button8Click() { m_brigade->removeMember(smena_id); }

void TForm11::Button9Click()
{
    // The dialog closes only when sharing succeeds.
    if (m_brigade->share(smena_id))
        accept();
}

void TForm11::FormClose()
{
    // An unsaved brigade list is dropped with the screen.
    m_brigade->drop(form_mode() == 1 ? smena_id : 0);
    GroupBox1->setEnabled(true);
    Button1->setEnabled(true);
    tp_operation->close();
    // Back to the open product lists for the next openNew.
    bindLookupsTo(false);
    TEditor::FormClose();
}
