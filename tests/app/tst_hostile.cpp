// Every screen under hostile and bad input: each editor opened as its caller
// opens it, each field tried with quotes and comments, text longer than its
// column, mixed scripts, numbers the box should not take and nothing at all;
// every list's search box tried with the same.  Whatever is typed is either
// stored exactly (an over-long text as far as the box took it) or refused
// with a message before anything is written: every table's rows are compared
// before and after.  The outcomes are printed as a table.
#include "app/Unit1.h"
#include "app/forms.h"
#include "data/Unit6.h"
#include "data/dataset.h"
#include "ui/editor.h"
#include "ui/grid.h"
#include "ui/listscreen.h"
#include "data/session.h"
#include "forms/pay/Unit76.h"
#include "forms/pay/Unit77.h"
#include "forms/pay/classpicker.h"
#include "forms/production/Unit11.h"
#include "forms/production/Unit24.h"
#include "forms/production/Unit45.h"
#include "forms/reference/Unit10.h"
#include "forms/reference/Unit14.h"
#include "forms/reference/Unit2.h"
#include "forms/reference/Unit27.h"
#include "forms/reference/Unit29.h"
#include "forms/reference/Unit31.h"
#include "forms/reference/Unit58.h"
#include "forms/reference/Unit7.h"
#include "forms/reference/Unit9.h"
#include "forms/reference/Unit26.h"
#include "forms/reference/Unit28.h"
#include "forms/reference/Unit3.h"
#include "forms/reference/Unit30.h"
#include "forms/reference/Unit32.h"
#include "forms/reference/Unit33.h"
#include "forms/reference/Unit34.h"
#include "forms/reference/Unit4.h"
#include "forms/reference/Unit5.h"
#include "forms/reference/Unit8.h"
#include "forms/finished/Unit51.h"
#include "forms/finished/Unit54.h"
#include "forms/sales/Unit41.h"
#include "forms/sales/Unit42.h"
#include "forms/sales/Unit43.h"
#include "forms/sales/Unit44.h"
#include "forms/shipping/Unit67.h"
#include "forms/shipping/Unit68.h"
#include "forms/supply/Unit60.h"
#include "forms/supply/Unit61.h"
#include "forms/supply/Unit62.h"
#include "forms/supply/Unit63.h"
#include "forms/supply/Unit66.h"
#include "forms/warehouse/Unit36.h"
#include "forms/warehouse/Unit37.h"
#include "forms/warehouse/Unit38.h"
#include "forms/warehouse/Unit39.h"
#include "forms/warehouse/Unit40.h"
#include "forms/warehouse/Unit73.h"
#include "tests/support/programcase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

// The kinds of input tried, in the order of the table's columns.
enum class In { Quote, Long, Mixed, Comma, Dot, Negative, Exp, Huge, Empty, None };

struct Input {
    In kind;
    const char *title;   // the table's column
    QString text;
};

const QString QuoteText = QStringLiteral("x'); drop table mnf_app.app_doc; --");

QString longText()
{
    // Longer than the widest column (4000), in Cyrillic with a quote in it.
    QString s;
    while (s.size() < 4100)
        s += QStringLiteral("Длинное 'имя' ");
    return s.trimmed();
}

const QList<Input> &inputs()
{
    static const QList<Input> all = {
        {In::Quote, "кавычки;--", QuoteText},
        {In::Long, "длинный", longText()},
        {In::Mixed, "письмена", QStringLiteral("Ёжик «Ω» Zürich 東京 😀 №5")},
        {In::Comma, "1,5", QStringLiteral("1,5")},
        {In::Dot, "1.5", QStringLiteral("1.5")},
        {In::Negative, "-3", QStringLiteral("-3")},
        {In::Exp, "1e9", QStringLiteral("1e9")},
        {In::Huge, "10^20", QStringLiteral("99999999999999999999")},
        {In::Empty, "пусто", QString()},
        {In::None, "не выбрано", QString()},
    };
    return all;
}

enum class Type { Text, Number, Integer, Lookup };

