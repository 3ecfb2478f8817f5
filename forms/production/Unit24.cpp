/*
 * Books one material used on a saved work record. openFor sets the record and its piece count,
 * lists the materials allowed for that record and empties the captions. Choosing a material
 * reopens the free, reserved and norm queries for that record and material, reads what is booked
 * so far and proposes the norm less that. Button1Click checks the typed quantity, caps it first at
 * the norm less what is booked and then at the free plus reserved quantity, asking before each
 * cap, and books it through the server's book_material. material_id, used_qty and norm_qty pass
 * from the chooser to the save, so a material must be chosen first.
 */
#include "forms/production/Unit24.h"
#include "data/Unit6.h"
#include "ui/action.h"
#include "data/columns.h"
#include "data/dataset.h"
#include "data/statements.h"
#include "ui/grid.h"
#include "ui/numberedit.h"
#include "data/sqltext.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

TForm24 *Form24 = nullptr;
const zdb::StatementFile Statements("Unit24");

namespace {

// Rounds half away from zero at the given number of decimals, e.g. roundTo(2.34567, 3) gives
// 2345.67, then 2346, then 2.346.
double roundTo(double v, int decimals)
{
    const double f = std::pow(10.0, decimals);
    return std::round(v * f) / f;
}

// Title of both questions in Button1Click.
const QString Request = QStringLiteral("Запрос");

} // namespace

