#include "forms/warehouse/Unit72.h"
#include "data/Unit6.h"
#include "data/columns.h"
#include "data/dataset.h"
#include "data/statements.h"
#include "ui/grid.h"
#include "ui/numberedit.h"
#include "data/sqltext.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

TForm72 *Form72 = nullptr;
const zdb::StatementFile Statements("Unit72");

namespace {

QString stockSql(bool freeOnly)
{
    QString s = Statements("stock");
    if (freeOnly)
        s += QStringLiteral(" and s.count-s.reserve>0");
    return s;
}

// The free balance the list shows for the chosen warehouse.
double freeIn(const zdb::Query *list, const QVariant &warehouse)
{
    for (int r = 0; r < list->recordCount(); ++r)
        if (zdb::cellInteger(list->cell(r, QStringLiteral("id"))) == warehouse.toLongLong())
            return zdb::cellFloat(list->cell(r, QStringLiteral("cnt")));
    return 0;
}

double round2(double v) { return std::round(v * 100.0) / 100.0; }

} // namespace

TForm72::TForm72(QWidget *parent) : TEditor(parent)
{
    instance(Form72, "Form72", QStringLiteral("Отпуск в производство (72)"));

    Stock = zdb::makeQuery(this, "Stock", stockSql(true));
    ral_stock = zdb::makeQuery(this, "ral_stock", stockSql(false));

    EditorSpec spec;
    spec.fields = {
        numberField("Edit1", QStringLiteral("Кол-во изделий:"), QString()).into(Edit1)
            .limitedBy(QStringLiteral("mnf_app.app_spec"), QStringLiteral("cnt")).aboveZero(),
        lookupField("cb_stock", QStringLiteral("Склад расхода ТМЦ:"), QString(), Stock,
                    QStringLiteral("s_full_caption")).into(cb_stock),
        lookupField("cb_ral_stock", QStringLiteral("Склад расхода краски:"), QString(), ral_stock,
                    QStringLiteral("s_full_caption")).into(cb_ral_stock).optional(),
        labelField("Label5", QStringLiteral("Потребность ТМЦ:"), QString()).into(Label5),
    };
    // Wide enough for a warehouse, the item and its free quantity in the boxes.
    spec.size = QSize(780, 210);
    buildEditor(spec);
    Tag = 48;
    ui::makeNumberEdit(Edit1, true);

    connect(Edit1, &QLineEdit::editingFinished, this, [this] { guard([this] { Edit1Exit(); }); });
    // A quantity that is no number keeps the focus (see eventFilter); each
    // new text is told about once.
    Edit1->installEventFilter(this);
    connect(Edit1, &QLineEdit::textChanged, this, [this] { m_told.clear(); });
}

QString TForm72::typedProblem() const
{
    const QString typed = Edit1->text().trimmed();
    if (typed.isEmpty())
        return QString();
    const EditorField &f = m_spec.fields.first();
    const auto column = limitColumnOf(f);
    return zdb::badNumber(captionOf(f), typed, zdb::columnLimit(column.first, column.second));
}

bool TForm72::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit1 && event->type() == QEvent::FocusOut && isVisible()) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        QWidget *to = QApplication::focusWidget();
        // The window giving way to a message box or a popup takes nothing
        // from the box.  A click on "Отмена" leaves the screen (as Escape
        // does), and one on "Записать" checks the box and says what is wrong
        // itself.
        const bool away = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
        const bool leaving = reason == Qt::MouseFocusReason && (to == cancelBtn || to == saveBtn);
        if (!away && !leaving) {
            const QString problem = typedProblem();
            if (!problem.isEmpty()) {
                const bool tell = m_told != Edit1->text();
                m_told = Edit1->text();
                // After the focus change is over: back into the box, then the message.
                QMetaObject::invokeMethod(
                    this,
                    [this, tell, problem] {
                        if (!isVisible())
                            return;
                        // A list opened by the click that took the focus goes with it.
                        if (QWidget *popup = QApplication::activePopupWidget())
                            popup->close();
                        Edit1->setFocus(Qt::OtherFocusReason);
                        if (tell)
                            ui::error(this, problem);
                    },
                    Qt::QueuedConnection);
            }
        }
    }
    return TEditor::eventFilter(watched, event);
}

