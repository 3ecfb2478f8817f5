#include "app/menus.h"
#include "app/Unit1.h"
#include "app/application.h"
#include "data/Unit6.h"
#include "data/dataset.h"
#include "forms/reference/Unit28.h"
#include "forms/reference/Unit3.h"
#include "forms/reference/Unit4.h"
#include "forms/reference/Unit8.h"

#include <QAction>
#include <QPushButton>

void wireItemsMenu(TForm1 *main)
{
    main->wireItem(QStringLiteral("Вид номенклатуры"), [] {
        DataModule6->nomenclature->open();
        Form28->ShowModal();
        DataModule6->nomenclature->close();
    });
    main->wireItem(QStringLiteral("ТМЦ"), [] {
        Form3->Tag = 0;
        Form3->Button1->show();
        Form3->Button3->show();
        Form3->ShowModal();
        DataModule6->inventory_items->close();
    });
    main->wireItem(QStringLiteral("Операции"), [] {
        Form8->Tag = 0;
        DataModule6->operation_type->open();
        Form8->Button1->show();
        Form8->Button3->show();
        Form8->ShowModal();
        DataModule6->operation_type->close();
    });
    main->wireItem(QStringLiteral("Техпроцессы"), [] {
        Form4->Tag = 0;
        DataModule6->proc_tech->open();
        Form4->Button1->show();
        Form4->Button3->show();
        Form4->ShowModal();
        DataModule6->proc_tech->close();
    });
}
