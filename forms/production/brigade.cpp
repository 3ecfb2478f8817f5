/*
 * Shows the workers who share one work record, read through the members query keyed by its s_id
 * parameter, with add, remove and save buttons laid out under the grid. The owning screen passes
 * the record id into each call: open reloads the list, and addMember, removeMember and drop write
 * first and then reload or close it. Additions and the shared save go through brigadeWrite, which
 * gives the write its own transaction and reports a database failure under the brigade's own
 * message. Removals and drop go through runAction instead. drop leaves the query closed with s_id
 * set to -1.
 */
#include "forms/production/brigade.h"
#include "data/dataset.h"
#include "data/statements.h"
#include "data/dberror.h"
#include "data/sqltext.h"
#include "data/transaction.h"
#include "ui/action.h"
#include "ui/actionname.h"
#include "ui/grid.h"
#include "ui/listscreen.h"

#include <QGridLayout>
#include <QPushButton>

// Named statement texts ("fio_smena_gds", "ins_person", "save_all") come from the "brigade"
// statement file.
const zdb::StatementFile Statements("brigade");

namespace {

// A write of the brigade list in a transaction of its own; a failure is
// rolled back and then told as the brigade's own message with the server's
// words below it.  True when it was written.
bool brigadeWrite(QWidget *parent, const std::function<void()> &writes)
{
    // Both stay empty unless the catch runs, so an empty failure after the try is what marks
    // success.
    QString failure, detail;
    try {
        // Only zdb::DbError is caught here; any other exception leaves this function without the
        // brigade message.
        zdb::Transaction tx(QString(), ui::actionName(parent));
        writes();
        tx.commit();
    } catch (const zdb::DbError &e) {
        failure = e.message();
        detail = e.detail();
    }
    if (failure.isEmpty())
        return true;
    // The server's detail goes on a second line, and only when it has one.
    ui::error(parent, QStringLiteral("Невозможно сохранить данные в БД!"),
              failure + (detail.isEmpty() ? QString() : QStringLiteral("\n") + detail));
    return false;
}

} // namespace

TBrigade::TBrigade(QWidget *parent) : QGroupBox(QStringLiteral("Бригада"), parent)
{
    setObjectName(QStringLiteral("GroupBox2"));
    members = zdb::makeQuery(this, "fio_smena_gds", Statements);
    grid = new TDBGrid(this);
    grid->setObjectName(QStringLiteral("DBGrid2"));
    grid->setAccessibleName(QStringLiteral("Бригада"));
    grid->addColumn(QStringLiteral("s_caption"), QStringLiteral("Фамилия Имя Отчество"), 300);
    grid->setDataset(members);
    // No button is auto-default, so none of the three becomes the default button when it takes
    // focus.
    const auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    add = button("Button7", QStringLiteral("Добавить"));
    remove = button("Button8", QStringLiteral("Удалить"));
    save = button("Button9", QStringLiteral("Сохранить"));
    // The grid spans four columns of row 0 and Save sits in column 3, which leaves column 2 empty
    // as a gap before it.
    auto *layout = new QGridLayout(this);
    layout->addWidget(grid, 0, 0, 1, 4);
    layout->addWidget(add, 1, 0);
    layout->addWidget(remove, 1, 1);
    layout->addWidget(save, 1, 3);
}

void TBrigade::open(qint64 record)
{
    // Closing first lets the new s_id take effect when the query is reopened.
    members->close();
    members->setParam(QStringLiteral("s_id"), record);
    members->open();
}

void TBrigade::setUsable(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{grid, add, remove, save})
        w->setEnabled(on);
}

qint64 TBrigade::addMember(qint64 record, qint64 recordWorker)
{
    // The worker list is looked up as the screen named "Form5"; without it, or without a positive
    // record, nothing is added and 0 is returned.
    auto *workers = ui::screenNamed<TListScreen>(QStringLiteral("Form5"));
    if (record <= 0 || !workers)
        return 0;
    const auto person = workers->pick(11);
    // No person means the pick gave no worker, so 0 is returned.
    if (!person)
        return 0;
    const QString name = person->asString(QStringLiteral("s_caption")).trimmed();
    // The record's own worker is in the brigade already.
    if (person->id() == recordWorker) {
        ui::warning(this, QStringLiteral("«%1» — работник этой записи: в бригаду он входит и так.").arg(name));
        return 0;
    }
    qint64 added = 0;
    // added receives the count the insert reports; 0 is read as the worker already being listed.
    const bool saved = brigadeWrite(this, [&] {
        // A member already listed stays listed once.
        zdb::Command ins_person;
        ins_person.setObjectName(QStringLiteral("ins_person"));
        ins_person.setText(Statements("ins_person"));
        ins_person.setParam(QStringLiteral("s_id"), record);
        ins_person.setParam(QStringLiteral("p_id"), person->id());
        added = ins_person.execute();
    });
    // On a failed write the error has already been shown, and the picked worker's id is still
    // returned.
    if (!saved)
        return person->id();
    open(record);
    if (added == 0)
        ui::warning(this, QStringLiteral("«%1» уже в списке бригады.").arg(name));
    return person->id();
}

void TBrigade::removeMember(qint64 record)
{
    if (!members->isOpen() || members->isEmpty())
        return;
    // The delete uses the member row's own id, not the worker's id.
    const qint64 member = members->asInteger(QStringLiteral("id"));
    // Removal goes through runAction, not brigadeWrite, so a failure here does not get the
    // brigade's save message.
    runAction(this, [&] {
        zdb::Command(nullptr).execute(QStringLiteral("delete from accounts_dep.person_temp where id=")
                                      + sql::integer(member));
    });
    open(record);
}

bool TBrigade::share(qint64 record)
{
    // A record of 0 or below has nothing to divide, so false is returned without a write.
    if (record <= 0)
        return false;
    return brigadeWrite(this, [&] {
        zdb::Query save_all;
        save_all.setObjectName(QStringLiteral("save_all"));
        save_all.setSql(Statements("save_all"));
        save_all.setParam(QStringLiteral("s_id"), record);
        // save_all is opened as a query for the server's work; no result is read from it.
        save_all.open();
    });
}

void TBrigade::drop(qint64 record)
{
    // Only a real record's unsaved members are deleted; for a record of 0 or below the list is
    // just closed.
    if (record > 0)
        runAction(this, [&] {
            zdb::Command(nullptr).execute(QStringLiteral("delete from accounts_dep.person_temp where id_smena = ")
                                          + sql::integer(record));
        });
    members->close();
    // With s_id set to -1, a later open without a new record lists nobody.
    members->setParam(QStringLiteral("s_id"), -1);
}
