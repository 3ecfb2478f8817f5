#include "forms/sales/Unit42.h"
#include "forms/sales/Unit44.h"
#include "data/Unit6.h"
#include "data/action.h"
#include "data/dataset.h"
#include "data/grid.h"
#include "data/schema/statuses.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm42 *Form42 = nullptr;

QString TForm42::appSpecSql()
{
    return QStringLiteral(
               "select ad.id as id_app_doc, jp.s_full_caption, m.s_identification as msm_s_caption, ii.marka as "
               "ii_s_caption, ii1.marka as ral_s_code, p.s_caption as p_s_caption, as1.price, sum(as1.done) as done, "
               "sum(cnt) as cnt, min(as1.state) as state, (select sum(s.count) from stk_stocks.stock s where "
               "s.id_ii=as1.id_ii and s.id_ral=as1.id_ral) as stk_cnt, ad.d_out, (as1.cost_price*1.2)::t_money as "
               "cost_price, as1.id_ii, case when min(as1.state)=3 then 1 else 0 end as b_state, ")
        + status::lineCaptionSql(QStringLiteral("min(as1.state)"))
        + QStringLiteral(
               " as s_state, ad.id_person, as1.id_ral from mnf_app.app_spec as1, cmn_inventory_items.inventory_items "
               "ii, cmn_msm.msm m, mnf_app.app_doc ad, cmn_contractor.jur_person jp, "
               "cmn_inventory_items.inventory_items ii1, cmn_contractor.person p where as1.id_ii = ii.id and m.id = "
               "ii.id_msm and ad.id =as1.id_app_doc and jp.id = ad.id_jur_person and as1.id_ral = ii1.id and "
               "ad.id_person = p.id and as1.id_app_doc=:id_app_doc group by jp.s_full_caption, m.s_identification, "
               "ii.marka, ii1.marka, as1.id_ii, as1.id_ral, ad.id_person, ad.d_out, as1.price, ad.id, "
               "as1.cost_price, p.s_caption order by ii.marka,ad.id");
}

TForm42::TForm42(QWidget *parent) : TScreen(parent)
{
    Form42 = this;
    setObjectName(QStringLiteral("Form42"));
    setWindowTitle(QStringLiteral("Ведение данных (42)"));

    app_spec = new zdb::Query(this);
    app_spec->setObjectName(QStringLiteral("app_spec"));
    app_spec->setSql(appSpecSql());
    in_work = new zdb::Query(this);
    in_work->setObjectName(QStringLiteral("in_work"));
    in_work->setSql(QStringLiteral("select max(as1.state) as state from mnf_app.app_spec as1 where as1.id_ii = :id_ii "
                                   "and as1.id_ral=:id_ral and as1.id_app_doc=:id_app_doc"));

    GroupBox1 = new QGroupBox(QStringLiteral("Заявка"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *form = new QFormLayout(GroupBox1);
    auto value = [this, form](const char *name, const QString &caption) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        auto *c = new QLabel(caption, this);
        c->setBuddy(l);
        l->setAccessibleName(caption);
        form->addRow(c, l);
        return l;
    };
    l_id = value("l_id", QStringLiteral("Номер:"));
    l_jp = value("l_jp", QStringLiteral("Контрагент:"));
    l_d_mnf = value("l_d_mnf", QStringLiteral("Дата пр-ва:"));
    l_d_out = value("l_d_out", QStringLiteral("Дата отгр.:"));
    l_person = value("l_person", QStringLiteral("Исполнитель:"));

    DBGridEh1 = new TDBGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setAccessibleName(QStringLiteral("Спецификация"));
    DBGridEh1->addColumn(QStringLiteral("ii_s_caption"), QStringLiteral("Изделие"), 230);
    DBGridEh1->addColumn(QStringLiteral("cnt"), QStringLiteral("Количество"), 85, 2);
    DBGridEh1->addColumn(QStringLiteral("msm_s_caption"), QStringLiteral("Ед. изм."), 60);
    DBGridEh1->addColumn(QStringLiteral("ral_s_code"), QStringLiteral("Цвет"), 90);
    DBGridEh1->addColumn(QStringLiteral("price"), QStringLiteral("Цена"), 85, 2);
    DBGridEh1->addColumn(QStringLiteral("cost_price"), QStringLiteral("Себес."), 85, 2);
    DBGridEh1->addColumn(QStringLiteral("s_state"), QStringLiteral("Состояние"), 95);
    DBGridEh1->addColumn(QStringLiteral("b_state"), QStringLiteral("!"), 25);
    DBGridEh1->setRowColor([](const zdb::Query &q, int row) {
        const QVariant s = q.cell(row, QStringLiteral("state"));
        return s.isValid() && s.toLongLong() == 0 ? QColor(255, 238, 238) : QColor();
    });
    DBGridEh1->setDataset(app_spec);

    Button1 = addButton("Button1", QStringLiteral("Добавить"));
    Button2 = addButton("Button2", QStringLiteral("Изменить"));
    Button3 = addButton("Button3", QStringLiteral("Удалить"));
    Button5 = addButton("Button5", QStringLiteral("Отгрузить"));
    Button6 = addButton("Button6", QStringLiteral("Отгрузить все"));
    Button4 = addButton("Button4", QStringLiteral("Выход"));
    Button2->hide();
    Button5->hide();
    Button6->hide();
    setCancelButton(Button4);

    auto *v = new QVBoxLayout(this);
    v->addWidget(GroupBox1);
    v->addWidget(DBGridEh1, 1);
    auto *h = new QHBoxLayout;
    for (QPushButton *b : {Button1, Button2, Button3, Button5, Button6})
        h->addWidget(b);
    h->addStretch();
    h->addWidget(Button4);
    v->addLayout(h);

    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { reject(); });

    finishLayout(QSize(820, 520));
}

