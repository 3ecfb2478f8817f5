// Datasets, the data module and transactions against the real server, with
// the database core alone (the actions that tell the user: tests/ui/tst_action).
#include "data/Unit6.h"
#include "data/transaction.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "data/sqltext.h"
#include "tests/support/testdb.h"

#include <QtTest>

#include <clocale>

class TstDataset : public QObject {
    Q_OBJECT

    static void addDepartments(TestDb &t, const QStringList &names)
    {
        // Each name goes into the statement inside single quotes as it stands, so the names passed
        // here hold no quote. Every row gets the same empty description, parent 0, type -1 and
        // empty s_type.
        for (const QString &n : names)
            t.exec("insert into cmn_department.department(s_caption, s_description, id_parent, type, s_type) values('"
                   + n + "', '', 0, -1, '')");
    }

private slots:
    // Covers named parameters, the typed getters, NULL detection and the behaviour on an empty
    // result, then shows a numeric read back as exact text.
    void parametersAndFields()
    {
        TestDb t;
        // Only s_name, s_caption and id_person are given. b_active, d_closed and d_registered come
        // from the table itself, and the checks below read what it fills in.
        t.exec("insert into adm_user.users(s_name, s_caption, id_person) values('talvina', 'Тальвина', 7)");
        // The count has twenty significant digits, more than a double keeps, so the text read back
        // at the end shows whether the value went through a double.
        t.exec("insert into stk_stocks.stock(id_stock, id_ii, count, price) values(1, 2, 12345678901234.567891, 0.1)");
        zdb::Query q;
        q.setSql("select * from adm_user.users u where s_name = :s_name");
        // The ":s_name" placeholder in the statement is bound by the name without its colon.
        q.setParam("s_name", "talvina");
        q.open();
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.asInteger("id_person"), 7);
        QCOMPARE(q.asString("s_caption"), QString("Тальвина"));
        // The same boolean cell reads as true through asBoolean and as the text "1" through
        // asString.
        QCOMPARE(q.asBoolean("b_active"), true);
        QCOMPARE(q.asString("b_active"), QString("1"));
        QVERIFY(q.isNull("d_closed"));
        QCOMPARE(q.asDate("d_registered"), QDate::currentDate());
        // The query is closed before its parameter changes and it is opened again.
        q.close();
        // The quotes and the always-true comparison travel inside one bound value, so they are
        // compared against s_name as a whole and match no user.
        q.setParam("s_name", "nobody' or '1'='1");
        q.open();
        QCOMPARE(q.recordCount(), 0);
        // An empty result has no current row: recNo is 0, and reading a field gives zero rather
        // than throwing.
        QCOMPARE(q.recNo(), 0);
        QCOMPARE(q.asInteger("id"), 0);   // no row: zero, as the login expects

