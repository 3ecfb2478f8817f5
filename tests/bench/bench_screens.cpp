// Every list screen of the program on the large data set, opened the way the
// program opens it (from the menu, or from its parent list on the parent's
// largest row), against the same statements run through raw libpq in the
// same run, and through the program's own reader (the ODBC driver) with
// nothing shown, which tells the reader's part of the open from the screen's;
// and one keystroke in the screen's search box where it has one.
// One line per screen with medians and ratios; a measurement, not a test.
//
// The screen's open runs from the call that shows it to the window painted;
// its statements are the ones the snapshot datasets fetched meanwhile.  An
// empty window of the screen's size, shown and painted in the same run, is
// what a small list may take beyond its statements.  Memory is what the C
// heap holds while the screen is shown, against what libpq's results of the
// same statements hold.
//
// With BENCH_TSV set, every screen's medians are written there too, one line
// each, for scripts/bench.sh to put the one-year and the ten-year figures
// side by side.
#include "app/forms.h"
#include "data/Unit6.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "ui/listscreen.h"
#include "ui/screen.h"
#include "forms/finished/Unit50.h"
#include "forms/finished/Unit51.h"
#include "forms/finished/Unit53.h"
#include "forms/pay/Unit19.h"
#include "forms/pay/Unit76.h"
#include "forms/pay/Unit78.h"
#include "forms/production/Unit45.h"
#include "forms/production/Unit46.h"
#include "forms/production/Unit48.h"
#include "forms/production/Unit55.h"
#include "forms/reference/Unit26.h"
#include "forms/reference/Unit28.h"
#include "forms/reference/Unit3.h"
#include "forms/reference/Unit30.h"
#include "forms/reference/Unit303.h"
#include "forms/reference/Unit32.h"
#include "forms/reference/Unit33.h"
#include "forms/reference/Unit34.h"
#include "forms/reference/Unit35.h"
#include "forms/reference/Unit4.h"
#include "forms/reference/Unit5.h"
#include "forms/reference/Unit8.h"
#include "forms/sales/Unit41.h"
#include "forms/sales/Unit42.h"
#include "forms/shipping/Unit67.h"
#include "forms/shipping/Unit69.h"
#include "forms/shipping/Unit70.h"
#include "forms/supply/Unit59.h"
#include "forms/supply/Unit60.h"
#include "forms/supply/Unit62.h"
#include "forms/supply/Unit65.h"
#include "forms/warehouse/Unit36.h"
#include "forms/warehouse/Unit37.h"
#include "forms/warehouse/Unit38.h"
#include "forms/warehouse/Unit47.h"
#include "forms/warehouse/Unit74.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QTextStream>

#include "tests/bench/session.h"

#include <libpq-fe.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

PGconn *g_pg = nullptr;

// What the C heap holds: bytes in use, small and large blocks.
double heap()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd);
}

struct Raw {
    double ms = 0;
    int rows = 0;
    double memory = 0;   // the heap the results hold, all of them kept
};

// The statements through libpq, every cell read: milliseconds, rows, and
// the memory the results hold once all of them are read.
Raw viaLibpq(const QStringList &statements)
{
    QElapsedTimer t;
    const double heap0 = heap();
    t.start();
    int rows = 0;
    std::vector<PGresult *> kept;
    for (const QString &sql : statements) {
        PGresult *r = PQexec(g_pg, sql.toUtf8().constData());
        if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK)
            fprintf(stderr, "libpq: %s\n", PQresultErrorMessage(r));
        const int n = PQntuples(r), m = PQnfields(r);
        size_t bytes = 0;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < m; ++j)
                bytes += PQgetisnull(r, i, j) ? 0 : strlen(PQgetvalue(r, i, j));
        (void)bytes;
        rows += n;
        kept.push_back(r);
    }
    const double ms = t.nsecsElapsed() / 1e6;
    const double memory = heap() - heap0;
    t.restart();
    for (PGresult *r : kept)
        PQclear(r);
    return {ms + t.nsecsElapsed() / 1e6, rows, memory};
}

// The same statements read by the program's own reader through the ODBC
// driver, with nothing shown: what of the open is the driver's and the
// reader's, and what is the screen's.
double viaDriver(const QStringList &statements)
{
    QSqlDatabase db = DataModule6->ADO_DB->database();
    QElapsedTimer t;
    t.start();
    for (const QString &sql : statements)
        zdb::fetchList(db, sql);
    return t.nsecsElapsed() / 1e6;
}

