/*
 * Edits a new shipment document for stk_stocks.stock_out. The constructor lays out counterparty,
 * executor, date and a warehouse box with no picker list, and openNew opens it for insertion.
 * columnValues adds a fixed id_accomp_doc of 0 ahead of the fields the base collects.
 */
#include "forms/shipping/Unit68.h"
#include "data/sqltext.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

TForm68 *Form68 = nullptr;

TForm68::TForm68(QWidget *parent) : TPartyEditor(parent)
{
    instance(Form68, "Form68", QStringLiteral("Ведение заявки(68)"));

    EditorSpec spec;
    spec.table = QStringLiteral("stk_stocks.stock_out");
    spec.groupTitle = QStringLiteral("Заявка на отгрузку");
    // The warehouse is chosen for each line, not for the document: its box
    // has no list.
    spec.fields = {
        counterpartyField(QStringLiteral("id_jur_pers"), 68),
        executorField(68),
        documentDateField(QStringLiteral("Дата отгрузки:"), QStringLiteral("date_out")),
        pickerField("Edit3", QStringLiteral("Склад отгр.:"), QString(), std::function<TListScreen *()>(), 0)
            .into(Edit3).optional().withButton("Button5", QStringLiteral("Выбрать склад отгрузки")),
    };
    spec.size = QSize(460, 210);
    buildEditor(spec);
    // The picker buttons are taken before Button5 is looked up by its field name Edit3.
    takePickerButtons();
    Button5 = pickerButton(QStringLiteral("Edit3"));
}

bool TForm68::openNew() { return openInsert(); }


// id_accomp_doc, then the document's own fields.
void TForm68::columnValues(QVector<QPair<QString, QString>> &values)
{
    // Pushed before the base call, so it is the first column in the list.
    values.push_back({QStringLiteral("id_accomp_doc"), sql::integer(0)});
    TEditor::columnValues(values);
}
