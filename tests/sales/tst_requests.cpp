// Production requests from sales: list, lines, header and line editors, with
// the pickers driven through their own screens (headless, demo database).
#include "app/Unit1.h"
#include "app/application.h"
#include "app/forms.h"
#include "data/Unit6.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "ui/grid.h"
#include "forms/reference/Unit3.h"
#include "forms/reference/Unit34.h"
#include "forms/reference/Unit5.h"
#include "forms/sales/Unit41.h"
#include "forms/sales/Unit42.h"
#include "forms/sales/Unit43.h"
#include "forms/sales/Unit44.h"
#include "tests/support/otheruser.h"
#include "tests/support/programcase.h"

#include <QAction>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

// The demo database is shared by every case. It holds two requests before any case runs, which is
// why the list counts three once a new one is saved; case-local rows are added through the scalar
// and exec calls.
class TstRequests : public ProgramCase {
    Q_OBJECT
public:
    // Every case runs on the demo database. The per-case invariant check below can switch that
    // check off by test name.
    TstRequests() : ProgramCase(TestDb::Demo) {}

private:
    // A screen driver: the body works the controls; the screen closes itself
    // or is closed with "cancel" afterwards.
    // Picks a product in the item list the way a user does.
    void pickProduct(const QString &marka)
    {
        // The item list's driver is registered before the editor's button that opens the list is
        // clicked. The driver locates the product by its marka field and confirms it with Button2.
        ans->onModal("Form3", drive([marka] {
            // If no item carries this marka, the verify fails and the driver returns without
            // Button2, leaving the list to be closed with cancel.
            QVERIFY(DataModule6->inventory_items->locate("marka", marka));
            Form3->Button2->click();
        }));
        // Button3 on the line editor is the control that brings up the item list. Callers must
        // already be inside the Form44 driver.
        Form44->Button3->click();
    }

    // The item list, the person list and the counterparty list are back to
    // what the main menu expects.
    void verifyPickersRestored()
    {
        // While picking, the lists hide their add/delete buttons and relabel Button2 "Выбрать".
        // After any pick, successful or refused, they must show both buttons again, say
        // "Изменить", keep the grid's ellipsis button and have Tag back at 0.
        QVERIFY(!Form3->Button1->isHidden());
        QVERIFY(!Form3->Button3->isHidden());
        QCOMPARE(Form3->Button2->text(), QString("Изменить"));
        QVERIFY(Form3->DBGridEh1->ellipsisButton());
        QCOMPARE(Form3->Tag, 0);
        // Picking may swap the item query's SQL and set a filter (tp_cnt>0 in the first case).
        // Both must be back to the defaults exposed by TDataModule6. The three datasets must also
        // be closed, so the next menu opening reads fresh rows.
        QCOMPARE(DataModule6->inventory_items->sql(), TDataModule6::inventoryItemsSql());
        QVERIFY(!DataModule6->inventory_items->filtered());
        QVERIFY(!DataModule6->inventory_items->isOpen());
        QVERIFY(!DataModule6->workers->isOpen());
        QVERIFY(!DataModule6->jur_person->isOpen());
        QCOMPARE(DataModule6->jur_person->sql(), TDataModule6::jurPersonSql());
        QCOMPARE(Form5->Button2->text(), QString("Изменить"));
        QCOMPARE(Form34->Button2->text(), QString("Изменить"));
    }

    // Inserts a header for counterparty jp and person with a production date of today and shipping
    // a week later. It returns the largest id, which is the row just inserted as long as no one
    // else inserts between the two statements.
    int newDoc(int jp = 1, int person = 2)
    {
        t->exec(QString("insert into mnf_app.app_doc(id_jur_person, id_person, d_mnf, d_out) values(%1, %2, current_date, current_date + 7)").arg(jp).arg(person));
        return t->scalar("select max(id) from mnf_app.app_doc").toInt();
    }

    // Another user (the administrative connection) runs sql while the
    // question is on the screen; the question is answered Yes.
    void whileAsked(const QString &sql)
    {
        // Only messages with the question icon run the SQL, so information and error boxes shown
        // in the same case leave the database untouched.
        ans->whileShown = [this, sql](const ui::MessageCall &m) {
            if (m.icon == ui::Icon::Question)
                t->exec(sql);
        };
    }

