// The printed reports: every layout of the period reports and the monthly
// timesheet written to PDF through the preview window, read back as text and
// compared with figures worked out by hand; the pages of a long report; the
// older directories the reports read, kept in step with what the screens
// enter.
#include "app/forms.h"
#include "data/Unit6.h"
#include "data/dataset.h"
#include "data/session.h"
#include "forms/production/Unit45.h"
#include "forms/reports/Unit15.h"
#include "forms/reports/Unit16.h"
#include "forms/reports/Unit17.h"
#include "forms/reports/Unit18.h"
#include "forms/reports/Unit20.h"
#include "forms/reports/Unit21.h"
#include "forms/reports/Unit25.h"
#include "ui/report.h"
#include "tests/support/programcase.h"
#include "tests/support/plant/reports.h"

#include <QAction>
#include <QDateEdit>
#include "ui/spreadsheet.h"
#include "tests/support/xlsxread.h"
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// The text of a PDF as pdftotext lays it out, pages split at form feeds.
QStringList pdfPages(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The lines of a page with their spacing reduced to one blank, empty ones left out.
QStringList lines(const QString &page)
{
    QStringList out;
    for (const QString &l : page.split(QLatin1Char('\n')))
        if (!l.simplified().isEmpty())
            out << l.simplified();
    return out;
}

// Which caption each value of a line stands under: the caption whose right
// edge is nearest to the value's (the numbers are right-aligned).
QHash<QString, QString> under(const QString &captionLine, const QString &valueLine, int from)
{
    struct Word { QString text; int end; };
    const auto words = [](const QString &l, int start) {
        QList<Word> out;
        static const QRegularExpression word(QStringLiteral("\\S+"));
        auto it = word.globalMatch(l, start);
        while (it.hasNext()) {
            const auto m = it.next();
            out << Word{m.captured(), int(m.capturedEnd())};
        }
        return out;
    };
    const QList<Word> captions = words(captionLine, 0);
    QHash<QString, QString> out;
    for (const Word &v : words(valueLine, from)) {
        const Word *best = nullptr;
        for (const Word &c : captions)
            if (!best || qAbs(c.end - v.end) < qAbs(best->end - v.end))
                best = &c;
        if (best)
            out.insert(best->text, v.text);
    }
    return out;
}

} // namespace

class TstReports : public ProgramCase {
    Q_OBJECT
public:
    TstReports() : ProgramCase(TestDb::Schema, {plant::marchReports}) {}

protected:
    // The reports read rows written by hand: the work without its hours in
    // the timesheet, and timesheets without their work.
    bool checksInvariants() const override { return false; }

private:
    QTemporaryDir dir;

