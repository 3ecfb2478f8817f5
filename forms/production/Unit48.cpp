/*
 * Reserves material and paint for request lines and makes supply requests when stock falls short.
 * The grid shows DataModule6's shared app_spec lines, which the caller opens and closes. The
 * screen's own app_spec query reads one line by id, so every decision works on one line read anew.
 * ReserveLine compares need and stock and, in mode 0, may ask the server through
 * mnf_app.create_supply_request (in supply) or hand the line to Form72's issue. In mode 1 it only
 * checks and reports. After a server change, refreshLists re-reads the shared lines and emits
 * reservationsChanged so that other lists can follow.
 */
#include "forms/production/Unit48.h"
#include "data/Unit6.h"
#include "ui/action.h"
#include "data/dataset.h"
#include "data/statements.h"
#include "data/sqltext.h"
#include "forms/warehouse/Unit72.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

TForm48 *Form48 = nullptr;
const zdb::StatementFile Statements("Unit48");

namespace {

// Shortages of the excess a master typed count from the fourth decimal:
// 0.00004 is none, 0.00006 is 0.0001.  The shortages of a whole line come
// from the server (gds_short, ral_short), which makes its requests for them.
double round4(double v) { return std::nearbyint(v * 10000.0) / 10000.0; }

const QString Request = QStringLiteral("Запрос");
const QString MaterialQuestion = QStringLiteral("Заготовок на складе недостаточно. Создать заявку?");
const QString PaintQuestion = QStringLiteral("Краски на складе недостаточно. Создать заявку?");
const QString MaterialShort = QStringLiteral("Заготовок на складе недостаточно!");
const QString PaintShort = QStringLiteral("Краски на складе недостаточно!");
const QString MaterialEnough =
    QStringLiteral("Заготовок на складе уже достаточно: заявка не создана. Список обновлён.");
const QString PaintEnough = QStringLiteral("Краски на складе уже достаточно: заявка не создана. Список обновлён.");

} // namespace

TForm48::TForm48(QWidget *parent) : TListScreen(parent)
{
    instance(Form48, "Form48", QStringLiteral("Резерв ТМЦ (48)"));

    // The shared lines are the same dataset Form46 filters and opens before showing this screen.
    lines = DataModule6->app_spec;
    app_spec = zdb::makeQuery(this, "app_spec", Statements);

    ListSpec spec;
    spec.dataset = lines;
    spec.gridCaption = QStringLiteral("Резерв ТМЦ");
    spec.openOnShow = false;   // the caller opens the lines of one product and closes them
    spec.columns = {{QStringLiteral("id_app_doc"), QStringLiteral("Заявка"), 60},
                    {QStringLiteral("done"), QStringLiteral("Готово"), 60, 2},
                    {QStringLiteral("cnt_done"), QStringLiteral("Сделать"), 60, 2},
                    {QStringLiteral("msm_s_caption"), QStringLiteral("Ед. изм."), 55},
                    {QStringLiteral("yesno"), QStringLiteral("Резерв"), 55},
                    {QStringLiteral("ral_s_caption"), QStringLiteral("Краска"), 80},
                    {QStringLiteral("ral_need"), QStringLiteral("Потреб. краски"), 110, 3},
                    {QStringLiteral("stk_ral"), QStringLiteral("Склад краска"), 100, 3},
                    {QStringLiteral("gds_need"), QStringLiteral("Потреб. ТМЦ"), 90, 3},
                    {QStringLiteral("stk_gds"), QStringLiteral("Склад ТМЦ"), 90, 3},
                    {QStringLiteral("ad_id_app_doc"), QStringLiteral("Основание"), 85},
                    {QStringLiteral("id_ad"), QStringLiteral("Заготовки"), 70, -1, true},
                    {QStringLiteral("id_ps"), QStringLiteral("Материалы"), 70, -1, true},
                    {QStringLiteral("s_state"), QStringLiteral("Состояние"), 100},
                    {QStringLiteral("d_mnf"), QStringLiteral("Дата пр-ва"), 80},
                    {QStringLiteral("d_out"), QStringLiteral("Дата отгр."), 80}};
    spec.add.name = nullptr;
    // The change button is captioned "Резерв"; changeRow runs ReserveLine(0) on the current row.
    spec.change = {"Button1", QStringLiteral("Резерв")};
    spec.remove.name = nullptr;
    spec.size = QSize(1240, 520);
    spec.historyTable = QStringLiteral("mnf_app.app_spec");
    spec.historyFields = {{QStringLiteral("id_ral"), QStringLiteral("ral_s_caption")},
                          {QStringLiteral("accept"), QStringLiteral("yesno")},
                          {QStringLiteral("state"), QStringLiteral("s_state")}};
    buildList(spec);
    DBGridEh1 = grid();

    auto readOnly = [this](const char *name, const QString &caption) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        auto *l = new QLabel(caption, this);
        l->setBuddy(e);
        return std::make_pair(l, e);
    };
    auto [l1, e1] = readOnly("DBEdit1", QStringLiteral("Продукция:"));
    auto [l2, e2] = readOnly("DBEdit2", QStringLiteral("ТМЦ:"));
    DBEdit1 = e1;
    DBEdit2 = e2;
    auto *top = new QHBoxLayout;
    top->addWidget(l1);
    top->addWidget(DBEdit1, 1);
    top->addWidget(l2);
    top->addWidget(DBEdit2, 1);
    // The product and material row is inserted at index 0 of the screen's vertical layout, above
    // what buildList placed there.
    static_cast<QVBoxLayout *>(layout())->insertLayout(0, top);

    // Both a row move and a reset refresh the two edits, so they empty when the lines are closed
    // or have no rows.
    connect(lines, &zdb::Query::rowChanged, this, [this] { showCurrent(); });
    connect(lines, &zdb::Query::reset, this, [this] { showCurrent(); });
}

