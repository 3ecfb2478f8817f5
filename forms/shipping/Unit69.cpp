/*
 * Shows and works the lines of one shipment document. openDocument records the document's
 * executor, counterparty and id and the store flag, then shows the document. FormShow and
 * setButtons fit the buttons to the mode and to the document's state read from doc_state. In
 * sales, addRow opens Form70 for this document and reads the lines again whenever Form70 reports a
 * placement. In the store, Button5 or a double click calls stk_stocks.ship_line on the current
 * unshipped line, and adding and shipping both end by reopening the lines on the same row.
 */
#include "forms/shipping/Unit69.h"
#include "forms/shipping/Unit70.h"
#include "ui/action.h"
#include "data/dataset.h"
#include "data/statements.h"
#include "data/schema/statuses.h"
#include "data/sqltext.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

TForm69 *Form69 = nullptr;
const zdb::StatementFile Statements("Unit69");

namespace {

const QString Refused = QStringLiteral("Невозможно удалить принятую в работу строку спецификации!");
const QString ShippedMeanwhile = QStringLiteral("Строка уже отгружена другим пользователем. Список обновлён.");

} // namespace

TForm69::TForm69(QWidget *parent) : TListScreen(parent)
{
    instance(Form69, "Form69", QStringLiteral("Спецификация (69)"));

    // Same caption SQL as the document list, here over the line's so_state.
    app_spec = zdb::makeQuery(this, "app_spec",
                              Statements("app_spec").arg(status::shipmentCaptionSql(QStringLiteral("so.so_state"))));
    doc_state = zdb::makeQuery(this, "doc_state", Statements);

    Button5 = addButton("Button5", QStringLiteral("Отгрузить"));
    Button6 = addButton("Button6", QStringLiteral("Отгрузить все"));

    ListSpec spec;
    spec.dataset = app_spec;
    spec.gridCaption = QStringLiteral("Спецификация");
    spec.columns = {{QStringLiteral("s_ii"), QStringLiteral("Изделие"), 230},
                    {QStringLiteral("s_stock_out"), QStringLiteral("Склад"), 215},
                    {QStringLiteral("s_ral"), QStringLiteral("Цвет"), 90},
                    {QStringLiteral("cnt_gds"), QStringLiteral("Требуется"), 85, 2},
                    {QStringLiteral("s_msm"), QStringLiteral("Ед. изм."), 60},
                    {QStringLiteral("price"), QStringLiteral("Цена"), 85, 2},
                    {QStringLiteral("s_state"), QStringLiteral("Состояние"), 95}};
    spec.openOnShow = false;   // the document list opens the lines of its document
    spec.changeIsDefault = false;
    spec.size = QSize(900, 520);
    spec.historyTable = QStringLiteral("stk_stocks.spec_out");
    spec.historyFields = {{QStringLiteral("id_gds"), QStringLiteral("s_ii")},
                          {QStringLiteral("id_stock"), QStringLiteral("s_stock_out")},
                          {QStringLiteral("id_ral"), QStringLiteral("s_ral")},
                          {QStringLiteral("so_state"), QStringLiteral("s_state")}};
    // The server gives the ledger and the warehouse's reserve their quantity
    // back, and opens the request again when it was closed.
    spec.deleteAction = RowAction{QStringLiteral("stk_stocks.delete_shipment_line"), {QStringLiteral("id")},
                                  QStringLiteral("Удалить строку?"), QStringLiteral("Удаление"), Refused};
    // A line whose so_state is not 0, so no longer waiting to ship, is refused with the Refused
    // message.
    spec.deleteAction->refusedAsListed = [](const zdb::Query &row) { return row.asInteger(QStringLiteral("so_state")) != 0; };
    // The lines ready to ship show the line's quantity again.
    spec.deleteAction->after = [] {
        // Form70 is refreshed only when its list is open, since it opens the list itself for each
        // showing and closes it afterwards.
        if (Form70->app_spec->isOpen())
            Form70->refresh();
    };
    // The document above its lines: each value label says its value, its
    // caption describes it.
    spec.document = DocumentSpec{QStringLiteral("Заявка"),
                                 {{"l_id", QStringLiteral("Номер:"), QStringLiteral("id"), &l_id},
                                  {"l_jp", QStringLiteral("Контрагент:"), QStringLiteral("jp_caption"), &l_jp},
                                  {"l_date", QStringLiteral("Дата отгр.:"), QStringLiteral("date_out"), &l_date},
                                  {"l_person", QStringLiteral("Исполнитель:"), QStringLiteral("p_caption"), &l_person}},
                                 QStringLiteral("id_stock_out"), &GroupBox1};
    buildList(spec, {Button5, Button6});

    DBGridEh1 = grid();
    Button2->hide();
    Button6->hide();
    // Lines still to ship are light pink.
    DBGridEh1->setRowColor([](const zdb::Query &q, int row) {
        // Only so_state 0 is tinted; shipped lines keep the default background.
        return zdb::cellInteger(q.cell(row, QStringLiteral("so_state"))) == 0 ? QColor(255, 238, 238) : QColor();
    });
    // A double click and Enter ship the line, in the store only.
    openRowsWith([this] { DBGridEh1DblClick(); }, false);
    on(Button5, &QPushButton::clicked, [this] { Button5Click(); });

}