// One value the server gives, for choosing the parent row a screen opens on.
QVariant scalar(const QString &sql)
{
    QSqlDatabase db = DataModule6->ADO_DB->database();
    const zdb::Result r = zdb::fetchAll(db, sql);
    return r.isEmpty() ? QVariant() : r.value(0, 0);
}

// A row of a parent list, as the parent hands it to the screen it opens.
zdb::Record rowOf(zdb::Query *list, const QString &field, const QVariant &value)
{
    list->close();
    list->open();
    if (!list->locate(field, value))
        list->first();
    const zdb::Record row = list->record();
    list->close();
    return row;
}

struct Screen {
    QString name;
    std::function<void()> prepare;   // untimed: the parent's list and row
    std::function<void()> open;      // shows the screen modally
    QString typed;                   // one keystroke in the search box (empty: none)
    QString scope = QString();       // what it shows of the years: a day, a month, a document, or all
};

struct Figures {
    std::vector<double> open, libpq, odbc, key, filter, empty, memory, memoryPq;
    int rows = 0;
    int shown = 0;
    bool searched = false;
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const BenchDb db = benchDb(argc, argv);
    const int runs = argc > 2 ? atoi(argv[2]) : 3;
    const QString only = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();

    app::createForms(true, db.odbc());
    g_pg = connectRaw(db);
    if (!g_pg) {
        return 1;
    }

    const QDate today = QDate::currentDate();
    const QDate lastMonth = QDate(today.year(), today.month(), 1).addMonths(-1);
    const QString k = QStringLiteral("к");

    // The parent rows: the largest of each kind.
    qint64 request = 0, order = 0, purchase = 0, shipment = 0, receipt = 0, product = 0, process = 0;
    QDate busyDay = today;
    auto prepareIds = [&] {
        request = scalar("select id_app_doc from mnf_app.app_spec group by 1 order by count(*) desc, 1 limit 1").toLongLong();
        order = scalar("select s.id_stock_in from stk_stocks.spec_in s join stk_stocks.stock_in i on i.id = s.id_stock_in "
                       "join cmn_department.department d on d.id = i.id_department where d.type = 0 "
                       "group by 1 order by count(*) desc, 1 limit 1").toLongLong();
        purchase = scalar("select id_purchase_doc from stk_purchase.purchase_spec group by 1 order by count(*) desc, 1 limit 1")
                       .toLongLong();
        shipment = scalar("select id_stock_out from stk_stocks.spec_out where id_stock_out > 0 "
                          "group by 1 order by count(*) desc, 1 limit 1").toLongLong();
        receipt = scalar("select s.id_stock_in from stk_stocks.spec_in s join stk_stocks.stock_in i on i.id = s.id_stock_in "
                         "join cmn_department.department d on d.id = i.id_department where d.type <> 0 "
                         "group by 1 order by count(*) desc, 1 limit 1").toLongLong();
        product = scalar("select id_ii from mnf_app.app_spec where state = 0 group by 1 order by count(*) desc, 1 limit 1")
                      .toLongLong();
        process = scalar("select id_proc_tech from mnf_operation.operation group by 1 order by count(*) desc, 1 limit 1")
                      .toLongLong();
        const QVariant day = scalar("select d_date from accounts_dep.fatigue group by 1 order by count(*) desc, 1 limit 1");
        busyDay = day.isValid() ? day.toDate() : today;
    };
    prepareIds();

