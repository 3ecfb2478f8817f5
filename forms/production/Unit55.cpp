/*
 * Lists the lines of all production requests and lets the master reserve stock for them or create
 * supply requests. The query text comes from the "Unit55" statement; with "Все" unticked a
 * cnt_done filter is added, and each switch swaps the SQL, keeping the current line. A double
 * click or Enter on a line with no shortage asks the server to reserve from the fullest warehouse.
 * Otherwise a request is made for each kind that is short. The hidden Button1 clears a line's
 * works. After each server call, reopen re-reads the list and returns to the same line.
 */
#include "forms/production/Unit55.h"
#include "ui/action.h"
#include "data/dataset.h"
#include "data/statements.h"
#include "ui/grid.h"
#include "data/sqltext.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QPushButton>

TForm55 *Form55 = nullptr;
const zdb::StatementFile Statements("Unit55");

namespace {

const QString Gone = QStringLiteral("Запись изменена или удалена другим пользователем. Список обновлён.");

// Every line of every request; unticked "Все", the server picks the lines with
// something still to make (after a few years nearly all are made).
QString linesSql(bool all)
{
    const QString lines = Statements("app_spec");
    // Unticked, "Все" gives the statement followed by " where cnt_done > 0"; ticked gives the
    // statement as it is.
    return all ? lines : lines + QStringLiteral(" where cnt_done > 0");
}

} // namespace

TForm55::TForm55(QWidget *parent) : TListScreen(parent)
{
    instance(Form55, "Form55", QStringLiteral("Заявки в производство (55)"));

    // The query starts with the unticked SQL, matching the check box's initial state.
    app_spec = zdb::makeQuery(this, "app_spec", linesSql(false));

    Button1 = addButton("Button1", QStringLiteral("Очистить работы"));
    Button2 = addButton("Button2", QStringLiteral("На склад"));

    ListSpec spec;
    spec.dataset = app_spec;
    spec.gridCaption = QStringLiteral("Строки заявок в производство");
    spec.columns = {{QStringLiteral("ii_s_caption"), QStringLiteral("Изделие"), 175},
                    {QStringLiteral("id_app_doc"), QStringLiteral("Заявка"), 55},
                    {QStringLiteral("ad_id_app_doc"), QStringLiteral("Основание"), 70},
                    {QStringLiteral("done"), QStringLiteral("Готово"), 60, 2},
                    {QStringLiteral("cnt_done"), QStringLiteral("Сделать"), 60, 2},
                    {QStringLiteral("msm_s_caption"), QStringLiteral("Ед. изм."), 60},
                    {QStringLiteral("yesno"), QStringLiteral("Резерв"), 50},
                    {QStringLiteral("ral_s_caption"), QStringLiteral("Краска"), 80},
                    {QStringLiteral("ral_need"), QStringLiteral("Потреб. краски"), 105, 3},
                    {QStringLiteral("stk_ral"), QStringLiteral("Склад краска"), 95, 3},
                    {QStringLiteral("gds_s_caption"), QStringLiteral("ТМЦ"), 175},
                    {QStringLiteral("gds_need"), QStringLiteral("Потреб. ТМЦ"), 85, 3},
                    {QStringLiteral("stk_gds"), QStringLiteral("Склад ТМЦ"), 85, 3},
                    {QStringLiteral("yesno_stk"), QStringLiteral("Принято"), 60}};
    spec.add = {};
    spec.change = {};
    spec.remove = {};
    spec.exit = {"Button4", QStringLiteral("Выход")};
    spec.size = QSize(1280, 560);
    spec.historyTable = QStringLiteral("mnf_app.app_spec");
    spec.historyFields = {{QStringLiteral("id_ii"), QStringLiteral("ii_s_caption")},
                          {QStringLiteral("id_ral"), QStringLiteral("ral_s_caption")},
                          {QStringLiteral("id_gds"), QStringLiteral("gds_s_caption")},
                          {QStringLiteral("accept"), QStringLiteral("yesno")}};
    buildList(spec, {Button1, Button2});
    // Both buttons are laid out by buildList and then hidden; Button1 keeps its click handler.
    Button1->setVisible(false);
    Button2->setVisible(false);

    DBGridEh1 = grid();
    CheckBox1 = addTopCheckBox("CheckBox1", QStringLiteral("Все"));
    // A double click and Enter reserve; they never open an editor.
    openRowsWith([this] { DBGridEh1DblClick(); }, false);
    on(CheckBox1, &QCheckBox::toggled, [this] { CheckBox1Click(); });
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
}

void TForm55::FormShow()
{
    // The SQL is set from the check box before the base show runs, so the list matches the tick
    // each time the screen appears.
    app_spec->setSql(linesSql(CheckBox1->isChecked()));
    TListScreen::FormShow();
}

// Unticked: only the lines with something still to make.
void TForm55::CheckBox1Click()
{
    const bool shown = app_spec->isOpen();
    // The current line's id is kept (0 when there is none) so the list can come back to it under
    // the new SQL.
    const qint64 id = shown && !app_spec->isEmpty() ? app_spec->asInteger(QStringLiteral("id")) : 0;
    app_spec->setSql(linesSql(CheckBox1->isChecked()));
    // The list is opened again only if it was shown before and is not open after the SQL change.
    if (shown && !app_spec->isOpen()) {
        app_spec->open();
        app_spec->returnTo(id, 1);
    }
}