void TForm48::showCurrent()
{
    const bool row = lines->isOpen() && !lines->isEmpty();
    DBEdit1->setText(row ? lines->asString(QStringLiteral("ii_s_caption")) : QString());
    DBEdit2->setText(row ? lines->asString(QStringLiteral("gds_s_caption")) : QString());
}

void TForm48::changeRow() { ReserveLine(0); }

bool TForm48::fixLine(qint64 id, qint64 product)
{
    // The query is closed first so the open below runs with the new parameters; the product fills
    // both ii_id1 and ii_id2 and the id picks the line.
    app_spec->close();
    app_spec->setParam(QStringLiteral("ii_id1"), product);
    app_spec->setParam(QStringLiteral("ii_id2"), product);
    app_spec->setParam(QStringLiteral("id_app_spec"), id);
    app_spec->open();
    // False when no row comes back for that id and product.
    return !app_spec->isEmpty();
}

void TForm48::refreshLists()
{
    // The lines are re-read only when open, but the signal is always sent, so Form46's sums follow
    // even after the lines are closed.
    if (lines->isOpen())
        lines->reopen(true);
    emit reservationsChanged();
}

int TForm48::ReserveLine(int mode, double typedQuantity)
{
    // The line is fixed by its id and read once: the lists move when a
    // request takes it out of them.
    zdb::Query *from = mode == 1 ? app_spec : lines;
    // With no row to read there is nothing to reserve, and the caller must stop.
    if (!from->isOpen() || from->isEmpty())
        return 0;
    const qint64 id = from->asInteger(QStringLiteral("id"));
    if (!fixLine(id, from->asInteger(QStringLiteral("id_ii")))) {
        // The line is gone from its query, so the lists are re-read and the caller stops.
        refreshLists();
        return 0;
    }
    const zdb::Record line = app_spec->record();
    const double cntDone = line.asFloat(QStringLiteral("cnt_done"));
    // For a line with cnt_done 5 and 8 typed, excess is 3; typing 5 or less gives excess 0 or
    // below and mode 1 returns 1 at once. Mode 0 passes no quantity, so excess is not used there.
    const double excess = typedQuantity - cntDone;
    if (mode == 1 && excess <= 0)
        return 1;
    // Extra pieces need only what their operation writes off; a sales
    // reservation needs both.
    const bool takesGds = mode == 0 || line.asBoolean(QStringLiteral("takes_gds"));
    const bool takesRal = mode == 0 || line.asBoolean(QStringLiteral("takes_ral"));
    // In mode 1 the need is per piece times the excess: massa_1gds 0.5 and excess 3 need 1.5; mode
    // 0 takes the line's gds_need as the server gives it.
    const double gdsNeed = mode == 1 ? line.asFloat(QStringLiteral("massa_1gds")) * excess
                                     : line.asFloat(QStringLiteral("gds_need"));
    const double ralNeed = mode == 1 ? line.asFloat(QStringLiteral("ral_cons")) * excess
                                     : line.asFloat(QStringLiteral("ral_need"));
    const double stkGds = line.asFloat(QStringLiteral("stk_gds"));
    const double stkRal = line.asFloat(QStringLiteral("stk_ral"));
    // In mode 1, need 1.5 against stock 1.49996 leaves 0.00004, which round4 makes 0, so it is not
    // short; mode 0 goes by gds_short from the server.
    const bool gdsShort = takesGds && (mode == 1 ? round4(gdsNeed - stkGds) > 0
                                                 : line.asFloat(QStringLiteral("gds_short")) > 0);
    const bool ralShort = takesRal && (mode == 1 ? round4(ralNeed - stkRal) > 0
                                                 : line.asFloat(QStringLiteral("ral_short")) > 0);

    // An accepted line is reported and nothing else is done; the return is 1.
    if (mode == 0 && line.asBoolean(QStringLiteral("accept"))) {
        ui::error(this, QStringLiteral("Позиция уже в работе!"));
        return 1;
    }
    // When the material is taken but there is no stock of it at all, mode 1 stops. Mode 0 asks the
    // server for a kind 0 request without asking the user, and passes gdsShort as expected.
    if (takesGds && stkGds <= 0) {
        if (mode == 1) {
            ui::error(this, MaterialShort);
            return 0;
        }
        supply(id, 0, gdsShort);
        // The need and the stock as the line stands now.
        if (fixLine(id, line.asInteger(QStringLiteral("id_ii")))
            && app_spec->asFloat(QStringLiteral("gds_need")) - app_spec->asFloat(QStringLiteral("stk_gds")) > 0)
            return supply(id, 1, app_spec->asFloat(QStringLiteral("ral_short")) > 0);
        return 1;
    }
    // A zero material need is refused only when stock is above zero, because a line with no stock
    // has already gone to a request above.
    if (takesGds && gdsNeed == 0) {
        ui::error(this, QStringLiteral("Потребность ТМЦ не может быть 0"));
        return 0;
    }
    // A zero paint need is refused only when the line has a colour set (id_ral not 0).
    if (takesRal && ralNeed == 0 && line.asInteger(QStringLiteral("id_ral")) != 0) {
        ui::error(this, QStringLiteral("Потребность краски не может быть 0"));
        return 0;
    }
    if (gdsShort) {
        if (mode == 1) {
            ui::error(this, MaterialShort);
            return 0;
        }
        // Mode 0 asks before each request. When both are short and both are accepted, the paint
        // request's result is returned.
        if (ui::ask(this, Request, MaterialQuestion)) {
            supply(id, 0, true);
            if (ralShort && ui::ask(this, Request, PaintQuestion))
                return supply(id, 1, true);
        }
    }
    if (ralShort) {
        if (mode == 1) {
            ui::error(this, PaintShort);
            return 0;
        }
        // When a question is declined, or only material was requested, control goes on to the
        // hand-over below.
        if (ui::ask(this, Request, PaintQuestion))
            return supply(id, 1, true);
    }
    // Extra pieces: the work-record screen saves the record with them in one
    // action, and the server reserves what their operation takes there, on
    // the warehouse rows it locks (a shortage found there undoes the save).
    if (mode == 1)
        return 1;
    return handOver();
}

