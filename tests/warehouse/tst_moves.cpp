// Stock leaving its warehouse: reservation for a request line, its issue to
// production, transfers between warehouses and the movement log, driven
// through the program's own screens on a small plant of the test's own.
#include "app/Unit1.h"
#include "app/forms.h"
#include "data/Unit6.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "ui/grid.h"
#include "forms/warehouse/Unit47.h"
#include "forms/warehouse/Unit72.h"
#include "forms/warehouse/Unit73.h"
#include "forms/warehouse/Unit74.h"
#include "tests/support/otheruser.h"
#include "tests/support/programcase.h"
#include "tests/support/plant/warehouse.h"
#include "tests/support/shown.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>
#include <future>
#include <memory>
#include <thread>

namespace {

// The request lines as the reservation screen lists them.
const char *const LinesSql =
    "select as1.id, as1.id_ii, as1.id_app_doc, as1.id_ral, as1.id_gds, as1.price, as1.cost_price, "
    "as1.cnt-as1.done as cnt_done, (ii.massa)::t_money as massa_1gds, ii.ral_cons, as1.accept, as1.state "
    "from mnf_app.app_spec as1, cmn_inventory_items.inventory_items ii where ii.id = as1.id_ii order by as1.id";

// A stock list of the finished-goods screen.
const char *const FinishedSql =
    "select s.*, (s.count-s.reserve) as balance, ii.marka as ii_caption, d.s_caption d_caption from "
    "stk_stocks.stock s, cmn_inventory_items.inventory_items ii, cmn_department.department d where s.id_ii = "
    "ii.id and s.id_stock =d.id and (d.\"type\" =0 or d.\"type\" =1) order by s.id";

} // namespace

class TstMoves : public ProgramCase {
    Q_OBJECT
public:
    TstMoves() : ProgramCase(TestDb::Schema, {plant::movingStores, plant::movingRequest, plant::movingStock}) {}

private:
    zdb::Query *lines = nullptr;
    QString targetBalance;   // what the transfer screen showed for the target warehouse

    QString errors() const
    {
        QStringList out;
        for (const auto &m : ans->errors())
            out << m.text;
        return out.join(" | ");
    }

    // Every stock row of an item: warehouse/colour count reserve, in that order.
    QString stockOf(int item) const
    {
        return t->scalar(QString("select string_agg(id_stock || '/' || id_ral || ' ' || round(count, 2) || ' ' || "
                                 "round(reserve, 2), '; ' order by id_stock, id_ral, id) from stk_stocks.stock "
                                 "where id_ii = %1").arg(item));
    }

    // Shows the reservation screen for a request line the way the
    // reservation screen hands it over; the step drives it.
    int reserve(int line, Answers::Step step)
    {
        lines->reopen(false);
        if (!lines->locate("id", line))
            return -1;
        ans->onModal("Form72", std::move(step));
        switch (Form72->issue(lines)) {
        case TForm72::Outcome::Reserved: return 1;
        case TForm72::Outcome::Refused: return 0;
        case TForm72::Outcome::Cancelled: return -2;
        }
        return -2;
    }

    static Answers::Step reserveStep(const QString &quantity, const QVariant &warehouse, const QVariant &paintWarehouse)
    {
        return drive([=] {
            Form72->Edit1->setText(quantity);
            Form72->cb_stock->setKeyValue(warehouse);
            Form72->cb_ral_stock->setKeyValue(paintWarehouse);
            Form72->Button1->click();
        });
    }

    // Clicks a material line in the issue list (by request line and item) and
    // presses "Отгрузить".
    void issue(int line, const QString &marka)
    {
        ans->onModal("Form47", drive([=] {
            zdb::Query *q = Form47->spec_out;
            int found = 0;
            for (int r = 0; r < q->recordCount(); ++r)
                if (zdb::cellInteger(q->cell(r, "id_app_spec")) == line && q->cell(r, "marka").toString() == marka)
                    found = r + 1;
            QVERIFY(found > 0);
            q->setRecNo(found);
            Form47->Button1->click();
        }));
        Form47->Tag = 0;
        Form47->ShowModal();
    }

