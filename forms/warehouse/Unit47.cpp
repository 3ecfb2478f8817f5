#include "forms/warehouse/Unit47.h"
#include "data/Unit6.h"
#include "ui/action.h"
#include "data/dataset.h"
#include "data/sqltext.h"

#include <QPushButton>

TForm47 *Form47 = nullptr;

TForm47::TForm47(QWidget *parent) : TListScreen(parent)
{
    instance(Form47, "Form47", QStringLiteral("Потребность ТМЦ (47)"));

    spec_out = DataModule6->spec_out;

    ListSpec spec;
    spec.dataset = spec_out;
    spec.gridCaption = QStringLiteral("Потребность ТМЦ");
    GridColumn warehouse{QStringLiteral("s_caption"), QStringLiteral("Склад отгрузки"), 170};
    warehouse.button = true;
    spec.columns = {{QStringLiteral("marka"), QStringLiteral("Марка"), 220},
                    warehouse,
                    {QStringLiteral("cnt_gds"), QStringLiteral("Количество"), 90, 3},
                    {QStringLiteral("msm_caption"), QStringLiteral("Ед. изм."), 60},
                    {QStringLiteral("d_datetime"), QStringLiteral("Дата"), 130},
                    {QStringLiteral("id_app_doc"), QStringLiteral("Заявка"), 70},
                    {QStringLiteral("id_app_spec"), QStringLiteral("Стр. спец."), 75},
                    {QStringLiteral("yesno"), QStringLiteral("Отпущено"), 75}};
    spec.add.name = nullptr;
    spec.change = {"Button1", QStringLiteral("Отгрузить")};
    spec.remove.name = nullptr;
    spec.size = QSize(960, 520);
    spec.historyTable = QStringLiteral("stk_stocks.spec_out");
    spec.historyFields = {{QStringLiteral("id_gds"), QStringLiteral("marka")},
                          {QStringLiteral("id_stock"), QStringLiteral("s_caption")},
                          {QStringLiteral("accept"), QStringLiteral("yesno")}};
    buildList(spec);
    DBGridEh1 = grid();
}

void TForm47::changeRow()
{
    const zdb::Record line = spec_out->record();
    // Items of nomenclature kind 7 are not issued from this list, and an
    // issued line is done.
    if (line.asInteger(QStringLiteral("id_nom")) == 7 || line.asBoolean(QStringLiteral("accept")))
        return;
    if (line.asInteger(QStringLiteral("id_stock")) == 0) {
        ui::error(this, QStringLiteral("Необходимо указать склад отгрузки ТМЦ!"));
        return;
    }
    // The server checks the request line again under its lock: still on the
    // warehouse, every line with its warehouse, a process with operations.
    // The cost is the value of all the request line's material lines,
    // whichever of them was clicked.
    const qint64 requestLine = line.asInteger(QStringLiteral("id_app_spec"));
    runAction(this, [&] {
        zdb::Query q;
        q.setSql(QStringLiteral("select stk_stocks.issue_to_production(") + sql::integer(requestLine)
                 + QStringLiteral(")"));
        q.open();
        q.close();
    });
    refreshTo(line.id(), spec_out->recNo());
}