// The inputs that make sense for a field.
QList<In> triedOn(Type type, bool required)
{
    QList<In> out;
    switch (type) {
    case Type::Text:
        out = {In::Quote, In::Long, In::Mixed};
        break;
    case Type::Number:
    case Type::Integer:
        out = {In::Quote, In::Comma, In::Dot, In::Negative, In::Exp, In::Huge};
        break;
    case Type::Lookup:
        return {In::None};
    }
    if (required)
        out << In::Empty;
    return out;
}

// One field of one screen: how to reach it, and where what it writes lands.
struct Target {
    QString screen;   // the editor ("Form2")
    QString field;    // its caption
    Type type = Type::Text;
    bool required = false;
    // Runs before the rows are compared (a fresh document to add a line to...).
    std::function<void()> prepare;
    // Opens the screen as its caller does, puts the input into the field,
    // fills the rest validly and saves.
    std::function<void(const QString &input)> attempt;
    // The field's value as stored by the last attempt (numbers without padding).
    std::function<QString()> stored;
    // Runs after the comparison (takes away what would stop the next attempt).
    std::function<void()> cleanup;
};

// Server texts that must never reach the user for a typed value: the type
// checks of the server failing halfway through an action (as the server
// words them, or as the client maps them).
bool rawServerError(const ui::MessageCall &m)
{
    // The schema's own refusals ("Количество не может быть меньше потребности")
    // come from the server too, worded for the user; these do not.
    static const QStringList raw = {"syntax", "invalid input", "overflow", "out of range", "too long", "relation",
                                    "column", "синтаксическая", "неверный синтаксис", "вне диапазона",
                                    "переполнение", "слишком длинное"};
    for (const QString &r : raw)
        if (m.text.contains(r, Qt::CaseInsensitive) || m.detail.contains(r, Qt::CaseInsensitive))
            return true;
    if (m.text.startsWith("ERROR") || m.text.startsWith("ОШИБКА"))
        return true;
    return m.text.startsWith("Текст слишком длинный") || m.text.startsWith("Число слишком велико");
}

QString shortText(const QString &s, int n = 46)
{
    QString t = s;
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t.size() > n ? t.left(n - 1) + QStringLiteral("…") : t;
}

} // namespace

// One demo plant and one set of screens for all the cases, as a user who
// goes from one screen to the next.
class TstHostile : public ProgramCase {
    Q_OBJECT
public:
    TstHostile() : ProgramCase(TestDb::Demo, {}, Once) {}

protected:
    void opened() override
    {
        session().start("sys", "admin");
        // The shop-floor journal as shown: the records are added from it.
        Form45->FormShow();
    }

private:
    int serial = 0;
    QStringList faults;
    QStringList searched;   // the lists whose search boxes were tried
    // The summary: screen and field, then the outcome under each input's title.
    QList<QPair<QString, QHash<In, QString>>> table;

    // A text no other row has (names and system names are unique).
    QString unique(const QString &stem) { return stem + QStringLiteral(" %1").arg(++serial); }

    // Chooses the first row of a lookup whose key is a real row.
    static void chooseFirst(TDBLookupComboBox *c)
    {
        for (int i = 0; i < c->count(); ++i) {
            c->setCurrentIndex(i);
            if (c->keyValue().isValid() && c->keyValue().toLongLong() > 0 && !c->currentText().trimmed().isEmpty())
                return;
        }
    }

    // Every field of a described editor filled validly.
    void fillValid(TEditor *e)
    {
        for (const EditorField &f : e->spec().fields) {
            QWidget *w = e->control(QString::fromLatin1(f.name));
            switch (f.kind) {
            case FieldKind::Text:
                if (auto *l = qobject_cast<QLineEdit *>(w); l && !l->isReadOnly())
                    l->setText(unique(QStringLiteral("Проба")));
                break;
            case FieldKind::Number:
                static_cast<QLineEdit *>(w)->setText(QStringLiteral("2"));
                break;
            case FieldKind::Lookup:
                chooseFirst(static_cast<TDBLookupComboBox *>(w));
                break;
            case FieldKind::Choice:
                static_cast<QComboBox *>(w)->setCurrentIndex(0);
                break;
            default:
                break;
            }
        }
    }

