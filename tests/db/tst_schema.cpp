// The server schema as the client relies on it: defaults, cascades, routines,
// delete guards and the movement log, through the real ODBC driver.
#include "data/dataset.h"
#include "tests/support/testdb.h"

#include <QtTest>

using zdb::execute;
using zdb::fetchAll;

// Checks the schema the client relies on (required rows, defaults, cascades, routines, delete
// guards, the department tree, the shipping ledger key and the stock movement log) by running SQL
// through zdb on a fresh database per test function.
class TstSchema : public QObject {
    Q_OBJECT
    TestDb *t = nullptr;
    // Connection to the current test function's database; replaced in every init().
    QSqlDatabase db;

    QString one(const QString &sql)
    {
        const zdb::Result r = fetchAll(db, sql);
        if (r.isEmpty())
            return QStringLiteral("<none>");
        const QVariant v = r.value(0, 0);
        return v.isValid() ? v.toString() : QStringLiteral("<null>");
    }

private slots:
    // Runs before each test function, so each starts from the bare Schema database and the ids it
    // inserts start where that schema's sequences do; the tests that name id 1 rely on this.
    void init()
    {
        t = new TestDb(TestDb::Schema);
        db = t->db();
    }
    // Drops the handle before deleting the database that owns it.
    void cleanup()
    {
        db = QSqlDatabase();
        delete t;
        t = nullptr;
    }

    // Rows the schema must ship with before any data is entered.
    void requiredRows()
    {
        QCOMPARE(one("select delim from ver"), QString("."));
        QCOMPARE(one("select count(*) from ver"), QString("1"));
        QCOMPARE(one("select marka from cmn_inventory_items.inventory_items where id=0"), QString(""));
        QCOMPARE(one("select string_agg(id::text, ',' order by id) from mnf_operation.operation_state"), QString("0,1"));
        QCOMPARE(one("select s_identification from cmn_msm.msm where id=4"), QString("шт"));
        QCOMPARE(one("select string_agg(id::text, ',' order by id) from accounts_dep.vid_oper"), QString("7777,7778"));
        QCOMPARE(one("select count(*) from cmn_inventory_items.ii_type where id in (0,1,3)"), QString("3"));
    }

    // The demo plant's products: "Расх. МТР" (massa) is what a piece needs of
    // its process's material in that material's unit, so a product made of a
    // blank counted in pieces needs whole blanks, and its blank need is its
    // quantity; its mass in kilograms stays in massa_kg.
    void demoProductsNeedWholeBlanks()
    {
        // A separate demo database, alive only for this function, alongside the empty one from
        // init().
        TestDb demo(TestDb::Demo);
        QSqlDatabase d = demo.db();
        const zdb::Result r = fetchAll(d, R"(
            select ii.marka, ii.massa::float8, ii.massa_kg::float8
              from cmn_inventory_items.inventory_items ii
              join mnf_proc_tech.proc_tech pt on pt.id_inventory_items = ii.id
              join cmn_inventory_items.inventory_items g on g.id = pt.id_gds
             where g.id_msm = 4 and ii.id_type = 1 order by ii.marka)");
        // The demo has four such products.
        QCOMPARE(r.rowCount(), 4);
        for (int i = 0; i < r.rowCount(); ++i) {
            // Each needs exactly one blank per piece; the product's mark is printed when one does
            // not.
            QVERIFY2(r.value(i, 1).toDouble() == 1.0, qPrintable(zdb::cellString(r.value(i, 0))));
            QVERIFY(r.value(i, 2).toDouble() > 0);
        }
        // A bracket line's blank need, as the reservation screen computes it.
        QCOMPARE(fetchAll(d, "select (ii.massa * 300)::t_money::text from cmn_inventory_items.inventory_items ii "
                             "where ii.marka = 'Кронштейн КР-300'").value(0, 0).toString(),
                 QString("300.0000"));
    }