TForm24::TForm24(QWidget *parent) : TScreen(parent)
{
    instance(Form24, "Form24", QStringLiteral("Материал"));

    v_cmn_gds_in = zdb::makeQuery(this, "v_cmn_gds_in", Statements);
    v_id_cons_use = zdb::makeQuery(this, "v_id_cons_use", Statements);
    v_id_cons_use1 = zdb::makeQuery(this, "v_id_cons_use1", Statements);
    // The norm is the server's: the same one it books against.
    operation = zdb::makeQuery(this, "operation", Statements);
    sum_smena_gds_use = zdb::makeQuery(this, "sum_smena_gds_use", Statements);

    LCB_id_gds_use = new TDBLookupComboBox(this);
    LCB_id_gds_use->setObjectName(QStringLiteral("LCB_id_gds_use"));
    LCB_id_gds_use->setDataset(v_cmn_gds_in, QStringLiteral("id"), QStringLiteral("s_caption"));
    LCB_id_gds_use->setMinimumWidth(300);
    DBText1 = new QLabel(this);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBText2 = new QLabel(this);
    DBText2->setObjectName(QStringLiteral("DBText2"));
    Edit7 = new QLineEdit(this);
    Edit7->setObjectName(QStringLiteral("Edit7"));
    ui::makeNumberEdit(Edit7);
    Edit7->setMaxLength(14);
    Button1 = addButton("Button1", QStringLiteral("Запись"));
    Button1->setDefault(true);
    Button2 = addButton("Button2", QStringLiteral("Отмена"));
    setCancelButton(Button2);

    auto *layout = new QGridLayout(this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("ТМЦ"), LCB_id_gds_use);
    form->addRow(QString(), DBText1);
    form->addRow(QString(), DBText2);
    form->addRow(QStringLiteral("Расход"), Edit7);
    layout->addLayout(form, 0, 0, 1, 3);
    layout->addWidget(Button1, 1, 1);
    layout->addWidget(Button2, 1, 2);
    finishLayout(QSize(460, 180));

    // activated fires only when the user picks an item, so the setKeyValue in openFor does not run
    // the chooser.
    connect(LCB_id_gds_use, qOverload<int>(&QComboBox::activated), this,
            [this] { guard([this] { LCB_id_gds_useCloseUp(); }); });
    on(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    on(Button2, &QPushButton::clicked, [this] { reject(); });
}

// Clears everything the previous record and material left, since the screen is reused and m_pieces
// feeds the norm.
void TForm24::openFor(qint64 smena, double pieces)
{
    m_smena = smena;
    m_pieces = pieces;
    material_id = 0;
    used_qty = norm_qty = 0;
    v_cmn_gds_in->close();
    v_cmn_gds_in->setParam(QStringLiteral("id_smena"), smena);
    v_cmn_gds_in->open();
    LCB_id_gds_use->setKeyValue(QVariant());
    Edit7->setText(QStringLiteral("0"));
    // Nothing chosen yet: both captions empty.
    for (zdb::Query *q : {v_id_cons_use, v_id_cons_use1}) {
        q->close();
        q->setParam(QStringLiteral("id_smena"), -1);
        q->setParam(QStringLiteral("id_gds"), 0);
        q->open();
    }
    DBText1->clear();
    DBText2->clear();
}

// A fresh total of what is booked for this record and material, closed again after reading. It
// runs when a material is chosen and again just before saving, so the check sees bookings made in
// between.
void TForm24::readUsed()
{
    sum_smena_gds_use->close();
    sum_smena_gds_use->setParam(QStringLiteral("id_smena"), m_smena);
    sum_smena_gds_use->setParam(QStringLiteral("id_gds_use"), material_id);
    sum_smena_gds_use->open();
    used_qty = sum_smena_gds_use->asFloat(QStringLiteral("sum_qty_use"));
    sum_smena_gds_use->close();
}

void TForm24::LCB_id_gds_useCloseUp()
{
    // All three are closed before the key is read, so an empty choice leaves them closed and the
    // captions unchanged.
    v_id_cons_use->close();
    v_id_cons_use1->close();
    operation->close();
    const QVariant key = LCB_id_gds_use->keyValue();
    material_id = key.isValid() ? key.toLongLong() : 0;
    if (!key.isValid())
        return;
    for (zdb::Query *q : {v_id_cons_use, v_id_cons_use1, operation}) {
        q->setParam(QStringLiteral("id_smena"), m_smena);
        q->setParam(QStringLiteral("id_gds"), material_id);
        q->open();
    }
    DBText1->setText(v_id_cons_use->asString(QStringLiteral("s_full_caption")));
    DBText2->setText(v_id_cons_use1->asString(QStringLiteral("s_full_caption")));
    readUsed();
    // Norm per piece times pieces, to 4 decimals. With a norm of 0.125 and 12 pieces norm_qty is
    // 1.5, and with 0.4 booked the proposal is 1.1. A norm of zero or less proposes 0.
    norm_qty = roundTo(operation->asFloat(QStringLiteral("f_qty_from")) * m_pieces, 4);
    Edit7->setText(norm_qty > 0 ? QString::number(roundTo(norm_qty - used_qty, 3)) : QStringLiteral("0"));
}

void TForm24::Button1Click()
{
    // The save needs both the shown text and a key.
    if (LCB_id_gds_use->currentText().trimmed().isEmpty() || !LCB_id_gds_use->keyValue().isValid()) {
        ui::error(this, QStringLiteral("Все поля должны быть заполнены!"));
        return;
    }
    // Checks the text against the limit of the f_qty_use column; a non-empty result is the message
    // shown.
    const QString problem = zdb::badNumber(
        QStringLiteral("Расход"), Edit7->text(),
        zdb::columnLimit(QStringLiteral("accounts_dep.smena_gds_use"), QStringLiteral("f_qty_use")));
    if (!problem.isEmpty()) {
        ui::error(this, problem);
        return;
    }
    readUsed();
    const double available = v_id_cons_use->asFloat(QStringLiteral("f_qty_free"))
                             + v_id_cons_use1->asFloat(QStringLiteral("f_qty_free"));
    // Parsed with the data module's db_delim as the decimal separator.
    double qty = sql::toDouble(Edit7->text().trimmed(), DataModule6->db_delim);
    // With norm 1.5, 0.4 booked and 1.3 typed, 0.4 + 1.3 − 1.5 is 0.2, over the norm. After "Yes"
    // the quantity becomes 1.1. A quantity of zero or less that is still over the norm returns
    // without a question.
    if (roundTo(used_qty + qty - norm_qty, 4) > 0) {
        if (roundTo(qty, 4) <= 0
            || ui::message(this, Request,
                           QStringLiteral("Расход ТМЦ не может быть больше остатка по партии! Расходовать весь остаток по партии?"),
                           ui::Icon::Warning, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return;
        // If the booked amount already reaches the norm this comes to zero or less, and the check
        // at the end refuses it.
        qty = roundTo(norm_qty - used_qty, 4);
    }
    // Free plus reserved, compared at 3 decimals. With 0.8 available and 1.1 wanted, "Yes" books
    // 0.8.
    if (roundTo(available, 3) < roundTo(qty, 3)) {
        if (roundTo(qty, 3) <= 0
            || ui::message(this, Request,
                           QStringLiteral("Расход ТМЦ не может быть больше партии! Расходовать весь остаток по партии?"),
                           ui::Icon::Warning, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return;
        qty = roundTo(available, 3);
    }
    // Catches typed zeros and negatives and caps that came to zero or less.
    if (qty <= 0) {
        ui::error(this, QStringLiteral("Расход ТМЦ не может быть 0!"));
        return;
    }
    // The server books it on the locked record, against the same norm.
    const bool ok = runAction(this, [&] {
        zdb::Query book;
        // The quantity goes as fixed text with 6 decimals and a '.' separator, so 1.1 is sent as
        // 1.100000 whatever the local separator. The returned id is not read.
        book.setSql(QStringLiteral("select accounts_dep.book_material(") + sql::integer(m_smena) + QStringLiteral(", ")
                    + sql::integer(material_id) + QStringLiteral(", ")
                    + sql::number(QString::number(qty, 'f', 6), QStringLiteral(".")) + QStringLiteral(") as id"));
        book.open();
    });
    // A failed action leaves the dialog open with what was typed.
    if (ok)
        accept();
}

// sum_smena_gds_use is not listed here because readUsed always closes it after reading.
void TForm24::FormClose()
{
    v_cmn_gds_in->close();
    v_id_cons_use->close();
    v_id_cons_use1->close();
    operation->close();
}
