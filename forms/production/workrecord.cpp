/*
 * Free functions behind the work record screen. sqlOf maps each List value to its named statement,
 * shown and pay format numbers for the boxes, and typedProblem checks the typed whole numbers.
 * allowExcess handles quantities above the need and depends on Form48 and its app_spec query,
 * which it reopens on the line and item before reserving. save and change build server function
 * calls by joining values converted by the sql helpers, and they read only the first row the
 * server returns.
 */
#include "forms/production/workrecord.h"
#include "data/columns.h"
#include "data/dataset.h"
#include "data/statements.h"
#include "data/sqltext.h"
#include "forms/production/Unit48.h"
#include "ui/numberedit.h"
#include "ui/screen.h"

#include <cmath>

const zdb::StatementFile Statements("workrecord");

QString workrecord::sqlOf(List list)
{
    switch (list) {
    case List::Products: return Statements("app_spec");
    case List::Lines: return Statements("app_doc_by_gds");
    case List::Operations: return Statements("tp_operation");
    case List::RecordLine: return Statements("v_mnf_requisition");
    case List::RecordRequest: return Statements("v_mnf_requisition_item");
    case List::Captions: return Statements("doc_item_caption");
    }
    // Reached only when list holds a value outside the enum; the result is then an empty
    // statement.
    return QString();
}

QString workrecord::shown(double v, int decimals)
{
    // Prices keep four places, as the record's column does.
    if (decimals == 4)
        v = std::round(v * 10000.0) / 10000.0;
    // For 2.5 with the default four decimals, shownNumber is handed "2.5000".
    return ui::shownNumber(QString::number(v, 'f', decimals));
}

QString workrecord::pay(const QString &quantity, const QString &defects, double rate, const QString &delimiter)
{
    // An empty quantity gives an empty pay.
    if (quantity.trimmed().isEmpty())
        return QString();
    try {
        // Quantity "10,5" with delimiter ",", defects "2" and rate 3 gives (10.5 - 2) * 3 = 25.5.
        // QString::toInt yields 0 for defects that are not a number, so only a bad quantity
        // reaches the catch.
        return shown((sql::toDouble(quantity.trimmed(), delimiter) - defects.trimmed().toInt()) * rate);
    } catch (const sql::BadValue &) {
        return QString();
    }
}

QString workrecord::typedProblem(const QString &defects, const QString &hours)
{
    QString problem;
    // Defects are checked first; hours are checked only when defects passed.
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
    // A quantity equal to the need passes without any question.
    if (qty <= need)
        return true;
    // With two or more open lines, the excess is refused outright.
    if (openLines >= 2) {
        ui::error(parent, QStringLiteral("Указано кол-во изделий больше требуемого и есть невыполненные заявки. "
                                         "Необходимо выполнить все заявки."));
        return false;
    }
    if (ui::message(parent, QStringLiteral("Внимание"),
                    QStringLiteral("Указано больше требуемого кол-во изделий, списать МТР со склада?"),
                    ui::Icon::Question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;
    // Form48's app_spec is reopened on the line, with the item in both ii_id1 and ii_id2, before
    // ReserveLine runs; a result of 0 stops the save.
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
    // Every value is written inline into the call; the quantity is converted with "." as its
    // delimiter.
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
    // The server's result r is not read.
    q.open();
}
