// Every action that writes, failed at each of its statements in turn: the
// road of one request through the program's screens (entered, reserved,
// issued, worked, received, placed and shipped), the month's timesheet
// rebuilt.  Each step is run with its 1st, 2nd, ... statement failing as the
// server would fail it, until a run gets through whole; every failed run must
// leave every table exactly as it was (the history of changes too: no row of
// it is left by an action rolled back) and show the server's message once;
// the run that gets through is in the history under its action's name.
#include "app/Unit1.h"
#include "app/forms.h"
#include "data/Unit6.h"
#include "ui/action.h"
#include "data/dataset.h"
#include "data/session.h"
#include "forms/finished/Unit50.h"
#include "forms/finished/Unit51.h"
#include "forms/finished/Unit53.h"
#include "forms/finished/Unit54.h"
#include "forms/pay/Unit19.h"
#include "forms/production/Unit11.h"
#include "forms/production/Unit45.h"
#include "forms/production/Unit46.h"
#include "forms/production/Unit48.h"
#include "forms/reference/Unit3.h"
#include "forms/reference/Unit34.h"
#include "forms/reference/Unit5.h"
#include "forms/sales/Unit41.h"
#include "forms/sales/Unit42.h"
#include "forms/sales/Unit43.h"
#include "forms/sales/Unit44.h"
#include "forms/shipping/Unit67.h"
#include "forms/shipping/Unit68.h"
#include "forms/shipping/Unit69.h"
#include "forms/shipping/Unit70.h"
#include "forms/shipping/Unit71.h"
#include "forms/warehouse/Unit47.h"
#include "forms/warehouse/Unit72.h"
#include "tests/app/plant.h"
#include "tests/support/answers.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

// A ProgramCase on the schema database with plant::road loaded. It also inherits RoadSteps, built
// on the same answer recorder ans, for the fill, reserve, record and ship helpers used by the
// sweeps.
class TstFailures : public ProgramCase, private RoadSteps {
    Q_OBJECT
public:
    TstFailures() : ProgramCase(TestDb::Schema, {plant::road}), RoadSteps(ans) {}

private:
    // Collects one formatted row per successful sweep; everyStepOfTheRoad prints them all at its
    // end.
    QStringList m_table;   // what was tried, for the summary


    // Counts recorded messages whose text or detail carries the injected failure's text. sweep
    // reads zero as "the run got through" and requires exactly one on every failed run.
    int seamMessages() const
    {
        int n = 0;
        for (const ui::MessageCall &m : ans->messages)
            if (m.text.contains(zdb::testing::seamFailureText()) || m.detail.contains(zdb::testing::seamFailureText()))
                ++n;
        return n;
    }

    // Runs the step with its 1st, 2nd, ... statement failing until it gets
    // through, then checks that it did what it should.
    void sweep(const QString &what, const std::function<void()> &step, const std::function<bool()> &done)
    {
        // Run k fails statement k, so the first run with no failure message shows the step has k-1
        // statements. For example, a step of three statements fails on runs 1 to 3, run 4 gets
        // through, and the summary shows 3.
        for (int k = 1;; ++k) {
            // Caps the loop if the failure message never stops appearing, for example when the
            // step keeps issuing statements.
            QVERIFY2(k <= 300, qPrintable(what + ": never got through"));
            // Snapshots of every table and of the highest history id are taken before the run. A
            // failed run is compared with them, and after success only history rows above kept
            // belong to this step.
            const QMap<QString, QString> before = t->fingerprint();
            const QString kept = q("select coalesce(max(id), 0) from adm_history.changes");
            ans->clear();
            // "Очистить базу?" and the deletes of the road are confirmed.
            ans->answerEveryQuestion(QMessageBox::Yes);
            // Injection is on only around the step; it is switched off before the checks so the
            // test's own queries are never failed.
            zdb::testing::failStatement(k);
            step();
            zdb::testing::failStatement(0);
            const int hits = seamMessages();
            if (hits == 0) {
                // On the run that got through, every error-shaped message must offer a Yes button,
                // meaning it was a confirmation answered Yes. A real error fails the step.
                for (const ui::MessageCall &m : ans->errors())
                    QVERIFY2(m.buttons & QMessageBox::Yes, qPrintable(what + ": " + m.text));   // questions pass
                QVERIFY2(done(), qPrintable(what + ": not done after the run that got through"));
                // What got through is in the history, under the action's name.
                const QString history = q("select count(*) || ' | ' || coalesce(string_agg(distinct action, '; '), '') "
                                          "from adm_history.changes where id > " + kept);
                // Each history row written by the step must name its action; an empty action name
                // fails the step.
                QVERIFY2(q("select count(*) from adm_history.changes where action = '' and id > " + kept) == "0",
                         qPrintable(what + ": changes without their action's name: " + history));
                // arg(what, -44) left-aligns the step name in 44 characters. k-1 is both the
                // statement count and the number of failed runs.
                m_table << QStringLiteral("%1 | %2 statements | %3 failed runs, tables unchanged after each | %4")
                               .arg(what, -44).arg(k - 1, 3).arg(k - 1).arg(history);
                return;
            }
            // The history of an action rolled back is gone with it.
            QVERIFY2(q("select coalesce(max(id), 0) from adm_history.changes") == kept,
                     qPrintable(QStringLiteral("%1, statement %2 failing: history left").arg(what).arg(k)));
            // On a failed run, the fingerprints are compared table by table and the names of any
            // changed tables are reported.
            const QStringList changed = TestDb::changedTables(before, t->fingerprint());
            QVERIFY2(changed.isEmpty(),
                     qPrintable(QStringLiteral("%1, statement %2 failing: %3 changed").arg(what).arg(k).arg(changed.join(", "))));
            // Exactly one message per failure: zero would mean it was swallowed, two that it was
            // shown twice.
            QVERIFY2(hits == 1, qPrintable(QStringLiteral("%1, statement %2 failing: %3 messages").arg(what).arg(k).arg(hits)));
        }
    }

