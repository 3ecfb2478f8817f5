#pragma once
// The small plant the whole-road tests start from, and the steps they drive
// through the screens.
#include "app/Unit1.h"
#include "data/Unit6.h"
#include "data/dataset.h"
#include "forms/finished/Unit50.h"
#include "forms/finished/Unit54.h"
#include "forms/production/Unit11.h"
#include "forms/production/Unit45.h"
#include "forms/production/Unit46.h"
#include "forms/production/Unit48.h"
#include "forms/reference/Unit3.h"
#include "forms/reference/Unit34.h"
#include "forms/reference/Unit5.h"
#include "forms/sales/Unit43.h"
#include "forms/sales/Unit44.h"
#include "forms/shipping/Unit67.h"
#include "forms/shipping/Unit68.h"
#include "forms/shipping/Unit69.h"
#include "forms/warehouse/Unit72.h"
#include "tests/support/answers.h"

#include <QAction>
#include <QComboBox>

#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>

// Raw store 101 with 100 kg of sheet at 50 and 10 kg of paint RAL 3005 at
// 400; finished-goods store 121; workshop 111.  Bracket 203: 2.5 kg of sheet
// and 0.2 kg of paint a piece, bent (8.00), painted (6.50), packed (1.20).
// Customer 1, executor 2 (Тальвина), workers 11-13.
inline const char *const Plant = R"(
insert into cmn_department.department(id, s_caption, type) values
    (101, 'Склад сырья', 2), (111, 'Цех', -1), (121, 'Склад ГП', 0);
insert into hrms_staffpos.staffpos(id, id_department, s_caption) values (1, 111, 'Слесарь');
insert into adm_role.roles(id, s_caption) values (1, 'Рабочий');
insert into cmn_contractor.person(id, s_caption, b_employee, id_staffpos, id_department, id_role) values
    (2, 'Тальвина Ольга', true, 1, 111, 1), (11, 'Петров Пётр', true, 1, 111, 1),
    (12, 'Сидоров Семён', true, 1, 111, 1), (13, 'Козлов Кирилл', true, 1, 111, 1);
insert into cmn_contractor.jur_person(id, s_caption, s_full_caption) values (1, 'СтройМаркет', 'ООО "СтройМаркет"');
insert into cmn_inventory_items.inventory_items(id, marka, id_type, id_nom, id_msm, massa, ral, ral_cons, cost_price) values
    (201, 'Лист 2 мм', 0, 1, 1, 0, false, 0, 50),
    (202, 'RAL 3005', 3, 3, 1, 0, false, 0, 400),
    (203, 'Кронштейн К-1', 1, 5, 4, 2.5, true, 0.2, 900);
insert into cmn_gds_and_srv.gds_attr(i_id, f_color_qty) values (203, 0.2);
insert into mnf_operation.operation_type(id, s_caption) values (1, 'Гибка'), (2, 'Покраска'), (3, 'Упаковка');
insert into mnf_proc_tech.proc_tech(id, s_caption, id_inventory_items, id_gds) values (301, 'Кронштейн К-1', 203, 201);
insert into mnf_operation.operation(id, id_proc_tech, id_type, id_state, id_inventory_items, price, orderby) values
    (311, 301, 1, 1, 203, 8, 1), (312, 301, 2, 1, 203, 6.5, 2), (313, 301, 3, 0, 203, 1.2, 3);
insert into stk_stocks.stock(id, id_stock, id_ii, id_ral, count, reserve, price) values
    (601, 101, 201, 0, 100, 0, 50), (603, 101, 202, 0, 10, 0, 400);
)";


// Steps of the road through the screens, their modal screens answered by the
// test's Answers.
struct RoadSteps {
    explicit RoadSteps(std::unique_ptr<Answers> &answers) : m_ans(answers) {}
    std::unique_ptr<Answers> &m_ans;

    static Answers::Step drive(std::function<void()> body)
    {
        return [body](QDialog *) { body(); };
    }
    void pick(const char *screen, std::function<void()> choose) { m_ans->onModal(screen, drive(choose)); }

    // The steps below fill a screen that is open already; each says whether
    // the rows it had to find in lists were there (a flag the answers share,
    // since they outlive the step when a screen never opens).