    auto none = [] {};
    zdb::Record parent;   // the parent's row a screen opens on, read before the clock starts
    const std::vector<Screen> screens{
        {"3 ТМЦ", none, [] { Form3->ShowModal(); }, k},
        {"303 ТМЦ (выбор)", none, [] { Form303->pick(33); }, k},
        {"4 Техпроцессы", none, [] { Form4->ShowModal(); }, k},
        {"5 Список сотрудников", none, [] { Form5->ShowModal(); }, k},
        {"8 Операции", none, [] { Form8->ShowModal(); }, QString()},
        {"26 Должности", none, [] { Form26->ShowModal(); }, k},
        {"28 Номенклатура", none, [] { Form28->ShowModal(); }, k},
        {"30 Подразделения", none, [] { Form30->ShowModal(); }, k},
        {"32 Роли", none, [] { Form32->ShowModal(); }, k},
        {"34 Контрагенты", none, [] { Form34->ShowModal(); }, k},
        {"35 Роли (администр.)", none, [] { Form35->ShowModal(); }, QString()},
        {"33 Список операций", [&] { parent = rowOf(DataModule6->proc_tech, QStringLiteral("id"), process); },
         [&] { Form33->editProcess(parent); }, QString(), QStringLiteral("документ")},
        {"36 Склад сырья и заготовок", none, [] { Form36->Tag = 0; Form36->ShowModal(); }, QString()},
        {"37 Приходные ордера", none, [] { Form37->ShowModal(); }, QString()},
        {"38 Ведение спецификаций", [&] { parent = rowOf(DataModule6->stock_in, QStringLiteral("id"), order); },
         [&] { Form38->openOrder(parent); }, QString(), QStringLiteral("документ")},
        {"65 Заявки на закупку (в ордер)", none, [&] { Form65->takeInto(int(order)); },
         QString(), QStringLiteral("документ")},
        {"47 Потребность ТМЦ (выдача)", none, [] { Form47->ShowModal(); }, QString()},
        {"74 Движение МТР", none, [] { Form74->showLog(); }, QString()},
        {"41 Заявки в производство", none, [] { Form41->ShowModal(); }, QString()},
        {"42 Строки заявки", [&] { parent = rowOf(DataModule6->app_doc, QStringLiteral("id"), request); },
         [&] { Form42->openRequest(parent); }, QString(), QStringLiteral("документ")},
        {"46 Текущее производство", none, [] { Form46->Tag = 0; Form46->ShowModal(); }, QString()},
        {"48 Резерв ТМЦ",
         [&] {
             Form46->list()->close();
             Form46->list()->open();
             if (!Form46->list()->locate(QStringLiteral("id_ii"), product))
                 Form46->list()->first();
         },
         [] { Form46->DBGridEh1DblClick(); }, QString(), QStringLiteral("документ")},
        {"55 Заявки в производство (цех)", none, [] { Form55->ShowModal(); }, QString()},
        {"45 Производство (журнал дня)", none, [] { Form45->ShowModal(); }, QString(), QStringLiteral("день")},
        {"76 Ср.сд./хоз. работы (день)", none, [&] { Form76->openFor(busyDay); }, QString(), QStringLiteral("день")},
        {"19 Табель по времени (месяц)", none, [&] { Form19->openFor(lastMonth.month(), lastMonth.year()); },
         QString(), QStringLiteral("месяц")},
        {"78 Табель сделка (месяц)", none, [&] { Form78->openFor(0, lastMonth.month(), lastMonth.year()); },
         QString(), QStringLiteral("месяц")},
        {"78 Табель, все виды (месяц)", none, [&] { Form78->openFor(-1, lastMonth.month(), lastMonth.year()); },
         QString(), QStringLiteral("месяц")},
        {"50 Склад ГП", none, [] { Form50->Tag = 0; Form50->ShowModal(); }, QString()},
        {"51 Приход ГП", none, [] { Form51->Tag = 0; Form51->ShowModal(); }, QString()},
        {"53 Приход готовой продукции", [&] { parent = rowOf(Form51->list(), QStringLiteral("id"), receipt); },
         [&] { Form53->openReceipt(parent); }, QString(), QStringLiteral("документ")},
        {"67 Заявки на отгрузку", none, [] { Form67->Tag = TForm67::SalesMode; Form67->ShowModal(); }, QString()},
        {"69 Спецификация отгрузки",
         [&] {
             Form67->Tag = TForm67::SalesMode;
             parent = rowOf(Form67->list(), QStringLiteral("id"), shipment);
         },
         [&] { Form69->openDocument(parent, false); }, QString(), QStringLiteral("документ")},
        {"70 Отгрузки", none, [] { Form70->showAll(); }, QString()},
        {"59 Потребность ТМЦ", none, [] { Form59->Tag = 0; Form59->ShowModal(); }, QString()},
        {"60 Заявки на закупку", none, [] { Form60->Tag = 0; Form60->ShowModal(); }, QString()},
        {"62 Заявка на закупку (строки)", [&] { parent = rowOf(Form60->list(), QStringLiteral("id"), purchase); },
         [&] { Form62->openRequest(parent); }, QString(), QStringLiteral("документ")},
    };

