#include "forms/sales/Unit44.h"
#include "forms/sales/Unit42.h"
#include "forms/reference/Unit3.h"
#include "data/Unit6.h"
#include "data/action.h"
#include "data/dataset.h"
#include "data/grid.h"
#include "data/numberedit.h"
#include "data/sqltext.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm44 *Form44 = nullptr;

QString TForm44::pickerSql()
{
    return QStringLiteral(
        "select ii.*, (CASE ii.ral WHEN true THEN 'Да' END) as s_ral, it.s_caption as s_type, n.s_caption as s_nom, "
        "s_identification, (select count(pt.id) from  mnf_proc_tech.proc_tech pt where pt.id_inventory_items = ii.id) "
        "as tp_cnt,pt2.id_gds, ii2.marka as s_caption_gds from cmn_inventory_items.inventory_items ii left join "
        "cmn_inventory_items.ii_type it on ii.id_type = it.id left join cmn_inventory_items.nomenclature n on "
        "ii.id_nom = n.id left join  cmn_msm.msm m on m.id = ii.id_msm left join mnf_proc_tech.proc_tech pt2 on "
        "ii.id=pt2.id_inventory_items left join cmn_inventory_items.inventory_items ii2 on ii2.id=pt2.id_gds where "
        "ii.id_type <> 0 and ii.id <> 0 order by ii.marka");
}

TForm44::TForm44(QWidget *parent) : TScreen(parent)
{
    Form44 = this;
    setObjectName(QStringLiteral("Form44"));
    setWindowTitle(QStringLiteral("Ведение данных (44)"));

    ral = new zdb::Query(this);
    ral->setObjectName(QStringLiteral("ral"));
    ral->setSql(QStringLiteral("select ii.id, ii.marka as s_code from cmn_inventory_items.inventory_items ii where "
                               "ii.id_type =3 and id<>0 order by s_code"));
    cost_price = new zdb::Query(this);
    cost_price->setObjectName(QStringLiteral("cost_price"));
    cost_price->setSql(QStringLiteral("select (ii.cost_price*1.2)::t_money as cost_price,(ii.cost_price)::t_money as "
                                      "cost_price_20 from cmn_inventory_items.inventory_items ii where ii.id=:id_ii"));
    cnt_ii = new zdb::Query(this);
    cnt_ii->setObjectName(QStringLiteral("cnt_ii"));
    cnt_ii->setSql(QStringLiteral("SELECT count(*) as cnt FROM mnf_app.app_spec as1 where id_ii =:id_ii and "
                                  "as1.id_app_doc = :id_app_doc and as1.id_ral = :id_ral"));

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *g = new QGridLayout(GroupBox1);
    auto label = [this](const QString &caption, QWidget *buddy) {
        auto *l = new QLabel(caption, this);
        l->setBuddy(buddy);
        return l;
    };
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setReadOnly(true);
    Edit2->installEventFilter(this);
    Button3 = new QPushButton(QStringLiteral("..."), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setAccessibleName(QStringLiteral("Выбрать изделие"));
    Button3->setFixedWidth(28);
    Button3->setAutoDefault(false);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    ui::makeNumberEdit(Edit1, true);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setMinimumWidth(40);
    LCB_ral = new TDBLookupComboBox(this);
    LCB_ral->setObjectName(QStringLiteral("LCB_ral"));
    LCB_ral->setDataset(ral, QStringLiteral("id"), QStringLiteral("s_code"));
    Edit3 = new QLineEdit(this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    ui::makeNumberEdit(Edit3, true);
    DBText_cost_price = new QLabel(this);
    DBText_cost_price->setObjectName(QStringLiteral("DBText_cost_price"));
    full_price = new QLabel(this);
    full_price->setObjectName(QStringLiteral("full_price"));

    g->addWidget(label(QStringLiteral("Изделие:"), Edit2), 0, 0);
    g->addWidget(Edit2, 0, 1, 1, 2);
    g->addWidget(Button3, 0, 3);
    g->addWidget(label(QStringLiteral("Количество:"), Edit1), 1, 0);
    g->addWidget(Edit1, 1, 1);
    g->addWidget(Label2, 1, 2);
    g->addWidget(label(QStringLiteral("RAL:"), LCB_ral), 2, 0);
    g->addWidget(LCB_ral, 2, 1);
    g->addWidget(label(QStringLiteral("Цена:"), Edit3), 3, 0);
    g->addWidget(Edit3, 3, 1);
    auto *lc = label(QStringLiteral("Себестоимость (с НДС):"), DBText_cost_price);
    DBText_cost_price->setAccessibleName(lc->text());
    g->addWidget(lc, 4, 0);
    g->addWidget(DBText_cost_price, 4, 1);
    auto *lt = label(QStringLiteral("Итого:"), full_price);
    full_price->setAccessibleName(lt->text());
    g->addWidget(lt, 5, 0);
    g->addWidget(full_price, 5, 1);

    layoutEditor(GroupBox1, &Button1, &Button2);

    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    connect(Edit1, &QLineEdit::textChanged, this, [this] { UpdateTotal(); });
    connect(Edit3, &QLineEdit::textChanged, this, [this] { UpdateTotal(); });

    finishLayout(QSize(470, 260));
}

bool TForm44::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit2 && event->type() == QEvent::MouseButtonRelease) {
        guard([this] { Button3Click(); });
        return true;
    }
    return TScreen::eventFilter(watched, event);
}