    // Moves from a stock row through the transfer screen: target warehouse
    // (-1: none chosen) and the quantity typed.
    void transfer(int stockRow, int tag, int target, const QString &quantity)
    {
        zdb::Query source;
        source.setSql(FinishedSql);
        if (tag == 36) {
            DataModule6->stock->close();
            DataModule6->stock->open();
        } else {
            source.open();
        }
        zdb::Query *list = tag == 36 ? DataModule6->stock : &source;
        QVERIFY(list->locate("id", stockRow));
        ans->onModal("Form73", drive([=] {
            [=] {
                QCOMPARE(Form73->Tag, tag);
                QVERIFY(!Form73->cb_stock->keyValue().isValid());
                QCOMPARE(Form73->Edit1->text(), Form73->DBText2->text());
            }();
            Form73->cb_stock->setKeyValue(target);
            Form73->cb_stockChange();
            targetBalance = Form73->DBText3->text();
            Form73->Edit1->setText(quantity);
            Form73->Button1->click();
        }));
        Form73->transferFrom(list, tag);
        QVERIFY(!Form73->Stock->isOpen());
        QVERIFY(!Form73->Stock->filtered());
        DataModule6->stock->close();
    }

protected:
    void opened() override
    {
        lines = zdb::makeQuery(DataModule6, "lines", LinesSql);
        lines->open();
    }

private slots:
    // The whole road of a painted line: its material and paint reserved from
    // the raw-material warehouse, then issued; the material cost is the value
    // of both lines whichever of them was clicked.
    void reservedLineIsIssuedWithRouteAndCost_data()
    {
        QTest::addColumn<QString>("clicked");
        QTest::newRow("the material line") << "Лист 2 мм";
        QTest::newRow("the paint line") << "RAL 3005";
    }
    void reservedLineIsIssuedWithRouteAndCost()
    {
        QFETCH(QString, clicked);
        QCOMPARE(reserve(501, reserveStep("10", 101, 101)), 1);
        QCOMPARE(errors(), QString());
        QCOMPARE(t->scalar("select state || ' ' || accept from mnf_app.app_spec where id = 501"), QString("1 true"));
        QCOMPARE(stockOf(201), QString("101/0 100.00 35.00; 102/0 5.00 0.00"));
        QCOMPARE(stockOf(202), QString("101/0 10.00 2.00; 102/0 0.50 0.00"));

        issue(501, clicked);
        QCOMPARE(errors(), QString());
        QCOMPARE(t->scalar("select state || ' ' || gds_price from mnf_app.app_spec where id = 501"),
                 QString("2 2050.0000"));   // 25 kg at 50 and 2 kg at 400
        QCOMPARE(t->scalar("select string_agg(o.id_type || ':' || round(tp.cnt) || ':' || tp.done || ':' || tp.orderby, "
                           "' ' order by tp.orderby) from mnf_proc_tech.tp_operation tp join mnf_operation.operation o "
                           "on o.id = tp.operation_id where tp.app_spec_id = 501 and tp.tp_id = 301"),
                 QString("1:10:0.000000:1 2:10:0.000000:2 3:10:0.000000:3"));
        QCOMPARE(t->scalar("select string_agg(accept::text, ' ') from stk_stocks.spec_out where id_app_spec = 501"),
                 QString("true true"));
        // The list shows them issued, and a second issue does nothing.
        issue(501, clicked);
        QCOMPARE(errors(), QString());
        QCOMPARE(t->scalar("select count(*) from mnf_proc_tech.tp_operation"), QString("3"));
        // Stock itself is written off by the work recorded later.
        QCOMPARE(stockOf(201), QString("101/0 100.00 35.00; 102/0 5.00 0.00"));
    }

