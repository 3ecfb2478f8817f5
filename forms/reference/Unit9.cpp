#include "forms/reference/Unit9.h"

#include <QLineEdit>

TForm9 *Form9 = nullptr;

TForm9::TForm9(QWidget *parent) : TEditor(parent)
{
    Form9 = this;
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(QStringLiteral("Ведение оераций"));

    EditorSpec spec;
    spec.table = QStringLiteral("mnf_operation.operation_type");
    spec.groupTitle = QStringLiteral("Вид операции");
    spec.updateTag = 2;
    spec.fields = {textField("Edit1", QStringLiteral("Операция"), QStringLiteral("s_caption")),
                   textField("Edit2", QStringLiteral("Описание"), QStringLiteral("s_description")).optional()};
    spec.size = QSize(440, 140);
    buildEditor(spec);

    Edit1 = findChild<QLineEdit *>(QStringLiteral("Edit1"));
    Edit2 = findChild<QLineEdit *>(QStringLiteral("Edit2"));
    Button1 = saveBtn;
    Button2 = cancelBtn;
}

TForm9::~TForm9()
{
    if (Form9 == this)
        Form9 = nullptr;
}