void TForm55::reopen()
{
    if (!app_spec->isOpen())
        return;
    // The id is 0 on an empty list; refreshTo gets the id and the current row number.
    const qint64 id = app_spec->isEmpty() ? 0 : app_spec->asInteger(QStringLiteral("id"));
    refreshTo(id, app_spec->recNo());
}

void TForm55::supply(qint64 line, int kind)
{
    // The line stays as it is; purchases go into a request of the line's own.
    int result = -1;
    const bool ran = runAction(this, [&] {
        // Unlike the reservation screen's call, this one passes two more arguments, false and
        // true.
        result = int(zdb::call(QStringLiteral("mnf_app.create_supply_request(") + sql::integer(line) + QStringLiteral(", ")
                 + sql::integer(kind) + QStringLiteral(", false, true)")));
    });
    // When the action did not run, no message is shown here.
    if (!ran)
        return;
    const QString message = QStringLiteral("Сообщение");
    switch (result) {
    // No list refresh is done here; DBGridEh1DblClick calls reopen after its requests.
    case 0:
        ui::info(this,
                 kind == 0 ? QStringLiteral("ТМЦ на складах уже достаточно: заявка не создана. Список обновлён.")
                           : QStringLiteral("Краски на складах уже достаточно: заявка не создана. Список обновлён."),
                 message);
        break;
    case 1: ui::info(this, QStringLiteral("Создана заявка на производство заготовок"), message); break;
    case 2: ui::info(this, QStringLiteral("Создана заявка на закупку МТР"), message); break;
    case 3: ui::info(this, QStringLiteral("Создана заявка на закупку краски"), message); break;
    case 10: ui::error(this, QStringLiteral("Заявка на производство заготовок уже создана")); break;
    case 11: ui::error(this, QStringLiteral("Заявка на закупку МТР уже создана")); break;
    case 12: ui::error(this, QStringLiteral("Заявка на закупку краски уже создана")); break;
    case 13: ui::error(this, QStringLiteral("Нет ТП для производства заготовок")); break;
    case 14: ui::error(this, QStringLiteral("Позиция уже в работе!")); break;
    case 15: ui::error(this, Gone); break;
    // Any other result, including the -1 left when the call gives nothing back, shows nothing.
    default: break;
    }
}

void TForm55::DBGridEh1DblClick()
{
    if (!app_spec->isOpen() || app_spec->isEmpty())
        return;
    const zdb::Record line = app_spec->record();
    // An accepted line is reported and not reserved again.
    if (line.asBoolean(QStringLiteral("accept"))) {
        ui::error(this, QStringLiteral("Позиция уже в работе!"));
        return;
    }
    // The shortages as the server computes them (and would make requests
    // for) decide whether stock is enough.
    const double mg = line.asFloat(QStringLiteral("gds_short"));
    const double mr = line.asFloat(QStringLiteral("ral_short"));
    // Both shortages at 0 or below mean stock is enough; with gds_short 2 and ral_short 0, only a
    // kind 0 request is made below.
    if (mg <= 0 && mr <= 0) {
        // A zero material need is refused before anything is reserved, and so is a zero paint need
        // on a line with a colour.
        if (line.asFloat(QStringLiteral("gds_need")) == 0) {
            ui::error(this, QStringLiteral("Потребность ТМЦ не может быть 0"));
            return;
        }
        if (line.asFloat(QStringLiteral("ral_need")) == 0 && line.asInteger(QStringLiteral("id_ral")) != 0) {
            ui::error(this, QStringLiteral("Потребность краски не может быть 0"));
            return;
        }
        // The server picks the fullest warehouse of each and checks it again
        // on the locked rows; when the stock is there only on several
        // warehouses together, it says so.
        runAction(this, [&] {
            zdb::call(QStringLiteral("stk_stocks.reserve_from_fullest(") + sql::integer(line.id())
                    + QStringLiteral(")"));
        });
        // The list is re-read whether or not the reservation went through.
        reopen();
        return;
    }
    // When both are short, two requests run one after the other, each with its own message.
    if (mg > 0)
        supply(line.id(), 0);
    if (mr > 0)
        supply(line.id(), 1);
    reopen();
}

void TForm55::Button1Click()
{
    if (!app_spec->isOpen() || app_spec->isEmpty())
        return;
    const zdb::Record line = app_spec->record();
    // A line whose accept_stock is 2 is left without a question.
    if (line.asInteger(QStringLiteral("accept_stock")) == 2)
        return;
    if (!ui::ask(this, QStringLiteral("Внимание"),
                 QStringLiteral("Очистить все работы по строке заявки? Списанный материал вернётся на склад.")))
        return;
    // The list is re-read after the call, whether or not it went through.
    runAction(this, [&] {
        zdb::call(QStringLiteral("mnf_app.clear_works(") + sql::integer(line.id()) + QStringLiteral(")"));
    });
    reopen();
}
