/*
 * Describes how the change history shows its tables. A fixed catalogue gives each known table a
 * caption, and each of its columns a caption, a display kind (Shown) and a technical flag. tables,
 * tableCaption, field and columnOrder answer from that catalogue, with fallbacks for tables and
 * columns it lacks. Names first collects the ids, receipts and logins to name through want,
 * wantRecord and wantLogin, fetches them all in read, and then answers name, who and the receipt's
 * warehouse. Callers therefore register values, call read, and only then format them with shown,
 * which picks the text by the column's kind.
 */
#include "forms/history/fields.h"
#include "data/dataset.h"
#include "ui/numberedit.h"
#include "data/schema/statuses.h"
#include "data/sqltext.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>

namespace history {

namespace {

using S = Shown;

// A column entry: with two values, such as {"smena", "Смена"}, it is Plain and not technical.
struct Col {
    const char *column;
    const char *caption;
    Shown shown = S::Plain;
    bool technical = false;
};

// A table entry: its schema-qualified name, its caption and its columns.
struct Tbl {
    const char *name;
    const char *caption;
    QVector<Col> columns;
};

// Every table of the history with its columns, in the order they are listed.
const QVector<Tbl> &catalogue()
{
    // Built once on first use. Each table's column order here is the order columnOrder returns.
    static const QVector<Tbl> c{
        {"accounts_dep.smena", "Запись о работе",
         {{"data", "Дата", S::Date}, {"smena", "Смена"}, {"w_id", "Работник", S::Person},
          {"i_id", "Изделие", S::Item}, {"o_id", "Операция", S::Operation}, {"color", "Цвет", S::Item},
          {"time", "Часы", S::Number}, {"kol_vo", "Кол-во", S::Number}, {"brak", "Брак", S::Number},
          {"cena", "Расценка", S::Number}, {"prize", "Премия (%)", S::Number}, {"ok", "Принята"},
          {"vvod", "Заведена", S::DateTime}, {"id_doc", "Заявка", S::Request},
          {"id_doc_item", "Строка заявки", S::Plain, true}, {"id_gds_use", "Материал", S::Item, true},
          {"f_gds_qty_use", "Расход материала", S::Number, true}, {"id_cons_use", "Расход", S::Plain, true}}},
        {"accounts_dep.smena_gds_use", "Материал работы",
         {{"id_smena", "Запись о работе"}, {"id_gds_use", "Материал", S::Item}, {"f_qty_use", "Кол-во", S::Number},
          {"id_cons_use", "Расход", S::Plain, true}}},
        {"accounts_dep.smena_write_off", "Списание по работе",
         {{"id_smena", "Запись о работе"}, {"id_stock_row", "Строка склада"}, {"cnt", "Списано", S::Number},
          {"reserve", "Из резерва", S::Number}}},
        {"accounts_dep.fatigue", "Повременная работа",
         {{"d_date", "Дата", S::Date}, {"id_p", "Работник", S::Person}, {"id_o", "Вид работ", S::TimeWorkKind},
          {"id_nom", "Номенклатура", S::NomClass}, {"cnt", "Часы", S::Number}, {"price", "Цена часа", S::Number},
          {"i_holiday", "Выходной", S::Flag}, {"i_night", "Ночь", S::Flag}, {"i_smena", "Смена"},
          {"i_mnth", "Месяц", S::Plain, true}, {"i_year", "Год", S::Plain, true}}},
        {"accounts_dep.norm", "Часовая ставка",
         {{"o_id", "Вид работ"}, {"price", "Ставка", S::Number}, {"norma", "Норма"}, {"prize", "Премия"}}},
        {"mnf_app.app_doc", "Заявка в производство",
         {{"d_date", "Дата", S::DateTime}, {"id_jur_person", "Заказчик", S::JurPerson},
          {"id_person", "Ответственный", S::Person}, {"d_mnf", "Срок производства", S::Date},
          {"d_out", "Срок отгрузки", S::Date}, {"state", "Состояние", S::HeaderState},
          {"id_app_doc", "По заявке", S::Request}, {"id_app_spec", "По строке заявки"}, {"m_id", "m_id", S::Plain, true}}},
        {"mnf_app.app_spec", "Строка заявки",
         {{"id_app_doc", "Заявка", S::Request}, {"id_ii", "Изделие", S::Item}, {"id_ral", "Цвет", S::Item},
          {"id_gds", "Материал", S::Item}, {"cnt", "Кол-во", S::Number}, {"done", "Сделано", S::Number},
          {"state", "Состояние", S::LineState}, {"price", "Цена", S::Number},
          {"cost_price", "Себестоимость", S::Number}, {"job_price", "Стоимость работ", S::Number},
          {"gds_price", "Стоимость материала", S::Number}, {"master_id", "Мастер", S::Person},
          {"accept", "Принята", S::Bool}, {"accept_stock", "Приёмка на склад"},
          {"id_stock_in", "Приходный ордер"}, {"id_stock_in_mark", "Отмечена в приходе"}}},
        {"mnf_app.app_spec_ship", "Отгрузка по заявке",
         {{"id_app_doc", "Заявка", S::Request}, {"id_ii", "Изделие", S::Item}, {"id_ral", "Цвет", S::Item},
          {"cnt", "Кол-во", S::Number}, {"shipped", "Отгружено", S::Number}}},
        {"mnf_proc_tech.tp_operation", "Операция маршрута",
         {{"app_spec_id", "Строка заявки"}, {"operation_id", "Операция", S::Operation},
          {"tp_id", "Техпроцесс", S::ProcTech}, {"cnt", "Кол-во", S::Number}, {"done", "Сделано", S::Number},
          {"orderby", "Порядок"}}},
        {"stk_stocks.stock", "Остаток на складе",
         {{"id_stock", "Склад", S::Department}, {"id_ii", "ТМЦ", S::Item}, {"id_ral", "Цвет", S::Item},
          {"count", "Остаток", S::Number}, {"reserve", "Резерв", S::Number}, {"price", "Цена", S::Number},
          {"gds_price", "Стоимость материала", S::Number}, {"job_price", "Стоимость работ", S::Number},
          {"ral_price", "Стоимость краски", S::Number}, {"id_app_doc", "Заявка", S::Request, true},
          {"id_app_spec", "Строка заявки", S::Plain, true}}},
        {"stk_stocks.stock_in", "Приходный ордер",
         {{"date_in", "Дата прихода", S::Date}, {"id_department", "Склад", S::Department},
          {"id_jur_pers", "Откуда", S::Source}, {"id_accomp_doc", "Сопроводительный документ"},
          {"d_datetime", "Заведён", S::DateTime}}},
        {"stk_stocks.spec_in", "Строка прихода",
         {{"id_stock_in", "Приходный ордер"}, {"id_gds", "ТМЦ", S::Item}, {"cnt_gds", "Кол-во", S::Number},
          {"id_msm", "Ед. изм.", S::Msm}, {"price", "Цена", S::Number}, {"nds", "НДС", S::Number},
          {"accept", "Принята", S::Bool}, {"d_datetime", "Дата", S::Date},
          {"id_app_spec", "Строка заявки"}, {"id_purchase_spec", "Строка закупки"}}},
        {"stk_stocks.stock_out", "Документ отгрузки",
         {{"date_out", "Дата отгрузки", S::Date}, {"id_jur_pers", "Получатель", S::JurPerson},
          {"id_person", "Ответственный", S::Person}, {"id_department", "Склад", S::Department},
          {"id_accomp_doc", "Документ"}, {"state", "Состояние", S::ShipmentState},
          {"d_datetime", "Заведён", S::DateTime}}},
        {"stk_stocks.spec_out", "Строка выдачи, отгрузки",
         {{"id_stock_out", "Документ отгрузки"}, {"id_gds", "ТМЦ", S::Item}, {"id_ral", "Цвет", S::Item},
          {"id_stock", "Склад", S::Department}, {"cnt_gds", "Кол-во", S::Number}, {"price", "Цена", S::Number},
          {"id_app_doc", "Заявка", S::Request}, {"id_app_spec", "Строка заявки"}, {"accept", "Выдана", S::Bool},
          {"so_state", "Состояние", S::ShipmentState}, {"d_datetime", "Дата", S::DateTime}}},
        {"stk_purchase.purchase_doc", "Заявка на закупку",
         {{"d_date", "Дата", S::DateTime}, {"id_jur_person", "Поставщик", S::JurPerson},
          {"id_person", "Ответственный", S::Person}, {"d_in", "Срок поступления", S::Date},
          {"state", "Состояние", S::PurchaseState}, {"id_app_doc", "По заявке", S::Request},
          {"id_app_spec", "По строке заявки"}, {"is_ai", "Составлена программой", S::Flag}}},
        {"stk_purchase.purchase_spec", "Строка закупки",
         {{"id_purchase_doc", "Заявка на закупку"}, {"id_gds", "ТМЦ", S::Item}, {"cnt", "Кол-во", S::Number},
          {"cnt_need", "Потребность", S::Number}, {"gds_price", "Цена", S::Number},
          {"state", "Состояние", S::PurchaseLineState}, {"accept", "Принята", S::Bool},
          {"id_app_spec", "Строка заявки"}, {"id_item", "id_item", S::Plain, true}}},
        {"cmn_inventory_items.inventory_items", "ТМЦ",
         {{"marka", "Марка"}, {"id_nom", "Вид номенклатуры", S::Nomenclature}, {"id_type", "Тип", S::ItemType},
          {"id_msm", "Ед. изм.", S::Msm}, {"massa", "Расход материала", S::Number},
          {"massa_kg", "Масса, кг", S::Number}, {"width", "Ширина", S::Number}, {"thick", "Толщина", S::Number},
          {"ral", "Окрашивается", S::Bool}, {"ral_cons", "Расход краски", S::Number},
          {"cost_price", "Себестоимость", S::Number}}},
        {"cmn_gds_and_srv.gds_attr", "Расход краски ТМЦ",
         {{"i_id", "ТМЦ", S::Item}, {"f_color_qty", "Расход краски", S::Number}}},
        {"cmn_inventory_items.nomenclature", "Вид номенклатуры",
         {{"s_caption", "Наименование"}, {"nom", "Код"}, {"id_department", "Подразделение", S::Department}}},
        {"cmn_inventory_items.ii_type", "Тип ТМЦ", {{"s_caption", "Наименование"}}},
        {"cmn_msm.msm", "Единица измерения",
         {{"s_caption", "Наименование"}, {"s_identification", "Обозначение"}, {"s_code", "Код ОКЕИ"},
          {"n_round", "Знаков после запятой"}}},
        {"mnf_proc_tech.proc_tech", "Техпроцесс",
         {{"s_caption", "Наименование"}, {"id_inventory_items", "Изделие", S::Item}, {"id_gds", "Материал", S::Item}}},
        {"mnf_operation.operation", "Операция техпроцесса",
         {{"id_proc_tech", "Техпроцесс", S::ProcTech}, {"id_type", "Вид работ", S::OperationType},
          {"id_state", "Результат", S::OperationState}, {"id_inventory_items", "ТМЦ", S::Item},
          {"price", "Расценка", S::Number}, {"orderby", "Порядок"}, {"id_gds_from", "Из чего", S::Item},
          {"id_gds_to", "Во что", S::Item}, {"f_qty_from", "Расход", S::Number}}},
        {"mnf_operation.operation_type", "Вид работ",
         {{"s_caption", "Наименование"}, {"s_description", "Описание"}}},
        {"mnf_operation.operation_state", "Результат операции", {{"s_caption", "Наименование"}}},
        {"cmn_department.department", "Подразделение",
         {{"s_caption", "Наименование"}, {"id_parent", "Входит в", S::Department}, {"s_type", "Тип"},
          {"s_description", "Описание"}, {"type", "Код типа", S::Plain, true}}},
        {"hrms_staffpos.staffpos", "Должность",
         {{"s_caption", "Наименование"}, {"id_department", "Подразделение", S::Department},
          {"d_begin", "Начало", S::Date}, {"d_end", "Окончание", S::Date}, {"s_description", "Описание"}}},
        {"adm_role.roles", "Роль",
         {{"s_caption", "Наименование"}, {"s_name", "Имя"}, {"b_active", "Действует", S::Bool},
          {"d_begin", "Начало", S::Date}, {"d_end", "Окончание", S::Date}}},
        {"cmn_contractor.person", "Сотрудник",
         {{"s_caption", "ФИО"}, {"s_second_name", "Фамилия"}, {"s_first_name", "Имя"},
          {"s_third_name", "Отчество"}, {"id_department", "Подразделение", S::Department},
          {"id_staffpos", "Должность", S::Staffpos}, {"id_role", "Роль", S::Role},
          {"b_employee", "Работает", S::Bool}, {"s_code", "Код"}}},
        {"adm_user.users", "Пользователь",
         {{"s_name", "Логин"}, {"s_caption", "ФИО"}, {"id_person", "Сотрудник", S::Person},
          {"b_active", "Действует", S::Bool}, {"d_registered", "Зарегистрирован", S::Date},
          {"d_closed", "Закрыт", S::Date}}},
        {"cmn_contractor.jur_person", "Контрагент",
         {{"s_caption", "Наименование"}, {"s_full_caption", "Полное наименование"}, {"s_inn", "ИНН"},
          {"s_ogrn", "ОГРН"}}},
    };
    return c;
}

const Tbl *tableOf(const QString &table)
{
    // Built once from the catalogue's own entries. The pointers stay valid because the static
    // vector never changes after it is built. An unknown table gives nullptr through value().
    static const QHash<QString, const Tbl *> index = [] {
        QHash<QString, const Tbl *> h;
        for (const Tbl &t : catalogue())
            h.insert(QString::fromUtf8(t.name), &t);
        return h;
    }();
    return index.value(table);
}

// Where the names of one kind of record are, as (id, name) of a table; a
// department with its kind too.
QString namesSql(Shown kind)
{
    // Each statement yields the id and then the name; Department adds type as a third column.
    // read() relies on that shape when it names the columns n(id, name) or n(id, name, type).
    // Kinds not listed give an empty string, and want() skips them.
    switch (kind) {
    case S::Person: return QStringLiteral("select id, s_caption from cmn_contractor.person");
    case S::Item: return QStringLiteral("select id, marka from cmn_inventory_items.inventory_items");
    case S::Department: return QStringLiteral("select id, s_caption, type from cmn_department.department");
    case S::JurPerson: return QStringLiteral("select id, s_caption from cmn_contractor.jur_person");
    case S::Operation:
        // An operation is named by its type's caption. The left join keeps an operation without a
        // type, and coalesce gives it ''.
        return QStringLiteral("select o.id, coalesce(ot.s_caption, '') from mnf_operation.operation o "
                              "left join mnf_operation.operation_type ot on ot.id = o.id_type");
    case S::OperationType: return QStringLiteral("select id, s_caption from mnf_operation.operation_type");
    case S::OperationState: return QStringLiteral("select id, s_caption from mnf_operation.operation_state");
    case S::ProcTech: return QStringLiteral("select id, s_caption from mnf_proc_tech.proc_tech");
    case S::Msm: return QStringLiteral("select id, s_identification from cmn_msm.msm");
    case S::Nomenclature: return QStringLiteral("select id, s_caption from cmn_inventory_items.nomenclature");
    case S::ItemType: return QStringLiteral("select id, s_caption from cmn_inventory_items.ii_type");
    case S::Staffpos: return QStringLiteral("select id, s_caption from hrms_staffpos.staffpos");
    case S::Role: return QStringLiteral("select id, s_caption from adm_role.roles");
    case S::NomClass: return QStringLiteral("select id, s_caption from cmn_classifier.item");
    case S::TimeWorkKind: return QStringLiteral("select id, vid from accounts_dep.vid_oper");
    default: return QString();
    }
}

// A JSON number is truncated to qint64; a string is trimmed and parsed, so " 42 " gives 42, while
// "4.2" and "" fail with 0. Bool, null, array and object values fail. *ok is set on every path.
qint64 idOf(const QJsonValue &v, bool *ok)
{
    *ok = true;
    if (v.isDouble())
        return qint64(v.toDouble());
    if (v.isString()) {
        const qint64 n = v.toString().trimmed().toLongLong(ok);
        return *ok ? n : 0;
    }
    *ok = false;
    return 0;
}

// A number as the database wrote it into the history, without its padding zeros.
QString numberText(const QJsonValue &v)
{
    // A JSON number is printed with six decimals, so 2.5 gives "2.500000" for ui::shownNumber; a
    // string is only trimmed.
    if (v.isDouble())
        return QString::number(v.toDouble(), 'f', 6);
    return v.toString().trimmed();
}

} // namespace

const QVector<Table> &tables()
{
    // Built once, in catalogue order, as (name, caption) pairs.
    static const QVector<Table> t = [] {
        QVector<Table> out;
        for (const Tbl &c : catalogue())
            out.append({QString::fromUtf8(c.name), QString::fromUtf8(c.caption)});
        return out;
    }();
    return t;
}

QString tableCaption(const QString &table)
{
    const Tbl *t = tableOf(table);
    // An unknown table is shown by its own name.
    return t ? QString::fromUtf8(t->caption) : table;
}

Field field(const QString &table, const QString &column)
{
    if (const Tbl *t = tableOf(table))
        for (const Col &c : t->columns)
            if (column == QLatin1String(c.column))
                return {QString::fromUtf8(c.caption), c.shown, c.technical};
    // An unknown table or column is shown by the column's name as Plain, and counts as technical
    // only when the column is "id".
    return {column, Shown::Plain, column == QLatin1String("id")};
}

QStringList columnOrder(const QString &table)
{
    // Empty for a table the catalogue lacks.
    QStringList out;
    if (const Tbl *t = tableOf(table))
        for (const Col &c : t->columns)
            out << QString::fromLatin1(c.column);
    return out;
}

QString opCaption(const QString &op)
{
    if (op == QLatin1String("I"))
        return QStringLiteral("Добавлена");
    if (op == QLatin1String("U"))
        return QStringLiteral("Изменена");
    if (op == QLatin1String("D"))
        return QStringLiteral("Удалена");
    if (op == QLatin1String("T"))
        return QStringLiteral("Очищена вся таблица");
    // Any other operation code is shown as it is.
    return op;
}

void Names::want(Shown kind, const QJsonValue &value)
{
    if (kind == S::Source) {
        // A source id can be either a department or a contractor, so both names are fetched; shown
        // picks one by the receiving warehouse's type.
        want(S::Department, value);
        want(S::JurPerson, value);
        return;
    }
    // A kind with no names statement is not collected.
    if (namesSql(kind).isEmpty())
        return;
    bool ok = false;
    const qint64 id = idOf(value, &ok);
    // An id of 0, an unparsable id or one already fetched is not asked for.
    if (ok && id != 0 && !m_names.value(int(kind)).contains(id))
        m_wanted[int(kind)].insert(id);
}

void Names::wantRecord(const QString &table, qint64 id, const QJsonObject &values)
{
    // Only receipt orders need their warehouse, which the Source column depends on.
    if (table != QLatin1String("stk_stocks.stock_in"))
        return;
    // The record carries its warehouse, so only that department is wanted. Otherwise, from a
    // positive receipt id, read() looks the warehouse up.
    if (values.contains(QStringLiteral("id_department")))
        want(S::Department, values.value(QStringLiteral("id_department")));
    else if (id > 0 && !m_receipts.contains(id))
        m_wantedReceipts.insert(id);
}

void Names::wantLogin(const QString &login)
{
    // An empty login or one already fetched is not asked for.
    if (!login.isEmpty() && !m_logins.contains(login))
        m_wantedLogins.insert(login);
}

void Names::read()
{
    QSqlDatabase db = QSqlDatabase::database();
    // Runs first and on its own, because the warehouses it finds become departments wanted by the
    // union statement below.
    if (!m_wantedReceipts.isEmpty()) {
        QStringList ids;
        for (qint64 id : std::as_const(m_wantedReceipts))
            ids << sql::integer(id);
        const zdb::Result r = zdb::fetchAll(db, QStringLiteral("select id, id_department from stk_stocks.stock_in "
                                                               "where id in (")
                                                    + ids.join(QLatin1Char(',')) + QStringLiteral(")"));
        for (int i = 0; i < r.rowCount(); ++i) {
            m_receipts.insert(zdb::cellInteger(r.value(i, 0)), zdb::cellInteger(r.value(i, 1)));
            // Turned into a JSON number so want() treats it like any value from the history.
            want(S::Department, QJsonValue(double(zdb::cellInteger(r.value(i, 1)))));
        }
        m_wantedReceipts.clear();
    }
    // Every kind at once, and the people behind the logins: one statement.
    QStringList parts;
    // Kinds whose id set is empty add no part.
    for (auto it = m_wanted.cbegin(); it != m_wanted.cend(); ++it) {
        if (it.value().isEmpty())
            continue;
        QStringList ids;
        for (qint64 id : it.value())
            ids << sql::integer(id);
        const QString sql = namesSql(Shown(it.key()));
        const bool department = it.key() == int(S::Department);
        // All parts give the same four columns (kind number, id text, name text, department type
        // or null) so they can be joined with union all. For Person ids 3 and 9 the part reads:
        // select <kind>, n.id::text, n.name::text, null::integer from (select id, s_caption from
        // cmn_contractor.person) n(id, name) where n.id in (3,9).
        parts << QStringLiteral("select %1, n.id::text, n.name::text, %2 from (%3) n(id, name%4) where n.id in (%5)")
                     .arg(it.key())
                     .arg(department ? QStringLiteral("n.type::integer") : QStringLiteral("null::integer"), sql,
                          department ? QStringLiteral(", type") : QString(), ids.join(QLatin1Char(',')));
    }
    if (!m_wantedLogins.isEmpty()) {
        QStringList logins;
        for (const QString &l : std::as_const(m_wantedLogins))
            logins << sql::quoted(l);
        // Logins take kind -1, and the login is the key; sql::quoted writes each login into the
        // list.
        parts << QStringLiteral("select -1, s_name::text, s_caption::text, null::integer from adm_user.users "
                                "where s_name in (")
                + logins.join(QLatin1Char(',')) + QStringLiteral(")");
    }
    if (!parts.isEmpty()) {
        // One round trip for every kind and the logins.
        const zdb::Result r = zdb::fetchAll(db, parts.join(QStringLiteral(" union all ")));
        for (int i = 0; i < r.rowCount(); ++i) {
            const int kind = int(zdb::cellInteger(r.value(i, 0)));
            const QString key = zdb::cellString(r.value(i, 1));
            const QString name = zdb::cellString(r.value(i, 2)).trimmed();
            // The -1 rows are logins, mapped to the person's caption.
            if (kind < 0) {
                m_logins.insert(key, name);
                continue;
            }
            // Ids come back as text and are parsed back to numbers. An id the server did not
            // return is not stored, so a later read asks for it again.
            m_names[kind].insert(key.toLongLong(), name);
            if (kind == int(S::Department))
                m_departmentTypes.insert(key.toLongLong(), int(zdb::cellInteger(r.value(i, 3))));
        }
    }
    // Logins not found are stored as empty so they are not asked for again, and who() then shows
    // the login alone.
    for (const QString &l : std::as_const(m_wantedLogins))
        if (!m_logins.contains(l))
            m_logins.insert(l, QString());
    // The wants are cleared; what was fetched stays for later reads.
    m_wanted.clear();
    m_wantedLogins.clear();
}

QString Names::name(Shown kind, qint64 id) const
{
    // Empty for an id that was not fetched or has no row.
    return m_names.value(int(kind)).value(id);
}

QString Names::who(const QString &login) const
{
    const QString person = m_logins.value(login);
    // Person "N" behind login "u1" gives "N (u1)"; an unknown person gives "u1".
    return person.isEmpty() ? login : person + QStringLiteral(" (") + login + QStringLiteral(")");
}

QString shown(const Field &f, const QJsonValue &value, const Names &names, int decimals, const Record &record)
{
    // Null or undefined is shown as nothing. A JSON bool is shown as "да" or "нет" whatever the
    // column's kind, so the kinds below see only numbers and strings.
    if (value.isNull() || value.isUndefined())
        return QString();
    if (value.isBool())
        return value.toBool() ? QStringLiteral("да") : QStringLiteral("нет");
    bool ok = false;
    switch (f.shown) {
    case S::Plain:
        // Numbers go through numberText and ui::shownNumber; text is trimmed.
        return value.isDouble() ? ui::shownNumber(numberText(value)) : value.toString().trimmed();
    case S::Number: {
        if (decimals >= 0) {
            // With decimals 2, 3.14159 gives "3.14". An unparsable string reads as 0 and gives
            // "0.00".
            const double d = value.isDouble() ? value.toDouble() : value.toString().toDouble(&ok);
            return ui::localDecimal(QString::number(d, 'f', decimals));
        }
        return ui::shownNumber(numberText(value));
    }
    case S::Date: {
        // The first 10 characters are read as an ISO date and shown as dd.MM.yyyy. Text that does
        // not parse is shown unchanged.
        const QDate d = QDate::fromString(value.toString().left(10), Qt::ISODate);
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : value.toString();
    }
    case S::DateTime: {
        // The first 19 characters are read, so fractions and zone are cut off, and the result is
        // shown to the minute.
        const QDateTime d = QDateTime::fromString(value.toString().left(19), Qt::ISODate);
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : value.toString();
    }
    case S::Bool:
        // Reached only for a non-bool value, such as a string, which is shown as its text.
        return value.toString();
    case S::Flag: {
        const qint64 n = idOf(value, &ok);
        // 0 gives "нет" and any other number "да". An unparsable value is shown as its text.
        return !ok ? value.toString() : n != 0 ? QStringLiteral("да") : QStringLiteral("нет");
    }
    case S::Request: {
        const qint64 n = idOf(value, &ok);
        // A request number of 0 means none and is shown as nothing.
        return !ok ? value.toString() : n == 0 ? QString() : QString::number(n);
    }
    case S::Source: {
        // A workshop gives to a finished-goods (0) or blanks (1) warehouse,
        // a supplier to a raw-material one.
        const QJsonValue warehouse = record.values.value(QStringLiteral("id_department"));
        // The warehouse comes from the record's own values when present, otherwise from the
        // receipts read() looked up by record id.
        const qint64 to = warehouse.isUndefined() ? names.receiptWarehouse(record.id) : idOf(warehouse, &ok);
        const int type = names.departmentType(to);
        const qint64 id = idOf(value, &ok);
        // An id of 0 shows nothing; an unparsable value is shown as its text.
        if (!ok || id == 0)
            return ok ? QString() : value.toString();
        const QString n = names.name(type == 0 || type == 1 ? S::Department : S::JurPerson, id);
        // Type 0 or 1 names a department and any other type a contractor. A negative type, or a
        // missing name, gives the number: id 12 gives "№12".
        return type < 0 || n.isEmpty() ? QStringLiteral("№") + QString::number(id) : n;
    }
    // The state captions get the parsed number; an unparsable value passes 0.
    case S::LineState: return status::lineCaption(int(idOf(value, &ok)));
    case S::HeaderState: return status::headerCaption(int(idOf(value, &ok)));
    case S::ShipmentState: return status::shipmentCaption(int(idOf(value, &ok)));
    case S::PurchaseState: return status::purchaseCaption(int(idOf(value, &ok)));
    case S::PurchaseLineState: return status::purchaseLineCaption(int(idOf(value, &ok)));
    default: {
        const qint64 id = idOf(value, &ok);
        // Named kinds: an unparsable value is shown as its text, and 0 as nothing.
        if (!ok)
            return value.toString();
        if (id == 0)
            return QString();
        const QString n = names.name(f.shown, id);
        // A record deleted since is named by its number.
        return n.isEmpty() ? QStringLiteral("№") + QString::number(id) : n;
    }
    }
}

} // namespace history
