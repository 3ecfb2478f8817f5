// The client-side filter and sort texts the screens set on their lists.
#include "data/filterexpr.h"

#include <QtTest>
#include <QCollator>

#include <numeric>

using namespace zdb;

namespace {
// marka (text), s_nom (text), tp_cnt (integer), count/reserve (numeric text),
// naimen (text holding digits), d_date (date)
QVector<Column> cols()
{
    // The numeric columns hold text with six decimals, except in row 4, where the texts are "1"
    // and "0".
    return {{"marka", Kind::Text}, {"s_nom", Kind::Text}, {"tp_cnt", Kind::Integer}, {"count", Kind::Numeric},
            {"reserve", Kind::Numeric}, {"naimen", Kind::Text}, {"d_date", Kind::Date}, {"id_nom", Kind::Integer}};
}
QVector<QVector<QVariant>> rows()
{
    // Row 4 has no marka, no naimen and no id_nom, so it shows how NULL behaves. Row 3 has no
    // date.
    return {
        {"Цех-1 кронштейн", "Кронштейны", qint64(1), "0.000000", "0.000000", "0", QDate(2026, 1, 5), qint64(5)},
        {"Центр", "Прочее", qint64(0), "5.500000", "0.000000", "1", QDate(2026, 2, 1), qint64(5)},
        {"Склад x", "Стойки ёлочные", qint64(2), "0.000000", "2.000000", "0", QDate(2026, 3, 1), qint64(7)},
        {"шкаф", "Мебель x", qint64(0), "10.000000", "10.000000", "10", QVariant(), qint64(9)},
        {QVariant(), "Без марки", qint64(3), "1", "0", QVariant(), QDate(2026, 1, 5), QVariant()},
    };
}
// The filter is parsed once against the columns and then tested on each row. The result is the
// comma-joined indexes of the matching rows, empty when none match.
QString matching(const QString &filter)
{
    const auto c = cols();
    const Result r = Result::fromRows(c, rows());
    Filter f(filter, c);
    QStringList hit;
    for (int i = 0; i < r.rowCount(); ++i)
        if (f.matches(r, i))
            hit << QString::number(i);
    return hit.join(',');
}
} // namespace