    // Clicks a report button of the period screen for March 2026 with the
    // kind of product chosen; the preview is saved as PDF and its pages returned.
    QStringList printed(QPushButton *button, QRadioButton *kind, const QString &layout)
    {
        const QString path = dir.filePath(layout + QStringLiteral(".pdf"));
        QFile::remove(path);
        Form18->DateTimePicker1->setDate(QDate(2026, 3, 1));
        Form18->DateTimePicker2->setDate(QDate(2026, 4, 1));
        kind->setChecked(true);
        ans->onModal(layout, [path](QDialog *d) {
            auto *preview = qobject_cast<report::Preview *>(d);
            QVERIFY(preview);
            QVERIFY(preview->savePdf(path));
        });
        button->click();
        return pdfPages(path);
    }

private slots:
    // Each report of the period screen, every line of it.  Workers are told
    // apart by their id (the namesakes stay two, Петров is found by his id and
    // not by the personnel number that equals Сидоров's id); a group of the
    // request report is one request's work on one kind.
    void periodReports_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("expected");
        const QString title = QStringLiteral(" за период с 01.03.2026 по 01.04.2026");
        QTest::newRow("workers") << "Button2" << "RadioButton1" << "Form16" << QStringList{
            "Отчет по рабочим" + title,
            "Количество Сумма",
            "Иванов Иван", "КР", "Заготовки Покраска (RAL: 3005) 4 26.000", "4 26.000", "26.00",
            "Иванов Иван", "Заготовки", "Заготовки Гибка 6 15.000", "6 15.000", "15.00",
            "Петров Пётр", "КР", "Готовая продукция Упаковка (грунт) 20 24.000", "Заготовки Гибка 8 64.000",
            "28 88.000", "88.00",
            "Итого: 129.00",
            "Страница 1 из 1"};
        QTest::newRow("workers, finished products") << "Button2" << "RadioButton2" << "Form16" << QStringList{
            "Отчет по рабочим" + title,
            "Количество Сумма",
            "Петров Пётр", "КР", "Готовая продукция Упаковка (грунт) 20 24.000", "20 24.000", "24.00",
            "Итого: 24.00",
            "Страница 1 из 1"};
        QTest::newRow("workers, blanks") << "Button2" << "RadioButton3" << "Form16" << QStringList{
            "Отчет по рабочим" + title,
            "Количество Сумма",
            "Иванов Иван", "КР", "Заготовки Покраска (RAL: 3005) 4 26.000", "4 26.000", "26.00",
            "Иванов Иван", "Заготовки", "Заготовки Гибка 6 15.000", "6 15.000", "15.00",
            "Петров Пётр", "КР", "Заготовки Гибка 8 64.000", "8 64.000", "64.00",
            "Итого: 105.00",
            "Страница 1 из 1"};
        QTest::newRow("products") << "Button1" << "RadioButton1" << "Form17" << QStringList{
            "Отчет по продукции" + title,
            "Коробки Количество",
            "Заготовки", "Заготовки Гибка 7.2 6", "7.2 6",
            "КР", "Готовая продукция Упаковка (грунт) 50 20", "Заготовки Гибка 20 8",
            "Заготовки Покраска (RAL: 3005) 10 4", "80 32",
            "Итого: 87 38",
            "Страница 1 из 1"};
        QTest::newRow("workers in detail") << "Button3" << "RadioButton1" << "Form20" << QStringList{
            "Детальный отчет по рабочим" + title,
            "Брак Количество Сумма Премия",
            "Иванов Иван", "Кронштейн К-1 Покраска 3005 Заготовки 0 4 26.00 0.00", "0 4 26.00 0.00", "Итог: 26.00",
            "Иванов Иван", "Заготовка З-1 Гибка 0 Заготовки 1 7 15.00 0.00", "1 7 15.00 0.00", "Итог: 15.00",
            "Петров Пётр", "Кронштейн К-1 Гибка 0 Заготовки 2 10 64.00 0.00",
            "Кронштейн К-1 Упаковка 1 Готовая продукция 0 20 24.00 2.40", "2 30 88.00 2.40", "Итог: 90.40",
            "Итого: 3 41 129.00",
            "Страница 1 из 1"};
        QTest::newRow("products in detail") << "Button4" << "RadioButton1" << "Form21" << QStringList{
            "Детальный отчет по продукции" + title,
            "Брак Коробки Кол-во Сумма",
            "Заготовки", "Заготовка З-1 Гибка 0 Заготовки 1 8.4 7 15.000", "1 8.40 7 15.00",
            "КР", "Кронштейн К-1 Гибка 0 Заготовки 2 25 10 64.000",
            "Кронштейн К-1 Покраска 3005 Заготовки 0 10 4 26.000",
            "Кронштейн К-1 Упаковка 1 Готовая продукция 0 50 20 24.000", "2 85.00 34 114.00",
            "Итого: 3 93.40 41 129.00",
            "Страница 1 из 1"};
        QTest::newRow("requests") << "Button5" << "RadioButton1" << "Form25" << QStringList{
            "Детальный отчет по заявкам" + title,
            "Брак Номенкл. Кол-во Сумма",
            "Заявка № 71 — Заготовки", "Заготовка З-1 Гибка 0 Заготовки 1 Заготовки 7 15.000", "1 8.40 7 15.00",
            "Заявка № 71 — КР", "Кронштейн К-1 Гибка 0 Заготовки 2 КР 10 64.000",
            "Кронштейн К-1 Упаковка 1 Готовая продукция 0 КР 20 24.000", "2 75.00 30 88.00",
            "Заявка № 72 — КР", "Кронштейн К-1 Покраска 3005 Заготовки 0 КР 4 26.000", "0 10.00 4 26.00",
            "Итого: 3 93.40 41 129.00",
            "Страница 1 из 1"};
    }
    void periodReports()
    {
        QFETCH(QString, button);
        QFETCH(QString, kind);
        QFETCH(QString, layout);
        QFETCH(QStringList, expected);
        const QStringList pages = printed(Form18->findChild<QPushButton *>(button),
                                          Form18->findChild<QRadioButton *>(kind), layout);
        QCOMPARE(ans->firstError(), QString());
        QCOMPARE(ans->shown, QStringList{layout});
        QCOMPARE(pages.size(), 1);
        QCOMPARE(lines(pages[0]), expected);
        // The dataset is closed again once the preview is closed.
        const QHash<QString, report::Report *> reports{
            {"Form16", Form16()}, {"Form17", Form17()}, {"Form20", Form20()}, {"Form21", Form21()}, {"Form25", Form25()}};
        QVERIFY(!reports.value(layout)->dataset()->isOpen());
    }

    // The product report to a spreadsheet: a row a product, kind and colour,
    // the mass as it is and the good quantity as numbers, under plain
    // captions; the button's caption counts the rows.
    void productExport()
    {
        t->exec("update cmn_inventory_items.inventory_items set massa = 1.2345 where id = 42");
        QString opened;
        TSpreadsheet::opener() = [&opened](const QString &file) {
            opened = file;
            return true;
        };
        Form18->DateTimePicker1->setDate(QDate(2026, 3, 1));
        Form18->DateTimePicker2->setDate(QDate(2026, 4, 1));
        Form18->RadioButton1->setChecked(true);
        Form18->Button6->click();
        QCOMPARE(ans->firstError(), QString());
        QCOMPARE(Form18->Button6->text(), QString("Excel (4 из 4)"));
        xlsx::Sheet s = xlsx::read(opened);
        QCOMPARE(s.rows, 5);
        QCOMPARE(s.cells.value("A1").text + "|" + s.cells.value("E1").text, QString("Наименование|Кол-во"));
        QVERIFY(!s.cells.value("A1").bold && !s.cells.value("E1").bold && !s.cells.value("A2").bold);
        QStringList rows;
        for (int r = 2; r <= 5; ++r) {
            const auto c = [&](char col) { return s.cells.value(QString(QChar(col)) + QString::number(r)); };
            rows << c('A').text + " " + c('B').text + " " + c('C').text + " " + c('D').text + (c('D').number ? "#" : "")
                        + " " + c('E').text + (c('E').number ? "#" : "");
        }
        rows.sort();
        QCOMPARE(rows, (QStringList{"Заготовки Гибка Заготовки 7.407# 6#", "КР Гибка Заготовки 20# 8#",
                                    "КР Покраска (цвет: 3005) Заготовки 10# 4#",
                                    "КР Упаковка (грунт) Готовая продукция 50# 20#"}));
        // Only blanks; then a period without work: the captions alone.
        Form18->RadioButton3->setChecked(true);
        Form18->Button6->click();
        QCOMPARE(Form18->Button6->text(), QString("Excel (3 из 3)"));
        Form18->DateTimePicker1->setDate(QDate(2027, 3, 1));
        Form18->DateTimePicker2->setDate(QDate(2027, 4, 1));
        Form18->Button6->click();
        QCOMPARE(Form18->Button6->text(), QString("Excel (0 из 0)"));
        QCOMPARE(xlsx::read(opened).rows, 1);
        TSpreadsheet::opener() = [](const QString &) { return true; };
    }

    // The monthly timesheet: per worker (by id) the hours of each day summed
    // over the shifts and kinds, an empty day counting as none in the total.
    void monthlyTimesheet()
    {
        t->exec("insert into accounts_dep.h_tabel(w_id, smena, month, year, i_type, d1, d2, d31) values "
                "(21, 1, 3, 2026, 0, 8, 8, null), (21, 4, 3, 2026, 0, 2, null, null), "
                "(22, 1, 3, 2026, 0, null, null, 4), (7, 1, 2, 2026, 0, 9, null, null)");
        t->exec("insert into accounts_dep.h_tabel(w_id, month, year, i_type, i_night, d3) values (23, 3, 2026, 7777, 0, 3)");
        const QString path = dir.filePath("timesheet.pdf");
        ans->onModal("Form15", [path](QDialog *d) { QVERIFY(qobject_cast<report::Preview *>(d)->savePdf(path)); });
        TForm15 *f = Form15();
        QCOMPARE(Form15(), f);   // one layout, made once
        f->H_Tabel->setParam("mnth", 3);
        f->H_Tabel->setParam("yea", 2026);
        f->setTitle(QStringLiteral("Март 2026 г."));
        f->preview();
        QVERIFY(!f->H_Tabel->isOpen());
        const QStringList pages = pdfPages(path);
        QCOMPARE(pages.size(), 1);
        const QStringList text = lines(pages[0]);
        // The hours of all shifts together, and the title says so.
        QCOMPARE(text.value(0), QString("Данные за: Март 2026 г., все смены"));
        QStringList days;
        for (int d = 1; d <= 31; ++d)
            days << QString::number(d);
        QCOMPARE(text.value(1), days.join(' ') + " Итого");
        QCOMPARE(text.mid(2), (QStringList{"Иванов Иван 4 4", "Иванов Иван 3 3", "Петров Пётр 10 8 18",
                                           "Страница 1 из 1"}));
        // Each value under its day.
        const QStringList raw = pages[0].split('\n');
        const auto row = [&](const QString &start, int nth) {
            for (const QString &l : raw)
                if (l.trimmed().startsWith(start) && nth-- == 0)
                    return l;
            return QString();
        };
        const QString captions = row("1 ", 0);
        const auto cells = [&](const QString &who, int nth) {
            const QString l = row(who, nth);
            return under(captions, l, int(l.indexOf(who) + who.size()));
        };
        QCOMPARE(cells("Петров Пётр", 0), (QHash<QString, QString>{{"1", "10"}, {"2", "8"}, {"Итого", "18"}}));
        QCOMPARE(cells("Иванов Иван", 0), (QHash<QString, QString>{{"31", "4"}, {"Итого", "4"}}));
        QCOMPARE(cells("Иванов Иван", 1), (QHash<QString, QString>{{"3", "3"}, {"Итого", "3"}}));
    }

    // A long report: the column captions on every page, each page numbered
    // of the whole, group sums starting again per group, the grand total at
    // the end.
    void longReportPages()
    {
        zdb::Query q;
        q.setSql("select g as n, (g - 1) / 10 as grp, 'Строка ' || g as name, g * 1.5 as amount "
                 "from generate_series(1, 80) g order by g");
        q.open();
        report::Layout l;
        l.name = "Long";
        l.title = "Проба";
        l.columns = {{"name", "Наименование", 60}, {"amount", "Сумма", 30, Qt::AlignRight, "#0.00"}};
        l.groups = {{{"grp"}, [](const zdb::Query &q) { return "Группа " + q.asString("grp"); },
                     {QString(), {{"amount", "#0.00"}}}}};
        l.total = {"Итого:", {{"amount", "#0.00"}}};
        const QString path = dir.filePath("long.pdf");
        QVERIFY(report::writePdf(l, q, path));
        const QStringList pages = pdfPages(path);
        QCOMPARE(pages.size(), 2);
        QStringList all;
        for (int p = 0; p < pages.size(); ++p) {
            const QStringList text = lines(pages[p]);
            QCOMPARE(text.value(p == 0 ? 1 : 0), QString("Наименование Сумма"));
            QCOMPARE(text.last(), QString("Страница %1 из 2").arg(p + 1));
            all << text;
        }
        QCOMPARE(all.first(), QString("Проба"));
        // Group k holds 10k+1 … 10k+10: (100k + 55) x 1.5.
        for (int k = 0; k < 8; ++k) {
            const int at = all.indexOf(QString("Группа %1").arg(k));
            QVERIFY2(at >= 0, qPrintable(QString::number(k)));
            int footer = at + 1;
            while (footer < all.size() && all[footer].startsWith("Строка"))
                ++footer;
            // A group split by the page break goes on after the captions.
            if (all[footer].startsWith("Страница")) {
                footer += 2;
                while (all[footer].startsWith("Строка"))
                    ++footer;
            }
            QCOMPARE(all[footer], QString::number(150 * k + 82.5, 'f', 2));
        }
        QVERIFY(all.contains("Строка 80 120.00"));
        QCOMPARE(all[all.size() - 2], QString("Итого: 4860.00"));
    }

    // Masks round half away from zero; numbers without one lose their
    // trailing zeros; sums are exact.
    void amounts_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two decimals") << QVariant("2.5") << "#0.00" << "2.50";
        QTest::newRow("half up") << QVariant("0.125") << "#0.00" << "0.13";
        QTest::newRow("half away from zero") << QVariant("-0.125") << "#0.00" << "-0.13";
        QTest::newRow("whole") << QVariant("87.2") << "#0" << "87";
        QTest::newRow("whole half") << QVariant("0.5") << "#0" << "1";
        QTest::newRow("integer with decimals") << QVariant(qint64(7)) << "#0.000" << "7.000";
        QTest::newRow("trailing zeros") << QVariant("10.000000") << "" << "10";
        QTest::newRow("fraction kept") << QVariant("7.200000") << "" << "7.2";
        QTest::newRow("negative zero") << QVariant("-0.001") << "#0.00" << "0.00";
    }
    void amounts()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, mask);
        QFETCH(QString, expected);
        QCOMPARE(report::format(value, value.typeId() == QMetaType::LongLong ? zdb::Kind::Integer : zdb::Kind::Numeric,
                                mask),
                 expected);
        // A tenth added ten thousand times is exactly a thousand.
        report::Amount a;
        for (int i = 0; i < 10000; ++i)
            a += report::Amount::of(QVariant("0.1"));
        QCOMPARE(a.text(2), QString("1000.00"));
    }

    // "Отчеты" → "Сводные отчеты" of the journal opens the period screen on
    // last month; the spreadsheet button is there but not yet usable.
    void journalOpensTheReports()
    {
        session().start("sys", "admin");
        Form45->FormShow();
        QDate from, to;
        ans->onModal("Form18", [&](QDialog *) {
            from = Form18->DateTimePicker1->date();
            to = Form18->DateTimePicker2->date();
            QVERIFY(Form18->Button6->isVisible());
            QVERIFY(Form18->Button6->isEnabled());
            QCOMPARE(Form18->Button6->text(), QString("Excel (0 из 0)"));
        });
        QVERIFY(Form45->Reports->isEnabled());
        Form45->Reports->trigger();
        Form45->FormClose();
        QCOMPARE(ans->shown, QStringList{"Form18"});
        const QDate today = QDate::currentDate();
        QCOMPARE(to, QDate(today.year(), today.month(), 1));
        QCOMPARE(from, to.addMonths(-1));
        QCOMPARE(from.day(), 1);
    }

    // A query the server refuses: its message, and no preview.
    void refusedQueryShowsNoPreview()
    {
        t->exec("alter table accounts_dep.vid_oper rename to vid_oper_gone");
        printed(Form18->Button3, Form18->RadioButton1, "Form20");
        QVERIFY(ans->firstError().contains("vid_oper"));
        QVERIFY(ans->shown.isEmpty());
        ans->drop("Form20");
    }

    // What the screens enter appears in the older directories under the same
    // ids, and follows when it is changed or deleted.
    void olderDirectoriesFollow()
    {
        const auto one = [this](const QString &sql) { return t->scalar(sql); };
        // Personnel.
        t->exec("INSERT INTO cmn_contractor.person (s_caption, s_second_name, s_first_name, s_third_name, id_staffpos, "
                "id_department, id_role)VALUES('Орлова Анна Ивановна', 'Орлова', 'Анна', 'Ивановна', 0, 0, 0)");
        const QString person = one("select id from cmn_contractor.person where s_second_name = 'Орлова'");
        QCOMPARE(one("select fio from accounts_dep.person where id = " + person), QString("Орлова Анна Ивановна"));
        t->exec("update cmn_contractor.person set s_caption = 'Орлова Анна' where id = " + person);
        QCOMPARE(one("select fio from accounts_dep.person where id = " + person), QString("Орлова Анна"));
        t->exec("delete from cmn_contractor.person where id = " + person);
        QCOMPARE(one("select count(*) from accounts_dep.person where id = " + person), QString("0"));

        // A kind is a class of level 2; an item carries its kind and class.
        t->exec("insert into cmn_inventory_items.nomenclature(s_caption, id_department)VALUES('Стойки' ,0)");
        const QString kind = one("select id from cmn_inventory_items.nomenclature where s_caption = 'Стойки'");
        const QString cls = one("select id from cmn_classifier.item where id_level = 2 and s_caption = 'Стойки'");
        QVERIFY(!cls.isEmpty());
        t->exec("insert into cmn_inventory_items.inventory_items(marka, id_nom, massa,id_type, width, thick, ral, id_msm, "
                "ral_cons,massa_kg)VALUES('Стойка С-2' , " + kind + ", 3.5, 1, 0, 0, false::t_boolean, 4, 0, 3.5)");
        const QString item = one("select id from cmn_inventory_items.inventory_items where marka = 'Стойка С-2'");
        QCOMPARE(one("select marka || '|' || nom || '|' || trim_scale(massa) from accounts_dep.inventory_items where id = " + item),
                 QString("Стойка С-2|Стойки|3.5"));
        QCOMPARE(one("select id_class_item || '|' || marka || '|' || nom from accounts_dep.izdel where id = " + item),
                 cls + "|Стойка С-2|Стойки");
        t->exec("UPDATE cmn_inventory_items.inventory_items SET marka='Стойка С-3', massa=4, id_nom=31 where id=" + item);
        QCOMPARE(one("select marka || '|' || nom || '|' || trim_scale(massa) from accounts_dep.inventory_items where id = " + item),
                 QString("Стойка С-3|КР|4"));
        QCOMPARE(one("select id_class_item from accounts_dep.izdel where id = " + item),
                 one("select id from cmn_classifier.item where id_nom = 31"));
        t->exec("UPDATE cmn_inventory_items.nomenclature SET s_caption='Крепёж', nom='' where id=31");
        QCOMPARE(one("select nom from accounts_dep.inventory_items where id = " + item), QString("Крепёж"));
        QCOMPARE(one("select s_caption from cmn_classifier.item where id_nom = 31"), QString("Крепёж"));
        t->exec("delete from cmn_inventory_items.inventory_items where id = " + item);
        QCOMPARE(one("select count(*) from accounts_dep.inventory_items where id = " + item), QString("0"));
        QCOMPARE(one("select count(*) from accounts_dep.izdel where id = " + item), QString("0"));

        // Kinds of work and operations.
        t->exec("insert into mnf_operation.operation_type(s_caption, s_description)VALUES('Сварка', '')");
        const QString type = one("select id from mnf_operation.operation_type where s_caption = 'Сварка'");
        QCOMPARE(one("select trim(vid) from accounts_dep.vid_oper where id = " + type), QString("Сварка"));
        t->exec("INSERT INTO mnf_operation.operation(id_type, id_state, price, id_inventory_items, id_proc_tech, orderby)"
                "VALUES(" + type + ",0 ,12.75, 41, 51, 4)");
        const QString op = one("select id from mnf_operation.operation where price = 12.75");
        QCOMPARE(one("select vid || '|' || naimen || '|' || i_id || '|' || trim_scale(cena) from accounts_dep.oper where id = " + op),
                 type + "|0|41|12.75");
        t->exec("update mnf_operation.operation set id_state = 1, price = 13 where id = " + op);
        QCOMPARE(one("select naimen || '|' || trim_scale(cena) from accounts_dep.oper where id = " + op), QString("1|13"));
        t->exec("delete from mnf_operation.operation where id = " + op);
        t->exec("delete from mnf_operation.operation_type where id = " + type);
        QCOMPARE(one("select count(*) from accounts_dep.oper where id = " + op), QString("0"));
        QCOMPARE(one("select count(*) from accounts_dep.vid_oper where id = " + type), QString("0"));

        // Requests are the documents of their work records; clearing the
        // requests clears the documents.
        t->exec("insert into mnf_app.app_doc(id_jur_person, id_person, d_mnf, d_out) values(0, 0, '2026-03-02', '2026-03-05')");
        const QString doc = one("select id from mnf_app.app_doc where d_mnf = '2026-03-02'");
        QCOMPARE(one("select s_number from mnf_doc.doc where id = " + doc), doc);
        t->exec("select truncate_tables('mnf_app')");
        QCOMPARE(one("select count(*) from mnf_doc.doc"), QString("0"));
    }

    // The kinds of time work keep 7777 and 7778: the sequences of kinds of
    // work and of operations step over them, given or not.
    void timeWorkIdsAreNeverTaken()
    {
        t->exec("select setval('mnf_operation.operation_type_id_seq', 7776)");
        t->exec("select setval('mnf_operation.operation_id_seq', 7775)");
        t->exec("insert into mnf_operation.operation_type(s_caption) values ('Резка'), ('Сборка')");
        t->exec("insert into mnf_operation.operation_type(id, s_caption) values (7778, 'Шлифовка')");
        QCOMPARE(t->scalar("select string_agg(id || ':' || s_caption, ',' order by id) from mnf_operation.operation_type "
                           "where id > 7000"),
                 QString("7779:Резка,7780:Сборка,7781:Шлифовка"));
        t->exec("insert into mnf_operation.operation(id_proc_tech, id_type, price) values (51, 1, 1), (51, 1, 2), (51, 1, 3)");
        QCOMPARE(t->scalar("select string_agg(id::text, ',' order by id) from mnf_operation.operation where id > 7000"),
                 QString("7776,7779,7780"));
        QCOMPARE(t->scalar("select string_agg(id || ':' || trim(vid), ',' order by id) from accounts_dep.vid_oper "
                           "where id in (7777, 7778)"),
                 QString("7777:Табель хоз. работы,7778:Табель ср. сдельная"));
        QCOMPARE(t->scalar("select string_agg(id || ':' || vid || ':' || i_id, ',' order by id) from accounts_dep.oper "
                           "where id in (7777, 7778)"),
                 QString("7777:7777:7777,7778:7778:7778"));
    }
};

QTEST_MAIN(TstReports)
#include "tst_reports.moc"