    void openLines(int doc)
    {
        // The lines screen is pointed at the request by id. The spec query is closed before its
        // parameter changes, so the following open reads only the lines of doc.
        Form42->app_doc_id = doc;
        Form42->app_spec->close();
        Form42->app_spec->setParam("id_app_doc", doc);
        Form42->app_spec->open();
    }

protected:
    // One case marks a request shipped by hand, without shipping it.
    bool checksInvariants() const override
    {
        // Only the named case opts out of the invariant check. It sets state=1 on request 1
        // directly, without the shipping that would normally accompany it.
        return QTest::currentTestFunction() != QLatin1String("changeOnlyWhileInPreparation");
    }

private slots:
    void requestFromCreationToTwoLines()
    {
        // The drivers nest from the outside in: the request list, then header editor, line list,
        // line editor and pickers. Nothing runs until the menu trigger at the end of the case
        // opens the list.
        ans->onModal("Form41", drive([this] {
            // A new request: executor and counterparty picked from their lists.
            ans->onModal("Form43", drive([this] {
                // Saving a blank header is refused with one message while the editor stays open.
                // The message list is cleared so that later texts() comparisons see only new
                // messages.
                Form43->Button1->click();
                QCOMPARE(texts(), QString("Все поля должны быть заполнены!"));
                ans->messages.clear();
                ans->onModal("Form5", drive([] {
                    // The checks sit in an immediately called lambda because a failing QVERIFY
                    // returns only from that lambda. The click below still runs and closes the
                    // person list, instead of leaving the modal screen waiting.
                    [] {
                        QVERIFY(Form5->Button1->isHidden());
                        QVERIFY(Form5->Button3->isHidden());
                        QCOMPARE(Form5->Button2->text(), QString("Выбрать"));
                        QVERIFY(Form5->Button2->isDefault());
                        QVERIFY(Form5->Edit1->isVisible());
                        QVERIFY(Form5->Edit1->text().isEmpty());
                    }();
                    // The search field is typed with part of a surname. "Выбрать" then takes the
                    // located person into the header editor.
                    Form5->Edit1->setText("Таль");
                    Form5->Button2->click();
                }));
                Form43->Button4->click();
                // The picked person comes back as id 2 with the full name in Edit2. Button4 is the
                // control that opened the person list.
                QCOMPARE(Form43->person_id, 2);
                QCOMPARE(Form43->Edit2->text(), QString("Тальвина Ольга Сергеевна"));
                ans->onModal("Form34", drive([] {
                    [] { QVERIFY(DataModule6->jur_person->locate("s_caption", "ТехноСклад")); }();
                    Form34->Button2->click();
                }));
                Form43->Button3->click();
                // Counterparty ТехноСклад comes back as id 3, with its caption in legal form shown
                // in Edit1.
                QCOMPARE(Form43->jur_person_id, 3);
                QCOMPARE(Form43->Edit1->text(), QString("ООО \"ТехноСклад\""));
                Form43->DateTimePicker1->setDate(QDate(2027, 2, 1));
                Form43->DateTimePicker2->setDate(QDate(2027, 2, 15));
                Form43->Button1->click();
            }));
            Form41->Button1->click();
            QVERIFY(!DataModule6->workers->filtered());
            zdb::Query *d = DataModule6->app_doc;
            // There are two demo requests plus this one. The list orders newest first, so the new
            // request is row 1 and its id is read from there for the later checks.
            QCOMPARE(d->recordCount(), 3);
            QCOMPARE(d->recNo(), 1);   // the newest request comes first
            const int doc = int(d->asInteger("id"));
            QCOMPARE(d->asString("s_jp_caption"), QString("ООО \"ТехноСклад\""));
            QCOMPARE(d->asString("s_person_caption"), QString("Тальвина Ольга Сергеевна"));
            QCOMPARE(d->asDate("d_mnf"), QDate(2027, 2, 1));
            QCOMPARE(d->asString("s_state"), QString("Оформление"));

            // Its lines.
            ans->onModal("Form42", drive([this, doc] {
                // The same lambda wrapping is used so that a failed check still lets the lines
                // screen go on to open the line editor and close.
                [&] {
                    QCOMPARE(Form42->l_id->text(), QString::number(doc));
                    // The grid hides the b_state column and models seven columns. A new request
                    // has no lines yet.
                    QVERIFY(!Form42->DBGridEh1->gridModel()->columnVisible("b_state"));
                    QCOMPARE(Form42->DBGridEh1->model()->columnCount(), 7);
                    QCOMPARE(Form42->app_spec->recordCount(), 0);
                }();
                ans->onModal("Form44", drive([this, doc] {
                    [&] {
                        QCOMPARE(Form44->GroupBox1->title(), QString("Заявка в производство № %1").arg(doc));
                        // A product without a process is refused and the list stays.
                        ans->onModal("Form3", drive([this] {
                            [&] {
                                // The item list opens filtered to items with a process (tp_cnt>0).
                                // The filter is switched off by hand to reach RAL 9016 and prove
                                // that the choice itself is checked too.
                                QCOMPARE(DataModule6->inventory_items->filterText(), QString("tp_cnt>0"));
                                QVERIFY(DataModule6->inventory_items->filtered());
                                QVERIFY(Form3->Button1->isHidden());
                                QCOMPARE(Form3->Button2->text(), QString("Выбрать"));
                                DataModule6->inventory_items->setFiltered(false);
                                QVERIFY(DataModule6->inventory_items->locate("marka", "RAL 9016"));
                                Form3->Button2->click();
                                // Choosing an item without a process shows the message and keeps
                                // the list on the screen. The user can then locate another item,
                                // here the bracket КР-300.
                                QCOMPARE(texts(), QString("Техпроцесс не найден!"));
                                QVERIFY(Form3->isVisible());
                                ans->messages.clear();
                                QVERIFY(DataModule6->inventory_items->locate("marka", "Кронштейн КР-300"));
                            }();
                            Form3->Button2->click();
                        }));
                        Form44->Button3->click();
                        verifyPickersRestored();
                        QCOMPARE(Form44->Edit2->text(), QString("Кронштейн КР-300"));
                        QCOMPARE(Form44->Label2->text(), QString("шт"));
                        // The bracket needs a colour (ral_required). The editor shows the cost
                        // price as 146.4000, while the saved line stores 122.00 (122 × 1.2 =
                        // 146.4).
                        QVERIFY(Form44->ral_required);
                        QCOMPARE(Form44->DBText_cost_price->text(), QString("146.4000"));
                        // Keys are typed one at a time so the editors' input checks apply. The
                        // letter in "1a0" is dropped, giving 10, and the point in "150.5" is shown
                        // as a comma. The total is then 10 × 150.5 = 1505 in the current locale
                        // with two decimals.
                        for (QChar c : QString("1a0")) QTest::keyClick(Form44->Edit1, c.toLatin1());
                        for (QChar c : QString("150.5")) QTest::keyClick(Form44->Edit3, c.toLatin1());
                        QCOMPARE(Form44->Edit1->text(), QString("10"));
                        QCOMPARE(Form44->Edit3->text(), QString("150,5"));
                        QCOMPARE(Form44->full_price->text(), QLocale().toString(1505.0, 'f', 2));
                        // Saving without a colour is refused with a message, and the editor stays
                        // open until a colour is chosen below.
                        Form44->Button1->click();
                        QCOMPARE(texts(), QString("Необходимо указать RAL!"));
                        ans->messages.clear();
                        QVERIFY(Form44->isVisible());
                        Form44->LCB_ral->setCurrentIndex(Form44->LCB_ral->findText("RAL 9016"));
                    }();
                    Form44->Button1->click();
                }));
                Form42->Button1->click();
                QVERIFY(ans->messages.isEmpty());
                // The second line: an unpainted product, at exactly its cost price with tax.
                ans->onModal("Form44", drive([this] {
                    pickProduct("Скоба крепёжная СК-50");
                    // A colour is chosen for an unpainted item. The stored line still carries
                    // colour 0, as the "12:0" in the final SQL check shows.
                    Form44->LCB_ral->setCurrentIndex(Form44->LCB_ral->findText("RAL 3020"));
                    Form44->Edit1->setText("4");
                    // 25,8 equals this item's stored cost price of 21.50 × 1.2, so the low-price
                    // question is not asked and no message appears.
                    Form44->Edit3->setText("25,8");
                    Form44->Button1->click();
                }));
                Form42->Button1->click();
                [&] {
                    QVERIFY2(ans->messages.isEmpty(), qPrintable(texts()));
                    QCOMPARE(Form42->app_spec->recordCount(), 2);
                    // After the two saves the grid's first row, the painted bracket line, is drawn
                    // with background (255, 238, 238).
                    const QColor pink = Form42->DBGridEh1->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>();
                    QCOMPARE(pink, QColor(255, 238, 238));
                    Form42->app_spec->first();
                    QCOMPARE(Form42->app_spec->asString("ii_s_caption"), QString("Кронштейн КР-300"));
                    QCOMPARE(Form42->app_spec->asString("ral_s_code"), QString("RAL 9016"));
                    QCOMPARE(Form42->app_spec->asString("cost_price"), QString("146.4000"));
                    QCOMPARE(Form42->app_spec->asString("s_state"), QString("Оформление"));
                }();
            }));
            // A double-click on the list row opens the lines screen for the current request, which
            // is still the new one at row 1.
            Form41->DBGridEh1->rowDoubleClicked();
        }));
        // The menu item is the only entry point. Every screen has closed by the time it returns,
        // so the list is the first screen shown and its query is closed again.
        Form1->menuItem("Заявки в производство")->trigger();
        QCOMPARE(ans->shown.first(), QString("Form41"));
        QVERIFY(!DataModule6->app_doc->isOpen());

        const QString doc = t->scalar("select max(id) from mnf_app.app_doc");
        // Lines are aggregated in product order as
        // product:colour:quantity:price:cost:id_gds:master_id. For example, the bracket writes
        // 11:17:10.0:150.50:122.00 with the id_gds of its process row and master_id 0.
        QCOMPARE(t->scalar("select string_agg(id_ii || ':' || id_ral || ':' || cnt::numeric(10,1) || ':' || price::numeric(10,2) || ':' || cost_price::numeric(10,2) || ':' || id_gds || ':' || master_id, ' ' order by id_ii) from mnf_app.app_spec where id_app_doc=" + doc),
                 QString("11:17:10.0:150.50:122.00:%1:0 12:0:4.0:25.80:21.50:%2:0")
                     .arg(t->scalar("select id_gds from mnf_proc_tech.proc_tech where id_inventory_items=11"),
                          t->scalar("select id_gds from mnf_proc_tech.proc_tech where id_inventory_items=12")));
        // One ledger row per product and colour.
        QCOMPARE(t->scalar("select string_agg(id_ii || ':' || id_ral || ':' || cnt::numeric(10,1) || ':' || shipped::int, ' ' order by id_ii) from mnf_app.app_spec_ship where id_app_doc=" + doc),
                 QString("11:17:10.0:0 12:0:4.0:0"));
    }

