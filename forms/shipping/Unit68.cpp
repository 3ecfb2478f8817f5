#include "forms/shipping/Unit68.h"
#include "forms/reference/Unit34.h"
#include "forms/reference/Unit5.h"
#include "data/sqltext.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

TForm68 *Form68 = nullptr;

TForm68::TForm68(QWidget *parent) : TEditor(parent)
{
    instance(Form68, "Form68", QStringLiteral("Ведение заявки(68)"));

    EditorField date = textField("DateTimePicker1", QStringLiteral("Дата отгрузки:"), QStringLiteral("date_out"));
    date.kind = FieldKind::Date;

    EditorSpec spec;
    spec.table = QStringLiteral("stk_stocks.stock_out");
    spec.groupTitle = QStringLiteral("Заявка на отгрузку");
    spec.insertTag = 1;
    // The counterparty and the executor are the ids their pickers handed
    // back (columnValues); the boxes only show their names.
    spec.fields = {
        textField("Edit1", QStringLiteral("Контрагент:"), QString()).into(Edit1).optional(),
        textField("Edit2", QStringLiteral("Исполнитель:"), QString()).into(Edit2).optional(),
        date.into(DateTimePicker1),
        textField("Edit3", QStringLiteral("Склад отгр.:"), QString()).into(Edit3).optional(),
    };
    spec.size = QSize(460, 210);
    buildEditor(spec);

    Button3 = addPickerButton("Button3", QStringLiteral("Выбрать контрагента"), 0);
    Button4 = addPickerButton("Button4", QStringLiteral("Выбрать исполнителя"), 1);
    Button5 = addPickerButton("Button5", QStringLiteral("Выбрать склад отгрузки"), 3);
    // The warehouse is chosen for each line, not for the document.
    Button5->setEnabled(false);
    Edit3->setReadOnly(true);
    Edit1->setReadOnly(true);
    Edit2->setReadOnly(true);
    // A click on a box opens its picker, as its "..." does.
    pickOnClick(Edit1, [this] { Button3Click(); });
    pickOnClick(Edit2, [this] { Button4Click(); });

    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    on(Button4, &QPushButton::clicked, [this] { Button4Click(); });
}

bool TForm68::openNew() { return openInsert(); }

void TForm68::loaded()
{
    person_id = 0;
    jur_person_id = 0;
    DateTimePicker1->setDate(QDate::currentDate());
}

void TForm68::Button3Click() { pickInto(Form34, 68, jur_person_id, Edit1, QStringLiteral("s_full_caption")); }

void TForm68::Button4Click() { pickInto(Form5, 68, person_id, Edit2, QStringLiteral("s_caption")); }


bool TForm68::validate()
{
    if (person_id == 0 || jur_person_id == 0 || Edit1->text().trimmed().isEmpty()
        || Edit2->text().trimmed().isEmpty()) {
        ui::error(this, QStringLiteral("Все поля должны быть заполнены!"));
        return false;
    }
    return true;
}

// id_person, id_jur_pers, id_accomp_doc and date_out, in that order.
void TForm68::columnValues(QVector<QPair<QString, QString>> &values)
{
    values.push_back({QStringLiteral("id_person"), sql::integer(person_id)});
    values.push_back({QStringLiteral("id_jur_pers"), sql::integer(jur_person_id)});
    values.push_back({QStringLiteral("id_accomp_doc"), sql::integer(0)});
    TEditor::columnValues(values);
}
