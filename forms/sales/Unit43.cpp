#include "forms/sales/Unit43.h"

#include <QDateEdit>
#include <QLineEdit>

TForm43 *Form43 = nullptr;

TForm43::TForm43(QWidget *parent) : TEditor(parent)
{
    instance(Form43, "Form43", QStringLiteral("Ведение данных (43)"));

    EditorSpec spec;
    spec.table = QStringLiteral("mnf_app.app_doc");
    spec.groupTitle = QStringLiteral("Заявка в производство");
    spec.insertTag = 1;
    spec.updateTag = 0;
    spec.fields = {
        pickerField("Edit1", QStringLiteral("Контрагент:"), QStringLiteral("id_jur_person"), QStringLiteral("Form34"), 43,
                    QStringLiteral("s_full_caption"))
            .into(Edit1).from(QStringLiteral("s_jp_caption")).keeping(jur_person_id)
            .withButton("Button3", QStringLiteral("Выбрать контрагента")),
        pickerField("Edit2", QStringLiteral("Исполнитель:"), QStringLiteral("id_person"), QStringLiteral("Form5"), 43)
            .into(Edit2).from(QStringLiteral("s_person_caption")).keeping(person_id)
            .withButton("Button4", QStringLiteral("Выбрать исполнителя")),
        dateField("DateTimePicker1", QStringLiteral("Дата пр-ва:"), QStringLiteral("d_mnf")).into(DateTimePicker1),
        dateField("DateTimePicker2", QStringLiteral("Дата отгрузки:"), QStringLiteral("d_out")).into(DateTimePicker2),
    };
    spec.size = QSize(460, 200);
    buildEditor(spec);
    Button3 = pickerButton(QStringLiteral("Edit1"));
    Button4 = pickerButton(QStringLiteral("Edit2"));
}

void TForm43::Button3Click() { pick(QStringLiteral("Edit1")); }

void TForm43::Button4Click() { pick(QStringLiteral("Edit2")); }
