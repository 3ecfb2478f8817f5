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
#include "tests/support/plant/shipping.h"
#include "tests/support/programcase.h"

#include <QAction>
#include <QComboBox>

#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>



// Steps of the road through the screens, their modal screens answered by the
// test's Answers.
struct RoadSteps {
    explicit RoadSteps(std::unique_ptr<Answers> &answers) : m_ans(answers) {}
    std::unique_ptr<Answers> &m_ans;

    void pick(const char *screen, std::function<void()> choose) { m_ans->onModal(screen, ProgramCase::drive(choose)); }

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
        m_ans->onModal("Form46", ProgramCase::drive([found, this] {
            *found = Form46->app_spec->locate("id_ii", 203);
            m_ans->onModal("Form48", ProgramCase::drive([this] {
                m_ans->onModal("Form72", ProgramCase::drive([] {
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
        m_ans->onModal("Form50", ProgramCase::drive([this] {
            m_ans->onModal("Form67", ProgramCase::drive([this] {
                m_ans->onModal("Form69", ProgramCase::drive([] {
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
        m_ans->onModal("Form11", ProgramCase::drive([=, this] {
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
