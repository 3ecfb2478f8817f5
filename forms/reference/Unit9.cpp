/*
 * Dialog that adds or changes one row of mnf_operation.operation_type; the caption is required and
 * the description may stay empty. updateTag 2 marks a change.
 */
#include "forms/reference/Unit9.h"

#include <QLineEdit>

TForm9 *Form9 = nullptr;

TForm9::TForm9(QWidget *parent) : TEditor(parent)
{
    instance(Form9, "Form9", QStringLiteral("Ведение оераций"));

    EditorSpec spec;
    spec.table = QStringLiteral("mnf_operation.operation_type");
    spec.groupTitle = QStringLiteral("Вид операции");
    spec.updateTag = 2;
    spec.fields = {textField("Edit1", QStringLiteral("Операция"), QStringLiteral("s_caption")).into(Edit1),
                   textField("Edit2", QStringLiteral("Описание"), QStringLiteral("s_description")).into(Edit2)
                       .optional()};
    spec.size = QSize(440, 140);
    buildEditor(spec);

}

