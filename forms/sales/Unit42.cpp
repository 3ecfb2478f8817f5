#include "forms/sales/Unit42.h"
#include "data/scope.h"
#include "forms/sales/Unit44.h"
#include "data/Unit6.h"
#include "ui/action.h"
#include "data/dataset.h"
#include "data/statements.h"
#include "data/schema/statuses.h"
#include "data/sqltext.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TForm42 *Form42 = nullptr;
const zdb::StatementFile Statements("Unit42");

namespace {

const QString Refused = QStringLiteral("Невозможно удалить принятую в работу строку спецификации!");
const QString Gone = QStringLiteral("Строка уже удалена другим пользователем. Список обновлён.");

} // namespace

QString TForm42::appSpecSql()
{
    return Statements("app_spec").arg(status::lineCaptionSql(QStringLiteral("min(as1.state)")));
}

TForm42::TForm42(QWidget *parent) : TListScreen(parent)
{
    instance(Form42, "Form42", QStringLiteral("Ведение данных (42)"));

    app_spec = zdb::makeQuery(this, "app_spec", appSpecSql());

    Button5 = addButton("Button5", QStringLiteral("Отгрузить"));
    Button6 = addButton("Button6", QStringLiteral("Отгрузить все"));

    ListSpec spec;
    spec.dataset = app_spec;
    spec.gridCaption = QStringLiteral("Спецификация");
    spec.columns = {{QStringLiteral("ii_s_caption"), QStringLiteral("Изделие"), 230},
                    {QStringLiteral("cnt"), QStringLiteral("Количество"), 85, 2},
                    {QStringLiteral("msm_s_caption"), QStringLiteral("Ед. изм."), 60},
                    {QStringLiteral("ral_s_code"), QStringLiteral("Цвет"), 90},
                    {QStringLiteral("price"), QStringLiteral("Цена"), 85, 2},
                    {QStringLiteral("cost_price"), QStringLiteral("Себес."), 85, 2},
                    {QStringLiteral("s_state"), QStringLiteral("Состояние"), 95},
                    {QStringLiteral("b_state"), QStringLiteral("!"), 25}};
    spec.size = QSize(820, 520);
    // A row is the lines of one product and colour: its history is that of
    // the first of them (the others are parts split off it by reservation).
    spec.historyTable = QStringLiteral("mnf_app.app_spec");
    spec.historyFields = {{QStringLiteral("id_ii"), QStringLiteral("ii_s_caption")},
                          {QStringLiteral("id_ral"), QStringLiteral("ral_s_code")},
                          {QStringLiteral("state"), QStringLiteral("s_state")}};
    // The lines of the product and colour go together with their shipping-ledger
    // row, so that a later line of the same product and colour starts a fresh
    // one; none goes while one of them is in work, as the server sees it on
    // the request and lines it locks.
    spec.deleteAction = RowAction{QStringLiteral("mnf_app.delete_request_lines"),
                                  {QStringLiteral("id_app_doc"), QStringLiteral("id_ii"), QStringLiteral("id_ral")},
                                  QStringLiteral("Удалить строку?"), QStringLiteral("Удаление"), Refused, Gone,
                                  [](const zdb::Query &row) { return row.asInteger(QStringLiteral("state")) != 0; },
                                  true};
    // The document above its lines: each value label says its value, its
    // caption describes it.
    spec.document = DocumentSpec{QStringLiteral("Заявка"),
                                 {{"l_id", QStringLiteral("Номер:"), QStringLiteral("id"), &l_id},
                                  {"l_jp", QStringLiteral("Контрагент:"), QStringLiteral("s_jp_caption"), &l_jp},
                                  {"l_d_mnf", QStringLiteral("Дата пр-ва:"), QStringLiteral("d_mnf"), &l_d_mnf},
                                  {"l_d_out", QStringLiteral("Дата отгр.:"), QStringLiteral("d_out"), &l_d_out},
                                  {"l_person", QStringLiteral("Исполнитель:"), QStringLiteral("s_person_caption"), &l_person}},
                                 QStringLiteral("id_app_doc"), &GroupBox1};
    buildList(spec, {Button5, Button6});

    DBGridEh1 = grid();
    Button2->hide();
    Button5->hide();
    Button6->hide();
    // Lines not yet taken into work are light pink.
    DBGridEh1->setRowColor([](const zdb::Query &q, int row) {
        const QVariant s = q.cell(row, QStringLiteral("state"));
        return s.isValid() && s.toLongLong() == 0 ? QColor(255, 238, 238) : QColor();
    });

}

void TForm42::openRequest(const zdb::Record &doc)
{
    app_doc_id = int(doc.id());
    Tag = 1;
    showDocument(doc, doc.asInteger(QStringLiteral("state")) == 0);
}

void TForm42::FormShow()
{
    // Hidden, the column is not in the model at all (nor in what a screen reader walks).
    DBGridEh1->setColumnVisible(QStringLiteral("b_state"), Tag != 1);
    TListScreen::FormShow();
}

void TForm42::addRow()
{
    zdb::Record presets;
    presets.setValue(QStringLiteral("id_app_doc"), app_doc_id);
    DataModule6->msm->open();
    const zdb::AtEnd closeUnits([] { DataModule6->msm->close(); });
    if (Form44->openInsert(presets))
        refresh();
}

