// Shipment documents through their own screens: a document made by sales,
// request lines placed on it from the finished-goods store, shipped by the
// store, deleted back; refusals and two users at once.  The ledger, the
// stock, the request and document states are read back from the server
// after every step.
#include "app/Unit1.h"
#include "app/forms.h"
#include "data/Unit6.h"
#include "data/dataset.h"
#include "ui/grid.h"
#include "forms/reference/Unit34.h"
#include "forms/reference/Unit5.h"
#include "forms/shipping/Unit67.h"
#include "forms/shipping/Unit68.h"
#include "forms/shipping/Unit69.h"
#include "forms/shipping/Unit70.h"
#include "forms/shipping/Unit71.h"
#include "tests/support/otheruser.h"
#include "tests/support/programcase.h"
#include "tests/support/plant/shipping.h"
#include "tests/support/shown.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

const int Sales = TForm67::SalesMode;
const int Store = TForm67::WarehouseMode;

} // namespace

class TstShipments : public ProgramCase {
    Q_OBJECT
public:
    TstShipments()
        : ProgramCase(TestDb::Schema, {plant::salesDepartment, plant::receivedRequests, plant::goodsInStock})
    {
    }

private:
    // Ledger placed per request/product, stock count/reserve, request line
    // states, request states and document states, in one line.
    QString state() const
    {
        return t->scalar(
            "select (select string_agg(id_app_doc || '/' || id_ii || ':' || trim_scale(shipped), ' ' order by id) "
            "from mnf_app.app_spec_ship) || ' | ' || (select string_agg(id || ':' || trim_scale(count) || '/' || "
            "trim_scale(reserve), ' ' order by id) from stk_stocks.stock) || ' | ' || (select string_agg(id || ':' "
            "|| state, ' ' order by id) from mnf_app.app_spec) || ' | ' || (select string_agg(id || ':' || state, ' ' "
            "order by id) from mnf_app.app_doc) || ' | ' || coalesce((select string_agg(id || ':' || state, ' ' "
            "order by id) from stk_stocks.stock_out), '')");
    }

    // The shipment lines: document:product x quantity @store, shipped or not.
    QString lines() const
    {
        return t->scalar("select coalesce(string_agg(id_stock_out || ':' || id_gds || 'x' || trim_scale(cnt_gds) || "
                         "'@' || id_stock || (case when so_state = 1 then ' shipped' else '' end), ' ' order by id), "
                         "'') from stk_stocks.spec_out");
    }

    // A document of Тальвина for ООО «Ромашка», as sales would make it.
    int newDocument(int person = 11, int customer = 21)
    {
        return t->scalar(QString("insert into stk_stocks.stock_out(id_person, id_jur_pers, id_accomp_doc, date_out) "
                                 "values (%1, %2, 0, current_date) returning id").arg(person).arg(customer))
            .toInt();
    }

    // Places a quantity on a document as another session already did.
    int placed(int doc, int request, int item, int colour, int qty, int store)
    {
        return t->scalar(QString("select stk_stocks.place_shipment(%1, %2, %3, %4, %5, %6, 0)")
                             .arg(doc).arg(request).arg(item).arg(colour).arg(qty).arg(store))
            .toInt();
    }

    // The document list in this mode, the document's lines opened with a
    // double click and worked by body.
    void inDocument(int mode, int doc, std::function<void()> body)
    {
        Form67->Tag = mode;
        ans->onModal("Form67", drive([=, this] {
            QVERIFY(Form67->stock_out->locate("id", doc));
            ans->onModal("Form69", drive(body));
            Form67->DBGridEh1DblClick();
        }));
        Form67->ShowModal();
        QVERIFY(!Form69->app_spec->isOpen());
        QVERIFY(!Form67->stock_out->isOpen());
    }

    // Inside the lines: "Добавить", the product's line chosen among the
    // executor's request lines, the quantity and store typed, "Записать".
    void place(int item, const QString &qty, int store)
    {
        ans->onModal("Form70", drive([=, this] {
            QVERIFY(Form70->app_spec->locate("id_ii", item));
            ans->onModal("Form71", drive([=] {
                Form71->Edit1->setText(qty);
                Form71->cb_stock->setKeyValue(store ? QVariant(store) : QVariant());
                Form71->Button1->click();
            }));
            Form70->Button1->click();
        }));
        Form69->Button1->click();
        QVERIFY(!Form70->app_spec->isOpen());
    }