    void issueRefusals_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("reservation");
        QTest::addColumn<QString>("message");
        QTest::newRow("process without operations") << 502
            << "insert into stk_stocks.spec_out(id_gds, cnt_gds, price, id_app_doc, id_app_spec, id_stock) values "
               "(201, 6, 50, 401, 502, 101)"
            << "Нет операций!";
        QTest::newRow("paint line without warehouse") << 503
            << "insert into stk_stocks.spec_out(id_gds, cnt_gds, price, id_app_doc, id_app_spec, id_stock) values "
               "(201, 15, 50, 401, 503, 101), (205, 1.2, 400, 401, 503, 0)"
            << "Необходимо указать склад отгрузки для краски!";
        // A line of no products written before quantities were checked.
        QTest::newRow("line of no products") << 501
            << "insert into stk_stocks.spec_out(id_gds, cnt_gds, price, id_app_doc, id_app_spec, id_stock) values "
               "(201, 25, 50, 401, 501, 101), (202, 2, 400, 401, 501, 101); "
               "update mnf_app.app_spec set cnt = 0 where id = 501"
            << "Кол-во изделий строки заявки должно быть больше нуля. Материал не отпущен.";
    }
    void issueRefusals()
    {
        QFETCH(int, line);
        QFETCH(QString, reservation);
        QFETCH(QString, message);
        t->exec(reservation);
        t->exec(QString("update mnf_app.app_spec set state = 1, accept = true where id = %1").arg(line));
        issue(line, "Лист 2 мм");
        QCOMPARE(errors(), message);
        QCOMPARE(t->scalar(QString("select state || ' ' || gds_price from mnf_app.app_spec where id = %1").arg(line)),
                 QString("1 0.0000"));
        QCOMPARE(t->scalar("select count(*) from mnf_proc_tech.tp_operation"), QString("0"));
        QCOMPARE(t->scalar("select count(*) from stk_stocks.spec_out where accept"), QString("0"));
    }

    // Transfers of finished goods (from their screen, tag 50) and of raw
    // material (tag 36): colours stay apart, a missing row is made with the
    // source's colour and costs, and stock is never lost.  The screen shows
    // the target's free balance of the colour moved (none when the target
    // has only other colours).
    void transfers_data()
    {
        QTest::addColumn<int>("stockRow");
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("targetFree");
        const QString goods = "102/205 3.00 0.00; 103/202 20.00 2.00; 103/205 7.00 0.00; 105/202 4.00 0.00";
        QTest::newRow("no target warehouse") << 611 << 50 << -1 << "5" << "Все поля должны быть заполнены!" << 203
                                             << goods << "";
        QTest::newRow("nothing to move") << 611 << 50 << 102 << "0"
                                         << "Поле «Кол-во для перемещения»: число должно быть больше нуля" << 203
                                         << goods << "";
        QTest::newRow("into the warehouse it comes from") << 611 << 50 << 103 << "5" << TForm73::SameWarehouse << 203
                                                          << goods << "18";
        QTest::newRow("raw material into its own warehouse") << 601 << 36 << 101 << "5" << TForm73::SameWarehouse
                                                             << 201 << "101/0 100.00 10.00; 102/0 5.00 0.00" << "90";
        QTest::newRow("more than free") << 611 << 50 << 102 << "18,5" << "Недостаточно ресурсов для передачи!" << 203
                                        << goods << "";
        QTest::newRow("onto the same colour") << 612 << 50 << 102 << "4,5" << "" << 203
                                              << "102/205 7.50 0.00; 103/202 20.00 2.00; 103/205 2.50 0.00; 105/202 4.00 0.00"
                                              << "3";
        QTest::newRow("beside another colour") << 611 << 50 << 102 << "18" << "" << 203
                                               << "102/202 18.00 0.00; 102/205 3.00 0.00; 103/202 2.00 2.00; "
                                                  "103/205 7.00 0.00; 105/202 4.00 0.00"
                                               << "";
        QTest::newRow("into a warehouse holding both colours") << 613 << 50 << 103 << "3" << "" << 203
                                                               << "102/205 0.00 0.00; 103/202 20.00 2.00; "
                                                                  "103/205 10.00 0.00; 105/202 4.00 0.00"
                                                               << "7";
        QTest::newRow("raw material onto its row") << 601 << 36 << 102 << "90" << "" << 201
                                                   << "101/0 10.00 10.00; 102/0 95.00 0.00" << "5";
        QTest::newRow("raw material, more than free") << 601 << 36 << 102 << "90.5"
                                                      << "Недостаточно ресурсов для передачи!" << 201
                                                      << "101/0 100.00 10.00; 102/0 5.00 0.00" << "5";
    }
    void transfers()
    {
        QFETCH(int, stockRow);
        QFETCH(int, tag);
        QFETCH(int, target);
        QFETCH(QString, quantity);
        QFETCH(QString, message);
        QFETCH(int, item);
        QFETCH(QString, after);
        QFETCH(QString, targetFree);
        const QString logged = t->scalar("select count(*) from stk_stocks.stk_move");
        transfer(stockRow, tag, target, quantity);
        QCOMPARE(targetBalance, targetFree);
        QCOMPARE(errors(), message);
        QCOMPARE(stockOf(item), after);
        if (!message.isEmpty())
            QCOMPARE(t->scalar("select count(*) from stk_stocks.stk_move"), logged);
        if (message.isEmpty()) {
            // The target row has the source's colour and costs.
            QCOMPARE(t->scalar(QString("select count(*) from stk_stocks.stock t, stk_stocks.stock s where s.id = %1 and "
                                       "t.id_stock = %2 and t.id_ii = s.id_ii and t.id_ral = s.id_ral and t.price = "
                                       "s.price and t.gds_price = s.gds_price and t.job_price = s.job_price and "
                                       "t.ral_price = s.ral_price").arg(stockRow).arg(target)),
                     QString("1"));
        }
    }

    // The server refuses a move of nothing and a move into the warehouse it
    // comes from, whoever calls it: no stock row and no line of the movement
    // log is written.
    void serverRefusesTransfers_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("message");
        const QString nothing = "Поле «Кол-во для перемещения»: число должно быть больше нуля";
        QTest::newRow("nothing") << "stk_stocks.transfer(611, 102, 0)" << nothing;
        QTest::newRow("less than nothing") << "stk_stocks.transfer(611, 102, -10)" << nothing;
        QTest::newRow("into its own warehouse") << "stk_stocks.transfer(611, 103, 10)" << TForm73::SameWarehouse;
        QTest::newRow("no quantity") << "stk_stocks.transfer(611, 102, null)" << "Все поля должны быть заполнены!";
    }
    void serverRefusesTransfers()
    {
        QFETCH(QString, call);
        QFETCH(QString, message);
        const QString stock = stockOf(203);
        const QString logged = t->scalar("select count(*) from stk_stocks.stk_move");
        QString refused;
        try {
            t->exec("select " + call);
        } catch (const zdb::DbError &e) {
            refused = e.message();
        }
        QCOMPARE(refused, message);
        QCOMPARE(stockOf(203), stock);
        QCOMPARE(t->scalar("select count(*) from stk_stocks.stk_move"), logged);
    }

    // A quantity that is no number is told once; the focus stays in the box
    // until it is corrected or the screen is left with Escape or "Отмена".
    void reservationQuantityThatIsNoNumber_data()
    {
        QTest::addColumn<QString>("leave");
        QTest::addColumn<int>("reserveOk");
        QTest::newRow("corrected and reserved") << "corrected" << 1;
        QTest::newRow("Escape") << "Escape" << -2;
        QTest::newRow("Отмена") << "Отмена" << -2;
    }
    void reservationQuantityThatIsNoNumber()
    {
        QFETCH(QString, leave);
        QFETCH(int, reserveOk);
        QWidget *focusAfterCorrecting = nullptr;
        const int ok = reserve(501, drive([&] {
            Form72->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(Form72));
            QLineEdit *box = Form72->Edit1;
            QCOMPARE(QApplication::focusWidget(), box);
            box->selectAll();
            QTest::keyClicks(box, "1,2,3");
            // Forward, back and forward again: told once, the focus back in the box each time.
            for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Tab}) {
                QTest::keyClick(QApplication::focusWidget(), key);
                QCoreApplication::processEvents();
                QCOMPARE(QApplication::focusWidget(), box);
            }
            QCOMPARE(errors(), QString("Поле «Кол-во изделий»: «1,2,3» не является числом"));
            if (leave == "Escape") {
                QTest::keyClick(box, Qt::Key_Escape);
            } else if (leave == "Отмена") {
                QTest::mouseClick(Form72->Button2, Qt::LeftButton);
            } else {
                box->selectAll();
                QTest::keyClicks(box, "2");
                QTest::keyClick(box, Qt::Key_Tab);
                QCoreApplication::processEvents();
                focusAfterCorrecting = QApplication::focusWidget();
                Form72->cb_stock->setKeyValue(101);
                Form72->cb_ral_stock->setKeyValue(101);
                Form72->Button1->click();
            }
            QCoreApplication::processEvents();
        }));
        QCOMPARE(ok, reserveOk);
        QCOMPARE(ans->messages.size(), 1);
        if (leave == "corrected") {
            QCOMPARE(focusAfterCorrecting, static_cast<QWidget *>(Form72->cb_stock));
            QCOMPARE(t->scalar("select string_agg(trim_scale(cnt) || ':' || accept, ' ' order by id = 501 desc, id) "
                               "from mnf_app.app_spec where id_ii = 203 and id_ral = 202"),
                     QString("8:false 2:true"));
        } else {
            QCOMPARE(t->scalar("select count(*) from stk_stocks.spec_out"), QString("0"));
        }
    }

    // The server refuses reserving nothing as the screen does.
    void serverRefusesReservingNothing()
    {
        const QString before = stockOf(201);
        QString error;
        try {
            t->exec("select stk_stocks.reserve(501, 0, 101, 101)");
        } catch (const zdb::DbError &e) {
            error = e.message() + " " + e.detail();
        }
        QVERIFY2(error.contains("Поле «Кол-во изделий»: число должно быть больше нуля"), qPrintable(error));
        QCOMPARE(stockOf(201), before);
    }

    void reservationRefusals_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QVariant>("warehouse");
        QTest::addColumn<QVariant>("paintWarehouse");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("reserveOk");   // -2: left as it was
        QTest::newRow("no quantity") << 501 << "" << QVariant(101) << QVariant(101) << "Все поля должны быть заполнены!" << -2;
        QTest::newRow("zero products") << 501 << "0" << QVariant(101) << QVariant(101)
                                       << "Поле «Кол-во изделий»: число должно быть больше нуля" << -2;
        QTest::newRow("no warehouse") << 501 << "2" << QVariant() << QVariant(101) << "Все поля должны быть заполнены!" << -2;
        QTest::newRow("no paint warehouse") << 501 << "2" << QVariant(101) << QVariant() << "Все поля должны быть заполнены!" << -2;
        QTest::newRow("more products than left") << 501 << "11" << QVariant(101) << QVariant(101)
                                                 << "Указано избыточное кол-во изделий!" << 0;
        // 4 brackets need 10 kg; the blanks warehouse has 5 free, the
        // warehouses together 95.
        QTest::newRow("chosen warehouse short of material") << 501 << "4" << QVariant(102) << QVariant(101)
                                                            << "Недостаточно ТМЦ!" << 0;
        // 4 brackets need 0.8 kg of paint; the blanks warehouse has 0.5.
        QTest::newRow("chosen warehouse short of paint") << 501 << "4" << QVariant(101) << QVariant(102)
                                                         << "Недостаточно краски!" << 0;
        // 2.01 kg of material against 2 free: 0.01 over is a shortage.
        QTest::newRow("a hundredth short") << 502 << "1,34" << QVariant(102) << QVariant() << "Недостаточно ТМЦ!" << 0;
    }
    void reservationRefusals()
    {
        QFETCH(int, line);
        QFETCH(QString, quantity);
        QFETCH(QVariant, warehouse);
        QFETCH(QVariant, paintWarehouse);
        QFETCH(QString, message);
        QFETCH(int, reserveOk);
        if (line == 502)
            t->exec("update stk_stocks.stock set reserve = 3 where id = 602");
        const QString material = stockOf(201);
        const QString paint = stockOf(202);
        QCOMPARE(reserve(line, reserveStep(quantity, warehouse, paintWarehouse)), reserveOk);
        QCOMPARE(errors(), message);
        QCOMPARE(stockOf(201), material);
        QCOMPARE(stockOf(202), paint);
        QCOMPARE(t->scalar("select count(*) from stk_stocks.spec_out"), QString("0"));
        QCOMPARE(t->scalar("select count(*) || ' ' || sum(cnt) || ' ' || bool_or(accept) from mnf_app.app_spec"),
                 QString("3 20.000000 false"));
    }

    // Part of a line is taken: a new line for the products taken carries the
    // reservation, the line keeps the rest.  A need just under a hundredth
    // above the free balance rounds away.
    void reservationSplits_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<int>("warehouse");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("material");
        QTest::newRow("all that is left") << 502 << "4" << 101 << "502:4.00:1:true" << "101/0 100.00 16.00; 102/0 5.00 0.00";
        QTest::newRow("part of it") << 501 << "4" << 101 << "501:6.00:0:false new:4.00:1:true"
                                    << "101/0 100.00 20.00; 102/0 5.00 0.00";
        QTest::newRow("a fraction, typed with a comma") << 501 << "1,5" << 102 << "501:8.50:0:false new:1.50:1:true"
                                                        << "101/0 100.00 10.00; 102/0 5.00 3.75";
        // 1.3336 posts need 2.0004 kg; the blanks warehouse has 2 free.
        QTest::newRow("four ten-thousandths over") << 502 << "1,3336" << 102 << "502:2.67:0:false new:1.33:1:true"
                                                   << "101/0 100.00 10.00; 102/0 5.00 5.00";
    }
    void reservationSplits()
    {
        QFETCH(int, line);
        QFETCH(QString, quantity);
        QFETCH(int, warehouse);
        QFETCH(QString, expected);
        QFETCH(QString, material);
        if (QTest::currentDataTag() == QString("four ten-thousandths over"))
            t->exec("update stk_stocks.stock set reserve = 3 where id = 602");
        QCOMPARE(reserve(line, reserveStep(quantity, warehouse, 101)), 1);
        QCOMPARE(errors(), QString());
        QString got = t->scalar(QString("select string_agg(case when id = %1 then id::text else 'new' end || ':' || "
                                        "round(cnt, 2) || ':' || state || ':' || accept, ' ' order by id = %1 desc, id) "
                                        "from mnf_app.app_spec where id = %1 or id < 500").arg(line));
        QCOMPARE(got, expected);
        QCOMPARE(stockOf(201), material);
        const int reserved = t->scalar("select id from mnf_app.app_spec where accept").toInt();
        QCOMPARE(t->scalar(QString("select count(*) from stk_stocks.spec_out where id_app_spec = %1 and id_stock = %2 "
                                   "and id_gds = 201 and not accept").arg(reserved).arg(warehouse)),
                 QString("1"));
        // The list of lines is read anew after the reservation.
        QVERIFY(lines->locate("id", reserved));
        QVERIFY(lines->asBoolean("accept"));
    }

    // Two storekeepers move from the same row at once: the second finds
    // less free than the list showed and is refused.
    void twoUsersTransferFromOneRow()
    {
        OtherUser other(t->connectionString(), "select stk_stocks.transfer(611, 102, 15)");
        transfer(611, 50, 105, "10");
        other.finish();
        QCOMPARE(other.error(), QString());
        QCOMPARE(errors(), QString("Недостаточно ресурсов для передачи!"));
        QCOMPARE(stockOf(203), QString("102/202 15.00 0.00; 102/205 3.00 0.00; 103/202 5.00 2.00; 103/205 7.00 0.00; "
                                       "105/202 4.00 0.00"));
    }

    // Two storekeepers move the same item and colour from two warehouses into
    // one that has none: one target row, holding both.
    void twoUsersMakeOneTargetRow()
    {
        OtherUser other(t->connectionString(), "select stk_stocks.transfer(614, 102, 4)");
        transfer(611, 50, 102, "5");
        other.finish();
        QCOMPARE(other.error(), QString());
        QCOMPARE(errors(), QString());
        QCOMPARE(stockOf(203), QString("102/202 9.00 0.00; 102/205 3.00 0.00; 103/202 15.00 2.00; 103/205 7.00 0.00; "
                                       "105/202 0.00 0.00"));
    }

    // Two storekeepers issue the same line at once: the route is made once.
    void twoUsersIssueOneLine()
    {
        t->exec("insert into stk_stocks.spec_out(id_gds, cnt_gds, price, id_app_doc, id_app_spec, id_stock) values "
                "(201, 25, 50, 401, 501, 101), (202, 2, 400, 401, 501, 101)");
        t->exec("update mnf_app.app_spec set state = 1, accept = true where id = 501");
        OtherUser other(t->connectionString(), "select stk_stocks.issue_to_production(501)");
        issue(501, "Лист 2 мм");
        other.finish();
        QCOMPARE(other.error(), QString());
        QCOMPARE(errors(), QString("Материал уже отпущен в производство или резерв снят другим пользователем. "
                                   "Список обновлён."));
        QCOMPARE(t->scalar("select count(*) from mnf_proc_tech.tp_operation where app_spec_id = 501"), QString("3"));
        QCOMPARE(t->scalar("select state || ' ' || gds_price from mnf_app.app_spec where id = 501"), QString("2 2050.0000"));
    }

    // Two reservations at once: of the same line (the second finds it
    // reserved), and of two lines from one warehouse row (the second finds
    // less free than its list showed).
    void twoUsersReserve_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("message");
        QTest::newRow("the same line") << 501 << "10" << "Позиция уже в работе!";
        QTest::newRow("one warehouse row") << 502 << "4" << "Недостаточно ТМЦ!";
    }
    void twoUsersReserve()
    {
        QFETCH(int, line);
        QFETCH(QString, quantity);
        QFETCH(QString, message);
        // 30 kg free in the raw-material warehouse; the other user takes 25 of
        // it for all of line 501 while this one has the screen open.
        t->exec("update stk_stocks.stock set reserve = 70 where id = 601");
        std::unique_ptr<OtherUser> other;
        const Answers::Step step = reserveStep(quantity, 101, 101);
        const int ok = reserve(line, [&](QDialog *d) {
            other = std::make_unique<OtherUser>(t->connectionString(), "select stk_stocks.reserve(501, 10, 101, 101)");
            step(d);
        });
        QVERIFY(other);
        other->finish();
        QCOMPARE(other->error(), QString());
        QCOMPARE(errors(), message);
        QCOMPARE(ok, 0);
        QCOMPARE(t->scalar("select string_agg(distinct id_app_spec::text, ' ') from stk_stocks.spec_out"), QString("501"));
        QCOMPARE(stockOf(201), QString("101/0 100.00 95.00; 102/0 5.00 0.00"));
        QCOMPARE(stockOf(202), QString("101/0 10.00 2.00; 102/0 0.50 0.00"));
    }

    // The log from the menu: receipts green, issues pink (half a kilogram in
    // is a receipt), all warehouses or the one chosen.
    void movementLogColoursAndFilter()
    {
        t->exec("update stk_stocks.stock set count = count - 3 where id = 601");
        t->exec("update stk_stocks.stock set count = count + 0.5 where id = 603");
        ans->onModal("Form74", drive([this] {
            zdb::Query *q = Form74->stock;
            TDBGrid *g = Form74->DBGridEh1;
            QVERIFY(Form74->CheckBox1->isChecked());
            QVERIFY(!Form74->cb_stock->isEnabled());
            QCOMPARE(q->recordCount(), 10);
            auto colourOf = [&](int item, const QString &cnt) {
                for (int r = 0; r < q->recordCount(); ++r)
                    if (zdb::cellInteger(q->cell(r, "id_ii")) == item && g->cellText(r, "cnt") == cnt)
                        return qMakePair(g->cellText(r, "yesno"),
                                         g->model()->index(r, 0).data(Qt::BackgroundRole).value<QColor>());
                return qMakePair(QString(), QColor());
            };
            QCOMPARE(colourOf(201, shown("-3.000")), qMakePair(QString("Расход"), QColor(255, 238, 238)));
            QCOMPARE(colourOf(202, shown("0.500")), qMakePair(QString("Приход"), QColor(238, 255, 238)));
            QCOMPARE(colourOf(203, shown("20.000")), qMakePair(QString("Приход"), QColor(238, 255, 238)));
            // Unticked before a warehouse is chosen: still every row.
            Form74->CheckBox1->click();
            QVERIFY(Form74->cb_stock->isEnabled());
            QCOMPARE(q->recordCount(), 10);
            Form74->cb_stock->setKeyValue(101);
            Form74->cb_stockChange();
            QCOMPARE(q->recordCount(), 4);
            for (int r = 0; r < q->recordCount(); ++r)
                QCOMPARE(g->cellText(r, "s_caption"), QString("Склад сырья"));
            QCOMPARE(Form74->cb_stock->count(), 4);   // warehouses only, not the shop
            Form74->CheckBox1->click();
            QCOMPARE(q->recordCount(), 10);
        }));
        Form1->menuItem("Движение")->trigger();
        QCOMPARE(ans->shown, QStringList{"Form74"});
        QCOMPARE(errors(), QString());
        QVERIFY(!Form74->stock->isOpen());
        QVERIFY(!Form74->stocks->isOpen());
    }

    // The log is read for a period of whole days, at first from the start of
    // the previous month to today, and the period is kept for the next
    // opening; the chosen warehouse stays chosen when the period changes.
    void movementLogPeriod()
    {
        const QDate today = QDate::currentDate();
        const QDate from = QDate(today.year(), today.month(), 1).addMonths(-1);
        const auto at = [](const QDate &d, const char *time) {
            return QStringLiteral("'%1 %2'").arg(d.toString(Qt::ISODate), QLatin1String(time));
        };
        // Marked by their balance, on warehouse 101 and summing to nothing:
        // 1001 at the period's first moment, 1002 a second before it, 1003 at
        // the last second of today, 1004 at tomorrow's first.
        t->exec(QStringLiteral("insert into stk_stocks.stk_move(id_stock, id_ii, cnt, all_cnt, d_date) values "
                               "(101, 201, 1, 1001, %1), (101, 201, 1, 1002, %2), (101, 201, -1, 1003, %3), "
                               "(101, 201, -1, 1004, %4)")
                    .arg(at(from, "00:00:00"), at(from.addDays(-1), "23:59:59"), at(today, "23:59:59"),
                         at(today.addDays(1), "00:00:00")));
        const auto marked = [] {
            QStringList listed;
            const zdb::Query *q = Form74->stock;
            for (int r = 0; r < q->recordCount(); ++r)
                if (zdb::cellInteger(q->cell(r, "all_cnt")) > 1000)
                    listed << QString::number(zdb::cellInteger(q->cell(r, "all_cnt")));
            return listed.join(' ');
        };
        ans->onModal("Form74", drive([&] {
            QCOMPARE(Form74->DateFrom->date(), from);
            QCOMPARE(Form74->DateTo->date(), today);
            QCOMPARE(marked(), QString("1001 1003"));
            const struct {
                QDate from, to;
                const char *listed;
            } periods[] = {
                {from.addDays(-1), today, "1002 1001 1003"},
                {from.addDays(-1), today.addDays(1), "1002 1001 1003 1004"},
                {from.addDays(1), today.addDays(1), "1003 1004"},
                {today.addDays(1), today.addDays(1), "1004"},
                {from.addDays(-1), today, "1002 1001 1003"},
            };
            for (const auto &p : periods) {
                Form74->DateFrom->setDate(p.from);
                Form74->DateTo->setDate(p.to);
                QCOMPARE(marked(), QString(p.listed));
            }
            Form74->CheckBox1->click();
            Form74->cb_stock->setKeyValue(102);
            Form74->cb_stockChange();
            QCOMPARE(marked(), QString());
            Form74->DateTo->setDate(today.addDays(1));
            QCOMPARE(marked(), QString());
            Form74->cb_stock->setKeyValue(101);
            Form74->cb_stockChange();
            QCOMPARE(marked(), QString("1002 1001 1003 1004"));
            Form74->DateTo->setDate(today);
        }));
        Form1->menuItem("Движение")->trigger();
        // Opened again: the period kept, every warehouse shown.
        ans->onModal("Form74", drive([&] {
            QCOMPARE(Form74->DateFrom->date(), from.addDays(-1));
            QCOMPARE(Form74->DateTo->date(), today);
            QVERIFY(Form74->CheckBox1->isChecked());
            QCOMPARE(marked(), QString("1002 1001 1003"));
        }));
        Form1->menuItem("Движение")->trigger();
        QCOMPARE(ans->shown, (QStringList{"Form74", "Form74"}));
        QCOMPARE(errors(), QString());
    }
};

QTEST_MAIN(TstMoves)
#include "tst_moves.moc"
