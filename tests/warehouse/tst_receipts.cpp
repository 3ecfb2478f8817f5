// Purchase receipts at the raw-material store: orders, their lines, the
// acceptance into stock with its moving-average unit cost, the refusals, and
// two users at once (headless, real server, the program's own screens).
#include "app/Unit1.h"
#include "app/forms.h"
#include "data/Unit6.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "ui/grid.h"
#include "data/odbchandle.h"
#include "forms/reference/Unit3.h"
#include "forms/reference/Unit34.h"
#include "forms/warehouse/Unit36.h"
#include "forms/warehouse/Unit37.h"
#include "forms/warehouse/Unit38.h"
#include "forms/warehouse/Unit39.h"
#include "forms/warehouse/Unit40.h"
#include "forms/warehouse/Unit47.h"
#include "forms/warehouse/Unit73.h"
#include "tests/support/otheruser.h"
#include "tests/support/gridrows.h"
#include "tests/support/programcase.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

class TstReceipts : public ProgramCase {
    Q_OBJECT
public:
    TstReceipts() : ProgramCase(TestDb::Demo) {}

private:
    QString id(const QString &sql) const { return t->scalar(sql); }
    QString item(const QString &marka) const
    {
        return id(QString("select id from cmn_inventory_items.inventory_items where marka='%1'").arg(marka));
    }
    QString store(const QString &caption) const
    {
        return id(QString("select id from cmn_department.department where s_caption='%1'").arg(caption));
    }

    // An order at the raw store with lines "marka:count:price" (not accepted).
    int newOrder(const QStringList &lines, const QString &doc = "77")
    {
        t->exec(QString("insert into stk_stocks.stock_in(date_in, id_accomp_doc, id_jur_pers, id_department) "
                        "values(current_date, '%1', 1, %2)").arg(doc, store("Склад сырья")));
        const int order = id("select max(id) from stk_stocks.stock_in").toInt();
        for (const QString &l : lines) {
            const QStringList p = l.split(':');
            t->exec(QString("insert into stk_stocks.spec_in(id_stock_in, id_gds, id_msm, cnt_gds, price) "
                            "values(%1, %2, 1, %3, %4)").arg(order).arg(item(p[0]), p[1], p[2]));
        }
        return order;
    }
    QString lineOf(int order, const QString &marka) const
    {
        return id(QString("select id from stk_stocks.spec_in where id_stock_in=%1 and id_gds=%2").arg(order).arg(item(marka)));
    }

    // The stock of an item: "store:count:price" per row, by store caption.
    QString stockOf(const QString &marka) const
    {
        return id(QString("select coalesce(string_agg(d.s_caption || ':' || trim_scale(s.count) || ':' || "
                          "trim_scale(s.price), ', ' order by d.s_caption), '') from stk_stocks.stock s join "
                          "cmn_department.department d on d.id=s.id_stock where s.id_ii=%1").arg(item(marka)));
    }
    QString costOf(const QString &marka) const
    {
        return id(QString("select trim_scale(cost_price) from cmn_inventory_items.inventory_items where id=%1").arg(item(marka)));
    }