    // The input put into a control as the user leaves it there: text set
    // whole (as pasted, past the key filters), a lookup left without a choice.
    static void put(QWidget *w, In kind, const QString &text)
    {
        if (auto *c = qobject_cast<TDBLookupComboBox *>(w)) {
            c->setKeyValue(QVariant());
            return;
        }
        if (auto *l = qobject_cast<QLineEdit *>(w))
            l->setText(kind == In::Empty ? QString() : text);
    }

    // The pick of the row with this value in the list screen's dataset.
    void picks(TListScreen *list, const QString &field, const QVariant &value)
    {
        ans->onModal(list->objectName(), drive([list, field, value] {
            QVERIFY2(list->list()->locate(field, value), qPrintable(list->objectName() + ": " + value.toString()));
            list->ChangeClick();
        }));
    }

    // The targets of an editor described by its spec and added from its list.
    void describedTargets(QList<Target> &out, TListScreen *list, TEditor *editor)
    {
        for (const EditorField &f : editor->spec().fields) {
            if (f.column.isEmpty() || f.kind == FieldKind::Label || f.kind == FieldKind::Check
                || f.kind == FieldKind::Choice || f.kind == FieldKind::Date)
                continue;
            Target g;
            g.screen = editor->objectName();
            g.field = editor->captionOf(f);
            g.type = f.kind == FieldKind::Lookup ? Type::Lookup : f.kind == FieldKind::Number ? Type::Number : Type::Text;
            g.required = f.required;
            const QString name = QString::fromLatin1(f.name);
            g.attempt = [this, list, editor, name](const QString &input) {
                const In kind = current;
                ans->onModal(list->objectName(), drive([=, this] {
                    ans->onModal(editor->objectName(), drive([=, this] {
                        fillValid(editor);
                        put(editor->control(name), kind, input);
                        editor->SaveClick();
                    }));
                    list->AddClick();
                }));
                list->ShowModal();
            };
            const QString table = editor->spec().table;
            const QString column = f.column;
            const bool number = f.kind == FieldKind::Number;
            g.stored = [=, this] {
                return q(QString("select %1 from %2 where id = %3")
                             .arg(number ? "trim_scale(" + column + "::numeric)::text" : column, table)
                             .arg(editor->insertedId()));
            };
            out << g;
        }
    }

    In current = In::Quote;

    // Tries every input on a target and records what happened.
    void walk(const Target &g)
    {
        QHash<In, QString> row;
        for (const Input &in : inputs()) {
            if (!triedOn(g.type, g.required).contains(in.kind))
                continue;
            current = in.kind;
            ans->clear();
            ans->defaultReply = QMessageBox::Yes;
            if (g.prepare)
                g.prepare();
            const auto before = t->fingerprint();
            g.attempt(in.text);
            const auto after = t->fingerprint();
            const QStringList changed = TestDb::changedTables(before, after);
            QList<ui::MessageCall> said;
            for (const ui::MessageCall &m : ans->messages)
                if (m.icon == ui::Icon::Error || m.icon == ui::Icon::Warning || m.icon == ui::Icon::Question)
                    said << m;
            const QString where = g.screen + " «" + g.field + "» " + in.title + ": ";
            QString outcome;
            if (changed.isEmpty()) {
                if (said.isEmpty()) {
                    faults << where + "nothing written and nothing said";
                    outcome = "FAULT silent";
                } else {
                    const ui::MessageCall &m = said.first();
                    outcome = "отказ: " + shortText(m.text);
                    for (const ui::MessageCall &s : said)
                        if (rawServerError(s))
                            faults << where + "server error shown: " + s.text + " / " + s.detail;
                    // A value no number box may take is refused naming its field.
                    const bool notANumber = (g.type == Type::Number || g.type == Type::Integer)
                        && (in.kind == In::Quote || in.kind == In::Negative || in.kind == In::Exp);
                    if (notANumber && !m.text.contains("«" + g.field + "»"))
                        faults << where + "refused without naming the field: " + m.text;
                    if (in.kind == In::Long && !m.text.contains("не более"))
                        faults << where + "over-long text refused without its limit: " + m.text;
                }
            } else {
                for (const ui::MessageCall &s : said)
                    if (s.icon == ui::Icon::Error)
                        faults << where + "written (" + changed.join(",") + ") and an error shown: " + s.text;
                const QString value = g.stored ? g.stored() : QString();
                QString expected = in.text.trimmed();
                if (g.type == Type::Number || g.type == Type::Integer) {
                    if (in.kind == In::Comma || in.kind == In::Dot)
                        expected = "1.5";
                    else if (in.kind == In::Huge)
                        expected = in.text;
                    else if (in.kind == In::Empty)
                        expected = value;   // an empty optional number: whatever stands for none
                    else
                        expected = "<refused>";
                }
                if (g.type == Type::Lookup) {
                    outcome = "записано без выбора";
                } else if (g.type == Type::Text && value != expected && !value.isEmpty() && expected.startsWith(value)) {
                    // Cut by the box's own limit: the start of what was typed, as far as the box took it.
                    outcome = QString("записано, обрезано до %1").arg(value.size());
                } else if (value != expected) {
                    faults << where + "stored " + shortText(value) + " instead of " + shortText(expected);
                    outcome = "FAULT " + shortText(value, 20);
                } else {
                    outcome = "записано как введено";
                }
            }
            if (g.cleanup)
                g.cleanup();
            row.insert(in.kind, outcome);
            qInfo().noquote() << where + outcome;
        }
        table << qMakePair(g.screen + " «" + g.field + "»", row);
    }

