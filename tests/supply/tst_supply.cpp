// Supply through its own screens on a small plant of the test's own: the
// material needs of the open requests, a purchase request from its header to
// priced lines, released for buying, taken into a receipt order and accepted
// into stock; what is refused; and two users at once.  Everything is read
// back from the server.
#include "app/Unit1.h"
#include "app/forms.h"
#include "data/Unit6.h"
#include "data/dataset.h"
#include "ui/grid.h"
#include "forms/reference/Unit3.h"
#include "forms/reference/Unit34.h"
#include "forms/reference/Unit5.h"
#include "forms/supply/Unit59.h"
#include "forms/supply/Unit60.h"
#include "forms/supply/Unit61.h"
#include "forms/supply/Unit62.h"
#include "forms/supply/Unit63.h"
#include "forms/supply/Unit65.h"
#include "forms/supply/Unit66.h"
#include "forms/warehouse/Unit37.h"
#include "forms/warehouse/Unit38.h"
#include "tests/support/otheruser.h"
#include "tests/support/programcase.h"
#include "tests/support/plant/supply.h"
#include "tests/support/shown.h"

#include <QAction>
#include <QDateEdit>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

// Drives the supply screens of the program as a user would and then checks the results by reading
// the server's tables. Each slot loads its rows, registers a handler for each modal dialog it
// expects with ans->onModal(name, drive(...)), and only then clicks the button, double click or
// menu item that opens that dialog; the handler runs while the dialog is shown and clicks its
// buttons. After the screens close, the helpers purchases(), receiptLines() and stockOf() turn the
// rows into short strings, and these are compared with the expected text. The tests with two users
// start an OtherUser on its own connection string while a question or a picker is on screen, so
// both users' changes hit the same rows at the same time.
class TstSupply : public ProgramCase {
    Q_OBJECT
public:
    // Starts from the bare schema plus the four supply fixtures. The ids the slots rely on without
    // calling plant::purchases come from these fixtures: items 201 and 202, supplier 21 and
    // receipt order 801.
    TstSupply()
        : ProgramCase(TestDb::Schema,
                      {plant::supplyDepartment, plant::supplyItems, plant::supplyRequest, plant::supplyStock})
    {
    }

private:
    // Every request with its lines by item: "id:state:supplier [item:cnt:price:state(+ accepted) ...]".
    QString purchases() const
    {
        // Requests are listed in id order and joined by ", ", and each request's lines are sorted
        // by item and then by line id. trim_scale drops trailing zeros, so 320.000 prints as 320,
        // and "+" is added only when accept is true. coalesce gives "[]" for a request with no
        // lines. Example: "701:0:21 [201:300:80:0 202:50:0:0 203:100:2:2]".
        return q("select string_agg(d.id || ':' || d.state || ':' || d.id_jur_person || ' [' || coalesce((select "
                 "string_agg(s.id_gds || ':' || trim_scale(s.cnt) || ':' || trim_scale(s.gds_price) || ':' || s.state "
                 "|| case when s.accept then '+' else '' end, ' ' order by s.id_gds, s.id) from stk_purchase.purchase_spec s "
                 "where s.id_purchase_doc = d.id), '') || ']', ', ' order by d.id) from stk_purchase.purchase_doc d");
    }
    // The lines of a receipt order: "item:count:price:purchase line" in id order.
    QString receiptLines(int order) const
    {
        // The lines of the order are joined in id order, and an order with no lines gives ""
        // through coalesce. A line whose id_purchase_spec is null concatenates to null, and
        // string_agg leaves it out of the text.
        return q(QString("select coalesce(string_agg(id_gds || ':' || trim_scale(cnt_gds) || ':' || trim_scale(price) "
                         "|| ':' || id_purchase_spec, ' ' order by id), '') from stk_stocks.spec_in where id_stock_in=%1")
                     .arg(order));
    }
    // Lists every stock row of the item as "store:count:price", ordered by store id, for example
    // "101:520:76.736842 102:50:76.736842".
    QString stockOf(int item) const
    {
        return q(QString("select string_agg(id_stock || ':' || trim_scale(count) || ':' || trim_scale(price), ' ' "
                         "order by id_stock) from stk_stocks.stock where id_ii=%1").arg(item));
    }

