#include "forms/reference/Unit3.h"
#include "forms/sales/Unit44.h"
#include "data/Unit6.h"
#include "data/action.h"
#include "data/dataset.h"
#include "data/grid.h"
#include "data/sqltext.h"
#include "forms/reference/Unit33.h"
#include "forms/reference/Unit4.h"
#include "forms/reference/Unit7.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

TForm3 *Form3 = nullptr;

QString plainNumber(const QString &text)
{
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]*\\.[0-9]+$"));
    if (!decimal.match(text).hasMatch())
        return text;
    QString t = text;
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t;
}

QString PlainNumberDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    if (value.typeId() == QMetaType::QString)
        return plainNumber(value.toString());
    return QStyledItemDelegate::displayText(value, locale);
}

void showPlainNumbers(TDBGrid *grid, const QStringList &fields)
{
    auto *delegate = new PlainNumberDelegate(grid);
    const QVector<GridColumn> columns = grid->gridModel()->gridColumns();
    for (int i = 0; i < columns.size(); ++i)
        if (fields.contains(columns[i].field))
            grid->setItemDelegateForColumn(i, delegate);
}

QString itemTitleSort(const QString &field, const QString &currentSort)
{
    const bool desc = currentSort.contains(QLatin1String("DESC"));
    if (field == QLatin1String("marka"))
        return desc ? QStringLiteral("marka, s_nom ASC") : QStringLiteral("marka DESC, s_nom ASC");
    if (field == QLatin1String("s_nom"))
        return desc ? QStringLiteral("s_nom, marka ASC") : QStringLiteral("s_nom DESC, marka ASC");
    return currentSort;
}

