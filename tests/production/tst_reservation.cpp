// Current production and reservation: whether a request line's material and
// paint are in stock, the requests that bring what is missing, the hand-over
// to the issue screen, and extra material for pieces made beyond the line;
// driven through the program's own screens on a small plant of the test's own.
#include "app/Unit1.h"
#include "app/forms.h"
#include "data/Unit6.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "ui/grid.h"
#include "forms/production/Unit46.h"
#include "forms/production/Unit48.h"
#include "forms/warehouse/Unit72.h"
#include "tests/support/otheruser.h"
#include "tests/support/programcase.h"
#include "tests/support/plant/production.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>
#include <future>
#include <memory>
#include <thread>

namespace {

// Stock rows: item at warehouse with this free quantity.
QString stock(int id, int warehouse, int item, double free)
{
    return QString("insert into stk_stocks.stock(id, id_stock, id_ii, id_ral, count, reserve, price) values "
                   "(%1, %2, %3, 0, %4, 0, 50);")
        .arg(id).arg(warehouse).arg(item).arg(free);
}

} // namespace

class TstReservation : public ProgramCase {
    Q_OBJECT
public:
    TstReservation()
        : ProgramCase(TestDb::Schema, {plant::twoRawStores, plant::routedProducts, plant::plates, plant::waitingLines,
                                       plant::plateLines})
    {
    }

private:
    // Every message shown, "caption: text", in order.
    QString shown() const
    {
        QStringList out;
        for (const auto &m : ans->messages)
            out << m.caption + ": " + m.text;
        return out.join(" / ");
    }

    // What was written: purchase lines (item:quantity, "re-used" when they
    // went into request 701), blank lines (item:quantity@origin line) and the
    // line's state and reservation.
    QString written(int line) const
    {
        return t->scalar(QString(
            "select coalesce((select string_agg('P' || ps.id_gds || ':' || round(ps.cnt, 4) || case when "
            "ps.id_purchase_doc = 701 then ' re-used' else '' end, ',' order by ps.id) from stk_purchase.purchase_spec "
            "ps where ps.id_app_spec <> 0), '') || ' | ' || coalesce((select string_agg('B' || s.id_ii || ':' || "
            "round(s.cnt, 4) || '@' || d.id_app_spec, ',' order by s.id) from mnf_app.app_spec s join mnf_app.app_doc d "
            "on d.id = s.id_app_doc where s.master_id = -1), '') || ' | ' || (select state || ' ' || accept from "
            "mnf_app.app_spec where id = %1)").arg(line));
    }

    // The lines of the product of request line `line`, as the current
    // production list opens them, with that line current.
    void openLines(int line)
    {
        const QString product = t->scalar(QString("select id_ii from mnf_app.app_spec where id = %1").arg(line));
        zdb::Query *lines = DataModule6->app_spec;
        lines->close();
        lines->setParam("ii_id1", product.toLongLong());
        lines->setParam("ii_id2", product.toLongLong());
        lines->setFiltered(false);
        lines->open();
        QVERIFY(lines->locate("id", line));
    }

    static Answers::Step reserveStep(const QString &quantity, int warehouse, int paintWarehouse)
    {
        return [=](QDialog *) {
            Form72->Edit1->setText(quantity);
            Form72->cb_stock->setKeyValue(warehouse);
            Form72->cb_ral_stock->setKeyValue(paintWarehouse);
            Form72->Button1->click();
        };
    }

private slots:
    void reserveLine_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QList<int>>("replies");
        QTest::addColumn<bool>("reserve");   // the issue screen is filled in and written
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("messages");
        QTest::addColumn<QString>("modal");
        QTest::addColumn<QString>("rows");
        const int Y = QMessageBox::Yes, N = QMessageBox::No;
        const QString enough = stock(601, 101, 201, 100) + stock(603, 101, 202, 10);
        const QString mq = "Запрос: Заготовок на складе недостаточно. Создать заявку?";
        const QString pq = "Запрос: Краски на складе недостаточно. Создать заявку?";
        const QString mtr = "Сообщение: Создана заявка на закупку МТР";
        const QString paint = "Сообщение: Создана заявка на закупку краски";

