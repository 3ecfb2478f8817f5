#pragma once
// The header of a document the plant keeps with a counterparty: the
// counterparty and the executor picked from their lists, and its date.  The
// request, the purchase request and the shipment document are written on it.
#include "ui/editor.h"

class TPartyEditor : public TEditor {
    Q_OBJECT
public:
    using TEditor::TEditor;

    // The ids picked (those of the row changed).
    int person_id = 0;
    int jur_person_id = 0;

    QLineEdit *Edit1 = nullptr;             // counterparty (read only)
    QPushButton *Button3 = nullptr;         // "..." counterparty
    QLineEdit *Edit2 = nullptr;             // executor (read only)
    QPushButton *Button4 = nullptr;         // "..." executor
    QDateEdit *DateTimePicker1 = nullptr;   // the document's date

    void Button3Click();   // counterparty picker
    void Button4Click();   // executor picker

protected:
    // The two pickers, written into column and "id_person"; tag is what the
    // lists are opened with.
    EditorField counterpartyField(const QString &column, int tag);
    EditorField executorField(int tag);
    // The document's date.
    EditorField documentDateField(const QString &caption, const QString &column);
    // After buildEditor: the two "..." under their layout names.
    void takePickerButtons();
};
