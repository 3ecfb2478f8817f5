#include "forms/reference/Unit303.h"
#include "data/Unit6.h"
#include "data/dataset.h"
#include "ui/grid.h"
#include "forms/reference/itemlists.h"


#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm303 *Form303 = nullptr;

QString TForm303::itemsSql()
{
    return QStringLiteral(
        "select ii.*, (CASE ral WHEN true THEN '+' END) as s_ral, it.s_caption as s_type, n.s_caption as s_nom, "
        "m.s_identification, (select count(pt.id) from mnf_proc_tech.proc_tech pt where pt.id_inventory_items = "
        "ii.id) as tp_cnt from cmn_inventory_items.inventory_items ii left join cmn_inventory_items.ii_type it on "
        "ii.id_type = it.id left join cmn_inventory_items.nomenclature n on ii.id_nom = n.id left join cmn_msm.msm m "
        "on m.id = ii.id_msm");
}

QString TForm303::pickerSql(const QString &condition)
{
    return QStringLiteral(
               "select ii.*, (CASE ii.ral WHEN true THEN 'Да' END) as s_ral, it.s_caption as s_type, n.s_caption as "
               "s_nom, m.s_identification, (select count(pt.id) from mnf_proc_tech.proc_tech pt where "
               "pt.id_inventory_items = ii.id) as tp_cnt,pt2.id_gds, ii2.marka as s_caption_gds from "
               "cmn_inventory_items.inventory_items ii left join cmn_inventory_items.ii_type it on ii.id_type = it.id "
               "left join cmn_inventory_items.nomenclature n on ii.id_nom = n.id left join cmn_msm.msm m on m.id = "
               "ii.id_msm left join mnf_proc_tech.proc_tech pt2 on ii.id=pt2.id_inventory_items left join "
               "cmn_inventory_items.inventory_items ii2 on ii2.id=pt2.id_gds ")
        + condition;
}

TForm303::TForm303(QWidget *parent) : TListScreen(parent)
{
    instance(Form303, "Form303", QStringLiteral("ТМЦ (3)"));

    inventory_items = zdb::makeQuery(this, "inventory_items", itemsSql());

    ListSpec spec;
    spec.dataset = inventory_items;
    spec.gridCaption = QStringLiteral("ТМЦ");
    spec.columns = {{QStringLiteral("marka"), QStringLiteral("Наименование"), 250},
                    {QStringLiteral("s_nom"), QStringLiteral("Номенклатура"), 190},
                    {QStringLiteral("s_identification"), QStringLiteral("Ед. изм."), 55},
                    {QStringLiteral("width"), QStringLiteral("Длина"), 55},
                    {QStringLiteral("thick"), QStringLiteral("Толщина"), 65},
                    {QStringLiteral("massa"), QStringLiteral("Масса"), 60},
                    {QStringLiteral("s_ral"), QStringLiteral("Краска"), 50},
                    {QStringLiteral("ral_cons"), QStringLiteral("Расх. кр."), 65},
                    {QStringLiteral("s_type"), QStringLiteral("Тип ТМЦ"), 175}};
    spec.search = [](const QString &typed) { return QStringLiteral("marka like '%") + typed + QStringLiteral("%'"); };
    spec.titleSorts = itemTitleSorts();
    spec.initialSort = QStringLiteral("marka, s_nom ASC");
    spec.add = {};
    spec.remove = {};
    spec.exit = {"Button8", QStringLiteral("Выход")};
    spec.size = QSize(1020, 520);
    spec.historyTable = QStringLiteral("cmn_inventory_items.inventory_items");
    spec.historyFields = itemHistoryFields();
    buildList(spec);

    DBGridEh1 = grid();
    showPlainNumbers(DBGridEh1, {QStringLiteral("width"), QStringLiteral("thick"), QStringLiteral("massa"),
                                 QStringLiteral("ral_cons")});
    Button8 = exitBtn;
}