    // The lines screen of a request, opened from the request list as a double click does.
    void withLines(int doc, std::function<void()> body)
    {
        // The request list's dataset has to be open and positioned on the request, because the
        // double click opens the lines of the current row. It is closed again afterwards, so the
        // next call starts from a freshly read list.
        Form60->purchase_doc->open();
        QVERIFY(Form60->purchase_doc->locate("id", doc));
        // The handler has to be in place before the double click, because the lines screen is
        // modal and its body runs only while the screen is shown.
        ans->onModal("Form62", drive(body));
        Form60->DBGridEh1DblClick();
        Form60->purchase_doc->close();
    }
    // Moves the current record of the lines dataset. The cell buttons, double click and delete
    // that follow all act on this record.
    void goToLine(int id) { QVERIFY(Form62->purchase_spec->locate("id", id)); }
    // The lines of a receipt order, opened from the order list.
    void withOrder(int order, std::function<void()> body)
    {
        // Form37's double click opens the receipt order at the current row of this shared dataset,
        // so the order is located in it first.
        zdb::Query *d = DataModule6->stock_in;
        d->open();
        QVERIFY(d->locate("id", order));
        // As in withLines, Form38 is modal, so its body is registered before the double click.
        ans->onModal("Form38", drive(body));
        Form37->DBGridEh1DblClick();
        d->close();
    }
    // In the purchase-line list: these lines chosen one after the other.
    static void choose(const QList<int> &lines)
    {
        // The selection is cleared first, so rows picked by an earlier call are not taken along.
        // The rows are selected in the order given, and that order carries into the receipt order:
        // choose({pipe, sheet}) yields the receipt lines "202:… 201:…".
        TDBGrid *g = Form65->DBGridEh1;
        g->selectionModel()->clearSelection();
        for (int id : lines) {
            int row = -1;
            // Scans every loaded record for the id. If an id were listed twice, the last matching
            // row would be used; an id that is not found fails the test with that id as the
            // message.
            for (int r = 0; r < Form65->purchase_spec->recordCount(); ++r)
                if (zdb::cellInteger(Form65->purchase_spec->cell(r, "id")) == id)
                    row = r;
            QVERIFY2(row >= 0, qPrintable(QString::number(id)));
            g->selectionModel()->select(g->model()->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

private slots:
    // The needs list: bought material of the lines not reserved yet, against
    // all the stock of every store (reserves included); pink with dark red
    // text where something is to be bought, green where stock is surplus.
    void needsOfOpenRequests()
    {
        // Each grid row is written as "marka | total need | stock | to buy | background
        // foreground", and a colour that is not set is written "-".
        QStringList rows;
        bool hiddenButton = false;
        ans->onModal("Form59", drive([&] {
            zdb::Query *n = Form59->gds_needed;
            QAbstractItemModel *m = Form59->DBGridEh1->model();
            for (int r = 0; r < n->recordCount(); ++r) {
                // The background is read from the first column and the text colour from the
                // fourth, the "gds_need" one, as the grid's model reports them.
                const QColor bg = m->index(r, 0).data(Qt::BackgroundRole).value<QColor>();
                const QColor fg = m->index(r, 3).data(Qt::ForegroundRole).value<QColor>();
                rows << QString("%1 | %2 | %3 | %4 | %5 %6")
                            .arg(Form59->DBGridEh1->cellText(r, "marka"), Form59->DBGridEh1->cellText(r, "all_gds_need"),
                                 Form59->DBGridEh1->cellText(r, "gds_stk"), Form59->DBGridEh1->cellText(r, "gds_need"),
                                 bg.isValid() ? bg.name() : "-", fg.isValid() ? fg.name() : "-");
            }
            // The new-request button is expected to exist with its caption but stay hidden on the
            // needs screen.
            hiddenButton = Form59->Button1->isHidden() && Form59->Button1->text() == "Новая заявка";
        }));
        Form1->menuItem("Потребность")->trigger();
        // The amount to buy is the need less the stock: 5 − 0 = 5 for the nuts and 350 − 250 = 100
        // for the sheet, both coloured pink. The pipe gives 40 − 100 = −60 and is coloured green.
        // The bolts come to 10 − 10 = 0 and get no colour.
        QCOMPARE(rows, shown(QStringList{"Болт М8 | 10.00 | 10.00 | 0.00 | - -",
                                    "Гайка М8 | 5.00 | 0.00 | 5.00 | #ffeeee #800000",
                                    "Лист 2 мм | 350.00 | 250.00 | 100.00 | #ffeeee #800000",
                                    "Труба 40х20 | 40.00 | 100.00 | -60.00 | #eeffee #008000"}));
        QVERIFY(hiddenButton);
        // The needs query is open only while the screen is shown.
        QVERIFY(!Form59->gds_needed->isOpen());
        QCOMPARE(Form59->windowTitle(), QString("Потребность ТМЦ (59)"));
        QVERIFY(ans->messages.isEmpty());
    }

    // From the menu: a new request for sheet and pipe, its quantity and price
    // changed, both lines put to buying and the request released on closing;
    // then the storekeeper takes its lines into a receipt order through
    // "Заявка" and accepts them: the stock grows and the unit cost is the
    // average of what lay there and what came.
    void purchaseFromRequestToStock()
    {
        // Every question is answered "yes" until the test ends, so the confirmation on closing the
        // lines screen goes through without a separate reply.
        ans->answerEveryQuestion(QMessageBox::Yes);   // closing the request's lines is confirmed
        int doc = 0;
        QString listed;
        ans->onModal("Form60", drive([&] {
            // The header: supplier and employee picked, delivery tomorrow.
            ans->onModal("Form61", drive([&] {
                // QCOMPARE and QVERIFY return from the function they are in. Inside this
                // immediately called lambda, a failed check ends only the lambda, and the clicks
                // after it still run, so the dialog is still closed.
                [&] {
                    QCOMPARE(Form61->Tag, 1);
                    QCOMPARE(Form61->DateTimePicker1->date(), QDate::currentDate().addDays(1));
                    QVERIFY(Form61->Edit1->text().isEmpty());
                }();
                // Saving the empty header is refused with a message. The messages are cleared so
                // that later checks see only new ones.
                Form61->Button1->click();
                QCOMPARE(texts(), QString("Все поля должны быть заполнены!"));
                ans->messages.clear();
                // The supplier picker reports Tag 61 while Form61 has opened it, and Button2
                // confirms the row located in the picker.
                ans->onModal("Form34", drive([] {
                    QCOMPARE(Form34->Tag, 61);
                    QVERIFY(DataModule6->jur_person->locate("s_caption", "МеталлТорг"));
                    Form34->Button2->click();
                }));
                Form61->Button3->click();
                ans->onModal("Form5", drive([] {
                    QCOMPARE(Form5->Tag, 61);
                    QVERIFY(DataModule6->workers->locate("s_caption", "Ковалёв Павел"));
                    Form5->Button2->click();
                }));
                Form61->Button4->click();
                QCOMPARE(Form61->Edit1->text(), QString("ООО \"МеталлТорг\""));
                QCOMPARE(Form61->Edit2->text(), QString("Ковалёв Павел"));
                Form61->Button1->click();
            }));
            // Opens the header dialog handled above. Once it is saved, the new request is the
            // current row of the list, still in preparation.
            Form60->Button1->click();
            doc = int(Form60->purchase_doc->asInteger("id"));
            QCOMPARE(Form60->purchase_doc->asString("s_state"), QString("Оформление"));

            ans->onModal("Form62", drive([&] {
                [&] {
                    QCOMPARE(Form62->Tag, 1);
                    QCOMPARE(Form62->purchase_doc_id, doc);
                    QCOMPARE(Form62->l_jp->text(), QString("ООО \"МеталлТорг\""));
                    QVERIFY(Form62->Button2->isHidden());
                }();
                // Adds one line: Form63 opens, its item picker Form3 opens inside it, and quantity
                // and price are typed before saving. Each nested handler is registered before the
                // click that opens its dialog.
                auto addLine = [&](const QString &marka, const QString &qty, const QString &price) {
                    ans->onModal("Form63", drive([&] {
                        [&] { QCOMPARE(Form63->GroupBox1->title(), QString("Заявка на закупку № %1").arg(doc)); }();
                        ans->onModal("Form3", drive([&] {
                            QCOMPARE(Form3->Tag, 63);
                            QCOMPARE(DataModule6->inventory_items->sql(), TForm63::pickerSql());
                            // Bought materials and paints only.
                            QVERIFY(!DataModule6->inventory_items->locate("marka", "Кронштейн"));
                            QVERIFY(DataModule6->inventory_items->locate("marka", "RAL 9016"));
                            QVERIFY(DataModule6->inventory_items->locate("marka", marka));
                            Form3->Button2->click();
                        }));
                        Form63->Button3->click();
                        [&] {
                            QCOMPARE(DataModule6->inventory_items->sql(), TDataModule6::inventoryItemsSql());
                            QCOMPARE(Form3->Tag, 0);
                            QCOMPARE(Form63->Edit2->text(), marka);
                            QCOMPARE(Form63->Label2->text(), QString("кг"));
                        }();
                        // The digits are sent as key presses, so the line edit gets them the way a
                        // user's typing reaches it. Digits and the point are all Latin-1, so
                        // toLatin1 keeps them intact.
                        for (QChar c : qty)
                            QTest::keyClick(Form63->Edit1, c.toLatin1());
                        for (QChar c : price)
                            QTest::keyClick(Form63->Edit3, c.toLatin1());
                        Form63->Button1->click();
                    }));
                    Form62->Button1->click();
                };
                addLine("Лист 2 мм", "300", "80.5");
                addLine("Труба 40х20", "50", "120");
                QCOMPARE(Form62->purchase_spec->recordCount(), 2);

                // The quantity through its cell: not below the need.
                goToLine(q("select id from stk_purchase.purchase_spec where id_gds=201").toInt());
                // 250 is below the line's need, so it is refused and the dialog stays open. 320 is
                // then accepted. The refusal message is checked later, together with the price's.
                ans->onModal("Form66", drive([] {
                    QCOMPARE(Form66->Tag, int(TForm66::Quantity));
                    QCOMPARE(Form66->Label1->text(), QString("Кол-во:"));
                    QCOMPARE(Form66->GroupBox1->title(), QString("Лист 2 мм"));
                    QCOMPARE(Form66->Edit1->text(), QString("300"));
                    Form66->Edit1->setText("250");
                    Form66->Button1->click();
                    Form66->Edit1->setText("320");
                    Form66->Button1->click();
                }));
                Form62->DBGridEh1CellButtonClick("cnt");
                // The price through its cell: not 0.
                ans->onModal("Form66", drive([] {
                    QCOMPARE(Form66->Tag, int(TForm66::Price));
                    QCOMPARE(Form66->Label1->text(), QString("Цена:"));
                    QCOMPARE(Form66->Edit1->text(), shown("80.5"));
                    Form66->Edit1->setText("0");
                    Form66->Button1->click();
                    Form66->Edit1->setText("82");
                    Form66->Button1->click();
                }));
                Form62->DBGridEh1CellButtonClick("gds_price");
                // Both refusals are in ans->messages in the order they happened, joined by
                // texts().
                QCOMPARE(texts(), QString("Количество не может быть меньше потребности | Цена не может быть 0"));
                ans->messages.clear();
                QCOMPARE(Form62->DBGridEh1->cellText(Form62->purchase_spec->recNo() - 1, "gds_price"), shown("82.00"));

                // setRecNo counts from 1, and each double click puts one of the two lines into
                // buying.
                for (int r = 1; r <= 2; ++r) {
                    Form62->purchase_spec->setRecNo(r);
                    Form62->DBGridEh1DblClick();
                }
                QCOMPARE(Form62->DBGridEh1->cellText(0, "s_state"), QString("Закупка"));
                // Closing asks, and releases the request.
                Form62->Button4->click();
                QVERIFY(!Form62->isVisible());
                QCOMPARE(ans->messages.last().caption, QString("Запрос"));
                QCOMPARE(ans->messages.last().text,
                         QString("После закрытия окна редактирование спецификации будет невозможно. Закрыть окно?"));
            }));
            // This double click opens the lines screen handled above. After it closes, the list
            // row shows the released request and its total: 320 × 82 + 50 × 120 = 26240 + 6000 =
            // 32240.
            Form60->DBGridEh1DblClick();
            listed = Form60->purchase_doc->asString("s_state") + " " + Form60->DBGridEh1->cellText(
                Form60->purchase_doc->recNo() - 1, "all_price");
        }));
        Form1->menuItem("Закупка")->trigger();
        QVERIFY2(ans->errors().isEmpty(), qPrintable(texts()));
        QCOMPARE(listed, shown("Закупка 32240.00"));
        // The request and both of its lines are in state 1, and the supplier is 21, the one picked
        // in the header.
        QCOMPARE(purchases(), QString("%1:1:21 [201:320:82:1 202:50:120:1]").arg(doc));
        // The employee picked in the header is stored as person 11, and d_in holds tomorrow's
        // delivery date.
        QCOMPARE(q(QString("select id_person || ' ' || to_char(d_in, 'DD.MM.YYYY') from stk_purchase.purchase_doc where id=%1").arg(doc)),
                 QString("11 ") + QDate::currentDate().addDays(1).toString("dd.MM.yyyy"));

        // The storekeeper: the pipe chosen first, then the sheet.
        const int sheet = q("select id from stk_purchase.purchase_spec where id_gds=201").toInt();
        const int pipe = q("select id from stk_purchase.purchase_spec where id_gds=202").toInt();
        // Order 801 comes from the fixture. The take button is expected to be enabled before any
        // line is taken.
        withOrder(801, [&] {
            QVERIFY(Form38->Button5->isEnabled());
            // The picker offers exactly the two lines in buying, and the pipe is chosen before the
            // sheet.
            ans->onModal("Form65", drive([&] {
                QCOMPARE(Form65->purchase_spec->recordCount(), 2);
                choose({pipe, sheet});
                Form65->Button1->click();
            }));
            // Button5 opens the picker handled above. Once the lines are taken, the order also
            // knows which request they came from.
            Form38->Button5->click();
            QCOMPARE(Form38->spec_in->recordCount(), 2);
            QCOMPARE(Form38->purchase_doc_id, doc);
            // A double click on a receipt line accepts it into stock.
            for (const char *marka : {"Лист 2 мм", "Труба 40х20"}) {
                QVERIFY(Form38->spec_in->locate("marka", marka));
                Form38->DBGridEh1DblClick();
            }
        });
        QVERIFY2(ans->errors().isEmpty(), qPrintable(texts()));
        QCOMPARE(receiptLines(801), QString("202:50:120:%1 201:320:82:%2").arg(pipe).arg(sheet));
        // Accepting both lines moves every line, and with them the request, to state 2, and marks
        // each line accepted with "+".
        QCOMPARE(purchases(), QString("%1:2:21 [201:320:82:2+ 202:50:120:2+]").arg(doc));
        // Sheet: 250 at 70 on two stores and 320 at 82 come to 43740 / 570.
        QCOMPARE(stockOf(201), QString("101:520:76.736842 102:50:76.736842"));
        // Pipe: 150 in stock less the 50 received leaves 100 that lay there. An average of
        // 113.333333 over 150 is 17000, so the old stock was 11000, or 110 each, before 50 came in
        // at 120.
        QCOMPARE(stockOf(202), QString("101:150:113.333333"));
        // The item's cost price follows the new average stock price.
        QCOMPARE(q("select string_agg(trim_scale(cost_price)::text, ' ' order by id) from "
                   "cmn_inventory_items.inventory_items where id in (201, 202)"),
                 QString("76.736842 113.333333"));
        // The request is done, its lines in the warehouse's hands, read-only.
        withLines(doc, [] {
            // Tag 0 opens the lines read-only, and each line now shows the warehouse's state.
            QCOMPARE(Form62->Tag, 0);
            QCOMPARE(Form62->DBGridEh1->cellText(0, "s_state"), QString("На складе"));
        });
        Form60->purchase_doc->open();
        QVERIFY(Form60->purchase_doc->locate("id", doc));
        QCOMPARE(Form60->purchase_doc->asString("s_state"), QString("Готово"));
        Form60->purchase_doc->close();
    }

    // What is refused, with its message, and that nothing is written then.
    void refusals_data()
    {
        // An action is a short phrase naming the step. Its last word, where it is a number, is the
        // id of the row the step acts on.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("message");
        QTest::newRow("the same item twice in a request") << "add twice" << "Такая позиция есть в спецификации!";
        // An empty message means the refusal shows no message at all. The dialog staying open, and
        // nothing being written, still mark it as refused.
        QTest::newRow("a new line without a price") << "add unpriced" << "";
        QTest::newRow("a new line with a quantity that is no number") << "add bad number"
                                                                      << "Поле «Количество»: «1.2,3» не является числом";
        QTest::newRow("a new line of quantity 0") << "add zero" << "Поле «Количество»: число должно быть больше нуля";
        QTest::newRow("a quantity below the need") << "quantity 299" << "Количество не может быть меньше потребности";
        QTest::newRow("a quantity of 0") << "quantity 0" << "Поле «Кол-во»: число должно быть больше нуля";
        QTest::newRow("a price of 0") << "price 0" << "Цена не может быть 0";
        QTest::newRow("an empty price") << "price empty" << "Цена не может быть 0";
        QTest::newRow("buying a line without a price") << "toggle 712" << "Цена не может быть 0!";
        QTest::newRow("buying without a supplier") << "toggle 721" << "Необходимо указать контрагента!";
        QTest::newRow("deleting a line in buying") << "delete 713" << "Невозможно удалить принятую строку спецификации!";
        QTest::newRow("a header without an employee") << "header" << "Все поля должны быть заполнены!";
        // Asked, then refused by the server on the locked request.
        QTest::newRow("deleting a request taken into a receipt")
            << "delete request 703"
            << "Удалить заявку (будут удалены все строки спецификации)? | Строки заявки приняты на склад! Удаление невозможно.";
        QTest::newRow("deleting a request done") << "delete request 705"
                                                 << "Строки заявки приняты на склад! Удаление невозможно.";
        // The supplier's "..." on a released request opens nothing and says nothing.
        QTest::newRow("the supplier of a released request") << "supplier 704" << "";
    }
    void refusals()
    {
        // The delete of a request is confirmed first, so any refusal that follows comes from the
        // server, not from the question.
        ans->answerEveryQuestion(QMessageBox::Yes);   // a delete is confirmed before the server refuses it
        QFETCH(QString, action);
        QFETCH(QString, message);
        // Loads the purchase requests 701 to 705 and their lines, which the actions below refer to
        // by id.
        plant::purchases(*t);
        // A new line of sheet is no duplicate unless the request has sheet already.
        if (action == "add unpriced" || action == "add bad number" || action == "add zero")
            t->exec("update stk_purchase.purchase_spec set id_gds=204 where id=711");
        // Snapshots of the requests and of order 801, taken before the action, so the test can
        // show afterwards that the refused action wrote nothing.
        const QString before = purchases();
        const QString receipts = receiptLines(801);
        // Takes the last word as a number: "toggle 712" gives 712, and "add twice" gives 0, which
        // is not used.
        const int number = action.section(' ', -1).toInt();
        if (action.startsWith("add")) {
            withLines(701, [&] {
                ans->onModal("Form63", drive([&] {
                    // The item is set directly, name and id together, instead of going through the
                    // picker.
                    Form63->Edit2->setText("Лист 2 мм");
                    Form63->item_id = 201;
                    // "1.2,3" is not a valid number with either decimal separator, and "0" fails
                    // the greater-than-zero rule.
                    Form63->Edit1->setText(action == "add bad number" ? "1.2,3" : action == "add zero" ? "0" : "10");
                    Form63->Edit3->setText(action == "add unpriced" ? "0" : "80");
                    Form63->Button1->click();
                    // A refused save leaves the line dialog open on screen.
                    QVERIFY(Form63->isVisible());
                }));
                Form62->Button1->click();
            });
        } else if (action.startsWith("quantity") || action.startsWith("price")) {
            withLines(701, [&] {
                goToLine(711);
                ans->onModal("Form66", drive([&] {
                    // The new value is the word after the action: "quantity 299" types 299. "price
                    // empty" types nothing.
                    Form66->Edit1->setText(action.endsWith("empty") ? "" : action.section(' ', 1));
                    Form66->Button1->click();
                    QVERIFY(Form66->isVisible());
                }));
                Form62->DBGridEh1CellButtonClick(action.startsWith("quantity") ? "cnt" : "gds_price");
            });
        } else if (action.startsWith("toggle") || action.startsWith("delete 7")) {
            // The request is worked out from the line's id: 712 % 100 / 10 = 1, giving request
            // 701, and 721 gives request 702.
            withLines(700 + number % 100 / 10, [&] {
                goToLine(number);
                if (action.startsWith("toggle"))
                    Form62->DBGridEh1DblClick();
                else
                    Form62->Button3->click();
            });
        } else if (action == "header") {
            // The employee is cleared before the header dialog opens, so only the supplier is
            // filled in when it is saved.
            Form61->person_id = 0;
            ans->onModal("Form61", drive([] {
                Form61->jur_person_id = 21;
                Form61->Button1->click();
                QVERIFY(Form61->isVisible());
            }));
            Form60->purchase_doc->open();
            Form60->Button1->click();
        } else {
            // The remaining actions work from the request list on the located request: a delete,
            // or the supplier's "...".
            Form60->purchase_doc->open();
            QVERIFY(Form60->purchase_doc->locate("id", number));
            if (action.startsWith("delete request"))
                Form60->Button3->click();
            else if (action.startsWith("change"))
                Form60->Button2->click();
            else
                Form60->DBGridEh1CellButtonClick("s_jp_caption");
            // No modal screen may have opened for these actions.
            QCOMPARE(ans->shown, QStringList());
        }
        // texts() joins every message shown with " | ", so for the asked delete the confirmation
        // comes before the server's refusal.
        QCOMPARE(texts(), message);
        QCOMPARE(purchases(), before);
        QCOMPARE(receiptLines(801), receipts);
    }

    // Numbers as the workstation's language writes them: a price shown with a
    // comma in its box and its grid, typed with a comma, stored exactly.
    void numbersAsTheWorkstationWritesThem()
    {
        // Keeps the current default locale. The destructor of Back puts it back even when a failed
        // check returns from the slot early.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        struct Back {
            QLocale l;
            ~Back() { QLocale::setDefault(l); }
        } back{before};
        plant::purchases(*t);
        // The price is stored with a fraction so that the comma shows up in the dialog.
        t->exec("update stk_purchase.purchase_spec set gds_price = 80.5 where id = 711");
        withLines(701, [&] {
            goToLine(711);
            ans->onModal("Form66", drive([] {
                // With the Russian locale, 80.5 is shown with a comma.
                QCOMPARE(Form66->Edit1->text(), QString("80,5"));
                Form66->Edit1->setText("82,25");
                Form66->Button1->click();
            }));
            Form62->DBGridEh1CellButtonClick("gds_price");
            goToLine(711);
            QCOMPARE(Form62->DBGridEh1->cellText(Form62->purchase_spec->recNo() - 1, "gds_price"), QString("82,25"));
        });
        QCOMPARE(texts(), QString());
        // The server stores the value typed as "82,25" as exactly 82.25.
        QCOMPARE(t->scalar("select trim_scale(gds_price) from stk_purchase.purchase_spec where id = 711"), QString("82.25"));
    }

    // The server refuses a purchase line of nothing, whoever calls it.
    void serverRefusesLinesOfNothing()
    {
        plant::purchases(*t);
        const QString before = purchases();
        // Each call goes straight to the server, without any screen. If a call throws nothing,
        // error stays empty and the check fails, naming that call.
        for (const QString &call : {QString("stk_purchase.add_line(701, 204, 0, 80)"),
                                    QString("stk_purchase.add_line(701, 204, -5, 80)"),
                                    QString("stk_purchase.set_line_cnt(711, 0)")}) {
            QString error;
            try {
                t->exec("select " + call);
            } catch (const zdb::DbError &e) {
                // The text is matched on both the message and the detail, so it does not matter
                // which of the two carries the reason.
                error = e.message() + " " + e.detail();
            }
            QVERIFY2(error.contains("больше нуля"), qPrintable(call + ": " + error));
        }
        QCOMPARE(purchases(), before);
    }

    // The list: "Изменить" changes the header of a released request, "Удалить"
    // deletes a released request none of whose lines was taken, the "..." of
    // the supplier sets it on a request in preparation.
    void requestListActions()
    {
        ans->answerEveryQuestion(QMessageBox::Yes);   // the delete is confirmed
        plant::purchases(*t);
        Form60->purchase_doc->open();
        // Request 704 has been released. "Изменить" opens the header with Tag 0, showing its
        // supplier and its delivery date of today.
        QVERIFY(Form60->purchase_doc->locate("id", 704));
        ans->onModal("Form61", drive([&] {
            QCOMPARE(Form61->Tag, 0);
            QCOMPARE(Form61->Edit1->text(), QString("ООО \"МеталлТорг\""));
            QCOMPARE(Form61->DateTimePicker1->date(), QDate::currentDate());
            Form61->DateTimePicker1->setDate(QDate(2027, 2, 3));
            ans->onModal("Form34", drive([] {
                QVERIFY(DataModule6->jur_person->locate("s_caption", "Колор-Пласт"));
                Form34->Button2->click();
            }));
            // Button3 opens the supplier picker, whose choice replaces МеталлТорг with Колор-Пласт
            // (id 22).
            Form61->Button3->click();
            Form61->Button1->click();
        }));
        Form60->Button2->click();
        // Both the new supplier and the typed date reach the server.
        QCOMPARE(q("select id_jur_person || ' ' || to_char(d_in, 'DD.MM.YYYY') from stk_purchase.purchase_doc where id=704"),
                 QString("22 03.02.2027"));
        // After the change, the list is back on request 704.
        QCOMPARE(Form60->purchase_doc->asInteger("id"), qint64(704));
        // A new request starts with the supplier and the employee of the last use, delivered tomorrow.
        ans->onModal("Form61", drive([] {
            QCOMPARE(Form61->Tag, 1);
            QCOMPARE(Form61->Edit1->text(), QString("ООО \"Колор-Пласт\""));
            QCOMPARE(Form61->Edit2->text(), QString("Ковалёв Павел"));
            QCOMPARE(Form61->jur_person_id, 22);
            QCOMPARE(Form61->DateTimePicker1->date(), QDate::currentDate().addDays(1));
        }));
        Form60->Button1->click();

        // The list is still on request 704, which has no line taken, so after the confirmation the
        // request and its lines are deleted.
        Form60->Button3->click();
        QCOMPARE(ans->messages.last().text, QString("Удалить заявку (будут удалены все строки спецификации)?"));
        QCOMPARE(q("select count(*) from stk_purchase.purchase_spec where id_purchase_doc=704"), QString("0"));
        QCOMPARE(q("select count(*) from stk_purchase.purchase_doc where id=704"), QString("0"));

        // Request 702 is in preparation. Here the supplier's "..." opens the picker with Tag 60
        // and stores the choice at once.
        QVERIFY(Form60->purchase_doc->locate("id", 702));
        ans->onModal("Form34", drive([] {
            QCOMPARE(Form34->Tag, 60);
            QVERIFY(DataModule6->jur_person->locate("s_caption", "Колор-Пласт"));
            Form34->Button2->click();
        }));
        Form60->DBGridEh1CellButtonClick("s_jp_caption");
        QCOMPARE(q("select id_jur_person from stk_purchase.purchase_doc where id=702"), QString("22"));
        QCOMPARE(Form60->purchase_doc->asString("s_jp_caption"), QString("ООО \"Колор-Пласт\""));
        QVERIFY2(ans->errors().isEmpty(), qPrintable(texts()));
        Form60->purchase_doc->close();
    }

    // A draft is changed and deleted like a released request; a draft one of
    // whose lines a storekeeper takes into a receipt order while the user
    // answers the question stays.
    void draftsChangeAndGo()
    {
        ans->answerEveryQuestion(QMessageBox::Yes);   // the deletes are confirmed
        plant::purchases(*t);
        Form60->purchase_doc->open();
        QVERIFY(Form60->purchase_doc->locate("id", 702));
        ans->onModal("Form61", drive([] {
            QCOMPARE(Form61->Tag, 0);
            Form61->DateTimePicker1->setDate(QDate(2027, 3, 4));
            // The supplier is set by id directly, without the picker.
            Form61->jur_person_id = 22;
            Form61->Button1->click();
        }));
        Form60->Button2->click();
        // Changing the header leaves the draft in state 0.
        QCOMPARE(q("select state || ' ' || id_jur_person || ' ' || to_char(d_in, 'DD.MM.YYYY') from "
                   "stk_purchase.purchase_doc where id=702"),
                 QString("0 22 04.03.2027"));

        Form60->Button3->click();
        QCOMPARE(ans->messages.last().text, QString("Удалить заявку (будут удалены все строки спецификации)?"));
        QCOMPARE(q("select count(*) from stk_purchase.purchase_doc where id=702"), QString("0"));
        QCOMPARE(q("select count(*) from stk_purchase.purchase_spec where id=721"), QString("0"));

        QVERIFY(Form60->purchase_doc->locate("id", 701));
        std::unique_ptr<OtherUser> user;
        ans->whileShown = [&](const ui::MessageCall &m) {
            if (!user && m.caption == "Удаление")
                user = std::make_unique<OtherUser>(t->connectionString(),
                                                   "select stk_purchase.take_into_receipt(802, array[713])", 1200);
        };
        Form60->Button3->click();
        QVERIFY(user);
        // finish() is expected to report nothing for the other user's statement.
        QCOMPARE(user->finish(), QString());
        QCOMPARE(ans->firstError(), QString("Строки заявки приняты на склад! Удаление невозможно."));
        QCOMPARE(purchases().section(", ", 0, 0), QString("701:0:21 [201:300:80:0 202:50:0:0 203:100:2:2]"));
        QCOMPARE(receiptLines(802), QString("203:100:2:713"));
        Form60->purchase_doc->close();
    }

    // A purchase request is done when none of its lines is left to accept:
    // accepting one line leaves the others (of a draft too) to be bought and
    // received.  Two storekeepers accepting its last two lines at once leave
    // it done.
    void requestDoneWhenNoLineIsLeft_data()
    {
        QTest::addColumn<int>("doc");
        // A line id whose receipt line is accepted before the screen opens, or empty for none.
        QTest::addColumn<QString>("before");   // accepted by the other storekeeper earlier
        // A line id that another user accepts while order 801 is on screen, just before this
        // user's double click.
        QTest::addColumn<QString>("meanwhile");   // accepted by the other storekeeper at the same moment
        QTest::addColumn<QString>("mine");     // the item accepted from order 801
        QTest::addColumn<QString>("request");
        QTest::newRow("one of two lines") << 704 << "" << "" << "Лист 2 мм" << "704:1:21 [201:60:81:2+ 203:500:2.1:2]";
        QTest::newRow("the last line") << 704 << "742" << "" << "Лист 2 мм"
                                       << "704:2:21 [201:60:81:2+ 203:500:2.1:2+]";
        QTest::newRow("the other line at the same moment") << 704 << "" << "742" << "Лист 2 мм"
                                                           << "704:2:21 [201:60:81:2+ 203:500:2.1:2+]";
        QTest::newRow("a line of a draft") << 701 << "" << "" << "Болт М8"
                                           << "701:0:21 [201:300:90:0 202:50:0:0 203:100:2:2+]";
    }
    void requestDoneWhenNoLineIsLeft()
    {
        QFETCH(int, doc);
        QFETCH(QString, before);
        QFETCH(QString, meanwhile);
        QFETCH(QString, mine);
        QFETCH(QString, request);
        plant::purchases(*t);
        // Sheet and the draft's bolts into order 801, the other bolts into 802.
        t->exec("select stk_purchase.take_into_receipt(801, array[741, 713]); "
                "select stk_purchase.take_into_receipt(802, array[742]);");
        // Finds the receipt line by the purchase line taken into it and accepts it.
        const QString accept = "select stk_stocks.accept_spec_in((select id from stk_stocks.spec_in where "
                               "id_purchase_spec = %1))";
        if (!before.isEmpty())
            t->exec(accept.arg(before));
        std::unique_ptr<OtherUser> user;
        withOrder(801, [&] {
            QVERIFY(Form38->spec_in->locate("marka", mine));
            // The other user is started inside the order screen, so both accepts meet on request
            // 704 at the same moment.
            if (!meanwhile.isEmpty())
                user = std::make_unique<OtherUser>(t->connectionString(), accept.arg(meanwhile), 1200);
            Form38->DBGridEh1DblClick();
        });
        if (user)
            QCOMPARE(user->finish(), QString());
        QVERIFY2(ans->errors().isEmpty(), qPrintable(texts()));
        // The draft's other lines can still be changed.
        if (doc == 701) {
            withLines(701, [&] {
                goToLine(711);
                ans->onModal("Form66", drive([] {
                    Form66->Edit1->setText("90");
                    Form66->Button1->click();
                }));
                Form62->DBGridEh1CellButtonClick("gds_price");
            });
            QVERIFY2(ans->errors().isEmpty(), qPrintable(texts()));
        }
        // The same format as purchases(), but for the one request only.
        QCOMPARE(q(QString("select d.id || ':' || d.state || ':' || d.id_jur_person || ' [' || (select string_agg(s.id_gds "
                           "|| ':' || trim_scale(s.cnt) || ':' || trim_scale(s.gds_price) || ':' || s.state || case when "
                           "s.accept then '+' else '' end, ' ' order by s.id_gds, s.id) from stk_purchase.purchase_spec s "
                           "where s.id_purchase_doc = d.id) || ']' from stk_purchase.purchase_doc d where d.id = %1")
                       .arg(doc)),
                 request);
    }

    // Closing the lines screen: it asks only when the request is in
    // preparation and no line is; "no" keeps it open and the request as it was.
    void closingReleases_data()
    {
        QTest::addColumn<QString>("lines");    // state of each line of request 701, empty: no lines
        QTest::addColumn<QList<int>>("replies");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("state");        // of the request afterwards
        QTest::newRow("all in buying, yes") << "1 1 1" << QList<int>{QMessageBox::Yes} << 1 << 1;
        QTest::newRow("all in buying, no, then yes") << "1 1 1" << QList<int>{QMessageBox::No, QMessageBox::Yes} << 2 << 1;
        QTest::newRow("a line in preparation") << "1 0 1" << QList<int>{} << 0 << 0;
        QTest::newRow("no lines at all") << "" << QList<int>{QMessageBox::Yes} << 1 << 1;
    }
    void closingReleases()
    {
        QFETCH(QString, lines);
        QFETCH(QList<int>, replies);
        QFETCH(int, questions);
        QFETCH(int, state);
        plant::purchases(*t);
        // Every line is given a price, so no line is held back for lacking one.
        t->exec("update stk_purchase.purchase_spec set gds_price = 5 where id_purchase_doc = 701");
        if (lines.isEmpty())
            t->exec("delete from stk_purchase.purchase_spec where id_purchase_doc = 701");
        else
            t->exec(QString("update stk_purchase.purchase_spec set state = (string_to_array('%1', ' '))[id - 710]::int "
                            "where id_purchase_doc = 701").arg(lines));
        // The replies are queued in order, one for each question asked.
        for (int r : replies)
            ans->reply(r);
        QString afterNo;
        withLines(701, [&] {
            Form62->Button4->click();
            if (replies.size() > 1) {
                // After "no", the screen is still visible and the request still in state 0, which
                // gives "1 0". A second click then asks again.
                afterNo = QString("%1 %2").arg(Form62->isVisible()).arg(q("select state from stk_purchase.purchase_doc where id=701"));
                Form62->Button4->click();
            }
            QVERIFY(!Form62->isVisible());
        });
        QCOMPARE(afterNo, replies.size() > 1 ? QString("1 0") : QString());
        int asked = 0;
        // Counts only the questions captioned "Запрос"; any other messages are left out of the
        // count.
        for (const auto &m : ans->messages)
            asked += m.caption == "Запрос";
        QCOMPARE(asked, questions);
        QCOMPARE(q("select state from stk_purchase.purchase_doc where id=701").toInt(), state);
        QVERIFY2(ans->errors().isEmpty(), qPrintable(texts()));
    }

    // A released request's lines are shown read-only.
    void releasedRequestIsReadOnly()
    {
        plant::purchases(*t);
        const QString before = purchases();
        withLines(704, [] {
            // The released request opens with Tag 0, with its add and delete buttons disabled.
            QCOMPARE(Form62->Tag, 0);
            QVERIFY(!Form62->Button1->isEnabled() && !Form62->Button3->isEnabled());
            // None of these three actions may change a line or open the value dialog.
            Form62->DBGridEh1DblClick();
            Form62->DBGridEh1CellButtonClick("gds_price");
            Form62->Button4->click();
        });
        // After the screen closes, the add button is enabled again, so the read-only state does
        // not carry over to the next opening.
        QVERIFY(Form62->Button1->isEnabled());
        QCOMPARE(ans->shown, QStringList{"Form62"});
        QVERIFY(ans->messages.isEmpty());
        QCOMPARE(purchases(), before);
    }

    // Two storekeepers take purchase lines into their receipt orders at the
    // same moment: a line goes into one order only, and a choice with a line
    // already taken is refused whole.
    void takeIntoTwoOrders_data()
    {
        QTest::addColumn<QList<int>>("others");   // lines the other user takes into order 802
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("mine");        // the lines of order 801 afterwards (the pipe taken before stays)
        QTest::newRow("the same line") << QList<int>{741} << "Строка заявки на закупку «Лист 2 мм» уже взята в приходный "
                                                             "ордер другим пользователем. Ни одна строка не взята, список обновлён."
                                       << "202:20:115:731";
        QTest::newRow("another line of the same request") << QList<int>{742} << ""
                                                          << "202:20:115:731 201:60:81:741 203:100:2:713";
    }
    void takeIntoTwoOrders()
    {
        QFETCH(QList<int>, others);
        QFETCH(QString, message);
        QFETCH(QString, mine);
        plant::purchases(*t);
        QStringList ids;
        for (int id : others)
            ids << QString::number(id);
        std::unique_ptr<OtherUser> user;
        withOrder(801, [&] {
            ans->onModal("Form65", drive([&] {
                choose({741, 713});
                user = std::make_unique<OtherUser>(
                    t->connectionString(),
                    QStringList{"select stk_purchase.take_into_receipt(802, array[" + ids.join(",") + "])"}, 1200);
                QVERIFY(user->holding());
                Form65->Button1->click();
                // A refused choice leaves the picker open. An accepted one closes it.
                QCOMPARE(Form65->isVisible(), !message.isEmpty());
            }));
            Form38->Button5->click();
        });
        QCOMPARE(user->finish(), QString());
        QCOMPARE(ans->errors().isEmpty() ? QString() : ans->firstError(), message);
        QCOMPARE(receiptLines(801), mine);
        QCOMPARE(receiptLines(802), others == QList<int>{741} ? QString("201:60:81:741") : QString("203:500:2.1:742"));
        QCOMPARE(q("select string_agg(id || ':' || state, ' ' order by id) from stk_purchase.purchase_spec where id in "
                   "(713, 741, 742)"),
                 message.isEmpty() ? QString("713:2 741:2 742:2") : QString("713:1 741:2 742:1"));
    }

    // One user closes the lines screen (releasing the request) while another
    // adds a line to it, and the other way round: the request is locked by
    // whoever comes first, and the second sees what the first did.
    void releaseWhileALineIsAdded_data()
    {
        QTest::addColumn<bool>("iRelease");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("request");
        QTest::newRow("the other adds while I release")
            << true << "В заявке есть строки в состоянии «Оформление» или без цены: заявка не передана в закупку. "
                       "Список обновлён."
            << "701:0:21 [201:300:80:1 202:50:7:1 203:100:7:1 204:5:430:0]";
        QTest::newRow("the other releases while I add")
            << false << "Заявка уже передана в закупку: добавить строку нельзя. Список обновлён."
            << "701:1:21 [201:300:80:1 202:50:7:1 203:100:7:1]";
    }
    void releaseWhileALineIsAdded()
    {
        QFETCH(bool, iRelease);
        QFETCH(QString, message);
        QFETCH(QString, request);
        plant::purchases(*t);
        // Every line of 701 is put into buying with a price of at least 7, so closing the screen
        // can release the request unless a new line arrives.
        t->exec("update stk_purchase.purchase_spec set state = 1, gds_price = greatest(gds_price, 7) where id_purchase_doc = 701");
        std::unique_ptr<OtherUser> user;
        // The other user either adds a line of item 204 to request 701 or releases that request.
        const QString other = iRelease ? "select stk_purchase.add_line(701, 204, 5, 430)"
                                       : "select stk_purchase.release_request(701)";
        auto start = [&] {
            user = std::make_unique<OtherUser>(t->connectionString(), QStringList{other}, 1200);
            QVERIFY(user->holding());
        };
        bool openAfter = false;
        withLines(701, [&] {
            if (iRelease) {
                // The other user adds while the question is on the screen.
                ans->whileShown = [&](const ui::MessageCall &m) {
                    if (m.caption == "Запрос")
                        start();
                };
                ans->reply(QMessageBox::Yes);
                Form62->Button4->click();
                ans->whileShown = nullptr;
                openAfter = Form62->isVisible();
                // After the refusal, the list is read again, so the line the other user added is
                // shown.
                QCOMPARE(Form62->purchase_spec->recordCount(), 4);   // the new line is shown
            } else {
                ans->onModal("Form63", drive([&] {
                    Form63->Edit2->setText("RAL 9016");
                    Form63->item_id = 204;
                    Form63->Edit1->setText("5");
                    Form63->Edit3->setText("430");
                    // The other user releases the request after the fields are filled in but
                    // before the save.
                    start();
                    Form63->Button1->click();
                    openAfter = Form63->isVisible();
                }));
                Form62->Button1->click();
            }
        });
        QCOMPARE(user->finish(), QString());
        // In both cases the refused screen stays open for the user.
        QVERIFY(openAfter);
        QCOMPARE(ans->firstError(), message);
        QCOMPARE(purchases().section(", ", 0, 0), request);
    }
};

// Creates the application and runs every private slot in turn. The moc include that follows is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstSupply)
#include "tst_supply.moc"