    // The checks of the data see a reserve stranded on a made line and a
    // request closed before all of it was shipped.
    void invariantsSeeStrandedReserveAndShortShipment_data()
    {
        // Each row pairs a change that breaks one rule with that rule's name as check_invariants()
        // reports it.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("rule");
        // Line 9 (brackets) holds its reservation and has made part of it.
        QTest::newRow("made line keeps reserve") << "update mnf_app.app_spec set state = 3 where id = 9"
                                                 << "резерв остался на готовой строке заявки";
        QTest::newRow("request closed unshipped") << "update mnf_app.app_doc set state = 1 where id = 1"
                                                  << "отгруженная заявка отгружена не полностью";
    }
    void invariantsSeeStrandedReserveAndShortShipment()
    {
        QFETCH(QString, change);
        QFETCH(QString, rule);
        TestDb demo(TestDb::Demo);
        QSqlDatabase d = demo.db();
        // The rule name is spliced into the query text and must match the reported rule exactly.
        const QString count = "select count(*) from public.check_invariants() where rule = '" + rule + "'";
        // The untouched demo data must not break the rule, so the count after the change is caused
        // by the change alone.
        QCOMPARE(fetchAll(d, count).value(0, 0).toInt(), 0);
        execute(d, change);
        QVERIFY(fetchAll(d, count).value(0, 0).toInt() > 0);
    }

