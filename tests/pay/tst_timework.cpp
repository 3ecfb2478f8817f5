// Time work through its own screens: the day's list, the entry screen with
// its person and class pickers, deletion and the month's average piece
// rates, on a small plant of the test's own.  Prices and the hour cells of
// the timesheet are read back from the server after every step.
#include "app/forms.h"
#include "data/Unit6.h"
#include "data/dataset.h"
#include "ui/grid.h"
#include "data/session.h"
#include "forms/pay/Unit76.h"
#include "forms/pay/Unit77.h"
#include "forms/pay/classpicker.h"
#include "forms/production/Unit45.h"
#include "forms/reference/Unit5.h"
#include "tests/support/otheruser.h"
#include "tests/support/programcase.h"
#include "tests/support/plant/pay.h"
#include "tests/support/shown.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

const QString Gone = QStringLiteral("Запись изменена или удалена другим пользователем. Список обновлён.");
const QString Empty = QStringLiteral("Все поля должны быть заполнены!");
const QString NoHours = QStringLiteral("Нужно завести количество!");
const QString TooLong = QStringLiteral("Время не может быть больше 24 часов!");

const QDate Wednesday(2026, 3, 4);
const QDate Saturday(2026, 3, 7);

} // namespace

class TstTimework : public ProgramCase {
    Q_OBJECT
public:
    TstTimework() : ProgramCase(TestDb::Schema, {plant::marchWork}) {}

private:
    // A time-work record saved as another screen would: the id.
    qint64 saved(int person, int kind, const QDate &day, int hours, int holiday = 0, int night = 0, int nom = 901)
    {
        return t->scalar(QString("select accounts_dep.save_time_work(0, '%1', 1, %2, %3, %4, %5, %6, %7)")
                             .arg(day.toString(Qt::ISODate)).arg(nom).arg(kind).arg(person).arg(hours).arg(holiday)
                             .arg(night))
            .toLongLong();
    }

    // The time-work cells of a month with hours or a 0 written: person/kind/night:dN=hours.
    QString cells(int month = 3, int year = 2026) const
    {
        QStringList days;
        for (int d = 1; d <= 31; ++d)
            days << QString("'d%1=' || d%1").arg(d);
        return t->scalar(QString("select string_agg(w_id || '/' || i_type || '/' || i_night || ':' || concat_ws(',', %1), "
                                 "' ' order by w_id, i_type, i_night) from accounts_dep.h_tabel where i_type <> 0 and "
                                 "month = %2 and year = %3")
                             .arg(days.join(", ")).arg(month).arg(year));
    }

    // The list as the grid shows it, one row per record.
    static QString shown()
    {
        QStringList rows;
        for (int r = 0; r < Form76->fatigue->recordCount(); ++r) {
            QStringList cols;
            for (const char *f : {"fio", "s_caption", "vid", "price", "cnt", "summ", "s_holiday", "s_night"})
                cols << Form76->DBGridEh1->cellText(r, f);
            rows << cols.join('|');
        }
        return rows.join(" / ");
    }

    // The next pick from this list chooses the first row the search finds.
    void picks(const QString &list, const QString &search)
    {
        ans->onModal(list, drive([list, search] {
            TListScreen *l = list == "Form5" ? static_cast<TListScreen *>(Form5) : Form77->classes();
            l->Edit1->setText(search);
            l->Button2->click();
        }));
    }

    // The entry screen filled in and written.
    void fill(const QString &person, const QString &cls, const QString &hours, bool night, int kind = 7777)
    {
        if (!person.isEmpty()) {
            picks("Form5", person);
            Form77->Button3->click();
        }
        if (!cls.isEmpty()) {
            picks("ClassPicker", cls);
            Form77->Button4->click();
        }
        Form77->cb_type_work->setKeyValue(kind);
        Form77->Edit6->setText(hours);
        Form77->CheckBox1->setChecked(night);
        Form77->Button1->click();
    }