    void lineEditorChecks_data()
    {
        // Each row describes one line-editor attempt on a fresh request. The written column drives
        // both the expected database state and whether the editor should stay open.
        QTest::addColumn<QString>("product");   // empty: none picked
        QTest::addColumn<QString>("ral");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("price");
        QTest::addColumn<int>("reply");        // to the low-price question
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("written");  // id_ii:id_ral of the new line, empty: nothing
        QTest::newRow("no product") << "" << "" << "1" << "100" << 0 << "Все поля должны быть заполнены!" << "";
        QTest::newRow("no quantity") << "Скоба крепёжная СК-50" << "" << "" << "100" << 0 << "Все поля должны быть заполнены!" << "";
        // A price of one space counts as empty, just like a missing product or quantity.
        QTest::newRow("no price") << "Скоба крепёжная СК-50" << "" << "1" << " " << 0 << "Все поля должны быть заполнены!" << "";
        QTest::newRow("quantity 0") << "Скоба крепёжная СК-50" << "" << "0" << "100" << 0 << "Количество должно быть больше нуля!" << "";
        QTest::newRow("negative quantity") << "Скоба крепёжная СК-50" << "" << "-2" << "100" << 0 << "Поле «Количество»: число не может быть отрицательным" << "";
        // A price of 0 gives no message and no question, yet nothing is written and the editor
        // stays open.
        QTest::newRow("price 0, silently") << "Скоба крепёжная СК-50" << "" << "1" << "0" << 0 << "" << "";
        // The queued reply answers the low-price question. With No the line is not written; with
        // Yes the same price is written as product 12, colour 0.
        QTest::newRow("below cost, refused") << "Скоба крепёжная СК-50" << "" << "1" << "25,79" << int(QMessageBox::No)
                                             << "Цена НИЖЕ себестоимости! Принять цену?" << "";
        QTest::newRow("below cost, accepted") << "Скоба крепёжная СК-50" << "" << "1" << "25,79" << int(QMessageBox::Yes)
                                              << "Цена НИЖЕ себестоимости! Принять цену?" << "12:0";
        QTest::newRow("at cost, no question") << "Скоба крепёжная СК-50" << "" << "1" << "25.8" << 0 << "" << "12:0";
        QTest::newRow("painted without colour") << "Полка стеллажная ПС-800" << "" << "1" << "1000" << 0 << "Необходимо указать RAL!" << "";
        QTest::newRow("unpainted takes colour 0") << "Опора регулируемая ОР-40" << "RAL 7024" << "2" << "100" << 0 << "" << "15:0";
        // Product 14 in colour 20 already exists on the request with state 2. A duplicate of
        // product and colour is refused whatever state the existing line is in.
        QTest::newRow("same product and colour in another status") << "Стойка стеллажа СС-1800" << "RAL 9005" << "1" << "1000" << 0
                                                                   << "Такая позиция есть в спецификации!" << "";
        // Product 16 with colour 9005 is written as 16:20, so it is not blocked by product 14's
        // line in the same colour.
        QTest::newRow("same unpainted product, other colour shown") << "Рама сварная РС-600" << "RAL 9005" << "1" << "1000" << 0 << "" << "16:20";
    }
    void lineEditorChecks()
    {
        QFETCH(QString, product);
        QFETCH(QString, ral);
        QFETCH(QString, qty);
        QFETCH(QString, price);
        QFETCH(int, reply);
        QFETCH(QString, message);
        QFETCH(QString, written);
        // Each row gets its own request plus the line already in production, so duplicates are
        // detected against that line only.
        const int doc = newDoc();
        // A line already in production: product 14 in RAL 9005.
        t->exec(QString("insert into mnf_app.app_spec(id_ii, cnt, id_app_doc, id_ral, state) values(14, 1, %1, 20, 2)").arg(doc));
        openLines(doc);
        // The count spans all requests. A refused attempt must leave the whole table unchanged,
        // not just this request.
        const QString before = t->scalar("select count(*) from mnf_app.app_spec");
        // A reply of 0 means nothing is queued, for rows where no question is expected.
        if (reply)
            ans->reply(reply);
        bool stayed = false;
        ans->onModal("Form44", drive([&] {
            if (!product.isEmpty())
                pickProduct(product);
            // An empty colour clears the selection with index -1, so no colour from an earlier row
            // carries over.
            Form44->LCB_ral->setCurrentIndex(ral.isEmpty() ? -1 : Form44->LCB_ral->findText(ral));
            Form44->Edit1->setText(qty);
            Form44->Edit3->setText(price);
            Form44->Button1->click();
            // Visibility is read inside the driver, right after the save click. A refused save
            // leaves the editor open, and the driver then closes it with cancel.
            stayed = Form44->isVisible();
        }));
        Form42->Button1->click();
        QCOMPARE(texts(), message);
        // The editor stays open exactly when nothing is written. A successful save closes it and
        // writes one line plus one ledger row with the same product:colour.
        QCOMPARE(stayed, written.isEmpty());
        if (written.isEmpty()) {
            QCOMPARE(t->scalar("select count(*) from mnf_app.app_spec"), before);
            QCOMPARE(t->scalar(QString("select count(*) from mnf_app.app_spec_ship where id_app_doc=%1").arg(doc)), QString("0"));
        } else {
            // The state=0 filter skips the state-2 line inserted above, so only the line saved by
            // the editor is compared.
            QCOMPARE(t->scalar(QString("select id_ii || ':' || id_ral from mnf_app.app_spec where id_app_doc=%1 and state=0").arg(doc)), written);
            QCOMPARE(t->scalar(QString("select id_ii || ':' || id_ral from mnf_app.app_spec_ship where id_app_doc=%1").arg(doc)), written);
        }
        // The pickers must be restored after refused and cancelled edits too, not only after a
        // successful one.
        verifyPickersRestored();
    }