    // Reads the request line as "state done accept_stock". trim_scale drops trailing zeros, so a
    // done of 10.000 reads "10" and matches checks like "3 10 0".
    QString line() const { return q("select state || ' ' || trim_scale(done) || ' ' || accept_stock from mnf_app.app_spec"); }

    // The request list, its lines and a line's editor, as the menu opens them.
    void withRequest(std::function<void()> body)
    {
        // The Form41 handler is registered before the menu item is triggered, because that trigger
        // opens the form.
        ans->onModal("Form41", drive(body));
        Form1->menuItem("Заявки в производство")->trigger();
    }
    void withReceipts(std::function<void()> body)
    {
        // Nested handlers: Form51 is registered inside Form50's handler before Button1, which
        // opens it, is clicked.
        ans->onModal("Form50", drive([=, this] {
            ans->onModal("Form51", drive(body));
            Form50->Button1->click();
        }));
        Form1->menuItem("Склад ГП и заготовок")->trigger();
    }
    void withShipmentLines(std::function<void()> body)
    {
        ans->onModal("Form67", drive([=, this] {
            ans->onModal("Form69", drive(body));
            Form67->DBGridEh1DblClick();
        }));
        // The same Tag value as the shipment header sweep is set before ShowModal.
        Form67->Tag = 32;
        Form67->ShowModal();
    }

protected:
    // Each case starts a session as sys before any step runs.
    void opened() override { session().start("sys", "admin"); }
    // Turns injection off even when a QVERIFY inside sweep returned early with a statement still
    // set to fail.
    void ending() override { zdb::testing::failStatement(0); }

private slots:

    // The sweeps depend on order, each on the state the previous one left. Reservation needs the
    // line entered at 146, and the receipts need the accepted work records. The done checks follow
    // the line's state from 0 up to 5.
    void everyStepOfTheRoad()
    {
        sweep("request header (Form43)", [this] {
            withRequest([this] {
                ans->onModal("Form43", drive([this] { fillRequestHeader(); }));
                Form41->Button1->click();
            });
        }, [this] { return q("select count(*) from mnf_app.app_doc") == "1"; });

        sweep("request line and its ledger (Form44)", [this] {
            withRequest([this] {
                ans->onModal("Form42", drive([this] {
                    ans->onModal("Form44", drive([this] { fillRequestLine(); }));
                    Form42->Button1->click();
                }));
                Form41->DBGridEh1DblClick();
            });
        }, [this] { return line() == "0 0 0" && q("select count(*) from mnf_app.app_spec_ship") == "1"; });

        // Reserving moves the state to 1, with nothing done or accepted yet.
        sweep("reservation (Form72)", [this] { reserveFromRawStore(); }, [this] { return line() == "1 0 0"; });

        sweep("issue to production (Form47)", [this] {
            ans->onModal("Form47", drive([] {
                Form47->spec_out->locate("marka", "Лист 2 мм");
                Form47->Button1->click();
            }));
            Form47->Tag = 0;
            Form47->ShowModal();
        }, [this] { return line() == "2 0 0"; });

        // The journal is shown once before the work-record and accept-all sweeps that act on it.
        Form45->FormShow();
        sweep("work record: bending, material written off (Form11)", [this] { record("Петров", "10", "4"); },
              [this] { return q("select count(*) from accounts_dep.smena") == "1"; });
        sweep("work record: painting, paint written off (Form11)", [this] { record("Сидоров", "10", "3"); },
              [this] { return q("select count(*) from accounts_dep.smena") == "2"; });
        // The third record makes the quantity done 10 and moves the state to 3.
        sweep("work record: packing, line made (Form11)", [this] { record("Козлов", "10", "1"); },
              [this] { return line() == "3 10 0"; });

        // Material booked against each record; "Принять ВСЕ" accepts the
        // three in one action.
        for (const QString &id : q("select string_agg(id::text, ',') from accounts_dep.smena").split(','))
            t->exec("select accounts_dep.book_material(" + id + ", 201, 5)");
        // Done only when string_agg of the distinct ok values gives exactly "ok", meaning every
        // record was accepted.
        sweep("journal: accept all (Form45)", [] { Form45->Button6->click(); },
              [this] { return q("select string_agg(distinct ok, ',') from accounts_dep.smena") == "ok"; });

        sweep("finished-goods receipt header (Form54)", [this] {
            withReceipts([this] {
                ans->onModal("Form54", drive(fillReceiptHeader));
                Form51->Button1->click();
            });
        }, [this] { return q("select count(*) from stk_stocks.stock_in") == "1"; });
        // Marking the line with id_ii 203 sets accept_stock to 1; receiving the marked lines at
        // 197 sets it to 2.
        sweep("line marked for the receipt (Form53)", [this] {
            withReceipts([this] {
                ans->onModal("Form53", drive([] {
                    Form53->app_spec_in->locate("id_ii", 203);
                    Form53->Button1->click();
                }));
                Form51->DBGridEh1DblClick();
            });
        }, [this] { return line() == "3 10 1"; });
        sweep("marked lines received (Form53)", [this] {
            withReceipts([this] {
                ans->onModal("Form53", drive([] { Form53->Button2->click(); }));
                Form51->DBGridEh1DblClick();
            });
        }, [this] { return line() == "3 10 2"; });

        sweep("shipment document header (Form68)", [this] {
            ans->onModal("Form67", drive([this] {
                ans->onModal("Form68", drive([this] { fillShipmentHeader(); }));
                Form67->Button1->click();
            }));
            // Tag 32 is set before opening the shipment list, as in withShipmentLines.
            Form67->Tag = 32;
            Form67->ShowModal();
        }, [this] { return q("select count(*) from stk_stocks.stock_out") == "1"; });
        sweep("placed on the shipment document (Form71)", [this] {
            withShipmentLines([this] {
                ans->onModal("Form70", drive([this] {
                    ans->onModal("Form71", drive([] {
                        Form71->cb_stock->setKeyValue(121);
                        Form71->Button1->click();
                    }));
                    Form70->Button1->click();
                }));
                Form69->Button1->click();
            });
        }, [this] { return line() == "4 10 2"; });
        // Shipping moves the state to 5 and leaves done and accept_stock as they were.
        sweep("shipped (Form69)", [this] { shipFromStore(); }, [this] { return line() == "5 10 2"; });

        // Rebuilds the timesheet for the current month and year; done when h_tabel holds three
        // rows.
        sweep("month's timesheet rebuilt (Form19)", [this] {
            ans->onModal("Form19", drive([] { Form19->Button4->click(); }));
            Form19->openFor(QDate::currentDate().month(), QDate::currentDate().year());
        }, [this] { return q("select count(*) from accounts_dep.h_tabel") == "3"; });

        // The last sweep empties the requests; its confirmation is answered Yes by sweep.
        sweep("database cleared (main window)", [] {
            Form1->N_OchistitBazu->trigger();
        }, [this] { return q("select count(*) from mnf_app.app_doc") == "0"; });

        // Prints one summary row per sweep, in the order the sweeps ran.
        qInfo().noquote() << "\nstep | statements | failed runs | history rows | actions\n" + m_table.join('\n');
    }
};

// QTEST_MAIN creates the application and runs the private slots.
QTEST_MAIN(TstFailures)
#include "tst_failures.moc"