    // The list of that day, driven by body.
    void onList(const QDate &day, std::function<void()> body)
    {
        ans->onModal("Form76", drive(std::move(body)));
        Form76->openFor(day);
    }

protected:
    void opened() override
    {
        session().start("sys", "admin");
    }

private slots:
    // A new record is priced from the kind's rate: twice on a day off, 1.2
    // times at night.  The entry screen shows that price and the sum before
    // the save, again when "Ночные" is ticked; the list shows the record with
    // them and its marks, and the person's cell of the day holds its hours.
    void pricing_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<bool>("night");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("cell");
        QTest::newRow("weekday") << Wednesday << false << "200.00 1600.00"
                                 << "Петров Пётр|Кронштейны|Табель хоз. работы|200.00|8|1600.00||" << "11/7777/0:d4=8";
        QTest::newRow("night") << Wednesday << true << "240.00 1920.00"
                               << "Петров Пётр|Кронштейны|Табель хоз. работы|240.00|8|1920.00||+" << "11/7777/1:d4=8";
        QTest::newRow("day off") << Saturday << false << "400.00 3200.00"
                                 << "Петров Пётр|Кронштейны|Табель хоз. работы|400.00|8|3200.00|+|" << "11/7777/0:d7=8";
        QTest::newRow("day off at night") << Saturday << true << "480.00 3840.00"
                                          << "Петров Пётр|Кронштейны|Табель хоз. работы|480.00|8|3840.00|+|+"
                                          << "11/7777/1:d7=8";
    }
    void pricing()
    {
        QFETCH(QDate, day);
        QFETCH(bool, night);
        QFETCH(QString, screen);
        QFETCH(QString, row);
        QFETCH(QString, cell);
        onList(day, [&] {
            QCOMPARE(Form76->CheckBox1->isChecked(), day.dayOfWeek() >= 6);
            QCOMPARE(Form76->CheckBox1->font().bold(), day.dayOfWeek() >= 6);
            ans->onModal("Form77", drive([&] {
                QCOMPARE(Form77->windowTitle(), QString("Повременная работа (77)"));
                QCOMPARE(Form77->Edit6->text(), QString("0"));
                QCOMPARE(Form77->cb_type_work->currentText(), QString("Табель хоз. работы"));
                const auto shownPrice = [] { return Form77->DBEdit1->text() + " " + Form77->DBEdit2->text(); };
                QCOMPARE(shownPrice(), ::shown(day.dayOfWeek() >= 6 ? QString("400.00 0.00") : QString("200.00 0.00")));
                Form77->Edit6->setText("8");
                QCOMPARE(shownPrice(), ::shown(day.dayOfWeek() >= 6 ? QString("400.00 3200.00") : QString("200.00 1600.00")));
                Form77->CheckBox1->click();
                QCOMPARE(shownPrice(), ::shown(day.dayOfWeek() >= 6 ? QString("480.00 3840.00") : QString("240.00 1920.00")));
                Form77->CheckBox1->setChecked(night);
                QCOMPARE(shownPrice(), ::shown(screen));
                fill("Петров", "Крон", "8", night);
            }));
            Form76->Button1->click();
            QCOMPARE(shown(), ::shown(row));
        });
        QCOMPARE(ans->firstError(), QString());
        QCOMPARE(ans->shown, QStringList({"Form76", "Form77", "Form5", "ClassPicker"}));
        QCOMPARE(cells(), cell);
        QCOMPARE(t->scalar("select d_date || ' ' || i_mnth || ' ' || i_year || ' ' || i_smena from accounts_dep.fatigue"),
                 day.toString(Qt::ISODate) + " 3 2026 1");
    }

    // The class picker lists the classes of level 2 only and searches as the user types.
    void classPicker()
    {
        ans->onModal("ClassPicker", drive([] {
            zdb::Query *q = Form77->classes()->item_level2;
            QCOMPARE(q->recordCount(), 2);
            Form77->classes()->Edit1->setText("Сто");
            QCOMPARE(q->recordCount(), 1);
            Form77->classes()->Button2->click();
        }));
        const auto picked = Form77->classes()->pick(77);
        QVERIFY(picked);
        QCOMPARE(picked->id(), qint64(902));
        QCOMPARE(picked->asString("s_caption"), QString("Стойки"));
    }

    // "Записать" refuses a record without a person or class, without hours
    // or of more hours than a day has, and writes nothing.
    void refusals_data()
    {
        QTest::addColumn<QString>("person");
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("message");
        QTest::newRow("no person") << "" << "Крон" << "8" << Empty;
        QTest::newRow("no class") << "Петров" << "" << "8" << Empty;
        QTest::newRow("no hours") << "Петров" << "Крон" << "0" << NoHours;
        QTest::newRow("hours erased") << "Петров" << "Крон" << "" << NoHours;
        QTest::newRow("more than a day") << "Петров" << "Крон" << "25" << TooLong;
    }
    void refusals()
    {
        QFETCH(QString, person);
        QFETCH(QString, cls);
        QFETCH(QString, hours);
        QFETCH(QString, message);
        onList(Wednesday, [&] {
            ans->onModal("Form77", drive([&] {
                fill(person, cls, hours, false);
                QVERIFY(Form77->isVisible());
            }));
            Form76->Button1->click();
            QCOMPARE(Form76->fatigue->recordCount(), 0);
        });
        QCOMPARE(ans->errors().size(), 1);
        QCOMPARE(ans->firstError(), message);
        QCOMPARE(ans->errors().first().caption, QString("Ошибка"));
        QCOMPARE(t->scalar("select count(*) from accounts_dep.fatigue"), QString("0"));
        QCOMPARE(t->scalar("select count(*) from accounts_dep.h_tabel where i_type <> 0"), QString("0"));
    }

    // The server refuses the same, whoever calls it (24 hours are a day).
    void serverRefusals_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("message");
        QTest::newRow("no person") << "0, '2026-03-04', 1, 901, 7777, 0, 8, 0, 0" << Empty;
        QTest::newRow("no class") << "0, '2026-03-04', 1, 0, 7777, 11, 8, 0, 0" << Empty;
        QTest::newRow("no hours") << "0, '2026-03-04', 1, 901, 7777, 11, 0, 0, 0" << NoHours;
        QTest::newRow("more than a day") << "0, '2026-03-04', 1, 901, 7777, 11, 25, 0, 0" << TooLong;
        QTest::newRow("a change to more than a day") << "12345, null, 1, 901, 7777, 11, 25, 0, 0" << TooLong;
        QTest::newRow("a piece-work kind") << "0, '2026-03-04', 1, 901, 5, 11, 8, 0, 0" << "Неизвестный вид работ!";
        QTest::newRow("a class of level 1") << "0, '2026-03-04', 1, 900, 7777, 11, 8, 0, 0"
                                            << "Номенклатура не найдена: возможно, её удалил другой пользователь. "
                                               "Выберите её заново.";
        QTest::newRow("nobody") << "0, '2026-03-04', 1, 901, 7777, 99, 8, 0, 0"
                                << "Работник не найден: возможно, его удалил другой пользователь. Выберите его заново.";
        QTest::newRow("a record that is gone") << "12345, null, 1, 901, 7777, 11, 8, 0, 0" << Gone;
    }
    void serverRefusals()
    {
        QFETCH(QString, call);
        QFETCH(QString, message);
        QVERIFY(saved(11, 7777, Wednesday, 24) > 0);
        t->exec("delete from accounts_dep.fatigue; delete from accounts_dep.h_tabel where i_type <> 0");
        try {
            zdb::Query q;
            q.setSql("select accounts_dep.save_time_work(" + call + ") as id");
            q.open();
            QFAIL("saved");
        } catch (const zdb::DbError &e) {
            QCOMPARE(e.message(), message);
        }
        QCOMPARE(t->scalar("select count(*) from accounts_dep.fatigue"), QString("0"));
    }

    // "Изменить" and "Удалить" on a day without records do nothing.
    void emptyList()
    {
        onList(QDate(2026, 3, 10), [] {
            Form76->Button2->click();
            Form76->DBGridEh1DblClick();
            Form76->Button3->click();
        });
        QCOMPARE(ans->shown, QStringList({"Form76"}));
        QVERIFY(ans->messages.isEmpty());
    }

    // Deleting the only record of a person, kind and night flag on a day sets
    // that day's cell to 0; the other days keep their hours.  "Нет" keeps it.
    void deleteTheOnlyRecord()
    {
        ans->answerEveryQuestion(QMessageBox::Yes);   // the delete is confirmed
        saved(11, 7777, Wednesday, 4);
        saved(11, 7777, Wednesday.addDays(1), 6);
        saved(11, 7777, Wednesday, 2, 0, 1);
        QCOMPARE(cells(), QString("11/7777/0:d4=4,d5=6 11/7777/1:d4=2"));
        onList(Wednesday, [this] {
            QVERIFY(Form76->fatigue->locate("i_night", 0));
            ans->reply(QMessageBox::No);
            Form76->Button3->click();
            QCOMPARE(Form76->fatigue->recordCount(), 2);
            QVERIFY(Form76->fatigue->locate("i_night", 0));
            Form76->Button3->click();
            QCOMPARE(Form76->fatigue->recordCount(), 1);
            QCOMPARE(Form76->fatigue->recNo(), 1);
        });
        QCOMPARE(ans->messages.size(), 2);
        QCOMPARE(ans->messages.first().caption, QString("Удаление"));
        QCOMPARE(ans->messages.first().text, QString("Удалить позицию из списка?"));
        QCOMPARE(ans->firstError(), QString());
        QCOMPARE(cells(), QString("11/7777/0:d4=0,d5=6 11/7777/1:d4=2"));
    }

    // Changing a record's person and kind moves its hours: the old person's
    // cell keeps the hours of his other record, the new person's cell of the
    // new kind gets them, and the price is the new kind's.
    void changeOfPersonAndKind()
    {
        const qint64 first = saved(11, 7777, Wednesday, 5);
        saved(11, 7777, Wednesday, 3);
        QCOMPARE(cells(), QString("11/7777/0:d4=8"));
        onList(Wednesday, [&] {
            QVERIFY(Form76->fatigue->locate("id", first));
            ans->onModal("Form77", drive([this] {
                QCOMPARE(Form77->form_mode(), 1);
                QCOMPARE(Form77->Edit1->text() + "|" + Form77->Edit2->text() + "|" + Form77->Edit6->text() + "|"
                             + Form77->DBEdit1->text() + "|" + Form77->DBEdit2->text(),
                         ::shown("Петров Пётр|Кронштейны|5|200.00|1000.00"));
                QVERIFY(!Form77->CheckBox1->isEnabled());
                fill("Сидоров", "", "5", false, 7778);
            }));
            Form76->Button2->click();
            QCOMPARE(Form76->fatigue->asInteger("id"), first);
            QCOMPARE(shown(), ::shown("Петров Пётр|Кронштейны|Табель хоз. работы|200.00|3|600.00|| / "
                                      "Сидоров Семён|Кронштейны|Табель ср. сдельная|0.00|5|0.00||"));
        });
        QCOMPARE(ans->firstError(), QString());
        QCOMPARE(cells(), QString("11/7777/0:d4=3 12/7778/0:d4=5"));
    }

    // Whatever a change moves (the person, the kind, the night flag or all of
    // them), the cells before and after are both right.
    void changeMovesTheHours_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("expected");
        QTest::newRow("person") << "12, 7777, 0" << "11/7777/0:d4=3 12/7777/0:d4=5";
        QTest::newRow("kind") << "11, 7778, 0" << "11/7777/0:d4=3 11/7778/0:d4=5";
        QTest::newRow("night") << "11, 7777, 1" << "11/7777/0:d4=3 11/7777/1:d4=5";
        QTest::newRow("all three") << "13, 7778, 1" << "11/7777/0:d4=3 13/7778/1:d4=5";
        QTest::newRow("hours only") << "11, 7777, 0" << "11/7777/0:d4=8";
    }
    void changeMovesTheHours()
    {
        QFETCH(QString, change);
        QFETCH(QString, expected);
        const qint64 id = saved(11, 7777, Wednesday, 4);
        saved(11, 7777, Wednesday, 3);
        const QStringList c = change.split(", ");
        t->exec(QString("select accounts_dep.save_time_work(%1, null, 1, 901, %2, %3, 5, 0, %4)")
                    .arg(id).arg(c[1], c[0], c[2]));
        QCOMPARE(cells(), expected);
    }

    // "Расчитать ср.сд." prices the month's 7778 records at the person's pay
    // per hour of piece work on items of the record's class, as the save
    // prices an hour: twice on a day off, 1.2 times at night; hourly work
    // keeps its price.
    void averageRates()
    {
        saved(11, 7778, Wednesday, 4);
        saved(11, 7778, Saturday, 4, 1);
        saved(11, 7778, Wednesday, 2, 0, 0, 902);
        saved(13, 7778, Wednesday, 8);
        saved(11, 7777, Wednesday, 1);
        saved(11, 7778, Wednesday, 3, 0, 1);
        saved(11, 7778, Saturday, 2, 1, 1);
        onList(QDate(2026, 3, 20), [] {
            Form76->Button5->click();
            QCOMPARE(Form76->fatigue->recordCount(), 0);
        });
        QCOMPARE(ans->firstError(), QString());
        QCOMPARE(t->scalar("select string_agg(id_p || '/' || id_o || '/' || id_nom || '/' || d_date || ': ' || price, "
                           "' ' order by id) from accounts_dep.fatigue"),
                 QString("11/7778/901/2026-03-04: 60.0000 11/7778/901/2026-03-07: 120.0000 "
                         "11/7778/902/2026-03-04: 200.0000 13/7778/901/2026-03-04: 0.0000 "
                         "11/7777/901/2026-03-04: 200.0000 11/7778/901/2026-03-04: 72.0000 "
                         "11/7778/901/2026-03-07: 144.0000"));
        onList(Wednesday, [this] {
            QCOMPARE(shown(), ::shown("Козлов Кирилл|Кронштейны|Табель ср. сдельная|0.00|8|0.00|| / "
                                      "Петров Пётр|Кронштейны|Табель ср. сдельная|60.00|4|240.00|| / "
                                      "Петров Пётр|Стойки|Табель ср. сдельная|200.00|2|400.00|| / "
                                      "Петров Пётр|Кронштейны|Табель хоз. работы|200.00|1|200.00|| / "
                                      "Петров Пётр|Кронштейны|Табель ср. сдельная|72.00|3|216.00||+"));
        });
    }

    // In December the month runs from 1 December to 1 January of the next
    // year; records of other Decembers and of January keep their price.
    void decemberBounds()
    {
        saved(11, 7778, QDate(2025, 12, 10), 4);
        saved(11, 7778, QDate(2024, 12, 10), 4);
        saved(11, 7778, QDate(2026, 1, 10), 4);
        t->exec("update accounts_dep.fatigue set price = 1");
        onList(QDate(2025, 12, 31), [] { Form76->Button5->click(); });
        QCOMPARE(ans->firstError(), QString());
        QCOMPARE(t->scalar("select string_agg(d_date || ': ' || price, ' ' order by id) from accounts_dep.fatigue"),
                 QString("2025-12-10: 66.6700 2024-12-10: 1.0000 2026-01-10: 1.0000"));
    }

    // Dates go to the server as dates, not as text the server reads by its
    // own date style.
    void datesWhateverTheServersStyle()
    {
        zdb::Command(nullptr).execute("set datestyle to 'SQL, MDY'");
        saved(11, 7777, Wednesday, 2);
        onList(Wednesday, [this] {
            QCOMPARE(Form76->fatigue->recordCount(), 1);
            ans->onModal("Form77", drive([this] { fill("Козлов", "Крон", "3", false); }));
            Form76->Button1->click();
            QCOMPARE(Form76->fatigue->recordCount(), 2);
        });
        QCOMPARE(ans->firstError(), QString());
        QCOMPARE(t->scalar("select string_agg(to_char(d_date, 'YYYY-MM-DD'), ' ' order by id) from accounts_dep.fatigue"),
                 QString("2026-03-04 2026-03-04"));
        QCOMPARE(cells(), QString("11/7777/0:d4=2 13/7777/0:d4=3"));
    }

    // A record deleted by another user while it is open for a change, or
    // before "Удалить": the user is told, nothing is written, the list shows
    // what there is.
    void recordGoneMeanwhile()
    {
        ans->answerEveryQuestion(QMessageBox::Yes);   // the delete is confirmed
        const qint64 a = saved(11, 7777, Wednesday, 5);
        const qint64 b = saved(12, 7777, Wednesday, 3);
        onList(Wednesday, [&] {
            QVERIFY(Form76->fatigue->locate("id", a));
            ans->onModal("Form77", drive([&] {
                t->exec(QString("select accounts_dep.delete_time_work(%1)").arg(a));
                fill("", "", "7", false);
                QVERIFY(Form77->isVisible());
            }));
            Form76->Button2->click();
            QCOMPARE(Form76->fatigue->recordCount(), 1);
            QCOMPARE(Form76->fatigue->asInteger("id"), b);
            t->exec(QString("select accounts_dep.delete_time_work(%1)").arg(b));
            Form76->Button3->click();
            QCOMPARE(Form76->fatigue->recordCount(), 0);
        });
        QCOMPARE(ans->errors().size(), 2);
        QCOMPARE(ans->errors()[0].text, Gone);
        QCOMPARE(ans->errors()[1].text, Gone);
        QCOMPARE(cells(), QString("11/7777/0:d4=0 12/7777/0:d4=0"));
    }

    // Two records of one person, kind, night flag and day saved at once, the
    // other user's first: the screen's save waits for it, and the cell holds
    // the sum of both.
    void twoSavesOfOneCell()
    {
        onList(Wednesday, [&] {
            ans->onModal("Form77", drive([&] {
                OtherUser other(t->connectionString(),
                                "select accounts_dep.save_time_work(0, '2026-03-04', 1, 902, 7777, 11, 3, 0, 0)", 800);
                QVERIFY(other.holding());
                fill("Петров", "Крон", "5", false);
                QVERIFY(other.finish().isEmpty());
            }));
            Form76->Button1->click();
            QCOMPARE(Form76->fatigue->recordCount(), 2);
        });
        QCOMPARE(ans->firstError(), QString());
        QCOMPARE(cells(), QString("11/7777/0:d4=8"));
    }

    // A change that moves hours away from a cell while another user adds to
    // it: both land.
    void changeWhileAnotherAdds()
    {
        const qint64 id = saved(11, 7777, Wednesday, 4);
        {
            OtherUser other(t->connectionString(),
                            "select accounts_dep.save_time_work(0, '2026-03-04', 1, 901, 7777, 11, 2, 0, 0)", 800);
            QVERIFY(other.holding());
            t->exec(QString("select accounts_dep.save_time_work(%1, null, 1, 901, 7777, 12, 4, 0, 0)").arg(id));
            QVERIFY(other.finish().isEmpty());
        }
        QCOMPARE(cells(), QString("11/7777/0:d4=2 12/7777/0:d4=4"));
    }

    // Time work follows the journal's change right: the journal's button, the
    // list's buttons, the recomputation and the entry screen's "Записать".
    // The shop masters who may only accept work change nothing here.
    void rightsFollowTheJournal_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("group");   // the login's group in the database
        QTest::addColumn<bool>("may");
        QTest::newRow("sys") << "sys" << "admin" << true;
        QTest::newRow("talvina") << "talvina" << "accept" << true;
        QTest::newRow("an office login") << "office" << "office" << true;
        QTest::newRow("kestrova") << "kestrova" << "master" << false;
        QTest::newRow("milvena") << "milvena" << "master" << false;
        QTest::newRow("orsanova") << "orsanova" << "master" << false;
        QTest::newRow("econom") << "econom" << "econom" << false;
    }
    void rightsFollowTheJournal()
    {
        QFETCH(QString, login);
        QFETCH(QString, group);
        QFETCH(bool, may);
        saved(11, 7778, Wednesday, 4);
        session().start(login, group);
        Form45->FormShow();
        QCOMPARE(Form45->Button9->isEnabled(), may);
        onList(Wednesday, [&] {
            for (QPushButton *b : {Form76->Button1, Form76->Button2, Form76->Button3, Form76->Button5})
                QCOMPARE(b->isEnabled(), may);
            // The event methods themselves, as a double click or Enter reaches them.
            Form76->Button5Click();
            if (!may) {
                Form76->DBGridEh1DblClick();
                Form76->Button3Click();
                Form77->openNew(Wednesday, false, 1);
                Form77->person_id = 12;
                Form77->nom_id = 901;
                Form77->Edit6->setText("8");
                QVERIFY(!Form77->Button1->isEnabled());
                Form77->Button1Click();
            }
        });
        QCOMPARE(ans->firstError(), QString());
        QCOMPARE(ans->shown, QStringList({"Form76"}));
        QCOMPARE(t->scalar("select string_agg(id_p || ': ' || cnt || ' ' || price, ' ') from accounts_dep.fatigue"),
                 may ? QString("11: 4 60.0000") : QString("11: 4 0.0000"));
        QCOMPARE(cells(), QString("11/7778/0:d4=4"));
    }

    // The journal's "Ср.сд./хоз. работы" opens the list of the journal's day.
    void fromTheJournal()
    {
        Form45->FormShow();
        Form45->DateT->setDate(Saturday);
        QVERIFY(Form45->Button9->isEnabled());
        ans->onModal("Form76", drive([] {
            QCOMPARE(Form76->day(), Saturday);
            QVERIFY(Form76->CheckBox1->isChecked());
            QVERIFY(Form76->fatigue->isOpen());
        }));
        Form45->Button9->click();
        QCOMPARE(ans->shown, QStringList({"Form76"}));
        QVERIFY(!Form76->fatigue->isOpen());
    }
};

QTEST_MAIN(TstTimework)
#include "tst_timework.moc"
