// The journal's "Принять" and "Принять ВСЕ": the server accepts each record
// on its locked rows (its material written off first); the records it could
// not accept are named in one message once the action has ended.
#include "forms/production/Unit45.h"
#include "data/dataset.h"
#include "data/statements.h"
#include "ui/action.h"
#include "ui/grid.h"

#include <QPushButton>

// Statement texts for this file, such as "smena_accept_row", come from the "journal_accept"
// statement file.
const zdb::StatementFile Statements("journal_accept");

namespace {

// Shown once when the server reports at least one record as changed or deleted (r = -2).
const QString Gone = QStringLiteral("Запись изменена или удалена другим пользователем. Список обновлён.");

} // namespace

void TForm45::accept(const QList<qint64> &ids)
{
    zdb::Query *q = current_journal();
    // Saved so that reopenJournal can return to the same row afterwards.
    const int row = q->recNo();
    int accepted = 0;
    int gone = 0;
    // One query object is reused for every id and is closed before each parameter change.
    zdb::Query smena_accept_row;
    smena_accept_row.setObjectName(QStringLiteral("smena_accept_row"));
    smena_accept_row.setSql(Statements("smena_accept_row"));
    QList<qint64> refused;
    const bool done = runAction(this, [&] {
        // Counters and the refused list are reset at the start of the lambda, so each run of it
        // starts from zero.
        accepted = gone = 0;
        refused.clear();
        for (qint64 id : ids) {
            smena_accept_row.close();
            smena_accept_row.setParam(QStringLiteral("id"), id);
            smena_accept_row.open();
            // r of 1 counts as accepted, -1 as refused, and -2 as gone; any other value is counted
            // nowhere. For example, ids {7, 8, 9} giving 1, -1, -2 leave accepted 1, refused [8]
            // and gone 1.
            const qint64 r = smena_accept_row.asInteger(QStringLiteral("r"));
            smena_accept_row.close();
            if (r == -1)
                refused << id;
            else if (r == -2)
                ++gone;
            else if (r == 1)
                ++accepted;
        }
    });
    // Messages are shown only when the action completed.
    if (done && !refused.isEmpty()) {
        if (ids.size() == 1) {
            ui::error(this, QStringLiteral("Не заведен расход ТМЦ!"));
        } else {
            // One message for the whole choice: which records stayed, and how
            // many went through.
            QStringList names;
            // Names come only from the journal rows currently loaded, so a refused id missing from
            // them gets no line, although the count still includes it.
            for (int r = 0; r < q->recordCount(); ++r)
                if (refused.contains(zdb::cellInteger(q->cell(r, QStringLiteral("id")))))
                    names << QStringLiteral("— %1, %2, %3")
                                 .arg(zdb::cellString(q->cell(r, QStringLiteral("fio"))).trimmed(),
                                      zdb::cellString(q->cell(r, QStringLiteral("marka"))).trimmed(),
                                      zdb::cellString(q->cell(r, QStringLiteral("vid_oper"))).trimmed());
            ui::error(this, QStringLiteral("Не заведен расход ТМЦ: не приняты записи (%1):\n%2\n\nПринято записей: %3 из %4.")
                                .arg(refused.size())
                                .arg(names.join(QLatin1Char('\n')))
                                .arg(accepted)
                                .arg(ids.size()));
        }
    }
    if (done && gone)
        ui::error(this, Gone);
    // The journal is reopened even when the action failed, returning to the saved row.
    reopenJournal(0, row);
}

void TForm45::Button5Click()
{
    zdb::Query *q = current_journal();
    if (!q->isOpen() || q->isEmpty())
        return;
    QList<qint64> ids;
    QList<int> rows = DBGrid2->chosenRows();
    // With nothing chosen, the current row is used; recNo counts from 1 while cell rows count from
    // 0, hence the minus one.
    if (rows.isEmpty())
        rows << q->recNo() - 1;
    // Rows already accepted are skipped, so only the others are sent.
    for (int r : rows)
        if (!isAccepted(zdb::cellString(q->cell(r, QStringLiteral("ok")))))
            ids << zdb::cellInteger(q->cell(r, QStringLiteral("id")));
    if (!ids.isEmpty())
        accept(ids);
}

void TForm45::Button6Click()
{
    zdb::Query *q = current_journal();
    if (!q->isOpen() || q->isEmpty())
        return;
    QList<qint64> ids;
    // Every loaded journal row that is not yet accepted is sent in one action.
    for (int r = 0; r < q->recordCount(); ++r)
        if (!isAccepted(zdb::cellString(q->cell(r, QStringLiteral("ok")))))
            ids << zdb::cellInteger(q->cell(r, QStringLiteral("id")));
    if (!ids.isEmpty())
        accept(ids);
}