    // The request's header (Form43): executor Тальвина, customer 1, saved.
    bool fillRequestHeader()
    {
        auto found = std::make_shared<bool>(false);
        pickExecutor();
        Form43->Button4->click();
        pick("Form34", [found] {
            *found = DataModule6->jur_person->locate("id", 1);
            Form34->Button2->click();
        });
        Form43->Button3->click();
        Form43->Button1->click();
        return *found;
    }
    // The request's line (Form44): ten brackets in RAL 3005 at 1500, saved.
    bool fillRequestLine()
    {
        auto found = std::make_shared<bool>(false);
        pick("Form3", [found] {
            *found = DataModule6->inventory_items->locate("marka", "Кронштейн К-1");
            Form3->Button2->click();
        });
        Form44->Button3->click();
        Form44->LCB_ral->setCurrentIndex(Form44->LCB_ral->findText("RAL 3005"));
        Form44->Edit1->setText("10");
        Form44->Edit3->setText("1500");
        Form44->Button1->click();
        return *found;
    }
    // Reservation of the bracket's line from the raw store, through current
    // production (Form46), the line's reserve (Form48) and its dialog (Form72).
    bool reserveFromRawStore()
    {
        auto found = std::make_shared<bool>(false);
        m_ans->onModal("Form46", drive([found, this] {
            *found = Form46->app_spec->locate("id_ii", 203);
            m_ans->onModal("Form48", drive([this] {
                m_ans->onModal("Form72", drive([] {
                    Form72->Edit1->setText("10");
                    Form72->cb_stock->setKeyValue(101);
                    Form72->cb_ral_stock->setKeyValue(101);
                    Form72->Button1->click();
                }));
                Form48->Button1->click();
            }));
            Form46->DBGridEh1DblClick();
        }));
        Form1->menuItem("Номенклатура")->trigger();
        return *found;
    }
    // A finished-goods receipt's header (Form54): from the workshop into store 121.
    static void fillReceiptHeader()
    {
        Form54->lcb_dep_from->setKeyValue(111);
        Form54->lcb_stock->setKeyValue(121);
        Form54->Button1->click();
    }
    // A shipment document's header (Form68): customer 1, executor Тальвина.
    bool fillShipmentHeader()
    {
        auto found = std::make_shared<bool>(false);
        pick("Form34", [found] {
            *found = DataModule6->jur_person->locate("id", 1);
            Form34->Button2->click();
        });
        Form68->Button3->click();
        pickExecutor();
        Form68->Button4->click();
        Form68->Button1->click();
        return *found;
    }
    // The storekeeper ships the document's first line from the finished-goods
    // store (Form50, its shipments Form67, the document Form69).
    void shipFromStore()
    {
        m_ans->onModal("Form50", drive([this] {
            m_ans->onModal("Form67", drive([this] {
                m_ans->onModal("Form69", drive([] {
                    Form69->app_spec->first();
                    Form69->Button5->click();
                }));
                Form67->DBGridEh1DblClick();
            }));
            Form50->Button3->click();
        }));
        Form1->menuItem("Склад ГП и заготовок")->trigger();
    }
    void pickExecutor()
    {
        pick("Form5", [] {
            Form5->Edit1->setText("Таль");
            Form5->Button2->click();
        });
    }
    // One work record of the bracket's line through the journal.
    void record(const QString &worker, const QString &qty, const QString &hours)
    {
        m_ans->onModal("Form11", drive([=, this] {
            Form11->LCB_id_doc->setKeyValue(203);
            Form11->LCB_id_docCloseUp();
            Form11->app_doc_by_gds->first();
            Form11->LCB_id_doc_item->setKeyValue(Form11->app_doc_by_gds->value("id_app_spec"));
            Form11->LCB_id_doc_itemCloseUp();
            pick("Form5", [worker] {
                Form5->Edit1->setText(worker);
                Form5->Button2->click();
            });
            Form11->Button3->click();
            Form11->Edit3->setText(qty);
            Form11->Edit6->setText(hours);
            Form11->Button1->click();
            Form11->Button2->click();
        }));
        Form45->Button1->click();
    }
};
