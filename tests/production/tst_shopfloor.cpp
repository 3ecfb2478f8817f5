// The shop floor through its own screens: the production journal, the work
// record with its brigade, and the material used, on a small plant of the
// test's own.  Counters, write-offs and hour cells are read back from the
// server after every step.
#include "app/forms.h"
#include "data/Unit6.h"
#include "ui/action.h"
#include "data/dataset.h"
#include "ui/grid.h"
#include "data/session.h"
#include "forms/production/Unit11.h"
#include "forms/production/Unit24.h"
#include "forms/production/Unit45.h"
#include "forms/reference/Unit5.h"
#include "tests/support/otheruser.h"
#include "tests/support/gridrows.h"
#include "tests/support/programcase.h"
#include "tests/support/plant/production.h"
#include "tests/support/shown.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

class TstShopfloor : public ProgramCase {
    Q_OBJECT
public:
    TstShopfloor()
        : ProgramCase(TestDb::Schema,
                      {// The shop writes its painting with a small letter.
                       [](const TestDb &t) { plant::bracketShop(t, {"Гибка", "покраска", "Упаковка"}); },
                       plant::issuedBracketLine})
    {
    }

private:
    QString day() const { return QString::number(QDate::currentDate().day()); }

    // Route done counts, line done and state, stock count/reserve of sheet and
    // paint, and the hour cells of today, all in one line.
    QString state() const
    {
        return t->scalar(QString(
            "select (select string_agg(trim_scale(done)::text, ',' order by orderby) from mnf_proc_tech.tp_operation "
            "where app_spec_id = 501) || ' | ' || (select trim_scale(done) || ' ' || state || ' ' || accept_stock from "
            "mnf_app.app_spec where id = 501) || ' | ' || (select string_agg(trim_scale(count) || '/' || "
            "trim_scale(reserve), ' ' order by id) from stk_stocks.stock where id in (601, 603)) || ' | ' || "
            "coalesce((select string_agg(w_id || ':' || coalesce(d%1, 0), ' ' order by w_id, smena) from "
            "accounts_dep.h_tabel where coalesce(d%1, 0) <> 0), '')").arg(day()));
    }

    int records() const { return t->scalar("select count(*) from accounts_dep.smena").toInt(); }

    // A worker picked through the personnel list.
    void pickWorker(const QString &search)
    {
        ans->onModal("Form5", drive([search] {
            Form5->Edit1->setText(search);
            Form5->Button2->click();
        }));
    }

    // "Добавить" in the journal, the work record filled in and written; the
    // brigade step runs on the saved record before the screen is left.
    void record(const QString &worker, const QString &qty, const QString &hours, const QString &defects = "0",
                std::function<void()> brigade = nullptr)
    {
        ans->onModal("Form11", drive([=, this] {
            Form11->LCB_id_doc->setKeyValue(203);
            Form11->LCB_id_docCloseUp();
            Form11->LCB_id_doc_item->setKeyValue(501);
            Form11->LCB_id_doc_itemCloseUp();
            pickWorker(worker);
            Form11->Button3->click();
            Form11->Edit3->setText(qty);
            Form11->Edit3Exit();
            Form11->Edit4->setText(defects);
            Form11->Edit6->setText(hours);
            Form11->Button1->click();
            if (brigade)
                brigade();
            Form11->Button2->click();
        }));
        Form45->Button1->click();
    }

    qint64 lastRecord() const { return t->scalar("select max(id) from accounts_dep.smena").toLongLong(); }

    void book(qint64 id, int gds, double qty)
    {
        t->exec(QString("select accounts_dep.book_material(%1, %2, %3)").arg(id).arg(gds).arg(qty));
    }

    // Records the pieces the first open operation still needs until the
    // line is made.
    void finishLine()
    {
        for (int i = 0; i < 5 && t->scalar("select state from mnf_app.app_spec where id = 501") == "2"; ++i)
            record("Иванов", t->scalar("select trim_scale(cnt - done) from mnf_proc_tech.tp_operation where "
                                       "app_spec_id = 501 and cnt > done order by orderby limit 1"), "1");
    }

protected:
    void opened() override
    {
        session().start("sys", "admin");
        Form45->FormShow();
    }
    // The refusal cases set the counters up by hand.
    bool checksInvariants() const override { return QTest::currentTestFunction() != QLatin1String("refusals"); }

private slots:
    // Bending 6 + 4, painting 10, packing 10: each record on the first open
    // operation, the line's counter starting again at every operation, the
    // sheet written off at bending and the paint at painting, the hours in
    // the worker's cell, and the line "Готово" after the last.
    void lineThroughEveryOperation()
    {
        QCOMPARE(state(), QString("0,0,0 | 0 2 0 | 100/25 10/2 | "));
        record("Петров", "6", "3");
        QCOMPARE(ans->firstError(), QString());
        QCOMPARE(state(), QString("6,0,0 | 6 2 0 | 85/10 10/2 | 11:3"));
        QCOMPARE(t->scalar("select cena || ' ' || o_id || ' ' || ok || ' ' || id_gds_use from accounts_dep.smena"),
                 QString("8.0000 311 no 201"));
        record("Петров", "4", "2");
        QCOMPARE(state(), QString("10,0,0 | 0 2 0 | 75/0 10/2 | 11:5"));
        record("Сидоров", "10", "4");
        QCOMPARE(state(), QString("10,10,0 | 0 2 0 | 75/0 8/0 | 11:5 12:4"));
        record("Козлов", "10", "1");
        QCOMPARE(state(), QString("10,10,10 | 10 3 0 | 75/0 8/0 | 11:5 12:4 13:1"));
        QCOMPARE(ans->errors().size(), 0);
        // The journal lists them with their pay.
        QCOMPARE(Form45->current_journal()->recordCount(), 4);
        QVERIFY(Form45->current_journal()->locate("fio", "Сидоров Семён"));
        QCOMPARE(Form45->current_journal()->asString("summa"), QString("65.00"));
        QCOMPARE(Form45->current_journal()->asString("s_caption_color"), QString("RAL 3005"));
        // Nothing is left to make: the product is gone from the list.
        Form11->openNew(QDate::currentDate());
        QVERIFY(Form11->app_spec->isEmpty());
        Form11->FormClose();
    }