class TstFilter : public QObject {
    Q_OBJECT
private slots:
    void filter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("rows");
        QTest::newRow("prefix") << "marka like 'Це%'" << "0,1";
        QTest::newRow("prefix ignores case") << "marka like 'це%'" << "0,1";
        QTest::newRow("anywhere") << "marka like '%x%'" << "2";
        QTest::newRow("suffix") << "marka like '%кронштейн'" << "0";
        QTest::newRow("whole text") << "marka like 'Центр'" << "1";
        // "Ц%1%" matches only "Цех-1 кронштейн". "Центр" has no 1.
        QTest::newRow("inner wildcard") << "marka like 'Ц%1%'" << "0";
        // As the server's Russian sort: "ё" is "е", and no case, Cyrillic too.
        QTest::newRow("е finds ё") << "s_nom like '%елоч%'" << "2";
        QTest::newRow("Ё finds ё") << "s_nom like '%ЁЛОЧНЫЕ'" << "2";
        QTest::newRow("ё finds е") << "marka like 'цёнтр'" << "1";
        QTest::newRow("capitals find small letters") << "marka like 'ШКАФ'" << "3";
        QTest::newRow("ё with a one-letter wildcard") << "s_nom like '%_лочн%'" << "2";
        // "and" is applied first: tp_cnt>0 with an x in marka gives row 2 ("Склад x"), and the
        // "or" adds row 3 ("Мебель x").
        QTest::newRow("and binds tighter than or")
            << "tp_cnt>0 and marka like '%x%' or s_nom like '%x%'" << "2,3";
        // The parentheses make tp_cnt>0 apply to both, and row 3, where tp_cnt is 0, drops out.
        QTest::newRow("parentheses change it")
            << "tp_cnt>0 and (marka like '%x%' or s_nom like '%x%')" << "2";
        // count>0 gives rows 1, 3 and 4, and reserve>0 gives rows 2 and 3. The bare "1" in row 4
        // counts as a number too.
        QTest::newRow("numeric text columns") << "count>0 or reserve>0" << "1,2,3,4";
        QTest::newRow("integer equality") << "id_nom=5" << "0,1";
        // Rows 0 and 2 hold "0". Row 4's NULL matches nothing.
        QTest::newRow("number against text column") << "naimen=0" << "0,2";
        // "10" > 2 holds as numbers but not as text, so row 3 shows that the comparison is
        // numeric.
        QTest::newRow("number against text is numeric") << "naimen>2" << "3";
        QTest::newRow("quoted text compares as text") << "naimen='10'" << "3";
        // <> leaves out the NULL id_nom of row 4 as well as the two 5s.
        QTest::newRow("not equal") << "id_nom<>5" << "2,3";
        QTest::newRow("null never matches") << "marka like '%'" << "0,1,2,3";
        // The date is written DD.MM.YYYY: 1 February and 1 March match, and row 3's NULL date does
        // not.
        QTest::newRow("date") << "d_date>='01.02.2026'" << "1,2";
        // The doubled quote inside the literal stands for one quote, and no marka holds one.
        QTest::newRow("quote inside pattern") << "marka like '%''%'" << "";
        // A backslash takes the next sign as it stands: what a search box sends.
        QTest::newRow("escaped percent is a percent") << "marka like '%\\%%'" << "";
        QTest::newRow("escaped underscore is an underscore") << "marka like '%\\_%'" << "";
        // An escaped letter is the letter itself, so the pattern is just "Центр".
        QTest::newRow("escaped letter is the letter") << "marka like '\\Цент\\р'" << "1";
        QTest::newRow("escaped star is a star") << "marka like '%\\*%'" << "";
        // A backslash with nothing after it is accepted and matches nothing.
        QTest::newRow("lone backslash at the end") << "marka like '%\\'" << "";
        // An empty filter matches every row, the NULL row included.
        QTest::newRow("empty filter") << "" << "0,1,2,3,4";
    }
    void filter()
    {
        QFETCH(QString, filter);
        QFETCH(QString, rows);
        QCOMPARE(matching(filter), rows);
    }

    void badFiltersAreRefused_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::newRow("unknown column") << "nothing like 'a%'";
        QTest::newRow("open quote") << "marka like 'a%";
        QTest::newRow("dangling and") << "marka like 'a%' and";
        QTest::newRow("no operator") << "marka 'a'";
    }
    void badFiltersAreRefused()
    {
        QFETCH(QString, filter);
        // A bad filter is refused when it is parsed, before any row is tested.
        QVERIFY_THROWS_EXCEPTION(DbError, Filter(filter, cols()));
    }

    void sort_data()
    {
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QString>("order");
        // NULL comes first, then the collation's order. Центр comes before Цех because н sorts
        // before х.
        QTest::newRow("text ascending, null first") << "marka" << "4,2,1,0,3";
        QTest::newRow("text descending") << "marka DESC" << "3,0,1,2,4";
        // Rows 4 and 0 share 5 January, so marka decides: NULL before Цех. Row 3's NULL date comes
        // last in descending order.
        QTest::newRow("two keys") << "d_date DESC, marka ASC" << "2,1,4,0,3";
        // 10, 5.5 and 1 come first. Rows 2 and 0 both hold 0, so marka puts "Склад x" before
        // "Цех-1".
        QTest::newRow("numeric text sorts as numbers") << "count DESC, marka" << "3,1,4,2,0";
        // Rows 3 and 1 share tp_cnt 0, and s_nom puts Мебель before Прочее.
        QTest::newRow("integer") << "tp_cnt, s_nom ASC" << "3,1,0,2,4";
        // Rows 0 and 1 are both 5 and keep their order, which shows that the sort is stable.
        QTest::newRow("rows already in order keep it") << "id_nom" << "4,0,1,2,3";
        // For the tied 5s, marka puts Центр (1) before Цех (0). The NULL id of row 4 comes last in
        // descending order.
        QTest::newRow("second key only among equal first keys") << "id_nom DESC, marka" << "3,2,1,0,4";
    }
    void sort()
    {
        QFETCH(QString, sort);
        QFETCH(QString, order);
        const auto c = cols();
        const Result r = Result::fromRows(c, rows());
        // The indexes start in row order, and apply reorders them in place.
        QVector<int> idx{0, 1, 2, 3, 4};
        SortSpec(sort, c).apply(idx, r);
        QStringList got;
        for (int i : idx)
            got << QString::number(i);
        QCOMPARE(got.join(','), order);
    }

    // A long list's texts are keyed on several threads and, where they hardly
    // repeat, without looking each up: the order must still be the Russian
    // reader's, equal texts (by the collation: "лист 9" and "Лист 9") must
    // keep the order they came in, and NULL comes first.
    void longListsSortAsTheCollationOrders()
    {
        const QVector<Column> c{{"name", Kind::Text}, {"kind", Kind::Text}};
        QVector<QVector<QVariant>> data;
        const QStringList words{"Лист", "лист", "Уголок", "уголок", "Ёмкость", "Елка", "Швеллер", "Z-профиль", "ящик"};
        // Twelve thousand rows make the list long enough for the long-list sort.
        for (int i = 0; i < 12000; ++i) {
            const QString word = words[(i * 7) % words.size()];
            // Names hardly repeat; kinds repeat all the time.
            const QVariant name = i % 997 == 0 ? QVariant() : QVariant(QString("%1 %2").arg(word).arg((i * 7919) % 9000));
            data.push_back({name, QString("%1 %2").arg(word).arg(i % 13)});
        }
        const Result r = Result::fromRows(c, data);
        // The collator is the reference order: Russian, case ignored, and numbers inside texts
        // compared by value.
        QCollator collator(QLocale(QLocale::Russian, QLocale::Russia));
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        collator.setNumericMode(true);
        for (const int column : {0, 1}) {
            QVector<int> idx(r.rowCount());
            std::iota(idx.begin(), idx.end(), 0);
            SortSpec(c[column].name, c).apply(idx, r);
            for (int i = 1; i < idx.size(); ++i) {
                const bool nullA = r.isNull(idx[i - 1], column), nullB = r.isNull(idx[i], column);
                // A NULL ranks before any text, and two NULLs rank as equal.
                const int order = nullA || nullB ? (nullA == nullB ? 0 : (nullA ? -1 : 1))
                                                 : collator.compare(r.value(idx[i - 1], column).toString(),
                                                                    r.value(idx[i], column).toString());
                QVERIFY2(order <= 0, qPrintable(QString("%1: %2 before %3").arg(c[column].name)
                                                    .arg(r.value(idx[i - 1], column).toString(), r.value(idx[i], column).toString())));
                // Rows the collation holds equal must keep their original order.
                if (order == 0)
                    QVERIFY2(idx[i - 1] < idx[i], qPrintable(r.value(idx[i], column).toString()));
            }
        }
    }

    // A long list sorted again with the very same texts takes the places it
    // had; any change of its texts (a text, a NULL, the same bytes cut
    // differently into cells) sorts it afresh.
    void aListSortedAgainIsSortedByItsOwnTexts()
    {
        const QVector<Column> c{{"name", Kind::Text}};
        // Each call sorts a fresh Result built from the data it is given.
        const auto sorted = [&](const QVector<QVector<QVariant>> &data) {
            const Result r = Result::fromRows(c, data);
            QVector<int> idx(r.rowCount());
            std::iota(idx.begin(), idx.end(), 0);
            SortSpec("name", c).apply(idx, r);
            return idx;
        };
        QVector<QVector<QVariant>> data;
        // The names run from "Лист 1500" down to "Лист 1", so "Лист 1" is the last row, index
        // 1499.
        for (int i = 0; i < 1500; ++i)
            data.push_back({QString("Лист %1").arg(1500 - i)});
        // Two cells whose bytes run on: "я1" "0я" and "я10" "я" are the same bytes.
        data[10] = {QString("я1")};
        data[11] = {QString("0я")};
        const QVector<int> first = sorted(data);
        // "0я" comes first because a digit sorts before letters, then "Лист 1" by numeric order.
        QCOMPARE(first.mid(0, 2), (QVector<int>{11, 1499}));   // "0я", "Лист 1"
        QCOMPARE(first.back(), 10);                             // "я1"
        // The same texts sorted again give exactly the same order.
        QCOMPARE(sorted(data), first);

        QVector<QVector<QVariant>> changed = data;
        // "0" is shorter than "0я", so the changed row moves to the front.
        changed[700] = {QString("0")};
        QCOMPARE(sorted(changed).front(), 700);

        changed = data;
        // A NULL sorts before every text.
        changed[900] = {QVariant()};
        QCOMPARE(sorted(changed).front(), 900);

        changed = data;
        // These cells make the same run of bytes as before but are cut differently. The order must
        // follow the new cells: "я" before "я10", with "Лист 1" back in front.
        changed[10] = {QString("я10")};
        changed[11] = {QString("я")};
        const QVector<int> recut = sorted(changed);
        QCOMPARE(recut.front(), 1499);
        QCOMPARE(recut.mid(recut.size() - 2), (QVector<int>{11, 10}));   // "я" before "я10"
    }
};

QTEST_GUILESS_MAIN(TstFilter)
#include "tst_filter.moc"
