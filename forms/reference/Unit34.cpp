#include "forms/reference/Unit34.h"
#include "forms/reference/Unit14.h"
#include "data/Unit6.h"
#include "data/action.h"
#include "data/dataset.h"
#include "data/grid.h"
#include "data/sqltext.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TForm34 *Form34 = nullptr;

namespace {

constexpr int PurchaseTag = 60;

struct Target {
    QPointer<QObject> owner;
    int *jur_person_id = nullptr;
    QPointer<QLineEdit> caption;
};

struct PurchaseTarget {
    QPointer<QObject> owner;
    QPointer<zdb::Query> purchase_doc;
};

QHash<int, Target> &targets()
{
    static QHash<int, Target> t;
    return t;
}

PurchaseTarget &purchaseTarget()
{
    static PurchaseTarget t;
    return t;
}

} // namespace

QString TForm34::purchaseSql()
{
    return QStringLiteral("SELECT distinct  jp.* FROM cmn_contractor.jur_person jp, stk_purchase.purchase_doc pd where "
                          "pd.id_jur_person = jp.id  order by jp.id");
}

void TForm34::setPickTarget(int tag, QObject *owner, int *jur_person_id, QLineEdit *caption)
{
    targets().insert(tag, Target{owner, jur_person_id, caption});
}

void TForm34::setPurchasePickTarget(QObject *owner, zdb::Query *purchase_doc)
{
    purchaseTarget() = PurchaseTarget{owner, purchase_doc};
}

TForm34::TForm34(QWidget *parent) : TScreen(parent)
{
    Form34 = this;
    setObjectName(QStringLiteral("Form34"));
    setWindowTitle(QStringLiteral("Контрагенты (34)"));

    Edit1 = addSearchBox(&Label1);
    CheckBox1 = new QCheckBox(QStringLiteral("Заявки"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));

    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataset(DataModule6->jur_person);
    DBGrid1->addColumn(QStringLiteral("s_full_caption"), QStringLiteral("Наименование"), 330);
    DBGrid1->addColumn(QStringLiteral("s_ogrn"), QStringLiteral("ОГРН"), 130);
    DBGrid1->addColumn(QStringLiteral("s_inn"), QStringLiteral("ИНН"), 110);

    Button1 = addButton("Button1", QStringLiteral("Добавить"));
    Button2 = addButton("Button2", QStringLiteral("Изменить"));
    Button2->setDefault(true);
    Button3 = addButton("Button3", QStringLiteral("Удалить"));
    Button4 = addButton("Button4", QStringLiteral("Выход"));
    setCancelButton(Button4);

    auto *v = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(Label1);
    top->addWidget(Edit1, 1);
    top->addWidget(CheckBox1);
    v->addLayout(top);
    v->addWidget(DBGrid1, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Button1, Button2, Button3})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(Button4);
    v->addLayout(buttons);

    // The short name contains the typed text anywhere.
    ui::bindSearchBox(Edit1, DataModule6->jur_person,
                      [](const QString &typed) { return QStringLiteral("s_caption like '%") + typed + QStringLiteral("%'"); },
                      {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Delete});

    // Ticking the box from code (as the receipt-order screen does) switches the list too.
    on(CheckBox1, &QCheckBox::toggled, [this] { CheckBox1Click(); });
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    on(Button4, &QPushButton::clicked, [this] { Button4Click(); });
    on(DBGrid1, &TDBGrid::rowDoubleClicked, [this] { DBGrid1DblClick(); });
    on(DBGrid1, &TDBGrid::enterPressed, [this] { Button2Click(); });

    finishLayout(QSize(640, 480));
}

TForm34::~TForm34()
{
    if (Form34 == this)
        Form34 = nullptr;
}

void TForm34::prepareForPicking(int tag)
{
    pickerMode(tag, Button1, Button2, Button3, Label1, Edit1);
    CheckBox1->show();
}

void TForm34::prepareForMaintenance()
{
    maintenanceMode(Button1, Button2, Button3, Label1, Edit1);
}

void TForm34::FormClose()
{
    // The shared list goes back to its standard text, unfiltered, without
    // being opened again; the box says so too.
    Edit1->clear();
    {
        const QSignalBlocker blocker(CheckBox1);
        CheckBox1->setChecked(false);
    }
    DataModule6->jur_person->setSql(TDataModule6::jurPersonSql());
}

void TForm34::CheckBox1Click()
{
    zdb::Query *jp = DataModule6->jur_person;
    jp->setSql(CheckBox1->isChecked() ? purchaseSql() : TDataModule6::jurPersonSql());
    jp->open();
}

void TForm34::Button1Click()
{
    TForm14 *f = Form14;
    f->Tag = 1;
    for (QLineEdit *e : {f->Edit1, f->Edit2, f->Edit3, f->Edit4})
        e->clear();
    f->ShowModal();
}

void TForm34::Button2Click()
{
    if (Tag == 0)
        change();
    else if (Tag == PurchaseTag)
        pickForPurchase();
    else
        pickInto();
}

void TForm34::change()
{
    zdb::Query *jp = DataModule6->jur_person;
    if (!jp->isOpen() || jp->isEmpty())
        return;
    const int row = jp->recNo();
    const qint64 id = jp->asInteger(QStringLiteral("id"));
    TForm14 *f = Form14;
    f->Tag = 0;
    f->Edit2->setText(jp->asString(QStringLiteral("s_caption")).trimmed());
    f->Edit1->setText(jp->asString(QStringLiteral("s_full_caption")).trimmed());
    f->Edit3->setText(jp->asString(QStringLiteral("s_inn")).trimmed());
    f->Edit4->setText(jp->asString(QStringLiteral("s_ogrn")).trimmed());
    f->ShowModal();
    jp->returnTo(id, row);
}

void TForm34::pickInto()
{
    const auto it = targets().constFind(Tag);
    if (it == targets().constEnd() || !it->owner || !it->jur_person_id)
        return;
    zdb::Query *jp = DataModule6->jur_person;
    if (!jp->isOpen() || jp->isEmpty()) {
        reject();
        return;
    }
    const int id = int(jp->asInteger(QStringLiteral("id")));
    if (*it->jur_person_id != id)
        *it->jur_person_id = id;
    if (*it->jur_person_id != 0 && it->caption)
        it->caption->setText(jp->asString(QStringLiteral("s_full_caption")).trimmed());
    accept();
}

void TForm34::pickForPurchase()
{
    const PurchaseTarget &t = purchaseTarget();
    if (!t.owner || !t.purchase_doc)
        return;
    zdb::Query *jp = DataModule6->jur_person;
    zdb::Query *doc = t.purchase_doc;
    if (!jp->isOpen() || jp->isEmpty() || !doc->isOpen() || doc->isEmpty()) {
        reject();
        return;
    }
    const QString stmt = QStringLiteral("UPDATE stk_purchase.purchase_doc SET id_jur_person=")
        + sql::integer(jp->asInteger(QStringLiteral("id"))) + QStringLiteral(" where id=")
        + sql::integer(doc->asInteger(QStringLiteral("id")));
    if (!runAction(this, [&] { DataModule6->cmd_all->execute(stmt); }))
        return;
    doc->reopen();
    accept();
}

void TForm34::Button3Click()
{
    deleteCurrentRow(this, DataModule6->jur_person, QStringLiteral("cmn_contractor.jur_person"));
}

void TForm34::Button4Click() { reject(); }

void TForm34::DBGrid1DblClick() { Button2Click(); }
