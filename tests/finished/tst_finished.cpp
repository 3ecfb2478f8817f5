// Finished-goods receipts through their own screens: made request lines
// marked and received into a warehouse at an averaged cost, each line with
// its own product's figures; receipts, their header and their deletion.
#include "app/forms.h"
#include "data/Unit6.h"
#include "data/dataset.h"
#include "ui/grid.h"
#include "ui/numberedit.h"
#include "forms/finished/Unit50.h"
#include "forms/finished/Unit51.h"
#include "forms/finished/Unit53.h"
#include "forms/finished/Unit54.h"
#include "tests/support/otheruser.h"
#include "tests/support/programcase.h"
#include "tests/support/plant/finished.h"
#include "tests/support/shown.h"

#include <QDateEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

class TstFinished : public ProgramCase {
    Q_OBJECT
public:
    TstFinished()
        : ProgramCase(TestDb::Schema, {plant::finishing, plant::madeLines, plant::madeLinesWork, plant::openReceipt})
    {
    }

private:
    // Stock rows of a product and colour: store:count@price/job/gds.
    QString stock(int item, int colour) const
    {
        return t->scalar(QString("select coalesce(string_agg(id_stock || ':' || trim_scale(count) || '@' || "
                                 "trim_scale(price) || '/' || trim_scale(job_price) || '/' || trim_scale(gds_price), "
                                 "' ' order by id_stock), '') from stk_stocks.stock where id_ii = %1 and id_ral = %2")
                             .arg(item)
                             .arg(colour));
    }

    // The receipt opened from the list, the lines marked, then saved.
    void receive(const QList<int> &lines, qint64 receipt = 701)
    {
        ans->onModal("Form53", drive([=] {
            QVERIFY(!Form53->readOnly());
            for (int line : lines) {
                QVERIFY(Form53->app_spec_in->locate("id", line));
                Form53->Button1->click();
                QCOMPARE(Form53->app_spec_in->asString("plus"), QString("+"));
            }
            Form53->Button2->click();
        }));
        Form51->list()->close();
        Form51->list()->open();
        QVERIFY(Form51->list()->locate("id", receipt));
        Form51->DBGridEh1DblClick();
    }

private slots:
    // Two lines of different products in one save, each with its own costs:
    // the bracket averages over the ten in stock, the shelf has none.
    void twoProductsOneSave()
    {
        t->exec("insert into stk_stocks.stock(id_stock, id_ii, id_ral, count, price, job_price, gds_price) values "
                "(121, 203, 202, 10, 80, 10, 70)");
        receive({501, 502});
        QCOMPARE(ans->errors().size(), 0);
        QCOMPARE(stock(203, 202), QString("121:20@69/9/60"));
        QCOMPARE(stock(204, 0), QString("121:5@26/6/20"));
        QCOMPARE(t->scalar("select string_agg(id || ':' || trim_scale(cost_price), ' ' order by id) from "
                           "cmn_inventory_items.inventory_items where id in (203, 204)"),
                 QString("203:69 204:26"));
        QCOMPARE(t->scalar("select string_agg(id_app_spec || ':' || trim_scale(cnt_gds) || '@' || trim_scale(price) "
                           "|| ':' || accept, ' ' order by id_app_spec) from stk_stocks.spec_in where id_stock_in = 701"),
                 QString("501:10@580:true 502:5@130:true"));
        QCOMPARE(t->scalar("select string_agg(id || ':' || accept_stock || ':' || id_stock_in || ':' || "
                           "trim_scale(job_price), ' ' order by id) from mnf_app.app_spec where id in (501, 502, 503)"),
                 QString("501:2:701:80 502:2:701:30 503:0:0:0"));
        QCOMPARE(t->scalar("select string_agg(distinct ok, ',') from accounts_dep.smena"), QString("ok"));
        // The receipt is read-only from now on.
        ans->onModal("Form53", drive([] {
            QVERIFY(Form53->readOnly());
            QVERIFY(Form53->DBGridEh2->isVisibleTo(Form53) && !Form53->DBGridEh1->isVisibleTo(Form53));
            QVERIFY(!Form53->Button1->isVisibleTo(Form53) && !Form53->Button2->isVisibleTo(Form53));
            QCOMPARE(Form53->spec_in->recordCount(), 2);
            QVERIFY(Form53->spec_in->locate("id_app_spec", 501));
            QCOMPARE(Form53->spec_in->asString("one_price"), QString("58.0000"));
        }));
        Form51->DBGridEh1DblClick();
    }

