#include "forms/production/Unit11.h"
#include "data/Unit6.h"
#include "data/action.h"
#include "data/columns.h"
#include "data/dataset.h"
#include "data/dberror.h"
#include "data/grid.h"
#include "data/numberedit.h"
#include "data/sqltext.h"
#include "forms/production/Unit24.h"
#include "forms/production/Unit45.h"
#include "forms/production/Unit48.h"
#include "forms/reference/Unit5.h"

#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <cmath>

TForm11 *Form11 = nullptr;

namespace {

const QString Empty = QStringLiteral("Все поля должны быть заполнены!");
const QString CannotSave = QStringLiteral("Невозможно сохранить данные в БД!");

// A write of the brigade list in a transaction of its own; a failure is
// rolled back and then told as the brigade's own message with the server's
// words below it.  True when it was written.
bool brigadeWrite(QWidget *parent, const std::function<void()> &writes)
{
    QString failure, detail;
    try {
        zdb::Transaction tx(parent, QString());
        writes();
        tx.commit();
    } catch (const zdb::DbError &e) {
        failure = e.message();
        detail = e.detail();
    }
    if (failure.isEmpty())
        return true;
    ui::error(parent, CannotSave, failure + (detail.isEmpty() ? QString() : QStringLiteral("\n") + detail));
    return false;
}

double round4(double v) { return std::round(v * 10000.0) / 10000.0; }

// A number as the boxes show it: no trailing zeros.
QString shown(double v, int decimals = 4) { return ui::shownNumber(QString::number(v, 'f', decimals)); }

const char *const AppSpecSql =
    "SELECT sum(as1.cnt-as1.done) as cnt_done, sum(as1.cnt) as sum_all, sum(as1.done) as done, id_ii, ii.marka as "
    "ii_s_caption, m.s_identification as msm_s_caption, format('%s - %s %s'::text, ii.marka, "
    "sum(as1.cnt-as1.done)::numeric(10,2), m.s_identification) AS s_full_caption FROM mnf_app.app_spec as1, "
    "cmn_inventory_items.inventory_items ii, cmn_msm.msm m where id_ii = ii.id and m.id = ii.id_msm and "
    "as1.state=2 group by id_ii, ii.marka, m.s_identification";

const char *const AppDocByGdsSql =
    "SELECT ad.id as id_app_doc, as1.id as id_app_spec, (as1.cnt-as1.done) as cnt_done, as1.cnt as sum_all, "
    "as1.done, as1.id_ii, ii.marka as ii_s_caption, m.s_identification as msm_s_caption, format('%s - %s %s, "
    "Заявка №%s от %s'::text, ii.marka, (as1.cnt-as1.done)::numeric(10,2), m.s_identification, ad.id, "
    "to_char(ad.d_date, 'dd.mm.yyyy')) AS s_full_caption, as1.id_ral FROM mnf_app.app_doc ad, mnf_app.app_spec "
    "as1, cmn_inventory_items.inventory_items ii, cmn_msm.msm m where id_ii = ii.id and m.id = ii.id_msm and "
    "as1.state=2 and ad.id=as1.id_app_doc and ii.id=:id_ii order by ad.id, as1.id";

const char *const TpOperationSql =
    "select to2.*,ot.s_caption as vid_oper, o.price, pt.id_gds from mnf_proc_tech.tp_operation to2 left join "
    "mnf_operation.operation o on o.id=to2.operation_id left join mnf_operation.operation_type ot on ot.id = "
    "o.id_type left join mnf_proc_tech.proc_tech pt on pt.id = to2.tp_id where to2.app_spec_id =:app_spec_id and "
    "to2.cnt> to2.done order by to2.orderby, to2.id";

const char *const BrigadeSql =
    "select person_temp.id ,person.s_caption as s_caption from accounts_dep.person_temp person_temp inner join "
    "cmn_contractor.person person on person.id = person_temp.id_person where person_temp.id_smena = :s_id order by "
    "person_temp.id";

const char *const RequisitionSql = "select * from accounts_dep.v_mnf_requisition where s_id = :s_id";

const char *const RequisitionItemSql =
    "select format('Заявка № %s от %s', doc.id::varchar, to_char(doc.d_date, 'dd.mm.yyyy')) as s_full_caption, "
    "doc.id as id_app_spec, smena.i_id from accounts_dep.smena smena inner join mnf_app.app_doc doc on doc.id = "
    "smena.id_doc where smena.id=:s_id";

const char *const CaptionSql = "select * from accounts_dep.get_doc_item_caption_by_smena(:s_id)";

QLineEdit *edit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

} // namespace

