/*
 * Edits a production request's header in mnf_app.app_doc: counterparty and executor, starting from
 * their caption columns, plus the production date and the shipping date kept in DateTimePicker2.
 * Form41 opens it to add or change a request.
 */
#include "forms/sales/Unit43.h"

#include <QDateEdit>
#include <QLineEdit>

TForm43 *Form43 = nullptr;

TForm43::TForm43(QWidget *parent) : TPartyEditor(parent)
{
    instance(Form43, "Form43", QStringLiteral("Ведение данных (43)"));

    EditorSpec spec;
    spec.table = QStringLiteral("mnf_app.app_doc");
    spec.groupTitle = QStringLiteral("Заявка в производство");
    spec.fields = {
        counterpartyField(QStringLiteral("id_jur_person"), 43).from(QStringLiteral("s_jp_caption")),
        executorField(43).from(QStringLiteral("s_person_caption")),
        documentDateField(QStringLiteral("Дата пр-ва:"), QStringLiteral("d_mnf")),
        dateField("DateTimePicker2", QStringLiteral("Дата отгрузки:"), QStringLiteral("d_out")).into(DateTimePicker2),
    };
    spec.size = QSize(460, 200);
    buildEditor(spec);
    takePickerButtons();
}
