// The screens' statement files as the program reads them: a section comes
// back as one line, exactly; what is not there fails loudly.  The format's
// corners are in the fixture files of tests/data/statements/.
#include "data/statements.h"

#include <QDir>
#include <QtTest>

class TstStatements : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a unit, a section name and the single line expected back.
    void readBack_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("one line") << "Fixture" << "plain" << "select 1";
        // Blanks inside the quoted 'x  y' survive while indentation and other blanks are dropped.
        QTest::newRow("indentation, trailing blanks, tabs, empty lines and comments dropped; quotes kept")
            << "Fixture" << "indented" << "select a, b from t where a = :a and b = 'x  y' order by a";
        QTest::newRow("CR LF") << "Fixture" << "crlf" << "select 2 from t";
        // The lines of a multi-line section are joined with single spaces.
        QTest::newRow("a screen's statement over several lines")
            << "Unit51" << "stock_in"
            << "select si.*, d.s_caption as dep_caption, d1.s_caption as jp_caption from stk_stocks.stock_in si, "
               "cmn_department.department d, cmn_department.department d1 where si.id_department = d.id and "
               "si.id_jur_pers = d1.id and (d.\"type\" =0 or d.\"type\" =1) order by si.id DESC";
    }
    void readBack()
    {
        QFETCH(QString, unit);
        QFETCH(QString, name);
        QFETCH(QString, text);
        // statement takes Latin-1 char pointers. The temporary arrays live until the call returns.
        QCOMPARE(zdb::statement(unit.toLatin1().constData(), name.toLatin1().constData()), text);
    }

    // Each row expects zdb::MissingStatement with exactly this message.
    void missingFailsLoudly_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("no such name") << "Unit51" << "stock_out" << "no statement Unit51/stock_out";
        QTest::newRow("no such unit") << "Unit0" << "stock_in" << "no statement file Unit0";
        // These two rows are faults of the file itself, not of the lookup.
        QTest::newRow("a name given twice") << "Twice" << "once" << "statement Twice/once is given twice";
        QTest::newRow("text before the first name") << "Headless" << "late"
                                                    << "statement file Headless has text before its first section";
    }
    void missingFailsLoudly()
    {
        QFETCH(QString, unit);
        QFETCH(QString, name);
        QFETCH(QString, message);
        // QFAIL is reached only when statement returns. An exception of another type escapes the
        // catch and fails the test too.
        try {
            zdb::statement(unit.toLatin1().constData(), name.toLatin1().constData());
            QFAIL("no exception");
        } catch (const zdb::MissingStatement &e) {
            QCOMPARE(QString::fromUtf8(e.what()), message);
        }
    }

    // Every screen's file reads, and none of its statements is empty.
    void everyFileReads()
    {
        // These two fixtures are malformed on purpose, so they are skipped below.
        const QStringList broken = {QStringLiteral("Twice.sql"), QStringLiteral("Headless.sql")};
        // The files come from the Qt resource directory, not from disk.
        const QStringList files = QDir(QStringLiteral(":/statements")).entryList();
        // This check stops an empty listing from letting the loop pass with nothing checked.
        QVERIFY(files.contains(QStringLiteral("Unit51.sql")));
        for (const QString &file : files) {
            if (broken.contains(file))
                continue;
            // Dropping the last four characters removes ".sql" and leaves the unit name.
            const QByteArray unit = file.chopped(4).toLatin1();
            // Every unit must list at least one section.
            const QStringList names = zdb::statementNames(unit.constData());
            QVERIFY2(!names.isEmpty(), unit.constData());
            for (const QString &name : names)
                QVERIFY2(!zdb::statement(unit.constData(), name.toLatin1().constData()).isEmpty(),
                         qPrintable(file + QLatin1Char('/') + name));
        }
    }
};

QTEST_GUILESS_MAIN(TstStatements)
#include "tst_statements.moc"
