#include "forms/supply/Unit61.h"

#include <QDateEdit>
#include <QLineEdit>

TForm61 *Form61 = nullptr;

TForm61::TForm61(QWidget *parent) : TEditor(parent)
{
    instance(Form61, "Form61", QStringLiteral("Ведение данных (61)"));

    EditorSpec spec;
    spec.table = QStringLiteral("stk_purchase.purchase_doc");
    spec.groupTitle = QStringLiteral("Заявка на закупку");
    spec.insertTag = 1;
    spec.updateTag = 0;
    // A draft's header may show no names yet: the ids decide (validate).
    spec.fields = {
        pickerField("Edit1", QStringLiteral("Контрагент:"), QStringLiteral("id_jur_person"), QStringLiteral("Form34"), 61,
                    QStringLiteral("s_full_caption"))
            .into(Edit1).from(QStringLiteral("s_jp_caption")).keeping(jur_person_id).optional()
            .withButton("Button3", QStringLiteral("Выбрать контрагента")),
        pickerField("Edit2", QStringLiteral("Исполнитель:"), QStringLiteral("id_person"), QStringLiteral("Form5"), 61)
            .into(Edit2).from(QStringLiteral("s_person_caption")).keeping(person_id).optional()
            .withButton("Button4", QStringLiteral("Выбрать исполнителя")),
        dateField("DateTimePicker1", QStringLiteral("Дата поставки:"), QStringLiteral("d_in")).into(DateTimePicker1),
    };
    spec.size = QSize(460, 170);
    buildEditor(spec);
    Button3 = pickerButton(QStringLiteral("Edit1"));
    Button4 = pickerButton(QStringLiteral("Edit2"));
}

bool TForm61::openRequest(bool adding, const zdb::Record &row)
{
    // A new request takes the ids as they are now (the last use's).
    m_supplierId = jur_person_id;
    m_personId = person_id;
    return adding ? openInsert() : openUpdate(row.id(), row);
}

void TForm61::loaded()
{
    if (!inserting())
        return;
    setPicked(QStringLiteral("Edit1"), m_supplierId, m_supplier);
    setPicked(QStringLiteral("Edit2"), m_personId, m_person);
    DateTimePicker1->setDate(QDate::currentDate().addDays(1));
}

void TForm61::FormClose()
{
    m_supplier = Edit1->text();
    m_person = Edit2->text();
    TEditor::FormClose();
}

bool TForm61::validate()
{
    if (person_id == 0 || jur_person_id == 0) {
        ui::error(this, QStringLiteral("Все поля должны быть заполнены!"));
        return false;
    }
    return true;
}

void TForm61::Button3Click() { pick(QStringLiteral("Edit1")); }

void TForm61::Button4Click() { pick(QStringLiteral("Edit2")); }
