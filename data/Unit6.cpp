/*
 * Builds the shared data module: one connection and the named datasets, command and ad-hoc query
 * that screens reach through the global DataModule6. The constructor creates every dataset as a
 * QObject child with its SQL text already set, but does not open any of them. It opens the
 * connection only when asked to and given a connection string. The static SQL builders let screens
 * restore a dataset's standard text after replacing it. The destructor frees the children before
 * the connection.
 */
#include "data/Unit6.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "data/sqltext.h"

TDataModule6 *DataModule6 = nullptr;

// Every legal person, ordered by caption.
QString TDataModule6::jurPersonSql()
{
    return QStringLiteral("select jp.* from cmn_contractor.jur_person jp order by jp.s_caption");
}

// The left joins keep items that lack a type, nomenclature, measure or process technology. An item
// joined to several process technologies through pt2 gives one row per technology. s_ral is '+'
// when ral is true and null otherwise. tp_cnt counts the item's process technologies, and the row
// with id 0 is left out.
QString TDataModule6::inventoryItemsSql()
{
    return QStringLiteral(
        "select ii.*, (CASE ii.ral WHEN true THEN '+' END) as s_ral, it.s_caption as s_type, n.s_caption as s_nom, "
        "m.s_identification, (select count(pt.id) from mnf_proc_tech.proc_tech pt where pt.id_inventory_items = ii.id) "
        "as tp_cnt,pt2.id_gds, ii2.marka as s_caption_gds from cmn_inventory_items.inventory_items ii left join "
        "cmn_inventory_items.ii_type it on ii.id_type = it.id left join cmn_inventory_items.nomenclature n on "
        "ii.id_nom = n.id left join cmn_msm.msm m on m.id = ii.id_msm left join mnf_proc_tech.proc_tech pt2 on "
        "ii.id=pt2.id_inventory_items left join cmn_inventory_items.inventory_items ii2 on ii2.id=pt2.id_gds where "
        "ii.id<>0 order by ii.marka collate public.ru_numeric, n.s_caption collate public.ru_numeric");
}

QString TDataModule6::hTabelSql(int shift)
{
    // Builds coalesce(d1,0)+coalesce(d2,0)+...+coalesce(d31,0): the first term has no leading
    // plus, and each later one adds one.
    QString days;
    for (int d = 1; d <= 31; ++d)
        days += (d > 1 ? QStringLiteral("+") : QString()) + QStringLiteral("coalesce(d%1,0)").arg(d);
    // The worker is the person by id; empty days count 0 in the row's total.
    return QStringLiteral("select person.s_caption fio, h_tabel.*,(") + days
        + QStringLiteral(") as summ from accounts_dep.h_tabel, cmn_contractor.person where h_tabel.w_id=person.id and "
                         "h_tabel.smena=")
        + QString::number(shift)
        + QStringLiteral(" and h_tabel.i_type=0 and month=:mnth and year=:yea order by fio, person.id");
}

// summa is round((kol_vo - brak) * cena, 2): kol_vo 10, brak 2 and cena 1.5 give 12.00. nmn is the
// first label for id_state 0 and the second for any other state. The inner join through app_spec
// leaves out a record whose id_doc_item has no request line.
QString TDataModule6::smenaSql(int shift)
{
    return QStringLiteral(
               "select smena.id, smena.data, smena.smena, smena.i_id, smena.o_id, smena.w_id, smena.cena, "
               "person.s_caption as fio, ii1.marka, ot.s_caption as vid_oper, (SELECT (CASE id_state WHEN 0 THEN "
               "'Готовая продукция' ELSE 'Заготовки' END)) as nmn, o.id as id_1, smena.kol_vo, smena.brak, "
               "round((kol_vo::numeric-brak::numeric)*smena.cena::numeric, 2) as summa, smena.prize, time, smena.ok, "
               "date(vvod) as vvod, smena.id_doc, smena.id_doc_item, smena.f_gds_qty_use, smena.id_gds_use, "
               "smena.id_cons_use, ii.marka as s_caption_color from cmn_contractor.person person, "
               "cmn_inventory_items.inventory_items ii1, mnf_operation.operation o, accounts_dep.smena, "
               "mnf_operation.operation_type ot, mnf_app.app_spec as2, cmn_inventory_items.inventory_items ii where "
               "smena.i_id=ii1.id and smena.o_id=o.id and ii.id = as2.id_ral and as2.id_ii = ii1.id and "
               "as2.id=smena.id_doc_item and o.id_type=ot.id and smena.smena=")
        + QString::number(shift)
        + QStringLiteral(" and smena.data=:data and ok!=:OK and smena.w_id= person.id order by ii1.marka, fio,"
                         "ot.s_caption, o.id");
}

