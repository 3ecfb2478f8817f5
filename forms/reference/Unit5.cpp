/*
 * Builds the employee list over DataModule6->workers from one ListSpec: four columns, rows deleted
 * from cmn_contractor.person after a confirming question, and Form2 as the dialog for adding and
 * changing a worker.
 */
#include "forms/reference/Unit5.h"
#include "forms/reference/Unit2.h"
#include "data/Unit6.h"

TForm5 *Form5 = nullptr;

TForm5::TForm5(QWidget *parent) : TListScreen(parent)
{
    instance(Form5, "Form5", QStringLiteral("Список сотрудников (5)"));

    ListSpec spec;
    spec.dataset = DataModule6->workers;
    spec.gridName = "DBGrid1";
    spec.gridCaption = QStringLiteral("Сотрудники");
    spec.columns = {{QStringLiteral("s_caption"), QStringLiteral("ФИО"), 240},
                    {QStringLiteral("s_staffpos"), QStringLiteral("Должность"), 200},
                    {QStringLiteral("s_department"), QStringLiteral("Подразделение"), 210},
                    {QStringLiteral("s_role"), QStringLiteral("Роль"), 185}};
    // Name or position starts with the typed text.
    spec.search = [](const QString &typed) {
        // Typing "Ив" gives s_caption like 'Ив%' or s_staffpos like 'Ив%', so a row matches on
        // either its name or its position.
        return QStringLiteral("s_caption like '") + typed + QStringLiteral("%' or s_staffpos like '") + typed
            + QStringLiteral("%'");
    };
    spec.swallowedKeys = cursorKeys();
    spec.deleteTable = QStringLiteral("cmn_contractor.person");
    spec.deleteQuestion = QStringLiteral("Удалить работника?");
    spec.size = QSize(880, 520);
    spec.editor = [] { return static_cast<TEditor *>(Form2); };
    // In a worker's history, the position, department and role ids are shown by the same names the
    // grid shows.
    spec.historyFields = {{QStringLiteral("id_staffpos"), QStringLiteral("s_staffpos")},
                          {QStringLiteral("id_department"), QStringLiteral("s_department")},
                          {QStringLiteral("id_role"), QStringLiteral("s_role")}};
    buildList(spec);

    DBGrid1 = grid();
}