    // Every message is answered "No" (a screen asking before it closes keeps
    // what it has); every screen shown is measured, searched and closed.
    ui::setMessageHandler([](const ui::MessageCall &) { return int(QMessageBox::No); });
    QStringList statements;
    zdb::setFetchObserver([&](const QString &sql) { statements << sql; });
    QElapsedTimer clock;
    Figures *current = nullptr;
    QString typed;
    double heapBefore = 0;
    ui::setModalHandler([&](QDialog *d) {
        QApplication::processEvents();   // laid out and painted
        current->open.push_back(clock.nsecsElapsed() / 1e6);
        current->memory.push_back(heap() - heapBefore);
        zdb::setFetchObserver(nullptr);
        {
            // An empty window of the screen's size, shown and painted.
            QDialog empty;
            empty.resize(d->size());
            QElapsedTimer t;
            t.start();
            empty.show();
            QApplication::processEvents();
            current->empty.push_back(t.nsecsElapsed() / 1e6);
            empty.hide();
        }
        current->shown = 0;
        if (auto *l = qobject_cast<TListScreen *>(d); l && l->list())
            current->shown = l->list()->recordCount();
        auto *edit = d->findChild<QLineEdit *>(QStringLiteral("Edit1"));
        if (!typed.isEmpty() && edit && edit->isVisible()) {
            QElapsedTimer t;
            t.start();
            edit->setText(typed);
            current->filter.push_back(t.nsecsElapsed() / 1e6);
            QApplication::processEvents();
            current->key.push_back(t.nsecsElapsed() / 1e6);
            current->searched = true;
            edit->clear();
        }
        return int(QDialog::Rejected);
    });

    std::vector<Figures> all(screens.size());
    const double heapStart = heap();
    double heapAfterFirst = 0;
    for (int run = 0; run < runs; ++run) {
        for (size_t i = 0; i < screens.size(); ++i) {
            const Screen &s = screens[i];
            if (!only.isEmpty() && !s.name.startsWith(only + QLatin1Char(' ')))
                continue;
            current = &all[i];
            typed = s.typed;
            s.prepare();
            statements.clear();
            zdb::setFetchObserver([&](const QString &sql) { statements << sql; });
            heapBefore = heap();
            clock.start();
            try {
                s.open();
            } catch (const std::exception &e) {
                fprintf(stderr, "%s: %s\n", qPrintable(s.name), e.what());
            }
            zdb::setFetchObserver(nullptr);
            const Raw raw = viaLibpq(statements);
            current->libpq.push_back(raw.ms);
            current->odbc.push_back(viaDriver(statements));
            current->memoryPq.push_back(raw.memory);
            current->rows = raw.rows;
            if (run == 0 && qEnvironmentVariableIsSet("BENCH_SQL"))
                for (const QString &sql : statements)
                    fprintf(stderr, "%s: %s\n", qPrintable(s.name), qPrintable(sql));
        }
        if (run == 0)
            heapAfterFirst = heap();
    }
    ui::clearModalHandler();
    ui::clearMessageHandler();