    // Deleting a record gives back exactly what its save took, in every
    // stage of the line, including the one that finished it.
    void deleteAndEnterAgain()
    {
        record("Петров", "6", "3");
        const QString before = state();
        const QString stockLog = t->scalar("select count(*) from stk_stocks.stk_move");
        record("Петров", "4", "2");
        ans->reply(QMessageBox::Yes);
        QVERIFY(Form45->current_journal()->locate("id", lastRecord()));
        Form45->Button3->click();
        QCOMPARE(ans->errors().size(), 0);
        QCOMPARE(state(), before);
        QVERIFY(t->scalar("select count(*) from stk_stocks.stk_move").toInt() > stockLog.toInt());

        // Finish the line, then take the last record back: in production again.
        record("Петров", "4", "2");
        record("Сидоров", "10", "4");
        t->exec("update mnf_app.app_spec set accept_stock = 1, job_price = 99 where id = 501");
        const QString beforeLast = state();
        record("Козлов", "10", "1");
        t->exec("update mnf_app.app_spec set accept_stock = 1, job_price = 99 where id = 501");
        QVERIFY(Form45->current_journal()->locate("fio", "Козлов Кирилл"));
        ans->reply(QMessageBox::Yes);
        Form45->Button3->click();
        QCOMPARE(state(), QString(beforeLast).replace(" 2 1 |", " 2 0 |"));
        QCOMPARE(t->scalar("select job_price from mnf_app.app_spec where id = 501"), QString("0.0000"));
        // Entered again, the same as the first time.
        record("Козлов", "10", "1");
        QCOMPARE(state(), QString("10,10,10 | 10 3 0 | 75/0 8/0 | 11:5 12:4 13:1"));

        // "No" deletes nothing.
        ans->reply(QMessageBox::No);
        Form45->Button3->click();
        QCOMPARE(records(), 4);
    }

    // The worker and hours change; both workers' cells follow; the defects
    // the screen lets the master change are written.
    void changeOfWorker()
    {
        record("Петров", "6", "3");
        record("Петров", "2", "5");
        QVERIFY(Form45->current_journal()->locate("id", lastRecord()));
        ans->onModal("Form11", drive([this] {
            QCOMPARE(Form11->windowTitle(), QString("Изменение данных о позиции (11)"));
            QCOMPARE(Form11->Edit1->text(), QString("Петров Пётр"));
            QVERIFY(!Form11->Edit3->isEnabled());
            pickWorker("Сидоров");
            Form11->Button3->click();
            QCOMPARE(Form11->Edit1->text(), QString("Сидоров Семён"));
            Form11->Edit6->setText("4");
            Form11->Edit4->setText("1");
            Form11->Button1->click();
        }));
        Form45->Button2->click();
        QCOMPARE(ans->errors().size(), 0);
        QCOMPARE(t->scalar(QString("select w_id || ' ' || time || ' ' || brak || ' ' || trim_scale(kol_vo) from "
                                   "accounts_dep.smena where id = %1").arg(lastRecord())),
                 QString("12 4 1 2"));
        QCOMPARE(state(), QString("8,0,0 | 8 2 0 | 80/5 10/2 | 11:3 12:4"));
    }

