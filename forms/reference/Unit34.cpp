#include "forms/reference/Unit34.h"
#include "data/statements.h"
#include "forms/reference/Unit14.h"
#include "data/Unit6.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QSignalBlocker>

TForm34 *Form34 = nullptr;
const zdb::StatementFile Statements("Unit34");

QString TForm34::purchaseSql()
{
    return Statements("purchase");
}

TForm34::TForm34(QWidget *parent) : TListScreen(parent)
{
    instance(Form34, "Form34", QStringLiteral("Контрагенты (34)"));

    ListSpec spec;
    spec.dataset = DataModule6->jur_person;
    spec.gridName = "DBGrid1";
    spec.columns = {{QStringLiteral("s_full_caption"), QStringLiteral("Наименование"), 330},
                    {QStringLiteral("s_ogrn"), QStringLiteral("ОГРН"), 130},
                    {QStringLiteral("s_inn"), QStringLiteral("ИНН"), 110}};
    // The short name contains the typed text anywhere.
    spec.search = [](const QString &typed) { return QStringLiteral("s_caption like '%") + typed + QStringLiteral("%'"); };
    spec.swallowedKeys = cursorKeys();
    spec.deleteTable = QStringLiteral("cmn_contractor.jur_person");
    spec.size = QSize(640, 480);
    spec.editor = [] { return static_cast<TEditor *>(Form14); };
    buildList(spec);

    DBGrid1 = grid();

    // "Заявки" sits at the end of the search line.
    CheckBox1 = new QCheckBox(QStringLiteral("Заявки"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    if (auto *searchLine = qobject_cast<QBoxLayout *>(layout()->itemAt(0)->layout()))
        searchLine->addWidget(CheckBox1);
    // Ticking the box from code (as the receipt-order screen does) switches the list too.
    on(CheckBox1, &QCheckBox::toggled, [this] { CheckBox1Click(); });
}

// The maintenance list has no use for "Заявки": it is offered to pickers only.
void TForm34::FormShow()
{
    CheckBox1->setVisible(picking());
    TListScreen::FormShow();
}

void TForm34::FormClose()
{
    // The shared list goes back to its standard text; the box says so too.
    {
        const QSignalBlocker blocker(CheckBox1);
        CheckBox1->setChecked(false);
    }
    CheckBox1->show();
    DataModule6->jur_person->setSql(TDataModule6::jurPersonSql());
    TListScreen::FormClose();
}

void TForm34::CheckBox1Click()
{
    zdb::Query *jp = DataModule6->jur_person;
    jp->setSql(CheckBox1->isChecked() ? purchaseSql() : TDataModule6::jurPersonSql());
    jp->open();
}
