// Production request lines on the shop floor: the whole line reserved from
// the fullest warehouse, supply made when stock is short, and the recorded
// work of a line cleared, on a small plant of the test's own.
#include "app/forms.h"
#include "data/Unit6.h"
#include "data/dataset.h"
#include "ui/grid.h"
#include "forms/production/Unit55.h"
#include "forms/supply/Unit60.h"
#include "tests/support/otheruser.h"
#include "tests/support/programcase.h"
#include "tests/support/plant/production.h"

#include <QCheckBox>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

// Builds one insert for stk_stocks.stock with no reserve, id_ral 0 and price 50, so the whole
// count is free stock of that item at that store; the statements are concatenated into one setup
// string.
QString stock(int id, int store, int item, double count)
{
    return QString("insert into stk_stocks.stock(id, id_stock, id_ii, id_ral, count, reserve, price) values "
                   "(%1, %2, %3, 0, %4, 0, 50);")
        .arg(id).arg(store).arg(item).arg(count);
}

} // namespace

// Drives Form55 modally through the test answerer: a double click on a request line reserves it or
// raises supply, and Button1 clears the recorded work of a line. Each check reads the database
// back as text.
class TstRequests55 : public ProgramCase {
    Q_OBJECT
public:
    // The four plant pieces provide the stores, the routed bracket, its steps and the waiting
    // request lines the slots use (501, 502 and the already reserved 505).
    TstRequests55()
        : ProgramCase(TestDb::Schema,
                      {plant::twoRawStores, plant::routedProducts, plant::bracketSteps, plant::waitingLines})
    {
    }

private:
    // What was written: material and paint lines (item:qty@store), purchase
    // lines (P item:qty), blank lines (B item:qty@line), stock reserves, and
    // the line's state and mark.
    QString written(int line) const
    {
        // Five sections joined by " | ": an empty aggregate is coalesced to '', so an empty
        // section shows as two spaces, as in " |  |  | 601:0 | 0 false". Purchase lines and stock
        // reserves cover every row in the database, not just this line. Blank lines are app_spec
        // rows whose document names an origin line.
        return t->scalar(QString(
            "select coalesce((select string_agg(so.id_gds || ':' || trim_scale(so.cnt_gds) || '@' || so.id_stock, ',' "
            "order by so.id) from stk_stocks.spec_out so where so.id_app_spec = %1), '') || ' | ' || "
            "coalesce((select string_agg('P' || ps.id_gds || ':' || trim_scale(ps.cnt), ',' order by ps.id) from "
            "stk_purchase.purchase_spec ps), '') || ' | ' || coalesce((select string_agg('B' || s.id_ii || ':' || "
            "trim_scale(s.cnt) || '@' || d.id_app_spec, ',' order by s.id) from mnf_app.app_spec s join "
            "mnf_app.app_doc d on d.id = s.id_app_doc where d.id_app_spec is not null), '') || ' | ' || "
            "coalesce((select string_agg(id || ':' || trim_scale(reserve), ',' order by id) from stk_stocks.stock), '') "
            "|| ' | ' || (select state || ' ' || accept from mnf_app.app_spec where id = %1)").arg(line));
    }

    // meanwhile: what changes after the list was read, before the click.
    void doubleClick(int line, const QString &meanwhile = QString())
    {
        // The step is registered before ShowModal at the end, because the answerer runs it only
        // once Form55 is shown.
        ans->onModal("Form55", drive([this, line, meanwhile] {
            // Unchecked, the list hides lines with nothing left to make (see allLines); checked,
            // every line can be located.
            Form55->CheckBox1->setChecked(true);
            QVERIFY(Form55->app_spec->locate("id", line));
            // Runs after the list was read, so the form works from stale figures when the click
            // comes.
            if (!meanwhile.isEmpty())
                t->exec(meanwhile);
            Form55->DBGridEh1DblClick();
        }));
        Form55->ShowModal();
    }