    // The brackets (203) of store 101 placed on doc at the quantity the screen
    // offers, while another user's statement theirs holds its rows until the
    // screen has written; then, still in the lines to ship, afterwards, and
    // back in the document's lines, backInDocument.
    void placeWhileAnotherHolds(int doc, const QString &theirs, std::function<void()> afterwards = {},
                                std::function<void()> backInDocument = {})
    {
        inDocument(Sales, doc, [&] {
            ans->onModal("Form70", drive([&] {
                QVERIFY(Form70->app_spec->locate("id_ii", 203));
                ans->onModal("Form71", drive([&] {
                    OtherUser other(t->connectionString(), theirs, 800);
                    QVERIFY(other.holding());
                    Form71->cb_stock->setKeyValue(101);
                    Form71->Button1->click();
                    QCOMPARE(other.finish(), QString());
                }));
                Form70->Button1->click();
                if (afterwards)
                    afterwards();
            }));
            Form69->Button1->click();
            if (backInDocument)
                backInDocument();
        });
    }

    // Inside the lines: the line with this product and quantity made current.
    static void lineOf(int item, double qty)
    {
        zdb::Query *l = Form69->app_spec;
        for (l->first(); !l->eof(); l->next())
            if (l->asInteger("id_gds") == item && l->asFloat("cnt_gds") == qty)
                return;
        QFAIL("no such line");
    }