        QTest::newRow("enough of both, the issue screen cancelled") << 501 << enough << QList<int>{} << false << 0
            << "" << "Form72" << " |  | 0 false";
        QTest::newRow("enough of both, reserved on the issue screen") << 501 << enough << QList<int>{} << true << 1
            << "" << "Form72" << " |  | 1 true";
        QTest::newRow("free stock of two warehouses together") << 501
            << stock(601, 101, 201, 15) + stock(602, 102, 201, 15) + stock(603, 101, 202, 10) << QList<int>{}
            << false << 0 << "" << "Form72" << " |  | 0 false";
        QTest::newRow("material short, yes") << 501 << stock(601, 101, 201, 20) + stock(603, 101, 202, 10)
            << QList<int>{Y} << false << 0 << mq + " / " + mtr << "Form72" << "P201:5.0000 |  | 1 false";
        QTest::newRow("material short, no") << 501 << stock(601, 101, 201, 20) + stock(603, 101, 202, 10)
            << QList<int>{N} << false << 0 << mq << "Form72" << " |  | 0 false";
        QTest::newRow("material short, open automatic request re-used") << 501
            << stock(601, 101, 201, 20) + stock(603, 101, 202, 10)
                   + "insert into stk_purchase.purchase_doc(id, state, is_ai) values (701, 0, 1);"
                     "insert into stk_purchase.purchase_spec(id_purchase_doc, id_gds, cnt) values (701, 201, 3);"
            << QList<int>{Y} << false << 0 << mq + " / " + mtr << "Form72" << "P201:5.0000 re-used |  | 1 false";
        QTest::newRow("material short, closed automatic request not re-used") << 501
            << stock(601, 101, 201, 20) + stock(603, 101, 202, 10)
                   + "insert into stk_purchase.purchase_doc(id, state, is_ai) values (701, 1, 1);"
                     "insert into stk_purchase.purchase_spec(id_purchase_doc, id_gds, cnt) values (701, 201, 3);"
            << QList<int>{Y} << false << 0 << mq + " / " + mtr << "Form72" << "P201:5.0000 |  | 1 false";
        QTest::newRow("paint short, yes") << 501 << stock(601, 101, 201, 100) + stock(603, 101, 202, 1)
            << QList<int>{Y} << false << 0 << pq + " / " + paint << "" << "P202:1.0000 |  | 0 false";
        QTest::newRow("paint short, no") << 501 << stock(601, 101, 201, 100) + stock(603, 101, 202, 1)
            << QList<int>{N} << false << 0 << pq << "Form72" << " |  | 0 false";
        QTest::newRow("both short, yes and yes: two purchase lines") << 501
            << stock(601, 101, 201, 20) + stock(603, 101, 202, 1) << QList<int>{Y, Y} << false << 0
            << mq + " / " + mtr + " / " + pq + " / " + paint << "" << "P201:5.0000,P202:1.0000 |  | 1 false";
        QTest::newRow("both short, yes, then no twice to the paint") << 501
            << stock(601, 101, 201, 20) + stock(603, 101, 202, 1) << QList<int>{Y, N, N} << false << 0
            << mq + " / " + mtr + " / " + pq + " / " + pq << "Form72" << "P201:5.0000 |  | 1 false";
        QTest::newRow("both short, no, then yes to the paint") << 501
            << stock(601, 101, 201, 20) + stock(603, 101, 202, 1) << QList<int>{N, Y} << false << 0
            << mq + " / " + pq + " / " + paint << "" << "P202:1.0000 |  | 0 false";
        QTest::newRow("no stock at all: both requested without asking") << 501 << QString() << QList<int>{} << false
            << 0 << mtr + " / " + paint << "" << "P201:25.0000,P202:2.0000 |  | 1 false";
        QTest::newRow("no blanks at all: a blank-production request") << 502 << stock(603, 101, 202, 10)
            << QList<int>{} << false << 1 << "Сообщение: Создана заявка на производство заготовок" << ""
            << " | B207:10.0000@502 | 1 false";
        QTest::newRow("blanks short, yes: a blank request for the shortage") << 502
            << stock(604, 101, 207, 4) + stock(603, 101, 202, 10) << QList<int>{Y} << false << 0
            << mq + " / Сообщение: Создана заявка на производство заготовок" << "Form72" << " | B207:6.0000@502 | 1 false";
        QTest::newRow("material need 0") << 503 << enough << QList<int>{} << false << 0
            << "Ошибка: Потребность ТМЦ не может быть 0" << "" << " |  | 0 false";
        QTest::newRow("paint need 0 on a painted line") << 504 << enough << QList<int>{} << false << 0
            << "Ошибка: Потребность краски не может быть 0" << "" << " |  | 0 false";
        QTest::newRow("a line already reserved") << 505 << enough << QList<int>{} << false << 1
            << "Ошибка: Позиция уже в работе!" << "" << " |  | 1 true";
    }
    void reserveLine()
    {
        QFETCH(int, line);
        QFETCH(QString, setup);
        QFETCH(QList<int>, replies);
        QFETCH(bool, reserve);
        QFETCH(int, result);
        QFETCH(QString, messages);
        QFETCH(QString, modal);
        QFETCH(QString, rows);
        if (!setup.isEmpty())
            t->exec(setup);
        openLines(line);
        for (int r : replies)
            ans->reply(r);
        if (reserve)
            ans->onModal("Form72", reserveStep("10", 101, 101));
        QCOMPARE(Form48->ReserveLine(0), result);
        QCOMPARE(shown(), messages);
        QCOMPARE(ans->shown.join(","), modal);
        QVERIFY(ans->replies.isEmpty());
        QCOMPARE(written(line), rows);
    }

    // The free stock the lists show counts every stock row once.
    void freeStockOfTwoWarehousesAddsUp()
    {
        t->exec(stock(601, 101, 201, 50) + stock(602, 102, 201, 50) + stock(603, 101, 202, 3)
                + stock(605, 102, 202, 3));
        QCOMPARE(t->scalar("select round(stk_gds, 2) || ' ' || round(stk_ral, 2) from mnf_app.v_app_spec where id = 501"),
                 QString("100.00 6.00"));
        // And the current production list shows it per product.
        ans->onModal("Form46", [this](QDialog *) {
            QVERIFY(Form46->app_spec->locate("id_ii", 203));
            QCOMPARE(Form46->app_spec->asFloat("stk_gds"), 100.0);
            QCOMPARE(Form46->app_spec->asFloat("cnt_done"), 10.0);
        });
        Form1->menuItem("Номенклатура")->trigger();
        QCOMPARE(ans->shown.join(","), QString("Form46"));
    }

    // A double click in the current production list opens the lines of that
    // product and status; "Резерв" there works on the current line.
    void currentProductionOpensTheLines()
    {
        t->exec(stock(601, 101, 201, 20) + stock(603, 101, 202, 10));
        ans->onModal("Form46", [this](QDialog *) {
            QVERIFY(Form46->app_spec->locate("id_ii", 203));
            ans->onModal("Form48", [this](QDialog *) {
                QCOMPARE(DataModule6->app_spec->recordCount(), 1);   // 505 is reserved and in the other status
                QCOMPARE(Form48->DBEdit1->text(), QString("Кронштейн К-1"));
                QCOMPARE(Form48->DBEdit2->text(), QString("Лист 2 мм"));
                ans->reply(QMessageBox::Yes);
                Form48->Button1->click();
                // The line went to "Склад" and left the list.
                QCOMPARE(DataModule6->app_spec->recordCount(), 0);
            });
            Form46->DBGridEh1DblClick();
        });
        Form1->menuItem("Номенклатура")->trigger();
        QCOMPARE(ans->shown.join(","), QString("Form46,Form48,Form72"));
        QVERIFY(!DataModule6->app_spec->isOpen());
        QVERIFY(!DataModule6->app_spec->filtered());
        QCOMPARE(written(501), QString("P201:5.0000 |  | 1 false"));
    }

    // Pieces recorded beyond what the line has to make: the work-record
    // screen asks the reservation screen first, which refuses on the lists'
    // free stock and writes nothing; the save then reserves on the server,
    // from the warehouses the line already takes from, what the operation
    // the record is booked on writes off: sheet at bending, paint at
    // painting.  An item the operation does not take is neither asked for
    // nor reserved.
    void workRecordExcess_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("operation");   // the first open one of the line's route
        QTest::addColumn<double>("typed");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("messages");
        QTest::addColumn<int>("reserved");        // what the save's reservation returns
        QTest::addColumn<QString>("rows");
        // The line took its sheet from 102 and its paint from 101 before.
        const QString taken = "insert into stk_stocks.spec_out(id_gds, id_stock_out, cnt_gds, price, accept, id_app_doc, "
                              "id_app_spec, id_stock) values (201, 0, 25, 50, true, 401, 501, 102), "
                              "(202, 0, 2, 400, true, 401, 501, 101);";
        const QString enough = taken + stock(601, 101, 201, 100) + stock(602, 102, 201, 10) + stock(603, 101, 202, 1);
        const QString materialShort = "Ошибка: Заготовок на складе недостаточно!";
        const QString paintShort = "Ошибка: Краски на складе недостаточно!";
        QTest::newRow("enough, at bending: sheet only") << enough << "bending" << 12.0 << 1 << "" << 1
            << "101/201 100.00 0.00; 101/202 1.00 0.00; 102/201 10.00 5.00 | 201:5.0000:102:true";
        QTest::newRow("enough, at painting: paint only") << enough << "painting" << 12.0 << 1 << "" << 1
            << "101/201 100.00 0.00; 101/202 1.00 0.40; 102/201 10.00 0.00 | 202:0.4000:101:true";
        QTest::newRow("at painting with no sheet anywhere") << taken + stock(603, 101, 202, 1) << "painting" << 12.0
            << 1 << "" << 1 << "101/202 1.00 0.40 | 202:0.4000:101:true";
        QTest::newRow("at bending with too little paint") << taken + stock(602, 102, 201, 10) + stock(603, 101, 202, 0.3)
            << "bending" << 12.0 << 1 << "" << 1 << "101/202 0.30 0.00; 102/201 10.00 5.00 | 201:5.0000:102:true";
        QTest::newRow("nothing beyond the line") << taken + stock(602, 102, 201, 10) + stock(603, 101, 202, 1)
            << "bending" << 10.0 << 1 << "" << 1 << "101/202 1.00 0.00; 102/201 10.00 0.00 | ";
        QTest::newRow("too little in the line's own warehouse") << taken + stock(601, 101, 201, 100)
            + stock(602, 102, 201, 3) + stock(603, 101, 202, 1) << "bending" << 12.0 << 1 << "" << -1
            << "101/201 100.00 0.00; 101/202 1.00 0.00; 102/201 3.00 0.00 | ";
        QTest::newRow("too little material anywhere") << taken + stock(602, 102, 201, 3) + stock(603, 101, 202, 1)
            << "bending" << 12.0 << 0 << materialShort << 0 << "101/202 1.00 0.00; 102/201 3.00 0.00 | ";
        QTest::newRow("too little paint, at painting") << taken + stock(602, 102, 201, 10) + stock(603, 101, 202, 0.3)
            << "painting" << 12.0 << 0 << paintShort << 0 << "101/202 0.30 0.00; 102/201 10.00 0.00 | ";
        QTest::newRow("no material at all") << taken + stock(603, 101, 202, 1) << "bending" << 12.0 << 0
            << materialShort << 0 << "101/202 1.00 0.00 | ";
    }
    void workRecordExcess()
    {
        QFETCH(QString, setup);
        QFETCH(QString, operation);
        QFETCH(double, typed);
        QFETCH(int, result);
        QFETCH(QString, messages);
        QFETCH(int, reserved);
        QFETCH(QString, rows);
        // The bracket's route, bending then painting, copied to the line in
        // production; when painting is the open one, a record of ten pieces
        // has done bending.
        const QString bent = operation == "painting" ? "10" : "0";
        t->exec(setup + "update mnf_app.app_spec set accept = true, state = 2 where id = 501;"
                "insert into mnf_operation.operation_type(id, s_caption) values (1, 'Гибка'), (2, 'Покраска');"
                "insert into mnf_operation.operation(id, id_proc_tech, id_type, id_state, id_inventory_items, price, "
                "orderby) values (311, 301, 1, 1, 203, 8, 1), (312, 301, 2, 1, 203, 6.5, 2);"
                "insert into mnf_proc_tech.tp_operation(app_spec_id, tp_id, operation_id, done, cnt, orderby) values "
                "(501, 301, 311, " + bent + ", 10, 1), (501, 301, 312, 0, 10, 2);"
                "insert into accounts_dep.smena(data, i_id, o_id, kol_vo, id_doc, id_doc_item) "
                "select current_date, 203, 311, " + bent + ", 401, 501 where " + bent + " > 0;");
        const QString before = t->scalar("select count(*) from stk_stocks.spec_out") + " "
                               + t->scalar("select sum(reserve) from stk_stocks.stock");
        // What the work-record screen does: the line in the reservation
        // screen's own query, then the call with the quantity typed.
        Form48->app_spec->close();
        Form48->app_spec->setParam("ii_id1", 203);
        Form48->app_spec->setParam("ii_id2", 203);
        Form48->app_spec->setParam("id_app_spec", 501);
        Form48->app_spec->open();
        QCOMPARE(Form48->ReserveLine(1, typed), result);
        QCOMPARE(shown(), messages);
        QCOMPARE(ans->shown.join(","), QString());
        QCOMPARE(t->scalar("select count(*) from stk_stocks.spec_out") + " "
                     + t->scalar("select sum(reserve) from stk_stocks.stock"),
                 before);
        // Then the save's reservation, made by the server with the record.
        if (result == 1)
            QCOMPARE(t->scalar(QString("select stk_stocks.reserve_excess(501, %1)").arg(typed - 10)).toInt(), reserved);
        QCOMPARE(t->scalar("select string_agg(id_stock || '/' || id_ii || ' ' || round(count, 2) || ' ' || "
                           "round(reserve, 2), '; ' order by id_stock, id_ii) from stk_stocks.stock")
                     + " | "
                     + t->scalar("select coalesce(string_agg(id_gds || ':' || round(cnt_gds, 4) || ':' || id_stock || "
                                 "':' || accept, ',' order by id), '') from stk_stocks.spec_out where id > 2"),
                 rows);
        // The line itself is left as it was.
        QCOMPARE(t->scalar("select cnt || ' ' || state || ' ' || accept from mnf_app.app_spec where id = 501"),
                 QString("10.000000 2 true"));
    }

    // Two users press "Резерв" on the same line with stock for one of them:
    // the other is told the line is taken and nothing is reserved twice.
    void twoReservationsOfTheLastStock()
    {
        t->exec(stock(601, 101, 201, 25) + stock(603, 101, 202, 2));
        openLines(501);
        ans->onModal("Form72", [this](QDialog *) {
            OtherUser other(t->connectionString(), "select stk_stocks.reserve(501, 10, 101, 101)");
            reserveStep("10", 101, 101)(nullptr);
            other.finish();
            QCOMPARE(other.error(), QString());
        });
        QCOMPARE(Form48->ReserveLine(0), 0);
        QCOMPARE(ans->firstError(), QString("Позиция уже в работе!"));
        QCOMPARE(t->scalar("select count(*) from stk_stocks.spec_out where id_app_spec = 501"), QString("2"));
        QCOMPARE(t->scalar("select round(reserve, 2) from stk_stocks.stock where id = 601"), QString("25.00"));
        // Pressed again, the line is refused before anything is shown.
        ans->clear();
        openLines(501);
        QCOMPARE(Form48->ReserveLine(0), 1);
        QCOMPARE(shown(), QString("Ошибка: Позиция уже в работе!"));
        QCOMPARE(ans->shown.join(","), QString());
    }

    // The question is asked exactly when the server makes a request, and a
    // "yes" to a shortage the server no longer finds (stock came in while
    // the question was on the screen) is told so.
    void supplyAnswer_data()
    {
        QTest::addColumn<QString>("free");        // of the sheet; 10 brackets need 25
        QTest::addColumn<QString>("meanwhile");   // done while the question is shown
        QTest::addColumn<QString>("messages");
        QTest::addColumn<QString>("rows");
        const QString mq = "Запрос: Заготовок на складе недостаточно. Создать заявку?";
        const QString mtr = "Сообщение: Создана заявка на закупку МТР";
        QTest::newRow("0.00004 short is nothing") << "24.99996" << "" << "" << " |  | 0 false";
        QTest::newRow("0.00005 short, a tie, is nothing") << "24.99995" << "" << "" << " |  | 0 false";
        QTest::newRow("0.00006 short is 0.0001") << "24.99994" << "" << mq + " / " + mtr << "P201:0.0001 |  | 1 false";
        QTest::newRow("0.00025 short, a tie, is 0.0002") << "24.99975" << "" << mq + " / " + mtr
                                                          << "P201:0.0002 |  | 1 false";
        QTest::newRow("stock came in meanwhile") << "20" << "update stk_stocks.stock set count = 100 where id = 601"
            << mq + " / Сообщение: Заготовок на складе уже достаточно: заявка не создана. Список обновлён."
            << " |  | 0 false";
    }
    void supplyAnswer()
    {
        QFETCH(QString, free);
        QFETCH(QString, meanwhile);
        QFETCH(QString, messages);
        QFETCH(QString, rows);
        t->exec(stock(601, 101, 201, 0) + stock(603, 101, 202, 10)
                + "update stk_stocks.stock set count = " + free + " where id = 601");
        openLines(501);
        ans->whileShown = [&](const ui::MessageCall &m) {
            if (m.caption == "Запрос" && !meanwhile.isEmpty())
                t->exec(meanwhile);
        };
        ans->reply(QMessageBox::Yes);
        Form48->ReserveLine(0);
        QCOMPARE(shown(), messages);
        // With nothing short the line goes on to the issue screen.
        QCOMPARE(ans->shown.join(","), QString("Form72"));
        QCOMPARE(written(501), rows);
    }

    // What is reserved for a line is what its work takes off: with 0.123456
    // kg a piece, however the pieces are recorded (and a record deleted and
    // made again), the finished line leaves no reserve and 1000 pieces take
    // 123.456 kg.
    void finishedLineLeavesNoReserve_data()
    {
        QTest::addColumn<QString>("reserved");   // typed on the issue screen
        QTest::addColumn<QStringList>("records");  // pieces per record at the first operation; "-" deletes the first
        QTest::addColumn<QString>("sheet");      // count/reserve of the sheet afterwards
        QTest::newRow("one record") << "1000" << QStringList{"1000"} << "76.544/0";
        QTest::newRow("three records") << "1000" << QStringList{"333", "333", "334"} << "76.544/0";
        QTest::newRow("a record deleted and made again") << "1000" << QStringList{"400", "600", "-", "400"}
                                                         << "76.544/0";
        QTest::newRow("part of the line, three records") << "400" << QStringList{"133", "133", "134"}
                                                         << "150.6176/0";
    }
    void finishedLineLeavesNoReserve()
    {
        QFETCH(QString, reserved);
        QFETCH(QStringList, records);
        QFETCH(QString, sheet);
        // Clip 211: 0.123456 kg of sheet a piece, bent then packed; line 506 of 1000.
        t->exec("insert into cmn_inventory_items.inventory_items(id, marka, id_type, id_nom, id_msm, massa, ral, ral_cons) "
                "values (211, 'Скоба С-3', 1, 5, 4, 0.123456, false, 0);"
                "insert into mnf_operation.operation_type(id, s_caption) values (1, 'Гибка'), (3, 'Упаковка');"
                "insert into mnf_proc_tech.proc_tech(id, s_caption, id_inventory_items, id_gds) values "
                "(307, 'Скоба С-3', 211, 201);"
                "insert into mnf_operation.operation(id, id_proc_tech, id_type, id_state, id_inventory_items, price, "
                "orderby) values (321, 307, 1, 1, 211, 1, 1), (322, 307, 3, 0, 211, 1, 2);"
                "insert into mnf_app.app_spec(id, id_app_doc, id_ii, id_ral, id_gds, cnt, price, cost_price) values "
                "(506, 401, 211, 0, 201, 1000, 10, 5);"
                "insert into cmn_contractor.person(id, s_caption) values (11, 'Петров');"
                + stock(601, 101, 201, 200));
        openLines(506);
        ans->onModal("Form72", reserveStep(reserved, 101, 0));
        QCOMPARE(Form48->ReserveLine(0), 1);
        QCOMPARE(shown(), QString());
        const QString line = t->scalar("select id from mnf_app.app_spec where id_ii = 211 and accept");
        QCOMPARE(t->scalar("select trim_scale(reserve) from stk_stocks.stock where id = 601"),
                 QString::number(0.123456 * reserved.toInt(), 'f', 4).remove(QRegularExpression("0+$")));
        t->exec("select stk_stocks.issue_to_production(" + line + ")");
        auto record = [&](const QString &pieces) {
            t->exec("select accounts_dep.save_work(" + line + ", 11, '2026-12-01', 1, " + pieces + ", 0, 1, false)");
        };
        for (const QString &r : records) {
            if (r == "-")
                t->exec("select accounts_dep.delete_work((select min(id) from accounts_dep.smena))");
            else
                record(r);
        }
        record(reserved);   // packing: the line is made
        QCOMPARE(t->scalar("select state from mnf_app.app_spec where id = " + line), QString("3"));
        QCOMPARE(t->scalar("select trim_scale(count) || '/' || trim_scale(reserve) from stk_stocks.stock where id = 601"),
                 sheet);
        // What the line's records took is what was reserved for it.
        QCOMPARE(t->scalar("select trim_scale(sum(w.cnt)) || ' ' || trim_scale(sum(w.reserve)) from "
                           "accounts_dep.smena_write_off w join accounts_dep.smena r on r.id = w.id_smena "
                           "where r.id_doc_item = " + line),
                 t->scalar("select trim_scale(sum(cnt_gds)) || ' ' || trim_scale(sum(cnt_gds)) from stk_stocks.spec_out "
                           "where id_app_spec = " + line));
    }

    // A supply request and a reservation that splits the same line at the
    // same moment: the storekeeper's reservation waits for a warehouse row
    // another user holds, the master answers "yes" to the shortage meanwhile.
    // Both take the request before the line: one waits for the other, and
    // the shortage is bought for what the split left of the line.
    void supplyRequestBesideASplit()
    {
        t->exec(stock(601, 101, 201, 20) + stock(603, 101, 202, 10));
        openLines(501);
        std::unique_ptr<OtherUser> holder;
        std::future<QString> reserving;
        ans->whileShown = [&](const ui::MessageCall &m) {
            if (m.caption != "Запрос" || holder)
                return;
            holder = std::make_unique<OtherUser>(t->connectionString(),
                                                 "select 1 from stk_stocks.stock where id = 601 for update", 1500,
                                                 "holder");
            reserving = std::async(std::launch::async, [this] {
                OtherUser split(t->connectionString(), "select stk_stocks.reserve(501, 4, 101, 101)", 100, "splitter");
                return split.finish();
            });
            // On until the reservation waits for the row.
            for (int i = 0; i < 100 && t->scalar("select count(*) from pg_stat_activity where datname = "
                                                 "current_database() and wait_event_type = 'Lock'") == "0"; ++i)
                QThread::msleep(20);
        };
        ans->reply(QMessageBox::Yes);
        Form48->ReserveLine(0);
        QVERIFY(holder);
        QCOMPARE(holder->finish(), QString());
        QCOMPARE(reserving.get(), QString());
        QCOMPARE(shown(), QString("Запрос: Заготовок на складе недостаточно. Создать заявку? / Сообщение: Создана "
                                  "заявка на закупку МТР"));
        // Six brackets are left to the line: 15 kg against the 10 the split left free.
        QCOMPARE(written(501), QString("P201:5.0000 |  | 1 false"));
        QCOMPARE(t->scalar("select string_agg(trim_scale(cnt) || ':' || accept, ' ' order by cnt) from mnf_app.app_spec "
                           "where id_ii = 203"),
                 QString("4:true 6:false 10:true"));
    }

    // Two users ask for the missing material of the same line at once: one
    // purchase line is made, the other user is told it exists.
    void twoSupplyRequestsForOneLine_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("rows");
        QTest::newRow("bought material") << 501 << stock(601, 101, 201, 20) + stock(603, 101, 202, 10)
            << "Ошибка: Заявка на закупку МТР уже создана" << "P201:5.0000 |  | 1 false";
        QTest::newRow("blanks") << 502 << stock(604, 101, 207, 4) + stock(603, 101, 202, 10)
            << "Ошибка: Заявка на производство заготовок уже создана" << " | B207:6.0000@502 | 1 false";
    }
    void twoSupplyRequestsForOneLine()
    {
        QFETCH(int, line);
        QFETCH(QString, setup);
        QFETCH(QString, message);
        QFETCH(QString, rows);
        t->exec(setup);
        openLines(line);
        std::unique_ptr<OtherUser> other;
        ans->reply(QMessageBox::Yes);
        ans->whileShown = [&](const ui::MessageCall &m) {
            if (!other && m.text.startsWith("Заготовок"))
                other = std::make_unique<OtherUser>(
                    t->connectionString(), QString("select mnf_app.create_supply_request(%1, 0)").arg(line));
        };
        Form48->ReserveLine(0);
        other->finish();
        QCOMPARE(other->error(), QString());
        QCOMPARE(shown(), "Запрос: Заготовок на складе недостаточно. Создать заявку? / " + message);
        QCOMPARE(written(line), rows);
    }
};

QTEST_MAIN(TstReservation)
#include "tst_reservation.moc"
