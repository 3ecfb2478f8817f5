#include "forms/supply/Unit61.h"
#include "forms/reference/Unit34.h"
#include "forms/reference/Unit5.h"
#include "data/sqltext.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

TForm61 *Form61 = nullptr;

TForm61::TForm61(QWidget *parent) : TEditor(parent)
{
    instance(Form61, "Form61", QStringLiteral("Ведение данных (61)"));

    EditorField date = textField("DateTimePicker1", QStringLiteral("Дата поставки:"), QStringLiteral("d_in"));
    date.kind = FieldKind::Date;
    EditorSpec spec;
    spec.table = QStringLiteral("stk_purchase.purchase_doc");
    spec.groupTitle = QStringLiteral("Заявка на закупку");
    spec.insertTag = 1;
    spec.updateTag = 0;
    // The supplier and the employee are the ids their pickers handed back
    // (columnValues); the boxes only show their names.
    spec.fields = {
        textField("Edit1", QStringLiteral("Контрагент:"), QString()).into(Edit1).from(QStringLiteral("s_jp_caption"))
            .optional(),
        textField("Edit2", QStringLiteral("Исполнитель:"), QString()).into(Edit2)
            .from(QStringLiteral("s_person_caption")).optional(),
        date.into(DateTimePicker1),
    };
    spec.size = QSize(460, 170);
    buildEditor(spec);

    auto dots = [this](const char *name, const QString &accessible, int line) {
        auto *b = new QPushButton(QStringLiteral("..."), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAccessibleName(accessible);
        b->setFixedWidth(28);
        b->setAutoDefault(false);
        static_cast<QGridLayout *>(GroupBox1->layout())->addWidget(b, line, 2);
        return b;
    };
    Button3 = dots("Button3", QStringLiteral("Выбрать контрагента"), 0);
    Button4 = dots("Button4", QStringLiteral("Выбрать исполнителя"), 1);
    for (QLineEdit *e : {Edit1, Edit2}) {
        e->setReadOnly(true);
        e->installEventFilter(this);   // a click on the box opens its picker
    }

    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    on(Button4, &QPushButton::clicked, [this] { Button4Click(); });
}

bool TForm61::openRequest(bool adding, const zdb::Record &row)
{
    return adding ? openInsert() : openUpdate(row.id(), row);
}

void TForm61::loaded()
{
    if (inserting()) {
        Edit1->setText(m_supplier);
        Edit2->setText(m_person);
        DateTimePicker1->setDate(QDate::currentDate().addDays(1));
        return;
    }
    const zdb::Record &row = original();
    person_id = int(row.asInteger(QStringLiteral("id_person")));
    jur_person_id = int(row.asInteger(QStringLiteral("id_jur_person")));
}

void TForm61::FormClose()
{
    m_supplier = Edit1->text();
    m_person = Edit2->text();
    TEditor::FormClose();
}

void TForm61::Button3Click()
{
    if (const auto jp = Form34->pick(61)) {
        jur_person_id = int(jp->id());
        Edit1->setText(jp->asString(QStringLiteral("s_full_caption")).trimmed());
    }
}

void TForm61::Button4Click()
{
    if (const auto person = Form5->pick(61)) {
        person_id = int(person->id());
        Edit2->setText(person->asString(QStringLiteral("s_caption")).trimmed());
    }
}

bool TForm61::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && (watched == Edit1 || watched == Edit2)) {
        guard([&] {
            if (watched == Edit1)
                Button3Click();
            else
                Button4Click();
        });
        return true;
    }
    return TEditor::eventFilter(watched, event);
}

bool TForm61::validate()
{
    if (person_id == 0 || jur_person_id == 0) {
        ui::error(this, QStringLiteral("Все поля должны быть заполнены!"));
        return false;
    }
    return true;
}

void TForm61::columnValues(QVector<QPair<QString, QString>> &values)
{
    values.push_back({QStringLiteral("id_jur_person"), sql::integer(jur_person_id)});
    values.push_back({QStringLiteral("id_person"), sql::integer(person_id)});
    TEditor::columnValues(values);
}