        zdb::Query s;
        s.setSql("select count, price, count*price as total from stk_stocks.stock");
        s.open();
        QCOMPARE(s.asString("count"), QString("12345678901234.567891"));   // exact, not a double
        // The price given as 0.1 comes back as text with six decimals, as the column's own text
        // gives it, not as a shortened double.
        QCOMPARE(s.asString("price"), QString("0.100000"));
    }

    // The snapshot keeps cells compactly and makes a value when one is read:
    // each kind comes back as the same value it always did, NULL as nothing.
    void everyKindOfCellKeepsItsExactValue()
    {
        TestDb t;
        zdb::Query q;
        // Row 1 holds ordinary values. Row 2 holds the edges: negatives, a doubled quote, a
        // 5000-letter Cyrillic text and -1e300. Row 3 is NULL in every column but id, and "order
        // by id" fixes which row is which.
        q.setSql("select * from (values "
                 "(1, 9007199254740993::bigint, 12345678901234.567891::numeric, 'Ёлка ёж'::varchar(40), 'x'::text, "
                 " true, date '2026-03-01', timestamp '2026-03-01 07:08:09.250', 2.5::float8, time '10:11:12'), "
                 "(2, -5::bigint, -0.5::numeric(10,3), 'ab''c', repeat('я', 5000), false, date '1999-12-31', "
                 " timestamp '1999-12-31 23:59:59', -1e300::float8, time '00:00:00'), "
                 "(3, null, null, null, null, null, null, null, null, null)) "
                 "as v(id, big, num, name, note, flag, day, moment, real, clock) order by id");
        q.open();
        QCOMPARE(q.recordCount(), 3);
        // The expected values for rows 1 and 2 are kept as QVariants, so the type a cell comes
        // back with is checked along with its value.
        struct Cell { const char *field; QVariant first, second; };
        // Integers come back as qint64, numeric as exact text, booleans as "1"/"0", times as text,
        // dates and timestamps as Qt date types and float8 as double. The bigint is 2^53 + 1,
        // which a double cannot hold exactly.
        const Cell cells[] = {
            {"id", qint64(1), qint64(2)},
            {"big", qint64(9007199254740993LL), qint64(-5)},
            {"num", QString("12345678901234.567891"), QString("-0.500")},
            {"name", QString("Ёлка ёж"), QString("ab'c")},
            {"note", QString("x"), QString("я").repeated(5000)},
            {"flag", QString("1"), QString("0")},
            {"day", QDate(2026, 3, 1), QDate(1999, 12, 31)},
            {"moment", QDateTime(QDate(2026, 3, 1), QTime(7, 8, 9, 250)), QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59))},
            {"real", 2.5, -1e300},
            {"clock", QString("10:11:12"), QString("00:00:00")},
        };
        for (const Cell &c : cells) {
            QCOMPARE(q.cell(0, c.field), c.first);
            // QVariant equality can hold across numeric types, so the type of the first row's cell
            // is compared on its own.
            QCOMPARE(q.cell(0, c.field).metaType(), c.first.metaType());
            QCOMPARE(q.cell(1, c.field), c.second);
            // id is never NULL. Every other field of row 3 must come back as an invalid QVariant,
            // while the current record, the first row, reports the same field as filled.
            if (QLatin1String(c.field) != QLatin1String("id")) {
                QVERIFY2(!q.cell(2, c.field).isValid(), c.field);
                QCOMPARE(q.record().isNull(c.field), false);
            }
        }

        // Sorting, searching and finding read the same cells.
        const QList<QPair<QString, QString>> sorts{
            // Cyrillic before Latin, as a Russian reader expects.
            {"big", "3,2,1"}, {"num DESC", "1,2,3"}, {"name", "3,1,2"}, {"day DESC", "1,2,3"},
            {"moment", "3,2,1"}, {"real", "3,2,1"}, {"flag, id DESC", "3,2,1"}};
        // NULL sorts as the smallest value. It comes first ascending ("big" gives 3,2,1) and last
        // descending ("num DESC" gives 1,2,3), and "flag, id DESC" gives NULL, then false, then
        // true. "name" puts the Cyrillic "Ёлка ёж" before the Latin "ab'c".
        for (const auto &[sort, order] : sorts) {
            q.setSort(sort);
            QStringList ids;
            // cell(r, ...) walks the rows in the order the last setSort set.
            for (int r = 0; r < q.recordCount(); ++r)
                ids << q.cell(r, "id").toString();
            QVERIFY2(ids.join(",") == order, qPrintable(sort + ": " + ids.join(",")));
        }
        // The sort goes back to id, so each filter's matches below are listed in id order.
        q.setSort("id");
        // The like patterns ignore case and treat ё as е: "%ЕЖ" finds "ёж" and "_лка%" takes Ё as
        // one letter. Dates compare against DD.MM.YYYY text, and flag=1 matches true.
        const QList<QPair<QString, QString>> filters{
            {"name like '%ЕЖ'", "1"}, {"name like '_лка%'", "1"}, {"note like 'яя%я'", "2"}, {"num>0", "1"},
            {"big=-5", "2"}, {"day<'01.01.2000'", "2"}, {"real<0", "2"}, {"flag=1", "1"}};
        // With filtering switched on, each new filter text applies at once, and recordCount and
        // cell count only the matching rows.
        q.setFiltered(true);
        for (const auto &[filter, ids] : filters) {
            q.setFilterText(filter);
            QStringList got;
            for (int r = 0; r < q.recordCount(); ++r)
                got << q.cell(r, "id").toString();
            QCOMPARE(got.join(','), ids);
        }
        // Filtering goes off so that locate searches all three rows.
        q.setFiltered(false);
        // locate moves the current row, and recNo counts from 1: the second row, "ab'c", is recNo
        // 2.
        QVERIFY(q.locate("name", QString("ab'c")));
        QCOMPARE(q.recNo(), 2);
        // The exact 64-bit value is found, so the comparison does not lose the last digit the way
        // a double would.
        QVERIFY(q.locate("big", qint64(9007199254740993LL)));
        QCOMPARE(q.recNo(), 1);
        // The text "02" is not taken as the number 2, so nothing is found.
        QVERIFY(!q.locate("id", QString("02")));
    }

    void reopenKeepsSortAndRow()
    {
        TestDb t;
        // Five rows, so the descending sort below gives Эпсилон, Дельта, Гамма, Бета, Альфа.
        addDepartments(t, {"Альфа", "Бета", "Гамма", "Дельта", "Эпсилон"});
        zdb::Query q;
        q.setSql("select * from cmn_department.department order by s_caption");
        q.open();
        q.setSort("s_caption DESC");
        // Row 2 of the descending order is Дельта, which the next check confirms.
        q.setRecNo(2);
        QCOMPARE(q.asString("s_caption"), QString("Дельта"));
        // The change is made on another path, so only the reopen below can bring it into q.
        t.exec("update cmn_department.department set s_description='x' where s_caption='Дельта'");
        // The reopen reads the rows again but keeps the client-side sort and the current row
        // number, so row 2 is Дельта again, now with its new description.
        q.reopen();
        QCOMPARE(q.sort(), QString("s_caption DESC"));
        QCOMPARE(q.recNo(), 2);
        QCOMPARE(q.asString("s_description"), QString("x"));

        // The list got shorter than the remembered row: the last row becomes current.
        q.setRecNo(5);
        t.exec("delete from cmn_department.department where s_caption in ('Альфа', 'Бета')");
        // Three rows are left (Гамма, Бета and Альфа gone), so the remembered row 5 is cut to 3.
        // In descending order that is Гамма.
        q.reopen();
        QCOMPARE(q.recordCount(), 3);
        QCOMPARE(q.recNo(), 3);
        QCOMPARE(q.asString("s_caption"), QString("Гамма"));
    }

    void filterOnAndOff()
    {
        TestDb t;
        // The lowercase "цех сборки" shows that the filter ignores case.
        addDepartments(t, {"Цех покраски", "Центральный склад", "Склад сырья", "цех сборки"});
        zdb::Query q;
        q.setSql("select * from cmn_department.department order by s_caption");
        q.open();
        // The pattern matches Цех покраски, Центральный склад and цех сборки, but not Склад сырья.
        q.setFilterText("s_caption like 'Це%'");
        QCOMPARE(q.recordCount(), 4);   // text alone does nothing
        q.setFiltered(true);
        QCOMPARE(q.recordCount(), 3);
        QStringList seen;
        // first/eof/next walk only the filtered rows, in the server's order, where Центральный
        // comes before Цех because н sorts before х.
        for (q.first(); !q.eof(); q.next())
            seen << q.asString("s_caption");
        QCOMPARE(seen, QStringList({"Центральный склад", "Цех покраски", "цех сборки"}));
        q.setFiltered(false);
        QCOMPARE(q.recordCount(), 4);
        // Filtering is switched on before the reopen, so the rows read again are filtered by the
        // same text.
        q.setFiltered(true);
        q.reopen();
        QCOMPARE(q.recordCount(), 3);   // the filter survives a re-open
    }

    void deletingTheLastRowLeavesAnEmptyList()
    {
        TestDb t;
        addDepartments(t, {"Единственный"});
        zdb::Query q;
        q.setSql("select * from cmn_department.department");
        q.open();
        // The only row is made current so that its id can be read for the delete.
        q.setRecNo(1);
        zdb::Command c;
        // The delete goes through a separate Command, so q still shows the row until it is
        // reopened.
        c.execute("delete from cmn_department.department where id=" + q.asString("id"));
        q.reopen();
        QCOMPARE(q.recordCount(), 0);
        QVERIFY(q.eof());
        // An emptied list reports eof and row 0, the same as a list that was empty from the start.
        QCOMPARE(q.recNo(), 0);
    }

    void tableEditPost()
    {
        TestDb t;
        // The single row of ver is edited in place: first makes it current, and edit must come
        // before setField.
        zdb::Table ver;
        ver.setTableName("ver");
        ver.open();
        ver.first();
        ver.edit();
        ver.setField("d", 20261212);
        ver.setField("t", 3600);
        // post writes the change to the server and updates the snapshot, so the cells read next
        // show the new values.
        ver.post();
        // The snapshot holds what was written.
        QCOMPARE(ver.asString("d"), QString("20261212"));
        QCOMPARE(ver.asInteger("t"), 3600);
        ver.close();
        // The read goes to the server after the close. delim is not touched by the edit and keeps
        // its value.
        QCOMPARE(t.scalar("select d || ',' || t || ',' || delim from ver"), QString("20261212,3600,."));
    }

    void serverErrorsCarryTheServersMessage()
    {
        TestDb t;
        zdb::Query q;
        // A missing table makes open throw a DbError that carries the server's text naming the
        // table.
        q.setSql("select * from no_such_table");
        try {
            q.open();
            QFAIL("opened");
        } catch (const zdb::DbError &e) {
            QVERIFY2(e.message().contains("no_such_table"), qPrintable(e.message()));
        }
        // A failed open leaves the query closed.
        QVERIFY(!q.isOpen());
    }

    void failedSecondWriteLeavesNothing()
    {
        TestDb t;
        zdb::Command c;
        try {
            // The Transaction lives inside the try. When the second insert throws, commit is
            // skipped and tx is destroyed while the stack unwinds, and the count below shows the
            // first insert was undone.
            zdb::Transaction tx;
            c.execute("insert into mnf_app.app_doc(id_jur_person, id_person) values(1, 1)");
            // The header id 999999 does not exist, so the server refuses the line, and the error
            // is classed as MissingReference with the table named in its detail.
            c.execute("insert into mnf_app.app_spec(id_app_doc, id_ii, cnt) values(999999, 1, 1)");   // no such header
            tx.commit();
            QFAIL("committed");
        } catch (const zdb::DbError &e) {
            QCOMPARE(e.kind(), zdb::ErrorKind::MissingReference);
            QVERIFY2(e.detail().contains("app_spec"), qPrintable(e.detail()));
        }
        QCOMPARE(t.scalar("select count(*) from mnf_app.app_doc"), QString("0"));
        // The connection is usable and back in autocommit afterwards.
        c.execute("insert into mnf_app.app_doc(id_jur_person, id_person) values(1, 1)");
        QCOMPARE(t.scalar("select count(*) from mnf_app.app_doc"), QString("1"));
    }

    void userErrorsAreShortRussianMessages_data()
    {
        // Each row gives a statement, the error kind it must raise, the exact message for the
        // user, and a piece of the server's own text that the detail must contain.
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("detail");   // a part of the server's own text
        // s is varchar(5) and gets eight letters, so the message names the limit of 5.
        QTest::newRow("too long") << "insert into zt_err(s) values('abcdefgh')" << int(zdb::ErrorKind::TooLong)
                                  << "Текст слишком длинный (не более 5 знаков)" << "value too long";
        // n is numeric(5,2), which leaves 5 - 2 = 3 digits before the point. 123456 has six, so
        // the message says three.
        QTest::newRow("overflow") << "insert into zt_err(n) values(123456)" << int(zdb::ErrorKind::NumericOverflow)
                                  << "Число слишком велико (не более 3 цифр до запятой)" << "numeric field overflow";
        // Row 1 is referenced from zt_child, so it cannot be deleted, and the detail names the
        // referencing table.
        QTest::newRow("in use") << "delete from zt_err where id = 1" << int(zdb::ErrorKind::InUse)
                                << "Строка используется в других документах: удалить или изменить её нельзя"
                                << "zt_child";
        // u = 7 was inserted during setup, so a second 7 is a duplicate, and the message shows the
        // column and the value.
        QTest::newRow("duplicate") << "insert into zt_err(u) values(7)" << int(zdb::ErrorKind::Duplicate)
                                   << "Такая запись уже есть (u: 7)" << "duplicate key";
        // nn has a default, but an explicit NULL still breaks its not-null rule, and the message
        // names the field.
        QTest::newRow("not null") << "insert into zt_err(nn) values(null)" << int(zdb::ErrorKind::NotNull)
                                  << "Не заполнено поле «nn»" << "not-null";
        // Errors outside the known kinds keep the server's message unchanged.
        QTest::newRow("anything else") << "select * from no_such_table" << int(zdb::ErrorKind::Other)
                                       << "relation \"no_such_table\" does not exist" << "no_such_table";
    }
    void userErrorsAreShortRussianMessages()
    {
        QFETCH(QString, statement);
        QFETCH(int, kind);
        QFETCH(QString, message);
        QFETCH(QString, detail);
        TestDb t;
        // Every data row relies on this setup: zt_err row 1 with u = 7, and a zt_child row that
        // references it.
        t.exec("create table zt_err(id serial primary key, s varchar(5), n numeric(5,2), u integer unique, "
               "nn text not null default 'x'); create table zt_child(id serial, p integer references zt_err(id)); "
               "insert into zt_err(u) values(7); insert into zt_child(p) values(1)");
        QSqlDatabase db = t.db();
        try {
            zdb::execute(db, statement);
            QFAIL("no error");
        } catch (const zdb::DbError &e) {
            QCOMPARE(int(e.kind()), kind);
            QCOMPARE(e.message(), message);
            QVERIFY2(e.detail().contains(detail), qPrintable(e.detail()));
            // The SQLSTATE code the server reports is always five characters.
            QCOMPARE(e.sqlState().size(), 5);
        }
    }

    // A row locked by another session makes the user wait seconds, then says so.
    void lockedRowTimesOut()
    {
        TestDb t;
        t.exec("insert into cmn_department.department(s_caption) values('Цех')");
        // The second session, "locker", holds the rows, while the update below goes through the
        // test's main connection.
        QSqlDatabase other = t.openExtra("locker");
        // The transaction on "locker" stays open until the slot ends, so the row locks taken next
        // are not released while the update waits.
        zdb::Transaction hold("locker");
        // "for update" locks every department row for the locker's transaction.
        zdb::execute(other, "select * from cmn_department.department for update");
        QSqlDatabase db = t.db();
        QElapsedTimer waited;
        waited.start();
        try {
            zdb::execute(db, "update cmn_department.department set s_caption = 'Склад'");
            QFAIL("updated a locked row");
        } catch (const zdb::DbError &e) {
            QCOMPARE(e.kind(), zdb::ErrorKind::LockTimeout);
            QCOMPARE(e.message(), QString("Строка занята другим пользователем, повторите позже"));
        }
        // Giving up in under 15 seconds shows that the update stopped waiting on its own instead
        // of waiting for the holder to finish.
        QVERIFY(waited.elapsed() < 15000);
    }

    void updateOfAGoneRowSaysSo()
    {
        TestDb t;
        addDepartments(t, {"Цех"});
        zdb::Table d;
        d.setTableName("cmn_department.department");
        // The table is read while the row exists, so the snapshot still shows it after the delete
        // below.
        d.open();
        t.exec("delete from cmn_department.department");
        // The edit starts on the row from the snapshot. The server no longer has that row, so the
        // post finds nothing to update.
        d.edit();
        d.setField("s_caption", "Склад");
        try {
            d.post();
            QFAIL("posted");
        } catch (const zdb::DbError &e) {
            QCOMPARE(e.kind(), zdb::ErrorKind::RowGone);
            QCOMPARE(e.message(), QString("Запись изменена или удалена другим пользователем. Список обновлён."));
        }
        // After the refused post the table has left edit mode.
        QVERIFY(!d.editing());
    }

    // The session reads and writes dates the same whatever date style the
    // database or server is configured with.
    void datesDoNotDependOnTheServersDateStyle_data()
    {
        QTest::addColumn<QString>("style");
        QTest::newRow("ISO, MDY") << "ISO, MDY";
        QTest::newRow("German") << "German";
        QTest::newRow("SQL, MDY") << "SQL, MDY";
    }
    void datesDoNotDependOnTheServersDateStyle()
    {
        QFETCH(QString, style);
        TestDb t;
        // A setting made with ALTER DATABASE applies to sessions opened afterwards, so the
        // "styled" connection opened next starts with that date style.
        t.exec(QString("alter database \"%1\" set datestyle = '%2'").arg(t.name(), style));
        zdb::Connection c("styled");
        c.setConnectionString(t.connectionString());
        c.open();
        QSqlDatabase db = c.database();
        // Day 5 and month 3 differ, so a swapped day and month would show up as 03.05.2026 in the
        // check below.
        const QDate day(2026, 3, 5);
        zdb::execute(db, "create table zt_d(d date, ts timestamp)");
        // Three date writers are used, short date, full date and date-time, and each must reach
        // the server as the same day.
        zdb::execute(db, "insert into zt_d values(" + sql::shortDate(day) + ", " + sql::dateTime(QDateTime(day, QTime(7, 8, 9)))
                             + "), (" + sql::date(day) + ", null)");
        // to_char with an explicit pattern does not depend on datestyle, so it shows what was
        // actually stored.
        QCOMPARE(t.scalar("select string_agg(to_char(d, 'DD.MM.YYYY'), ' ') from zt_d"), QString("05.03.2026 05.03.2026"));
        // Ascending order puts the NULL timestamp last, so row 0 is the row that has one.
        const zdb::Result r = zdb::fetchAll(db, "select d, ts from zt_d order by ts");
        QCOMPARE(r.value(0, 0).toDate(), day);
        QCOMPARE(r.value(0, 1).toDateTime(), QDateTime(day, QTime(7, 8, 9)));
        QCOMPARE(r.value(1, 0).toDate(), day);
        // The query runs on the named "styled" connection and binds a QDate. Both stored rows must
        // match it.
        zdb::Query q(nullptr, "styled");
        q.setSql("select d from zt_d where d = :d");
        q.setParam("d", day);
        q.open();
        QCOMPARE(q.recordCount(), 2);
        // The session opened through zdb::Connection also reports a lock timeout of 5s.
        QCOMPARE(zdb::fetchAll(db, "show lock_timeout").value(0, 0).toString(), QString("5s"));
    }

    // "Today" on the server is the workstation's today, whatever zone the
    // server or the database was set up in (a workstation late in the evening
    // used to get tomorrow's date from a server a few zones east).
    void todayIsTheWorkstationsToday_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::newRow("far east") << "Pacific/Kiritimati";
        QTest::newRow("far west") << "Pacific/Pago_Pago";
    }
    void todayIsTheWorkstationsToday()
    {
        QFETCH(QString, zone);
        TestDb t;
        // The two zones lie at opposite far ends of the clock, so at any moment at least one of
        // them is on a different date from most workstations.
        t.exec(QString("alter database \"%1\" set timezone = '%2'").arg(t.name(), zone));
        zdb::Connection c("zoned");
        c.setConnectionString(t.connectionString());
        c.open();
        QSqlDatabase db = c.database();
        // The date is read before and after the server call, so the check still passes if midnight
        // falls between the two reads.
        const QDate before = QDate::currentDate();
        const QDate server = zdb::fetchAll(db, "select current_date").value(0, 0).toDate();
        QVERIFY(server == before || server == QDate::currentDate());   // unless midnight passed meanwhile
    }

    // A text longer than the bound buffer comes whole, and the statement runs once.
    void longTextIsReadInTheSameExecution()
    {
        TestDb t;
        t.exec("create table zt_long(id integer, s text, n integer default 0)");
        // Row 2 is 100000 ж plus я (100001 letters), row 4 is 40000 letters, and row 3 is NULL.
        t.exec("insert into zt_long(id, s) values(1, 'short'), (2, repeat('ж', 100000) || 'я'), (3, null), "
               "(4, repeat('ab', 20000))");
        QSqlDatabase db = t.db();
        // "returning" makes an update give rows, so the long texts arrive from a statement that
        // also writes.
        const zdb::Result r = zdb::fetchAll(db, "update zt_long set n = n + 1 returning id, s");
        QCOMPARE(r.rowCount(), 4);
        // Rows are keyed by id because the order of a "returning" result is not fixed.
        QMap<qint64, QVariant> byId;
        for (int i = 0; i < r.rowCount(); ++i)
            byId.insert(r.value(i, 0).toLongLong(), r.value(i, 1));
        QCOMPARE(byId[1].toString(), QString("short"));
        QCOMPARE(byId[2].toString().size(), 100001);
        QVERIFY(byId[2].toString().endsWith(QString::fromUtf8("жя")));
        QVERIFY(!byId[3].isValid());
        QCOMPARE(byId[4].toString(), QString("ab").repeated(20000));
        // Every n must be exactly 1. If the statement had run a second time to fetch the long
        // text, n would be 2.
        QCOMPARE(t.scalar("select string_agg(n::text, ',' order by id) from zt_long"), QString("1,1,1,1"));
        zdb::Query q;
        q.setSql("select s from zt_long where id = 2");
        q.open();
        // A Query gets the whole 100001-letter text as well.
        QCOMPARE(q.asString("s").size(), 100001);
    }

    // A list read row by row gives the very cells the driver gives cell by
    // cell: every kind of value, text that needs quoting in a row's text,
    // and the values and statements that must go the usual way.
    void listsReadByRowGiveTheDriversCells_data()
    {
        // byRow says whether fetchList must read the list by row (raising the listsReadByRow count
        // by one) or the usual way.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("byRow");
        // Two rows mix every plain type with the awkward cases: infinities, microseconds, char(4)
        // padding, "char" and name. The second row is mostly NULL, and "nulls last" keeps the rows
        // in a fixed order.
        QTest::newRow("every plain kind")
            << "select * from (values (1::int2, 2::int4, 9007199254740993::int8, 12.50::numeric, 1.1::float4, "
               "-1e300::float8, 'Infinity'::float8, date '2026-03-01', timestamp '2026-03-01 07:08:09.123456', "
               "timestamp '1999-12-31 23:59:59.5', time '10:11:12', true, 'ab'::char(4), 'x'::\"char\", 'n'::name), "
               "(null, null, null, null, null, null, '-Infinity', null, null, null, null, false, null, null, null)) "
               "as v(a, b, c, d, e, f, g, h, i, j, k, l, m, o, p) order by b nulls last" << true;
        // The texts need quoting inside a row's text: commas, parentheses, quotes, backslashes, an
        // empty text, spaces at the ends, tab and newline, the word NULL next to a real NULL, and
        // a 12001-letter text.
        QTest::newRow("texts of every sort")
            << "select id, s from (values (1, 'a,b'), (2, '(x)'), (3, 'say \"hi\"'), (4, 'back\\slash'), (5, ''), "
               "(6, ' lead'), (7, 'trail '), (8, E'tab\\there\\nnext'), (9, 'Ёлка, \"ёж\" (2)'), (10, 'NULL'), "
               "(11, null), (12, '\"\"'), (13, repeat('\"я,', 4000) || '\\'), (14, '\\\\')) as v(id, s) order by id desc"
            << true;
        QTest::newRow("a list's own statement")
            << "select d.id, d.s_caption, d.type from cmn_department.department d order by d.s_caption" << true;
        QTest::newRow("with")
            << "with w as (select generate_series(1, 3) as n) select n, n * 1.5 as half from w order by n" << true;
        {
            // Forty columns, NULL here and there on both sides of the 31st.
            QStringList cols;
            // Columns 7, 14, 21, 28, 32 and 35 are NULL in the row where n = 2, so the NULLs lie
            // on both sides of column 31.
            for (int c = 1; c <= 40; ++c)
                cols << (c % 7 == 0 || c == 32 ? QString("case when n = 2 then null else n * %1 end as c%1").arg(c)
                                               : QString("n * %1 as c%1").arg(c));
            QTest::newRow("more columns than one mask holds")
                << "select " + cols.join(", ") + " from generate_series(1, 3) n order by n" << true;
        }
        // Nine thousand rows with several types and scattered NULLs make a list long enough to be
        // split while the driver keeps reading.
        QTest::newRow("a long list, split while the driver reads on")
            << "select n, 'Лист ' || n as s, n * 1.25 as d, date '2026-01-01' + n as day, "
               "case when n % 3 = 0 then null else n end as m, repeat('я', n % 50) as t "
               "from generate_series(1, 9000) n order by n" << true;
        // The separator turns up only in row 7000, deep in the list, and it still sends the whole
        // list the usual way.
        QTest::newRow("a long list with the separator deep in it the usual way")
            << "select n, case when n = 7000 then E'a\\x1fb' else 'c' end as s from generate_series(1, 9000) n order by n"
            << false;
        QTest::newRow("a text holding the separator the usual way")
            << "select * from (values (1, E'a\\x1fb'), (2, 'c')) as v(n, s) order by n" << false;
        // Time zones and intervals are among the values that must go the usual way.
        QTest::newRow("zones and intervals the usual way")
            << "select timestamptz '2026-03-01 07:08:09+03' as z, interval '1 day' as i, 1 as n" << false;
        // An infinite date and a time with a fraction are values a row's text cannot give as the
        // driver does.
        QTest::newRow("a value the row's text cannot give")
            << "select * from (values (1, date 'infinity', time '10:11:12.5'), (2, date '2026-01-01', time '01:02:03')) "
               "as v(n, d, t) order by n" << false;
        // A trailing comment, and two statements in one text, both keep the list on the usual
        // path.
        QTest::newRow("a comment") << "select 1 as n -- one" << false;
        QTest::newRow("two statements") << "select 1 as n; select 2 as m" << false;
    }
    void listsReadByRowGiveTheDriversCells()
    {
        QFETCH(QString, sql);
        QFETCH(bool, byRow);
        TestDb t;
        QSqlDatabase db = t.db();
        // fetchAll reads cell by cell and serves as the reference that fetchList must match
        // exactly.
        const zdb::Result cells = zdb::fetchAll(db, sql);
        const qint64 before = zdb::listsReadByRow();
        const zdb::Result rows = zdb::fetchList(db, sql);
        // listsReadByRow is a running count, so the difference shows whether this one list was
        // read by row.
        QCOMPARE(zdb::listsReadByRow() - before, byRow ? 1 : 0);
        QCOMPARE(rows.rowCount(), cells.rowCount());
        QCOMPARE(rows.columns.size(), cells.columns.size());
        for (int c = 0; c < cells.columns.size(); ++c) {
            QCOMPARE(rows.columns[c].name, cells.columns[c].name);
            QCOMPARE(int(rows.columns[c].kind), int(cells.columns[c].kind));
            for (int r = 0; r < cells.rowCount(); ++r) {
                const QString where = QString("%1, row %2").arg(cells.columns[c].name).arg(r);
                // NULL flags, values and value types are compared cell by cell, and the failure
                // message names the column and row.
                QVERIFY2(rows.isNull(r, c) == cells.isNull(r, c), qPrintable(where));
                QVERIFY2(rows.value(r, c) == cells.value(r, c), qPrintable(where + ": " + rows.value(r, c).toString()
                                                                           + " / " + cells.value(r, c).toString()));
                QVERIFY2(rows.value(r, c).metaType() == cells.value(r, c).metaType(), qPrintable(where));
            }
        }
    }

    // A wrong statement fails as it stands, a list whose columns changed since
    // it was described is read as it now stands, and a list read inside an
    // open transaction neither spoils it nor is read row by row.
    void listsReadByRowFailAndKeepTransactionsAsBefore()
    {
        TestDb t;
        QSqlDatabase db = t.db();
        QString asItIs, asList;
        // The same wrong column is read both ways, and each caught message is kept for comparison.
        try { zdb::fetchAll(db, "select nothing_here from cmn_department.department"); } catch (const zdb::DbError &e) { asItIs = e.message(); }
        try { zdb::fetchList(db, "select nothing_here from cmn_department.department"); } catch (const zdb::DbError &e) { asList = e.message(); }
        QVERIFY(!asItIs.isEmpty());
        // Reading by row must not change the message the user sees.
        QCOMPARE(asList, asItIs);
        // A column dropped under a running program: the list is read as it
        // now stands, the usual way, and by row again from the next read.
        zdb::execute(db, "create table zt_shape(a integer, b integer, c text)");
        zdb::execute(db, "insert into zt_shape values (1, 2, 'x')");
        // The first read describes three columns. After the drop below, that description no longer
        // fits the table.
        QCOMPARE(zdb::fetchList(db, "select * from zt_shape").columns.size(), 3);
        zdb::execute(db, "alter table zt_shape drop column b");
        const qint64 beforeDrop = zdb::listsReadByRow();
        // The stale shape sends this read the usual way, so the count stays the same and c's "x"
        // is now column 1.
        const zdb::Result dropped = zdb::fetchList(db, "select * from zt_shape");
        QCOMPARE(dropped.columns.size(), 2);
        QCOMPARE(dropped.value(0, 1).toString(), QString("x"));
        QCOMPARE(zdb::listsReadByRow(), beforeDrop);
        // The next read goes by row again with the new two-column shape, so the count rises by
        // one.
        QCOMPARE(zdb::fetchList(db, "select * from zt_shape").columns.size(), 2);
        QCOMPARE(zdb::listsReadByRow(), beforeDrop + 1);

        // An empty connection name means the default connection. The transaction's caption is
        // stored with it.
        zdb::Transaction tx(QString(), QStringLiteral("Проверка"));
        zdb::execute(db, "create table zt_tx(n integer)");
        const qint64 before = zdb::listsReadByRow();
        // Inside an open transaction a list is read the usual way, which leaves the count
        // unchanged.
        QCOMPARE(zdb::fetchList(db, "select n from zt_tx").rowCount(), 0);
        QCOMPARE(zdb::listsReadByRow(), before);
        zdb::execute(db, "insert into zt_tx values (1)");
        // Only the commit makes the table and its row visible in the count read afterwards.
        tx.commit();
        QCOMPARE(t.scalar("select count(*) from zt_tx"), QString("1"));
    }

    // A workstation in Russian writes decimals with a comma, and the driver
    // hands decimals over in the workstation's language.  The program reads
    // them with a full stop all the same, whichever way a list is read.
    void decimalsDoNotDependOnTheWorkstationsLanguage()
    {
        QTemporaryDir dir;
        QProcess make;
        // The Russian locale is built into a temporary directory, so the machine's own locales are
        // left unchanged. A build that fails or runs past a minute skips the test.
        make.start("localedef", {"-i", "ru_RU", "-f", "UTF-8", dir.filePath("ru_RU.UTF-8")});
        if (!make.waitForFinished(60000) || make.exitStatus() != QProcess::NormalExit || make.exitCode() != 0)
            QSKIP("no Russian locale can be made on this machine (localedef)");
        // The old LOCPATH and numeric locale are saved before anything changes, so the guard below
        // can put them back.
        const QByteArray oldPath = qgetenv("LOCPATH");
        const QByteArray oldNumeric = std::setlocale(LC_NUMERIC, nullptr);
        // glibc looks for locales under LOCPATH, which lets setlocale find the one just built.
        qputenv("LOCPATH", dir.path().toLocal8Bit());
        const bool russian = std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") != nullptr;
        // The guard is created before the second skip, so the locale and LOCPATH are restored on
        // every way out of the slot, skips and failed checks included.
        const auto restore = qScopeGuard([&] {
            std::setlocale(LC_NUMERIC, oldNumeric.constData());
            if (oldPath.isNull())
                qunsetenv("LOCPATH");
            else
                qputenv("LOCPATH", oldPath);
        });
        if (!russian)
            QSKIP("the Russian locale made here does not load");
        // The process really writes decimals with a comma now. Otherwise the checks below would
        // prove nothing.
        QCOMPARE(QByteArray(std::localeconv()->decimal_point), QByteArray(","));

        TestDb t;
        QSqlDatabase db = t.db();
        const QString sql = "select 12.50::numeric as d, -0.125::numeric(10,3) as e, 2.5::float8 as f";
        // Both read paths must give numeric text with a full stop and keep its scale ("12.50", not
        // "12.5"), and must read the double as 2.5.
        for (const zdb::Result &r : {zdb::fetchAll(db, sql), zdb::fetchList(db, sql)}) {
            QCOMPARE(r.value(0, 0).toString(), QString("12.50"));
            QCOMPARE(r.value(0, 1).toString(), QString("-0.125"));
            QCOMPARE(r.value(0, 2).toDouble(), 2.5);
        }
    }

    void dataModuleConnectsInBothForms()
    {
        // The database gets its own name, which goes into the data source file below.
        TestDb t(TestDb::Schema, "testconn");
        // A private data source pointing at the test database.
        QTemporaryDir dir;
        const QString ini = dir.filePath("odbc.ini");
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The data source zt_source points the PostgreSQL ODBC driver at the test server's port
        // and database.
        f.write(QStringLiteral("[zt_source]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=%1\nDatabase=%2\n")
                    .arg(TestDb::port(), t.name()).toUtf8());
        f.close();
        const QByteArray oldIni = qgetenv("ODBCINI");
        // unixODBC reads the data sources from the file named in ODBCINI, so zt_source is found
        // only in this private file.
        qputenv("ODBCINI", ini.toLocal8Bit());

        TDataModule6 dm(nullptr, false);
        // Creating the module sets the global DataModule6 to point at it.
        QCOMPARE(DataModule6, &dm);
        // The first form names the ODBC data source in an ADO-style string with the user and
        // password.
        dm.ADO_DB->setConnectionString("Provider=MSDASQL.1;Password=wexbrun;Persist Security Info=True;User ID=sys;Data Source=zt_source");
        dm.ADO_DB->open();
        // Each dataset of the module opens over the connection just made.
        dm.workers->open();
        dm.department->open();
        dm.inventory_items->open();
        dm.proc_tech->open();
        dm.stock->open();
        dm.role->open();
        QCOMPARE(dm.inventory_items->recordCount(), 0);   // item 0 is never listed
        dm.ADO_DB->close();
        QVERIFY(!dm.ADO_DB->connected());
        // The second form is TestDb's own connection string, given to the same connection object
        // after it was closed.
        dm.ADO_DB->setConnectionString(t.connectionString());
        dm.ADO_DB->open();
        dm.role->open();
        QVERIFY(dm.role->recordCount() >= 0);
        dm.role->close();
        // The new string takes effect only at the next open. With a wrong password that open must
        // throw a DbError.
        dm.ADO_DB->setConnectionString("Provider=MSDASQL.1;Password=wrong;Persist Security Info=True;User ID=sys;Data Source=zt_source");
        dm.ADO_DB->close();
        QVERIFY_THROWS_EXCEPTION(zdb::DbError, dm.ADO_DB->open());
        qputenv("ODBCINI", oldIni);
    }
};

QTEST_GUILESS_MAIN(TstDataset)
#include "tst_dataset.moc"
