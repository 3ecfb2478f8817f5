#include "forms/sales/Unit41.h"
#include "forms/sales/Unit42.h"
#include "forms/sales/Unit43.h"
#include "data/Unit6.h"
#include "data/dataset.h"
#include "data/grid.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm41 *Form41 = nullptr;

TForm41::TForm41(QWidget *parent) : TScreen(parent)
{
    Form41 = this;
    setObjectName(QStringLiteral("Form41"));
    setWindowTitle(QStringLiteral("Заявки в производство (41)"));

    cnt_order_in = new zdb::Query(this);
    cnt_order_in->setObjectName(QStringLiteral("cnt_order_in"));
    cnt_order_in->setSql(QStringLiteral("select count(as2.id) as cnt from mnf_app.app_spec as2 where as2.id_app_doc = "
                                        ":id_app_doc and as2.state !=0"));

    DBGridEh1 = new TDBGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setAccessibleName(QStringLiteral("Заявки"));
    DBGridEh1->addColumn(QStringLiteral("id"), QStringLiteral("№ заявки"), 70);
    DBGridEh1->addColumn(QStringLiteral("s_person_caption"), QStringLiteral("Исполнитель"), 210);
    DBGridEh1->addColumn(QStringLiteral("s_jp_caption"), QStringLiteral("Контрагент"), 230);
    DBGridEh1->addColumn(QStringLiteral("d_mnf"), QStringLiteral("Дата пр-ва"), 85);
    DBGridEh1->addColumn(QStringLiteral("d_out"), QStringLiteral("Дата отгруз."), 85);
    DBGridEh1->addColumn(QStringLiteral("d_date"), QStringLiteral("Дата заведения"), 120);
    DBGridEh1->addColumn(QStringLiteral("s_state"), QStringLiteral("Статус"), 95);
    DBGridEh1->setEllipsisButton(true);
    DBGridEh1->setDataset(DataModule6->app_doc);

    Button1 = addButton("Button1", QStringLiteral("Добавить"));
    Button2 = addButton("Button2", QStringLiteral("Изменить"));
    Button3 = addButton("Button3", QStringLiteral("Удалить"));
    Button4 = addButton("Button4", QStringLiteral("Выход"));
    setCancelButton(Button4);

    auto *v = new QVBoxLayout(this);
    v->addWidget(DBGridEh1);
    auto *h = new QHBoxLayout;
    h->addWidget(Button1);
    h->addWidget(Button2);
    h->addWidget(Button3);
    h->addStretch();
    h->addWidget(Button4);
    v->addLayout(h);

    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { reject(); });
    on(DBGridEh1, &TDBGrid::rowDoubleClicked, [this] { DBGridEh1DblClick(); });
    on(DBGridEh1, &TDBGrid::enterPressed, [this] { DBGridEh1DblClick(); });
    on(DBGridEh1, &TDBGrid::ellipsisClicked, [this] { DBGridEh1DblClick(); });

    finishLayout(QSize(940, 480));
}

void TForm41::Button1Click()
{
    Form43->Tag = 1;
    Form43->DateTimePicker1->setDate(QDate::currentDate());
    Form43->DateTimePicker2->setDate(QDate::currentDate());
    Form43->Edit1->clear();
    Form43->Edit2->clear();
    Form43->person_id = 0;
    Form43->jur_person_id = 0;
    Form43->ShowModal();
}

void TForm41::Button2Click()
{
    zdb::Query *d = DataModule6->app_doc;
    if (d->isEmpty() || d->asInteger(QStringLiteral("state")) != 0)
        return;
    Form43->Tag = 0;
    Form43->DateTimePicker1->setDate(d->asDate(QStringLiteral("d_mnf")));
    Form43->DateTimePicker2->setDate(d->asDate(QStringLiteral("d_out")));
    Form43->Edit2->setText(d->asString(QStringLiteral("s_person_caption")).trimmed());
    Form43->Edit1->setText(d->asString(QStringLiteral("s_jp_caption")).trimmed());
    Form43->person_id = int(d->asInteger(QStringLiteral("id_person")));
    Form43->jur_person_id = int(d->asInteger(QStringLiteral("id_jp")));
    Form43->ShowModal();
}

void TForm41::Button3Click()
{
    zdb::Query *d = DataModule6->app_doc;
    if (d->isEmpty())
        return;
    const int row = d->recNo();
    cnt_order_in->close();
    cnt_order_in->setParam(QStringLiteral("id_app_doc"), d->asInteger(QStringLiteral("id")));
    cnt_order_in->open();
    const qint64 taken = cnt_order_in->asInteger(QStringLiteral("cnt"));
    cnt_order_in->close();
    if (taken != 0) {
        ui::error(this, QStringLiteral("У ордера есть принятые строки спецификации!\nУдаление невозможно."));
    } else if (ui::ask(this, QStringLiteral("Удаление"),
                       QStringLiteral("Удалить заявку (будут удалены все строки спецификации)?"))) {
        DataModule6->cmd_all->execute(QStringLiteral("delete from mnf_app.app_doc where id=")
                                      + QString::number(d->asInteger(QStringLiteral("id"))));
        d->reopen(false);
    }
    if (!d->isEmpty())
        d->setRecNo(qMin(row, d->recordCount()));
}

void TForm41::DBGridEh1DblClick()
{
    zdb::Query *d = DataModule6->app_doc;
    if (d->isEmpty())
        return;
    const bool closed = d->asInteger(QStringLiteral("state")) > 0;
    if (closed) {
        Form42->Button1->setEnabled(false);
        Form42->Button2->setEnabled(false);
        Form42->Button3->setEnabled(false);
    }
    Form42->Tag = 1;
    Form42->app_doc_id = int(d->asInteger(QStringLiteral("id")));
    Form42->app_spec->close();
    Form42->app_spec->setParam(QStringLiteral("id_app_doc"), Form42->app_doc_id);
    Form42->app_spec->open();
    struct After {
        ~After()
        {
            Form42->Button1->setEnabled(true);
            Form42->Button2->setEnabled(true);
            Form42->Button3->setEnabled(true);
            Form42->app_spec->close();
        }
    } after;
    Form42->ShowModal();
}