// Sets DataModule6 before anything else, so the global points at this module while it is being
// built.
TDataModule6::TDataModule6(QObject *parent, bool connect, const QString &connectionString) : QObject(parent)
{
    setObjectName(QStringLiteral("DataModule6"));
    DataModule6 = this;
    // The connection is created without a parent, so the destructor and the failure path must
    // delete it themselves.
    ADO_DB = new zdb::Connection();
    ADO_DB->setConnectionString(connectionString);

    // Each dataset is parented to the module, gets its object name and SQL text, and stays closed
    // until a screen opens it.
    auto query = [this](const char *name, const QString &sql) {
        auto *q = new zdb::Query(this);
        q->setObjectName(QString::fromLatin1(name));
        q->setSql(sql);
        return q;
    };
    cmd_all = new zdb::Command(this);
    cmd_all->setObjectName(QStringLiteral("cmd_all"));
    // Empty SQL: screens set their own text before each use.
    Control = query("Control", QString());

    // A table dataset bound by name to cmn_msm.msm rather than to SQL text.
    msm = new zdb::Table(this);
    msm->setObjectName(QStringLiteral("msm"));
    msm->setTableName(QStringLiteral("cmn_msm.msm"));

    // One user by login name, parameter s_name.
    user = query("user", QStringLiteral("select * from adm_user.users u where s_name = :s_name"));
    workers = query("workers", QStringLiteral(
        "SELECT person.s_caption, s_second_name, s_first_name, s_third_name, b_employee, person.id, staff.s_caption "
        "s_staffpos, staff.id staff_id, dep.s_caption s_department, dep.id dep_id , roles.s_caption s_role, roles.id "
        "role_id FROM hrms_staffpos.staffpos staff, cmn_contractor.person person, cmn_department.department dep, "
        "adm_role.roles roles where person.b_employee = true and staff.id=person.id_staffpos and "
        "dep.id=person.id_department and roles.id = person.id_role order by s_caption"));
    department = query("department", QStringLiteral(
        "select d.*, d1.s_caption s_parent from cmn_department.department d, cmn_department.v_department d1 where "
        "d.id_parent = d1.id order by s_caption;"));
    staffpos = query("staffpos", QStringLiteral(
        "SELECT s.*, d.s_caption s_dep FROM hrms_staffpos.staffpos s, cmn_department.department d where "
        "d.id=s.id_department order by s.s_caption"));
    // yesno is '+' for an active role and '-' otherwise.
    role = query("role", QStringLiteral(
        "select *, case when b_active then '+' else '-' end as yesno from adm_role.roles order by s_caption"));
    jur_person = query("jur_person", jurPersonSql());
    nomenclature = query("nomenclature", QStringLiteral(
        "select n.*, d.s_caption s_department from cmn_inventory_items.nomenclature n, cmn_department.department d "
        "where d.id=n.id_department order by s_caption"));
    inventory_items = query("inventory_items", inventoryItemsSql());
    operation_type = query("operation_type", QStringLiteral(
        "select * from mnf_operation.operation_type order by s_caption"));
    // Operations of one process technology (parameter id_proc_tech), in their orderby sequence.
    operation = query("operation", QStringLiteral(
        "select distinct o.*, ot.s_caption s_type, ii.marka, os.s_caption s_state from mnf_operation.operation o, "
        "mnf_operation.operation_type ot, cmn_inventory_items.inventory_items ii, mnf_operation.operation_state os "
        "where ii.id=o.id_inventory_items and ot.id = o.id_type and o.id_proc_tech = :id_proc_tech and os.id = "
        "o.id_state order by orderby"));
    // full_price sums the operation prices of each technology and is 0 when it has no operations,
    // because of the outer join.
    proc_tech = query("proc_tech", QStringLiteral(
        "select (case when sum(o.price) is null then 0 else sum(o.price) end) as full_price, pt.id, pt.s_caption, "
        "ii.marka as s_ii, pt.id_inventory_items, pt.id_gds, ii2.marka s_gds from mnf_proc_tech.proc_tech pt left "
        "outer join mnf_operation.operation o on pt.id = o.id_proc_tech left join cmn_inventory_items.inventory_items "
        "ii on ii.id = pt.id_inventory_items left join cmn_inventory_items.inventory_items ii2 on ii2.id = pt.id_gds "
        "group by pt.id, ii.marka, ii2.marka order by s_ii"));
    // balance is count minus reserve; only departments of type 1 or 2 are listed.
    stock = query("stock", QStringLiteral(
        "select s.*, (s.count-s.reserve) as balance, ii.marka as ii_caption, d.s_caption d_caption from "
        "stk_stocks.stock s, cmn_inventory_items.inventory_items ii, cmn_department.department d where s.id_ii = "
        "ii.id and s.id_stock =d.id and (d.\"type\" =2 or d.\"type\" =1)"));
    // Purchase receipt orders only: they go to a raw-material warehouse, while a
    // finished-goods receipt (from a workshop) goes to a finished-goods or blanks one.
    stock_in = query("stock_in", QStringLiteral(
        "select si.*, jp.s_full_caption as jp_caption, d.s_caption as dep_caption, (select count(si2.id) from "
        "stk_stocks.spec_in si2 where si2.accept = false and si.id=si2.id_stock_in) as cnt_accept from "
        "stk_stocks.stock_in si, cmn_contractor.jur_person jp, cmn_department.department d where si.id_jur_pers = "
        "jp.id and si.id_department = d.id and d.\"type\" =2 group by si.id, jp.s_full_caption, d.s_caption order "
        "by si.date_in desc, si.id"));
    // all_price_gds is price times cnt_gds cast to t_money; unaccepted lines sort first.
    spec_out = query("spec_out", QStringLiteral(
        "SELECT ii.marka, ii.id as ii_id, ii.id_nom, d.s_caption , id_stock_out, id_stock, cnt_gds, d_datetime, "
        "so.accept, so.id, so.id_app_doc, m.s_identification as msm_caption, as2.id_ral, case when so.accept then "
        "'Да' else 'Нет' end as yesno, id_app_spec, ii.ral_cons, so.price, so.price*so.cnt_gds::t_money as "
        "all_price_gds FROM stk_stocks.spec_out so, cmn_inventory_items.inventory_items ii, cmn_msm.msm m, "
        "cmn_department.department d, mnf_app.app_spec as2 where ii.id = so.id_gds and ii.id_msm = m.id and d.id = "
        "so.id_stock and as2.id=id_app_spec order by so.accept, id_app_spec, ii.marka"));

    // s_state labels state 0 and state 1 and is empty for any other. Only documents with
    // id_app_doc 0 are listed, newest first.
    app_doc = query("app_doc", QStringLiteral(
        "SELECT ad.*, jp.s_full_caption s_jp_caption, p.s_caption s_person_caption, jp.id as id_jp, case when "
        "ad.state=0 then 'Оформление' when ad.state=1 then 'Отгружено' else '' end as s_state FROM mnf_app.app_doc "
        "ad, cmn_contractor.jur_person jp, cmn_contractor.person p where ad.id_jur_person = jp.id and ad.id_person = "
        "p.id and ad.id_app_doc =0 order by d_date DESC"));
    app_spec = query("app_spec", QStringLiteral(
        "select * from mnf_app.v_app_spec where id_ii = :ii_id1 and id_ii = :ii_id2 order by accept, id_app_doc, id"));
    app_spec->setFilterText(QStringLiteral("cnt_done>0"));
    Smena1 = query("Smena1", smenaSql(1));
    Smena2 = query("Smena2", smenaSql(2));
    Smena3 = query("Smena3", smenaSql(3));
    Smena4 = query("Smena4", smenaSql(4));
    H_Tabel_1 = query("H_Tabel_1", hTabelSql(1));
    H_Tabel_2 = query("H_Tabel_2", hTabelSql(2));
    H_Tabel_3 = query("H_Tabel_3", hTabelSql(3));
    // The login sets it again; "ta" hides no record.
    for (zdb::Query *q : {Smena1, Smena2, Smena3, Smena4})
        q->setParam(QStringLiteral("OK"), QStringLiteral("ta"));

    // An empty connection string leaves the module unconnected even when connect is true.
    if (connect && !connectionString.isEmpty()) {
        try {
            ADO_DB->open();
        } catch (...) {
            // Nothing of a module that could not connect stays behind.
            delete ADO_DB;
            DataModule6 = nullptr;
            // The children already built are freed by the QObject base destructor, which runs when
            // the constructor throws.
            throw;
        }
    }
}

TDataModule6::~TDataModule6()
{
    // Datasets are children and go first; the connection is closed last.
    qDeleteAll(findChildren<QObject *>(QString(), Qt::FindDirectChildrenOnly));
    delete ADO_DB;
    // Clears the global only when it still points at this module, so a newer module's pointer is
    // kept.
    if (DataModule6 == this)
        DataModule6 = nullptr;
}

// Delegates to the free NormalizeNumber with this module's db_delim, which versiongate::check
// refreshes on each check.
QString TDataModule6::NormalizeNumber(const QString &text) const { return ::NormalizeNumber(text, db_delim); }