    void changeOnlyWhileInPreparation()
    {
        // Request 1 is moved out of preparation directly. Its shipping date is kept so the test
        // can show that it is not touched by the editor below.
        t->exec("update mnf_app.app_doc set state=1 where id=1");
        const QString shippedOut = t->scalar("select to_char(d_out, 'DD.MM.YYYY') from mnf_app.app_doc where id=1");
        DataModule6->app_doc->open();
        QVERIFY(DataModule6->app_doc->locate("id", 1));
        // Button2 on a request that is not in preparation opens no screen at all.
        Form41->Button2->click();
        QVERIFY(ans->shown.isEmpty());
        QVERIFY(DataModule6->app_doc->locate("id", 2));
        ans->onModal("Form43", drive([] {
            [] {
                // For a change, the editor opens with Tag 0 and with person and counterparty ids
                // loaded from the current list row.
                QCOMPARE(Form43->Tag, 0);
                QCOMPARE(Form43->person_id, int(DataModule6->app_doc->asInteger("id_person")));
                QCOMPARE(Form43->jur_person_id, int(DataModule6->app_doc->asInteger("id_jur_person")));
            }();
            Form43->DateTimePicker2->setDate(QDate(2027, 3, 3));
            Form43->Button1->click();
        }));
        Form41->Button2->click();
        // Only one editor opened, for request 2. Its new date is saved, and request 1 keeps the
        // date read earlier.
        QCOMPARE(ans->shown, QStringList{"Form43"});
        QCOMPARE(t->scalar("select to_char(d_out, 'DD.MM.YYYY') from mnf_app.app_doc where id=2"), QString("03.03.2027"));
        QCOMPARE(t->scalar("select to_char(d_out, 'DD.MM.YYYY') from mnf_app.app_doc where id=1"), shippedOut);
        // The lines of a shipped request cannot be added or deleted.
        QVERIFY(DataModule6->app_doc->locate("id", 1));
        bool disabled = false;
        ans->onModal("Form42", drive([&] {
            // The buttons are read while the lines screen is open. Once it closes, Button1 is
            // enabled again and the spec query is closed, as the checks after the double-click
            // show.
            disabled = !Form42->Button1->isEnabled() && !Form42->Button3->isEnabled();
        }));
        Form41->DBGridEh1->rowDoubleClicked();
        QVERIFY(disabled);
        QVERIFY(Form42->Button1->isEnabled());
        QVERIFY(!Form42->app_spec->isOpen());
    }

