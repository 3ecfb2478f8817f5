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

    Button3 = addPickerButton("Button3", QStringLiteral("Выбрать контрагента"), 0);
    Button4 = addPickerButton("Button4", QStringLiteral("Выбрать исполнителя"), 1);
    Edit1->setReadOnly(true);
    Edit2->setReadOnly(true);
    // A click on a box opens its picker, as its "..." does.
    pickOnClick(Edit1, [this] { Button3Click(); });
    pickOnClick(Edit2, [this] { Button4Click(); });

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

void TForm61::Button3Click() { pickInto(Form34, 61, jur_person_id, Edit1, QStringLiteral("s_full_caption")); }

void TForm61::Button4Click() { pickInto(Form5, 61, person_id, Edit2, QStringLiteral("s_caption")); }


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
