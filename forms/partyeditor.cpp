/*
 * Builds the three header fields of a counterparty document: a counterparty picker, an executor
 * picker and the document date. Each picker has its "..." button, which opens the picker through
 * the field's layout name.
 */
#include "forms/partyeditor.h"

#include <QDateEdit>
#include <QLineEdit>

EditorField TPartyEditor::counterpartyField(const QString &column, int tag)
{
    // The picked counterparty's id is kept in jur_person_id and its text is shown in Edit1, from
    // the list's s_full_caption.
    return pickerField("Edit1", QStringLiteral("Контрагент:"), column, QStringLiteral("Form34"), tag,
                       QStringLiteral("s_full_caption"))
        .into(Edit1).keeping(jur_person_id).withButton("Button3", QStringLiteral("Выбрать контрагента"));
}

EditorField TPartyEditor::executorField(int tag)
{
    // Works like the counterparty picker, but it always writes to id_person and keeps the id in
    // person_id.
    return pickerField("Edit2", QStringLiteral("Исполнитель:"), QStringLiteral("id_person"), QStringLiteral("Form5"), tag)
        .into(Edit2).keeping(person_id).withButton("Button4", QStringLiteral("Выбрать исполнителя"));
}

EditorField TPartyEditor::documentDateField(const QString &caption, const QString &column)
{
    return dateField("DateTimePicker1", caption, column).into(DateTimePicker1);
}

void TPartyEditor::takePickerButtons()
{
    Button3 = pickerButton(QStringLiteral("Edit1"));
    Button4 = pickerButton(QStringLiteral("Edit2"));
}

void TPartyEditor::Button3Click() { pick(QStringLiteral("Edit1")); }

void TPartyEditor::Button4Click() { pick(QStringLiteral("Edit2")); }
