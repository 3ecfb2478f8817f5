/*
 * Writes the demo plant's reference rows straight into the test database: departments, posts and
 * people, companies, items and their paint attributes, operation kinds, routes and operations.
 * Each helper builds one insert with QString::arg, formatting strings through text and numbers
 * through num, and returns the id the row is known by so that callers can pass it to later
 * helpers. Rows refer to each other by fixed ids, so order matters. worker always points at post 1
 * and role 1, so post comes first. bracketOperations uses route 301 and kinds 1 to 3, so those
 * rows must already exist.
 */
#include "tests/support/plant/reference.h"
#include "data/dataset.h"

namespace plant {

QString text(const QString &value)
{
    // Only a null QString becomes SQL null. An empty but non-null string still goes through
    // zdb::literal and is written as a quoted literal.
    return value.isNull() ? QStringLiteral("null") : zdb::literal(value);
}

QString num(double value)
{
    // Fifteen significant digits keep values exact where the default six would not. For example,
    // 1234567.5 stays 1234567.5 instead of becoming 1.23457e+06. QString::number ignores the
    // locale, so the decimal point is always a dot.
    return QString::number(value, 'g', 15);
}

int department(const TestDb &t, int id, const QString &caption, int type)
{
    // An id of 0 writes default, so the column's sequence picks the id. The returning clause hands
    // back the id in both cases, which sampleDepartments relies on when it passes 0.
    return t.scalar(QStringLiteral("insert into cmn_department.department(id, s_caption, type) values (%1, %2, %3) "
                                   "returning id")
                        .arg(id ? QString::number(id) : QStringLiteral("default")).arg(text(caption)).arg(type))
        .toInt();
}

void sampleDepartments(const TestDb &t, const QStringList &shops)
{
    // The shops are inserted before the two stores, so they take the lower sequence ids in the
    // order given.
    for (const QString &caption : shops)
        shop(t, 0, caption);
    rawStore(t, 0, QStringLiteral("Склад"));
    rawStore(t, 0, QStringLiteral("Склад 'Север'"));
}

void post(const TestDb &t, int department, const QString &caption, const QString &role)
{
    // The post and the role both get id 1, the fixed ids that worker writes into each person.
    t.exec(QStringLiteral("insert into hrms_staffpos.staffpos(id, id_department, s_caption) values (1, %1, %2);"
                          "insert into adm_role.roles(id, s_caption) values (1, %3)")
               .arg(department).arg(text(caption), text(role)));
}

int worker(const TestDb &t, int id, const QString &name, int department, const QString &code)
{
    // An empty code is turned into a null QString so text writes null instead of an empty literal.
    // person, below, passes its code through unchanged.
    t.exec(QStringLiteral("insert into cmn_contractor.person(id, s_caption, b_employee, id_staffpos, id_department, "
                          "id_role, s_code) values (%1, %2, true, 1, %3, 1, %4)")
               .arg(id).arg(text(name)).arg(department).arg(text(code.isEmpty() ? QString() : code)));
    return id;
}

int person(const TestDb &t, int id, const QString &name, const QString &code)
{
    t.exec(QStringLiteral("insert into cmn_contractor.person(id, s_caption, s_code) values (%1, %2, %3)")
               .arg(id).arg(text(name), text(code)));
    return id;
}

void crew(const TestDb &t, int department, bool numbered)
{
    // Workers get ids 11, 12 and 13. When numbered is set, their codes are "11", "12" and "13";
    // otherwise the code is null.
    const QStringList names{QStringLiteral("Петров Пётр"), QStringLiteral("Сидоров Семён"), QStringLiteral("Козлов Кирилл")};
    for (int i = 0; i < names.size(); ++i)
        worker(t, 11 + i, names[i], department, numbered ? QString::number(11 + i) : QString());
}

int company(const TestDb &t, int id, const QString &caption, const QString &fullCaption)
{
    t.exec(QStringLiteral("insert into cmn_contractor.jur_person(id, s_caption, s_full_caption) values (%1, %2, %3)")
               .arg(id).arg(text(caption), text(fullCaption)));
    return id;
}

int item(const TestDb &t, const Item &i)
{
    // The painted flag is written as a true or false literal. The mass, paint consumption and cost
    // go through num.
    t.exec(QStringLiteral("insert into cmn_inventory_items.inventory_items(id, marka, id_type, id_nom, id_msm, massa, "
                          "ral, ral_cons, cost_price) values (%1, %2, %3, %4, %5, %6, %7, %8, %9)")
               .arg(i.id).arg(text(i.marka)).arg(i.type).arg(i.nom).arg(i.msm).arg(num(i.massa))
               .arg(i.ral ? QStringLiteral("true") : QStringLiteral("false")).arg(num(i.ralCons), num(i.cost)));
    return i.id;
}

int sheet(const TestDb &t)
{
    // The aggregate fills Item in declaration order: id, marka, type, nom, msm, massa, ral,
    // ralCons, cost. Here that is a type 0 material, unpainted, with no mass and a cost of 50.
    return item(t, {201, QStringLiteral("Лист 2 мм"), 0, 1, 1, 0, false, 0, 50});
}

int paint(const TestDb &t, int id, const QString &marka)
{
    return item(t, {id, marka, 3, 3, 1, 0, false, 0, 400});
}

int bracket(const TestDb &t)
{
    return item(t, {203, QStringLiteral("Кронштейн К-1"), 1, 5, 4, 2.5, true, 0.2, 900});
}

int blank(const TestDb &t)
{
    return item(t, {207, QStringLiteral("Заготовка З-1"), 1, 2, 4, 1.2, false, 0, 70});
}

int shelf(const TestDb &t)
{
    return item(t, {208, QStringLiteral("Полка П-1"), 1, 5, 4, 1, true, 0.1, 500});
}

void paintPerPiece(const TestDb &t, int item, double kg)
{
    // This writes a row of its own in gds_attr, separate from the ral_cons that item writes. road
    // sets 0.2 here for the bracket, which item already gave 0.2 in ral_cons.
    t.exec(QStringLiteral("insert into cmn_gds_and_srv.gds_attr(i_id, f_color_qty) values (%1, %2)").arg(item).arg(num(kg)));
}

void operationKinds(const TestDb &t, const QStringList &captions)
{
    // Kind ids are positions plus one, so the first caption always gets id 1. Operations refer to
    // kinds by these ids, whatever the captions are.
    for (int i = 0; i < captions.size(); ++i)
        t.exec(QStringLiteral("insert into mnf_operation.operation_type(id, s_caption) values (%1, %2)")
                   .arg(i + 1).arg(text(captions[i])));
}

int route(const TestDb &t, int id, const QString &caption, int item, int material)
{
    t.exec(QStringLiteral("insert into mnf_proc_tech.proc_tech(id, s_caption, id_inventory_items, id_gds) "
                          "values (%1, %2, %3, %4)").arg(id).arg(text(caption)).arg(item).arg(material));
    return id;
}

int operation(const TestDb &t, const Operation &o)
{
    // As with department, an id of 0 lets the sequence choose, and the id is read back through
    // returning.
    return t.scalar(QStringLiteral("insert into mnf_operation.operation(id, id_proc_tech, id_type, id_state, "
                                   "id_inventory_items, price, orderby) values (%1, %2, %3, %4, %5, %6, %7) returning id")
                        .arg(o.id ? QString::number(o.id) : QStringLiteral("default"))
                        .arg(o.route).arg(o.kind).arg(o.state).arg(o.item).arg(num(o.price)).arg(o.order))
        .toInt();
}

void bracketOperations(const TestDb &t)
{
    // The fields are id, route, kind, state, item, price and order. Bending and painting have
    // state 1; packing has state 0.
    operation(t, {311, 301, 1, 1, 203, 8, 1});
    operation(t, {312, 301, 2, 1, 203, 6.5, 2});
    operation(t, {313, 301, 3, 0, 203, 1.2, 3});
}

int bracketRoute(const TestDb &t)
{
    // The route row is written before its operations, which refer to route 301.
    route(t, 301, QStringLiteral("Кронштейн К-1"), 203, 201);
    bracketOperations(t);
    return 301;
}

} // namespace plant
