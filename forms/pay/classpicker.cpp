/*
 * Lists the level-2 classes from item_level2 in one caption column. Typing narrows the list to
 * captions beginning with the typed text. Only the "Выбрать" button is built; adding and removing
 * are switched off by null names.
 */
#include "forms/pay/classpicker.h"
#include "data/dataset.h"
#include "data/statements.h"

const zdb::StatementFile Statements("classpicker");

TClassPicker::TClassPicker(QWidget *parent) : TListScreen(parent)
{
    setObjectName(QStringLiteral("ClassPicker"));
    setWindowTitle(QStringLiteral("Номенклатура"));

    item_level2 = zdb::makeQuery(this, "item_level2", Statements);

    ListSpec spec;
    spec.dataset = item_level2;
    spec.gridName = "DBGrid1";
    spec.gridCaption = QStringLiteral("Классы номенклатуры");
    spec.columns = {{QStringLiteral("s_caption"), QStringLiteral("Номенклатура"), 320}};
    spec.search = [](const QString &typed) { return QStringLiteral("s_caption like '") + typed + QStringLiteral("%'"); };
    spec.swallowedKeys = cursorKeys();
    spec.add = {nullptr, QString()};
    spec.remove = {nullptr, QString()};
    spec.change = {"Button2", QStringLiteral("Выбрать")};
    spec.size = QSize(380, 440);
    buildList(spec);
}
