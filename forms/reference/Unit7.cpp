#include "forms/reference/Unit7.h"
#include "data/Unit6.h"
#include "data/action.h"
#include "data/dataset.h"
#include "data/grid.h"
#include "data/sqltext.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm7 *Form7 = nullptr;

namespace {

class NumberKeys : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        if (text.isEmpty() || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        for (const QChar ch : text) {
            if (ch.category() == QChar::Other_Control)
                continue;   // Backspace, Tab, Enter and the like keep their meaning
            if (!(ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) && ch != QLatin1Char(',') && ch != QLatin1Char('.'))
                return true;
        }
        return false;
    }
};

} // namespace

void acceptNumbersOnly(QLineEdit *edit) { edit->installEventFilter(new NumberKeys(edit)); }

TForm7::TForm7(QWidget *parent) : TScreen(parent)
{
    Form7 = this;
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Ведение (7)"));

    nomenclature = new zdb::Table(this);
    nomenclature->setObjectName(QStringLiteral("nomenclature"));
    nomenclature->setTableName(QStringLiteral("cmn_inventory_items.nomenclature"));
    nomenclature->setSort(QStringLiteral("s_caption"));
    operation_state = new zdb::Table(this);
    operation_state->setObjectName(QStringLiteral("operation_state"));
    operation_state->setTableName(QStringLiteral("cmn_inventory_items.ii_type"));
    msm = new zdb::Table(this);
    msm->setObjectName(QStringLiteral("msm"));
    msm->setTableName(QStringLiteral("cmn_msm.msm"));

    auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    auto lookup = [this](const char *name, zdb::Query *ds, const char *field) {
        auto *c = new TDBLookupComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setDataset(ds, QStringLiteral("id"), QString::fromLatin1(field));
        return c;
    };

    GroupBox1 = new QGroupBox(QStringLiteral("Данные ТМЦ"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Edit1 = edit("Edit1");
    cb_msm = lookup("cb_msm", msm, "s_identification");
    Edit2 = edit("Edit2");
    combo_nomenclature = lookup("combo_nomenclature", nomenclature, "s_caption");
    cb_operation_state = lookup("cb_operation_state", operation_state, "s_caption");
    Edit3 = edit("Edit3");
    Edit4 = edit("Edit4");
    Edit6 = edit("Edit6");
    Edit5 = edit("Edit5");
    for (QLineEdit *e : {Edit2, Edit3, Edit4, Edit6, Edit5})
        acceptNumbersOnly(e);

    // Captions above their controls, three rows as on the paper form.
    auto *g = new QGridLayout(GroupBox1);
    auto place = [this, g](QWidget *w, const QString &caption, int row, int column, int span = 1) {
        auto *l = new QLabel(caption, this);
        l->setBuddy(w);
        g->addWidget(l, row * 2, column, 1, span);
        g->addWidget(w, row * 2 + 1, column, 1, span);
    };
    place(Edit1, QStringLiteral("Наименование"), 0, 0, 2);
    place(cb_msm, QStringLiteral("Ед. изм."), 0, 2);
    place(Edit2, QStringLiteral("Расх. МТР"), 0, 3);
    place(combo_nomenclature, QStringLiteral("Вид номенклатуры"), 1, 0, 2);
    place(cb_operation_state, QStringLiteral("Тип"), 1, 2, 2);
    place(Edit3, QStringLiteral("Длина (мм)"), 2, 0);
    place(Edit4, QStringLiteral("Толщина (мм)"), 2, 1);
    place(Edit6, QStringLiteral("Масса"), 2, 2);
    place(Edit5, QStringLiteral("Расх. краски"), 2, 3);
    for (int c = 0; c < 4; ++c)
        g->setColumnMinimumWidth(c, 110);

    Button1 = new QPushButton(QStringLiteral("Записать"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Отмена"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    setCancelButton(Button2);

    auto *box = new QVBoxLayout(this);
    box->addWidget(GroupBox1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    box->addLayout(buttons);

    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });

    {
        const QList<QWidget *> order = {Edit1, cb_msm, Edit2, combo_nomenclature, cb_operation_state, Edit3, Edit4, Edit6, Edit5, Button1, Button2};
        for (int i = 1; i < order.size(); ++i)
            setTabOrder(order[i - 1], order[i]);
    }
    finishLayout();
}

TForm7::~TForm7()
{
    if (Form7 == this)
        Form7 = nullptr;
}

void TForm7::openLookups()
{
    nomenclature->open();
    operation_state->open();
    msm->open();
}

void TForm7::closeLookups()
{
    nomenclature->close();
    operation_state->close();
    msm->close();
}

void TForm7::FormClose() { nomenclature->close(); }

void TForm7::Button1Click()
{
    if (Edit1->text().trimmed().isEmpty()) {
        ui::error(this, QStringLiteral("Все поля должны быть заполнены!"));
        return;
    }
    const QVariant kindKey = combo_nomenclature->keyValue();
    const QVariant classKey = cb_operation_state->keyValue();
    const QVariant unitKey = cb_msm->keyValue();
    // An item needs its class and unit: without them nothing is written.
    if (!classKey.isValid() || !unitKey.isValid()) {
        ui::error(this, QStringLiteral("Все поля должны быть заполнены!"));
        return;
    }
    const QString delim = DataModule6->db_delim;
    QString statement;
    try {
        const QString kind = kindKey.isValid() ? sql::integer(kindKey.toLongLong()) : QStringLiteral("0");
        const QString cls = sql::integer(classKey.toLongLong());
        const QString unit = sql::integer(unitKey.toLongLong());
        const QString flag = sql::toDouble(Edit5->text(), delim) > 0 ? QStringLiteral("1") : QStringLiteral("0");
        const QString massa = sql::number(Edit2->text(), delim);
        const QString width = sql::number(Edit3->text(), delim);
        const QString thick = sql::number(Edit4->text(), delim);
        const QString ralCons = sql::number(Edit5->text(), delim);
        const QString massaKg = sql::number(Edit6->text(), delim);
        if (Tag == 1) {
            statement = QStringLiteral("insert into cmn_inventory_items.inventory_items(marka, id_nom, massa,id_type, "
                                       "width, thick, ral, id_msm, ral_cons,massa_kg)VALUES(")
                + sql::quoted(Edit1->text()) + QStringLiteral(" , ") + kind + QStringLiteral(", ") + massa
                + QStringLiteral(", ") + cls + QStringLiteral(", ") + width + QStringLiteral(", ") + thick
                + QStringLiteral(", ") + flag + QStringLiteral("::t_boolean") + QStringLiteral(", ") + unit
                + QStringLiteral(", ") + ralCons + QStringLiteral(", ") + massaKg + QStringLiteral(")");
        } else {
            statement = QStringLiteral("UPDATE cmn_inventory_items.inventory_items SET marka=") + sql::quoted(Edit1->text())
                + QStringLiteral(", massa=") + massa + QStringLiteral(", id_nom=") + kind + QStringLiteral(", id_type=")
                + cls + QStringLiteral(", width=") + width + QStringLiteral(", thick=") + thick + QStringLiteral(", ral=")
                + flag + QStringLiteral("::t_boolean, id_msm=") + unit + QStringLiteral(", ral_cons=") + ralCons
                + QStringLiteral(", massa_kg=") + massaKg + QStringLiteral(" where id=")
                + sql::integer(DataModule6->inventory_items->asInteger(QStringLiteral("id")));
        }
    } catch (const sql::BadValue &e) {
        ui::error(this, e.message());
        return;
    }
    if (!runAction(this, [&] { DataModule6->cmd_all->execute(statement); }))
        return;
    zdb::Query *items = DataModule6->inventory_items;
    const QString sort = items->sort();
    items->reopen();
    items->setSort(sort);
    close();
}

void TForm7::Button2Click() { close(); }