void TForm42::FormShow()
{
    // The request shown is the current one of the request list.
    zdb::Query *d = DataModule6->app_doc;
    const bool has = d->isOpen() && !d->isEmpty();
    l_id->setText(has ? d->asString(QStringLiteral("id")) : QString::number(app_doc_id));
    l_jp->setText(has ? d->asString(QStringLiteral("s_jp_caption")) : QString());
    l_d_mnf->setText(has ? d->asString(QStringLiteral("d_mnf")) : QString());
    l_d_out->setText(has ? d->asString(QStringLiteral("d_out")) : QString());
    l_person->setText(has ? d->asString(QStringLiteral("s_person_caption")) : QString());
    DBGridEh1->setColumnHidden(7, Tag == 1);
}

void TForm42::Button1Click()
{
    Form44->Edit2->clear();
    Form44->Edit1->clear();
    Form44->Edit3->clear();
    Form44->item_id = 0;
    Form44->gds_id = 0;
    Form44->ral_required = false;
    Form44->ral->close();
    Form44->ral->open();
    Form44->LCB_ral->setKeyValue(QVariant());
    Form44->GroupBox1->setTitle(QStringLiteral("Заявка в производство № ") + QString::number(app_doc_id));
    Form44->Label2->clear();
    Form44->Tag = 1;
    DataModule6->msm->open();
    struct After {
        ~After()
        {
            DataModule6->msm->close();
            Form44->ral->close();
        }
    } after;
    Form44->ShowModal();
}

void TForm42::Button3Click()
{
    if (app_spec->isEmpty())
        return;
    const int row = app_spec->recNo();
    const QString refused = QStringLiteral("Невозможно удалить принятую в работу строку спецификации!");
    if (app_spec->asInteger(QStringLiteral("state")) != 0) {
        ui::error(this, refused);
        return;
    }
    const qint64 ii = app_spec->asInteger(QStringLiteral("id_ii"));
    const qint64 ral = app_spec->asInteger(QStringLiteral("id_ral"));
    in_work->close();
    in_work->setParam(QStringLiteral("id_ii"), ii);
    in_work->setParam(QStringLiteral("id_ral"), ral);
    in_work->setParam(QStringLiteral("id_app_doc"), app_doc_id);
    in_work->open();
    const qint64 highest = in_work->asInteger(QStringLiteral("state"));
    in_work->close();
    if (highest != 0) {
        ui::error(this, refused);
        return;
    }
    if (!ui::ask(this, QStringLiteral("Удаление"), QStringLiteral("Удалить строку?")))
        return;
    // The lines of the product and colour go together with their shipping-ledger
    // row, so that a later line of the same product and colour starts a fresh one.
    const QString where = QStringLiteral(" where id_ii=%1 and id_ral=%2 and id_app_doc=%3").arg(ii).arg(ral).arg(app_doc_id);
    runAction(this, [&] {
        DataModule6->cmd_all->execute(QStringLiteral("delete from  mnf_app.app_spec") + where);
        DataModule6->cmd_all->execute(QStringLiteral("delete from mnf_app.app_spec_ship") + where);
    });
    app_spec->reopen(false);
    if (!app_spec->isEmpty())
        app_spec->setRecNo(qMin(row, app_spec->recordCount()));
}