    QTextStream out(stdout);
    out << "Every list screen on " << db.name << ", " << runs << " runs (medians): its open (shown and painted), its own "
        << "statements through raw libpq\nand through the program's reader with nothing shown (\"odbc ms\"), "
        << "one keystroke in its search box (the list filtered; filtered and painted)\n";
    out << "Goal of the open: a list of more than 1000 rows at most 1.5x its statements through libpq, a smaller one\n"
        << "at most its statements plus an empty window of its size (\"empty ms\"); memory while shown at most 2x libpq's\n";
    out << QStringLiteral("  %1 %2 %3 %4 %12 %5 %6 %7 %8 %9 %10 %11\n")
               .arg(QStringLiteral("screen"), -34).arg(QStringLiteral("rows"), 7).arg(QStringLiteral("shown"), 7)
               .arg(QStringLiteral("libpq ms"), 9).arg(QStringLiteral("open ms"), 9).arg(QStringLiteral("ratio"), 6)
               .arg(QStringLiteral("empty ms"), 8).arg(QStringLiteral("goal"), 5)
               .arg(QStringLiteral("filter"), 13).arg(QStringLiteral("painted"), 13).arg(QStringLiteral("MB / libpq MB"), 16)
               .arg(QStringLiteral("odbc ms"), 8);
    QFile tsvFile(qEnvironmentVariable("BENCH_TSV"));
    QTextStream tsv(&tsvFile);
    if (!tsvFile.fileName().isEmpty() && !tsvFile.open(QIODevice::WriteOnly | QIODevice::Text))
        fprintf(stderr, "cannot write %s\n", qPrintable(tsvFile.fileName()));
    int missed = 0, measured = 0;
    double memAll = 0, memPqAll = 0;
    int worstKey = 0, worstFilter = 0, searched = 0;
    double worstRatio = 0;
    QString worstName;
    for (size_t i = 0; i < screens.size(); ++i) {
        const Figures &f = all[i];
        if (f.open.empty())
            continue;
        const double pq = median(f.libpq), open = median(f.open);
        auto keyText = [&](const std::vector<double> &v) {
            return f.searched ? QStringLiteral("%1 1/%2").arg(median(v), 5, 'f', 2).arg(open / median(v), -5, 'f', 0)
                              : QStringLiteral("-");
        };
        const double empty = median(f.empty), mem = median(f.memory), memPq = median(f.memoryPq);
        const bool met = f.rows > 1000 ? open <= 1.5 * pq : open <= pq + empty;
        ++measured;
        missed += !met;
        memAll += mem;
        memPqAll += memPq;
        const double mb = 1024.0 * 1024.0;
        out << QStringLiteral("  %1 %2 %3 %4 %12 %5 %6 %7 %8 %9 %10 %11\n")
                   .arg(screens[i].name, -34).arg(f.rows, 7).arg(f.shown, 7).arg(pq, 9, 'f', 1).arg(open, 9, 'f', 1)
                   .arg(open / pq, 5, 'f', 2).arg(empty, 8, 'f', 1).arg(met ? QStringLiteral("met") : QStringLiteral("MISS"), 5)
                   .arg(keyText(f.filter), 13).arg(keyText(f.key), 13)
                   .arg(QStringLiteral("%1 / %2").arg(mem / mb, 0, 'f', 1).arg(memPq / mb, 0, 'f', 1), 16)
                   .arg(median(f.odbc), 8, 'f', 1);
        if (tsvFile.isOpen())
            tsv << screens[i].name << '\t' << screens[i].scope << '\t' << f.rows << '\t' << f.shown << '\t'
                << QString::number(pq, 'f', 2) << '\t' << QString::number(open, 'f', 2) << '\t'
                << QString::number(empty, 'f', 2) << '\t' << QString::number(mem / mb, 'f', 2) << '\t'
                << QString::number(memPq / mb, 'f', 2) << '\n';
        if (open / pq > worstRatio) {
            worstRatio = open / pq;
            worstName = screens[i].name;
        }
        if (f.searched) {
            ++searched;
            worstKey += open / median(f.key) < 20;
            worstFilter += open / median(f.filter) < 20;
        }
    }
    out << QStringLiteral("  the highest open / libpq: %1 (%2x)\n").arg(worstName).arg(worstRatio, 0, 'f', 2);
    out << QStringLiteral("  screens whose open misses its goal: %1 of %2 (goal 0)\n").arg(missed).arg(measured);
    const double mb = 1024.0 * 1024.0;
    out << QStringLiteral("  memory while shown, all lists: %1 MB, libpq's results %2 MB (%3x; goal at most 2x); "
                          "kept after every list was opened and closed once: %4 MB\n")
               .arg(memAll / mb, 0, 'f', 1).arg(memPqAll / mb, 0, 'f', 1).arg(memAll / memPqAll, 0, 'f', 2)
               .arg((heapAfterFirst - heapStart) / mb, 0, 'f', 1);
    if (tsvFile.isOpen())
        tsv << "#memory\t" << QString::number(memAll / mb, 'f', 2) << '\t' << QString::number(memPqAll / mb, 'f', 2)
            << '\t' << QString::number((heapAfterFirst - heapStart) / mb, 'f', 2) << '\n';
    out << QStringLiteral("  P2 screens with a search box: %1; whose keystroke takes more than 1/20 of the open: "
                          "%2 filtering, %3 filtered and painted (goal 0)\n")
               .arg(searched).arg(worstFilter).arg(worstKey);
    PQfinish(g_pg);
    app::destroyForms();
    return 0;
}
