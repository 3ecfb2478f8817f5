#include "forms/production/workrecord.h"
#include "data/columns.h"
#include "data/dataset.h"
#include "data/sqltext.h"
#include "forms/production/Unit48.h"
#include "ui/numberedit.h"
#include "ui/screen.h"

#include <cmath>

namespace {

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

const char *const RequisitionSql = "select * from accounts_dep.v_mnf_requisition where s_id = :s_id";

const char *const RequisitionItemSql =
    "select format('Заявка № %s от %s', doc.id::varchar, to_char(doc.d_date, 'dd.mm.yyyy')) as s_full_caption, "
    "doc.id as id_app_spec, smena.i_id from accounts_dep.smena smena inner join mnf_app.app_doc doc on doc.id = "
    "smena.id_doc where smena.id=:s_id";

const char *const CaptionSql = "select * from accounts_dep.get_doc_item_caption_by_smena(:s_id)";

} // namespace

QString workrecord::sqlOf(List list)
{
    switch (list) {
    case List::Products: return QString::fromUtf8(AppSpecSql);
    case List::Lines: return QString::fromUtf8(AppDocByGdsSql);
    case List::Operations: return QString::fromUtf8(TpOperationSql);
    case List::RecordLine: return QString::fromUtf8(RequisitionSql);
    case List::RecordRequest: return QString::fromUtf8(RequisitionItemSql);
    case List::Captions: return QString::fromUtf8(CaptionSql);
    }
    return QString();
}

QString workrecord::shown(double v, int decimals)
{
    // Prices keep four places, as the record's column does.
    if (decimals == 4)
        v = std::round(v * 10000.0) / 10000.0;
    return ui::shownNumber(QString::number(v, 'f', decimals));
}

QString workrecord::pay(const QString &quantity, const QString &defects, double rate, const QString &delimiter)
{
    if (quantity.trimmed().isEmpty())
        return QString();
    try {
        return shown((sql::toDouble(quantity.trimmed(), delimiter) - defects.trimmed().toInt()) * rate);
    } catch (const sql::BadValue &) {
        return QString();
    }
}

QString workrecord::typedProblem(const QString &defects, const QString &hours)
{
    QString problem;
    if (!defects.trimmed().isEmpty())
        problem = zdb::badInteger(QStringLiteral("Брак"), defects, 9999);
    if (problem.isEmpty() && !hours.trimmed().isEmpty())
        problem = zdb::badInteger(QStringLiteral("Время"), hours, 9999);
    return problem;
}

bool workrecord::allowExcess(QWidget *parent, double qty, double need, int openLines, qint64 line, qint64 item,
                             bool &excess)
{
    // What the screen's lists show decides the questions.
    excess = false;
    if (qty <= need)
        return true;
    if (openLines >= 2) {
        ui::error(parent, QStringLiteral("Указано кол-во изделий больше требуемого и есть невыполненные заявки. "
                                         "Необходимо выполнить все заявки."));
        return false;
    }
    if (ui::message(parent, QStringLiteral("Внимание"),
                    QStringLiteral("Указано больше требуемого кол-во изделий, списать МТР со склада?"),
                    ui::Icon::Question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;
    zdb::Query *lines = Form48->app_spec;
    lines->close();
    lines->setParam(QStringLiteral("id_app_spec"), line);
    lines->setParam(QStringLiteral("ii_id1"), item);
    lines->setParam(QStringLiteral("ii_id2"), item);
    lines->open();
    if (Form48->ReserveLine(1, qty) == 0)
        return false;
    excess = true;
    return true;
}

qint64 workrecord::save(const NewWork &w)
{
    zdb::Query q;
    q.setSql(QStringLiteral("select accounts_dep.save_work(") + sql::integer(w.line) + QStringLiteral(", ")
             + sql::integer(w.worker) + QStringLiteral(", ") + sql::date(w.day) + QStringLiteral(", ")
             + sql::integer(w.shift) + QStringLiteral(", ") + sql::number(w.quantity.trimmed(), QStringLiteral("."))
             + QStringLiteral(", ") + sql::integerText(w.defects.trimmed()) + QStringLiteral(", ")
             + sql::integerText(w.hours.trimmed()) + QStringLiteral(", ") + sql::boolean(w.excess)
             + QStringLiteral(", ") + sql::integer(w.operation) + QStringLiteral(") as id"));
    q.open();
    const qint64 id = q.asInteger(QStringLiteral("id"));
    q.close();
    return id;
}

void workrecord::change(qint64 record, qint64 worker, const QString &hours, const QString &defects)
{
    zdb::Query q;
    q.setSql(QStringLiteral("select accounts_dep.change_work(") + sql::integer(record) + QStringLiteral(", ")
             + sql::integer(worker) + QStringLiteral(", ") + sql::integerText(hours.trimmed()) + QStringLiteral(", ")
             + sql::integerText(defects.trimmed()) + QStringLiteral(") as r"));
    q.open();
}