    // Empty when nothing was shown, which is what the "" expectations compare against.
    QString shown() const
    {
        QStringList out;
        for (const auto &m : ans->messages)
            out << m.caption + ": " + m.text;
        return out.join(" / ");
    }

private slots:
    // Columns: the request line, setup SQL, the messages expected, the expected written() text and
    // SQL run between reading the list and the click.
    void reserve_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("messages");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("meanwhile");
        const QString paint = stock(603, 101, 202, 10);
        QTest::newRow("enough: from the fullest store, reserve on that row only") << 501
            << stock(601, 101, 201, 20) + stock(602, 102, 201, 30) + paint << ""
            << "201:25@102,202:2@101 |  |  | 601:0,602:25,603:2 | 1 true" << QString();
        // The stores hold 15 + 15 = 30, which is at least 25, but neither holds 25 alone, so the
        // line is refused and nothing is reserved.
        QTest::newRow("enough together, but no store alone") << 501
            << stock(601, 101, 201, 15) + stock(602, 102, 201, 15) + paint
            << "Ошибка: Свободного ТМЦ «Лист 2 мм» хватает только на нескольких складах вместе: на одном складе свободно "
               "не больше 15, а нужно 25. Переместите ТМЦ на один склад."
            << " |  |  | 601:0,602:0,603:0 | 0 false" << QString();
        // Paint totals 1 + 1.5 = 2.5 against a need of 2, but the fullest store has only 1.5.
        QTest::newRow("paint enough together, but no store alone") << 501
            << stock(601, 101, 201, 30) + stock(603, 101, 202, 1) + stock(605, 102, 202, 1.5)
            << "Ошибка: Свободной краски «RAL 3005» хватает только на нескольких складах вместе: на одном складе "
               "свободно не больше 1.5, а нужно 2. Переместите краску на один склад."
            << " |  |  | 601:0,603:0,605:0 | 0 false" << QString();
        // The list is read with 20 against 25 (short 5). Meanwhile the count rises to 30, so the
        // click finds enough, makes no request and reports that the list was refreshed.
        QTest::newRow("short on the list, enough when clicked") << 501 << stock(601, 101, 201, 20) + paint
            << "Сообщение: ТМЦ на складах уже достаточно: заявка не создана. Список обновлён."
            << " |  |  | 601:0,603:0 | 0 false" << "update stk_stocks.stock set count = 30 where id = 601";
        // The shortage is 25 − 20 = 5, so one purchase line of 5 for item 201 is written.
        QTest::newRow("material short: a purchase line for the shortage") << 501 << stock(601, 101, 201, 20) + paint
            << "Сообщение: Создана заявка на закупку МТР" << " | P201:5 |  | 601:0,603:0 | 0 false" << QString();
        // One of paint against a need of 2 gives a purchase line of 1.
        QTest::newRow("paint short: a purchase line for the paint") << 501 << stock(601, 101, 201, 30)
            + stock(603, 101, 202, 1) << "Сообщение: Создана заявка на закупку краски"
            << " | P202:1 |  | 601:0,603:0 | 0 false" << QString();
        // Material is handled before paint, so the two messages and purchase lines appear in that
        // order.
        QTest::newRow("both short: one line of each") << 501 << stock(601, 101, 201, 20) + stock(603, 101, 202, 1)
            << "Сообщение: Создана заявка на закупку МТР / Сообщение: Создана заявка на закупку краски"
            << " | P201:5,P202:1 |  | 601:0,603:0 | 0 false" << QString();
        QTest::newRow("blanks short: a blank-production request") << 502 << stock(604, 101, 207, 4) + paint
            << "Сообщение: Создана заявка на производство заготовок" << " |  | B207:6@502 | 603:0,604:0 | 0 false"
            << QString();
        // A shortage of 0.00004 counts as none, so the line is reserved in full from store 101.
        QTest::newRow("a tiny shortage is none") << 501 << stock(601, 101, 201, 24.99996) + paint << ""
            << "201:25@101,202:2@101 |  |  | 601:25,603:2 | 1 true" << QString();
        QTest::newRow("already reserved") << 505 << stock(601, 101, 201, 100) + paint
            << "Ошибка: Позиция уже в работе!" << " |  |  | 601:0,603:0 | 1 true" << QString();
    }
    void reserve()
    {
        QFETCH(int, line);
        QFETCH(QString, setup);
        QFETCH(QString, messages);
        QFETCH(QString, rows);
        QFETCH(QString, meanwhile);
        t->exec(setup);
        doubleClick(line, meanwhile);
        QCOMPARE(shown(), messages);
        QCOMPARE(written(line), rows);
    }

    // The shop floor buys for a line in a purchase request of the line's
    // own: its header names the production request (the "Заявка" of the
    // purchase request list) and the line, for the request's employee and
    // production date; material and paint go into the one request.
    void purchasesNameTheRequest()
    {
        // Person 12 on document 401 and an open automatic purchase document 701 already exist. The
        // query below excludes 701, so it must show that the line's purchases went into a document
        // of their own.
        t->exec(stock(601, 101, 201, 20) + stock(603, 101, 202, 1)
                + "update mnf_app.app_doc set id_person = 12 where id = 401;"
                  "insert into stk_purchase.purchase_doc(id, state, is_ai) values (701, 0, 1);"
                  "insert into stk_purchase.purchase_spec(id_purchase_doc, id_gds, cnt) values (701, 201, 3);");
        doubleClick(501);
        QCOMPARE(ans->errors().size(), 0);
        QCOMPARE(t->scalar("select string_agg(d.id_app_doc || ':' || d.id_app_spec || ':' || d.is_ai || ':' || d.state "
                           "|| ':' || d.id_person || ':' || to_char(d.d_in, 'DD.MM.YYYY') || ' [' || (select "
                           "string_agg(s.id_gds || ':' || trim_scale(s.cnt) || ':' || s.id_app_spec, ' ' order by s.id) "
                           "from stk_purchase.purchase_spec s where s.id_purchase_doc = d.id) || ']', ', ' order by d.id) "
                           "from stk_purchase.purchase_doc d where d.id <> 701"),
                 QString("401:501:0:0:12:20.12.2026 [201:5:501 202:1:501]"));
        const QString doc = t->scalar("select id from stk_purchase.purchase_doc where id <> 701");
        zdb::Query list;
        // Goes through the purchase list's own SQL, so the test checks what that list exposes as
        // id_app_doc.
        list.setSql(TForm60::purchaseDocSql());
        list.open();
        QVERIFY(list.locate("id", doc.toInt()));
        QCOMPARE(list.asString("id_app_doc"), QString("401"));
    }

    // A shortage is bought once: the second double click finds its line.
    void supplyOnce()
    {
        t->exec(stock(601, 101, 201, 20) + stock(603, 101, 202, 1));
        doubleClick(501);
        // Cleared so that only the second click's messages are compared.
        ans->messages.clear();
        doubleClick(501);
        QCOMPARE(shown(), QString("Ошибка: Заявка на закупку МТР уже создана / Ошибка: Заявка на закупку краски уже "
                                  "создана"));
        // Still one purchase line of each: the second click added nothing.
        QCOMPARE(written(501), QString(" | P201:5,P202:1 |  | 601:0,603:0 | 0 false"));
    }

    // "Все" shows the lines with nothing left to make as well.
    void allLines()
    {
        t->exec("update mnf_app.app_spec set done = cnt where id = 502");
        ans->onModal("Form55", drive([] {
            QVERIFY(!Form55->CheckBox1->isChecked());
            QCOMPARE(Form55->app_spec->recordCount(), 2);
            Form55->CheckBox1->setChecked(true);
            QCOMPARE(Form55->app_spec->recordCount(), 3);
            QVERIFY(!Form55->Button1->isVisibleTo(Form55) && !Form55->Button2->isVisibleTo(Form55));
        }));
        Form55->ShowModal();
    }

    // Three records cleared, the first with two pieces beyond the line:
    // stock, reserve (what was reserved for the extra pieces too), issue
    // lines, route, line and hour cells are exactly as they were before the
    // records.
    void clearWorks()
    {
        // Set before the modal opens so the confirmation of Button1 is answered without a step.
        ans->answerEveryQuestion(QMessageBox::Yes);   // "Очистить все работы" is confirmed
        // Reserves 10 pieces from store 101 for both items and issues them. The snapshot is taken
        // after this, so clearing must return exactly to the issued state.
        t->exec(stock(601, 101, 201, 100) + stock(603, 101, 202, 10)
                + "select stk_stocks.reserve(501, 10, 101, 101); select stk_stocks.issue_to_production(501);");
        // Stock count/reserve per row, done per route operation, the line's
        // done/state/accept_stock/job_price, and the total of h_tabel hours (0 when there are no
        // rows).
        const QString state = "select (select string_agg(id || ':' || trim_scale(count) || '/' || trim_scale(reserve), ',' "
                              "order by id) from stk_stocks.stock) || ' | ' || (select string_agg(trim_scale(done)::text, ',' "
                              "order by orderby) from mnf_proc_tech.tp_operation) || ' | ' || (select trim_scale(done) || "
                              "' ' || state || ' ' || accept_stock || ' ' || trim_scale(job_price) from mnf_app.app_spec "
                              "where id = 501) || ' | ' || coalesce((select sum(coalesce(d1, 0) + coalesce(d2, 0)) from "
                              "accounts_dep.h_tabel), 0)";
        const QString before = t->scalar(state);
        // accept_stock and job_price are changed directly so the check also covers the clear
        // putting them back.
        t->exec("insert into cmn_contractor.person(id, s_caption) values (11, 'Петров'), (12, 'Сидоров');"
                "select accounts_dep.save_work(501, 11, '2026-12-01', 1, 12, 0, 5, true);"
                "select accounts_dep.save_work(501, 12, '2026-12-01', 1, 4, 0, 3, false);"
                "select accounts_dep.save_work(501, 11, '2026-12-02', 2, 6, 0, 2, false);"
                "update mnf_app.app_spec set accept_stock = 1, job_price = 5 where id = 501");
        // Without this, the equality after the clear would prove nothing.
        QVERIFY(t->scalar(state) != before);
        // Two rows come from the issue and one from the extra pieces of the first record; after
        // the clear it is back to two.
        QCOMPARE(t->scalar("select count(*) from stk_stocks.spec_out where id_app_spec = 501"), QString("3"));
        ans->onModal("Form55", drive([] {
            Form55->CheckBox1->setChecked(true);
            QVERIFY(Form55->app_spec->locate("id", 501));
            Form55->Button1->click();
        }));
        Form55->ShowModal();
        QCOMPARE(ans->firstError(), QString());
        QCOMPARE(t->scalar(state), before);
        QCOMPARE(t->scalar("select count(*) from stk_stocks.spec_out where id_app_spec = 501"), QString("2"));
        // The clear removes every work record of the line.
        QCOMPARE(t->scalar("select count(*) from accounts_dep.smena"), QString("0"));
        // Only a line in production or made and not yet in stock.
        ans->onModal("Form55", drive([] {
            Form55->CheckBox1->setChecked(true);
            QVERIFY(Form55->app_spec->locate("id", 502));
            Form55->Button1->click();
        }));
        Form55->ShowModal();
        QCOMPARE(ans->firstError(),
                 QString("Очистить работы можно только у строки в производстве, ещё не принятой на склад!"));
    }

    // Accepted work keeps its hours and pay: a line with an accepted record
    // is not cleared, also when the record is accepted while the master
    // answers the question.
    void clearWorksKeepsAcceptedWork_data()
    {
        // false accepts the first record before the click; true has a second connection accept it
        // while the confirmation is on screen.
        QTest::addColumn<bool>("meanwhile");
        QTest::newRow("accepted before") << false;
        QTest::newRow("accepted by another user meanwhile") << true;
    }
    void clearWorksKeepsAcceptedWork()
    {
        ans->answerEveryQuestion(QMessageBox::Yes);   // "Очистить все работы" is confirmed
        QFETCH(bool, meanwhile);
        t->exec(stock(601, 101, 201, 100) + stock(603, 101, 202, 10)
                + "select stk_stocks.reserve(501, 10, 101, 101); select stk_stocks.issue_to_production(501);"
                  "insert into cmn_contractor.person(id, s_caption) values (11, 'Петров');"
                  "select accounts_dep.save_work(501, 11, '2026-12-01', 1, 10, 0, 5, false);"
                  "select accounts_dep.save_work(501, 11, '2026-12-02', 1, 4, 0, 3, false);");
        // Marks only the earliest record accepted, so exactly one accepted record is expected
        // afterwards.
        const QString accept = "update accounts_dep.smena set ok = 'ok' where id = (select min(id) from accounts_dep.smena)";
        if (!meanwhile)
            t->exec(accept);
        // Includes the number of work records, so any record deleted by a partial clear would
        // change the text.
        const QString state = "select (select string_agg(id || ':' || trim_scale(count) || '/' || trim_scale(reserve), ',' "
                              "order by id) from stk_stocks.stock) || ' | ' || (select string_agg(trim_scale(done)::text, ',' "
                              "order by orderby) from mnf_proc_tech.tp_operation) || ' | ' || (select trim_scale(done) || "
                              "' ' || state from mnf_app.app_spec where id = 501) || ' | ' || (select count(*) from "
                              "accounts_dep.smena)";
        const QString before = t->scalar(state);
        std::unique_ptr<OtherUser> other;
        // Starts the other user only once, at the first question, and only in the meanwhile case.
        ans->whileShown = [&](const ui::MessageCall &m) {
            if (meanwhile && !other && m.icon == ui::Icon::Question)
                other = std::make_unique<OtherUser>(t->connectionString(), accept, 800);
        };
        ans->onModal("Form55", drive([] {
            Form55->CheckBox1->setChecked(true);
            QVERIFY(Form55->app_spec->locate("id", 501));
            Form55->Button1->click();
        }));
        Form55->ShowModal();
        // Proves the hook fired exactly when it was meant to.
        QCOMPARE(bool(other), meanwhile);
        if (other)
            QCOMPARE(other->finish(), QString());
        // Refused in both cases: stock, route, line state and records all stay as they were.
        QCOMPARE(ans->firstError(), QString("Работы по строке заявки уже приняты! Очистить их невозможно."));
        QCOMPARE(t->scalar(state), before);
        QCOMPARE(t->scalar("select count(*) from accounts_dep.smena where ok = 'ok'"), QString("1"));
    }

    // Two masters reserve the same line: the second is refused and the
    // reserve is raised once.
    void twoReservationsOfOneLine()
    {
        t->exec(stock(601, 101, 201, 100) + stock(603, 101, 202, 10));
        {
            // The inner block destroys the other user before the checks, so its connection is gone
            // by then.
            OtherUser other(t->connectionString(), "select stk_stocks.reserve_from_fullest(501)", 800);
            doubleClick(501);
            QVERIFY(other.finish().isEmpty());
        }
        // This user is the one refused, and the rows show a single reservation of 25 sheet and 2
        // paint from 101.
        QCOMPARE(ans->firstError(), QString("Позиция уже в работе!"));
        QCOMPARE(written(501), QString("201:25@101,202:2@101 |  |  | 601:25,603:2 | 1 true"));
    }
};

// The .moc include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TstRequests55)
#include "tst_requests55.moc"