    void deletingRequests()
    {
        // Every question is answered Yes unless a reply is queued. The queued No further down is
        // used first.
        ans->answerEveryQuestion(QMessageBox::Yes);   // the deletes are confirmed unless a reply is queued
        // The first line of request 1 is put in state 1. The server then refuses to delete the
        // request after the question is confirmed.
        t->exec("update mnf_app.app_spec set state=1 where id = (select min(id) from mnf_app.app_spec where id_app_doc=1)");
        DataModule6->app_doc->open();
        QVERIFY(DataModule6->app_doc->locate("id", 1));
        // The delete is one declared action: asked, then refused by the server
        // on the request and lines it locks (no check of its own beforehand).
        Form41->Button3->click();
        // texts() joins the messages with " | ": first the confirmation, then the server's refusal
        // shown as the second message with the caption "Ошибка".
        QCOMPARE(texts(), QString("Удалить заявку (будут удалены все строки спецификации)? | "
                                  "У ордера есть принятые строки спецификации!\nУдаление невозможно."));
        QCOMPARE(ans->messages[1].caption, QString("Ошибка"));
        QCOMPARE(t->scalar("select count(*) from mnf_app.app_doc where id=1"), QString("1"));
        ans->messages.clear();
        QVERIFY(DataModule6->app_doc->locate("id", 2));
        const int row = DataModule6->app_doc->recNo();
        // The queued No answers the first delete question, so request 2 survives. The next click
        // falls back to Yes.
        ans->reply(int(QMessageBox::No));
        Form41->Button3->click();
        QCOMPARE(t->scalar("select count(*) from mnf_app.app_doc where id=2"), QString("1"));
        Form41->Button3->click();
        // Two messages are expected: the question refused with No, then the confirmed one. The
        // list was last cleared before the first click on request 2.
        QCOMPARE(ans->messages.size(), 2);
        QCOMPARE(ans->messages[1].text, QString("Удалить заявку (будут удалены все строки спецификации)?"));
        QCOMPARE(ans->messages[1].caption, QString("Удаление"));
        // The three counts sum to 0, so the header, its lines and its ledger rows all went
        // together.
        QCOMPARE(t->scalar("select (select count(*) from mnf_app.app_doc where id=2) + (select count(*) from mnf_app.app_spec where id_app_doc=2) + (select count(*) from mnf_app.app_spec_ship where id_app_doc=2)"), QString("0"));
        QCOMPARE(DataModule6->app_doc->recordCount(), 1);
        // One request remains, so the cursor lands on row 1 whatever row the deleted request held.
        // qMin(row, 1) is therefore always 1 here.
        QCOMPARE(DataModule6->app_doc->recNo(), qMin(row, 1));
    }

