/*
 * Implements the screen base class and the program's single route for message boxes and modal
 * screens. A TScreen's hooks all pass through run() and guard(), so exceptions become error boxes.
 * FormShow runs on each non-spontaneous show, FormActivate on window activation or once from
 * execModal under a modal handler, and FormClose once from done() while visible. Screens are kept
 * by object name in a static table that their destructors prune. message(), error() and
 * execModal() ask the file-level handlers first, and every message is logged whether or not a
 * handler is set.
 */
#include "ui/screen.h"
#include "data/dataset.h"
#include "data/sqltext.h"

#include <QAccessible>
#include <QHash>
#include <QGroupBox>
#include <QMenuBar>
#include <QAccessibleWidget>
#include <QIcon>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <exception>

#include <algorithm>

namespace {

// When set, message() and error() hand the call to it instead of building a QMessageBox; its
// return value stands in for the pressed button.
std::function<int(const ui::MessageCall &)> g_messageHandler;
// When set, execModal() shows the dialog without exec() and lets this drive it; event() also stops
// running FormActivate on WindowActivate while it is set.
std::function<int(QDialog *)> g_modalHandler;
// Grows with every message() and error() call, handler or not, until clearMessageLog().
QList<ui::MessageCall> g_messageLog;

} // namespace

// The icon lives in the core library, which is linked statically, so its
// resources are registered by hand (outside any namespace, as Qt asks).
static void loadResources()
{
    // A function-local static runs the lambda exactly once, so repeated screen construction
    // registers the resource only the first time.
    static const bool loaded = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    Q_UNUSED(loaded);
}

// ---------------------------------------------------------------- TScreen

TScreen::TScreen(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    // Must precede the icon load, or ":/icon.png" would not resolve.
    loadResources();
    setWindowIcon(QIcon(QStringLiteral(":/icon.png")));
    setModal(true);
}

namespace {
// The program's screens by name, each while it exists.
QHash<QString, TScreen *> &screensByName()
{
    static QHash<QString, TScreen *> screens;
    return screens;
}
} // namespace

// Clears the global set by instance(), if any, so it never points at a destroyed screen.
TScreen::~TScreen()
{
    if (m_unregister)
        m_unregister();
    auto &named = screensByName();
    const auto it = named.constFind(objectName());
    // Only drop the entry if it is still this screen: a later screen with the same name may have
    // replaced it in remember().
    if (it != named.cend() && it.value() == this)
        named.erase(it);
}

// Inserting under an existing name replaces the earlier screen; an empty objectName is stored
// under the empty key.
void TScreen::remember() { screensByName().insert(objectName(), this); }

TScreen *ui::screenNamed(const QString &name) { return screensByName().value(name); }

int TScreen::ShowModal() { return ui::execModal(this); }

void TScreen::setCancelButton(QPushButton *button) { m_cancel = button; }

QPushButton *TScreen::cancelButton() const { return m_cancel; }

void TScreen::FormActivate()
{
    // Only a child literally named "Edit1" gets the focus; a screen without one keeps whatever
    // focus Qt chose.
    QWidget *edit = findChild<QWidget *>(QStringLiteral("Edit1"));
    if (edit && edit->isVisible() && edit->isEnabled())
        edit->setFocus(Qt::ActiveWindowFocusReason);
}

void TScreen::finishLayout(const QSize &size)
{
    // Activating first makes sizeHint() reflect the finished layout rather than a stale one.
    if (layout())
        layout()->activate();
    setFixedSize(size.isValid() ? size : sizeHint());
}

// Catch order matters: the two program exception types are tested before std::exception, so they
// keep their own message (and, for DbError, detail). Anything not derived from std::exception
// still propagates.
void TScreen::guard(const std::function<void()> &action)
{
    try {
        action();
    } catch (const zdb::DbError &e) {
        ui::error(this, e.message(), e.detail());
    } catch (const sql::BadValue &e) {
        ui::error(this, e.message());
    } catch (const std::exception &e) {
        ui::error(this, QString::fromUtf8(e.what()));
    }
}

QPushButton *TScreen::addButton(const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    // With autoDefault off, focus alone does not make the button the dialog default; keyPressEvent
    // handles Enter on a focused button itself.
    b->setAutoDefault(false);
    return b;
}

namespace {

// Opens a picker box's list as its "..." does.
class PickerOpener : public QObject {
public:
    // Parented to the box, so the filter is deleted with it; the button is held through QPointer
    // because it may be destroyed first.
    PickerOpener(QLineEdit *box, QPushButton *dots) : QObject(box), m_box(box), m_dots(dots)
    {
        box->installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        bool open = false;
        if (event->type() == QEvent::MouseButtonRelease) {
            open = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        } else if (event->type() == QEvent::KeyPress) {
            const auto *k = static_cast<QKeyEvent *>(event);
            open = (k->key() == Qt::Key_F4 && k->modifiers() == Qt::NoModifier)
                || (k->key() == Qt::Key_Down && k->modifiers() == Qt::AltModifier);
        }
        // Returning true swallows the click or key so the read-only box does not also react to it.
        if (!open || !m_box->isEnabled() || !m_dots || !m_dots->isEnabled())
            return false;
        m_dots->click();
        return true;
    }

private:
    QLineEdit *m_box;
    QPointer<QPushButton> m_dots;
};

} // namespace