TForm11::TForm11(QWidget *parent) : TScreen(parent)
{
    instance(Form11, "Form11", QStringLiteral("Заведение новой позиции (11)"));

    app_spec = zdb::makeQuery(this, "app_spec", QString::fromUtf8(AppSpecSql));
    app_spec->setSort(QStringLiteral("ii_s_caption"));
    app_doc_by_gds = zdb::makeQuery(this, "app_doc_by_gds", QString::fromUtf8(AppDocByGdsSql));
    tp_operation = zdb::makeQuery(this, "tp_operation", QString::fromUtf8(TpOperationSql));
    fio_smena_gds = zdb::makeQuery(this, "fio_smena_gds", QString::fromUtf8(BrigadeSql));
    v_mnf_requisition = zdb::makeQuery(this, "v_mnf_requisition", QString::fromUtf8(RequisitionSql));
    v_mnf_requisition_item = zdb::makeQuery(this, "v_mnf_requisition_item", QString::fromUtf8(RequisitionItemSql));
    doc_item_caption = zdb::makeQuery(this, "doc_item_caption", QString::fromUtf8(CaptionSql));

    GroupBox1 = new QGroupBox(QStringLiteral("Закрыто мастером"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    LCB_id_doc = new TDBLookupComboBox(GroupBox1);
    LCB_id_doc->setObjectName(QStringLiteral("LCB_id_doc"));
    LCB_id_doc_item = new TDBLookupComboBox(GroupBox1);
    LCB_id_doc_item->setObjectName(QStringLiteral("LCB_id_doc_item"));
    Label11 = new QLabel(GroupBox1);
    Label11->setObjectName(QStringLiteral("Label11"));
    Label11->setVisible(false);
    Edit1 = edit(GroupBox1, "Edit1");
    Edit1->setReadOnly(true);
    Edit1->setAccessibleName(QStringLiteral("ФИО"));
    Edit1->installEventFilter(this);
    Button3 = new QPushButton(QStringLiteral("..."), GroupBox1);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setAccessibleName(QStringLiteral("Выбрать работника"));
    Button3->setFixedWidth(32);
    Button3->setAutoDefault(false);
    DBText1 = new QLabel(GroupBox1);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    QFont bold = DBText1->font();
    bold.setBold(true);
    DBText1->setFont(bold);
    Edit3 = edit(GroupBox1, "Edit3");
    ui::makeNumberEdit(Edit3);
    Edit3->setMaxLength(14);
    auto *digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), this);
    Edit6 = edit(GroupBox1, "Edit6");
    Edit6->setValidator(digits);
    Edit4 = edit(GroupBox1, "Edit4");
    Edit4->setValidator(digits);
    DTimeP = new QDateEdit(QDate::currentDate(), GroupBox1);
    DTimeP->setObjectName(QStringLiteral("DTimeP"));
    DTimeP->setCalendarPopup(true);
    DTimeP->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    Edit7 = edit(GroupBox1, "Edit7");
    Edit8 = edit(GroupBox1, "Edit8");
    Edit5 = edit(GroupBox1, "Edit5");
    for (QLineEdit *e : {Edit7, Edit8, Edit5})
        e->setEnabled(false);
    Label10 = new QLabel(GroupBox1);
    Label10->setObjectName(QStringLiteral("Label10"));

    auto *form = new QFormLayout(GroupBox1);
    Label1 = new QLabel(QStringLiteral("Продукция"), GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    form->addRow(Label1, LCB_id_doc);
    form->addRow(QStringLiteral("Строка"), LCB_id_doc_item);
    form->addRow(QString(), Label11);
    auto *worker = new QHBoxLayout;
    worker->addWidget(Edit1);
    worker->addWidget(Button3);
    form->addRow(QStringLiteral("ФИО"), worker);
    form->addRow(QStringLiteral("Операция"), DBText1);
    auto *numbers = new QGridLayout;
    const auto cell = [numbers, this](int row, int col, const QString &caption, QWidget *w) {
        auto *l = new QLabel(caption, GroupBox1);
        l->setBuddy(w);
        numbers->addWidget(l, row, col * 2);
        numbers->addWidget(w, row, col * 2 + 1);
    };
    cell(0, 0, QStringLiteral("Кол-во"), Edit3);
    cell(0, 1, QStringLiteral("Брак"), Edit4);
    cell(0, 2, QStringLiteral("Время"), Edit6);
    cell(1, 0, QStringLiteral("Цена база"), Edit7);
    cell(1, 1, QStringLiteral("Цена итог"), Edit8);
    cell(1, 2, QStringLiteral("Сумма"), Edit5);
    form->addRow(numbers);
    form->addRow(QStringLiteral("Дата"), DTimeP);
    form->addRow(QStringLiteral("№ записи"), Label10);

    Button1 = addButton("Button1", QStringLiteral("Запись"));
    Button1->setDefault(true);
    Button5 = addButton("Button5", QStringLiteral("Материал"));

    GroupBox2 = new QGroupBox(QStringLiteral("Бригада"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    DBGrid2 = new TDBGrid(GroupBox2);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setAccessibleName(QStringLiteral("Бригада"));
    DBGrid2->addColumn(QStringLiteral("s_caption"), QStringLiteral("Фамилия Имя Отчество"), 300);
    DBGrid2->setDataset(fio_smena_gds);
    Button7 = new QPushButton(QStringLiteral("Добавить"), GroupBox2);
    Button7->setObjectName(QStringLiteral("Button7"));
    Button8 = new QPushButton(QStringLiteral("Удалить"), GroupBox2);
    Button8->setObjectName(QStringLiteral("Button8"));
    Button9 = new QPushButton(QStringLiteral("Сохранить"), GroupBox2);
    Button9->setObjectName(QStringLiteral("Button9"));
    for (QPushButton *b : {Button7, Button8, Button9})
        b->setAutoDefault(false);
    auto *brigade = new QGridLayout(GroupBox2);
    brigade->addWidget(DBGrid2, 0, 0, 1, 4);
    brigade->addWidget(Button7, 1, 0);
    brigade->addWidget(Button8, 1, 1);
    brigade->addWidget(Button9, 1, 3);

    Button2 = addButton("Button2", QStringLiteral("Выход"));
    setCancelButton(Button2);

    auto *layout = new QGridLayout(this);
    layout->addWidget(GroupBox1, 0, 0, 1, 3);
    layout->addWidget(Button1, 1, 0);
    layout->addWidget(Button5, 1, 1);
    layout->addWidget(GroupBox2, 2, 0, 1, 3);
    layout->addWidget(Button2, 3, 2);
    finishLayout(QSize(640, 620));

    connect(LCB_id_doc, qOverload<int>(&QComboBox::activated), this, [this] { guard([this] { LCB_id_docCloseUp(); }); });
    connect(LCB_id_doc_item, qOverload<int>(&QComboBox::activated), this,
            [this] { guard([this] { LCB_id_doc_itemCloseUp(); }); });
    connect(Edit3, &QLineEdit::editingFinished, this, [this] { guard([this] { Edit3Exit(); }); });
    connect(Edit4, &QLineEdit::textChanged, this, [this] { guard([this] { Edit4Change(); }); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button5, &QPushButton::clicked, [this] { Button5Click(); });
    on(Button7, &QPushButton::clicked, [this] { Button7Click(); });
    on(Button8, &QPushButton::clicked, [this] { Button8Click(); });
    on(Button9, &QPushButton::clicked, [this] { Button9Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
}

bool TForm11::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit1 && event->type() == QEvent::MouseButtonRelease && Edit1->isEnabled() && Button3->isEnabled()) {
        guard([this] { Button3Click(); });
        return true;
    }
    return TScreen::eventFilter(watched, event);
}

double TForm11::quantity() const { return sql::toDouble(Edit3->text().trimmed(), DataModule6->db_delim); }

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

void TForm11::openBrigade(qint64 id)
{
    fio_smena_gds->close();
    fio_smena_gds->setParam(QStringLiteral("s_id"), id);
    fio_smena_gds->open();
}

void TForm11::openNew(const QDate &day)
{
    Tag = 1;
    setWindowTitle(QStringLiteral("Заведение новой позиции (11)"));
    // Once per showing: nobody picked, nothing chosen.
    brigade_person_id = item_id = worker_id = prev_worker_id = 0;
    app_doc_id = app_spec_id = operation_id = material_id = 0;
    qty_need = base_price = unit_price = 0;
    DTimeP->setDate(day);
    for (QLineEdit *e : {Edit1, Edit3, Edit5, Edit7, Edit8})
        e->clear();
    Edit4->setText(QStringLiteral("0"));
    Edit6->setText(QStringLiteral("0"));
    DBText1->clear();
    Label11->setVisible(false);

    app_spec->close();
    app_spec->open();
    app_doc_by_gds->close();
    app_doc_by_gds->setParam(QStringLiteral("id_ii"), 0);
    app_doc_by_gds->open();
    tp_operation->close();
    bindLookupsTo(false);
    LCB_id_doc->setKeyValue(QVariant());
    LCB_id_doc_item->setKeyValue(QVariant());
    Label1->setText(QStringLiteral("Продукция"));

    openBrigade(-1);
    DBGrid2->setEnabled(false);
    Label10->clear();
    for (QPushButton *b : {Button5, Button7, Button8, Button9})
        b->setEnabled(false);
    GroupBox1->setEnabled(true);
    Button1->setEnabled(true);
    LCB_id_doc->setEnabled(true);
    LCB_id_doc_item->setEnabled(true);
    Edit1->setEnabled(false);
    Button3->setEnabled(false);
    for (QLineEdit *e : {Edit3, Edit4, Edit6})
        e->setEnabled(true);
    DTimeP->setEnabled(true);
    smena_id = 0;
}

void TForm11::fillFromRecord(const zdb::Record &record)
{
    unit_price = record.asFloat(QStringLiteral("cena"));
    base_price = unit_price;
    smena_id = record.id();
    Edit8->setText(shown(round4(unit_price)));
    Edit7->setText(shown(round4(base_price)));
    DTimeP->setDate(record.value(QStringLiteral("data")).toDate());
    Edit1->setText(record.asString(QStringLiteral("fio")).trimmed());
    Edit3->setText(shown(record.asFloat(QStringLiteral("kol_vo")), 6));
    Edit4->setText(QString::number(record.asInteger(QStringLiteral("brak"))));
    Edit6->setText(QString::number(record.asInteger(QStringLiteral("time"))));
    worker_id = record.asInteger(QStringLiteral("w_id"));
    prev_worker_id = worker_id;
    brigade_person_id = 0;
    item_id = record.asInteger(QStringLiteral("i_id"));
    operation_id = record.asInteger(QStringLiteral("o_id"));
    app_spec_id = record.asInteger(QStringLiteral("id_doc_item"));
    app_doc_id = record.asInteger(QStringLiteral("id_doc"));

    for (zdb::Query *q : {v_mnf_requisition, v_mnf_requisition_item}) {
        q->close();
        q->setParam(QStringLiteral("s_id"), smena_id);
        q->open();
    }
    bindLookupsTo(true);
    LCB_id_doc->setKeyValue(v_mnf_requisition->isEmpty() ? QVariant() : v_mnf_requisition->value(QStringLiteral("id_ii")));
    LCB_id_doc_item->setKeyValue(v_mnf_requisition_item->isEmpty()
                                     ? QVariant()
                                     : v_mnf_requisition_item->value(QStringLiteral("id_app_spec")));
    qty_need = v_mnf_requisition->asFloat(QStringLiteral("f_qty_need"));
    DBText1->setText(record.asString(QStringLiteral("vid_oper")).trimmed());
    Edit4Change();
    Label10->setText(QString::number(smena_id));
    tp_operation->close();
}

void TForm11::openChange(const zdb::Record &record)
{
    Tag = 2;
    setWindowTitle(QStringLiteral("Изменение данных о позиции (11)"));
    Label11->setVisible(false);
    fillFromRecord(record);
    GroupBox1->setEnabled(true);
    Button3->setEnabled(true);
    Button1->setEnabled(true);
    Button5->setEnabled(true);
    for (QPushButton *b : {Button7, Button8, Button9})
        b->setEnabled(false);
    DBGrid2->setEnabled(false);
    Edit1->setEnabled(true);
    Edit4->setEnabled(true);
    Edit6->setEnabled(true);
    Edit3->setEnabled(false);
    DTimeP->setEnabled(false);
    LCB_id_doc->setEnabled(false);
    LCB_id_doc_item->setEnabled(false);
    openBrigade(-1);
}

void TForm11::openView(const zdb::Record &record)
{
    Tag = 3;
    setWindowTitle(QStringLiteral("Просмотр данных о позиции"));
    fillFromRecord(record);
    // The request and its line as the server words them.
    doc_item_caption->close();
    doc_item_caption->setParam(QStringLiteral("s_id"), smena_id);
    doc_item_caption->open();
    LCB_id_doc_item->setDataset(doc_item_caption, QStringLiteral("id"), QStringLiteral("s_caption"));
    LCB_id_doc_item->setKeyValue(doc_item_caption->isEmpty() ? QVariant() : doc_item_caption->value(QStringLiteral("id")));
    Label11->setText(doc_item_caption->recordCount() > 1 ? zdb::cellString(doc_item_caption->cell(1, QStringLiteral("s_caption")))
                                                         : QString());
    Label11->setVisible(true);
    const bool accepted = record.asString(QStringLiteral("ok")).trimmed() == QLatin1String("ok");
    DBText1->setText(record.asString(QStringLiteral("vid_oper")).trimmed()
                     + (accepted ? QStringLiteral("  (принято)") : QString()));
    for (QWidget *w : std::initializer_list<QWidget *>{LCB_id_doc, LCB_id_doc_item, Edit1, Button3, Edit3, Edit4,
                                                        Edit6, DTimeP, Button1, Button5, Button7, Button8, Button9, DBGrid2})
        w->setEnabled(false);
    GroupBox1->setEnabled(true);
    openBrigade(-1);
}

void TForm11::LCB_id_docCloseUp()
{
    if (form_mode() != 1)
        return;
    const QVariant product = LCB_id_doc->keyValue();
    app_doc_by_gds->close();
    app_doc_by_gds->setParam(QStringLiteral("id_ii"), product.isValid() ? product.toLongLong() : 0);
    item_id = product.isValid() ? product.toLongLong() : 0;
    tp_operation->close();
    app_doc_by_gds->open();
    LCB_id_doc_item->setKeyValue(QVariant());
    app_spec_id = app_doc_id = operation_id = 0;
    qty_need = 0;
    DBText1->clear();
    Edit3->clear();
    setWorker(QString());
    worker_id = brigade_person_id = 0;
    Edit1->setEnabled(false);
    Button3->setEnabled(false);
}

void TForm11::LCB_id_doc_itemCloseUp()
{
    if (form_mode() != 1)
        return;
    const QVariant line = LCB_id_doc_item->keyValue();
    if (line.isValid() && app_doc_by_gds->locate(QStringLiteral("id_app_spec"), line)) {
        Edit1->setEnabled(true);
        Button3->setEnabled(true);
        item_id = app_doc_by_gds->asInteger(QStringLiteral("id_ii"));
        qty_need = app_doc_by_gds->asFloat(QStringLiteral("cnt_done"));
        Edit3->setText(shown(qty_need, 6));
        app_doc_id = app_doc_by_gds->asInteger(QStringLiteral("id_app_doc"));
        app_spec_id = app_doc_by_gds->asInteger(QStringLiteral("id_app_spec"));
        tp_operation->close();
        tp_operation->setParam(QStringLiteral("app_spec_id"), app_spec_id);
        tp_operation->open();
        operation_id = tp_operation->asInteger(QStringLiteral("operation_id"));
        DBText1->setText(tp_operation->isEmpty() ? QStringLiteral("Нет операций!")
                                                 : tp_operation->asString(QStringLiteral("vid_oper")).trimmed());
        Edit3Exit();
    }
    setWorker(QString());
    brigade_person_id = 0;
    worker_id = 0;
}

void TForm11::setWorker(const QString &caption) { Edit1->setText(caption); }

void TForm11::Button3Click()
{
    const auto person = Form5->pick(11);
    if (!person)
        return;
    const qint64 id = person->id();
    if (prev_worker_id == 0 || form_mode() == 2)
        setWorker(person->asString(QStringLiteral("s_caption")).trimmed());
    if (id != prev_worker_id || form_mode() == 2) {
        worker_id = id;
        brigade_person_id = id;
    }
}

void TForm11::Edit3Exit()
{
    if (Edit3->text().trimmed().isEmpty())
        Edit3->setText(QStringLiteral("0"));
    if (Edit6->text().trimmed().isEmpty())
        Edit6->setText(QStringLiteral("0"));
    if (Edit4->text().trimmed().isEmpty())
        Edit4->setText(QStringLiteral("0"));
    if (form_mode() == 1) {
        if (!tp_operation->isOpen() || tp_operation->isEmpty())
            return;
        base_price = unit_price = tp_operation->asFloat(QStringLiteral("price"));
    }
    Edit8->setText(shown(round4(unit_price)));
    Edit7->setText(shown(round4(base_price)));
    Edit4Change();
}

void TForm11::Edit4Change()
{
    // The record's pay, as the journal and the timesheets count it: the good
    // pieces times the rate.  A quantity that is no number yet gives no sum;
    // "Запись" says what is wrong.
    QString sum;
    try {
        if (!Edit3->text().trimmed().isEmpty())
            sum = shown(round4((quantity() - Edit4->text().trimmed().toInt()) * unit_price));
    } catch (const sql::BadValue &) {
    }
    Edit5->setText(sum);
}

bool TForm11::saveNew(double qty)
{
    // What the screen's lists show decides the questions; the server decides
    // the save again on the rows it locks.
    bool excess = false;
    if (qty > qty_need) {
        if (app_doc_by_gds->recordCount() >= 2) {
            ui::error(this, QStringLiteral("Указано кол-во изделий больше требуемого и есть невыполненные заявки. "
                                           "Необходимо выполнить все заявки."));
            return false;
        }
        if (ui::message(this, QStringLiteral("Внимание"),
                        QStringLiteral("Указано больше требуемого кол-во изделий, списать МТР со склада?"),
                        ui::Icon::Question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return false;
        zdb::Query *line = Form48->app_spec;
        line->close();
        line->setParam(QStringLiteral("id_app_spec"), app_spec_id);
        line->setParam(QStringLiteral("ii_id1"), item_id);
        line->setParam(QStringLiteral("ii_id2"), item_id);
        line->open();
        if (Form48->ReserveLine(1, qty) == 0)
            return false;
        excess = true;
    }
    const QString statement =
        QStringLiteral("select accounts_dep.save_work(") + sql::integer(app_spec_id) + QStringLiteral(", ")
        + sql::integer(worker_id) + QStringLiteral(", ") + sql::date(DTimeP->date()) + QStringLiteral(", ")
        + sql::integer(Form45->current_smena()) + QStringLiteral(", ")
        + sql::number(Edit3->text().trimmed(), QStringLiteral(".")) + QStringLiteral(", ")
        + sql::integerText(Edit4->text().trimmed()) + QStringLiteral(", ") + sql::integerText(Edit6->text().trimmed())
        + QStringLiteral(", ") + sql::boolean(excess) + QStringLiteral(", ")
        + sql::integer(tp_operation->isOpen() ? tp_operation->asInteger(QStringLiteral("id")) : 0)
        + QStringLiteral(") as id");
    // The record and the reservation of its extra pieces land together or
    // not at all; a refusal is shown once the action has ended.
    qint64 saved = 0;
    const bool ok = runAction(this, [&] {
        zdb::Query save;
        save.setSql(statement);
        save.open();
        saved = save.asInteger(QStringLiteral("id"));
        save.close();
    });
    if (!ok)
        return false;
    smena_id = saved;
    prev_worker_id = worker_id;
    return true;
}

QString TForm11::typedProblem() const
{
    QString problem;
    if (Edit3->isEnabled() && !Edit3->text().trimmed().isEmpty())
        problem = zdb::badNumber(QStringLiteral("Кол-во"), Edit3->text(),
                                 zdb::columnLimit(QStringLiteral("accounts_dep.smena"), QStringLiteral("kol_vo")));
    // Defects and hours are whole numbers of at most four digits, as their boxes take them.
    if (problem.isEmpty() && !Edit4->text().trimmed().isEmpty())
        problem = zdb::badInteger(QStringLiteral("Брак"), Edit4->text(), 9999);
    if (problem.isEmpty() && !Edit6->text().trimmed().isEmpty())
        problem = zdb::badInteger(QStringLiteral("Время"), Edit6->text(), 9999);
    return problem;
}

void TForm11::Button1Click()
{
    // What was typed is checked before anything else, naming the field.
    if (const QString problem = typedProblem(); !problem.isEmpty()) {
        ui::error(this, problem);
        return;
    }
    const double qty = quantity();
    Edit3Exit();
    const bool lineChosen = form_mode() == 1 ? LCB_id_doc_item->keyValue().isValid() && app_spec_id > 0
                                             : smena_id > 0;
    if (Edit1->text().trimmed().isEmpty() || Edit3->text().trimmed().isEmpty() || Edit4->text().trimmed().isEmpty()
        || Edit6->text().trimmed().isEmpty() || !lineChosen || !LCB_id_doc->keyValue().isValid() || worker_id <= 0) {
        ui::error(this, Empty);
        return;
    }
    if (form_mode() != 1 || smena_id != 0) {
        const bool ok = runAction(this, [&] {
            zdb::Query change;
            change.setSql(QStringLiteral("select accounts_dep.change_work(") + sql::integer(smena_id)
                          + QStringLiteral(", ") + sql::integer(worker_id) + QStringLiteral(", ")
                          + sql::integerText(Edit6->text().trimmed()) + QStringLiteral(", ")
                          + sql::integerText(Edit4->text().trimmed()) + QStringLiteral(") as r"));
            change.open();
        });
        if (!ok)
            return;
        Form45->reopenJournal(smena_id);
        if (form_mode() == 2)
            accept();
        return;
    }
    if (qty <= 0) {
        ui::error(this, QStringLiteral("Кол-во должно быть больше 0!"));
        return;
    }
    if (!saveNew(qty))
        return;
    Form45->reopenJournal(smena_id);
    Label10->setText(QString::number(smena_id));
    Button5->setEnabled(true);
    openBrigade(smena_id);
    for (QWidget *w : std::initializer_list<QWidget *>{Button9, DBGrid2, Button7, Button8})
        w->setEnabled(true);
    GroupBox1->setEnabled(false);
    Button1->setEnabled(false);
}

void TForm11::Button5Click()
{
    if (smena_id <= 0)
        return;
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
    if (smena_id <= 0)
        return;
    const auto person = Form5->pick(11);
    if (!person)
        return;
    const QString name = person->asString(QStringLiteral("s_caption")).trimmed();
    // The record's own worker is in the brigade already.
    if (person->id() == prev_worker_id) {
        ui::warning(this, QStringLiteral("«%1» — работник этой записи: в бригаду он входит и так.").arg(name));
        return;
    }
    brigade_person_id = person->id();
    qint64 added = 0;
    const bool saved = brigadeWrite(this, [&] {
        // A member already listed stays listed once.
        zdb::Command ins_person;
        ins_person.setObjectName(QStringLiteral("ins_person"));
        ins_person.setText(QStringLiteral("insert into accounts_dep.person_temp(id_smena, id_person) values(:s_id,:p_id) "
                                          "on conflict do nothing"));
        ins_person.setParam(QStringLiteral("s_id"), smena_id);
        ins_person.setParam(QStringLiteral("p_id"), brigade_person_id);
        added = ins_person.execute();
    });
    if (!saved)
        return;
    openBrigade(smena_id);
    if (added == 0)
        ui::warning(this, QStringLiteral("«%1» уже в списке бригады.").arg(name));
}

void TForm11::Button8Click()
{
    if (!fio_smena_gds->isOpen() || fio_smena_gds->isEmpty())
        return;
    const qint64 member = fio_smena_gds->asInteger(QStringLiteral("id"));
    runAction(this, [&] {
        zdb::Command(nullptr).execute(QStringLiteral("delete from accounts_dep.person_temp where id=")
                                      + sql::integer(member));
    });
    openBrigade(smena_id);
}

void TForm11::Button9Click()
{
    if (smena_id <= 0)
        return;
    const bool saved = brigadeWrite(this, [&] {
        zdb::Query save_all;
        save_all.setObjectName(QStringLiteral("save_all"));
        save_all.setSql(QStringLiteral("select accounts_dep.divide_between_person(:s_id) as n"));
        save_all.setParam(QStringLiteral("s_id"), smena_id);
        save_all.open();
    });
    if (saved)
        accept();
}

void TForm11::Button2Click() { reject(); }

void TForm11::FormClose()
{
    // An unsaved brigade list is dropped with the screen.
    if (form_mode() == 1 && smena_id > 0) {
        runAction(this, [&] {
            zdb::Command(nullptr).execute(QStringLiteral("delete from accounts_dep.person_temp where id_smena = ")
                                          + sql::integer(smena_id));
        });
    }
    GroupBox1->setEnabled(true);
    Button1->setEnabled(true);
    fio_smena_gds->close();
    fio_smena_gds->setParam(QStringLiteral("s_id"), -1);
    tp_operation->close();
    bindLookupsTo(false);
    Edit3->setEnabled(true);
    Button3->setEnabled(true);
}