    void averaging_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QList<int>>("lines");
        QTest::addColumn<QString>("rows");   // stock rows of the bracket in RAL 3005
        QTest::newRow("first receipt: the line's cost per piece") << "" << QList<int>{501}
                                                                  << "121:10@58/8/50";
        QTest::newRow("ten at 80, ten costing 1000: 90")
            << "update mnf_app.app_spec set gds_price = 1000 where id = 503;"
               "insert into stk_stocks.stock(id_stock, id_ii, id_ral, count, price) values (121, 203, 202, 10, 80)"
            << QList<int>{503} << "121:20@90/0/50";
        QTest::newRow("two stores at different costs average together, both get it")
            << "update mnf_app.app_spec set gds_price = 1000 where id = 503;"
               "insert into stk_stocks.stock(id_stock, id_ii, id_ral, count, price) values (121, 203, 202, 10, 80), "
               "(122, 203, 202, 30, 100)"
            << QList<int>{503} << "121:20@96/0/20 122:30@96/0/20";
        QTest::newRow("another colour's stock does not count")
            << "insert into stk_stocks.stock(id_stock, id_ii, id_ral, count, price) values (121, 203, 205, 100, 500)"
            << QList<int>{501} << "121:10@58/8/50";
        QTest::newRow("two lines of one product and colour: the second over the first")
            << "" << QList<int>{501, 503} << "121:20@44/4/40";
    }
    void averaging()
    {
        QFETCH(QString, setup);
        QFETCH(QList<int>, lines);
        QFETCH(QString, rows);
        if (!setup.isEmpty())
            t->exec(setup);
        receive(lines);
        QCOMPARE(ans->firstError(), QString());
        QCOMPARE(stock(203, 202), rows);
        QCOMPARE(stock(203, 205).section('@', 1, 1), setup.contains("205") ? QString("500/0/0") : QString());
    }

    // "Принять" twice takes the mark back; nothing marked saves nothing.
    void markAndUnmark()
    {
        ans->onModal("Form53", drive([] {
            QVERIFY(Form53->app_spec_in->locate("id", 501));
            Form53->Button1->click();
            QCOMPARE(Form53->app_spec_in->asString("plus"), QString("+"));
            QCOMPARE(Form53->app_spec_in->asString("job_price"), QString("80.0000"));
            Form53->Button1->click();
            QCOMPARE(Form53->app_spec_in->asString("plus"), QString("-"));
            QCOMPARE(Form53->app_spec_in->asString("job_price"), QString("0.0000"));
            Form53->Button2->click();
        }));
        Form51->list()->open();
        QVERIFY(Form51->list()->locate("id", 701));
        Form51->DBGridEh1DblClick();
        QCOMPARE(t->scalar("select count(*) from stk_stocks.spec_in"), QString("0"));
        QCOMPARE(t->scalar("select count(*) from stk_stocks.stock"), QString("0"));
    }

    // A new receipt through its header; deletion only while it has no lines.
    void receiptsAndDeletion()
    {
        ans->answerEveryQuestion(QMessageBox::Yes);   // the receipt's delete is confirmed
        Form51->list()->open();
        ans->onModal("Form54", drive([] {
            QCOMPARE(Form54->DateT->date(), QDate::currentDate());
            Form54->Button1->click();   // nothing chosen
            Form54->lcb_dep_from->setKeyValue(111);
            Form54->lcb_stock->setKeyValue(122);
            Form54->Button1->click();
        }));
        Form51->Button1->click();
        QCOMPARE(ans->firstError(), QString("Все поля должны быть заполнены!"));
        const QString made = t->scalar("select id_jur_pers || ':' || id_department || ':' || id_accomp_doc || ':' || "
                                       "(date_in = current_date) from stk_stocks.stock_in where id <> 701");
        QCOMPARE(made, QString("111:122:0:true"));
        QCOMPARE(Form51->list()->asString("jp_caption"), QString("Цех"));

        receive({502});
        QVERIFY(Form51->list()->locate("id", 701));
        ans->messages.clear();
        Form51->Button3->click();
        QCOMPARE(ans->firstError(), QString("У ордера есть принятые строки спецификации!\nУдаление невозможно."));
        QCOMPARE(t->scalar("select count(*) from stk_stocks.stock_in"), QString("2"));
        // The empty one goes after the question.
        QVERIFY(Form51->list()->locate("dep_caption", "Склад ГП 2"));
        ans->reply(QMessageBox::Yes);
        Form51->Button3->click();
        QCOMPARE(t->scalar("select count(*) from stk_stocks.stock_in"), QString("1"));
    }

    // Another storekeeper, at the same receipt, took the mark of a line back
    // and received the line into their own receipt meanwhile: the save is
    // refused whole, the other marked line is not received either.
    void lineReceivedTwice()
    {
        t->exec("insert into stk_stocks.stock_in(id, date_in, id_jur_pers, id_department) values (702, current_date, "
                "111, 122)");
        ans->onModal("Form53", drive([this] {
            for (int line : {501, 502}) {
                QVERIFY(Form53->app_spec_in->locate("id", line));
                Form53->Button1->click();
            }
            OtherUser other(t->connectionString(),
                            QStringList{"select mnf_app.mark_for_receipt(501, 701)",
                                        "select mnf_app.mark_for_receipt(501, 702)",
                                        "select stk_stocks.receive_finished(702, 501, true)"},
                            800);
            Form53->Button2->click();
            QVERIFY(other.finish().isEmpty());
        }));
        Form51->list()->open();
        QVERIFY(Form51->list()->locate("id", 701));
        Form51->DBGridEh1DblClick();
        QCOMPARE(ans->firstError(), QString("Строка уже принята на склад или снята с приёма другим пользователем. "
                                            "Список обновлён."));
        QCOMPARE(t->scalar("select string_agg(id_stock_in || ':' || id_app_spec, ' ') from stk_stocks.spec_in"),
                 QString("702:501"));
        QCOMPARE(stock(203, 202), QString("122:10@58/8/50"));
        QCOMPARE(stock(204, 0), QString());
        QCOMPARE(t->scalar("select accept_stock from mnf_app.app_spec where id = 502"), QString("1"));
    }

    // Defective pieces are neither paid nor received: the labour cost counts
    // the rate times the good pieces of each work record, the receipt takes
    // the good pieces at the line's whole cost.  With a route, the pieces the
    // line counts are its last operation's, and so are the defects taken off.
    void defectivePiecesAreNotReceived_data()
    {
        QTest::addColumn<QString>("records");   // the work records of line 501 (ten brackets, material 500)
        QTest::addColumn<QString>("labour");    // its labour cost as listed and fixed
        QTest::addColumn<QString>("good");      // the pieces listed and received
        QTest::addColumn<QString>("rows");      // the stock of the bracket in RAL 3005 afterwards
        QTest::newRow("two of ten defective, no route")
            << "update accounts_dep.smena set brak = 2 where id_doc_item = 501"
            << "64.0000" << "8" << "121:8@70.5/8/62.5";
        QTest::newRow("defects at both operations of its route")
            << "delete from accounts_dep.smena where id_doc_item = 501;"
               "insert into mnf_proc_tech.tp_operation(app_spec_id, operation_id, cnt, done, orderby) values "
               "(501, 1, 10, 12, 1), (501, 2, 10, 10, 2);"
               "insert into accounts_dep.smena(data, smena, i_id, o_id, w_id, cena, kol_vo, brak, id_doc, id_doc_item) "
               "values (current_date, 1, 203, 1, 1, 5, 12, 2, 401, 501), (current_date, 1, 203, 2, 1, 4, 10, 1, 401, 501)"
            << "86.0000" << "9" << "121:9@65.1111/9.5556/55.5556";
    }
    void defectivePiecesAreNotReceived()
    {
        QFETCH(QString, records);
        QFETCH(QString, labour);
        QFETCH(QString, good);
        QFETCH(QString, rows);
        t->exec(records);
        ans->onModal("Form53", drive([&] {
            QVERIFY(Form53->app_spec_in->locate("id", 501));
            QCOMPARE(Form53->app_spec_in->asString("job_price_s"), labour);
            QCOMPARE(ui::plainNumber(Form53->app_spec_in->asString("cnt_good")), good);
            Form53->Button1->click();
            QCOMPARE(Form53->app_spec_in->asString("job_price"), labour);
            Form53->Button2->click();
        }));
        Form51->list()->open();
        QVERIFY(Form51->list()->locate("id", 701));
        Form51->DBGridEh1DblClick();
        QCOMPARE(ans->firstError(), QString());
        QCOMPARE(t->scalar("select trim_scale(cnt_gds) || '@' || trim_scale(price) from stk_stocks.spec_in"),
                 good + "@" + QString::number(500 + labour.toDouble()));
        QCOMPARE(stock(203, 202), rows);
    }

    // A mark belongs to the receipt it was made in.  A colleague marked the
    // shelves for receipt 702 and left it unsaved; receipt 701 shows them
    // unmarked, refuses to take them and saves only its own bracket.  Saved,
    // receipt 702 receives the shelves into its own store.  Once a receipt is
    // gone, its marks are free to take.
    void marksBelongToTheirReceipt()
    {
        t->exec("insert into stk_stocks.stock_in(id, date_in, id_jur_pers, id_department) values "
                "(702, current_date, 111, 122), (703, current_date, 111, 122)");
        auto open = [this](int receipt) {
            Form51->list()->close();
            Form51->list()->open();
            QVERIFY(Form51->list()->locate("id", receipt));
            Form51->DBGridEh1DblClick();
        };
        ans->onModal("Form53", drive([] {
            QVERIFY(Form53->app_spec_in->locate("id", 502));
            Form53->Button1->click();
            QCOMPARE(Form53->app_spec_in->asString("plus"), QString("+"));
        }));
        open(702);
        ans->onModal("Form53", drive([this] {
            QVERIFY(Form53->app_spec_in->locate("id", 502));
            QCOMPARE(Form53->app_spec_in->asString("plus"), QString("-"));
            Form53->Button1->click();
            QCOMPARE(ans->firstError(), QString("Строка отмечена для приходного ордера № 702 другим пользователем. "
                                                "Список обновлён."));
            QVERIFY(Form53->app_spec_in->locate("id", 501));
            Form53->Button1->click();
            Form53->Button2->click();
        }));
        open(701);
        QCOMPARE(ans->errors().size(), 1);
        QCOMPARE(t->scalar("select string_agg(id_stock_in || ':' || id_app_spec, ' ' order by id) from stk_stocks.spec_in"),
                 QString("701:501"));
        QCOMPARE(stock(204, 0), QString());
        QCOMPARE(t->scalar("select accept_stock || ':' || trim_scale(job_price) from mnf_app.app_spec where id = 502"),
                 QString("1:30"));

        ans->onModal("Form53", drive([] {
            QVERIFY(Form53->app_spec_in->locate("id", 502));
            QCOMPARE(Form53->app_spec_in->asString("plus"), QString("+"));
            Form53->Button2->click();
        }));
        open(702);
        QCOMPARE(t->scalar("select string_agg(id_stock_in || ':' || id_app_spec, ' ' order by id) from stk_stocks.spec_in"),
                 QString("701:501 702:502"));
        QCOMPARE(stock(204, 0), QString("122:5@26/6/20"));

        // The bracket of 503 marked for 703, and 703 deleted unsaved: 701's
        // successor takes the mark over.
        t->exec("select mnf_app.mark_for_receipt(503, 703); delete from stk_stocks.stock_in where id = 703;"
                "insert into stk_stocks.stock_in(id, date_in, id_jur_pers, id_department) values (704, current_date, 111, 121)");
        ans->onModal("Form53", drive([] {
            QVERIFY(Form53->app_spec_in->locate("id", 503));
            Form53->Button1->click();
            QCOMPARE(Form53->app_spec_in->asString("plus"), QString("+"));
            Form53->Button2->click();
        }));
        open(704);
        QCOMPARE(ans->errors().size(), 1);
        QCOMPARE(t->scalar("select id_stock_in || ':' || accept_stock from mnf_app.app_spec where id = 503"),
                 QString("704:2"));
    }

    // The stock list shows the finished-goods stores only, with the costs.
    void stockList()
    {
        t->exec("insert into cmn_department.department(id, s_caption, type) values (131, 'Склад сырья', 2);"
                "insert into stk_stocks.stock(id_stock, id_ii, id_ral, count, reserve, price, job_price, gds_price) "
                "values (121, 203, 202, 10, 4, 80, 10, 70), (131, 204, 0, 7, 0, 5, 0, 5), (122, 204, 0, 0, 0, 1, 0, 1)");
        ans->onModal("Form50", drive([] {
            QCOMPARE(Form50->list()->recordCount(), 1);
            QCOMPARE(Form50->DBGridEh1->cellText(0, "balance"), shown("6.00"));
            QCOMPARE(Form50->DBGridEh1->cellText(0, "job_price"), shown("10.00"));
        }));
        Form50->ShowModal();
        QCOMPARE(ans->shown, QStringList{"Form50"});
    }
};

QTEST_MAIN(TstFinished)
#include "tst_finished.moc"
