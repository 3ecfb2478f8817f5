/*
 * Builds the position list from one ListSpec handed to buildList: DataModule6->staffpos in three
 * columns, searched by the start of s_caption, deleted from hrms_staffpos.staffpos and edited
 * through Form27.
 */
#include "forms/reference/Unit26.h"
#include "forms/reference/Unit27.h"
#include "data/Unit6.h"

TForm26 *Form26 = nullptr;

TForm26::TForm26(QWidget *parent) : TListScreen(parent)
{
    instance(Form26, "Form26", QStringLiteral("Должности"));

    ListSpec spec;
    spec.dataset = DataModule6->staffpos;
    spec.gridName = "DBGrid1";
    spec.columns = {{QStringLiteral("s_caption"), QStringLiteral("Наименование"), 220},
                    {QStringLiteral("s_description"), QStringLiteral("Описание"), 260},
                    {QStringLiteral("s_dep"), QStringLiteral("Подразделение"), 210}};
    // Typing "ab" gives the filter s_caption like 'ab%', so only names that begin with the typed
    // text stay listed.
    spec.search = [](const QString &typed) { return QStringLiteral("s_caption like '") + typed + QStringLiteral("%'"); };
    spec.swallowedKeys = cursorKeys();
    spec.deleteTable = QStringLiteral("hrms_staffpos.staffpos");
    spec.size = QSize(740, 480);
    spec.editor = [] { return static_cast<TEditor *>(Form27); };
    spec.historyFields = {{QStringLiteral("id_department"), QStringLiteral("s_dep")}};
    buildList(spec);

    DBGrid1 = grid();
}

