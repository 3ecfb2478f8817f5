/*
 * Edits one technological process: its product, its source item, its name and the operations from
 * DataModule6->operation, with the full_price total under the header. openProcess starts a new
 * process with id 0 and Tag 1 or 11, editProcess loads a row with Tag 0; each opens the operation
 * and price queries with the process id, shows the form modally and closes both afterwards. The
 * saved_* strings hold the header as last saved so SaveProcess can tell whether it changed; the
 * first save inserts, takes the new id back and sets Tag to 0, later saves update. Operations are
 * added and changed through Form10 and deleted here, each followed by rereading the operations and
 * the total.
 */
#include "forms/reference/Unit33.h"
#include "data/scope.h"
#include "data/Unit6.h"
#include "ui/action.h"
#include "data/columns.h"
#include "data/dataset.h"
#include "data/statements.h"
#include "ui/grid.h"
#include "ui/numberedit.h"
#include "data/sqltext.h"
#include "forms/reference/Unit10.h"
#include "forms/reference/Unit303.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TForm33 *Form33 = nullptr;
const zdb::StatementFile Statements("Unit33");

namespace {

// Runs the closing part of a step whatever happens in between.

} // namespace

TForm33::TForm33(QWidget *parent) : TScreen(parent)
{
    instance(Form33, "Form33", QStringLiteral("Список операций (33)"));

    // full_price takes its statement from this file; max_id_pt starts with empty text and gets its
    // insert statement only when a new process is saved.
    full_price = zdb::makeQuery(this, "full_price", Statements);
    max_id_pt = zdb::makeQuery(this, "max_id_pt", QString());

    GroupBox1 = new QGroupBox(QStringLiteral("Техпроцесс № "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto edit = [this](const char *name) {
        auto *e = new QLineEdit(GroupBox1);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    Edit2 = edit("Edit2");
    // Button5 and Button7 open the pickers for the product and the source item; both are fixed to
    // 28 pixels wide below.
    Button5 = pickerDots(Edit2, "Button5", QStringLiteral("Выбрать изделие"));
    Edit4 = edit("Edit4");
    Button7 = pickerDots(Edit4, "Button7", QStringLiteral("Выбрать исходный ТМЦ"));
    Edit3 = edit("Edit3");
    // A first limit only: limitName sets the column's length each time a process is opened.
    Edit3->setMaxLength(254);
    Label5 = new QLabel(QStringLiteral("Итого:"), GroupBox1);
    Label5->setObjectName(QStringLiteral("Label5"));
    DBText1 = new QLabel(GroupBox1);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBText1->setMinimumWidth(80);
    QFont bold = DBText1->font();
    bold.setBold(true);
    DBText1->setFont(bold);
    Label5->setBuddy(DBText1);
    Button6 = addButton("Button6", QStringLiteral("Сохранить"));
    for (QPushButton *b : {Button5, Button7})
        b->setFixedWidth(28);

    auto *g = new QGridLayout(GroupBox1);
    auto caption = [this, g](QLineEdit *e, const QString &text, int row) {
        auto *l = new QLabel(text, GroupBox1);
        l->setBuddy(e);
        g->addWidget(l, row, 0);
        g->addWidget(e, row, 1);
    };
    caption(Edit2, QStringLiteral("Изделие:"), 0);
    g->addWidget(Button5, 0, 2);
    caption(Edit4, QStringLiteral("Исходный ТМЦ:"), 1);
    g->addWidget(Button7, 1, 2);
    caption(Edit3, QStringLiteral("Наименование ТП:"), 2);
    auto *total = new QHBoxLayout;
    total->addWidget(Label5);
    total->addWidget(DBText1);
    total->addStretch();
    total->addWidget(Button6);
    // The total and the save button share the last grid row, spanning all three columns.
    g->addLayout(total, 3, 0, 1, 3);
    g->setColumnStretch(1, 1);

    DBGridEh1 = new TDBGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setAccessibleName(QStringLiteral("Операции техпроцесса"));
    DBGridEh1->addColumn(QStringLiteral("orderby"), QStringLiteral("Номер п.п."), 80);
    DBGridEh1->addColumn(QStringLiteral("s_type"), QStringLiteral("Операция"), 250);
    DBGridEh1->addColumn(QStringLiteral("s_state"), QStringLiteral("Результат"), 160);
    DBGridEh1->addColumn(QStringLiteral("price"), QStringLiteral("Цена"), 80, 2);
    DBGridEh1->setDataset(DataModule6->operation);

    Button1 = addButton("Button1", QStringLiteral("Добавить"));
    Button2 = addButton("Button2", QStringLiteral("Изменить"));
    Button3 = addButton("Button3", QStringLiteral("Удалить"));
    Button4 = addButton("Button4", QStringLiteral("Сохранить и выйти"));
    Button8 = addButton("Button8", QStringLiteral("Отмена"));
    setCancelButton(Button8);

    auto *box = new QVBoxLayout(this);
    box->addWidget(GroupBox1);
    box->addWidget(DBGridEh1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);
    buttons->addStretch();
    buttons->addWidget(Button4);
    buttons->addWidget(Button8);
    box->addLayout(buttons);

    // The total is redrawn whenever full_price is reset, so each reopen after an operation change
    // updates it with no further call.
    connect(full_price, &zdb::Query::reset, this, [this] { showTotal(); });
    on(DBGridEh1, &TDBGrid::rowDoubleClicked, [this] { Button2Click(); });
    const QList<QPair<QPushButton *, void (TForm33::*)()>> clicks = {
        {Button5, &TForm33::Button5Click}, {Button7, &TForm33::Button7Click}, {Button6, &TForm33::Button6Click},
        {Button1, &TForm33::Button1Click}, {Button2, &TForm33::Button2Click}, {Button3, &TForm33::Button3Click},
        {Button4, &TForm33::Button4Click}, {Button8, &TForm33::Button8Click}};
    // Every button runs its handler inside guard; the method pointer is copied into the lambda
    // because c does not outlive the loop.
    for (const auto &c : clicks) {
        auto method = c.second;
        connect(c.first, &QPushButton::clicked, this, [this, method] { guard([this, method] { (this->*method)(); }); });
    }

    {
        // Tab runs down the header, into the grid, then along the bottom buttons in the order
        // listed.
        const QList<QWidget *> order = {Edit2, Button5, Edit4, Button7, Edit3, Button6, DBGridEh1, Button1, Button2, Button3, Button4, Button8};
        for (int i = 1; i < order.size(); ++i)
            setTabOrder(order[i - 1], order[i]);
    }
    finishLayout(QSize(620, 520));
}

void TForm33::showTotal()
{
    // A closed or empty query, or a null sum, shows 0.00.
    if (!full_price->isOpen() || full_price->isEmpty() || full_price->isNull(QStringLiteral("full_price"))) {
        DBText1->setText(ui::localDecimal(QStringLiteral("0.00")));
        return;
    }
    // A sum of 1234.5 becomes 1234.50 before localDecimal formats it for display.
    DBText1->setText(ui::localDecimal(QString::number(full_price->asFloat(QStringLiteral("full_price")), 'f', 2)));
}

void TForm33::setOperationButtonsEnabled(bool on)
{
    // Button6 is left out: the header can always be saved, while operations need a saved process.
    for (QPushButton *b : {Button1, Button2, Button3, Button4})
        b->setEnabled(on);
}

void TForm33::FormShow()
{
    // Reached from the item list, the product is that list's item: the list
    // cannot be opened a second time to choose another.
    const TListScreen *items = itemList();
    // While Form3 is on screen it is already in use, so product choice is disabled; Button5Click
    // returns in that case too.
    Button5->setEnabled(!(items && items->isVisible()));
    showTotal();
    // The form is centred on its screen each time it is shown.
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}

// The process name takes no more than its column does.
void TForm33::limitName()
{
    // 254 is passed as well, the same length the edit was first given.
    Edit3->setMaxLength(zdb::textLimit(QStringLiteral("mnf_proc_tech.proc_tech"), QStringLiteral("s_caption"), 254));
}

void TForm33::openProcess(int, int product, const QString &productCaption)
{
    // A product given on opening makes Tag 11, which narrows the source-item picker and forces the
    // reduced list; without one Tag is 1. SaveProcess inserts for both.
    Tag = product ? 11 : 1;
    limitName();
    full_price->close();
    // Id 0 is used for both queries until the insert returns a real id.
    full_price->setParam(QStringLiteral("id_pt"), 0);
    full_price->open();
    zdb::Query *ops = DataModule6->operation;
    ops->close();
    ops->setParam(QStringLiteral("id_proc_tech"), 0);
    ops->open();
    setOperationButtonsEnabled(false);
    blank_id = 0;
    product_id = product;
    Edit2->setText(productCaption);
    // With a product, all three saved strings start as its caption; without, only saved_product is
    // set. A new process counts as changed anyway, since proc_tech_id is 0.
    saved_product = saved_name = saved_blank = productCaption;
    if (!product)
        saved_name.clear(), saved_blank.clear();
    proc_tech_id = 0;
    GroupBox1->setTitle(QStringLiteral("Техпроцесс № "));
    Edit3->clear();
    Edit4->clear();
    ShowModal();
    // Closing after ShowModal leaves the shared DataModule6->operation closed for the next
    // opening.
    ops->close();
    full_price->close();
}

void TForm33::editProcess(const zdb::Record &row)
{
    // Tag 0 makes SaveProcess update this row rather than insert one.
    Tag = 0;
    limitName();
    proc_tech_id = int(row.id());
    product_id = int(row.asInteger(QStringLiteral("id_inventory_items")));
    blank_id = int(row.asInteger(QStringLiteral("id_gds")));
    full_price->close();
    full_price->setParam(QStringLiteral("id_pt"), proc_tech_id);
    full_price->open();
    zdb::Query *ops = DataModule6->operation;
    ops->close();
    ops->setParam(QStringLiteral("id_proc_tech"), proc_tech_id);
    ops->open();
    GroupBox1->setTitle(QStringLiteral("Техпроцесс № ") + QString::number(proc_tech_id));
    // Texts are trimmed before they become the saved copies, so untouched fields compare equal in
    // SaveProcess.
    Edit2->setText(row.asString(QStringLiteral("s_ii")).trimmed());
    Edit3->setText(row.asString(QStringLiteral("s_caption")).trimmed());
    Edit4->setText(row.asString(QStringLiteral("s_gds")).trimmed());
    saved_product = Edit2->text();
    saved_name = Edit3->text();
    saved_blank = Edit4->text();
    setOperationButtonsEnabled(true);
    ShowModal();
    ops->close();
    full_price->close();
}

TListScreen *TForm33::itemList()
{
    // The item list opens this editor (through the processes of an item), so
    // it is reached by its name.
    return ui::screenNamed<TListScreen>(QStringLiteral("Form3"));
}

void TForm33::Button5Click()
{
    TListScreen *items = itemList();
    // Without the item list, or while it is already open, no product can be chosen.
    if (!items || items->isVisible())
        return;
    PickOptions o;
    // Only items whose id_type is not 0 can be products.
    o.sql = TForm303::pickerSql(QStringLiteral("where ii.id_type <> 0"));
    if (const auto item = items->pick(33, o)) {
        // The product's name proposes the process name.
        const QString marka = item->asString(QStringLiteral("marka")).trimmed();
        Edit2->setText(marka);
        Edit3->setText(marka);
        // Only the ids are kept here; nothing is written until SaveProcess.
        product_id = int(item->id());
    }
}

void TForm33::Button7Click()
{
    PickOptions o;
    // For a process of a given product the source may not be of type 1 or 3; otherwise only type
    // -1 is left out.
    o.sql = TForm303::pickerSql(Tag == 11 ? QStringLiteral("where ii.id_type <> 1 and ii.id_type <> 3")
                              : QStringLiteral("where ii.id_type <> -1"));
    // The reduced list serves when the item list is taken: for a process of a
    // given product, or when the editor was reached from the item list.
    TListScreen *items = itemList();
    // Form3 is used only when it exists, is not shown and Tag is not 11; it then gets the same
    // picker SQL.
    TListScreen *l = Tag == 11 || !items || items->isVisible() ? static_cast<TListScreen *>(Form303) : items;
    if (const auto item = l->pick(3, o)) {
        Edit4->setText(item->asString(QStringLiteral("marka")).trimmed());
        blank_id = int(item->id());
    }
}

void TForm33::SaveProcess()
{
    zdb::Query *list = DataModule6->proc_tech;
    // The process list's position is kept to be restored after a reopen: row 5 of a list that
    // shrinks to 3 comes back as 3.
    const int row = list->recNo();
    const QString product = Edit2->text(), name = Edit3->text(), blank = Edit4->text();
    // An entirely empty header is left as it is, without a message.
    if (product.isEmpty() && name.isEmpty() && blank.isEmpty())
        return;
    // A new process counts as changed, so once any field is filled its first save is not skipped.
    const bool changed = product != saved_product || name != saved_name || blank != saved_blank || proc_tech_id == 0;
    if (changed) {
        // Whitespace-only fields count as empty here, though the comparison above uses the
        // untrimmed text.
        if (product.trimmed().isEmpty() || name.trimmed().isEmpty() || blank.trimmed().isEmpty()) {
            ui::error(this, QStringLiteral("Все поля должны быть заполнены."));
        } else if (ui::ask(this, QStringLiteral("Сохраннение"), QStringLiteral("Сохранить изменения?"))) {
            bool saved = false;
            if (Tag == 1 || Tag == 11) {
                // The id comes back from the insert itself: whatever other users
                // insert meanwhile, the editor goes on with its own row.
                const QString statement =
                    QStringLiteral("insert into mnf_proc_tech.proc_tech(s_caption, id_inventory_items, id_gds)VALUES(")
                    + sql::quoted(name) + QStringLiteral(" ,") + sql::integer(product_id) + QStringLiteral(" ,")
                    + sql::integer(blank_id) + QStringLiteral(") returning id as max_id");
                // newId is taken into proc_tech_id only when runAction reports success.
                int newId = 0;
                saved = runAction(this, [&] {
                    max_id_pt->close();
                    max_id_pt->setSql(statement);
                    max_id_pt->open();
                    newId = int(max_id_pt->asInteger(QStringLiteral("max_id")));
                    max_id_pt->close();
                });
                if (saved) {
                    proc_tech_id = newId;
                    GroupBox1->setTitle(QStringLiteral("Техпроцесс № ") + QString::number(proc_tech_id));
                    zdb::Query *ops = DataModule6->operation;
                    ops->close();
                    ops->setParam(QStringLiteral("id_proc_tech"), proc_tech_id);
                    ops->open();
                    full_price->close();
                    full_price->setParam(QStringLiteral("id_pt"), proc_tech_id);
                    full_price->open();
                    // The process list is reread only when open, so its new row shows.
                    if (list->isOpen())
                        list->reopen(false);
                    // From here on this editor updates the row it inserted.
                    Tag = 0;
                }
            } else {
                const QString statement = QStringLiteral("UPDATE mnf_proc_tech.proc_tech SET s_caption=") + sql::quoted(name)
                    + QStringLiteral(", id_inventory_items=") + sql::integer(product_id) + QStringLiteral(", id_gds=")
                    + sql::integer(blank_id) + QStringLiteral(" where id=") + sql::integer(proc_tech_id);
                saved = runAction(this, [&] { DataModule6->cmd_all->execute(statement); });
                if (saved && list->isOpen())
                    list->reopen(false);
            }
            if (saved) {
                saved_product = product;
                saved_name = name;
                saved_blank = blank;
                // Operations can be added once the process exists in the database.
                setOperationButtonsEnabled(true);
            }
        }
    }
    // setRecNo gets a row of at least 1 and at most the count.
    if (list->recordCount() > 0 && row > 0)
        list->setRecNo(qMin(row, list->recordCount()));
}

void TForm33::Button6Click() { SaveProcess(); }

void TForm33::Button4Click()
{
    // AtEnd closes the form on leaving this method, so it closes even when the save is refused,
    // fails or throws.
    const zdb::AtEnd leave([this] { close(); });
    SaveProcess();
}

void TForm33::Button8Click() { close(); }

void TForm33::Button1Click()
{
    // Both ids must be set, which for a new process means both pickers were used.
    if (product_id == 0 || blank_id == 0) {
        ui::error(this, QStringLiteral("Необходимо выбрать издение и материал."));
        return;
    }
    zdb::Record presets;
    presets.setValue(QStringLiteral("proc_tech_id"), proc_tech_id);
    presets.setValue(QStringLiteral("product_id"), product_id);
    // Form10 receives the process and product ids as presets; the operations and total are reread
    // afterwards so the new line and price show.
    Form10->openInsert(presets);
    DataModule6->operation->reopen();
    full_price->reopen();
}

void TForm33::Button2Click()
{
    zdb::Query *ops = DataModule6->operation;
    // The enabled check makes a double click on the grid do nothing before the process is saved.
    if (!Button2->isEnabled() || ops->isEmpty())
        return;
    // The current row is kept so the grid returns to it, or to the last row if there are fewer.
    const int row = ops->recNo();
    zdb::Record op = ops->record();
    op.setValue(QStringLiteral("proc_tech_id"), proc_tech_id);
    op.setValue(QStringLiteral("product_id"), product_id);
    Form10->openUpdate(op.id(), op);
    ops->reopen(false);
    if (ops->recordCount() > 0)
        ops->setRecNo(qMin(row, ops->recordCount()));
    full_price->reopen();
}

void TForm33::Button3Click()
{
    zdb::Query *ops = DataModule6->operation;
    if (ops->isEmpty())
        return;
    // A refusal leaves everything as it is.
    if (!ui::ask(this, QStringLiteral("Удаление"), QStringLiteral("Удалить строку (будет удалена вся спецификация ТП)?")))
        return;
    const QString statement = QStringLiteral("delete from mnf_operation.operation where id=")
        + sql::integer(ops->asInteger(QStringLiteral("id")));
    // A failed delete returns before the rereads, so the grid still shows the row.
    if (!runAction(this, [&] { DataModule6->cmd_all->execute(statement); }))
        return;
    ops->reopen();
    full_price->reopen();
}
