// Hour timesheets and monthly summaries through their own screens, on a
// February of work records whose every cell and total is worked out by hand.
#include "app/forms.h"
#include "data/Unit6.h"
#include "data/dataset.h"
#include "ui/grid.h"
#include "data/session.h"
#include "ui/spreadsheet.h"
#include "forms/pay/Unit19.h"
#include "forms/pay/Unit78.h"
#include "forms/production/Unit45.h"
#include "ui/report.h"
#include "tests/support/otheruser.h"
#include "tests/support/programcase.h"
#include "tests/support/plant/pay.h"
#include "tests/support/xlsxread.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// Stale cells the rebuild must put right: wrong days, a row of nobody's
// records; and 5 hours of hourly work on the 9th, whose row it must leave alone.
const char *const Stale = R"(
update accounts_dep.h_tabel set d2 = 1, d5 = 4 where w_id = 11 and smena = 1 and month = 2 and year = 2026;
insert into accounts_dep.h_tabel(w_id, smena, month, year, i_type, d2) values (12, 2, 2, 2026, 0, 3);
select accounts_dep.save_time_work(0, '2026-02-09', 1, 901, 7777, 11, 5, 0, 0);
)";

} // namespace

class TstTimesheets : public ProgramCase {
    Q_OBJECT
public:
    TstTimesheets() : ProgramCase(TestDb::Schema, {plant::februaryWork}) {}

private:
    // A timesheet dataset's rows: name and the days with hours, then the total.
    static QString rows(zdb::Query *q)
    {
        QStringList out;
        for (int r = 0; r < q->recordCount(); ++r) {
            QStringList days;
            for (int d = 1; d <= 31; ++d) {
                const QVariant v = q->cell(r, QStringLiteral("d%1").arg(d));
                if (v.isValid() && zdb::cellInteger(v) != 0)
                    days << QStringLiteral("%1:%2").arg(d).arg(zdb::cellInteger(v));
            }
            out << zdb::cellString(q->cell(r, "fio")) + " " + days.join(',') + " =" + zdb::cellString(q->cell(r, "summ"));
        }
        return out.join(" | ");
    }