    void ship(int item, double qty)
    {
        lineOf(item, qty);
        Form69->Button5->click();
    }

private slots:
    // Sales make a document and put the two products of request 401 on it;
    // the store ships them line by line: the request lines go "Отгрузка"
    // when placed and "Отгружено" when shipped, the request and the document
    // close with their last line.
    void documentFromCreationToShipped()
    {
        const QString start = "401/203:0 401/208:0 402/203:0 | 601:12/0 602:6/0 603:3/0 | 501:3 502:3 503:3 | 401:0 402:0 | ";
        QCOMPARE(state(), start);

        ans->onModal("Form67", drive([this] {
            QVERIFY(!Form67->Button1->isHidden());
            QVERIFY(!Form67->Button2->isHidden());
            QVERIFY(!Form67->Button3->isHidden());
            ans->onModal("Form68", drive([this] {
                QCOMPARE(Form68->Tag, 1);
                QCOMPARE(Form68->DateTimePicker1->date(), QDate::currentDate());
                QVERIFY(Form68->Edit1->text().isEmpty());
                QVERIFY(!Form68->Button5->isEnabled());
                Form68->Button1->click();
                QCOMPARE(texts(), QString("Все поля должны быть заполнены!"));
                QCOMPARE(ans->messages.last().caption, QString("Ошибка"));
                ans->messages.clear();
                ans->onModal("Form34", drive([] {
                    QVERIFY(DataModule6->jur_person->locate("id", 21));
                    Form34->Button2->click();
                }));
                Form68->Button3->click();
                QCOMPARE(Form68->Edit1->text(), QString("ООО «Ромашка»"));
                // The executor still missing.
                Form68->Button1->click();
                QCOMPARE(texts(), QString("Все поля должны быть заполнены!"));
                ans->messages.clear();
                ans->onModal("Form5", drive([] {
                    Form5->Edit1->setText("Таль");
                    Form5->Button2->click();
                }));
                Form68->Button4->click();
                QCOMPARE(Form68->Edit2->text(), QString("Тальвина Ольга"));
                Form68->DateTimePicker1->setDate(QDate(2026, 12, 27));
                Form68->Button1->click();
            }));
            Form67->Button1->click();
            // The list is at the new document.
            QCOMPARE(Form67->stock_out->recordCount(), 1);
            QCOMPARE(Form67->DBGridEh1->cellText(0, "p_caption"), QString("Тальвина Ольга"));
            QCOMPARE(Form67->DBGridEh1->cellText(0, "jp_caption"), QString("ООО «Ромашка»"));
            QCOMPARE(Form67->DBGridEh1->cellText(0, "date_out"), QString("27.12.2026"));
            QCOMPARE(Form67->DBGridEh1->cellText(0, "s_state"), QString("Отгрузка"));
        }));
        Form1->menuItem("Заявки на отгрузку")->trigger();
        QCOMPARE(ans->errors().size(), 0);
        QCOMPARE(Form67->Tag, Sales);
        QCOMPARE(t->scalar("select id || ' ' || id_person || ' ' || id_jur_pers || ' ' || id_accomp_doc || ' ' || "
                           "to_char(date_out, 'DD.MM.YYYY') || ' ' || state from stk_stocks.stock_out"),
                 QString("1 11 21 0 27.12.2026 0"));

        inDocument(Sales, 1, [this] {
            QCOMPARE(Form69->Tag, 67);
            QCOMPARE(Form69->stock_out_id, 1);
            QCOMPARE(Form69->person_id, 11);
            QCOMPARE(Form69->l_id->text(), QString("1"));
            QCOMPARE(Form69->l_jp->text(), QString("ООО «Ромашка»"));
            QCOMPARE(Form69->l_date->text(), QString("27.12.2026"));
            QCOMPARE(Form69->l_person->text(), QString("Тальвина Ольга"));
            QVERIFY(Form69->Button1->isEnabled());
            QVERIFY(Form69->Button3->isEnabled());
            QVERIFY(Form69->Button5->isHidden());
            QVERIFY(!Form69->Button6->isEnabled());
            QVERIFY(Form69->Button2->isHidden());
            QVERIFY(Form69->Button6->isHidden());

            // The executor's request lines of the document's counterparty.
            ans->onModal("Form70", drive([this] {
                QCOMPARE(Form70->Tag, 1);
                QVERIFY(!Form70->CheckBox1->isChecked());
                QCOMPARE(Form70->app_spec->recordCount(), 2);
                QVERIFY(Form70->app_spec->locate("id_ii", 203));
                QCOMPARE(Form70->DBGridEh1->cellText(Form70->app_spec->recNo() - 1, "stk_cnt"), shown("15.00"));
                ans->onModal("Form71", drive([this] {
                    // What is left to place, and the stores holding it free.
                    QCOMPARE(Form71->Edit1->text(), QString("10"));
                    QVERIFY(!Form71->cb_stock->keyValue().isValid());
                    QCOMPARE(Form71->stock->recordCount(), 2);
                    QCOMPARE(Form71->cb_stock->itemText(0), QString("Склад ГП - Кронштейн К-1 - свободно 12.00 шт"));
                    QVERIFY(Form71->Label4->text().isEmpty());
                    Form71->cb_stock->setKeyValue(101);
                    Form71->Button1->click();
                }));
                Form70->Button1->click();
            }));
            Form69->Button1->click();
            QCOMPARE(ans->shown.join(","), QString("Form67,Form68,Form34,Form5,Form67,Form69,Form70,Form71"));
            QCOMPARE(Form69->app_spec->recordCount(), 1);
            QCOMPARE(Form69->DBGridEh1->cellText(0, "s_state"), QString("Отгрузка"));
            QCOMPARE(Form69->DBGridEh1->cellText(0, "s_stock_out"), QString("Склад ГП"));
            QCOMPARE(Form69->DBGridEh1->cellText(0, "price"), shown("1500.00"));
            QCOMPARE(state(), QString("401/203:10 401/208:0 402/203:0 | 601:12/10 602:6/0 603:3/0 | "
                                      "501:4 502:3 503:3 | 401:0 402:0 | 1:0"));
            place(208, "6", 101);
        });
        QCOMPARE(ans->errors().size(), 0);
        QCOMPARE(lines(), QString("1:203x10@101 1:208x6@101"));
        QCOMPARE(state(), QString("401/203:10 401/208:6 402/203:0 | 601:12/10 602:6/6 603:3/0 | "
                                  "501:4 502:4 503:3 | 401:0 402:0 | 1:0"));

        // The store opens the list as its stock screen does.
        inDocument(Store, 1, [this] {
            QVERIFY(Form67->Button1->isHidden());
            QVERIFY(Form67->Button2->isHidden());
            QVERIFY(Form67->Button3->isHidden());
            QVERIFY(!Form69->Button1->isEnabled());
            QVERIFY(!Form69->Button3->isEnabled());
            QVERIFY(!Form69->Button5->isHidden());
            QVERIFY(Form69->Button5->isEnabled());
            ship(203, 10);
            QCOMPARE(state(), QString("401/203:10 401/208:6 402/203:0 | 601:2/0 602:6/6 603:3/0 | "
                                      "501:5 502:4 503:3 | 401:0 402:0 | 1:0"));
            QVERIFY(Form69->Button5->isEnabled());
            ship(208, 6);
            QCOMPARE(state(), QString("401/203:10 401/208:6 402/203:0 | 601:2/0 602:0/0 603:3/0 | "
                                      "501:5 502:5 503:3 | 401:1 402:0 | 1:1"));
            // The document is shipped: nothing more is done with it.
            QVERIFY(!Form69->Button5->isEnabled());
            QCOMPARE(Form69->DBGridEh1->cellText(0, "s_state"), QString("Отгружено"));
            QCOMPARE(Form69->DBGridEh1->cellText(1, "s_state"), QString("Отгружено"));
            QCOMPARE(Form69->app_spec->recNo(), 2);
        });
        QCOMPARE(ans->errors().size(), 0);
        QCOMPARE(lines(), QString("1:203x10@101 shipped 1:208x6@101 shipped"));

        // Opened again by sales, a shipped document is read only.
        inDocument(Sales, 1, [] {
            for (QPushButton *b : {Form69->Button1, Form69->Button2, Form69->Button3, Form69->Button5})
                QVERIFY(!b->isEnabled());
            QVERIFY(Form69->Button5->isHidden());
        });
        // The request lines left the list of lines ready to ship.
        ans->onModal("Form70", drive([] {
            QCOMPARE(Form70->app_spec->recordCount(), 1);
            QCOMPARE(Form70->app_spec->asInteger("id_app_doc"), 402);
        }));
        Form1->menuItem("Отгрузки")->trigger();
    }

