#include "forms/reference/Unit5.h"
#include "forms/reference/Unit2.h"
#include "data/Unit6.h"
#include "data/action.h"
#include "data/dataset.h"
#include "data/grid.h"
#include "data/sqltext.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

TForm5 *Form5 = nullptr;

namespace {

struct PersonTarget {
    QPointer<QObject> owner;
    int *person_id = nullptr;
    QPointer<QLineEdit> caption;
};

struct WorkerTarget {
    QPointer<QObject> owner;
    int *prev_worker_id = nullptr;
    int *worker_id = nullptr;
    int *brigade_person_id = nullptr;
    QPointer<QLineEdit> caption;
};

QHash<int, PersonTarget> &personTargets()
{
    static QHash<int, PersonTarget> targets;
    return targets;
}

WorkerTarget &workerTarget()
{
    static WorkerTarget target;
    return target;
}

} // namespace

void TForm5::setPickTarget(int tag, QObject *owner, int *person_id, QLineEdit *caption)
{
    personTargets().insert(tag, PersonTarget{owner, person_id, caption});
}

void TForm5::setWorkerPickTarget(QObject *owner, int *prev_worker_id, int *worker_id, int *brigade_person_id,
                                 QLineEdit *caption)
{
    workerTarget() = WorkerTarget{owner, prev_worker_id, worker_id, brigade_person_id, caption};
}

TForm5::TForm5(QWidget *parent) : TScreen(parent)
{
    Form5 = this;
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Список сотрудников (5)"));

    Edit1 = addSearchBox(&Label1);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataset(DataModule6->workers);
    DBGrid1->addColumn(QStringLiteral("s_caption"), QStringLiteral("ФИО"), 240);
    DBGrid1->addColumn(QStringLiteral("s_staffpos"), QStringLiteral("Должность"), 200);
    DBGrid1->addColumn(QStringLiteral("s_department"), QStringLiteral("Подразделение"), 210);
    DBGrid1->addColumn(QStringLiteral("s_role"), QStringLiteral("Роль"), 185);

    Button1 = addButton("Button1", QStringLiteral("Добавить"));
    Button2 = addButton("Button2", QStringLiteral("Изменить"));
    Button2->setDefault(true);
    Button3 = addButton("Button3", QStringLiteral("Удалить"));
    Button4 = addButton("Button4", QStringLiteral("Выход"));
    setCancelButton(Button4);

    layoutList(Label1, Edit1, DBGrid1, {Button1, Button2, Button3}, Button4);

    // Name or position starts with the typed text.
    ui::bindSearchBox(Edit1, DataModule6->workers,
                      [](const QString &typed) {
                          return QStringLiteral("s_caption like '") + typed + QStringLiteral("%' or s_staffpos like '")
                              + typed + QStringLiteral("%'");
                      },
                      {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Delete});

    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    on(Button4, &QPushButton::clicked, [this] { Button4Click(); });
    on(DBGrid1, &TDBGrid::rowDoubleClicked, [this] { DBGrid1DblClick(); });
    on(DBGrid1, &TDBGrid::enterPressed, [this] { Button2Click(); });

    finishLayout(QSize(880, 520));
}

TForm5::~TForm5()
{
    if (Form5 == this)
        Form5 = nullptr;
}

void TForm5::prepareForPicking(int tag)
{
    pickerMode(tag, Button1, Button2, Button3, Label1, Edit1);
}

void TForm5::prepareForMaintenance()
{
    maintenanceMode(Button1, Button2, Button3, Label1, Edit1);
}

void TForm5::FormActivate()
{
    picked = 0;
    TScreen::FormActivate();
}

void TForm5::FormClose()
{
    // The shared list goes back unfiltered.
    Edit1->clear();
}

void TForm5::Button1Click()
{
    TForm2 *f = Form2;
    f->Edit1->clear();
    f->Edit2->clear();
    f->Edit3->clear();
    f->setWindowTitle(QStringLiteral("Заведение данных нового работника"));
    f->Tag = 1;
    f->openLookups(false);
    f->ShowModal();
    DataModule6->workers->reopen();
}

void TForm5::Button2Click()
{
    if (Tag == 0)
        change();
    else if (Tag == 11)
        pickWorker();
    else
        pickPerson();
}

void TForm5::change()
{
    zdb::Query *w = DataModule6->workers;
    if (!w->isOpen() || w->isEmpty())
        return;
    const int row = w->recNo();
    const qint64 id = w->asInteger(QStringLiteral("id"));
    TForm2 *f = Form2;
    f->setWindowTitle(QStringLiteral("Изменение данных работника"));
    f->Tag = 2;
    f->openLookups(true);
    f->Edit1->setText(w->asString(QStringLiteral("s_second_name")).trimmed());
    f->Edit2->setText(w->asString(QStringLiteral("s_first_name")).trimmed());
    f->Edit3->setText(w->asString(QStringLiteral("s_third_name")).trimmed());
    f->LCB_roles->setKeyValue(w->value(QStringLiteral("role_id")));
    f->LCB_department->setKeyValue(w->value(QStringLiteral("dep_id")));
    f->LCB_staffpos->setKeyValue(w->value(QStringLiteral("staff_id")));
    f->person_id = int(id);
    f->ShowModal();
    w->reopen();
    w->returnTo(id, row);
}

void TForm5::pickPerson()
{
    const auto it = personTargets().constFind(Tag);
    if (it == personTargets().constEnd() || !it->owner || !it->person_id)
        return;
    zdb::Query *w = DataModule6->workers;
    if (!w->isOpen() || w->isEmpty()) {
        reject();
        return;
    }
    const int id = int(w->asInteger(QStringLiteral("id")));
    if (*it->person_id != id)
        *it->person_id = id;
    if (*it->person_id != 0 && it->caption)
        it->caption->setText(w->asString(QStringLiteral("s_caption")).trimmed());
    accept();
}

void TForm5::pickWorker()
{
    const WorkerTarget &t = workerTarget();
    if (!t.owner || !t.prev_worker_id || !t.worker_id || !t.brigade_person_id)
        return;
    picked = 0;
    zdb::Query *w = DataModule6->workers;
    if (w->isOpen() && !w->isEmpty()) {
        const int id = int(w->asInteger(QStringLiteral("id")));
        if (*t.prev_worker_id == 0 && t.caption)
            t.caption->setText(w->asString(QStringLiteral("s_caption")).trimmed());
        if (id != *t.prev_worker_id) {
            *t.worker_id = id;
            *t.brigade_person_id = id;
            picked = 1;
        }
    }
    done(picked ? QDialog::Accepted : QDialog::Rejected);
}

void TForm5::Button3Click()
{
    zdb::Query *w = DataModule6->workers;
    if (!w->isOpen() || w->isEmpty())
        return;
    if (!ui::ask(this, QStringLiteral("Удаление"), QStringLiteral("Удалить работника?")))
        return;
    const QString stmt = QStringLiteral("delete from cmn_contractor.person where id =")
        + sql::integer(w->asInteger(QStringLiteral("id")));
    if (runAction(this, [&] { Form2->cmd_person->execute(stmt); }))
        w->reopen();
}

void TForm5::Button4Click() { reject(); }

void TForm5::DBGrid1DblClick() { Button2Click(); }