    QString cells() const
    {
        return t->scalar("select string_agg(w_id || '/' || coalesce(smena, 0) || '/' || i_type || ':' || "
                         "concat_ws(',', 'd2=' || d2, 'd3=' || d3, 'd4=' || d4, 'd5=' || d5, 'd7=' || d7, 'd9=' || d9, "
                         "'d10=' || d10, 'd28=' || d28), ' ' order by w_id, coalesce(smena, 0), i_type) from "
                         "accounts_dep.h_tabel "
                         "where month = 2 and year = 2026");
    }

protected:
    void opened() override
    {
        session().start("sys", "admin");
    }

private slots:
    // The month rebuilt from the records: every cell, the row totals with
    // empty days as 0, shift 4 kept for the summaries, time work untouched.
    void rebuildAMonth()
    {
        t->exec(Stale);
        ans->onModal("Form19", drive([this] {
            QCOMPARE(Form19->ComboBox1->currentText(), QString("Февраль"));
            QCOMPARE(Form19->ComboBox2->currentText(), QString("2026"));
            Form19->Button4->click();
            QVERIFY(!Form19->ProgressBar1->isVisible());
            QCOMPARE(Form19->ProgressBar1->maximum(), 28);
            QCOMPARE(rows(DataModule6->H_Tabel_1),
                     QString("Козлов Кирилл 4:6 =6 | Петров Пётр 2:8,28:9 =17 | Сидоров Семён 7:8 =8"));
            QCOMPARE(rows(DataModule6->H_Tabel_2), QString("Петров Пётр 2:4 =4"));
            QCOMPARE(rows(DataModule6->H_Tabel_3), QString("Сидоров Семён 10:2 =2"));

            // February: the 29th to 31st show nothing and have silver titles;
            // a Saturday is red; 9 hours bold on light green, 8 bold.
            DatasetModel *m = Form19->DBGrid1->gridModel();
            const auto column = [m](const QString &field) {
                for (int c = 0; c < m->columnCount(); ++c)
                    if (m->fieldAt(c) == field)
                        return c;
                return -1;
            };
            const QModelIndex petrov28 = m->index(1, column("d28"));
            QVERIFY(m->data(petrov28, Qt::FontRole).value<QFont>().bold());
            QCOMPARE(m->data(petrov28, Qt::BackgroundRole).value<QColor>(), QColor(192, 220, 192));
            QCOMPARE(m->headerData(column("d29"), Qt::Horizontal, Qt::ForegroundRole).value<QColor>(),
                     QColor(192, 192, 192));
            QCOMPARE(m->headerData(column("d7"), Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
            QCOMPARE(m->data(m->index(2, column("d7")), Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
            QCOMPARE(m->data(m->index(1, column("d30")), Qt::ForegroundRole).value<QBrush>().color(),
                     Form19->DBGrid1->palette().color(QPalette::Base));
        }));
        Form19->openFor(2, 2026);
        QCOMPARE(ans->firstError(), QString());
        QCOMPARE(cells(), QString("11/0/7777:d9=5 11/1/0:d2=8,d28=9 11/2/0:d2=4 11/4/0:d3=2 12/1/0:d7=8 12/3/0:d10=2 "
                                  "13/1/0:d4=6"));
        QVERIFY(!DataModule6->H_Tabel_1->isOpen());
    }

    // The summaries of the month: piece work, hourly work, both, with their
    // totals; the month and year boxes recompute them.
    void summaries()
    {
        // Hourly work at 180: 5 hours by day, 2 at night (216); 3 hours in
        // February 2025, the only timesheet of that year.
        t->exec("select accounts_dep.rebuild_month(2, 2026);"
                "select accounts_dep.save_time_work(0, '2026-02-09', 1, 901, 7777, 11, 5, 0, 0);"
                "select accounts_dep.save_time_work(0, '2026-02-09', 1, 901, 7777, 11, 2, 0, 1);"
                "select accounts_dep.save_time_work(0, '2025-02-10', 1, 901, 7777, 12, 3, 0, 0)");
        ans->onModal("Form78", drive([] {
            QCOMPARE(Form78->windowTitle(), QString("Табель сделка (27)"));
            zdb::Query *q = Form78->current_summary;
            QCOMPARE(q->recordCount(), 3);
            QVERIFY(q->locate("id", 11));
            QCOMPARE(q->asString("d2") + "/" + q->asString("d3") + "/" + q->asString("i_time") + "/"
                         + q->asString("f_price") + "/" + q->asString("average_price"),
                     QString("12/2/23/200.00/8.70"));
            QVERIFY(q->locate("id", 13));
            QCOMPARE(q->asString("fio"), QString("Козлов Кирилл"));
            QCOMPARE(Form78->l_price->text(), QString("360"));
            QCOMPARE(Form78->l_price7->text(), QString("1332"));
            QCOMPARE(Form78->l_price8->text(), QString());
            QCOMPARE(Form78->l_all_price->text(), QString("1692"));
            // Days past February are hidden, the name column widened by 20
            // for each of them; the 7th is red.
            const auto nameWidth = [] { return Form78->DBGrid1->gridModel()->columnAt(0)->width; };
            QVERIFY(!Form78->DBGrid1->gridModel()->columnVisible("d29"));
            QVERIFY(Form78->DBGrid1->gridModel()->columnVisible("d28"));
            QCOMPARE(nameWidth(), 304 + 3 * 20);
            // March has Петров's one record of the 1st; back to February.
            Form78->ComboBox1->setCurrentIndex(2);
            QCOMPARE(q->recordCount(), 1);
            QCOMPARE(q->asString("d1") + "/" + q->asString("i_time"), QString("7/7"));
            QCOMPARE(Form78->l_price->text(), QString("1"));
            QVERIFY(Form78->DBGrid1->gridModel()->columnVisible("d31"));
            QCOMPARE(nameWidth(), 304);
            Form78->ComboBox1->setCurrentIndex(1);
            QCOMPARE(q->recordCount(), 3);
            QCOMPARE(nameWidth(), 304 + 3 * 20);
            // The years are those the timesheet has; February 2025 has no piece work.
            QStringList years;
            for (int i = 0; i < Form78->cb_year->count(); ++i)
                years << Form78->cb_year->itemText(i);
            QCOMPARE(years, QStringList({"2025", "2026"}));
            QCOMPARE(Form78->cb_year->currentText(), QString("2026"));
            Form78->cb_year->setCurrentIndex(0);
            QCOMPARE(q->recordCount(), 0);
            QCOMPARE(Form78->l_price7->text(), QString("540"));
        }));
        Form78->openFor(0, 2, 2026);
        ans->onModal("Form78", drive([] {
            QCOMPARE(Form78->windowTitle(), QString("Табель хоз. работы (27)"));
            zdb::Query *q = Form78->current_summary;
            QCOMPARE(q->recordCount(), 2);
            QCOMPARE(q->asString("s_night") + " " + q->asString("d9") + " " + q->asString("f_price") + " "
                         + q->asString("average_price"),
                     QString("дн. 5 900.00 180.00"));
            QVERIFY(Form78->DBGrid1->gridModel()->columnVisible("s_night"));
            QCOMPARE(Form78->DBGrid1->gridModel()->columnAt(0)->width, 208 + 3 * 20);
        }));
        Form78->openFor(7777, 2, 2026);
        ans->onModal("Form78", drive([] {
            zdb::Query *q = Form78->current_summary;
            QVERIFY(q->locate("id", 11));
            QCOMPARE(q->asString("d2") + "/" + q->asString("d9") + "/" + q->asString("i_time") + "/"
                         + q->asString("f_price"),
                     QString("12/7/30/1532.00"));
            QVERIFY(!Form78->DBGrid1->gridModel()->columnVisible("s_night"));
        }));
        Form78->openFor(-1, 2, 2026);
        QCOMPARE(ans->shown.size(), 3);
    }

    // The journal's "Табель" menu opens them.
    void journalMenu()
    {
        Form45->FormShow();
        QVERIFY(Form45->TabelShifts->isEnabled() && Form45->TabelAll->isEnabled());
        ans->onModal("Form19", drive([] {
            QCOMPARE(Form19->month(), QDate::currentDate().month());
            QCOMPARE(Form19->year(), QDate::currentDate().year());
        }));
        Form45->TabelShifts->trigger();
        ans->onModal("Form78", drive([] { QCOMPARE(Form78->windowTitle(), QString("Общий табель (27)")); }));
        Form45->TabelAll->trigger();
        QCOMPARE(ans->shown, QStringList({"Form19", "Form78"}));
    }

    // The month's hours per person to a spreadsheet: the title, bold
    // captions, days as numbers, the row totals; the file goes to the
    // desktop's spreadsheet program.
    void exportTimesheet()
    {
        QString opened;
        TSpreadsheet::opener() = [&opened](const QString &file) {
            opened = file;
            return true;
        };
        t->exec("select accounts_dep.rebuild_month(2, 2026)");
        QString caption;
        ans->onModal("Form19", drive([&caption] {
            Form19->Button5->click();
            caption = Form19->Button5->text();
        }));
        Form19->openFor(2, 2026);
        QCOMPARE(ans->firstError(), QString());
        QCOMPARE(caption, QString("Excel (3 из 3)"));
        QVERIFY(!opened.isEmpty());
        // Workers' names and hours: readable by the user alone, in a folder of
        // the user's own, not in the shared temporary folder.
        const QFileInfo file(opened);
        QCOMPARE(file.absolutePath(), TSpreadsheet::exportFolder());
        QVERIFY(!opened.startsWith(QDir::tempPath()));
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                                | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QCOMPARE(file.permissions() & others, QFileDevice::Permissions());
        QCOMPARE(QFileInfo(file.absolutePath()).permissions() & others, QFileDevice::Permissions());
        const xlsx::Sheet s = xlsx::read(opened);
        QVERIFY(s.ok);
        QCOMPARE(s.rows, 5);
        const auto cell = [&s](const char *a) {
            const xlsx::Cell c = s.cells.value(a);
            return c.text + (c.number ? "#" : "") + (c.bold ? "*" : "");
        };
        QCOMPARE(cell("A1"), QString("Февраль 2026*"));
        QCOMPARE(cell("A2") + " " + cell("B2") + " " + cell("AF2") + " " + cell("AG2"),
                 QString("Фамилия И.О.* 1#* 31#* Итого*"));
        // Петров: 8 + 4 on the 2nd (two shifts), 2 on the 3rd, 9 on the 28th.
        QCOMPARE(cell("A4") + " " + cell("C4") + " " + cell("D4") + " " + cell("AC4") + " " + cell("E4") + " " + cell("AG4"),
                 QString("Петров Пётр 12# 2# 9# 0# 23#"));
        QCOMPARE(cell("A3") + " " + cell("AG3") + " " + cell("A5") + " " + cell("AG5"),
                 QString("Козлов Кирилл 6# Сидоров Семён 10#"));
        QVERIFY(s.widths.value(1) >= QString("Февраль 2026").size());

        // An empty month: the captions only.
        ans->onModal("Form19", drive([&caption] {
            Form19->Button5->click();
            caption = Form19->Button5->text();
        }));
        Form19->openFor(3, 2027);
        QCOMPARE(caption, QString("Excel (0 из 0)"));
        QCOMPARE(xlsx::read(opened).rows, 2);

        // A file that cannot be written, and errors of writing.
        TSpreadsheet::opener() = [](const QString &) { return false; };
        TSpreadsheet sheet;
        QCOMPARE(sheet.OpenExcel("/nonexistent-folder/timesheet.xlsx"), 1);
        sheet.WriteCell(1, 1, 1, "x");
        sheet.ShowExcel(true);
        QCOMPARE(ans->lastText(), QString("Ошибка открытия файла Microsoft Excel."));
        QCOMPARE(sheet.OpenExcel(QString()), 1);
        QCOMPARE(sheet.WriteCell(0, 1, 1, "x"), -1);
        QCOMPARE(ans->messages.last().caption, QString("Ошибочный номер листа Microsoft Excel"));
        QCOMPARE(ans->lastText(), QString("Ошибка при записи: лист 0, столбец 1, строка 1"));
        TSpreadsheet::opener() = [](const QString &) { return true; };
    }

    // A workbook no program opens: the user is told where it was written
    // and may have its folder opened (by the same way files are opened).
    void exportNobodyOpens_data()
    {
        QTest::addColumn<int>("reply");
        QTest::addColumn<bool>("folderOpens");
        QTest::addColumn<QString>("after");   // what is said after the question
        QTest::newRow("the folder opened") << int(QMessageBox::Yes) << true << "";
        QTest::newRow("the folder not wanted") << int(QMessageBox::No) << true << "";
        QTest::newRow("the folder cannot be opened either") << int(QMessageBox::Yes) << false
                                                             << "Не удалось открыть папку %1";
    }
    void exportNobodyOpens()
    {
        QFETCH(int, reply);
        QFETCH(bool, folderOpens);
        QFETCH(QString, after);
        QStringList asked;
        TSpreadsheet::opener() = [&](const QString &path) {
            asked << path;
            return QFileInfo(path).isDir() && folderOpens;
        };
        ans->reply(reply);
        TSpreadsheet sheet;
        QCOMPARE(sheet.OpenExcel(QString()), 1);
        QCOMPARE(sheet.WriteCell(1, 1, 1, "x"), 1);
        QCOMPARE(sheet.ShowExcel(true), 1);
        TSpreadsheet::opener() = [](const QString &) { return true; };
        const QString file = sheet.fileName();
        const QString folder = TSpreadsheet::exportFolder();
        // A valid workbook in the user's own exports folder.
        QCOMPARE(QFileInfo(file).absolutePath(), folder);
        QVERIFY(xlsx::read(file).ok);
        QCOMPARE(asked, reply == QMessageBox::Yes ? QStringList({file, folder}) : QStringList({file}));
        QCOMPARE(ans->messages.size(), after.isEmpty() ? 1 : 2);
        const ui::MessageCall &question = ans->messages.first();
        QVERIFY(question.buttons & QMessageBox::Yes);
        QCOMPARE(question.text, QString("Таблица записана в файл\n%1\n\nНи одна программа её не открыла. "
                                         "Открыть папку с файлом?").arg(file));
        if (!after.isEmpty())
            QCOMPARE(ans->firstError(), after.arg(folder));
    }

    // "Печать" previews the month's printed timesheet: the hours of all
    // shifts, while the screen shows one shift a page, and its title says so.
    void printTimesheet()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("timesheet.pdf");
        ans->onModal("Form15", [path](QDialog *d) { QVERIFY(qobject_cast<report::Preview *>(d)->savePdf(path)); });
        ans->onModal("Form19", drive([] {
            QVERIFY(Form19->Button2->isEnabled());
            Form19->Button2->click();
        }));
        Form19->openFor(2, 2026);
        QCOMPARE(ans->shown, QStringList({"Form19", "Form15"}));
        QCOMPARE(ans->firstError(), QString());
        QProcess text;
        text.start("pdftotext", {"-layout", path, "-"});
        QVERIFY(text.waitForFinished(30000) && text.exitCode() == 0);
        QStringList lines;
        for (const QString &l : QString::fromUtf8(text.readAllStandardOutput()).split('\n'))
            if (!l.simplified().isEmpty())
                lines << l.simplified();
        QCOMPARE(lines.value(0), QString("Данные за: Февраль 2026 г., все смены"));
        // Петров's 2nd: 8 hours of shift 1 and 4 of shift 2.
        QVERIFY2(lines.filter(QRegularExpression("^Петров Пётр 12 2 9 23$")).size() == 1, qPrintable(lines.join('\n')));
    }

    // A work record saved while the month is being rebuilt waits for the
    // rebuild and then counts; a rebuild started while a record is being
    // saved waits for it and counts it.
    void recordWhileRebuilding()
    {
        {
            OtherUser other(t->connectionString(), "select accounts_dep.rebuild_month(2, 2026)", 800);
            t->exec("insert into accounts_dep.smena(data, smena, w_id, time) values ('2026-02-02', 1, 11, 2);"
                    "select accounts_dep.put_hours(11, 0, 1, '2026-02-02')");
            QVERIFY(other.finish().isEmpty());
        }
        QCOMPARE(t->scalar("select d2 from accounts_dep.h_tabel where w_id = 11 and smena = 1 and month = 2"),
                 QString("10"));
        {
            OtherUser other(t->connectionString(),
                            QStringList{"insert into accounts_dep.smena(data, smena, w_id, time) values ('2026-02-02', 1, "
                                        "11, 1)",
                                        "select accounts_dep.put_hours(11, 0, 1, '2026-02-02')"},
                            800);
            ans->onModal("Form19", drive([] { Form19->Button4->click(); }));
            Form19->openFor(2, 2026);
            QVERIFY(other.finish().isEmpty());
        }
        QCOMPARE(ans->firstError(), QString());
        QCOMPARE(t->scalar("select d2 from accounts_dep.h_tabel where w_id = 11 and smena = 1 and month = 2"),
                 QString("11"));
    }
};

QTEST_MAIN(TstTimesheets)
#include "tst_timesheets.moc"