    // Two lines cover the ledger of the brackets.  Placed is not shipped:
    // shipping the first (4 of 10) leaves the request lines at "Отгрузка"
    // while the other 6 still lie in the store, and the request open.
    // Deleting the unshipped line gives the ledger and the reserve their
    // quantity back; the request lines become "Отгружено", and the request
    // is closed, only when the shipped quantity reaches the ordered one.
    void partialPlacingAndDeleteBack()
    {
        ans->answerEveryQuestion(QMessageBox::Yes);   // the deletes are confirmed
        const int doc = newDocument();
        inDocument(Sales, doc, [this] {
            place(203, "4", 101);
            QCOMPARE(state(), QString("401/203:4 401/208:0 402/203:0 | 601:12/4 602:6/0 603:3/0 | "
                                      "501:4 502:3 503:3 | 401:0 402:0 | 1:0"));
            // What is left of the brackets is offered next.
            ans->onModal("Form70", drive([] {
                QVERIFY(Form70->app_spec->locate("id_ii", 203));
                QCOMPARE(Form70->app_spec->asString("done_shipped"), QString("6.000000"));
            }));
            Form69->Button1->click();
            place(203, "6", 101);
            place(208, "6", 101);
        });
        QCOMPARE(ans->errors().size(), 0);
        QCOMPARE(lines(), QString("1:203x4@101 1:203x6@101 1:208x6@101"));
        QCOMPARE(state(), QString("401/203:10 401/208:6 402/203:0 | 601:12/10 602:6/6 603:3/0 | "
                                  "501:4 502:4 503:3 | 401:0 402:0 | 1:0"));

        inDocument(Store, doc, [this] {
            ship(203, 4);
            QCOMPARE(state(), QString("401/203:10 401/208:6 402/203:0 | 601:8/6 602:6/6 603:3/0 | "
                                      "501:4 502:4 503:3 | 401:0 402:0 | 1:0"));
            ship(208, 6);
            QCOMPARE(state(), QString("401/203:10 401/208:6 402/203:0 | 601:8/6 602:0/0 603:3/0 | "
                                      "501:4 502:5 503:3 | 401:0 402:0 | 1:0"));
        });

        inDocument(Sales, doc, [this] {
            lineOf(203, 6);
            const int row = Form69->app_spec->recNo();
            Form69->Button3->click();
            QCOMPARE(ans->messages.size(), 1);
            QCOMPARE(ans->messages[0].caption, QString("Удаление"));
            QCOMPARE(ans->messages[0].text, QString("Удалить строку?"));
            QCOMPARE(Form69->app_spec->recordCount(), 2);
            QCOMPARE(Form69->app_spec->recNo(), row);
        });
        QCOMPARE(ans->errors().size(), 0);
        QCOMPARE(lines(), QString("1:203x4@101 shipped 1:208x6@101 shipped"));
        // Every line left on the document is shipped: so is the document.
        QCOMPARE(state(), QString("401/203:4 401/208:6 402/203:0 | 601:8/0 602:0/0 603:3/0 | "
                                  "501:4 502:5 503:3 | 401:0 402:0 | 1:1"));

        // Answered No, an unshipped line stays.
        const int next = newDocument();
        inDocument(Sales, next, [this] {
            place(203, "6", 101);
            lineOf(203, 6);
            ans->reply(QMessageBox::No);
            Form69->Button3->click();
        });
        QCOMPARE(lines(), QString("1:203x4@101 shipped 1:208x6@101 shipped 2:203x6@101"));

        // The last 6 shipped: all 10 ordered are out, the request is shipped.
        inDocument(Store, next, [this] { ship(203, 6); });
        QCOMPARE(ans->errors().size(), 0);
        QCOMPARE(state(), QString("401/203:10 401/208:6 402/203:0 | 601:2/0 602:0/0 603:3/0 | "
                                  "501:5 502:5 503:3 | 401:1 402:0 | 1:1 2:1"));
    }

