#include "forms/shipping/Unit68.h"
#include "data/sqltext.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

TForm68 *Form68 = nullptr;

TForm68::TForm68(QWidget *parent) : TEditor(parent)
{
    instance(Form68, "Form68", QStringLiteral("Ведение заявки(68)"));

    EditorSpec spec;
    spec.table = QStringLiteral("stk_stocks.stock_out");
    spec.groupTitle = QStringLiteral("Заявка на отгрузку");
    spec.insertTag = 1;
    // The warehouse is chosen for each line, not for the document: its box
    // has no list.
    spec.fields = {
        pickerField("Edit1", QStringLiteral("Контрагент:"), QStringLiteral("id_jur_pers"), QStringLiteral("Form34"), 68,
                    QStringLiteral("s_full_caption"))
            .into(Edit1).keeping(jur_person_id).withButton("Button3", QStringLiteral("Выбрать контрагента")),
        pickerField("Edit2", QStringLiteral("Исполнитель:"), QStringLiteral("id_person"), QStringLiteral("Form5"), 68)
            .into(Edit2).keeping(person_id).withButton("Button4", QStringLiteral("Выбрать исполнителя")),
        dateField("DateTimePicker1", QStringLiteral("Дата отгрузки:"), QStringLiteral("date_out")).into(DateTimePicker1),
        pickerField("Edit3", QStringLiteral("Склад отгр.:"), QString(), std::function<TListScreen *()>(), 0)
            .into(Edit3).optional().withButton("Button5", QStringLiteral("Выбрать склад отгрузки")),
    };
    spec.size = QSize(460, 210);
    buildEditor(spec);
    Button3 = pickerButton(QStringLiteral("Edit1"));
    Button4 = pickerButton(QStringLiteral("Edit2"));
    Button5 = pickerButton(QStringLiteral("Edit3"));
}

bool TForm68::openNew() { return openInsert(); }

void TForm68::Button3Click() { pick(QStringLiteral("Edit1")); }

void TForm68::Button4Click() { pick(QStringLiteral("Edit2")); }

// id_accomp_doc, then the document's own fields.
void TForm68::columnValues(QVector<QPair<QString, QString>> &values)
{
    values.push_back({QStringLiteral("id_accomp_doc"), sql::integer(0)});
    TEditor::columnValues(values);
}
