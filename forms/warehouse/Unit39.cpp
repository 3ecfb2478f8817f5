#include "forms/warehouse/Unit39.h"
#include "forms/reference/Unit34.h"
#include "data/dataset.h"
#include "ui/grid.h"
#include "data/sqltext.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

TForm39 *Form39 = nullptr;

namespace {

EditorField dateField(const char *name, const QString &caption, const QString &column)
{
    EditorField f = textField(name, caption, column);
    f.kind = FieldKind::Date;
    return f;
}

} // namespace

TForm39::TForm39(QWidget *parent) : TEditor(parent)
{
    instance(Form39, "Form39", QStringLiteral("Ведение приходных ордеров (39)"));

    department = zdb::makeQuery(this, "department", QStringLiteral(
        "SELECT s_caption, s_type, id FROM cmn_department.department d where d.type =2"));

    EditorSpec spec;
    spec.table = QStringLiteral("stk_stocks.stock_in");
    spec.groupTitle = QStringLiteral("Приходный ордер");
    spec.insertTag = 1;
    spec.updateTag = 0;
    // The supplier is the id its picker handed back and the document number
    // is always text (columnValues); the boxes show them.
    spec.fields = {
        textField("Edit1", QStringLiteral("Номер:"), QString()).into(Edit1).from(QStringLiteral("id")).optional(),
        textField("Edit3", QStringLiteral("Контрагент:"), QString()).into(Edit3).from(QStringLiteral("jp_caption")),
        dateField("DateTimePicker1", QStringLiteral("Дата:"), QStringLiteral("date_in")).into(DateTimePicker1),
        textField("Edit2", QStringLiteral("Сопроводит. док-т:"), QString()).into(Edit2)
            .from(QStringLiteral("id_accomp_doc")).optional(),
        lookupField("cb_department", QStringLiteral("Склад:"), QStringLiteral("id_department"), department)
            .into(cb_department),
    };
    spec.size = QSize(480, 230);
    buildEditor(spec);

    Button3 = addPickerButton("Button3", QStringLiteral("Выбрать контрагента"), 1);

    Edit1->setEnabled(false);
    Edit3->setReadOnly(true);
    Edit3->installEventFilter(this);   // a click on the box opens the picker
    Edit2->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Edit2));
    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
}

void TForm39::loaded()
{
    if (!inserting())
        supplier_id = int(original().asInteger(QStringLiteral("id_jur_pers")));
}

bool TForm39::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit3 && event->type() == QEvent::MouseButtonRelease) {
        guard([this] { Button3Click(); });
        return true;
    }
    return TEditor::eventFilter(watched, event);
}

// Counterparties that have purchase requests ("Заявки" ticked).
void TForm39::Button3Click()
{
    {
        const QSignalBlocker blocker(Form34->CheckBox1);
        Form34->CheckBox1->setChecked(true);
    }
    PickOptions o;
    o.sql = TForm34::purchaseSql();
    if (const auto jp = Form34->pick(39, o)) {
        supplier_id = int(jp->id());
        Edit3->setText(jp->asString(QStringLiteral("s_full_caption")).trimmed());
    }
}

void TForm39::columnValues(QVector<QPair<QString, QString>> &values)
{
    const QString number = Edit2->text().trimmed();
    values.push_back({QStringLiteral("id_accomp_doc"), sql::quoted(number.isEmpty() ? QStringLiteral("0") : number)});
    values.push_back({QStringLiteral("id_jur_pers"), sql::integer(supplier_id)});
    TEditor::columnValues(values);
}