    // A document goes to one counterparty: its list of request lines offers
    // that counterparty's requests only (whoever their executor is, with
    // "Все"), and the server refuses another counterparty's request.
    void placingOnlyTheDocumentsCounterparty()
    {
        // ООО «Ромашка»'s document made out by Милена, who executes АО «Вектор»'s request 402.
        const int doc = newDocument(12, 21);
        inDocument(Sales, doc, [this] {
            ans->onModal("Form70", drive([] {
                QCOMPARE(Form70->app_spec->recordCount(), 0);
                Form70->CheckBox1->click();
                QCOMPARE(Form70->app_spec->recordCount(), 2);
                QVERIFY(!Form70->app_spec->locate("id_app_doc", 402));
            }));
            Form69->Button1->click();
        });
        QCOMPARE(ans->errors().size(), 0);
        const QString before = state() + " || " + lines();
        OtherUser other(t->connectionString(),
                        QString("select stk_stocks.place_shipment(%1, 402, 203, 202, 5, 101, 0)").arg(doc), 0);
        QVERIFY(other.finish().contains("Заявка № 402 другого контрагента: по этому документу её отгрузить нельзя."));
        QCOMPARE(state() + " || " + lines(), before);
    }

    // What the screens refuse, and the server with them: nothing is written.
    void refusals_data()
    {
        QTest::addColumn<QString>("before");   // placings made before: request:item:qty:store, ...
        QTest::addColumn<QString>("action");   // "place", "delete" or "header"
        QTest::addColumn<QString>("args");     // item:qty:store, item:qty, counterparty:executor
        QTest::addColumn<QString>("message");
        const QString needed = "Количество не может быть больше потребности";
        const QString empty = "Все поля должны быть заполнены!";
        QTest::newRow("more than the request still has") << "" << "place" << "203:11:101" << needed;
        QTest::newRow("more than is left after an earlier placing") << "401:203:4:101" << "place" << "203:7:101"
            << needed;
        QTest::newRow("more than the store holds free") << "" << "place" << "203:5:102" << "Недостаточно ресурсов!";
        QTest::newRow("more than is free beside another request's reserve") << "402:203:5:101" << "place"
            << "203:8:101" << "Недостаточно ресурсов!";
        QTest::newRow("no quantity") << "" << "place" << "203::101" << empty;
        QTest::newRow("quantity 0") << "" << "place" << "203:0:101" << "Поле «Количество»: число должно быть больше нуля";
        QTest::newRow("no store") << "" << "place" << "203:5:0" << empty;
        QTest::newRow("deleting a shipped line") << "401:203:6:101" << "delete" << "203:4"
            << "Невозможно удалить принятую в работу строку спецификации!";
        QTest::newRow("document without counterparty") << "" << "header" << ":11" << empty;
        QTest::newRow("document without executor") << "" << "header" << "21:" << empty;
    }
    void refusals()
    {
        QFETCH(QString, before);
        QFETCH(QString, action);
        QFETCH(QString, args);
        QFETCH(QString, message);
        const int doc = newDocument();
        const QStringList p = args.split(':');
        for (const QString &s : before.split(',', Qt::SkipEmptyParts)) {
            const QStringList b = s.split(':');
            // АО «Вектор»'s request goes on a document of its own.
            const int on = b[0] == "402" ? newDocument(12, 22) : doc;
            placed(on, b[0].toInt(), b[1].toInt(), 202, b[2].toInt(), b[3].toInt());
        }
        if (action == "delete") {
            const int line = placed(doc, 401, p[0].toInt(), 202, p[1].toInt(), 101);
            t->exec(QString("select stk_stocks.ship_line(%1)").arg(line));
        }
        const QString written = state() + " || " + lines();
        if (action == "place") {
            inDocument(Sales, doc, [&] { place(p[0].toInt(), p[1], p[2].toInt()); });
        } else if (action == "delete") {
            inDocument(Sales, doc, [&] {
                lineOf(p[0].toInt(), p[1].toDouble());
                Form69->Button3->click();
            });
        } else {
            ans->onModal("Form68", drive([&] {
                if (!p[0].isEmpty()) {
                    ans->onModal("Form34", drive([&] {
                        QVERIFY(DataModule6->jur_person->locate("id", p[0].toInt()));
                        Form34->Button2->click();
                    }));
                    Form68->Button3->click();
                }
                if (!p[1].isEmpty()) {
                    ans->onModal("Form5", drive([&] {
                        QVERIFY(DataModule6->workers->locate("id", p[1].toInt()));
                        Form5->Button2->click();
                    }));
                    Form68->Button4->click();
                }
                Form68->Button1->click();
            }));
            QVERIFY(!Form68->openNew());
        }
        QCOMPARE(texts(), message);
        QCOMPARE(ans->errors().size(), 1);
        QCOMPARE(ans->errors()[0].caption, QString("Ошибка"));
        QCOMPARE(state() + " || " + lines(), written);
        QVERIFY(ans->allUsed());
    }