int TForm48::handOver()
{
    // The issue screen works on the fixed line and re-reads it after a reservation.
    const TForm72::Outcome outcome = Form72->issue(app_spec);
    refreshLists();
    // Only a Reserved outcome lets the caller go on.
    return outcome == TForm72::Outcome::Reserved ? 1 : 0;
}

int TForm48::CreateSupplyRequest(int kind)
{
    // With no current row, no request is made and the caller may go on.
    if (!lines->isOpen() || lines->isEmpty())
        return 1;
    return supply(lines->asInteger(QStringLiteral("id")), kind, true);
}

int TForm48::supply(qint64 line, int kind, bool expected)
{
    // The server locks the request and the line and decides on those rows:
    // still unreserved, nothing of this kind made for the line yet, an open
    // automatic purchase request re-used or a new one made.
    int code = -1;
    const bool ran = runAction(this, [&] {
        // The line id and kind are written into the call text as integers by sql::integer.
        code = int(zdb::call(QStringLiteral("mnf_app.create_supply_request(") + sql::integer(line) + QStringLiteral(", ")
                 + sql::integer(kind) + QStringLiteral(")")));
    });
    // When the action did not run, the code stays -1 and the caller must stop.
    if (!ran)
        return 0;
    switch (code) {
    case 0:
        // The shortage the screen went by is no longer there: stock came
        // in, or the line changed, meanwhile.
        if (expected) {
            refreshLists();
            ui::info(this, kind == 0 ? MaterialEnough : PaintEnough, QStringLiteral("Сообщение"));
        }
        return 1;
    case 1:
        refreshLists();
        ui::info(this, QStringLiteral("Создана заявка на производство заготовок"), QStringLiteral("Сообщение"));
        return 1;
    case 2:
        refreshLists();
        ui::info(this, QStringLiteral("Создана заявка на закупку МТР"), QStringLiteral("Сообщение"));
        return 1;
    case 3:
        refreshLists();
        ui::info(this, QStringLiteral("Создана заявка на закупку краски"), QStringLiteral("Сообщение"));
        // A paint request returns 0, so the caller stops after it, as the header states.
        return 0;
    // Codes 10 to 14 report without refreshing the lists.
    case 10:
        ui::error(this, QStringLiteral("Заявка на производство заготовок уже создана"));
        return 0;
    case 11:
        ui::error(this, QStringLiteral("Заявка на закупку МТР уже создана"));
        return 0;
    case 12:
        ui::error(this, QStringLiteral("Заявка на закупку краски уже создана"));
        return 0;
    case 13:
        ui::error(this, QStringLiteral("Нет ТП для производства заготовок"));
        return 1;
    case 14:
        ui::error(this, QStringLiteral("Позиция уже в работе!"));
        return 0;
    // Any other code, including the -1 left when the call gives nothing back, refreshes the lists
    // and reports the line as changed or gone.
    default:
        refreshLists();
        ui::error(this, QStringLiteral("Запись изменена или удалена другим пользователем. Список обновлён."));
        return 0;
    }
}