TForm3::TForm3(QWidget *parent) : TScreen(parent)
{
    Form3 = this;
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("ТМЦ (3)"));

    pt_cnt = new zdb::Query(this);
    pt_cnt->setObjectName(QStringLiteral("pt_cnt"));
    pt_cnt->setSql(QStringLiteral(
        "select count(*) as cnt from mnf_proc_tech.proc_tech pt where pt.id_inventory_items = :id_ii"));

    auto *search = new QLabel(QStringLiteral("Поиск"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    search->setBuddy(Edit1);
    Edit1->installEventFilter(this);

    DBGridEh1 = new TDBGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->addColumn(QStringLiteral("marka"), QStringLiteral("Наименование"), 240);
    DBGridEh1->addColumn(QStringLiteral("s_nom"), QStringLiteral("Вид номенклатуры"), 190);
    DBGridEh1->addColumn(QStringLiteral("cost_price"), QStringLiteral("Себес."), 65, 2);
    DBGridEh1->addColumn(QStringLiteral("s_identification"), QStringLiteral("Ед. изм."), 55);
    DBGridEh1->addColumn(QStringLiteral("width"), QStringLiteral("Длина"), 55);
    DBGridEh1->addColumn(QStringLiteral("thick"), QStringLiteral("Толщина"), 65);
    DBGridEh1->addColumn(QStringLiteral("massa_kg"), QStringLiteral("Масса"), 55);
    DBGridEh1->addColumn(QStringLiteral("massa"), QStringLiteral("Расх. МТР"), 70);
    DBGridEh1->addColumn(QStringLiteral("s_ral"), QStringLiteral("Краска"), 50);
    DBGridEh1->addColumn(QStringLiteral("ral_cons"), QStringLiteral("Расх. кр."), 65);
    DBGridEh1->addColumn(QStringLiteral("s_type"), QStringLiteral("Тип ТМЦ"), 175);
    DBGridEh1->addColumn(QStringLiteral("tp_cnt"), QStringLiteral("ТП"), 30);
    DBGridEh1->setEllipsisButton(true);
    DBGridEh1->setDataset(DataModule6->inventory_items);
    showPlainNumbers(DBGridEh1, {QStringLiteral("width"), QStringLiteral("thick"), QStringLiteral("massa_kg"),
                                 QStringLiteral("massa"), QStringLiteral("ral_cons")});

    Button1 = new QPushButton(QStringLiteral("Добавить"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Изменить"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setDefault(true);
    Button3 = new QPushButton(QStringLiteral("Удалить"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button8 = new QPushButton(QStringLiteral("Выход"), this);
    Button8->setObjectName(QStringLiteral("Button8"));
    for (QPushButton *b : {Button1, Button3, Button8})
        b->setAutoDefault(false);
    setCancelButton(Button8);

    auto *box = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(search);
    top->addWidget(Edit1, 1);
    box->addLayout(top);
    box->addWidget(DBGridEh1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);
    buttons->addStretch();
    buttons->addWidget(Button8);
    box->addLayout(buttons);

    on(Edit1, &QLineEdit::textChanged, [this] { Edit1Change(); });
    connect(DBGridEh1, &TDBGrid::titleClick, this,
            [this](const QString &f) { guard([this, f] { DBGridEh1TitleClick(f); }); });
    on(DBGridEh1, &TDBGrid::rowDoubleClicked, [this] { Button2Click(); });
    connect(DBGridEh1, &TDBGrid::enterPressed, this, [this] {
        guard([this] {
            if (Button2->isDefault() && Button2->isVisible())
                Button2Click();
        });
    });
    connect(DBGridEh1, &TDBGrid::ellipsisClicked, this, [this](int row) {
        guard([this, row] {
            DataModule6->inventory_items->setRecNo(row + 1);
            DBGridEh1EllipsisClick();
        });
    });
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    on(Button8, &QPushButton::clicked, [this] { Button8Click(); });

    finishLayout(QSize(1190, 560));
}

TForm3::~TForm3()
{
    if (Form3 == this)
        Form3 = nullptr;
}

void TForm3::FormShow()
{
    zdb::Query *items = DataModule6->inventory_items;
    items->open();
    items->setSort(QStringLiteral("marka, s_nom ASC"));
}

void TForm3::FormClose()
{
    DataModule6->inventory_items->close();
    preset_nom_id = -1;
}

bool TForm3::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            zdb::Query *items = DataModule6->inventory_items;
            if (key == Qt::Key_Up)
                items->prior();
            else
                items->next();
            return true;
        }
    }
    return TScreen::eventFilter(watched, event);
}

void TForm3::Edit1Change()
{
    zdb::Query *items = DataModule6->inventory_items;
    const QString text = Edit1->text();
    QString typed = text;
    typed.replace(QLatin1Char('\''), QLatin1String("''"));
    try {
        if (!text.isEmpty()) {
            items->setFiltered(false);
            items->setFilterText(QStringLiteral("tp_cnt>0 and marka like '%") + typed
                                 + QStringLiteral("%' or s_nom like '%") + typed + QStringLiteral("%'"));
            items->setFiltered(true);
        } else {
            // The filter keeps its state: an erased search lists the items with processes.
            items->setFilterText(QStringLiteral("tp_cnt>0"));
        }
    } catch (const zdb::DbError &) {
        items->setFiltered(false);
    }
}

void TForm3::DBGridEh1TitleClick(const QString &field)
{
    zdb::Query *items = DataModule6->inventory_items;
    if (field == QLatin1String("marka") || field == QLatin1String("s_nom"))
        items->setSort(itemTitleSort(field, items->sort()));
}

void TForm3::Button1Click()
{
    zdb::Query *items = DataModule6->inventory_items;
    const int row = items->recNo();
    TForm7 *f = Form7;
    for (QLineEdit *e : {f->Edit1, f->Edit2, f->Edit3, f->Edit4, f->Edit5, f->Edit6})
        e->clear();
    f->openLookups();
    f->combo_nomenclature->setKeyValue(preset_nom_id);
    f->Tag = 1;
    f->ShowModal();
    f->closeLookups();
    if (row > 0 && items->recordCount() > 0)
        items->setRecNo(qMin(row, items->recordCount()));
}

void TForm3::Button2Click()
{
    zdb::Query *items = DataModule6->inventory_items;
    if (items->isEmpty())
        return;
    const int row = items->recNo();
    const QString marka = items->asString(QStringLiteral("marka")).trimmed();
    const int id = int(items->asInteger(QStringLiteral("id")));
    switch (Tag) {
    case 0: {
        TForm7 *f = Form7;
        f->openLookups();
        f->Tag = 2;
        f->Edit1->setText(marka);
        f->Edit2->setText(plainNumber(items->asString(QStringLiteral("massa")).trimmed()));
        f->Edit3->setText(plainNumber(items->asString(QStringLiteral("width")).trimmed()));
        f->Edit4->setText(plainNumber(items->asString(QStringLiteral("thick")).trimmed()));
        f->Edit5->setText(plainNumber(items->asString(QStringLiteral("ral_cons")).trimmed()));
        f->Edit6->setText(plainNumber(items->asString(QStringLiteral("massa_kg")).trimmed()));
        f->combo_nomenclature->setKeyValue(items->value(QStringLiteral("id_nom")));
        f->cb_operation_state->setKeyValue(items->value(QStringLiteral("id_type")));
        f->cb_msm->setKeyValue(items->value(QStringLiteral("id_msm")));
        f->ShowModal();
        f->closeLookups();
        break;
    }
    case 3:   // the blank of a process
        Form33->Edit4->setText(marka);
        Form33->blank_id = id;
        close();
        break;
    case 33:  // the product of a process; its name proposes the process name
        Form33->Edit2->setText(marka);
        Form33->Edit3->setText(marka);
        Form33->product_id = id;
        close();
        break;
    case 44: {  // the product of a request line: only one that has a process
        pt_cnt->close();
        pt_cnt->setParam(QStringLiteral("id_ii"), id);
        pt_cnt->open();
        const qint64 processes = pt_cnt->asInteger(QStringLiteral("cnt"));
        pt_cnt->close();
        if (processes <= 0) {
            ui::error(this, QStringLiteral("Техпроцесс не найден!"));
            break;
        }
        TForm44 *f = Form44;
        f->Edit2->setText(marka);
        f->item_id = id;
        f->Label2->setText(items->asString(QStringLiteral("s_identification")));
        f->ral_required = items->asInteger(QStringLiteral("ral")) != 0;
        f->gds_id = int(items->asInteger(QStringLiteral("id_gds")));
        close();
        break;
    }
    default:
        // The receipt (4) and purchase (63) lines take their item here once
        // those screens are part of the program.
        break;
    }
    if (items->recordCount() > 0)
        items->setRecNo(qMin(row, items->recordCount()));
}

void TForm3::Button3Click()
{
    deleteCurrentRow(this, DataModule6->inventory_items, QStringLiteral("cmn_inventory_items.inventory_items"));
}

void TForm3::Button8Click() { close(); }

void TForm3::DBGridEh1EllipsisClick()
{
    zdb::Query *items = DataModule6->inventory_items;
    if (items->isEmpty())
        return;
    zdb::Query *pt = DataModule6->proc_tech;
    pt->setFilterText(QStringLiteral("id_inventory_items=") + sql::integer(items->asInteger(QStringLiteral("id"))));
    pt->setFiltered(true);
    pt->open();
    Form4->item_id = int(items->asInteger(QStringLiteral("id")));
    Form4->item_caption = items->asString(QStringLiteral("marka"));
    Form4->Tag = 2;
    Form4->ShowModal();
    Form4->Tag = 0;
    pt->close();
    pt->setFiltered(false);
}