    // Each case inserts with the columns the client writes and reads back a default.
    void defaults_data()
    {
        // Each row holds an insert in the client's column list, a query over the result and its
        // expected text.
        QTest::addColumn<QString>("insert");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("expected");
        QTest::newRow("person is an employee")
            << "insert into cmn_contractor.person(s_caption, s_second_name, s_first_name, s_third_name, id_staffpos, id_department, id_role) values('А Б В','А','Б','В',0,0,0)"
            << "select b_employee::int from cmn_contractor.person" << "1";
        QTest::newRow("request header state 0 and creation time")
            << "insert into mnf_app.app_doc(id_jur_person, id_person, d_mnf, d_out) values(1, 1, '01.02.2027', '05.02.2027')"
            << "select state || ',' || (d_date > now() - interval '1 minute')::int || ',' || to_char(d_mnf, 'YYYY-MM-DD') from mnf_app.app_doc" << "0,1,2027-02-01";
        // Two statements joined by ";": the header is created first and currval supplies its id to
        // the line.
        QTest::newRow("request line counters")
            << "insert into mnf_app.app_doc default values; insert into mnf_app.app_spec(id_ii, cnt, id_app_doc, id_ral, id_gds, price, cost_price, master_id) values(1, 5, currval('mnf_app.app_doc_id_seq'), 0, 2, 10.5, 7.25, 0)"
            << "select state || ',' || done::int || ',' || accept::int || ',' || accept_stock from mnf_app.app_spec" << "0,0,0,0";
        QTest::newRow("ledger shipped 0")
            << "insert into mnf_app.app_doc default values; insert into mnf_app.app_spec_ship(id_ii, id_app_doc, id_ral, cnt) values(1, currval('mnf_app.app_doc_id_seq'), 0, 5)"
            << "select shipped::int from mnf_app.app_spec_ship" << "0";
        QTest::newRow("receipt line defaults")
            << "insert into stk_stocks.stock_in(date_in, id_accomp_doc, id_jur_pers, id_department) values('12.12.2026', '15', 1, 1); insert into stk_stocks.spec_in(id_gds, id_stock_in, id_msm, cnt_gds, price) values(1, currval('stk_stocks.stock_in_id_seq'), 1, 10, 5)"
            << "select accept::int || ',' || id_purchase_spec from stk_stocks.spec_in" << "0,0";
        QTest::newRow("stock colour 0 and reserve 0")
            << "insert into stk_stocks.stock(id_stock, id_ii, count, price) values(1, 1, 3, 2)"
            << "select id_ral || ',' || reserve::int from stk_stocks.stock" << "0,0";
        QTest::newRow("shipment document and line state 0")
            << "insert into stk_stocks.stock_out(id_person, id_jur_pers, id_accomp_doc, date_out) values(1, 1, 0, '12.12.2026'); insert into stk_stocks.spec_out(id_gds, id_stock_out, cnt_gds, price, id_app_spec, id_app_doc, id_stock, id_ral) values(1, 1, 2, 3, 0, 1, 1, 0)"
            << "select s.state || ',' || o.so_state || ',' || o.accept::int from stk_stocks.stock_out s, stk_stocks.spec_out o" << "0,0,0";
        QTest::newRow("purchase request and line")
            << "insert into stk_purchase.purchase_doc(id_jur_person, id_person, d_in) values(1, 1, '12.12.2026'); insert into stk_purchase.purchase_spec(id_gds, cnt, id_purchase_doc, gds_price, cnt_need) values(1, 2, currval('stk_purchase.purchase_doc_id_seq'), 3, 2)"
            << "select d.state || ',' || d.is_ai || ',' || s.state || ',' || s.accept::int from stk_purchase.purchase_doc d, stk_purchase.purchase_spec s" << "0,0,0,0";
        // Unset day columns stay null rather than defaulting to 0.
        QTest::newRow("timesheet row made from work records")
            << "insert into accounts_dep.h_tabel(smena, w_id, month, year, d5) values(1, 101, 12, 2026, 8)"
            << "select i_type || ',' || d5 || ',' || coalesce(d6::text, 'null') from accounts_dep.h_tabel" << "0,8,null";
        QTest::newRow("role activated today")
            << "INSERT INTO adm_role.roles(s_name, s_caption, d_begin, b_active)VALUES('m', 'Мастер', now()::t_date, 1::t_boolean)"
            << "select b_active::int || ',' || (d_begin = current_date)::int || ',' || coalesce(d_end::text, 'null') from adm_role.roles" << "1,1,null";
        // Expected value: (10 - 2) × 12.5 = 100.00.
        QTest::newRow("work record is not accepted")
            << "insert into accounts_dep.SMENA(w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, time, vvod, ok, prize, id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use) values(1, 1, 1, 12.5, 10, 2, to_date('12.12.2026', 'DD.MM.YYYY'), 4, 0, 8, now(), 'no', 0, 1, 1, 0, 1, 0)"
            << "select ok || ',' || smena || ',' || round((kol_vo::numeric-brak::numeric)*smena.cena::numeric, 2) from accounts_dep.smena" << "no,4,100.00";
        QTest::newRow("process id from its sequence")
            << "insert into mnf_proc_tech.proc_tech(s_caption, id_inventory_items, id_gds) values('Т', 0, 0)"
            << "select (id = pg_sequence_last_value('mnf_proc_tech.proc_tech_id_seq'))::int from mnf_proc_tech.proc_tech" << "1";
        // Needs no insert; 2.345678 as t_money rounds to four places, 2.3457.
        QTest::newRow("domains cast as the client writes them")
            << "select 1"
            << "select 0::t_boolean::int || ',' || true::t_boolean::int || ',' || (now()::t_date = current_date)::int || ',' || 2.345678::t_money" << "0,1,1,2.3457";
    }
    void defaults()
    {
        QFETCH(QString, insert);
        QFETCH(QString, check);
        QFETCH(QString, expected);
        execute(db, insert);
        QCOMPARE(one(check), expected);
    }

