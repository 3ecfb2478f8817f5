#include "forms/reference/Unit26.h"
#include "forms/reference/Unit27.h"
#include "data/Unit6.h"

TForm26 *Form26 = nullptr;

TForm26::TForm26(QWidget *parent) : TListScreen(parent)
{
    Form26 = this;
    setObjectName(QStringLiteral("Form26"));
    setWindowTitle(QStringLiteral("Должности"));

    ListSpec spec;
    spec.dataset = DataModule6->staffpos;
    spec.gridName = "DBGrid1";
    spec.columns = {{QStringLiteral("s_caption"), QStringLiteral("Наименование"), 220},
                    {QStringLiteral("s_description"), QStringLiteral("Описание"), 260},
                    {QStringLiteral("s_dep"), QStringLiteral("Подразделение"), 210}};
    spec.search = [](const QString &typed) { return QStringLiteral("s_caption like '") + typed + QStringLiteral("%'"); };
    spec.swallowedKeys = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Delete};
    spec.deleteTable = QStringLiteral("hrms_staffpos.staffpos");
    spec.size = QSize(740, 480);
    spec.editor = [] { return static_cast<TEditor *>(Form27); };
    buildList(spec);

    Label1 = searchLabel;
    Edit1 = searchBox();
    DBGrid1 = grid();
    Button1 = addBtn;
    Button2 = changeBtn;
    Button3 = deleteBtn;
    Button4 = exitBtn;
}

TForm26::~TForm26()
{
    if (Form26 == this)
        Form26 = nullptr;
}
