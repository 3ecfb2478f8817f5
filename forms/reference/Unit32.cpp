#include "forms/reference/Unit32.h"
#include "forms/reference/Unit58.h"
#include "data/Unit6.h"

TForm32 *Form32 = nullptr;

TForm32::TForm32(QWidget *parent) : TListScreen(parent)
{
    Form32 = this;
    setObjectName(QStringLiteral("Form32"));
    setWindowTitle(QStringLiteral("Роли"));

    ListSpec spec;
    spec.dataset = DataModule6->role;
    spec.gridName = "DBGrid1";
    spec.columns = {{QStringLiteral("s_caption"), QStringLiteral("Наименование"), 250},
                    {QStringLiteral("s_name"), QStringLiteral("Системное имя"), 150}};
    spec.search = [](const QString &typed) { return QStringLiteral("s_caption like '") + typed + QStringLiteral("%'"); };
    spec.swallowedKeys = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Delete};
    spec.deleteTable = QStringLiteral("adm_role.roles");
    spec.size = QSize(500, 420);
    spec.editor = [] { return static_cast<TEditor *>(Form58); };
    buildList(spec);

    Label1 = searchLabel;
    Edit1 = searchBox();
    DBGrid1 = grid();
    Button1 = addBtn;
    Button2 = changeBtn;
    Button3 = deleteBtn;
    Button4 = exitBtn;
}

TForm32::~TForm32()
{
    if (Form32 == this)
        Form32 = nullptr;
}
