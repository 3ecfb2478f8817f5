// "Справочники": departments, personnel, positions, roles, counterparties and
// role administration.  Each item opens the list's dataset, shows the screen
// and closes the dataset again once the screen is closed.
#include "app/menus.h"
#include "app/Unit1.h"
#include "app/application.h"
#include "data/Unit6.h"
#include "data/dataset.h"
#include "forms/reference/Unit26.h"
#include "forms/reference/Unit30.h"
#include "forms/reference/Unit32.h"
#include "forms/reference/Unit34.h"
#include "forms/reference/Unit35.h"
#include "forms/reference/Unit5.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <functional>

namespace {

// Shows a list over a shared dataset: the dataset is closed afterwards even
// when showing failed.
void showList(zdb::Query *ds, TScreen *screen, const std::function<void()> &before = {},
              const std::function<void()> &after = {})
{
    struct Closer {
        zdb::Query *ds;
        const std::function<void()> &after;
        ~Closer()
        {
            if (after)
                after();
            ds->close();
        }
    };
    if (!screen)
        return;
    if (before)
        before();
    ds->open();
    Closer closer{ds, after};
    screen->ShowModal();
}

} // namespace

void wireOrganisationMenu(TForm1 *main)
{
    main->wireItem(QStringLiteral("Подразделения"), [] { showList(DataModule6->department, Form30); });
    main->wireItem(QStringLiteral("Персонал"), [] { Form5->ShowModal(); });
    main->wireItem(QStringLiteral("Должности"), [] { showList(DataModule6->staffpos, Form26); });
    main->wireItem(QStringLiteral("Роли"), [] { showList(DataModule6->role, Form32); });
    main->wireItem(QStringLiteral("Контрагенты"), [] {
        showList(
            DataModule6->jur_person, Form34,
            [] {
                Form34->prepareForMaintenance();
                Form34->CheckBox1->hide();
            },
            [] { Form34->CheckBox1->show(); });
    });
    main->wireItem(QStringLiteral("Администрарование"), [] {
        showList(DataModule6->role, Form35, [] {
            Form35->Tag = 0;
            Form35->Button1->show();
            Form35->Button3->show();
        });
    });
}
