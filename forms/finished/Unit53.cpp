/*
 * Shows one finished-goods receipt modally through openReceipt, which sets m_receipt and
 * m_readOnly; both buttons read these, so openReceipt must run first. A receipt that already has
 * lines shows only DBGridEh2 over spec_in, with "Принять" and "Сохранить" hidden. An empty receipt
 * shows the made lines of app_spec_in. "Принять" asks the server to mark the current line for this
 * receipt and then re-reads the list. "Сохранить" gathers this receipt's marked lines and receives
 * them all through stk_stocks.receive_finished in one runAction. A failed save re-reads the list
 * and keeps the window open; a successful one closes it.
 */
#include "forms/finished/Unit53.h"
#include "ui/action.h"
#include "data/dataset.h"
#include "data/statements.h"
#include "ui/grid.h"
#include "data/sqltext.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

TForm53 *Form53 = nullptr;
const zdb::StatementFile Statements("Unit53");

TForm53::TForm53(QWidget *parent) : TScreen(parent)
{
    instance(Form53, "Form53", QStringLiteral("Приход готовой продукци (53)"));

    // The labour cost and the good pieces are the server's, as the receipt
    // fixes and receives them; "+" marks the lines marked for this receipt.
    app_spec_in = zdb::makeQuery(this, "app_spec_in", Statements);
    spec_in = zdb::makeQuery(this, "spec_in", Statements);

    GroupBox1 = new QGroupBox(QStringLiteral("Приходный ордер"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *header = new QFormLayout(GroupBox1);
    auto field = [this, header](const char *name, const QString &caption) {
        auto *e = new QLineEdit(GroupBox1);
        e->setObjectName(QString::fromLatin1(name));
        e->setEnabled(false);
        header->addRow(caption, e);
        return e;
    };
    Edit1 = field("Edit1", QStringLiteral("Подразделение:"));
    Edit2 = field("Edit2", QStringLiteral("Дата:"));
    Edit3 = field("Edit3", QStringLiteral("Склад отгрузки:"));

    DBGridEh1 = new TDBGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setAccessibleName(QStringLiteral("Готовая продукция к приёму"));
    DBGridEh1->addColumn({QStringLiteral("marka"), QStringLiteral("Продукция"), 230});
    DBGridEh1->addColumn({QStringLiteral("cnt_good"), QStringLiteral("Кол-во"), 70, 2});
    DBGridEh1->addColumn({QStringLiteral("ral_s_caption"), QStringLiteral("Краска"), 90});
    DBGridEh1->addColumn({QStringLiteral("job_price_s"), QStringLiteral("Работа (р.)"), 90, 2});
    DBGridEh1->addColumn({QStringLiteral("id_app_doc"), QStringLiteral("Заявка"), 60});
    DBGridEh1->addColumn({QStringLiteral("plus"), QStringLiteral("!"), 30});
    DBGridEh1->setDataset(app_spec_in);
    // Lines marked for the receipt stand out.
    DBGridEh1->setCellStyle([](const zdb::Query &q, int row, const QString &) {
        CellStyle style;
        if (zdb::cellString(q.cell(row, QStringLiteral("plus"))) == QLatin1String("+")) {
            style.text = QColor(0, 128, 0);
            style.bold = true;
        }
        return style;
    });
    DBGridEh2 = new TDBGrid(this);
    DBGridEh2->setObjectName(QStringLiteral("DBGridEh2"));
    DBGridEh2->setAccessibleName(QStringLiteral("Строки ордера"));
    DBGridEh2->addColumn({QStringLiteral("marka"), QStringLiteral("Продукция"), 230});
    DBGridEh2->addColumn({QStringLiteral("cnt_gds"), QStringLiteral("Кол-во"), 70, 2});
    DBGridEh2->addColumn({QStringLiteral("msm_caption"), QStringLiteral("Ед. изм."), 60});
    DBGridEh2->addColumn({QStringLiteral("one_price"), QStringLiteral("Цена"), 90, 2});
    DBGridEh2->addColumn({QStringLiteral("price"), QStringLiteral("Сумма"), 100, 2});
    DBGridEh2->addColumn({QStringLiteral("id_app_doc"), QStringLiteral("Заявка"), 60});
    DBGridEh2->setDataset(spec_in);

    Button1 = addButton("Button1", QStringLiteral("Принять"));
    Button1->setDefault(true);
    Button2 = addButton("Button2", QStringLiteral("Сохранить"));
    // Button4 is created hidden and is neither laid out nor connected here.
    Button4 = addButton("Button4", QStringLiteral("Принять все"));
    Button4->setVisible(false);
    Button3 = addButton("Button3", QStringLiteral("Отмена"));
    setCancelButton(Button3);

    auto *layout = new QGridLayout(this);
    layout->addWidget(GroupBox1, 0, 0, 1, 4);
    layout->addWidget(DBGridEh1, 1, 0, 1, 4);
    layout->addWidget(DBGridEh2, 2, 0, 1, 4);
    layout->addWidget(Button1, 3, 0);
    layout->addWidget(Button2, 3, 1);
    layout->addWidget(Button3, 3, 3);
    // Column 2 is empty and takes all the stretch, so "Принять" and "Сохранить" stay at the left
    // and "Отмена" at the right edge.
    layout->setColumnStretch(2, 1);
    finishLayout(QSize(640, 520));

    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { Button2Click(); });
    on(Button3, &QPushButton::clicked, [this] { reject(); });
    // A double click on a made line does the same as "Принять".
    on(DBGridEh1, &TDBGrid::rowDoubleClicked, [this] { Button1Click(); });
}

int TForm53::openReceipt(const zdb::Record &receipt)
{
    // Kept for both buttons: the marks and the save are made against this receipt id.
    m_receipt = receipt.id();
    Edit1->setText(receipt.asString(QStringLiteral("jp_caption")).trimmed());
    Edit2->setText(receipt.asString(QStringLiteral("date_in")));
    Edit3->setText(receipt.asString(QStringLiteral("dep_caption")).trimmed());
    // Closed before the new parameter is set, so the open below reads this receipt's lines and not
    // the previous one's.
    spec_in->close();
    spec_in->setParam(QStringLiteral("id_stock_in"), m_receipt);
    spec_in->open();
    // Any line makes the receipt read-only. With 0 lines the acceptance grid and both buttons
    // show; with 3 lines only its lines show.
    m_readOnly = !spec_in->isEmpty();
    DBGridEh2->setVisible(m_readOnly);
    DBGridEh1->setVisible(!m_readOnly);
    Button1->setVisible(!m_readOnly);
    Button2->setVisible(!m_readOnly);
    // The parameter is always set, but the made lines are opened only for an editable receipt; for
    // a read-only one app_spec_in stays closed, and Button1Click returns at its isOpen check.
    app_spec_in->close();
    app_spec_in->setParam(QStringLiteral("id_stock_in"), m_receipt);
    if (!m_readOnly)
        app_spec_in->open();
    // The modal result goes back to the caller.
    return ShowModal();
}

void TForm53::Button1Click()
{
    // Nothing to mark in a read-only receipt or on an empty or closed list.
    if (m_readOnly || !app_spec_in->isOpen() || app_spec_in->isEmpty())
        return;
    // Saved before the re-read below, which loses the position.
    const qint64 line = app_spec_in->asInteger(QStringLiteral("id"));
    const int row = app_spec_in->recNo();
    // The server reads the receipt, the line's mark and its work records under
    // their locks; the mark belongs to this receipt.
    runAction(this, [&] {
        zdb::call(QStringLiteral("mnf_app.mark_for_receipt(") + sql::integer(line) + QStringLiteral(", ")
                    + sql::integer(m_receipt) + QStringLiteral(")"));
    });
    // Re-read whatever runAction returned, so the marks shown are the server's after both success
    // and failure.
    app_spec_in->close();
    app_spec_in->open();
    // First the same line by id. If it has gone and rows remain, the old position is used, cut to
    // the row count: row 7 with 5 rows left goes to 5.
    if (!app_spec_in->locate(QStringLiteral("id"), line) && !app_spec_in->isEmpty())
        app_spec_in->setRecNo(qMin(row, app_spec_in->recordCount()));
}

void TForm53::Button2Click()
{
    if (m_readOnly)
        return;
    // This receipt's marks only: a colleague's marks for another receipt stay theirs.
    QList<qint64> marked;
    // Collected from the rows the screen holds before the action: a row needs accept_stock 1 and
    // id_stock_in_mark equal to m_receipt. A row marked with accept_stock 1 for another receipt is
    // left out.
    for (int r = 0; r < app_spec_in->recordCount(); ++r)
        if (zdb::cellInteger(app_spec_in->cell(r, QStringLiteral("accept_stock"))) == 1
            && zdb::cellInteger(app_spec_in->cell(r, QStringLiteral("id_stock_in_mark"))) == m_receipt)
            marked << zdb::cellInteger(app_spec_in->cell(r, QStringLiteral("id")));
    // Every marked line lands in the receipt, each at its own product's
    // averaged cost, or none does.
    const bool saved = runAction(this, [&] {
        bool first = true;
        for (qint64 line : marked) {
            // A separate query per line; a failing one stops the loop, and the lines after it are
            // not sent.
            zdb::Query receive;
            receive.setSql(QStringLiteral("select stk_stocks.receive_finished(") + sql::integer(m_receipt)
                           + QStringLiteral(", ") + sql::integer(line) + QStringLiteral(", ")
                           + sql::boolean(first) + QStringLiteral(") as id"));
            receive.open();
            first = false;
        }
    });
    // With no marked line the loop sends nothing, and the window closes when runAction reports
    // success.
    if (!saved) {
        // The window stays open over a re-read list so the user sees the server's marks and can
        // try again.
        app_spec_in->reopen(true);
        return;
    }
    accept();
}

void TForm53::FormClose()
{
    // Both lists are closed so the next openReceipt starts from the new receipt's parameters.
    app_spec_in->close();
    spec_in->close();
}
