// The whole road of one request through the program's own screens: the
// request and its line entered, the material reserved and issued, the line
// worked through its route, received as finished goods, placed on a shipment
// document and shipped, the request closed.  Stock, the movement log, the
// ledger and the costs are then checked against figures worked out by hand.
#include "app/Unit1.h"
#include "app/forms.h"
#include "data/Unit6.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "ui/grid.h"
#include "data/session.h"
#include "forms/finished/Unit50.h"
#include "forms/finished/Unit51.h"
#include "forms/finished/Unit53.h"
#include "forms/finished/Unit54.h"
#include "forms/production/Unit11.h"
#include "forms/production/Unit45.h"
#include "forms/production/Unit46.h"
#include "forms/production/Unit48.h"
#include "forms/reference/Unit3.h"
#include "forms/reference/Unit34.h"
#include "forms/reference/Unit5.h"
#include "forms/sales/Unit41.h"
#include "forms/sales/Unit42.h"
#include "forms/sales/Unit43.h"
#include "forms/sales/Unit44.h"
#include "forms/shipping/Unit67.h"
#include "forms/shipping/Unit68.h"
#include "forms/shipping/Unit69.h"
#include "forms/shipping/Unit70.h"
#include "forms/shipping/Unit71.h"
#include "forms/warehouse/Unit47.h"
#include "forms/warehouse/Unit72.h"
#include "tests/support/answers.h"
#include "tests/app/plant.h"

#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

class TstRoad : public ProgramCase, private RoadSteps {
    Q_OBJECT
    QString m_login;

public:
    TstRoad() : ProgramCase(TestDb::Schema, {plant::road}), RoadSteps(ans) {}

private:
    QString line() const
    {
        return t->scalar("select state || ' ' || trim_scale(done) || ' ' || accept || ' ' || accept_stock from "
                         "mnf_app.app_spec");
    }
    QString stock(int row) const
    {
        return t->scalar(QString("select trim_scale(count) || '/' || trim_scale(reserve) from stk_stocks.stock where id = %1")
                             .arg(row));
    }

protected:
    void opened() override { session().start("sys", "admin"); }
    void ending() override
    {
        if (!m_login.isEmpty() && t) {
            DataModule6->ADO_DB->close();
            t->exec("drop role if exists " + m_login);
        }
        m_login.clear();
    }

private slots:

    // The road is walked by the database's superuser and by a plant's login
    // of the group that may do all of it: the database's rights must let
    // that login through every step.
    void oneRequestFromEntryToShipment_data()
    {
        QTest::addColumn<QString>("group");
        QTest::newRow("superuser") << QString();
        QTest::newRow("accepting master's login") << QString("zelvar_accept");
    }