    void deletingLinesOfAProductAndColour()
    {
        ans->answerEveryQuestion(QMessageBox::Yes);   // the deletes are confirmed
        const int doc = newDoc();
        // Two lines of one product and colour at two prices, one of another colour.
        t->exec(QString("insert into mnf_app.app_spec(id_ii, cnt, id_app_doc, id_ral, price) values(11, 2, %1, 17, 100), (11, 3, %1, 17, 110), (11, 1, %1, 18, 100)").arg(doc));
        t->exec(QString("insert into mnf_app.app_spec_ship(id_ii, id_app_doc, id_ral, cnt) values(11, %1, 17, 5), (11, %1, 18, 1)").arg(doc));
        openLines(doc);
        QCOMPARE(Form42->app_spec->recordCount(), 3);
        // While one of them is in production, none can go.
        t->exec(QString("update mnf_app.app_spec set state=1 where id_app_doc=%1 and price=110").arg(doc));
        bool found = false;
        // The loop's next() runs once more after found is set. That is why prior() steps back to
        // the matching RAL 9016 line at price 100.
        for (Form42->app_spec->first(); !Form42->app_spec->eof() && !found; Form42->app_spec->next())
            found = Form42->app_spec->asString("ral_s_code") == "RAL 9016" && Form42->app_spec->asString("price") == "100.0000";
        QVERIFY(found);
        Form42->app_spec->prior();
        QCOMPARE(Form42->app_spec->asString("ral_s_code"), QString("RAL 9016"));
        // Another line of the product and colour in work: the server refuses
        // after the question (this row itself shows nothing in work).
        Form42->Button3->click();
        QCOMPARE(texts(), QString("Удалить строку? | Невозможно удалить принятую в работу строку спецификации!"));
        ans->messages.clear();
        t->exec(QString("update mnf_app.app_spec set state=0 where id_app_doc=%1").arg(doc));
        // With every line back in state 0, the delete succeeds. It removes both colour-17 lines
        // and their ledger row, leaving only colour 18 in both tables and one grid row.
        Form42->Button3->click();
        QCOMPARE(texts(), QString("Удалить строку?"));
        QCOMPARE(t->scalar(QString("select string_agg(id_ral::text, ',') from mnf_app.app_spec where id_app_doc=%1").arg(doc)), QString("18"));
        QCOMPARE(t->scalar(QString("select string_agg(id_ral::text, ',') from mnf_app.app_spec_ship where id_app_doc=%1").arg(doc)), QString("18"));
        QCOMPARE(Form42->app_spec->recordCount(), 1);
    }