    // Deleting a header must remove its lines through cascades, checked for requests, receipts and
    // purchases.
    void headersTakeTheirLines()
    {
        execute(db, "insert into mnf_app.app_doc default values");
        execute(db, "insert into mnf_app.app_spec(id_ii, cnt, id_app_doc) values(1, 2, 1), (2, 3, 1)");
        execute(db, "insert into mnf_app.app_spec_ship(id_ii, id_app_doc, id_ral, cnt) values(1, 1, 0, 2)");
        execute(db, "insert into mnf_proc_tech.tp_operation(app_spec_id, tp_id, operation_id, done, cnt, orderby) values(1, 1, 1, 0, 2, 1)");
        execute(db, "delete from mnf_app.app_doc where id=1");
        QCOMPARE(one("select count(*) from mnf_app.app_spec"), QString("0"));
        QCOMPARE(one("select count(*) from mnf_app.app_spec_ship"), QString("0"));
        QCOMPARE(one("select count(*) from mnf_proc_tech.tp_operation"), QString("0"));

        execute(db, "insert into stk_stocks.stock_in(date_in, id_accomp_doc, id_jur_pers, id_department) values('12.12.2026', '0', 1, 1)");
        execute(db, "insert into stk_stocks.spec_in(id_gds, id_stock_in, id_msm, cnt_gds, price) values(1, 1, 1, 1, 1)");
        execute(db, "delete from stk_stocks.stock_in where id=1");
        QCOMPARE(one("select count(*) from stk_stocks.spec_in"), QString("0"));

        execute(db, "insert into stk_purchase.purchase_doc(id_person, d_in) values(1, '12.12.2026')");
        execute(db, "insert into stk_purchase.purchase_spec(id_gds, cnt, id_purchase_doc, cnt_need) values(1, 1, 1, 1)");
        execute(db, "delete from stk_purchase.purchase_doc where id=1");
        QCOMPARE(one("select count(*) from stk_purchase.purchase_spec"), QString("0"));
    }

    // Calls server routines the client uses and checks the rows they write.
    void routines()
    {
        execute(db, "insert into mnf_app.app_doc default values");
        // The routine returns the new line's id, which must be the highest id in the table.
        const QString line = one("select ins_app_spec from mnf_app.ins_app_spec(7, 2.5, 1, 0, 3, 100, 80)");
        QCOMPARE(line, one("select max(id) from mnf_app.app_spec"));
        QCOMPARE(one("select cnt::text || ',' || state || ',' || id_gds from mnf_app.app_spec"), QString("2.500000,0,3"));

        // The purchase routine's result is the new document's id, used to read it back.
        const QString pd = one("select stk_purchase.ins_purch_doc(5, '20.01.2027') as ins_purch_doc");
        QCOMPARE(one("select state || ',' || is_ai || ',' || id_person || ',' || to_char(d_in, 'DD.MM.YYYY') from stk_purchase.purchase_doc where id=" + pd),
                 QString("0,1,5,20.01.2027"));

        // Departments without a parent are listed with the row 0 of the view.
        execute(db, "insert into cmn_department.department(s_caption, s_description, id_parent, type, s_type) values('Цех', '', 0, -1, '')");
        execute(db, "insert into cmn_department.department(s_caption, s_description, id_parent, type, s_type) values('Участок', '', 1, 2, 'Склад сырья')");
        // Joined to the view so a department with id_parent 0 still gets a row; ordered by
        // caption, row 0 is 'Участок', whose parent is 'Цех'.
        const zdb::Result deps = fetchAll(db, "select d.*, d1.s_caption s_parent from cmn_department.department d, cmn_department.v_department d1 where d.id_parent = d1.id order by s_caption;");
        QCOMPARE(deps.rowCount(), 2);
        QCOMPARE(deps.value(0, deps.columnIndex("s_parent")).toString(), QString("Цех"));
    }