QPushButton *TScreen::pickerDots(QLineEdit *box, const char *name, const QString &spoken, QWidget *parent)
{
    // Without an explicit parent the button sits beside the box in the box's own parent.
    auto *b = new QPushButton(QStringLiteral("..."), parent ? parent : box->parentWidget());
    if (name)
        b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(spoken.isEmpty() ? QStringLiteral("Выбрать") : spoken);
    b->setFixedWidth(28);
    b->setAutoDefault(false);
    // Read-only so text only arrives through the picker the button opens.
    box->setReadOnly(true);
    new PickerOpener(box, b);
    return b;
}

void TScreen::run(void (TScreen::*hook)())
{
    guard([this, hook] { (this->*hook)(); });
}

bool TScreen::event(QEvent *event)
{
    // Under a modal handler the handler's showing calls FormActivate once,
    // whatever the window system reports.
    if (event->type() == QEvent::WindowActivate && !g_modalHandler)
        run(&TScreen::FormActivate);
    // Always forwards, so Qt's own activation handling runs after FormActivate.
    return QDialog::event(event);
}

void TScreen::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows (the window system re-showing the window) skip FormShow, so datasets are
    // opened once per show() call.
    if (!event->spontaneous()) {
        run(&TScreen::FormShow);
        // Once laid out, the order of Tab is the order of reading.
        if (layout())
            layout()->activate();
        // Recomputed on every show because controls hidden or shown by FormShow change which ones
        // take Tab.
        readingTabOrder();
    }
}

void TScreen::done(int result)
{
    // m_closing stops FormClose re-entering if it calls done() or close() itself; the visibility
    // check keeps a hidden dialog from running FormClose again.
    if (isVisible() && !m_closing) {
        m_closing = true;
        run(&TScreen::FormClose);
        m_closing = false;
    }
    QDialog::done(result);
}

void TScreen::keyPressEvent(QKeyEvent *event)
{
    // Escape is consumed even when the cancel button is disabled or hidden, so QDialog's own
    // reject on Escape never happens while a cancel button is set.
    if (m_cancel && event->matches(QKeySequence::Cancel)) {
        if (m_cancel->isEnabled() && !m_cancel->isHidden())
            m_cancel->click();
        event->accept();
        return;
    }
    // Enter presses the button that has the keyboard, not the window's default.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        if (auto *b = qobject_cast<QPushButton *>(focusWidget()); b && b->isEnabled() && b->isVisible()) {
            b->click();
            event->accept();
            return;
        }
    }
    // F10 takes the keyboard to the window's menu bar.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::NoModifier) {
        // Only the first visible, enabled menu is activated; without a visible bar F10 falls
        // through to QDialog.
        if (auto *bar = findChild<QMenuBar *>(); bar && bar->isVisible()) {
            for (QAction *a : bar->actions())
                if (a->isVisible() && a->isEnabled()) {
                    bar->setFocus(Qt::ShortcutFocusReason);
                    bar->setActiveAction(a);
                    break;
                }
            event->accept();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void TScreen::readingTabOrder()
{
    // Tab follows the fields as they are read: top to bottom, left to right
    // within a line; controls added after the layout (a picker's "...")
    // take their place among the others.
    QList<QWidget *> fields;
    for (QWidget *w : findChildren<QWidget *>()) {
        // Skips controls that cannot take Tab, are hidden relative to the screen, or belong to
        // another top-level window.
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(this) || w->window() != this)
            continue;
        // Parts of a compound control (a spin box's line, a table's viewport) go with it.
        QWidget *p = w->parentWidget();
        bool inner = false;
        for (; p && p != this; p = p->parentWidget())
            if (p->focusPolicy() & Qt::TabFocus && !qobject_cast<QGroupBox *>(p)) {
                inner = true;
                break;
            }
        if (!inner)
            fields << w;
    }
    // Zero or one field has no order to set.
    if (fields.size() < 2)
        return;
    const auto top = [this](QWidget *w) { return w->mapTo(this, QPoint(0, 0)); };
    std::stable_sort(fields.begin(), fields.end(), [&](QWidget *a, QWidget *b) {
        const QPoint pa = top(a), pb = top(b);
        // The same line when their middles are within half a control's height.
        const int ma = pa.y() + a->height() / 2, mb = pb.y() + b->height() / 2;
        // Example: heights 20 and 24 at y 100 and y 104 give middles 110 and 116; the difference 6
        // is within 20/2 = 10, so both are on one line and x decides.
        if (std::abs(ma - mb) > std::min(a->height(), b->height()) / 2)
            return ma < mb;
        return pa.x() < pb.x();
    });
    // Chaining consecutive pairs sets the whole cycle in sorted order.
    for (int i = 1; i < fields.size(); ++i)
        QWidget::setTabOrder(fields[i - 1], fields[i]);
}