    // Shows the lines of an order the way the order list does and runs body on them.
    void withLines(int order, std::function<void()> body)
    {
        zdb::Query *d = DataModule6->stock_in;
        d->open();
        QVERIFY(d->locate("id", order));
        ans->onModal("Form38", drive(body));
        Form37->DBGridEh1DblClick();
        d->close();
    }
    void goToLine(const QString &marka) { QVERIFY(Form38->spec_in->locate("marka", marka)); }

protected:
    // The averaging cases set the stock rows up by hand.
    bool checksInvariants() const override { return QTest::currentTestFunction() != QLatin1String("averaging"); }

private slots:
    // From the menu: a new order, two lines typed and picked, both accepted;
    // the stock, the movement log and the items' cost prices read back.
    void receiptFromCreationToTwoAcceptedLines()
    {
        const QString supplier = "ТрубПромСнаб";
        t->exec("insert into stk_purchase.purchase_doc(id_jur_person, id_person, d_in) select id, 1, current_date "
                "from cmn_contractor.jur_person where s_caption='ТрубПромСнаб'");
        const int movesBefore = id("select count(*) from stk_stocks.stk_move").toInt();
        int order = 0;
        ans->onModal("Form36", drive([&] {
            [&] {
                // The store's items from A to Я, the paints' Latin names after them.
                QCOMPARE(gridrows::shown(Form36->DBGridEh1, "ii_caption"),
                         QStringList({"Болт М8х20 оцинкованный", "Гайка М8 оцинкованная", "Заготовка опоры ЗО-40",
                                      "Заготовка полки ЗП-800", "Заготовка стойки ЗС-1800",
                                      "Лист г/к 2 мм Ст3сп 1250х2500", "Лист х/к 1,5 мм 08пс 1250х2500",
                                      "Труба ВГП 20х2,8", "Труба профильная 40х20х2", "Труба профильная 40х20х2",
                                      "RAL 3020", "RAL 7024", "RAL 9005", "RAL 9016"}));
                QCOMPARE(DataModule6->stock->filterText(), QString("count>0 or reserve>0"));
                QVERIFY(DataModule6->stock->filtered());
                QCOMPARE(Form36->Button1->text(), QString("Приход"));
            }();
            ans->onModal("Form37", drive([&] {
                // The header: the supplier from the counterparties with purchase requests.
                ans->onModal("Form39", drive([&] {
                    [&] {
                        QCOMPARE(Form39->Tag, 1);
                        QVERIFY(Form39->Edit3->text().isEmpty());
                        QCOMPARE(Form39->DateTimePicker1->date(), QDate::currentDate());
                        QVERIFY(!Form39->cb_department->keyValue().isValid());
                        Form39->Button1->click();
                        QCOMPARE(texts(), QString("Все поля должны быть заполнены!"));
                        ans->messages.clear();
                    }();
                    ans->onModal("Form34", drive([&] {
                        [&] {
                            QCOMPARE(Form34->Tag, 39);
                            QVERIFY(Form34->CheckBox1->isChecked());
                            QCOMPARE(Form34->Button2->text(), QString("Выбрать"));
                            QVERIFY(Form34->Button1->isHidden() && Form34->Button3->isHidden());
                            QCOMPARE(DataModule6->jur_person->sql(), TForm34::purchaseSql());
                            QVERIFY(!DataModule6->jur_person->locate("s_caption", "СтройМаркет"));
                            QVERIFY(DataModule6->jur_person->locate("s_caption", supplier));
                        }();
                        Form34->Button2->click();
                    }));
                    Form39->Button3->click();
                    [&] {
                        QCOMPARE(DataModule6->jur_person->sql(), TDataModule6::jurPersonSql());
                        QVERIFY(!Form34->CheckBox1->isChecked());
                        QCOMPARE(Form39->Edit3->text(), QString("ООО \"ТрубПромСнаб\""));
                    }();
                    for (QChar c : QString("00a451"))
                        QTest::keyClick(Form39->Edit2, c.toLatin1());
                    QCOMPARE(Form39->Edit2->text(), QString("00451"));
                    Form39->DateTimePicker1->setDate(QDate(2027, 3, 4));
                    Form39->cb_department->setKeyValue(store("Склад сырья").toLongLong());
                    Form39->Button1->click();
                }));
                Form37->Button1->click();
                zdb::Query *d = DataModule6->stock_in;
                order = int(d->asInteger("id"));
                QCOMPARE(d->asString("id_accomp_doc"), QString("00451"));
                QCOMPARE(d->asDate("date_in"), QDate(2027, 3, 4));
                QCOMPARE(d->asString("dep_caption"), QString("Склад сырья"));

                // Its lines: two items picked from the item list.
                ans->onModal("Form38", drive([&] {
                    [&] {
                        QCOMPARE(Form38->order_id, order);
                        QCOMPARE(Form38->l_doc->text(), QString("00451"));
                        QVERIFY(Form38->Button5->isEnabled());   // "Заявка": lines of purchase requests
                    }();
                    auto addLine = [&](const QString &marka, const QString &qty, const QString &price) {
                        ans->onModal("Form40", drive([&] {
                            [&] { QCOMPARE(Form40->GroupBox1->title(), QString("Приходный ордер № %1").arg(order)); }();
                            ans->onModal("Form3", drive([&] {
                                [&] {
                                    QCOMPARE(Form3->Tag, 4);
                                    QCOMPARE(DataModule6->inventory_items->sql(), TForm40::pickerSql());
                                    QVERIFY(Form3->Button1->isHidden());
                                    QCOMPARE(Form3->Button2->text(), QString("Выбрать"));
                                    QVERIFY(!DataModule6->inventory_items->locate("marka", "Кронштейн КР-300"));
                                    QVERIFY(DataModule6->inventory_items->locate("marka", marka));
                                }();
                                Form3->Button2->click();
                            }));
                            Form40->Button3->click();
                            [&] {
                                QCOMPARE(DataModule6->inventory_items->sql(), TDataModule6::inventoryItemsSql());
                                QCOMPARE(Form3->Button2->text(), QString("Изменить"));
                                QVERIFY(!Form3->Button1->isHidden());
                                QCOMPARE(Form40->Edit2->text(), marka);
                            }();
                            Form40->Edit3->setText(qty);
                            Form40->Edit4->setText(price);
                            Form40->Button1->click();
                        }));
                        Form38->Button1->click();
                    };
                    addLine("Гайка М8 оцинкованная", "1000", "1.10");
                    addLine("Заготовка опоры ЗО-40", "100", "45");
                    QCOMPARE(Form38->spec_in->recordCount(), 2);
                    QCOMPARE(Form38->DBGridEh1->cellText(0, "plus"), QString("no"));
                    goToLine("Гайка М8 оцинкованная");
                    Form38->DBGridEh1DblClick();
                    goToLine("Заготовка опоры ЗО-40");
                    Form38->DBGridEh1DblClick();
                    QCOMPARE(Form38->spec_in->asString("plus"), QString("ok"));
                }));
                Form37->DBGridEh1DblClick();
                // Read again when the lines closed: nothing left to accept.
                QCOMPARE(d->asInteger("id"), qint64(order));
                QCOMPARE(d->asInteger("cnt_accept"), qint64(0));
            }));
            Form36->Button1->click();
        }));
        Form1->menuItem("Склад сырья и заготовок")->trigger();
        QVERIFY2(ans->errors().isEmpty(), qPrintable(texts()));
        QVERIFY(!DataModule6->stock->isOpen());

        QCOMPARE(stockOf("Гайка М8 оцинкованная"), QString("Склад сырья:4000:0.95"));
        QCOMPARE(costOf("Гайка М8 оцинкованная"), QString("0.95"));
        // Held in two stores: both rows take the new cost.
        QCOMPARE(stockOf("Заготовка опоры ЗО-40"), QString("Склад заготовок:200:43, Склад сырья:100:43"));
        QCOMPARE(costOf("Заготовка опоры ЗО-40"), QString("43"));
        QCOMPARE(id(QString("select count(*) from stk_stocks.spec_in where id_stock_in=%1 and accept").arg(order)), QString("2"));
        QCOMPARE(id(QString("select string_agg(trim_scale(cnt) || '/' || trim_scale(all_cnt), ',' order by id) from "
                            "stk_stocks.stk_move where id > (select max(id) - 2 from stk_stocks.stk_move)")),
                 QString("1000/4000,100/100"));
        QCOMPARE(id("select count(*) from stk_stocks.stk_move").toInt(), movesBefore + 2);
    }

