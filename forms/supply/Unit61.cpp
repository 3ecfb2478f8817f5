/*
 * Edits the header of a purchase request: counterparty, executor and delivery date. openRequest
 * copies the current jur_person_id and person_id before opening. loaded() then puts those ids,
 * with the texts FormClose saved from the boxes, back into the pickers, for a new request only.
 * validate() refuses a header without both ids.
 */
#include "forms/supply/Unit61.h"

#include <QDateEdit>
#include <QLineEdit>

TForm61 *Form61 = nullptr;

TForm61::TForm61(QWidget *parent) : TPartyEditor(parent)
{
    instance(Form61, "Form61", QStringLiteral("Ведение данных (61)"));

    EditorSpec spec;
    spec.table = QStringLiteral("stk_purchase.purchase_doc");
    spec.groupTitle = QStringLiteral("Заявка на закупку");
    // A draft's header may show no names yet: the ids decide (validate).
    spec.fields = {
        counterpartyField(QStringLiteral("id_jur_person"), 61).from(QStringLiteral("s_jp_caption")).optional(),
        executorField(61).from(QStringLiteral("s_person_caption")).optional(),
        documentDateField(QStringLiteral("Дата поставки:"), QStringLiteral("d_in")),
    };
    spec.size = QSize(460, 170);
    buildEditor(spec);
    takePickerButtons();
}

bool TForm61::openRequest(bool adding, const zdb::Record &row)
{
    // A new request takes the ids as they are now (the last use's).
    m_supplierId = jur_person_id;
    // These are read before openInsert or openUpdate, so they hold the ids from the previous use,
    // not from the row.
    m_personId = person_id;
    return adding ? openInsert() : openUpdate(row.id(), row);
}

void TForm61::loaded()
{
    if (!inserting())
        return;
    // Restores the pair saved on the last close: the id from openRequest and the text from
    // FormClose.
    setPicked(QStringLiteral("Edit1"), m_supplierId, m_supplier);
    setPicked(QStringLiteral("Edit2"), m_personId, m_person);
    DateTimePicker1->setDate(QDate::currentDate().addDays(1));
}

void TForm61::FormClose()
{
    // Saved on every close, so the next new request shows the same names.
    m_supplier = Edit1->text();
    m_person = Edit2->text();
    TEditor::FormClose();
}

bool TForm61::validate()
{
    // Checks the ids, not the boxes: a box showing text with id 0 is still refused.
    if (person_id == 0 || jur_person_id == 0) {
        ui::error(this, QStringLiteral("Все поля должны быть заполнены!"));
        return false;
    }
    return true;
}

