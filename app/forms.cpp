#include "app/forms.h"
#include "app/Unit1.h"
#include "app/Unit23.h"
#include "app/menus.h"
#include "forms/production/Unit45.h"

namespace app {

void createForms(bool connect)
{
    new TForm1(nullptr, connect);
    new TForm45(nullptr);

    wireOrganisationMenu(Form1);
    wireItemsMenu(Form1);
}

void destroyForms()
{
    delete Form45;
    delete Form1;   // takes the login window and the data module with it
}

} // namespace app
