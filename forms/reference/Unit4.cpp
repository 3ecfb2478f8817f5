#include "forms/reference/Unit4.h"
#include "data/Unit6.h"
#include "data/action.h"
#include "data/dataset.h"
#include "data/grid.h"
#include "data/sqltext.h"
#include "forms/reference/Unit33.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm4 *Form4 = nullptr;

TForm4::TForm4(QWidget *parent) : TScreen(parent)
{
    Form4 = this;
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Техпроцессы (4)"));

    auto *search = new QLabel(QStringLiteral("Поиск"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    search->setBuddy(Edit1);
    Edit1->installEventFilter(this);

    DBGridEh1 = new TDBGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->addColumn(QStringLiteral("id"), QStringLiteral("Номер"), 55);
    DBGridEh1->addColumn(QStringLiteral("s_ii"), QStringLiteral("Изделие"), 220);
    DBGridEh1->addColumn(QStringLiteral("s_gds"), QStringLiteral("Материал"), 220);
    DBGridEh1->addColumn(QStringLiteral("s_caption"), QStringLiteral("Наименование"), 300);
    DBGridEh1->addColumn(QStringLiteral("full_price"), QStringLiteral("Цена"), 70, 2);
    DBGridEh1->setDataset(DataModule6->proc_tech);

    Button1 = new QPushButton(QStringLiteral("Добавить"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Изменить"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = new QPushButton(QStringLiteral("Удалить"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button9 = new QPushButton(QStringLiteral("Выход"), this);
    Button9->setObjectName(QStringLiteral("Button9"));
    for (QPushButton *b : {Button1, Button2, Button3, Button9})
        b->setAutoDefault(false);
    setCancelButton(Button9);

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
    buttons->addWidget(Button9);
    box->addLayout(buttons);

    on(Edit1, &QLineEdit::textChanged, [this] { Edit1Change(); });
    connect(DBGridEh1, &TDBGrid::titleClick, this,
            [this](const QString &f) { guard([this, f] { DBGridEh1TitleClick(f); }); });
    on(DBGridEh1, &TDBGrid::rowDoubleClicked, [this] { Button2Click(); });
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    on(Button9, &QPushButton::clicked, [this] { Button9Click(); });

    finishLayout(QSize(940, 480));
}

TForm4::~TForm4()
{
    if (Form4 == this)
        Form4 = nullptr;
}

QString TForm4::titleSort(const QString &field, const QString &currentSort)
{
    const bool desc = currentSort.contains(QLatin1String("DESC"));
    if (field == QLatin1String("id"))
        return desc ? QStringLiteral("id ASC") : QStringLiteral("id DESC, s_ii ASC");
    if (field == QLatin1String("s_ii"))
        return desc ? QStringLiteral("s_ii ASC") : QStringLiteral("s_ii DESC, id ASC");
    if (field == QLatin1String("s_caption"))
        return desc ? QStringLiteral("s_caption  ASC") : QStringLiteral("s_caption DESC, s_ii, id ASC");
    if (field == QLatin1String("full_price"))
        return desc ? QStringLiteral("full_price, s_ii, id ASC") : QStringLiteral("full_price DESC, s_ii, id ASC");
    return currentSort;
}

void TForm4::FormShow()
{
    // A search left in the box applies again to the list just opened.
    if (!Edit1->text().isEmpty())
        Edit1Change();
}

bool TForm4::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Up:
            DataModule6->proc_tech->prior();
            return true;
        case Qt::Key_Down:
            DataModule6->proc_tech->next();
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Delete:
            return true;
        default:
            break;
        }
    }
    return TScreen::eventFilter(watched, event);
}

void TForm4::Edit1Change()
{
    zdb::Query *list = DataModule6->proc_tech;
    // The processes of one item stay those of the item while searching.
    const QString itemFilter = Tag == 2 ? QStringLiteral("id_inventory_items=") + sql::integer(item_id) : QString();
    const QString text = Edit1->text();
    try {
        if (text.isEmpty()) {
            list->setFilterText(itemFilter);
            list->setFiltered(!itemFilter.isEmpty());
            return;
        }
        QString typed = text;
        typed.replace(QLatin1Char('\''), QLatin1String("''"));
        QString filter = QStringLiteral("s_ii like '") + typed + QStringLiteral("%'");
        if (!itemFilter.isEmpty())
            filter = itemFilter + QStringLiteral(" and ") + filter;
        list->setFilterText(filter);
        list->setFiltered(true);
    } catch (const zdb::DbError &) {
        list->setFilterText(itemFilter);
        list->setFiltered(!itemFilter.isEmpty());
    }
}

void TForm4::DBGridEh1TitleClick(const QString &field)
{
    zdb::Query *list = DataModule6->proc_tech;
    const QString sort = titleSort(field, list->sort());
    if (sort != list->sort())
        list->setSort(sort);
}

void TForm4::Button1Click()
{
    TForm33 *e = Form33;
    e->Tag = 1;
    e->full_price->close();
    e->full_price->setParam(QStringLiteral("id_pt"), 0);
    e->full_price->open();
    zdb::Query *ops = DataModule6->operation;
    ops->close();
    ops->setParam(QStringLiteral("id_proc_tech"), 0);
    ops->open();
    e->setOperationButtonsEnabled(false);
    e->blank_id = 0;
    if (Tag == 2) {
        e->product_id = item_id;
        e->Edit2->setText(item_caption);
        e->saved_product = e->saved_name = e->saved_blank = item_caption;
        e->Tag = 11;
    } else {
        e->product_id = 0;
        e->Edit2->clear();
        e->saved_product.clear();
        e->saved_name.clear();
        e->saved_blank.clear();
    }
    e->proc_tech_id = 0;
    e->GroupBox1->setTitle(QStringLiteral("Техпроцесс № "));
    e->Edit3->clear();
    e->Edit4->clear();
    e->ShowModal();
    ops->close();
    e->full_price->close();
}

void TForm4::Button2Click()
{
    zdb::Query *list = DataModule6->proc_tech;
    if (list->isEmpty())
        return;
    const int row = list->recNo();
    TForm33 *e = Form33;
    e->proc_tech_id = int(list->asInteger(QStringLiteral("id")));
    e->product_id = int(list->asInteger(QStringLiteral("id_inventory_items")));
    e->blank_id = int(list->asInteger(QStringLiteral("id_gds")));
    e->full_price->close();
    e->full_price->setParam(QStringLiteral("id_pt"), e->proc_tech_id);
    e->full_price->open();
    zdb::Query *ops = DataModule6->operation;
    ops->close();
    ops->setParam(QStringLiteral("id_proc_tech"), e->proc_tech_id);
    ops->open();
    e->Tag = 0;
    e->GroupBox1->setTitle(QStringLiteral("Техпроцесс № ") + QString::number(e->proc_tech_id));
    e->Edit2->setText(list->asString(QStringLiteral("s_ii")).trimmed());
    e->Edit3->setText(list->asString(QStringLiteral("s_caption")).trimmed());
    e->Edit4->setText(list->asString(QStringLiteral("s_gds")).trimmed());
    e->saved_product = e->Edit2->text();
    e->saved_name = e->Edit3->text();
    e->saved_blank = e->Edit4->text();
    e->setOperationButtonsEnabled(true);
    e->ShowModal();
    ops->close();
    e->full_price->close();
    list->reopen(false);
    if (list->recordCount() > 0)
        list->setRecNo(qMin(row, list->recordCount()));
}

void TForm4::Button3Click()
{
    zdb::Query *list = DataModule6->proc_tech;
    if (list->isEmpty())
        return;
    if (!ui::ask(this, QStringLiteral("Удаление"), QStringLiteral("Удалить строку (будет удалена вся спецификация ТП)?")))
        return;
    const QString statement = QStringLiteral("delete from mnf_proc_tech.proc_tech where id=")
        + sql::integer(list->asInteger(QStringLiteral("id")));
    if (!runAction(this, [&] { DataModule6->cmd_all->execute(statement); }))
        return;
    list->reopen();
}

void TForm4::Button9Click() { close(); }
