// "Маркетинг": production requests from sales.
#include "app/menus.h"
#include "app/Unit1.h"
#include "data/Unit6.h"
#include "data/dataset.h"
#include "forms/sales/Unit41.h"

#include <QPushButton>

void wireSalesMenu(TForm1 *main)
{
    main->wireItem(QStringLiteral("Заявки в производство"), [] {
        struct After {
            ~After()
            {
                DataModule6->app_doc->close();
                DataModule6->stock->close();
            }
        } after;
        Form41->Tag = 0;
        DataModule6->app_doc->open();
        DataModule6->app_doc->setSort(QStringLiteral("d_date DESC, s_person_caption ASC"));
        Form41->Button1->show();
        Form41->Button3->show();
        Form41->ShowModal();
    });
}