    // A line taken into work by another user after the list was read: the
    // reservation is made while the question is on the screen, either
    // committed before the answer or still open when the delete starts (the
    // delete waits for it and then sees it).  The request and its lines stay.
    void deleteRefusedWhenALineIsTakenMeanwhile_data()
    {
        QTest::addColumn<bool>("wholeRequest");
        QTest::addColumn<bool>("stillOpen");
        QTest::newRow("request, reserved before the answer") << true << false;
        QTest::newRow("line, reserved before the answer") << false << false;
        QTest::newRow("request, reservation still open") << true << true;
        QTest::newRow("line, reservation still open") << false << true;
    }
    void deleteRefusedWhenALineIsTakenMeanwhile()
    {
        ans->answerEveryQuestion(QMessageBox::Yes);   // the delete is confirmed, then refused
        QFETCH(bool, wholeRequest);
        QFETCH(bool, stillOpen);
        const int doc = newDoc();
        // Two lines of brackets СК-50 (unpainted, sheet from the raw store 5).
        t->exec(QString("insert into mnf_app.app_spec(id_ii, cnt, id_app_doc, id_ral, id_gds, price) values(12, 2, %1, 0, 1, 100), (12, 3, %1, 0, 1, 110)").arg(doc));
        t->exec(QString("insert into mnf_app.app_spec_ship(id_ii, id_app_doc, id_ral, cnt) values(12, %1, 0, 5)").arg(doc));
        const QString line = t->scalar(QString("select id from mnf_app.app_spec where id_app_doc=%1 and price=110").arg(doc));
        // The stock call reserves against the price-110 line. Its id is spliced into the SQL text.
        const QString reserve = "select stk_stocks.reserve(" + line + ", 3, 5, null)";
        std::unique_ptr<OtherUser> other;
        // The hook runs only for the delete question. It either runs the reservation at once, or
        // starts it on a second connection that stays uncommitted while this delete proceeds.
        ans->whileShown = [&](const ui::MessageCall &m) {
            if (m.icon != ui::Icon::Question)
                return;
            if (stillOpen) {
                other = std::make_unique<OtherUser>(t->connectionString(), reserve, 800);
                // holding() must be true before the question is answered. Otherwise the "still
                // open" rows would test nothing different from the committed ones.
                QVERIFY(other->holding());
            } else {
                t->exec(reserve);
            }
        };
        if (wholeRequest) {
            DataModule6->app_doc->open();
            QVERIFY(DataModule6->app_doc->locate("id", doc));
            Form41->Button3->click();
        } else {
            openLines(doc);
            QCOMPARE(Form42->app_spec->recordCount(), 2);
            Form42->Button3->click();
        }
        // The second connection must finish without an error, so its result is compared with an
        // empty string.
        if (other)
            QCOMPARE(other->finish(), QString());
        // Exactly one error is expected. Its wording depends on whether the whole request or a
        // single line was being deleted.
        QCOMPARE(ans->errors().size(), 1);
        QCOMPARE(ans->firstError(), wholeRequest
                     ? QString("У ордера есть принятые строки спецификации!\nУдаление невозможно.")
                     : QString("Невозможно удалить принятую в работу строку спецификации!"));
        // The request, both lines and the single ledger row all remain.
        QCOMPARE(t->scalar(QString("select (select count(*) from mnf_app.app_doc where id=%1) || ':' || (select count(*) from mnf_app.app_spec where id_app_doc=%1) || ':' || (select count(*) from mnf_app.app_spec_ship where id_app_doc=%1)").arg(doc)),
                 QString("1:2:1"));
        // The reserved line ends in state 1 with accept true, as set by the reservation.
        QCOMPARE(t->scalar("select state || ':' || accept from mnf_app.app_spec where id=" + line), QString("1:true"));
    }

    // Two users add the same product and colour to a request at once: the
    // second is told, and the request keeps one line with one ledger row.
    void addingTheSameLineTwice()
    {
        // The other user's line (quantity 7) and its ledger row are inserted on a second
        // connection and are still uncommitted when this editor saves the same product and colour.
        const int doc = newDoc();
        openLines(doc);
        // The other user's line and its ledger row, not committed yet when this save starts.
        OtherUser other(t->connectionString(),
                        QStringList{QString("insert into mnf_app.app_spec(id_ii, cnt, id_app_doc, id_ral, price) values(12, 7, %1, 0, 30)").arg(doc),
                                    QString("insert into mnf_app.app_spec_ship(id_ii, id_app_doc, id_ral, cnt) values(12, %1, 0, 7)").arg(doc)},
                        800);
        QVERIFY(other.holding());
        bool stayed = false;
        ans->onModal("Form44", drive([&] {
            pickProduct("Скоба крепёжная СК-50");
            Form44->Edit1->setText("4");
            Form44->Edit3->setText("30");
            Form44->Button1->click();
            stayed = Form44->isVisible();
        }));
        // The save meets the other user's rows and is refused with the duplicate message. The
        // editor stays open, and only the other user's quantity 7 remains.
        Form42->Button1->click();
        QCOMPARE(other.finish(), QString());
        QVERIFY(stayed);
        QCOMPARE(texts(), QString("Такая позиция есть в спецификации!"));
        // trim_scale drops trailing zeros from the numeric quantity, so the stored 7 reads "7" in
        // both tables.
        QCOMPARE(t->scalar(QString("select string_agg(trim_scale(cnt)::text, ',') from mnf_app.app_spec where id_app_doc=%1").arg(doc)), QString("7"));
        QCOMPARE(t->scalar(QString("select string_agg(trim_scale(cnt)::text, ',') from mnf_app.app_spec_ship where id_app_doc=%1").arg(doc)), QString("7"));
    }

