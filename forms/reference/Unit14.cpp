/*
 * Dialog adding or changing one row of cmn_contractor.jur_person. The constructor describes four
 * text fields with their labels and builds the form through TEditor. columnValues supplies all
 * four column values itself and does not call the base. Focus goes to the short name field when
 * the dialog is activated.
 */
#include "forms/reference/Unit14.h"
#include "data/sqltext.h"

#include <QLabel>
#include <QLineEdit>

TForm14 *Form14 = nullptr;

TForm14::TForm14(QWidget *parent) : TEditor(parent)
{
    instance(Form14, "Form14", QStringLiteral("Ведение контрагентов"));

    EditorSpec spec;
    spec.table = QStringLiteral("cmn_contractor.jur_person");
    spec.groupTitle = QStringLiteral("Данные о позиции");
    spec.fields = {
        textField("Edit2", QStringLiteral("Наименование"), QStringLiteral("s_caption")).into(Edit2)
            .withLabel("Label2", Label2).optional(),
        textField("Edit1", QStringLiteral("Полное ниамен."), QStringLiteral("s_full_caption")).into(Edit1)
            .withLabel("Label1", Label1),
        textField("Edit3", QStringLiteral("ИНН"), QStringLiteral("s_inn")).into(Edit3).withLabel("Label3", Label3)
            .optional(),
        textField("Edit4", QStringLiteral("ОГРН"), QStringLiteral("s_ogrn")).into(Edit4).withLabel("Label4", Label4)
            .optional(),
    };
    spec.saveName = "Button5";
    spec.cancelName = "Button6";
    spec.size = QSize(460, 200);
    buildEditor(spec);

    // Both buttons are created by buildEditor under the names given in the spec.
    Button5 = saveBtn;
    Button6 = cancelBtn;
}

void TForm14::FormActivate() { Edit2->setFocus(Qt::ActiveWindowFocusReason); }

// Names and numbers are written as typed, blanks included.
void TForm14::columnValues(QVector<QPair<QString, QString>> &values)
{
    // Because the base is not called, these four pairs are the only column values written.
    values.push_back({QStringLiteral("s_caption"), sql::quoted(Edit2->text(), false)});
    values.push_back({QStringLiteral("s_full_caption"), sql::quoted(Edit1->text(), false)});
    values.push_back({QStringLiteral("s_ogrn"), sql::quoted(Edit4->text(), false)});
    values.push_back({QStringLiteral("s_inn"), sql::quoted(Edit3->text(), false)});
}