    // The targets of the screens that have editors of their own.
    QList<Target> ownTargets()
    {
        QList<Target> out;
        const auto number = [](const QString &screen, const QString &field, std::function<void(const QString &)> attempt,
                               std::function<QString()> stored, Type type = Type::Number) {
            Target g;
            g.screen = screen;
            g.field = field;
            g.type = type;
            g.required = true;
            g.attempt = std::move(attempt);
            g.stored = std::move(stored);
            return g;
        };

        // A production request's line: product, colour, quantity and price,
        // added from the request's lines.
        static int doc = 0;
        const auto requestLine = [this](const QString &quantity, const QString &price, bool ral) {
            openRequestLines();
            ans->onModal("Form44", drive([=, this] {
                picks(Form3, "marka", "Кронштейн КР-300");
                Form44->Button3->click();
                if (ral)
                    Form44->LCB_ral->setCurrentIndex(Form44->LCB_ral->findText("RAL 9016"));
                else
                    Form44->LCB_ral->setKeyValue(QVariant());
                Form44->Edit1->setText(quantity);
                Form44->Edit3->setText(price);
                Form44->Button1->click();
            }));
            Form42->Button1->click();
        };
        const auto requestValue = [this](const char *column) {
            return [this, column] {
                return q(QString("select trim_scale(%1)::text from mnf_app.app_spec where id_app_doc = %2")
                             .arg(column).arg(doc));
            };
        };
        const auto newRequest = [this] {
            t->exec("insert into mnf_app.app_doc(id_jur_person, id_person, d_mnf, d_out) values(1, 2, current_date, "
                    "current_date + 7)");
            doc = q("select max(id) from mnf_app.app_doc").toInt();
        };
        {
            Target g = number("Form44", "Количество", [=](const QString &in) { requestLine(in, "200", true); },
                              requestValue("cnt"));
            g.prepare = newRequest;
            out << g;
            g = number("Form44", "Цена", [=](const QString &in) { requestLine("5", in, true); }, requestValue("price"));
            g.prepare = newRequest;
            out << g;
            g = number("Form44", "RAL", [=](const QString &) { requestLine("5", "200", false); }, nullptr, Type::Lookup);
            g.prepare = newRequest;
            out << g;
        }

        // A purchase request's new line (request 4, pipe 3), and the quantity
        // and price of its line 7 through their cells.
        const auto purchaseLines = [this](std::function<void()> body) {
            Form60->purchase_doc->open();
            QVERIFY(Form60->purchase_doc->locate("id", 4));
            ans->onModal("Form62", drive(std::move(body)));
            Form60->DBGridEh1DblClick();
            Form60->purchase_doc->close();
        };
        const auto purchaseLine = [=, this](const QString &quantity, const QString &price) {
            purchaseLines([=, this] {
                ans->onModal("Form63", drive([=, this] {
                    picks(Form3, "id", 3);
                    Form63->Button3->click();
                    Form63->Edit1->setText(quantity);
                    Form63->Edit3->setText(price);
                    Form63->Button1->click();
                }));
                Form62->Button1->click();
            });
        };
        const auto lineValue = [this](const char *column, const char *where) {
            return [this, column, where] {
                return q(QString("select trim_scale(%1)::text from stk_purchase.purchase_spec where %2").arg(column, where));
            };
        };
        const auto dropLine = [this] { t->exec("delete from stk_purchase.purchase_spec where id_purchase_doc = 4 and id_gds = 3"); };
        {
            Target g = number("Form63", "Количество", [=](const QString &in) { purchaseLine(in, "80"); },
                              lineValue("cnt", "id_purchase_doc = 4 and id_gds = 3"));
            g.cleanup = dropLine;
            out << g;
            g = number("Form63", "Цена", [=](const QString &in) { purchaseLine("5", in); },
                       lineValue("gds_price", "id_purchase_doc = 4 and id_gds = 3"));
            g.cleanup = dropLine;
            out << g;
        }
        const auto cell = [=, this](const QString &field, const QString &in) {
            purchaseLines([=, this] {
                QVERIFY(Form62->purchase_spec->locate("id", 7));
                ans->onModal("Form66", drive([=] {
                    Form66->Edit1->setText(in);
                    Form66->Button1->click();
                }));
                Form62->DBGridEh1CellButtonClick(field);
            });
        };
        {
            Target g = number("Form66", "Кол-во", [=](const QString &in) { cell("cnt", in); }, lineValue("cnt", "id = 7"));
            g.cleanup = [this] { t->exec("update stk_purchase.purchase_spec set cnt = 12 where id = 7"); };
            out << g;
            g = number("Form66", "Цена", [=](const QString &in) { cell("gds_price", in); },
                       lineValue("gds_price", "id = 7"));
            g.cleanup = [this] { t->exec("update stk_purchase.purchase_spec set gds_price = 0 where id = 7"); };
            out << g;
        }

        // A receipt order's new line (order 5), its header with the document
        // number and the warehouse.
        const auto receiptLine = [this](const QString &quantity, const QString &price) {
            DataModule6->stock_in->open();
            QVERIFY(DataModule6->stock_in->locate("id", 5));
            ans->onModal("Form38", drive([=, this] {
                ans->onModal("Form40", drive([=, this] {
                    picks(Form3, "marka", "Болт М8х20 оцинкованный");
                    Form40->Button3->click();
                    Form40->Edit3->setText(quantity);
                    Form40->Edit4->setText(price);
                    Form40->Button1->click();
                }));
                Form38->Button1->click();
            }));
            Form37->DBGridEh1DblClick();
            DataModule6->stock_in->close();
        };
        const auto receiptValue = [this](const char *column) {
            return [this, column] {
                return q(QString("select trim_scale(%1)::text from stk_stocks.spec_in where id = %2")
                             .arg(column).arg(Form40->insertedId()));
            };
        };
        out << number("Form40", "Количество", [=](const QString &in) { receiptLine(in, "3"); }, receiptValue("cnt_gds"))
            << number("Form40", "Цена", [=](const QString &in) { receiptLine("4", in); }, receiptValue("price"));
        const auto receiptHeader = [this](const QString &document, bool warehouse) {
            ans->onModal("Form39", drive([=, this] {
                picks(Form34, "id", 4);
                Form39->Button3->click();
                Form39->Edit2->setText(document);
                if (warehouse)
                    chooseFirst(Form39->cb_department);
                else
                    Form39->cb_department->setKeyValue(QVariant());
                Form39->Button1->click();
            }));
            Form37->AddClick();
        };
        {
            Target g;
            g.screen = "Form39";
            g.field = "Сопроводит. док-т";
            g.attempt = [=](const QString &in) { receiptHeader(in, true); };
            g.stored = [this] {
                return q(QString("select id_accomp_doc from stk_stocks.stock_in where id = %1").arg(Form39->insertedId()));
            };
            out << g;
            Target w = number("Form39", "Склад", [=](const QString &) { receiptHeader("17", false); }, nullptr, Type::Lookup);
            out << w;
        }

        // A process's operation (the first process, changed from the process
        // list): its place in the order and its price; a new process's name.
        const auto operation = [this](const QString &position, const QString &price) {
            ans->onModal("Form4", drive([=, this] {
                ans->onModal("Form33", drive([=, this] {
                    ans->onModal("Form10", drive([=, this] {
                        picks(Form8, "id", 1);
                        Form10->Button4->click();
                        Form10->cb_operation_state->setKeyValue(1);
                        Form10->Edit1->setText(position);
                        Form10->Edit3->setText(price);
                        Form10->Button3->click();
                    }));
                    Form33->Button1->click();
                }));
                Form4->list()->first();
                Form4->ChangeClick();
            }));
            Form4->ShowModal();
        };
        const auto operationValue = [this](const char *column) {
            return [this, column] {
                return q(QString("select trim_scale(%1::numeric)::text from mnf_operation.operation where id = %2")
                             .arg(column).arg(Form10->insertedId()));
            };
        };
        out << number("Form10", "№ по порядку", [=](const QString &in) { operation(in, "12"); }, operationValue("orderby"),
                      Type::Integer)
            << number("Form10", "Цена", [=](const QString &in) { operation("7", in); }, operationValue("price"));
        {
            Target g;
            g.screen = "Form33";
            g.field = "Наименование ТП";
            g.required = true;
            g.attempt = [this](const QString &in) {
                ans->onModal("Form4", drive([=, this] {
                    ans->onModal("Form33", drive([=, this] {
                        picks(Form3, "marka", "Скоба крепёжная СК-50");
                        Form33->Button5->click();
                        picks(Form3, "marka", "Лист х/к 1,5 мм 08пс 1250х2500");
                        Form33->Button7->click();
                        Form33->Edit3->setText(in);
                        Form33->Button6->click();
                    }));
                    Form4->AddClick();
                }));
                Form4->ShowModal();
            };
            g.stored = [this] {
                return q(QString("select s_caption from mnf_proc_tech.proc_tech where id = %1").arg(Form33->proc_tech_id));
            };
            out << g;
        }

        // A move of raw material from the first stock row to the blanks' warehouse.
        static QString movedBefore;
        const auto move = [this](const QString &quantity, bool warehouse) {
            DataModule6->stock->close();
            DataModule6->stock->open();
            QVERIFY(DataModule6->stock->locate("id", 1));
            ans->onModal("Form73", drive([=] {
                Form73->cb_stock->setKeyValue(warehouse ? QVariant(4) : QVariant());
                Form73->cb_stockChange();
                Form73->Edit1->setText(quantity);
                Form73->Button1->click();
            }));
            Form36->Button2Click();
            DataModule6->stock->close();
        };
        {
            const QString heldSql = "select coalesce(sum(count), 0) from stk_stocks.stock where id_stock = 4 and id_ii = 1";
            Target g = number("Form73", "Кол-во для перемещения", [=, this](const QString &in) { move(in, true); }, [=, this] {
                return q("select trim_scale((" + heldSql + ") - " + movedBefore + ")::text");
            });
            g.prepare = [=, this] { movedBefore = q(heldSql); };
            out << g;
            out << number("Form73", "Склад прихода", [=](const QString &) { move("2", false); }, nullptr, Type::Lookup);
        }

        // A work record of line 2 (five pieces still to make) by the first
        // worker: quantity, defects and hours; no excess is written off.
        const auto work = [this](const QString &quantity, const QString &defects, const QString &hours) {
            ans->defaultReply = QMessageBox::No;
            ans->onModal("Form11", drive([=, this] {
                Form11->LCB_id_doc->setKeyValue(14);
                Form11->LCB_id_docCloseUp();
                Form11->LCB_id_doc_item->setKeyValue(2);
                Form11->LCB_id_doc_itemCloseUp();
                picks(Form5, "id", 5);
                Form11->Button3->click();
                Form11->Edit3->setText(quantity);
                Form11->Edit4->setText(defects);
                Form11->Edit6->setText(hours);
                Form11->Button1->click();
            }));
            Form45->Button1->click();
        };
        const auto workValue = [this](const char *column) {
            return [this, column] {
                return q(QString("select trim_scale(%1::numeric)::text from accounts_dep.smena where id = %2")
                             .arg(column).arg(Form11->smena_id));
            };
        };
        out << number("Form11", "Кол-во", [=](const QString &in) { work(in, "0", "8"); }, workValue("kol_vo"))
            << number("Form11", "Брак", [=](const QString &in) { work("1", in, "8"); }, workValue("brak"), Type::Integer)
            << number("Form11", "Время", [=](const QString &in) { work("1", "0", in); }, workValue("time"), Type::Integer);

        // The material of a work record (a tenth of a piece of line 9, saved
        // beforehand), opened as the record's "Материал" opens it.
        static qint64 record = 0;
        {
            Target g = number("Form24", "Расход", [this](const QString &in) {
                // More than the norm left is asked about; "No" keeps what was typed from being cut to it.
                ans->defaultReply = QMessageBox::No;
                Form24->openFor(record, 0.1);
                ans->onModal("Form24", drive([=] {
                    chooseFirst(Form24->LCB_id_gds_use);
                    Form24->LCB_id_gds_useCloseUp();
                    Form24->Edit7->setText(in);
                    Form24->Button1->click();
                }));
                Form24->ShowModal();
            }, [this] {
                return q(QString("select f_qty_use::text from accounts_dep.smena_gds_use where id_smena = %1 order by id desc "
                                 "limit 1").arg(record));
            });
            g.prepare = [this] {
                record = q("select accounts_dep.save_work(9, 5, current_date, 1, 0.1, 0, 1, false, 5)").toLongLong();
            };
            out << g;
        }

        // Time work of a weekday: its hours.
        out << number("Form77", "Часы", [this](const QString &in) {
            ans->onModal("Form76", drive([=, this] {
                ans->onModal("Form77", drive([=, this] {
                    picks(Form5, "id", 5);
                    Form77->Button3->click();
                    ans->onModal("ClassPicker", drive([] { Form77->classes()->ChangeClick(); }));
                    Form77->Button4->click();
                    Form77->cb_type_work->setKeyValue(7777);
                    Form77->Edit6->setText(in);
                    Form77->Button1->click();
                }));
                Form76->AddClick();
            }));
            Form76->openFor(QDate(2026, 3, 4));
        }, [this] { return q(QString("select cnt::text from accounts_dep.fatigue where id = %1").arg(Form77->saved_id)); },
                      Type::Integer);

        // Headers whose counterparty, person or warehouse are picked: nothing picked.
        const auto nothingPicked = [&](const QString &screen, const QString &field, std::function<void()> open) {
            Target g;
            g.screen = screen;
            g.field = field;
            g.type = Type::Lookup;
            g.attempt = [open](const QString &) { open(); };
            out << g;
        };
        nothingPicked("Form43", "Контрагент, Исполнитель", [this] {
            ans->onModal("Form43", drive([] { Form43->Button1->click(); }));
            Form41->AddClick();
        });
        nothingPicked("Form61", "Контрагент, Исполнитель", [this] {
            ans->onModal("Form61", drive([] { Form61->Button1->click(); }));
            Form60->AddClick();
        });
        nothingPicked("Form68", "Контрагент, Исполнитель", [this] {
            ans->onModal("Form68", drive([] { Form68->Button1->click(); }));
            Form67->AddClick();
        });
        nothingPicked("Form54", "Подразделение, Склад", [this] {
            ans->onModal("Form54", drive([] { Form54->Button1->click(); }));
            Form51->AddClick();
        });
        return out;
    }

