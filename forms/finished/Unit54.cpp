/*
 * Edits the header of a new finished-goods receipt in stk_stocks.stock_in: the date, the producing
 * department from dep_from and the warehouse from dep_in. loaded puts today's date into the date
 * field. validate refuses the save unless both lookups have text and a valid key. columnValues
 * puts id_accomp_doc ahead of the editor's own columns.
 */
#include "forms/finished/Unit54.h"
#include "data/dataset.h"
#include "data/statements.h"
#include "ui/grid.h"
#include "data/sqltext.h"

#include <QDateEdit>

TForm54 *Form54 = nullptr;
const zdb::StatementFile Statements("Unit54");

TForm54::TForm54(QWidget *parent) : TEditor(parent)
{
    instance(Form54, "Form54", QStringLiteral("Приход (54)"));

    dep_from = zdb::makeQuery(this, "dep_from", Statements);
    dep_in = zdb::makeQuery(this, "dep_in", Statements);

    EditorSpec spec;
    spec.table = QStringLiteral("stk_stocks.stock_in");
    spec.groupTitle = QStringLiteral("Приходный ордер");
    spec.fields = {
        dateField("DateT", QStringLiteral("Дата:"), QStringLiteral("date_in")).into(DateT),
        lookupField("lcb_dep_from", QStringLiteral("Подразделение:"), QStringLiteral("id_jur_pers"), dep_from)
            .into(lcb_dep_from),
        lookupField("lcb_stock", QStringLiteral("Склад отгрузки:"), QStringLiteral("id_department"), dep_in)
            .into(lcb_stock),
    };
    spec.size = QSize(440, 190);
    buildEditor(spec);
}

void TForm54::loaded() { DateT->setDate(QDate::currentDate()); }

bool TForm54::validate()
{
    // Text alone is not enough: typed text with no chosen key fails on keyValue, and so does a key
    // whose text is blank.
    if (lcb_dep_from->currentText().trimmed().isEmpty() || lcb_stock->currentText().trimmed().isEmpty()
        || !lcb_dep_from->keyValue().isValid() || !lcb_stock->keyValue().isValid()) {
        ui::error(this, QStringLiteral("Все поля должны быть заполнены!"));
        return false;
    }
    return true;
}

void TForm54::columnValues(QVector<QPair<QString, QString>> &values)
{
    // Pushed before the base call, so id_accomp_doc comes first, written as the quoted text 0.
    values.push_back({QStringLiteral("id_accomp_doc"), sql::quoted(QStringLiteral("0"))});
    TEditor::columnValues(values);
}