    // Accept needs booked material; "Принять ВСЕ" accepts what it can and
    // says once which records it left and how many it accepted; accepted
    // records stay as they are.
    void acceptAndAcceptAll()
    {
        record("Петров", "3", "2");
        const qint64 first = lastRecord();
        record("Сидоров", "3", "2");
        const qint64 second = lastRecord();
        record("Козлов", "3", "2");
        book(first, 201, 7.5);
        book(lastRecord(), 201, 7.5);
        ans->messages.clear();
        Form45->Button6->click();
        // One message, naming the record left and how many went through.
        QCOMPARE(ans->errors().size(), 1);
        QVERIFY2(ans->firstError().startsWith("Не заведен расход ТМЦ: не приняты записи (1):\n— Сидоров Семён, "),
                 qPrintable(ans->firstError()));
        QVERIFY2(ans->firstError().endsWith("\n\nПринято записей: 2 из 3."), qPrintable(ans->firstError()));
        QCOMPARE(t->scalar("select string_agg(id || ok, ',' order by id) from accounts_dep.smena"),
                 QString("%1ok,%2no,%3ok").arg(first).arg(second).arg(lastRecord()));
        // "Принять" on the one without: the message again, nothing accepted.
        QVERIFY(Form45->current_journal()->locate("id", second));
        ans->messages.clear();
        Form45->Button5->click();
        QCOMPARE(ans->firstError(), QString("Не заведен расход ТМЦ!"));
        book(second, 201, 7.5);
        Form45->Button5->click();
        QCOMPARE(t->scalar(QString("select ok from accounts_dep.smena where id = %1").arg(second)), QString("ok"));

        // Accepted: neither changed nor deleted, on the screen or the server.
        const QString before = state();
        ans->messages.clear();
        ans->shown.clear();
        Form45->Button3->click();
        Form45->Button2->click();
        QVERIFY(ans->messages.isEmpty());
        QVERIFY(ans->shown.isEmpty() || !ans->shown.contains("Form11"));
        QVERIFY_THROWS_EXCEPTION(std::exception, t->exec(QString("select accounts_dep.delete_work(%1)").arg(first)));
        QCOMPARE(state(), before);
        // The journal colours the flag: accepted green, the rest red, both bold.
        DatasetModel *model = Form45->DBGrid2->gridModel();
        int okColumn = 0;
        while (model->fieldAt(okColumn) != "ok")
            ++okColumn;
        const QModelIndex cell = model->index(0, okColumn);
        QCOMPARE(model->data(cell).toString().trimmed(), QString("ok"));
        QCOMPARE(model->data(cell, Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 128, 0));
        QVERIFY(model->data(cell, Qt::FontRole).value<QFont>().bold());
    }

    // A brigade of three shares the record: equal pieces, the record's hours
    // each, the material written off shared; a member is listed once and the
    // record's own worker not at all, and "Добавить" says why.
    void brigadeOfThree()
    {
        record("Петров", "9", "6", "0", [this] {
            QVERIFY(Form11->DBGrid2->isEnabled());
            QVERIFY(!Form11->GroupBox1->isEnabled());
            QStringList told;
            for (const char *who : {"Сидоров", "Козлов", "Сидоров", "Петров"}) {
                const qsizetype before = ans->messages.size();
                pickWorker(who);
                Form11->Button7->click();
                QStringList now;
                for (qsizetype i = before; i < ans->messages.size(); ++i)
                    now << ans->messages[i].caption + ": " + ans->messages[i].text;
                told << now.join(" / ");
            }
            QCOMPARE(told, (QStringList{"", "", "Внимание: «Сидоров Семён» уже в списке бригады.",
                                        "Внимание: «Петров Пётр» — работник этой записи: в бригаду он входит и так."}));
            QCOMPARE(Form11->fio_smena_gds->recordCount(), 2);
            Form11->Button9->click();
        });
        QCOMPARE(ans->errors().size(), 0);
        QCOMPARE(t->scalar("select string_agg(w_id || ':' || trim_scale(kol_vo) || ':' || time, ' ' order by w_id) "
                           "from accounts_dep.smena"),
                 QString("11:3:6 12:3:6 13:3:6"));
        QCOMPARE(t->scalar("select trim_scale(sum(cnt)) || ' ' || count(*) from accounts_dep.smena_write_off"),
                 QString("22.5 3"));
        QCOMPARE(state(), QString("9,0,0 | 9 2 0 | 77.5/2.5 10/2 | 11:6 12:6 13:6"));
        QCOMPARE(t->scalar("select count(*) from accounts_dep.person_temp"), QString("0"));
        // One member's share deleted: exactly his part comes back.
        QVERIFY(Form45->current_journal()->locate("fio", "Козлов Кирилл"));
        ans->reply(QMessageBox::Yes);
        Form45->Button3->click();
        QCOMPARE(state(), QString("6,0,0 | 6 2 0 | 85/10 10/2 | 11:6 12:6"));

        // "Выход" without "Сохранить" drops the list and divides nothing.
        record("Петров", "1", "1", "0", [this] {
            pickWorker("Иванов");
            Form11->Button7->click();
            QCOMPARE(Form11->fio_smena_gds->recordCount(), 1);
        });
        QCOMPARE(t->scalar("select count(*) from accounts_dep.person_temp"), QString("0"));
        QCOMPARE(records(), 3);
    }