void TForm72::prepare(zdb::Query *lines)
{
    app_spec = lines;
    Stock->close();
    Stock->setParam(QStringLiteral("id_ii"), lines->asInteger(QStringLiteral("id_gds")));
    Stock->open();
    ral_stock->close();
    const bool painted = lines->asInteger(QStringLiteral("id_ral")) >= 1;
    if (painted) {
        ral_stock->setParam(QStringLiteral("id_ii"), lines->asInteger(QStringLiteral("id_ral")));
        ral_stock->open();
    }
    cb_ral_stock->setEnabled(painted);
    cb_stock->setKeyValue(QVariant());
    cb_ral_stock->setKeyValue(QVariant());
    Edit1->setText(ui::shownNumber(lines->asString(QStringLiteral("cnt_done")).trimmed()));
    Edit1->setEnabled(true);
    Label5->setText(QString::number(round2(lines->asFloat(QStringLiteral("massa_1gds"))
                                           * lines->asFloat(QStringLiteral("cnt_done")))));
    Tag = 48;
}

double TForm72::quantity() const { return sql::toDouble(Edit1->text().trimmed(), DataModule6->db_delim); }

void TForm72::Edit1Exit()
{
    if (!app_spec || !app_spec->isOpen() || app_spec->isEmpty())
        return;
    // What is wrong with the box is said once, when the focus leaves it.
    if (!typedProblem().isEmpty())
        return;
    Label5->setText(QString::number(round2(quantity() * app_spec->asFloat(QStringLiteral("massa_1gds")))));
}

void TForm72::FormActivate()
{
    TEditor::FormActivate();
    Edit1Exit();
}

TForm72::Outcome TForm72::issue(zdb::Query *lines)
{
    prepare(lines);
    m_outcome = Outcome::Cancelled;
    const int result = ShowModal();
    Edit1->setEnabled(true);
    return result == QDialog::Accepted ? Outcome::Reserved
                                       : m_outcome == Outcome::Refused ? Outcome::Refused : Outcome::Cancelled;
}

void TForm72::refuse(const QString &text)
{
    m_outcome = Outcome::Refused;
    ui::error(this, text);
}

bool TForm72::validate()
{
    if (!app_spec || !app_spec->isOpen() || app_spec->isEmpty())
        return false;
    const zdb::Record line = app_spec->record();
    // A number above zero by now: the base checked the box.
    const double n = quantity();
    const bool painted = line.asInteger(QStringLiteral("id_ral")) >= 1;
    if (painted && (!cb_ral_stock->keyValue().isValid() || cb_ral_stock->currentText().trimmed().isEmpty())) {
        ui::error(this, QStringLiteral("Все поля должны быть заполнены!"));
        return false;
    }
    if (line.asFloat(QStringLiteral("cnt_done")) < n) {
        refuse(QStringLiteral("Указано избыточное кол-во изделий!"));
        return false;
    }
    // The chosen warehouse must hold it, not all of them together.
    const double material = line.asFloat(QStringLiteral("massa_1gds")) * n;
    if (round2(material - freeIn(Stock, cb_stock->keyValue())) > 0) {
        refuse(QStringLiteral("Недостаточно ТМЦ!"));
        return false;
    }
    if (painted && freeIn(ral_stock, cb_ral_stock->keyValue()) < line.asFloat(QStringLiteral("ral_cons")) * n) {
        refuse(QStringLiteral("Недостаточно краски!"));
        return false;
    }
    return true;
}

void TForm72::write()
{
    // The server locks the line and the two stock rows and checks all of it
    // again: not yet reserved, enough left to make, enough free in each
    // chosen warehouse, a process to make it by.
    const zdb::Record line = app_spec->record();
    const bool painted = line.asInteger(QStringLiteral("id_ral")) >= 1;
    zdb::Query q;
    q.setSql(QStringLiteral("select stk_stocks.reserve(") + sql::integer(line.id()) + QStringLiteral(", ")
             + sql::number(Edit1->text().trimmed(), DataModule6->db_delim) + QStringLiteral(", ")
             + sql::integer(cb_stock->keyValue().toLongLong()) + QStringLiteral(", ")
             + (painted ? sql::integer(cb_ral_stock->keyValue().toLongLong()) : QStringLiteral("null"))
             + QStringLiteral(")"));
    try {
        q.open();
    } catch (...) {
        m_outcome = Outcome::Refused;
        throw;
    }
    q.close();
}

void TForm72::done(int result)
{
    if (result == QDialog::Accepted) {
        m_outcome = Outcome::Reserved;
        if (app_spec && app_spec->isOpen())
            app_spec->reopen(true);
    }
    TEditor::done(result);
}