    // The header saved is the request opened, whatever the list's cursor did;
    // a request deleted meanwhile by another user is said so.
    void headerChangeWritesTheRequestOpened_data()
    {
        QTest::addColumn<bool>("deletedMeanwhile");
        QTest::newRow("cursor moved") << false;
        QTest::newRow("deleted meanwhile") << true;
    }
    void headerChangeWritesTheRequestOpened()
    {
        QFETCH(bool, deletedMeanwhile);
        const int doc = newDoc();
        // The other requests' shipping dates are captured first to prove the save touched no other
        // row.
        const QString others = t->scalar(QString("select string_agg(id || ':' || to_char(d_out, 'DD.MM.YYYY'), ',' order by id) from mnf_app.app_doc where id<>%1").arg(doc));
        zdb::Query *d = DataModule6->app_doc;
        d->open();
        QVERIFY(d->locate("id", doc));
        bool closed = false;
        ans->onModal("Form43", drive([&] {
            // The list's cursor is moved to another row (row 2 if it was on 1, otherwise row 1)
            // while the editor is open. The save must still go to the request that was opened.
            d->setRecNo(d->recNo() == 1 ? 2 : 1);
            if (deletedMeanwhile)
                t->exec(QString("delete from mnf_app.app_doc where id=%1").arg(doc));
            Form43->DateTimePicker2->setDate(QDate(2027, 4, 5));
            Form43->Button1->click();
            closed = !Form43->isVisible();
        }));
        Form41->Button2->click();
        // The editor closes in both cases, even when the request was deleted meanwhile.
        QVERIFY(closed);
        QCOMPARE(t->scalar(QString("select string_agg(id || ':' || to_char(d_out, 'DD.MM.YYYY'), ',' order by id) from mnf_app.app_doc where id<>%1").arg(doc)), others);
        if (deletedMeanwhile) {
            // The deleted case shows this error, and the refreshed list no longer contains the
            // request.
            QCOMPARE(ans->firstError(), QString("Запись изменена или удалена другим пользователем. Список обновлён."));
            QVERIFY(!d->locate("id", doc));
        } else {
            QVERIFY2(ans->errors().isEmpty(), qPrintable(texts()));
            QCOMPARE(t->scalar(QString("select to_char(d_out, 'DD.MM.YYYY') from mnf_app.app_doc where id=%1").arg(doc)), QString("05.04.2027"));
        }
    }

    // A new request starts blank after another one was opened for a change.
    void newRequestStartsBlank()
    {
        DataModule6->app_doc->open();
        QVERIFY(DataModule6->app_doc->locate("id", 2));
        // Opening request 2 for a change fills the counterparty field. This is what the next,
        // new-request opening must not inherit.
        ans->onModal("Form43", drive([] { QVERIFY(!Form43->Edit1->text().isEmpty()); }));
        Form41->Button2->click();
        // A new request starts with empty names, zero ids and both dates set to today.
        ans->onModal("Form43", drive([] {
            QVERIFY(Form43->Edit1->text().isEmpty());
            QVERIFY(Form43->Edit2->text().isEmpty());
            QCOMPARE(Form43->person_id, 0);
            QCOMPARE(Form43->jur_person_id, 0);
            QCOMPARE(Form43->DateTimePicker1->date(), QDate::currentDate());
            QCOMPARE(Form43->DateTimePicker2->date(), QDate::currentDate());
        }));
        Form41->Button1->click();
        // allUsed() confirms that both drivers ran. The shown list confirms that the editor opened
        // twice and no other screen appeared.
        QVERIFY(ans->allUsed());
        QCOMPARE(ans->shown, (QStringList{"Form43", "Form43"}));
    }

    // Value labels say their value (their caption describes them); the
    // colour box keeps its caption as its name once a colour is chosen;
    // every grid is named.
    void labelsAndGridsForAssistiveTechnology()
    {
        // Both grids must carry an accessible name.
        QVERIFY(!Form41->DBGridEh1->accessibleName().isEmpty());
        QVERIFY(!Form42->DBGridEh1->accessibleName().isEmpty());
        const QList<QPair<QLabel *, QString>> values{
            {Form42->l_id, "Номер"}, {Form42->l_jp, "Контрагент"}, {Form42->l_d_mnf, "Дата пр-ва"},
            {Form42->l_d_out, "Дата отгр."}, {Form42->l_person, "Исполнитель"},
            {Form44->DBText_cost_price, "Себестоимость (с НДС)"}, {Form44->full_price, "Итого"}};
        // Each value label has no accessible name, a description that starts with its caption, and
        // is not the buddy of any sibling label, so a screen reader announces its value.
        for (const auto &[label, caption] : values) {
            QVERIFY2(label->accessibleName().isEmpty(), qPrintable(label->objectName()));
            QVERIFY2(label->accessibleDescription().startsWith(caption), qPrintable(label->objectName()));
            for (QLabel *other : label->parentWidget()->findChildren<QLabel *>())
                QVERIFY(other->buddy() != label);
        }
        // After a colour is chosen, the box's accessible name stays "RAL" rather than the chosen
        // colour.
        ans->onModal("Form44", drive([] {
            Form44->LCB_ral->setCurrentIndex(Form44->LCB_ral->findText("RAL 9016"));
            QCOMPARE(Form44->LCB_ral->accessibleName(), QString("RAL"));
        }));
        // The editor is opened through the lines screen's Button1, with a fresh request id set
        // directly on Form42.
        Form42->app_doc_id = newDoc();
        Form42->Button1->click();
        QVERIFY(ans->allUsed());
    }
};

QTEST_MAIN(TstRequests)
#include "tst_requests.moc"