    // A record divided among a brigade: the shares add up to the record, no
    // share has more defects than pieces, and everyone is paid for the same
    // good pieces (rate 8 at bending).
    void brigadeDivision_data()
    {
        QTest::addColumn<QString>("pieces");
        QTest::addColumn<int>("defects");
        QTest::addColumn<int>("members");
        QTest::addColumn<QString>("shares"); // worker:pieces:defects, by worker
        QTest::newRow("4 with 3 defects among 4") << "4" << 3 << 4 << "11:0.25:0 12:1.25:1 13:1.25:1 14:1.25:1";
        QTest::newRow("10 with 2 among 3") << "10" << 2 << 3 << "11:2.666666:0 12:3.666667:1 13:3.666667:1";
        QTest::newRow("5 all defective among 2") << "5" << 5 << 2 << "11:2:2 12:3:3";
        QTest::newRow("9 without defects among 3") << "9" << 0 << 3 << "11:3:0 12:3:0 13:3:0";
        QTest::newRow("7 with 6 among 4") << "7" << 6 << 4 << "11:1.25:1 12:2.25:2 13:2.25:2 14:1.25:1";
        QTest::newRow("2.5 with 1 among 2") << "2.5" << 1 << 2 << "11:0.75:0 12:1.75:1";
    }
    void brigadeDivision()
    {
        QFETCH(QString, pieces);
        QFETCH(int, defects);
        QFETCH(int, members);
        QFETCH(QString, shares);
        const qint64 id = t->scalar(QString("select accounts_dep.save_work(501, 11, current_date, 1, %1, %2, 4, false)")
                                        .arg(pieces).arg(defects)).toLongLong();
        for (int w = 12; w < 11 + members; ++w)
            t->exec(QString("insert into accounts_dep.person_temp(id_smena, id_person) values (%1, %2)").arg(id).arg(w));
        t->exec(QString("select accounts_dep.divide_between_person(%1)").arg(id));
        QCOMPARE(t->scalar("select string_agg(w_id || ':' || trim_scale(kol_vo) || ':' || brak, ' ' order by w_id) "
                           "from accounts_dep.smena"),
                 shares);
        QCOMPARE(t->scalar("select trim_scale(sum(kol_vo)) || ' ' || sum(brak) || ' ' || "
                           "bool_and(brak <= kol_vo) || ' ' || trim_scale(sum((kol_vo - brak) * cena)) "
                           "from accounts_dep.smena"),
                 QString("%1 %2 true %3").arg(pieces).arg(defects)
                     .arg(QString::number((pieces.toDouble() - defects) * 8, 'g', 10)));
    }

    // A member that cannot be written to the brigade list: the brigade's own
    // message, the server's words as its detail, and nothing listed.
    void brigadeMemberNotWritten()
    {
        record("Петров", "2", "1", "0", [this] {
            pickWorker("Сидоров");
            zdb::testing::failStatement(1);
            Form11->Button7->click();
            zdb::testing::failStatement(0);
            QCOMPARE(Form11->fio_smena_gds->recordCount(), 0);
        });
        QCOMPARE(ans->errors().size(), 1);
        QCOMPARE(ans->errors().first().text, QString("Невозможно сохранить данные в БД!"));
        QVERIFY2(ans->errors().first().detail.contains(zdb::testing::seamFailureText()),
                 qPrintable(ans->errors().first().detail));
        QCOMPARE(t->scalar("select count(*) from accounts_dep.person_temp"), QString("0"));
    }

    // Two masters book material against two records of one line at once:
    // the batch issued to the line is booked once, not once per master.
    void bookingTheBatchTwice()
    {
        // The store holds just the line's 25 kg of sheet; bending takes them
        // off, painting books against the same batch.
        t->exec("update stk_stocks.stock set count = 25 where id = 601");
        const qint64 bending = t->scalar("select accounts_dep.save_work(501, 11, current_date, 1, 10, 0, 4, false)")
                                   .toLongLong();
        const qint64 painting = t->scalar("select accounts_dep.save_work(501, 12, current_date, 1, 10, 0, 4, false)")
                                    .toLongLong();
        QString refused;
        {
            OtherUser other(t->connectionString(),
                            QString("select accounts_dep.book_material(%1, 201, 20)").arg(bending), 800);
            try {
                t->exec(QString("select accounts_dep.book_material(%1, 201, 20)").arg(painting));
            } catch (const std::exception &e) {
                refused = QString::fromUtf8(e.what());
            }
            QCOMPARE(other.finish(), QString());
        }
        QVERIFY2(refused.contains("Расход ТМЦ не может быть больше партии! Доступно: 5."), qPrintable(refused));
        QCOMPARE(t->scalar("select trim_scale(sum(f_qty_use)::numeric) from accounts_dep.smena_gds_use"), QString("20"));
    }

