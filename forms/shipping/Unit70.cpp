/*
 * Lists request lines ready to ship and, in choosing mode, places a chosen quantity of one on a
 * shipment document. chooseFor and showAll both go through showLines, which sets Tag and the
 * filters, opens app_spec, shows the list modally and closes app_spec on return. The "Все" box
 * switches between the broad filter m_all and the executor filter m_filter. changeRow asks Form71
 * for the quantity and warehouse, calls stk_stocks.place_shipment, and emits placed after every
 * attempt.
 */
#include "forms/shipping/Unit70.h"
#include "data/scope.h"
#include "forms/shipping/Unit71.h"
#include "data/Unit6.h"
#include "ui/action.h"
#include "data/dataset.h"
#include "data/statements.h"
#include "ui/numberedit.h"
#include "data/sqltext.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm70 *Form70 = nullptr;
const zdb::StatementFile Statements("Unit70");

const QString TForm70::NothingLeft =
    QStringLiteral("Размещать нечего: всё готовое по этой строке заявки уже размещено на отгрузку.");

TForm70::TForm70(QWidget *parent) : TListScreen(parent)
{
    instance(Form70, "Form70", QStringLiteral("Спецификация (70)"));

    app_spec = zdb::makeQuery(this, "app_spec", Statements);

    ListSpec spec;
    spec.dataset = app_spec;
    spec.gridCaption = QStringLiteral("Строки заявок к отгрузке");
    spec.columns = {{QStringLiteral("id_app_doc"), QStringLiteral("Заявка"), 60},
                    {QStringLiteral("d_out"), QStringLiteral("Дата отгр."), 85},
                    {QStringLiteral("s_full_caption"), QStringLiteral("Контрагент"), 170},
                    {QStringLiteral("p_s_caption"), QStringLiteral("Исполнитель"), 185},
                    {QStringLiteral("ii_s_caption"), QStringLiteral("Изделие"), 185},
                    {QStringLiteral("ral_s_caption"), QStringLiteral("Цвет"), 70},
                    {QStringLiteral("s_identification"), QStringLiteral("Ед. изм."), 55},
                    {QStringLiteral("done"), QStringLiteral("Готово"), 70, 2},
                    {QStringLiteral("shipped"), QStringLiteral("Отгружено"), 80, 2},
                    {QStringLiteral("cnt"), QStringLiteral("Требуется"), 80, 2},
                    {QStringLiteral("stk_cnt"), QStringLiteral("На складе"), 80, 2},
                    {QStringLiteral("price"), QStringLiteral("Цена"), 75, 2}};
    spec.openOnShow = false;   // the caller opens the list and closes it again
    spec.add = {};
    spec.change = {"Button1", QStringLiteral("Выбрать")};
    spec.remove = {};
    spec.exit = {"Button2", QStringLiteral("Выход")};
    spec.size = QSize(1250, 520);
    buildList(spec);
    DBGridEh1 = grid();

    CheckBox1 = addTopCheckBox("CheckBox1", QStringLiteral("Все"));
    on(CheckBox1, &QCheckBox::clicked, [this] { CheckBox1Click(); });
}

// Ticked applies m_all, unticked m_filter; from the menu both are empty, so the tick changes
// nothing.
void TForm70::CheckBox1Click() { setBaseFilter(CheckBox1->isChecked() ? m_all : m_filter); }

void TForm70::chooseFor(qint64 documentId, int personId, int jurPersonId)
{
    m_document = documentId;
    // A document goes to one counterparty: only its requests are shipped on it.
    m_all = QStringLiteral("id_jur_person=") + sql::integer(jurPersonId);
    showLines(1, m_all + QStringLiteral(" and id_person=") + sql::integer(personId));
}

void TForm70::showAll()
{
    // Cleared so that a filter from an earlier chooseFor does not carry into the menu view.
    m_all.clear();
    showLines(0, QString());
}

void TForm70::showLines(int mode, const QString &executorFilter)
{
    Tag = mode;
    // Tag is set before the list shows, so changeRow, which needs Tag 1, and Button1 agree on the
    // mode.
    Button1->setEnabled(mode == 1);
    m_filter = executorFilter;
    // The executor's lines first when there are any to choose from.
    CheckBox1->setChecked(executorFilter.isEmpty());
    // Closed and reopened so every showing reads fresh data; the base filter is applied after the
    // open.
    app_spec->close();
    app_spec->open();
    CheckBox1Click();
    // The guard closes app_spec when showLines returns, that is once the modal list has closed.
    const zdb::AtEnd closeLines([this] { app_spec->close(); });
    ShowModal();
}

void TForm70::changeRow()
{
    // Outside choosing mode a double click does nothing.
    if (Tag != 1)
        return;
    const zdb::Record line = app_spec->record();
    // Nothing of it is left to place (half a piece still is something).
    if (line.asFloat(QStringLiteral("done_shipped")) <= 0) {
        ui::warning(this, NothingLeft);
        return;
    }
    // The whole remaining done_shipped is both the upper limit and, as shown text, the proposed
    // quantity.
    const auto chosen = Form71->ask(line.asInteger(QStringLiteral("id_ii")), line.asInteger(QStringLiteral("id_ral")),
                                    line.asFloat(QStringLiteral("done_shipped")),
                                    ui::shownNumber(line.asString(QStringLiteral("done_shipped")).trimmed()));
    if (!chosen)
        return;
    // The server locks the document, the request, its lines, the ledger and the
    // warehouse's stock row and checks the counterparty and the quantity
    // against all of them again.
    const bool done = runAction(this, [&] {
        // The quantity keeps the text typed in Form71 and is written with the database's decimal
        // separator; the price is read as text and written with a point.
        zdb::Query q;
        q.setSql(QStringLiteral("select stk_stocks.place_shipment(") + sql::integer(m_document)
                 + QStringLiteral(", ") + sql::integer(line.asInteger(QStringLiteral("id_app_doc")))
                 + QStringLiteral(", ") + sql::integer(line.asInteger(QStringLiteral("id_ii")))
                 + QStringLiteral(", ") + sql::integer(line.asInteger(QStringLiteral("id_ral")))
                 + QStringLiteral(", ") + sql::number(chosen->quantity, DataModule6->db_delim)
                 + QStringLiteral(", ") + sql::integer(chosen->stockId)
                 + QStringLiteral(", ") + sql::number(line.asString(QStringLiteral("price")).trimmed(), QStringLiteral("."))
                 + QStringLiteral(") as id"));
        q.open();
    });
    // placed fires whether or not the placement succeeded, so the document's lines are read again
    // either way; success closes this list, and failure keeps it open and refreshes it.
    emit placed();
    if (done)
        accept();
    else
        refresh();
}