    void oneRequestFromEntryToShipment()
    {
        QFETCH(QString, group);
        if (!group.isEmpty()) {
            m_login = QString("zroad%1").arg(QCoreApplication::applicationPid());
            t->exec(QString("drop role if exists %1").arg(m_login));
            t->exec(QString("create role %1 login password 'road' in role %2").arg(m_login, group));
            DataModule6->ADO_DB->close();
            DataModule6->ADO_DB->setConnectionString(t->connectionString(m_login, "road"));
            DataModule6->ADO_DB->open();
            QSqlDatabase program = DataModule6->ADO_DB->database();
            QCOMPARE(zdb::cellString(zdb::fetchAll(program, "select current_user").value(0, 0)), m_login);
            session().start("talvina", "accept");
        }
        // 1. The request and its line: ten brackets in RAL 3005 at 1500.
        ans->onModal("Form41", drive([this] {
            ans->onModal("Form43", drive([this] { QVERIFY(fillRequestHeader()); }));
            Form41->Button1->click();
            ans->onModal("Form42", drive([this] {
                ans->onModal("Form44", drive([this] { QVERIFY(fillRequestLine()); }));
                Form42->Button1->click();
            }));
            Form41->DBGridEh1DblClick();
        }));
        Form1->menuItem("Заявки в производство")->trigger();
        QCOMPARE(ans->firstError(), QString());
        QCOMPARE(line(), QString("0 0 false 0"));
        QCOMPARE(t->scalar("select id_ii || ':' || id_ral || ':' || trim_scale(cnt) || ':' || trim_scale(shipped) "
                           "from mnf_app.app_spec_ship"),
                 QString("203:202:10:0"));

        // 2. Reservation from the raw store: 25 kg of sheet and 2 kg of paint.
        QVERIFY(reserveFromRawStore());
        QCOMPARE(ans->firstError(), QString());
        QCOMPARE(line(), QString("1 0 true 0"));
        QCOMPARE(stock(601) + " " + stock(603), QString("100/25 10/2"));

        // 3. Issue to production: the line gets its route.
        ans->onModal("Form47", drive([] {
            QVERIFY(Form47->spec_out->locate("marka", "Лист 2 мм"));
            Form47->Button1->click();
        }));
        Form47->Tag = 0;
        Form47->ShowModal();
        QCOMPARE(line(), QString("2 0 true 0"));
        QCOMPARE(t->scalar("select count(*) from mnf_proc_tech.tp_operation"), QString("3"));

        // 4. The route: bending, painting, packing; material and paint written off.
        Form45->FormShow();
        record("Петров", "10", "4");
        QCOMPARE(stock(601) + " " + stock(603), QString("75/0 10/2"));
        record("Сидоров", "10", "3");
        QCOMPARE(stock(601) + " " + stock(603), QString("75/0 8/0"));
        record("Козлов", "10", "1");
        QCOMPARE(ans->firstError(), QString());
        QCOMPARE(line(), QString("3 10 true 0"));

        // 5. Received into the finished-goods store: material 25 x 50 + 2 x 400
        //    = 2050, labour 10 x (8 + 6.5 + 1.2) = 157, so 220.70 a piece.
        ans->onModal("Form50", drive([this] {
            ans->onModal("Form51", drive([this] {
                ans->onModal("Form54", drive(fillReceiptHeader));
                Form51->Button1->click();
                ans->onModal("Form53", drive([] {
                    QVERIFY(Form53->app_spec_in->locate("id_ii", 203));
                    Form53->Button1->click();
                    Form53->Button2->click();
                }));
                Form51->DBGridEh1DblClick();
            }));
            Form50->Button1->click();
            QVERIFY(Form50->list()->locate("id_ii", 203));
            QCOMPARE(Form50->list()->asString("price"), QString("220.700000"));
        }));
        Form1->menuItem("Склад ГП и заготовок")->trigger();
        QCOMPARE(ans->firstError(), QString());
        QCOMPARE(line(), QString("3 10 true 2"));
        QCOMPARE(t->scalar("select trim_scale(count) || '@' || trim_scale(price) || '/' || trim_scale(job_price) || '/' "
                           "|| trim_scale(gds_price) from stk_stocks.stock where id_ii = 203"),
                 QString("10@220.7/15.7/205"));
        QCOMPARE(t->scalar("select trim_scale(cost_price) from cmn_inventory_items.inventory_items where id = 203"),
                 QString("220.7"));
        QCOMPARE(t->scalar("select string_agg(distinct ok, ',') from accounts_dep.smena"), QString("ok"));

        // 6. Shipped: a document for the customer, the ten brackets placed on
        //    it from the finished-goods store and shipped.
        shipEverything();
        QCOMPARE(ans->firstError(), QString());
        QCOMPARE(line(), QString("5 10 true 2"));
        QCOMPARE(t->scalar("select state from mnf_app.app_doc"), QString("1"));
        QCOMPARE(t->scalar("select state || ':' || (select string_agg(so_state || ':' || trim_scale(cnt_gds) || '@' || "
                           "trim_scale(price), ',') from stk_stocks.spec_out where id_stock_out <> 0) from "
                           "stk_stocks.stock_out"),
                 QString("1:1:10@1500"));
        QCOMPARE(t->scalar("select trim_scale(shipped) from mnf_app.app_spec_ship"), QString("10"));
        QCOMPARE(t->scalar("select trim_scale(count) || '/' || trim_scale(reserve) from stk_stocks.stock where id_ii = 203"),
                 QString("0/0"));

        // The movement log: every change of a count, in order, after the
        // plant's opening stock.
        QCOMPARE(t->scalar("select string_agg(id_ii || ':' || trim_scale(cnt) || '=' || trim_scale(all_cnt), ' ' order "
                           "by id) from stk_stocks.stk_move"),
                 QString("201:100=100 202:10=10 201:-25=75 202:-2=8 203:10=10 203:-10=0"));
    }

private:
    void shipEverything()
    {
        ans->onModal("Form67", drive([this] {
            ans->onModal("Form68", drive([this] { QVERIFY(fillShipmentHeader()); }));
            Form67->Button1->click();
            ans->onModal("Form69", drive([this] {
                ans->onModal("Form70", drive([this] {
                    QCOMPARE(Form70->app_spec->recordCount(), 1);
                    ans->onModal("Form71", drive([] {
                        QCOMPARE(Form71->Edit1->text(), QString("10"));
                        Form71->cb_stock->setKeyValue(121);
                        Form71->Button1->click();
                    }));
                    Form70->Button1->click();
                }));
                Form69->Button1->click();
            }));
            Form67->DBGridEh1DblClick();
        }));
        Form67->Tag = 32;
        Form67->ShowModal();
        // The storekeeper ships it from the finished-goods store.
        shipFromStore();
    }
};

QTEST_MAIN(TstRoad)
#include "tst_road.moc"
