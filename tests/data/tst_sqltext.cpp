// Number normalisation and the SQL value helpers; the helpers are checked
// against the real server with hostile input.
#include "data/dataset.h"
#include "data/sqltext.h"
#include "tests/support/testdb.h"

#include <QtTest>

class TstSqlText : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a delimiter with typed text and the expected result. Only the first comma
    // becomes the delimiter. Empty text gives "0". An empty delimiter acts as a full stop. For
    // example, with "." the text "1.000,5" becomes "1.000.5": the comma is replaced and the
    // existing stop is kept.
    void normalizeNumber_data()
    {
        QTest::addColumn<QString>("delim");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("comma to stop") << "." << "12,5" << "12.5";
        QTest::newRow("stop stays") << "." << "12.5" << "12.5";
        // After the first comma is replaced, later commas stay as typed.
        QTest::newRow("only the first comma") << "." << "1,2,3" << "1.2,3";
        QTest::newRow("empty is zero") << "." << "" << "0";
        QTest::newRow("letters stay") << "." << "abc" << "abc";
        QTest::newRow("comma database") << "," << "12.5" << "12,5";
        QTest::newRow("leading separator") << "." << ",5" << ".5";
        QTest::newRow("trailing separator") << "." << "5," << "5.";
        QTest::newRow("blank stays") << "." << "1 000,5" << "1 000.5";
        // The comma is replaced even when a full stop is already present, which leaves two stops.
        QTest::newRow("comma wins over stop") << "." << "1.000,5" << "1.000.5";
        QTest::newRow("longer delimiter") << "<>" << "3,25" << "3<>25";
        // With no delimiter given, a comma still turns into a full stop.
        QTest::newRow("no delimiter set, comma") << "" << "12,5" << "12.5";
        QTest::newRow("no delimiter set, stop") << "" << "12.5" << "12.5";
    }
    void normalizeNumber()
    {
        QFETCH(QString, delim);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QCOMPARE(NormalizeNumber(typed, delim), expected);
    }

    // An empty sql column marks text that sql::number must refuse. Otherwise it holds the literal
    // the server gets.
    void numberRefusesWhatIsNotANumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sql");   // empty: refused
        QTest::newRow("plain") << "12" << "12";
        QTest::newRow("comma") << "12,5" << "12.5";
        QTest::newRow("negative") << "-0,75" << "-0.75";
        QTest::newRow("empty") << "" << "0";
        // Surrounding blanks are trimmed, but an inner blank is refused in the next rows.
        QTest::newRow("trimmed") << "  7 " << "7";
        QTest::newRow("letters") << "abc" << "";
        QTest::newRow("inner blank") << "1 000" << "";
        QTest::newRow("two separators") << "1,2,3" << "";
        QTest::newRow("injection") << "1); delete from ver; --" << "";
        // Exponent notation is not accepted as a number.
        QTest::newRow("exponent") << "1e5" << "";
    }
    void numberRefusesWhatIsNotANumber()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sql);
        // A refused row must throw sql::BadValue rather than return any text.
        if (sql.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(sql::BadValue, sql::number(typed, "."));
        } else {
            // Under the "." delimiter a typed comma still reads as the decimal separator.
            QCOMPARE(sql::number(typed, "."), sql);
            QCOMPARE(sql::number(typed, ","), sql);   // the server always gets a full stop
        }
    }

    void datesAndIntegers()
    {
        // sql::date wraps the day.month.year text in to_date; shortDate gives only the quoted
        // text.
        QCOMPARE(sql::date(QDate(2026, 3, 5)), QString("to_date('05.03.2026', 'DD.MM.YYYY')"));
        QCOMPARE(sql::shortDate(QDate(2026, 12, 31)), QString("'31.12.2026'"));
        // integerText trims outer blanks but refuses an inner blank or any trailing text.
        QCOMPARE(sql::integerText(" 42 "), QString("42"));
        QVERIFY_THROWS_EXCEPTION(sql::BadValue, sql::integerText("4 2"));
        QVERIFY_THROWS_EXCEPTION(sql::BadValue, sql::integerText("1;drop"));
    }

    // Whatever is typed comes back from the server exactly as text.
    void quotedTextKeepsTheStatementsMeaning()
    {
        // The test runs on a live server, so each string goes through a real parse.
        TestDb t;
        QSqlDatabase db = t.db();
        const QStringList hostile{
            "O'Brien", "'; delete from ver; --", "\\'", "a\\", "-- comment", "/* open", "$$ dollar $$",
            "x'); drop table ver; select ('", "Ц'е\"х №1; ", "E'\\x41'", "''''", "\\"};
        for (const QString &s : hostile) {
            // Both calls of sql::quoted are exercised, one with false as its second argument and
            // one with the default.
            zdb::execute(db, "insert into cmn_contractor.jur_person(s_caption, s_full_caption, s_ogrn, s_inn) values("
                                 + sql::quoted(s, false) + ", " + sql::quoted(s) + ", '', '')");
            // The lookup quotes the string the same way, so exactly one match proves the text came
            // back unchanged.
            const zdb::Result r = zdb::fetchAll(db, "select s_caption from cmn_contractor.jur_person where s_caption = "
                                                        + sql::quoted(s, false));
            QCOMPARE(r.rowCount(), 1);
            QCOMPARE(r.value(0, 0).toString(), s);
        }
        // ver keeping its one row shows no injected delete ran. The row count shows each string
        // became exactly one row.
        QCOMPARE(t.scalar("select count(*) from ver"), QString("1"));
        QCOMPARE(t.scalar("select count(*) from cmn_contractor.jur_person"), QString::number(hostile.size()));
    }

    void parametersAreWrittenAsLiterals()
    {
        // Keys are lower case; the statement below writes :N.
        QHash<QString, QVariant> p;
        p.insert("s_name", QString("x' or '1'='1"));
        p.insert("d", QDate(2026, 1, 2));
        p.insert("n", 5);
        // The quoted ':s_name' stays as it is and the a::text cast is not taken for a parameter.
        // :N matches the key "n". The string has its quotes doubled, and the date becomes to_date.
        QCOMPARE(zdb::bindParameters("select ':s_name', a::text from t where s=:s_name and d=:d and n=:N", p),
                 QString("select ':s_name', a::text from t where s='x'' or ''1''=''1' and "
                         "d=to_date('02.01.2026', 'DD.MM.YYYY') and n=5"));
    }
};

QTEST_GUILESS_MAIN(TstSqlText)
#include "tst_sqltext.moc"