    // The clearing batch must empty the working tables and keep reference rows.
    void clearingEmptiesWorkButKeepsReferenceData()
    {
        execute(db, "insert into cmn_department.department(s_caption) values('Склад')");
        execute(db, "update cmn_inventory_items.inventory_items set cost_price=5");
        execute(db, "insert into mnf_app.app_doc default values");
        execute(db, "insert into mnf_app.app_spec(id_ii, cnt, id_app_doc) values(0, 2, 1)");
        execute(db, "insert into mnf_proc_tech.tp_operation(app_spec_id, cnt) values(1, 2)");
        execute(db, "insert into stk_stocks.stock(id_stock, id_ii, count, price) values(1, 0, 3, 2)");
        execute(db, "insert into stk_purchase.purchase_doc(id_person) values(1)");
        execute(db, "insert into accounts_dep.smena(data, smena) values(current_date, 1)");
        execute(db, "insert into accounts_dep.h_tabel(w_id, month, year) values(1, 1, 2026)");
        execute(db, "insert into accounts_dep.person_temp(id_smena, id_person) values(1, 1)");
        // The batch exactly as the main window sends it, opened as a query.
        fetchAll(db, "SELECT truncate_tables('mnf_app');\n truncate table mnf_proc_tech.tp_operation;truncate table accounts_dep.smena;truncate table accounts_dep.h_tabel;truncate table accounts_dep.person_temp;SELECT truncate_tables('stk_stocks');SELECT truncate_tables('stk_purchase');update cmn_inventory_items.inventory_items set cost_price =0;");
        // Sum of the row counts of every cleared table, which must be zero.
        QCOMPARE(one("select (select count(*) from mnf_app.app_doc) + (select count(*) from mnf_app.app_spec) + (select count(*) from mnf_proc_tech.tp_operation) + (select count(*) from stk_stocks.stock) + (select count(*) from stk_stocks.stk_move) + (select count(*) from stk_purchase.purchase_doc) + (select count(*) from accounts_dep.smena) + (select count(*) from accounts_dep.h_tabel) + (select count(*) from accounts_dep.person_temp)"), QString("0"));
        // The department inserted above survives.
        QCOMPARE(one("select count(*) from cmn_department.department"), QString("1"));
        // Cost prices are reset to 0, not deleted.
        QCOMPARE(one("select sum(cost_price)::int from cmn_inventory_items.inventory_items"), QString("0"));
    }

    // A department still used by a staff position cannot be deleted, and the error must name it.
    void deletingAUsedRowFailsWithTheServersMessage()
    {
        execute(db, "insert into cmn_department.department(s_caption) values('Заготовительный участок')");
        execute(db, "insert into hrms_staffpos.staffpos(s_caption, s_description, id_department) values('Мастер', '', 1)");
        try {
            execute(db, "delete from cmn_department.department where id=1");
            // Reached only when the delete did not throw.
            QFAIL("the delete went through");
        } catch (const zdb::DbError &e) {
            QVERIFY2(e.message().contains("Заготовительный участок"), qPrintable(e.message()));
        }
        QCOMPARE(one("select count(*) from cmn_department.department"), QString("1"));
        // Once the staff position is gone the same delete goes through.
        execute(db, "delete from hrms_staffpos.staffpos where id=1");
        execute(db, "delete from cmn_department.department where id=1");
        QCOMPARE(one("select count(*) from cmn_department.department"), QString("0"));
    }