    // The unit cost after a receipt: the value of all the item's stock plus the
    // receipt, over all its count plus the receipt.
    void averaging_data()
    {
        QTest::addColumn<QStringList>("rows");      // "store:count:price" before
        QTest::addColumn<QString>("line");          // "count:price"
        QTest::addColumn<QString>("after");         // stockOf() after, empty when refused
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("error");
        const QString refused = "Количество ТМЦ на складах вместе с принимаемым равно нулю: цену нельзя усреднить";
        QTest::newRow("first receipt") << QStringList{} << "10:5" << "Склад сырья:10:5" << "5" << "";
        QTest::newRow("second receipt at another price")
            << QStringList{"Склад сырья:10:3"} << "10:5" << "Склад сырья:20:4" << "4" << "";
        QTest::newRow("item on two stores")
            << QStringList{"Склад сырья:10:3", "Склад заготовок:30:3"} << "40:5"
            << "Склад заготовок:30:4, Склад сырья:50:4" << "4" << "";
        // A line of nothing on empty stores is no longer written at all
        // (serverRefusesLinesOfNothing).
        QTest::newRow("receipt cancels a negative count")
            << QStringList{"Склад сырья:-10:3"} << "10:5" << "Склад сырья:-10:3" << "0.9" << refused;
    }
    void averaging()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, line);
        QFETCH(QString, after);
        QFETCH(QString, cost);
        QFETCH(QString, error);
        const QString marka = "Гайка М8 оцинкованная";
        t->exec("delete from stk_stocks.stock where id_ii=" + item(marka));
        for (const QString &r : rows) {
            const QStringList p = r.split(':');
            t->exec(QString("insert into stk_stocks.stock(id_stock, id_ii, count, price) values(%1, %2, %3, %4)")
                        .arg(store(p[0]), item(marka), p[1], p[2]));
        }
        const QStringList l = line.split(':');
        const int order = newOrder({marka + ":" + l[0] + ":" + l[1]});
        withLines(order, [&] { Form38->DBGridEh1DblClick(); });
        QCOMPARE(texts(), error);
        QCOMPARE(stockOf(marka), after);
        QCOMPARE(costOf(marka), cost);
        QCOMPARE(id(QString("select accept::int from stk_stocks.spec_in where id_stock_in=%1").arg(order)),
                 QString(error.isEmpty() ? "1" : "0"));
    }

    // What is refused, and that nothing is written then.
    void refusals_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("message");
        // The order's delete asks, then the server refuses on the lines it locks.
        QTest::newRow("delete an order with an accepted line")
            << "order" << "Удалить ордер (будут удалены все строки спецификации)? | У ордера есть принятые строки спецификации!\nУдаление невозможно.";
        QTest::newRow("delete an accepted line") << "line" << "Невозможно удалить принятую строку спецификации!";
        QTest::newRow("accept an accepted line again") << "accept" << "";
        QTest::newRow("header without a supplier") << "no supplier" << "Все поля должны быть заполнены!";
        QTest::newRow("header without a store") << "no store" << "Все поля должны быть заполнены!";
        QTest::newRow("line without a quantity") << "no quantity" << "Все поля должны быть заполнены!";
        QTest::newRow("quantity that is not a number") << "bad quantity" << "Поле «Количество»: «1.2,3» не является числом";
        QTest::newRow("quantity 0") << "zero quantity" << "Поле «Количество»: число должно быть больше нуля";
        QTest::newRow("quantity 0,000") << "zero quantity 0,000" << "Поле «Количество»: число должно быть больше нуля";
        QTest::newRow("negative quantity") << "negative quantity" << "Поле «Количество»: число не может быть отрицательным";
    }
    void refusals()
    {
        ans->answerEveryQuestion(QMessageBox::Yes);   // a delete is confirmed before the server refuses it
        QFETCH(QString, action);
        QFETCH(QString, message);
        const int order = newOrder({"Гайка М8 оцинкованная:10:1", "Болт М8х20 оцинкованный:10:2"});
        t->exec("select stk_stocks.accept_spec_in(" + lineOf(order, "Гайка М8 оцинкованная") + ")");
        const QString state = "select (select count(*) from stk_stocks.stock_in) || '/' || (select count(*) from "
                              "stk_stocks.spec_in) || '/' || (select count(*) from stk_stocks.spec_in where accept) || '/' || "
                              "(select trim_scale(sum(count)) from stk_stocks.stock) || '/' || (select count(*) from stk_stocks.stk_move)";
        const QString before = id(state);
        zdb::Query *d = DataModule6->stock_in;
        if (action == "order") {
            d->open();
            QVERIFY(d->locate("id", order));
            Form37->Button3->click();
        } else if (action == "line" || action == "accept") {
            withLines(order, [&] {
                goToLine("Гайка М8 оцинкованная");
                if (action == "line")
                    Form38->Button3->click();
                else
                    Form38->DBGridEh1DblClick();
            });
        } else if (action == "no supplier" || action == "no store") {
            bool open = false;
            ans->onModal("Form39", drive([&] {
                Form39->Edit3->setText(action == "no store" ? "ООО \"ТрубПромСнаб\"" : "");
                Form39->supplier_id = 3;
                if (action == "no supplier")
                    Form39->cb_department->setKeyValue(store("Склад сырья").toLongLong());
                Form39->Button1->click();
                open = Form39->isVisible();
            }));
            d->open();
            Form37->Button1->click();
            QVERIFY(open);
        } else {
            withLines(order, [&] {
                ans->onModal("Form40", drive([&] {
                    Form40->Edit2->setText("Гайка М8 оцинкованная");
                    Form40->chosen_item_id = item("Гайка М8 оцинкованная").toInt();
                    Form40->chosen_msm_id = 4;
                    Form40->Edit3->setText(action == "no quantity"          ? ""
                                           : action == "zero quantity"        ? "0"
                                           : action == "zero quantity 0,000"  ? "0,000"
                                           : action == "negative quantity"    ? "-2"
                                                                              : "1.2,3");
                    Form40->Edit4->setText("5");
                    Form40->Button1->click();
                }));
                Form38->Button1->click();
            });
        }
        QCOMPARE(texts(), message);
        QCOMPARE(id(state), before);
    }

    // The accompanying document number is text in both the new and the changed
    // order: leading zeros stay.
    void documentNumberStaysText_data()
    {
        QTest::addColumn<bool>("change");
        QTest::newRow("new order") << false;
        QTest::newRow("changed order") << true;
    }
    void documentNumberStaysText()
    {
        QFETCH(bool, change);
        zdb::Query *d = DataModule6->stock_in;
        const int order = newOrder({}, "12");
        d->open();
        QVERIFY(d->locate("id", order));
        ans->onModal("Form39", drive([&] {
            if (!change) {
                Form39->supplier_id = 3;
                Form39->Edit3->setText("ООО \"ТрубПромСнаб\"");
                Form39->cb_department->setKeyValue(store("Склад сырья").toLongLong());
            } else {
                [&] {
                    QCOMPARE(Form39->Edit1->text(), QString::number(order));
                    QCOMPARE(Form39->Edit2->text(), QString("12"));
                }();
            }
            Form39->Edit2->setText("00451");
            Form39->Button1->click();
        }));
        (change ? Form37->Button2 : Form37->Button1)->click();
        QVERIFY2(ans->errors().isEmpty(), qPrintable(texts()));
        QCOMPARE(id("select id_accomp_doc from stk_stocks.stock_in where id=(select max(id) from stk_stocks.stock_in)"),
                 QString("00451"));
    }

    // A storekeeper does a whole receipt without the mouse: the main menu
    // by F10 and the arrows, "Приход" in the stock, "Добавить" in the
    // orders, the supplier from its list, the document's number and the
    // store typed and chosen, the order's lines opened with Enter, a line
    // added with its item picked by name, and Enter on the line accepts it.
    void receiptByKeysAlone()
    {
        t->exec("insert into stk_purchase.purchase_doc(id_jur_person, id_person, d_in) select id, 1, current_date "
                "from cmn_contractor.jur_person where s_caption='ТрубПромСнаб'");
        const QString before = stockOf("Гайка М8 оцинкованная");
        const auto key = [](QWidget *d, Qt::Key k) {
            QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, k);
        };
        const auto type = [](QWidget *d, const QString &text) {
            for (const QChar ch : text)
                QTest::sendKeyEvent(QTest::Click, d->focusWidget(),
                                    ch.unicode() < 0x7f ? Qt::Key(ch.toUpper().unicode()) : Qt::Key_unknown, QString(ch),
                                    Qt::NoModifier);
        };
        // Tab until the control has the keyboard (Tab only, never a click).
        const auto tabTo = [&](QWidget *d, QWidget *target) {
            for (int i = 0; i < 30 && d->focusWidget() != target; ++i)
                key(d, Qt::Key_Tab);
            return d->focusWidget() == target;
        };
        const auto lines = [&] {
            ans->onModal("Form40", [&](QDialog *line) {
                ans->onModal("Form3", [&](QDialog *items) {
                    QCOMPARE(items->focusWidget(), static_cast<QWidget *>(Form3->Edit1));
                    type(items, "Гайка");
                    key(items, Qt::Key_Return);
                });
                QVERIFY(tabTo(line, Form40->Button3));
                key(line, Qt::Key_Return);
                QCOMPARE(Form40->Edit2->text(), QString("Гайка М8 оцинкованная"));
                // From "..." on, Tab reads on to the quantity and the price.
                key(line, Qt::Key_Tab);
                QCOMPARE(line->focusWidget(), static_cast<QWidget *>(Form40->Edit3));
                type(line, "120");
                key(line, Qt::Key_Tab);
                QCOMPARE(line->focusWidget(), static_cast<QWidget *>(Form40->Edit4));
                type(line, "1,5");
                key(line, Qt::Key_Return);
            });
            QVERIFY(tabTo(Form38, Form38->Button1));
            key(Form38, Qt::Key_Return);
            QCOMPARE(Form38->spec_in->recordCount(), 1);
            QVERIFY(tabTo(Form38, Form38->DBGridEh1));
            key(Form38, Qt::Key_Return);
        };
        ans->onModal("Form36", [&](QDialog *stock) {
            ans->onModal("Form37", [&](QDialog *orders) {
                ans->onModal("Form39", [&](QDialog *header) {
                    ans->onModal("Form34", [&](QDialog *suppliers) {
                        type(suppliers, "ТрубПром");
                        key(suppliers, Qt::Key_Return);
                    });
                    QVERIFY(tabTo(header, Form39->Button3));
                    key(header, Qt::Key_Return);
                    QCOMPARE(Form39->Edit3->text(), QString("ООО \"ТрубПромСнаб\""));
                    QVERIFY(tabTo(header, Form39->Edit2));
                    type(header, "00452");
                    QVERIFY(tabTo(header, Form39->cb_department));
                    for (int i = 0; i < 10 && Form39->cb_department->currentText() != "Склад сырья"; ++i)
                        key(header, Qt::Key_Down);
                    QCOMPARE(Form39->cb_department->currentText(), QString("Склад сырья"));
                    key(header, Qt::Key_Return);
                });
                QVERIFY(tabTo(orders, Form37->Button1));
                key(orders, Qt::Key_Return);
                QCOMPARE(DataModule6->stock_in->asString("id_accomp_doc"), QString("00452"));
                // Enter on the new order opens its lines.
                ans->onModal("Form38", [&](QDialog *) { lines(); });
                QVERIFY(tabTo(orders, Form37->DBGridEh1));
                key(orders, Qt::Key_Return);
            });
            QVERIFY(tabTo(stock, Form36->Button1));
            key(stock, Qt::Key_Return);
        });
        // The main menu: F10, right to "Склады", down into it, Enter on its
        // first item.
        Form1->show();
        QTest::keyClick(Form1, Qt::Key_F10);
        QVERIFY(Form1->MainMenu1->activeAction());
        for (int i = 0; i < 10 && Form1->MainMenu1->activeAction() != Form1->N_Sklady->menuAction(); ++i)
            QTest::keyClick(Form1->MainMenu1, Qt::Key_Right);
        QCOMPARE(Form1->MainMenu1->activeAction(), Form1->N_Sklady->menuAction());
        QTest::keyClick(Form1->MainMenu1, Qt::Key_Down);
        QWidget *popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        QTest::keyClick(popup, Qt::Key_Return);
        Form1->hide();

        QCOMPARE(ans->shown, QStringList({"Form36", "Form37", "Form39", "Form34", "Form38", "Form40", "Form3"}));
        QVERIFY2(ans->errors().isEmpty(), qPrintable(texts()));
        QCOMPARE(id("select s.id_accomp_doc || ' ' || d.s_caption || ' ' || trim_scale(l.cnt_gds) || '@' || "
                    "trim_scale(l.price) || ' ' || l.accept::int from stk_stocks.stock_in s "
                    "join cmn_department.department d on d.id = s.id_department "
                    "join stk_stocks.spec_in l on l.id_stock_in = s.id where s.id_accomp_doc = '00452'"),
                 QString("00452 Склад сырья 120@1.5 1"));
        QVERIFY(stockOf("Гайка М8 оцинкованная") != before);
    }

    // The server refuses a line of nothing however it is written, and does not
    // take in one that was written before it checked.
    void serverRefusesLinesOfNothing()
    {
        const int order = newOrder({"Гайка М8 оцинкованная:10:1"});
        const QString line = lineOf(order, "Гайка М8 оцинкованная");
        const auto refused = [this](const QString &sql) {
            try {
                t->exec(sql);
            } catch (const zdb::DbError &e) {
                return e.message() + " " + e.detail();
            }
            return QString();
        };
        QVERIFY(refused("update stk_stocks.spec_in set cnt_gds = 0 where id = " + line).contains("больше нуля"));
        QVERIFY(refused(QString("insert into stk_stocks.spec_in(id_gds, id_stock_in, id_msm, cnt_gds, price) "
                                "values (%1, %2, 4, -1, 5)").arg(item("Гайка М8 оцинкованная")).arg(order))
                    .contains("больше нуля"));
        t->exec("set session_replication_role = replica; update stk_stocks.spec_in set cnt_gds = 0 where id = " + line
                + "; set session_replication_role = origin");
        QVERIFY(refused("select stk_stocks.accept_spec_in(" + line + ")").contains("Строка не принята"));
        QCOMPARE(id("select accept::int from stk_stocks.spec_in where id = " + line), QString("0"));
    }

    // Deleting an order or a line puts the purchase lines it took in back to
    // "ready for receipt".  While the supply holds their purchase request (in
    // the middle of its own change of it), the delete waits for it: the
    // purchase lines are changed under their request's lock, as every supply
    // function changes them.
    void deletesReleasePurchaseLines_data()
    {
        QTest::addColumn<bool>("wholeOrder");
        QTest::addColumn<bool>("supplyHolds");
        QTest::newRow("order") << true << false;
        QTest::newRow("line") << false << false;
        QTest::newRow("order, the purchase request held") << true << true;
        QTest::newRow("line, the purchase request held") << false << true;
    }
    void deletesReleasePurchaseLines()
    {
        ans->answerEveryQuestion(QMessageBox::Yes);   // the delete is confirmed
        QFETCH(bool, wholeOrder);
        QFETCH(bool, supplyHolds);
        const QString order = id("select id from stk_stocks.stock_in where id_accomp_doc='00451'");
        const QString pipe = id("select id_purchase_spec from stk_stocks.spec_in si join cmn_inventory_items.inventory_items i "
                                "on i.id=si.id_gds where si.id_stock_in=" + order + " and i.marka='Труба ВГП 20х2,8'");
        const QString request = id("select id_purchase_doc from stk_purchase.purchase_spec where id=" + pipe);
        // The demo order has an accepted line: the unaccepted one alone is left to go.
        t->exec("update stk_stocks.spec_in set accept=false where id_stock_in=" + order);
        std::unique_ptr<OtherUser> supply;
        ans->whileShown = [&](const ui::MessageCall &m) {
            if (supplyHolds && m.icon == ui::Icon::Question) {
                supply = std::make_unique<OtherUser>(t->connectionString(),
                                                     "select stk_purchase.lock_request(" + request + ")", 1500);
                QVERIFY(supply->holding());
            }
        };
        // Sessions of this database still inside a transaction.
        const QString open = "select count(*) from pg_stat_activity where datname = current_database() and state "
                             "like 'idle in transaction%'";
        QString openAfter;
        if (wholeOrder) {
            zdb::Query *d = DataModule6->stock_in;
            d->open();
            QVERIFY(d->locate("id", order.toInt()));
            Form37->Button3->click();
            openAfter = id(open);
            QCOMPARE(ans->messages.last().text, QString("Удалить ордер (будут удалены все строки спецификации)?"));
            QCOMPARE(id("select count(*) from stk_stocks.stock_in where id=" + order), QString("0"));
            QCOMPARE(id("select string_agg(state::text, ',' order by id) from stk_purchase.purchase_spec where "
                        "id_purchase_doc=" + request),
                     QString("1,1"));
        } else {
            withLines(order.toInt(), [&] {
                goToLine("Труба ВГП 20х2,8");
                Form38->Button3->click();
                openAfter = id(open);
            });
            QCOMPARE(id("select count(*) from stk_stocks.spec_in where id_stock_in=" + order), QString("1"));
            QCOMPARE(id("select state from stk_purchase.purchase_spec where id=" + pipe), QString("1"));
        }
        // The delete came back only once the supply's transaction had ended.
        QCOMPARE(openAfter, QString("0"));
        if (supply)
            QCOMPARE(supply->finish(), QString());
        QCOMPARE(ans->errors().size(), 0);
    }

    // The list of purchase receipt orders: a finished-goods receipt from a
    // workshop into the blanks store is not one of them (its workshop is no
    // supplier, whatever counterparty shares its number).
    void finishedGoodsReceiptsAreNotListed()
    {
        const QString workshop = store("Цех металлоизделий");
        QVERIFY(id("select count(*) from cmn_contractor.jur_person where id=" + workshop) == "1");
        const QString receipt = id("insert into stk_stocks.stock_in(date_in, id_accomp_doc, id_jur_pers, id_department) "
                                   "values(current_date, '0', " + workshop + ", " + store("Склад заготовок") + ") returning id");
        const QString orders = id("select count(*) from stk_stocks.stock_in where id<>" + receipt);
        ans->onModal("Form37", drive([&] {
            QVERIFY(!DataModule6->stock_in->locate("id", receipt.toInt()));
            QCOMPARE(QString::number(DataModule6->stock_in->recordCount()), orders);
        }));
        Form36->Button1->click();
        QCOMPARE(ans->shown, QStringList{"Form37"});
    }

    // From the stock list: "Перемещение" moves the current row, "Расход" opens
    // the material lines to issue.
    void stockListOpensTransferAndIssue()
    {
        QString moving;
        int tag = -1;
        ans->onModal("Form36", drive([&] {
            QVERIFY(DataModule6->stock->recordCount() > 0);
            DataModule6->stock->first();
            moving = DataModule6->stock->asString("ii_caption").trimmed();
            Form36->Button2->click();
            Form36->Button3->click();
        }));
        ans->onModal("Form73", [&](QDialog *) {
            tag = Form73->Tag;
            QCOMPARE(Form73->GroupBox1->title().trimmed(), moving);
        });
        ans->onModal("Form47", [](QDialog *) { QVERIFY(DataModule6->spec_out->isOpen()); });
        Form1->menuItem("Склад сырья и заготовок")->trigger();
        QCOMPARE(ans->shown, (QStringList{"Form36", "Form73", "Form47"}));
        QCOMPARE(tag, 36);
        QVERIFY(!DataModule6->spec_out->isOpen());
        QVERIFY(ans->messages.isEmpty());
    }

    void changeOnAnEmptyListDoesNothing()
    {
        t->exec("delete from stk_stocks.stock_in");
        ans->onModal("Form37", drive([] { Form37->Button2->click(); }));
        Form36->Button1->click();
        QCOMPARE(ans->shown, QStringList{"Form37"});
        QVERIFY(ans->messages.isEmpty());
    }

    // Two users at once: the other user's transaction holds its locks while
    // this screen acts; the result is as if one acted after the other.
    void twoUsers_data()
    {
        QTest::addColumn<QString>("other");     // what the other user does
        QTest::addColumn<QString>("mine");      // what this screen does
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stock");     // stockOf(Гайка) afterwards
        QTest::addColumn<QString>("accepted");  // accepted lines of the order afterwards
        QTest::newRow("both accept the same line") << "accept A" << "accept A"
                                                   << "Строка уже принята другим пользователем. Список обновлён."
                                                   << "Склад сырья:3010:0.9" << "1";
        QTest::newRow("both accept the item at other prices") << "accept B" << "accept A" << ""
                                                               << "Склад сырья:3020:0.900662" << "1";
        QTest::newRow("delete the order while it is accepted") << "accept A" << "delete order"
                                                               << "У ордера есть принятые строки спецификации!\nУдаление невозможно."
                                                               << "Склад сырья:3010:0.9" << "1";
        QTest::newRow("delete the line while it is accepted") << "accept A" << "delete line"
                                                              << "Невозможно удалить принятую строку спецификации!"
                                                              << "Склад сырья:3010:0.9" << "1";
        QTest::newRow("accept a line of an order being deleted") << "delete order" << "accept A"
                                                                 << "Строка уже удалена другим пользователем. Список обновлён."
                                                                 << "Склад сырья:3000:0.9" << "";
    }
    void twoUsers()
    {
        ans->answerEveryQuestion(QMessageBox::Yes);   // the deletes are confirmed
        QFETCH(QString, other);
        QFETCH(QString, mine);
        QFETCH(QString, message);
        QFETCH(QString, stock);
        QFETCH(QString, accepted);
        const QString marka = "Гайка М8 оцинкованная";
        const int order = newOrder({marka + ":10:0.9"});
        const int second = newOrder({marka + ":10:1.1"}, "78");   // line B: another order, the same item
        const QString a = lineOf(order, marka), b = lineOf(second, marka);
        const QString otherSql = other == "accept A" ? "select stk_stocks.accept_spec_in(" + a + ")"
            : other == "accept B"                    ? "select stk_stocks.accept_spec_in(" + b + ")"
                                                     : "delete from stk_stocks.stock_in where id=" + QString::number(order);
        std::unique_ptr<OtherUser> user;
        auto start = [&] {
            user = std::make_unique<OtherUser>(t->connectionString(), QStringList{otherSql}, 1200);
            QVERIFY(user->holding());
        };
        if (mine == "delete order") {
            zdb::Query *d = DataModule6->stock_in;
            d->open();
            QVERIFY(d->locate("id", order));
            // The other user starts while the question is on the screen.
            ans->whileShown = [&](const ui::MessageCall &m) {
                if (m.icon == ui::Icon::Question)
                    start();
            };
            Form37->Button3->click();
        } else {
            withLines(order, [&] {
                if (mine == "delete line") {
                    ans->whileShown = [&](const ui::MessageCall &m) {
                        if (m.icon == ui::Icon::Question)
                            start();
                    };
                    Form38->Button3->click();
                } else {
                    start();
                    Form38->DBGridEh1DblClick();
                }
            });
        }
        QCOMPARE(user->finish(), QString());
        QCOMPARE(ans->errors().isEmpty() ? QString() : ans->firstError(), message);
        QCOMPARE(stockOf(marka), stock);
        QCOMPARE(id(QString("select string_agg(accept::int::text, ',') from stk_stocks.spec_in where id_stock_in=%1").arg(order)),
                 accepted.isEmpty() ? QString("<null>") : accepted);
        QCOMPARE(costOf(marka), stock.section(':', 2));
    }
};

QTEST_MAIN(TstReceipts)
#include "tst_receipts.moc"