    // A double click or Enter on a line ships it in the store; a sales
    // clerk's double click does nothing, nor one on a shipped line.
    void doubleClickShipsInTheStoreOnly_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("shippedBefore");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QString>("after");
        QTest::newRow("store, double click") << Store << false << false << "1:203x10@101 shipped";
        QTest::newRow("store, Enter") << Store << false << true << "1:203x10@101 shipped";
        QTest::newRow("sales, double click") << Sales << false << false << "1:203x10@101";
        QTest::newRow("sales, Enter") << Sales << false << true << "1:203x10@101";
        QTest::newRow("store, a shipped line") << Store << true << false << "1:203x10@101 shipped";
    }
    void doubleClickShipsInTheStoreOnly()
    {
        QFETCH(int, mode);
        QFETCH(bool, shippedBefore);
        QFETCH(bool, enter);
        QFETCH(QString, after);
        const int doc = newDocument();
        const int line = placed(doc, 401, 203, 202, 10, 101);
        if (shippedBefore)
            t->exec(QString("select stk_stocks.ship_line(%1)").arg(line));
        const QString stock = t->scalar("select trim_scale(count) || '/' || trim_scale(reserve) from stk_stocks.stock where id = 601");
        inDocument(mode, doc, [&] {
            if (enter)
                QTest::keyClick(Form69->DBGridEh1, Qt::Key_Return);
            else
                emit Form69->DBGridEh1->rowDoubleClicked();
        });
        QCOMPARE(ans->messages.size(), 0);
        QCOMPARE(ans->shown.join(","), QString("Form67,Form69"));
        QCOMPARE(lines(), after);
        const bool shipsNow = mode == Store && !shippedBefore;
        QCOMPARE(t->scalar("select trim_scale(count) || '/' || trim_scale(reserve) from stk_stocks.stock where id = 601"),
                 shipsNow ? QString("2/0") : stock);
    }

    // The menu's list of lines ready to ship shows every executor's lines
    // and chooses nothing.
    void menuListIsReadOnly()
    {
        ans->onModal("Form70", drive([] {
            QCOMPARE(Form70->Tag, 0);
            QVERIFY(Form70->CheckBox1->isChecked());
            QVERIFY(!Form70->Button1->isEnabled());
            QCOMPARE(Form70->app_spec->recordCount(), 3);
            QVERIFY(Form70->app_spec->locate("id_app_doc", 402));
            QCOMPARE(Form70->DBGridEh1->cellText(Form70->app_spec->recNo() - 1, "p_s_caption"), QString("Милена Вера"));
            emit Form70->DBGridEh1->rowDoubleClicked();
            Form70->Button1Click();
        }));
        Form1->menuItem("Отгрузки")->trigger();
        QCOMPARE(ans->shown.join(","), QString("Form70"));
        QVERIFY(!Form70->app_spec->isOpen());
    }

    // Another user places the last of the brackets on their document while
    // the quantity screen is filled in from the list read before.
    void twoPlacingsOfTheLastQuantity()
    {
        const int doc = newDocument();
        const int theirs = newDocument();
        placeWhileAnotherHolds(doc, QString("select stk_stocks.place_shipment(%1, 401, 203, 202, 10, 101, 0)").arg(theirs), [] {
            // Still open, the list read anew: nothing left to place.
            QCOMPARE(Form70->app_spec->asString("done_shipped"), QString("0.000000"));
        }, [] { QCOMPARE(Form69->app_spec->recordCount(), 0); });
        QCOMPARE(texts(), QString("Строка заявки уже размещена на отгрузку другим пользователем. Список обновлён."));
        QCOMPARE(lines(), QString("2:203x10@101"));
        QCOMPARE(state(), QString("401/203:10 401/208:0 402/203:0 | 601:12/10 602:6/0 603:3/0 | "
                                  "501:4 502:3 503:3 | 401:0 402:0 | 1:0 2:0"));
    }

    // Another user placed all the brackets (and committed) after the list
    // was read: the quantity screen still offers them from the list, the
    // placing is refused and said so, and "Выбрать" on the line read anew
    // says there is nothing left.
    void placingWhatAnotherUserHasJustPlaced()
    {
        const int doc = newDocument();
        const int theirs = newDocument();
        inDocument(Sales, doc, [&] {
            ans->onModal("Form70", drive([&] {
                QVERIFY(Form70->app_spec->locate("id_ii", 203));
                QCOMPARE(placed(theirs, 401, 203, 202, 10, 101), 1);
                ans->onModal("Form71", drive([&] {
                    QCOMPARE(Form71->Edit1->text(), QString("10"));
                    Form71->Edit1->setText("2");
                    Form71->cb_stock->setKeyValue(101);
                    Form71->Button1->click();
                }));
                Form70->Button1->click();
                QVERIFY(Form70->app_spec->locate("id_ii", 203));
                QCOMPARE(Form70->app_spec->asString("done_shipped"), QString("0.000000"));
                Form70->Button1->click();
            }));
            Form69->Button1->click();
            QCOMPARE(Form69->app_spec->recordCount(), 0);
        });
        QCOMPARE(texts(), QString("Строка заявки уже размещена на отгрузку другим пользователем. Список обновлён. | ")
                              + TForm70::NothingLeft);
        QCOMPARE(ans->shown.join(","), QString("Form67,Form69,Form70,Form71"));
        QCOMPARE(lines(), QString("2:203x10@101"));
    }

    // The server refuses to place nothing, whoever calls it.
    void serverRefusesPlacingNothing_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing") << "0" << "Поле «Количество»: число должно быть больше нуля";
        QTest::newRow("less than nothing") << "-2" << "Поле «Количество»: число должно быть больше нуля";
        QTest::newRow("no quantity") << "null" << "Все поля должны быть заполнены!";
    }
    void serverRefusesPlacingNothing()
    {
        QFETCH(QString, qty);
        QFETCH(QString, message);
        const int doc = newDocument();
        const QString before = state() + " || " + lines();
        QString refused;
        try {
            t->exec(QString("select stk_stocks.place_shipment(%1, 401, 203, 202, %2, 101, 0)").arg(doc).arg(qty));
        } catch (const zdb::DbError &e) {
            refused = e.message();
        }
        QCOMPARE(refused, message);
        QCOMPARE(state() + " || " + lines(), before);
    }

    // Another user reserves brackets of store 101 for another request: the
    // store no longer holds free what the screen saw.
    void placingAgainstTheLastFreeStock()
    {
        const int doc = newDocument();
        const int theirs = newDocument(12, 22);
        placeWhileAnotherHolds(doc, QString("select stk_stocks.place_shipment(%1, 402, 203, 202, 5, 101, 0)").arg(theirs));
        QCOMPARE(texts(), QString("Недостаточно ресурсов!"));
        QCOMPARE(lines(), QString("2:203x5@101"));
        QCOMPARE(state(), QString("401/203:0 401/208:0 402/203:5 | 601:12/5 602:6/0 603:3/0 | "
                                  "501:3 502:3 503:4 | 401:0 402:0 | 1:0 2:0"));
    }

    // Two storekeepers ship the same line: the second is told, and the
    // stock goes out once.
    void shippingTheSameLineTwice()
    {
        const int doc = newDocument();
        const int line = placed(doc, 401, 203, 202, 10, 101);
        inDocument(Store, doc, [&] {
            OtherUser other(t->connectionString(), QString("select stk_stocks.ship_line(%1)").arg(line), 800);
            QVERIFY(other.holding());
            Form69->Button5->click();
            QCOMPARE(other.finish(), QString());
            QCOMPARE(Form69->DBGridEh1->cellText(0, "s_state"), QString("Отгружено"));
            QVERIFY(!Form69->Button5->isEnabled());
        });
        QCOMPARE(texts(), QString("Строка уже отгружена другим пользователем. Список обновлён."));
        QCOMPARE(ans->errors().size(), 1);
        QCOMPARE(lines(), QString("1:203x10@101 shipped"));
        QCOMPARE(state(), QString("401/203:10 401/208:0 402/203:0 | 601:2/0 602:6/0 603:3/0 | "
                                  "501:5 502:3 503:3 | 401:0 402:0 | 1:1"));
        QCOMPARE(t->scalar("select count(*) from stk_stocks.stk_move where id_ii = 203 and cnt < 0"), QString("1"));
    }

    // Sales delete a line the store is shipping at that moment.
    void deletingALineBeingShipped()
    {
        ans->answerEveryQuestion(QMessageBox::Yes);   // the delete is confirmed
        const int doc = newDocument();
        const int line = placed(doc, 401, 203, 202, 10, 101);
        inDocument(Sales, doc, [&] {
            OtherUser other(t->connectionString(), QString("select stk_stocks.ship_line(%1)").arg(line), 800);
            QVERIFY(other.holding());
            Form69->Button3->click();
            QCOMPARE(other.finish(), QString());
            QCOMPARE(Form69->app_spec->recordCount(), 1);
            QCOMPARE(Form69->DBGridEh1->cellText(0, "s_state"), QString("Отгружено"));
        });
        QCOMPARE(texts(), QString("Удалить строку? | Невозможно удалить принятую в работу строку спецификации!"));
        QCOMPARE(lines(), QString("1:203x10@101 shipped"));
        QCOMPARE(state(), QString("401/203:10 401/208:0 402/203:0 | 601:2/0 602:6/0 603:3/0 | "
                                  "501:5 502:3 503:3 | 401:0 402:0 | 1:1"));
    }
};

QTEST_MAIN(TstShipments)
#include "tst_shipments.moc"