void TForm69::openDocument(const zdb::Record &doc, bool warehouse)
{
    m_warehouse = warehouse;
    // Tag 67 marks an opening from the document list; the store flag, not Tag, picks the mode.
    Tag = 67;
    person_id = int(doc.asInteger(QStringLiteral("id_person")));
    jur_person_id = int(doc.asInteger(QStringLiteral("id_jur_pers")));
    stock_out_id = int(doc.id());
    showDocument(doc);
}

void TForm69::FormShow()
{
    setButtons();
    TListScreen::FormShow();
}

void TForm69::setButtons()
{
    const bool store = warehouseMode();
    // A sales clerk places and takes back lines; the store ships them.
    Button1->setEnabled(!store);
    Button2->setEnabled(!store);
    Button3->setEnabled(!store);
    Button5->setVisible(store);
    Button5->setEnabled(store);
    Button6->setEnabled(false);
    // The state is asked of the server on every call rather than taken from the list row, so a
    // document shipped after it was opened still locks its buttons; state 1 disables every adding,
    // deleting and shipping button.
    const bool shipped = zdb::cellInteger(doc_state->valueWith({{"id", stock_out_id}}, QStringLiteral("state"))) == 1;
    if (shipped)
        for (QPushButton *b : {Button1, Button2, Button3, Button5})
            b->setEnabled(false);
}

void TForm69::reopenLines(int row)
{
    if (!app_spec->isOpen())
        return;
    app_spec->reopen(false);
    // The row is clamped to the new count: row 5 of lines now 3 long lands on 3, and row 0 on 1;
    // an empty list sets no row.
    if (app_spec->recordCount() > 0)
        app_spec->setRecNo(qBound(1, row, app_spec->recordCount()));
}

void TForm69::addRow()
{
    const int row = app_spec->recNo();
    // UniqueConnection keeps repeated additions from connecting linesPlaced twice, so each
    // placement reopens the lines once.
    connect(Form70, &TForm70::placed, this, &TForm69::linesPlaced, Qt::UniqueConnection);
    // chooseFor returns only when Form70's modal list closes; the lines are then read again on the
    // saved row.
    Form70->chooseFor(stock_out_id, person_id, jur_person_id);
    reopenLines(row);
}

void TForm69::linesPlaced()
{
    // Reopens on the current row while Form70 is still showing.
    reopenLines(app_spec->recNo());
}

void TForm69::Button5Click()
{
    // Checks the button's own state, since the double click also comes here.
    if (Button5->isHidden() || !Button5->isEnabled())
        return;
    if (!app_spec->isOpen() || app_spec->isEmpty())
        return;
    // Only a line waiting to ship (so_state 0) is sent to the server.
    if (app_spec->asInteger(QStringLiteral("so_state")) != 0)
        return;
    const qint64 id = app_spec->asInteger(QStringLiteral("id"));
    const int row = app_spec->recNo();
    // The line leaves its warehouse's stock and reserve; the server closes
    // the request lines, the request and the document when they are done.
    qint64 shipped = -1;
    runAction(this, [&] {
        shipped = zdb::call(QStringLiteral("stk_stocks.ship_line(") + sql::integer(id) + QStringLiteral(")"));
    });
    if (shipped == 0)
        ui::error(this, ShippedMeanwhile);
    // Lines and buttons are refreshed whether or not the call succeeded, since the line or the
    // whole document may have closed.
    reopenLines(row);
    setButtons();
}

void TForm69::DBGridEh1DblClick()
{
    // A sales clerk never moves stock.
    if (!warehouseMode())
        return;
    if (!app_spec->isOpen() || app_spec->isEmpty() || app_spec->asInteger(QStringLiteral("so_state")) != 0)
        return;
    Button5Click();
}