    void openRequestLines();
    int requestDoc() const;

    // Prints the table of screens and inputs.
    void printTable() const
    {
        QStringList head{QStringLiteral("%1").arg("экран «поле»", -44)};
        for (const Input &in : inputs())
            head << QStringLiteral("%1").arg(QString::fromUtf8(in.title), -14);
        qInfo().noquote() << head.join(" | ");
        for (const auto &row : table) {
            QStringList cells{QStringLiteral("%1").arg(shortText(row.first, 44), -44)};
            for (const Input &in : inputs()) {
                QString c = row.second.value(in.kind, QStringLiteral("—"));
                if (c.startsWith("записано как"))
                    c = "записано";
                else if (c.startsWith("записано, обрезано"))
                    c = "обрез. " + c.section(' ', -1);
                else if (c.startsWith("отказ: "))
                    c = "отказ";
                cells << QStringLiteral("%1").arg(c, -14);
            }
            qInfo().noquote() << cells.join(" | ");
        }
        // The refusals said, once each.
        QSet<QString> said;
        for (const auto &row : table)
            for (const QString &c : row.second)
                if (c.startsWith("отказ: "))
                    said.insert(c.mid(7));
        QStringList sorted(said.begin(), said.end());
        sorted.sort();
        qInfo().noquote() << "Сообщения отказов:";
        for (const QString &s : sorted)
            qInfo().noquote() << "  " + s;
    }

private slots:

    // Every editor described by its fields, added from its list.
    void describedEditors()
    {
        QList<Target> targets;
        const QList<QPair<TListScreen *, TEditor *>> screens = {
            {Form5, Form2}, {Form3, Form7}, {Form8, Form9}, {Form34, Form14},
            {Form26, Form27}, {Form28, Form29}, {Form30, Form31}, {Form32, Form58}};
        for (const auto &s : screens)
            describedTargets(targets, s.first, s.second);
        QVERIFY(targets.size() >= 25);
        for (const Target &g : targets)
            walk(g);
    }

    // The screens with editors of their own, opened as their lists and journals do.
    void ownEditors()
    {
        for (const Target &g : ownTargets())
            walk(g);
    }

    // Every list's search box takes any text: nothing said, nothing written,
    // and the list lists again once the box is cleared.
    void searchBoxes()
    {
        QList<TListScreen *> lists;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *l = qobject_cast<TListScreen *>(w); l && l->searchBox() && l->list())
                lists << l;
        QVERIFY(lists.size() >= 10);
        const QStringList typed = {QuoteText, longText(), inputs()[2].text, "%", "_", "\\", "'", "''", "1e9"};
        for (TListScreen *l : lists) {
            ans->clear();
            const auto before = t->fingerprint();
            ans->onModal(l->objectName(), drive([&] {
                QLineEdit *box = l->searchBox();
                box->setText("zzz");
                box->clear();
                const int all = l->list()->recordCount();
                for (const QString &s : typed) {
                    box->setText(s);
                    QVERIFY2(l->list()->isOpen(), qPrintable(l->objectName() + ": " + shortText(s)));
                    box->clear();
                    QCOMPARE(l->list()->recordCount(), all);
                }
            }));
            if (l->objectName() == QLatin1String("ClassPicker"))
                l->pick(77);
            else
                l->ShowModal();
            QVERIFY2(ans->messages.isEmpty(), qPrintable(l->objectName() + ": " + ans->lastText()));
            QVERIFY(TestDb::changedTables(before, t->fingerprint()).isEmpty());
            searched << l->objectName();
        }
        // A text stored with quotes is found by the same text.
        ans->onModal("Form8", drive([] {
            Form8->searchBox()->setText(QuoteText.left(12));
            QVERIFY(Form8->list()->recordCount() >= 1);
            QVERIFY(Form8->list()->asString("s_caption").startsWith(QuoteText.left(12)));
        }));
        Form8->ShowModal();
        qInfo().noquote() << QString("Поиск (%1 текстов, среди них кавычки, %, _, \\, 4100 знаков): без ошибок и записей в %2")
                                 .arg(typed.size())
                                 .arg(searched.join(", "));
    }

    void summary()
    {
        printTable();
        for (const QString &f : faults)
            qWarning().noquote() << "FAULT " + f;
        QVERIFY2(faults.isEmpty(), qPrintable(QString("%1 faults, listed above").arg(faults.size())));
    }
};

void TstHostile::openRequestLines()
{
    const int doc = requestDoc();
    Form42->app_doc_id = doc;
    Form42->app_spec->close();
    Form42->app_spec->setParam("id_app_doc", doc);
    Form42->app_spec->open();
}

int TstHostile::requestDoc() const { return q("select max(id) from mnf_app.app_doc").toInt(); }

QTEST_MAIN(TstHostile)
#include "tst_hostile.moc"
