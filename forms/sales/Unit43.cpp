#include "forms/sales/Unit43.h"
#include "forms/reference/Unit34.h"
#include "forms/reference/Unit5.h"
#include "data/sqltext.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

TForm43 *Form43 = nullptr;

namespace {

EditorField dateField(const char *name, const QString &caption, const QString &column)
{
    EditorField f = textField(name, caption, column);
    f.kind = FieldKind::Date;
    return f;
}

} // namespace

TForm43::TForm43(QWidget *parent) : TEditor(parent)
{
    instance(Form43, "Form43", QStringLiteral("Ведение данных (43)"));

    EditorSpec spec;
    spec.table = QStringLiteral("mnf_app.app_doc");
    spec.groupTitle = QStringLiteral("Заявка в производство");
    spec.insertTag = 1;
    spec.updateTag = 0;
    // The counterparty and the executor are the ids their pickers handed
    // back (columnValues); the boxes only show their names.
    spec.fields = {
        textField("Edit1", QStringLiteral("Контрагент:"), QString()).into(Edit1).from(QStringLiteral("s_jp_caption"))
            .optional(),
        textField("Edit2", QStringLiteral("Исполнитель:"), QString()).into(Edit2)
            .from(QStringLiteral("s_person_caption")).optional(),
        dateField("DateTimePicker1", QStringLiteral("Дата пр-ва:"), QStringLiteral("d_mnf")).into(DateTimePicker1),
        dateField("DateTimePicker2", QStringLiteral("Дата отгрузки:"), QStringLiteral("d_out")).into(DateTimePicker2),
    };
    spec.size = QSize(460, 200);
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

// The ids come with the row opened (none for a new request).
void TForm43::loaded()
{
    const zdb::Record &row = original();
    person_id = int(row.asInteger(QStringLiteral("id_person")));
    jur_person_id = int(row.asInteger(QStringLiteral("id_jur_person")));
}

void TForm43::Button3Click() { pickInto(Form34, 43, jur_person_id, Edit1, QStringLiteral("s_full_caption")); }

void TForm43::Button4Click() { pickInto(Form5, 43, person_id, Edit2, QStringLiteral("s_caption")); }


bool TForm43::validate()
{
    if (person_id == 0 || jur_person_id == 0) {
        ui::error(this, QStringLiteral("Все поля должны быть заполнены!"));
        return false;
    }
    return true;
}

void TForm43::columnValues(QVector<QPair<QString, QString>> &values)
{
    values.push_back({QStringLiteral("id_jur_person"), sql::integer(jur_person_id)});
    values.push_back({QStringLiteral("id_person"), sql::integer(person_id)});
    TEditor::columnValues(values);
}