    // Material used: the proposal, the norm and the batch.
    void materialUse_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("material");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("replies");
        QTest::addColumn<QString>("messages");
        QTest::addColumn<QString>("booked");
        const int Y = QMessageBox::Yes, N = QMessageBox::No;
        const QString norm = "Запрос: Расход ТМЦ не может быть больше остатка по партии! Расходовать весь остаток по партии?";
        const QString batch = "Запрос: Расход ТМЦ не может быть больше партии! Расходовать весь остаток по партии?";
        // A record of 4 pieces: 10 kg of sheet by norm (the product's mass, no operation gives one).
        QTest::newRow("the norm proposed and booked") << "" << 201 << "10" << "10" << QList<int>{} << "" << "10";
        QTest::newRow("norm 10, 4 booked, 8 typed, yes: 6 more") << "book 4" << 201 << "6" << "8" << QList<int>{Y}
            << norm << "4,6";
        QTest::newRow("beyond the norm, no") << "" << 201 << "10" << "12" << QList<int>{N} << norm << "";
        QTest::newRow("0 typed") << "" << 201 << "10" << "0" << QList<int>{} << "Ошибка: Расход ТМЦ не может быть 0!"
            << "";
        QTest::newRow("free 3 and issued 2 of 10, yes: 5") << "batch" << 201 << "10" << "7" << QList<int>{Y} << batch
            << "5";
        QTest::newRow("paint by the product's colour norm") << "" << 202 << "0.8" << "0.8" << QList<int>{} << "" << "0.8";
    }
    void materialUse()
    {
        QFETCH(QString, setup);
        QFETCH(int, material);
        QFETCH(QString, proposed);
        QFETCH(QString, typed);
        QFETCH(QList<int>, replies);
        QFETCH(QString, messages);
        QFETCH(QString, booked);
        record("Петров", "4", "2");
        const qint64 id = lastRecord();
        if (setup == "book 4")
            book(id, 201, 4);
        if (setup == "batch")
            t->exec("update stk_stocks.stock set count = reserve + 3 where id = 601;"
                    "update stk_stocks.spec_out set cnt_gds = 2 where id_app_spec = 501 and id_gds = 201");
        for (int r : replies)
            ans->reply(r);
        ans->messages.clear();
        ans->onModal("Form11", drive([&] {
            Form11->Button5->click();
        }));
        ans->onModal("Form24", drive([&] {
            Form24->LCB_id_gds_use->setKeyValue(material);
            Form24->LCB_id_gds_useCloseUp();
            QCOMPARE(Form24->Edit7->text(), proposed);
            QVERIFY(!Form24->DBText1->text().isEmpty());
            Form24->Edit7->setText(typed);
            Form24->Button1->click();
        }));
        QVERIFY(Form45->current_journal()->locate("id", id));
        Form45->Button2->click();
        QStringList shown;
        for (const auto &m : ans->messages)
            shown << m.caption + ": " + m.text;
        QCOMPARE(shown.join(" / "), messages);
        QCOMPARE(t->scalar(QString("select coalesce(string_agg(f_qty_use::text, ',' order by id), '') from "
                                   "accounts_dep.smena_gds_use where id_smena = %1").arg(id)),
                 booked);
    }

    // What the save refuses, each with its message and nothing written.
    // The setup is there before the screen opens, or is what another user
    // did meanwhile.  No refusal is shown while the save still holds its
    // rows: another user can lock the line while the message is up.
    void refusals_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("meanwhile");
        QTest::addColumn<QString>("worker");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("defects");
        QTest::addColumn<QString>("message");
        const QString secondLine = "insert into mnf_app.app_spec(id, id_app_doc, id_ii, id_ral, id_gds, cnt, state) "
                                   "values (502, 401, 203, 202, 201, 5, 2)";
        const QString severalLines =
            "Указано кол-во изделий больше требуемого и есть невыполненные заявки. Необходимо выполнить все заявки.";
        QTest::newRow("no worker") << "" << false << "" << "5" << "0" << "Все поля должны быть заполнены!";
        QTest::newRow("defects above the quantity") << "" << false << "Петров" << "2" << "3"
                                                    << "Брак не может быть больше кол-ва!";
        QTest::newRow("line taken out of production meanwhile")
            << "update mnf_app.app_spec set state = 1 where id = 501" << true << "Петров" << "5" << "0"
            << "Строка заявки уже не в производстве!";
        QTest::newRow("no open operation left")
            << "update mnf_proc_tech.tp_operation set done = cnt where app_spec_id = 501" << true << "Петров" << "5"
            << "0" << "Нет операций!";
        QTest::newRow("stock row of the material gone")
            << "delete from stk_stocks.stock where id = 601" << true << "Петров" << "5" << "0"
            << "Материал строки заявки не найден на складе: «Лист 2 мм»!";
        QTest::newRow("several lines of the product and too many pieces") << secondLine << false << "Петров" << "11"
                                                                          << "0" << severalLines;
        QTest::newRow("another line of the product in production meanwhile, too many pieces")
            << secondLine << true << "Петров" << "11" << "0" << severalLines;
        QTest::newRow("another master took the pieces meanwhile")
            << "update mnf_proc_tech.tp_operation set done = 8 where app_spec_id = 501 and orderby = 1" << true
            << "Петров" << "5" << "0" << "Указано больше требуемого кол-ва изделий! Осталось сделать: 2.";
        // The free sheet lies in another warehouse than the line's, so the
        // screen finds enough and the server refuses.
        QTest::newRow("too little sheet in the line's warehouse for extra pieces")
            << "insert into stk_stocks.stock(id, id_stock, id_ii, id_ral, count, reserve, price) values "
               "(602, 102, 201, 0, 50, 0, 50); update stk_stocks.stock set reserve = count where id = 601"
            << false << "Петров" << "12" << "0" << "Заготовок на складе недостаточно!";
        QTest::newRow("the store holds less than the write-off")
            << "update stk_stocks.stock set count = 20 where id = 601" << true << "Петров" << "10" << "0"
            << "Недостаточно ТМЦ на складе «Склад сырья»: «Лист 2 мм» нужно 25, на складе 20.";
    }
    void refusals()
    {
        ans->answerEveryQuestion(QMessageBox::Yes);   // writing off for extra pieces is confirmed
        QFETCH(QString, setup);
        QFETCH(bool, meanwhile);
        QFETCH(QString, worker);
        QFETCH(QString, qty);
        QFETCH(QString, defects);
        QFETCH(QString, message);
        const auto stockNow = [this] {
            return t->scalar("select string_agg(count || '/' || reserve, ' ' order by id) from stk_stocks.stock");
        };
        if (!meanwhile && !setup.isEmpty())
            t->exec(setup);
        QString stock = stockNow();
        QStringList lockedWhileShown;
        ans->whileShown = [&](const ui::MessageCall &m) {
            try {
                t->exec("select 1 from mnf_app.app_spec where id = 501 for update nowait");
            } catch (const std::exception &) {
                lockedWhileShown << m.text;
            }
        };
        ans->onModal("Form11", drive([&] {
            Form11->LCB_id_doc->setKeyValue(203);
            Form11->LCB_id_docCloseUp();
            Form11->LCB_id_doc_item->setKeyValue(501);
            Form11->LCB_id_doc_itemCloseUp();
            if (!worker.isEmpty()) {
                pickWorker(worker);
                Form11->Button3->click();
            }
            if (meanwhile) {
                t->exec(setup);
                stock = stockNow();
            }
            Form11->Edit3->setText(qty);
            Form11->Edit4->setText(defects);
            Form11->Edit6->setText("2");
            Form11->Button1->click();
            QVERIFY(Form11->Button1->isEnabled());
        }));
        Form45->Button1->click();
        QCOMPARE(ans->firstError(), message);
        QCOMPARE(lockedWhileShown, QStringList());
        QCOMPARE(records(), 0);
        QCOMPARE(t->scalar("select count(*) from accounts_dep.h_tabel where coalesce(d" + day() + ", 0) <> 0"),
                 QString("0"));
        QCOMPARE(stockNow(), stock);
        QCOMPARE(t->scalar("select count(*) from stk_stocks.spec_out"), QString("2"));
    }

    // More pieces than the line asked for, with one line: the excess is
    // reserved and the record saved together; "no" writes nothing.
    void moreThanAsked()
    {
        ans->reply(QMessageBox::No);
        record("Петров", "12", "3");
        QCOMPARE(records(), 0);
        ans->reply(QMessageBox::Yes);
        record("Петров", "12", "3");
        QCOMPARE(ans->errors().size(), 0);
        QCOMPARE(records(), 1);
        // 5 kg more reserved and issued, then 30 written off at bending;
        // bending takes no paint, so none is reserved for the extra pieces.
        QCOMPARE(state(), QString("12,0,0 | 0 2 0 | 70/0 10/2 | 11:3"));
    }

    // Extra pieces reserve only what their operation writes off: sheet at
    // bending, paint at painting, nothing at packing; an item that is not
    // free does not stop an operation that does not take it.  The made line
    // keeps no reserve.
    void extraPiecesReserveWhatTheirOperationTakes_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("pieces");   // one record per operation, in route order
        QTest::addColumn<QString>("made");         // route, line, sheet and paint afterwards
        QTest::newRow("extra at bending: sheet only") << "" << QStringList{"12", "10", "10"}
                                                      << "12,10,10 | 10 3 0 | 70/0 8/0";
        QTest::newRow("extra at painting: paint only, no sheet free")
            << "update stk_stocks.stock set reserve = count where id = 601" << QStringList{"10", "12", "12"}
            << "10,12,12 | 12 3 0 | 75/75 7.6/0";
        QTest::newRow("extra at packing: nothing, neither sheet nor paint free")
            << "update stk_stocks.stock set reserve = count" << QStringList{"10", "10", "12"}
            << "10,10,12 | 12 3 0 | 75/75 8/8";
    }
    void extraPiecesReserveWhatTheirOperationTakes()
    {
        ans->answerEveryQuestion(QMessageBox::Yes);   // writing off for extra pieces is confirmed
        QFETCH(QString, setup);
        QFETCH(QStringList, pieces);
        QFETCH(QString, made);
        if (!setup.isEmpty())
            t->exec(setup);
        for (const QString &p : pieces)
            record("Петров", p, "1");
        QCOMPARE(ans->errors().size(), 0);
        QCOMPARE(state().section(" | ", 0, 2), made);
        QCOMPARE(t->violations(), QStringList());
    }

    // Deleting a record gives back what its save reserved for extra pieces,
    // and an extra reservation whose pieces are no longer beyond the line
    // goes too, whichever record of the operation goes; the issue lines are
    // the line's own two again.  Made afterwards, the line keeps no reserve.
    void deletingExtraPiecesGivesTheirReserveBack_data()
    {
        QTest::addColumn<QStringList>("pieces");   // one record per operation; "12/3" a brigade of three
        QTest::addColumn<QString>("deleted");      // which record, as SQL
        QTest::addColumn<QString>("after");        // route, line, sheet and paint after the delete
        QTest::newRow("the extra record itself") << QStringList{"12"} << "select max(id) from accounts_dep.smena"
                                                 << "0,0,0 | 0 2 0 | 100/25 10/2";
        QTest::newRow("a record before the extra one") << QStringList{"6", "6"}
                                                       << "select min(id) from accounts_dep.smena"
                                                       << "6,0,0 | 6 2 0 | 85/10 10/2";
        QTest::newRow("a brigade member's share of the extra record") << QStringList{"12/3"}
            << "select id from accounts_dep.smena where w_id = 13" << "8,0,0 | 8 2 0 | 80/5 10/2";
        QTest::newRow("a painter's extra record") << QStringList{"10", "12"}
                                                  << "select max(id) from accounts_dep.smena"
                                                  << "10,0,0 | 0 2 0 | 75/0 10/2";
    }
    void deletingExtraPiecesGivesTheirReserveBack()
    {
        ans->answerEveryQuestion(QMessageBox::Yes);   // writing off for extra pieces and the delete are confirmed
        QFETCH(QStringList, pieces);
        QFETCH(QString, deleted);
        QFETCH(QString, after);
        for (const QString &p : pieces) {
            if (!p.endsWith("/3")) {
                record("Петров", p, "1");
                continue;
            }
            record("Петров", p.section('/', 0, 0), "1", "0", [this] {
                for (const char *who : {"Сидоров", "Козлов"}) {
                    pickWorker(who);
                    Form11->Button7->click();
                }
                Form11->Button9->click();
            });
        }
        QCOMPARE(ans->errors().size(), 0);
        QVERIFY(Form45->current_journal()->locate("id", t->scalar(deleted).toLongLong()));
        ans->reply(QMessageBox::Yes);
        Form45->Button3->click();
        QCOMPARE(ans->errors().size(), 0);
        QCOMPARE(state().section(" | ", 0, 2), after);
        QCOMPARE(t->scalar("select count(*) from stk_stocks.spec_out where id_app_spec = 501"), QString("2"));
        finishLine();
        QCOMPARE(t->scalar("select state from mnf_app.app_spec where id = 501"), QString("3"));
        QCOMPARE(t->violations(), QStringList());
    }

    // "Сумма" is the pay of the record as the journal shows it: the good
    // pieces times the rate, again whenever "Брак" changes, for a new
    // record and for a change.
    void sumIsThePayOfGoodPieces_data()
    {
        QTest::addColumn<QString>("pieces");
        QTest::addColumn<QString>("defects");
        QTest::addColumn<QString>("sum");
        QTest::newRow("10 pieces, 2 defective") << "10" << "2" << "100";
        QTest::newRow("10 pieces, none defective") << "10" << "0" << "125";
        QTest::newRow("2.5 pieces, 1 defective") << "2.5" << "1" << "18.75";
    }
    void sumIsThePayOfGoodPieces()
    {
        QFETCH(QString, pieces);
        QFETCH(QString, defects);
        QFETCH(QString, sum);
        t->exec("update mnf_operation.operation set price = 12.5 where id = 311");
        ans->onModal("Form11", drive([&] {
            Form11->LCB_id_doc->setKeyValue(203);
            Form11->LCB_id_docCloseUp();
            Form11->LCB_id_doc_item->setKeyValue(501);
            Form11->LCB_id_doc_itemCloseUp();
            pickWorker("Петров");
            Form11->Button3->click();
            Form11->Edit3->setText(pieces);
            Form11->Edit3Exit();
            Form11->Edit4->setText(defects);
            QCOMPARE(Form11->Edit5->text(), shown(sum));
            Form11->Edit6->setText("1");
            Form11->Button1->click();
        }));
        Form45->Button1->click();
        QCOMPARE(ans->errors().size(), 0);
        QVERIFY(Form45->current_journal()->locate("id", lastRecord()));
        QCOMPARE(Form45->current_journal()->asFloat("summa"), sum.toDouble());
        ans->onModal("Form11", drive([&] {
            QCOMPARE(Form11->Edit5->text(), shown(sum));
            Form11->Edit4->setText("0");
            QCOMPARE(Form11->Edit5->text(), shown(QString::number(pieces.toDouble() * 12.5)));
        }));
        Form45->Button2->click();
    }

    // Shifts, day off, sorting and the read-only view.
    void journal()
    {
        record("Петров", "2", "1");
        record("Сидоров", "5", "1");
        Form45->RadioButton4->click();
        QCOMPARE(Form45->current_smena(), 4);
        QVERIFY(Form45->RadioButton4->font().bold());
        record("Козлов", "1", "2");
        QCOMPARE(t->scalar("select smena from accounts_dep.smena where w_id = 13"), QString("4"));
        QCOMPARE(Form45->current_journal()->recordCount(), 1);
        Form45->RadioButton1->click();
        QCOMPARE(Form45->current_journal()->recordCount(), 2);
        QCOMPARE(t->scalar("select smena || ':' || coalesce(d" + day() + ", 0) from accounts_dep.h_tabel where w_id = 13"),
                 QString("4:2"));

        // Two clicks on "Кол-во": descending, then ascending; "Часы" does
        // not sort, the rows stay.
        const QStringList ascending = shown(QStringList{"Петров Пётр | 2.00", "Сидоров Семён | 5.00"});
        Form45->TitleClick("kol_vo");
        QCOMPARE(gridrows::shown(Form45->DBGrid2, "fio", "kol_vo"), QStringList({ascending[1], ascending[0]}));
        Form45->TitleClick("kol_vo");
        QCOMPARE(gridrows::shown(Form45->DBGrid2, "fio", "kol_vo"), ascending);
        Form45->TitleClick("time");
        QCOMPARE(gridrows::shown(Form45->DBGrid2, "fio", "kol_vo"), ascending);

        // A Saturday is a day off, a Wednesday is not.
        Form45->DateT->setDate(QDate(2026, 12, 5));
        QVERIFY(Form45->CBox1->isChecked());
        QCOMPARE(Form45->current_journal()->recordCount(), 0);
        Form45->DateT->setDate(QDate(2026, 12, 9));
        QVERIFY(!Form45->CBox1->isChecked());
        Form45->DateT->setDate(QDate::currentDate());

        // Outside the accepting group a double click shows the record read-only.
        QVERIFY(Form45->current_journal()->locate("fio", "Петров Пётр"));
        ans->onModal("Form11", drive([] {
            QCOMPARE(Form11->form_mode(), 3);
            QCOMPARE(Form11->windowTitle(), QString("Просмотр данных о позиции"));
            QVERIFY(!Form11->Button1->isEnabled());
            QVERIFY(!Form11->Edit1->isEnabled());
            QCOMPARE(Form11->Edit1->text(), QString("Петров Пётр"));
            QVERIFY(Form11->LCB_id_doc_item->currentText().startsWith("Заявка № 401 от "));
            QCOMPARE(Form11->Label11->text(), QString("Кронштейн К-1 - 10 шт, цвет RAL 3005"));
        }));
        Form45->DBGrid2DblClick();
        QCOMPARE(ans->shown.last(), QString("Form11"));
    }

    // The accepting group accepts with a double click and cannot add.
    void acceptingGroup()
    {
        record("Петров", "2", "1");
        book(lastRecord(), 201, 5);
        session().start("milvena", "master");
        Form45->FormShow();
        QVERIFY(!Form45->Button1->isEnabled());
        QVERIFY(!Form45->Button3->isEnabled());
        QVERIFY(Form45->Button5->isEnabled() && Form45->Button6->isEnabled());
        QVERIFY(Form45->Button9->isVisibleTo(Form45) && !Form45->Button7->isVisibleTo(Form45));
        Form45->DBGrid2DblClick();
        QCOMPARE(t->scalar("select ok from accounts_dep.smena"), QString("ok"));
        session().start("econom", "econom");
        Form45->FormShow();
        QVERIFY(!Form45->DBGrid2->isEnabled() && !Form45->Button9->isEnabled() && !Form45->Button5->isEnabled());
    }

    // Two masters book the last pieces: the second is refused on the
    // server, after the first committed.
    void twoMastersLastPieces()
    {
        record("Петров", "4", "1");
        ans->onModal("Form11", drive([this] {
            Form11->LCB_id_doc->setKeyValue(203);
            Form11->LCB_id_docCloseUp();
            Form11->LCB_id_doc_item->setKeyValue(501);
            Form11->LCB_id_doc_itemCloseUp();
            pickWorker("Сидоров");
            Form11->Button3->click();
            Form11->Edit6->setText("2");
            QCOMPARE(Form11->Edit3->text(), QString("6"));
            OtherUser other(t->connectionString(),
                            "select accounts_dep.save_work(501, 13, current_date, 1, 6, 0, 2, false)", 800);
            Form11->Button1->click();
        }));
        Form45->Button1->click();
        QCOMPARE(ans->firstError(), QString("Операция «Гибка» уже выполнена другим пользователем! Выберите строку заново."));
        QCOMPARE(t->scalar("select string_agg(w_id::text, ',' order by id) from accounts_dep.smena"), QString("11,13"));
        QCOMPARE(state().section(" | ", 0, 2), QString("10,0,0 | 0 2 0 | 75/0 10/2"));
    }

    // Two records of one worker and day saved at once: the cell holds both.
    void oneWorkerTwoRecordsAtOnce()
    {
        OtherUser other(t->connectionString(), "select accounts_dep.save_work(501, 11, current_date, 1, 2, 0, 3, false)",
                        800);
        record("Петров", "3", "5");
        other.finish();
        QCOMPARE(ans->errors().size(), 0);
        QCOMPARE(state().section(" | ", 3), QString("11:8"));
    }

    // Delete racing accept: whichever comes second sees what the first did.
    void deleteRacingAccept()
    {
        record("Петров", "2", "1");
        const qint64 id = lastRecord();
        book(id, 201, 5);
        {
            OtherUser other(t->connectionString(), QString("select accounts_dep.smena__accept_row_hwo(%1)").arg(id), 800);
            ans->reply(QMessageBox::Yes);
            QVERIFY(Form45->current_journal()->locate("id", id));
            Form45->Button3->click();
        }
        QCOMPARE(ans->firstError(), QString("Работа уже принята! Изменение и удаление невозможны."));
        QCOMPARE(records(), 1);

        record("Сидоров", "2", "1");
        const qint64 second = lastRecord();
        book(second, 201, 5);
        QVERIFY(Form45->current_journal()->locate("id", second));
        ans->messages.clear();
        {
            OtherUser other(t->connectionString(), QString("select accounts_dep.delete_work(%1)").arg(second), 800);
            Form45->Button5->click();
        }
        QCOMPARE(ans->firstError(), QString("Запись изменена или удалена другим пользователем. Список обновлён."));
        QCOMPARE(records(), 1);
    }
};

QTEST_MAIN(TstShopfloor)
#include "tst_shopfloor.moc"