    // Each row moves department id under parent, and says whether the server must refuse.
    void departmentCannotHangBelowItself_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("parent");
        QTest::addColumn<bool>("refused");
        // 1 Завод > 2 Цех > 3 Участок; 4 Склад stands alone.
        QTest::newRow("itself") << 2 << 2 << true;
        // Department 1 under its child 2 would make a loop.
        QTest::newRow("its child") << 1 << 2 << true;
        QTest::newRow("its grandchild") << 1 << 3 << true;
        QTest::newRow("another branch") << 3 << 4 << false;
        QTest::newRow("to the top") << 3 << 0 << false;
        QTest::newRow("its grandparent") << 3 << 1 << false;
    }
    void departmentCannotHangBelowItself()
    {
        QFETCH(int, id);
        QFETCH(int, parent);
        QFETCH(bool, refused);
        // The tree 1 > 2 > 3 with 4 on its own.
        execute(db, "insert into cmn_department.department(id, s_caption, id_parent) values (1, 'Завод', 0), "
                    "(2, 'Цех', 1), (3, 'Участок', 2), (4, 'Склад', 0)");
        QString message;
        try {
            execute(db, QString("update cmn_department.department set id_parent = %1 where id = %2").arg(parent).arg(id));
        } catch (const zdb::DbError &e) {
            message = e.message();
        }
        // A refusal is detected only by the thrown message, which must then be the exact server
        // text.
        QCOMPARE(!message.isEmpty(), refused);
        if (refused)
            QCOMPARE(message, QString("Подразделение не может быть подчинено самому себе или своему подчинённому"));
        // A refused move leaves the old parent, which in this chain is id - 1 except for 1, whose
        // parent is 0; "its child" leaves 1 under 0.
        QCOMPARE(one(QString("select id_parent from cmn_department.department where id = %1").arg(id)),
                 QString::number(refused ? (id == 1 ? 0 : id - 1) : parent));
    }

    // The ledger holds one row per request, product and colour.
    void shippingLedgerHasOneRowPerRequestProductAndColour()
    {
        execute(db, "insert into mnf_app.app_doc(id_jur_person, id_person) values(1, 1)");
        const QString doc = one("select max(id) from mnf_app.app_doc");
        // Three rows differing in product or colour are all accepted.
        execute(db, QString("insert into mnf_app.app_spec_ship(id_app_doc, id_ii, id_ral, cnt) values(%1, 5, 0, 2), "
                            "(%1, 5, 3, 1), (%1, 6, 0, 1)").arg(doc));
        try {
            // Repeats request, product 5 and colour 3, so the server must refuse it.
            execute(db, QString("insert into mnf_app.app_spec_ship(id_app_doc, id_ii, id_ral, cnt) values(%1, 5, 3, 4)").arg(doc));
            QFAIL("a second row for the same key");
        } catch (const zdb::DbError &e) {
            // The error must be classed as a duplicate, not just any failure.
            QCOMPARE(e.kind(), zdb::ErrorKind::Duplicate);
        }
        QCOMPARE(one("select count(*) from mnf_app.app_spec_ship"), QString("3"));
    }

    // Stock changes are logged with the change and the running count; a change of reserve alone is
    // not.
    void movementLogRecordsReceiptAndIssue()
    {
        // Receipt of 10: logged as 10 with running count 10.
        execute(db, "INSERT INTO stk_stocks.stock (id_stock, id_ii, count, price)VALUES(3, 7, 10, 3)");
        // Another 10: running count 20.
        execute(db, "UPDATE stk_stocks.stock SET count=count+10, price=4 WHERE id_stock=3 AND id_ii=7");
        // Issue of 4: logged as -4, running count 16.
        execute(db, "UPDATE stk_stocks.stock SET count=count-4, reserve=reserve-4 WHERE id_stock=3 AND id_ii=7");
        // Only the reserve changes, so no fourth row is expected.
        execute(db, "UPDATE stk_stocks.stock SET reserve=reserve+2 WHERE id_stock=3 AND id_ii=7");
        // Ordered by time and then id, the order the changes were made.
        const zdb::Result r = fetchAll(db, "select id_stock, id_ii, cnt, all_cnt, s_user from stk_stocks.stk_move order by d_date, id");
        QCOMPARE(r.rowCount(), 3);
        const QStringList expected{"3,7,10.000000,10.000000,sys", "3,7,10.000000,20.000000,sys", "3,7,-4.000000,16.000000,sys"};
        for (int i = 0; i < 3; ++i) {
            QStringList cells;
            // Joins every column of a row into one string for comparison.
            for (int c = 0; c < r.columns.size(); ++c)
                cells << r.value(i, c).toString();
            QCOMPARE(cells.join(','), expected[i]);
        }
    }
};

// No widgets here, unlike the rights test, so a GUI-less main is enough.
QTEST_GUILESS_MAIN(TstSchema)
#include "tst_schema.moc"