// ---------------------------------------------------------------- ui

namespace ui {

int message(QWidget *parent, const QString &caption, const QString &text, Icon icon,
            QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    // detail stays empty here; only error() fills it.
    const MessageCall call{caption, text, icon, buttons, defaultButton};
    g_messageLog.push_back(call);
    if (g_messageHandler)
        return g_messageHandler(call);

    // Information is the fallback should icon hold a value outside the switch.
    QMessageBox::Icon boxIcon = QMessageBox::Information;
    switch (icon) {
    case Icon::Error: boxIcon = QMessageBox::Critical; break;
    case Icon::Warning: boxIcon = QMessageBox::Warning; break;
    case Icon::Information: boxIcon = QMessageBox::Information; break;
    case Icon::Question: boxIcon = QMessageBox::Question; break;
    }
    QMessageBox box(boxIcon, caption, text, buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    // Returns the StandardButton code pressed, which ask() compares with Yes.
    return box.exec();
}

void error(QWidget *parent, const QString &text, const QString &detail)
{
    MessageCall call{QStringLiteral("Ошибка"), text, Icon::Error, QMessageBox::Ok, QMessageBox::NoButton, detail};
    g_messageLog.push_back(call);
    if (g_messageHandler) {
        // The handler's return is ignored: an error box has only OK.
        g_messageHandler(call);
        return;
    }
    QMessageBox box(QMessageBox::Critical, call.caption, text, QMessageBox::Ok, parent);
    // The detail is offered only when it adds something beyond the main text.
    if (!detail.isEmpty() && detail != text)
        box.setDetailedText(detail);
    box.exec();
}

void warning(QWidget *parent, const QString &text)
{
    message(parent, QStringLiteral("Внимание"), text, Icon::Warning, QMessageBox::Ok);
}

void info(QWidget *parent, const QString &text, const QString &caption)
{
    message(parent, caption, text, Icon::Information, QMessageBox::Ok);
}

bool ask(QWidget *parent, const QString &caption, const QString &text)
{
    // A handler returning anything but Yes, including Rejected, reads as No.
    return message(parent, caption, text, Icon::Question, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

namespace {

class ValueLabelAccessible : public QAccessibleWidget {
public:
    explicit ValueLabelAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override
    {
        const auto *l = static_cast<const QLabel *>(widget());
        // Name and Value both give the label's current text, so an empty label is read as nothing;
        // other roles fall back to the widget's own.
        if (t == QAccessible::Name || t == QAccessible::Value)
            return l->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *valueLabelFactory(const QString &, QObject *object)
{
    // Only labels marked by valueLabel() get this interface; returning null lets other factories
    // or Qt's default handle the rest.
    if (object && object->isWidgetType() && object->property("zelvarValueLabel").toBool())
        return new ValueLabelAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

void valueLabel(QLabel *label, const QString &caption)
{
    // The factory is installed once for the process, on the first valueLabel call.
    static const bool installed = [] {
        QAccessible::installFactory(valueLabelFactory);
        return true;
    }();
    Q_UNUSED(installed);
    label->setProperty("zelvarValueLabel", true);
    label->setAccessibleDescription(caption);
}

void setMessageHandler(std::function<int(const MessageCall &)> handler) { g_messageHandler = std::move(handler); }

void clearMessageHandler() { g_messageHandler = nullptr; }

QList<MessageCall> messageLog() { return g_messageLog; }

void clearMessageLog() { g_messageLog.clear(); }

void setModalHandler(std::function<int(QDialog *)> handler) { g_modalHandler = std::move(handler); }

void clearModalHandler() { g_modalHandler = nullptr; }

int execModal(QDialog *dialog)
{
    if (!g_modalHandler)
        return dialog->exec();

    // The handler may delete the dialog; QPointer lets the code below test for that before calling
    // done().
    QPointer<QDialog> guard(dialog);
    bool closed = false;
    int closedWith = QDialog::Rejected;
    // Captures locals by reference, so it is disconnected on every way out before they go out of
    // scope.
    const QMetaObject::Connection finished = QObject::connect(dialog, &QDialog::finished, [&](int result) {
        closed = true;
        closedWith = result;
    });
    auto *screen = qobject_cast<TScreen *>(dialog);

    int answer = QDialog::Rejected;
    try {
        // show() fires showEvent, which runs FormShow; FormShow may itself close the dialog, which
        // the finished signal records.
        dialog->show();   // FormShow
        if (screen && !closed && dialog->isVisible())
            screen->run(&TScreen::FormActivate);
        if (!closed)
            answer = g_modalHandler(dialog);
    } catch (...) {
        QObject::disconnect(finished);
        // Closes a still-open dialog as Rejected before the exception moves on, so FormClose runs
        // for it.
        if (guard && guard->isVisible())
            guard->done(QDialog::Rejected);
        throw;
    }
    QObject::disconnect(finished);
    // A dialog that closed itself wins over the handler's answer.
    if (closed)
        return closedWith;
    if (guard && guard->isVisible())
        guard->done(answer);
    return answer;
}

} // namespace ui