void TForm44::FormClose()
{
    cost_price->close();
    DBText_cost_price->clear();
    full_price->clear();
}

void TForm44::UpdateTotal()
{
    // Quantity times price, while both are numbers.
    try {
        const double q = sql::toDouble(Edit1->text(), QStringLiteral("."));
        const double p = sql::toDouble(Edit3->text(), QStringLiteral("."));
        full_price->setText(Edit1->text().trimmed().isEmpty() || Edit3->text().trimmed().isEmpty()
                                ? QString()
                                : QLocale().toString(q * p, 'f', 2));
    } catch (const sql::BadValue &) {
        full_price->clear();
    }
}

void TForm44::Button3Click()
{
    // Products that have a process, the list's own text with the blank of each.
    PickOptions o;
    o.sql = pickerSql();
    o.filter = QStringLiteral("tp_cnt>0");
    const auto item = Form3->pick(44, o);
    if (!item)
        return;
    Edit2->setText(item->asString(QStringLiteral("marka")).trimmed());
    item_id = int(item->id());
    Label2->setText(item->asString(QStringLiteral("s_identification")));
    ral_required = item->asInteger(QStringLiteral("ral")) != 0 || item->asBoolean(QStringLiteral("ral"));
    gds_id = int(item->asInteger(QStringLiteral("id_gds")));

    cost_price->close();
    cost_price->setParam(QStringLiteral("id_ii"), item_id);
    cost_price->open();
    DBText_cost_price->setText(cost_price->isEmpty() ? QString() : cost_price->asString(QStringLiteral("cost_price")));
}

void TForm44::Button1Click()
{
    const QVariant key = LCB_ral->keyValue();
    ral_id = key.isValid() ? int(key.toLongLong()) : 0;
    if (Edit2->text().trimmed().isEmpty() || Edit1->text().trimmed().isEmpty() || Edit3->text().trimmed().isEmpty()) {
        ui::error(this, QStringLiteral("Все поля должны быть заполнены!"));
        return;
    }
    const int app_doc_id = Form42->app_doc_id;
    // An unpainted product is written with colour 0 whatever the box shows, so
    // the same colour is the one looked for among the request's lines.
    const int colour = ral_required ? ral_id : 0;
    cnt_ii->close();
    cnt_ii->setParam(QStringLiteral("id_app_doc"), app_doc_id);
    cnt_ii->setParam(QStringLiteral("id_ii"), item_id);
    cnt_ii->setParam(QStringLiteral("id_ral"), colour);
    cnt_ii->open();
    const qint64 same = cnt_ii->asInteger(QStringLiteral("cnt"));
    cnt_ii->close();
    if (same >= 1) {
        ui::error(this, QStringLiteral("Такая позиция есть в спецификации!"));
        return;
    }
    if (ral_required && ral_id <= 0) {
        ui::error(this, QStringLiteral("Необходимо указать RAL!"));
        return;
    }
    const QString delim = DataModule6->db_delim;
    const QString quantity = sql::number(Edit1->text(), delim);
    const QString price = sql::number(Edit3->text(), delim);
    if (sql::toDouble(Edit3->text(), delim) <= 0)
        return;
    QString costText = QStringLiteral("0"), costWithTax = QStringLiteral("0");
    if (cost_price->isOpen() && !cost_price->isEmpty()) {
        costText = cost_price->asString(QStringLiteral("cost_price_20"));
        costWithTax = cost_price->asString(QStringLiteral("cost_price"));
    }
    if (sql::toDouble(Edit3->text(), delim) < costWithTax.toDouble()
        && ui::message(this, QStringLiteral("Внимание"), QStringLiteral("Цена НИЖЕ себестоимости! Принять цену?"),
                       ui::Icon::Warning, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    if (Tag != 1)
        return;
    const bool written = runAction(this, [&] {
        DataModule6->cmd_all->execute(
            QStringLiteral("INSERT INTO mnf_app.app_spec(id_ii, cnt, id_app_doc, id_ral, id_gds, price, cost_price, "
                           "master_id)VALUES(%1, %2, %3, %4,%5, %6, %7,0)")
                .arg(item_id).arg(quantity).arg(app_doc_id).arg(colour).arg(gds_id).arg(price)
                .arg(sql::number(costText, QStringLiteral("."))));
        DataModule6->cmd_all->execute(
            QStringLiteral("INSERT INTO mnf_app.app_spec_ship(id_ii, id_app_doc, id_ral, cnt)VALUES(%1, %2, %3, %4)")
                .arg(item_id).arg(app_doc_id).arg(colour).arg(quantity));
    });
    if (!written)
        return;
    Form42->app_spec->reopen();
    accept();
}
