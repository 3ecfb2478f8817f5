#include "ui/actionname.h"
#include "data/transaction.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRegularExpression>

namespace {

// The caption of the last command pressed in a window, kept on the window.
const char *const CommandProperty = "zelvarLastCommand";

// A caption as it reads: without the mark of its letter for Alt, the
// shortcut after a tab and the dots of "...".
QString plainCaption(const QString &text)
{
    QString t = text.section(QLatin1Char('\t'), 0, 0);
    t.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    t = t.trimmed();
    while (t.endsWith(QLatin1Char('.')) || t.endsWith(QChar(0x2026)))
        t.chop(1);
    return t.trimmed();
}

// The window a menu's item acts in: the one the menu was opened from.
QWidget *ownerWindow(QWidget *w)
{
    while (w && qobject_cast<QMenu *>(w) && w->parentWidget())
        w = w->parentWidget();
    if (!w || qobject_cast<QMenu *>(w))
        return QApplication::activeWindow();
    return w->window();
}

QWidget *actionWindow(QAction *a)
{
    for (QObject *o : a->associatedObjects())
        if (auto *w = qobject_cast<QWidget *>(o))
            return ownerWindow(w);
    return QApplication::activeWindow();
}

void remember(QWidget *window, const QString &caption)
{
    if (window)
        window->setProperty(CommandProperty, caption);
}

// Watches what the user does: a button pressed (by mouse, key, Enter on a
// dialog's default button or by the program), a menu item chosen or a
// shortcut used names the window's next action; any other click or key in
// the window forgets it.
class CommandWatch : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::Polish:
            if (auto *b = qobject_cast<QAbstractButton *>(o))
                connect(b, &QAbstractButton::pressed, this, &CommandWatch::buttonPressed, Qt::UniqueConnection);
            break;
        case QEvent::Shortcut:
            if (auto *a = qobject_cast<QAction *>(o))
                remember(actionWindow(a), plainCaption(a->text()));
            break;
        case QEvent::MouseButtonRelease:
            if (auto *m = qobject_cast<QMenu *>(o)) {
                QAction *a = m->actionAt(static_cast<QMouseEvent *>(e)->position().toPoint());
                if (a && !a->menu() && !a->isSeparator() && a->isEnabled())
                    remember(ownerWindow(m), plainCaption(a->text()));
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (!qobject_cast<QAbstractButton *>(o) && !qobject_cast<QMenu *>(o) && !qobject_cast<QMenuBar *>(o))
                if (auto *w = qobject_cast<QWidget *>(o))
                    remember(w->window(), QString());
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(e)->key();
            if (auto *m = qobject_cast<QMenu *>(o)) {
                QAction *a = m->activeAction();
                if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && a && !a->menu()
                    && a->isEnabled())
                    remember(ownerWindow(m), plainCaption(a->text()));
            } else if (!qobject_cast<QAbstractButton *>(o) && !qobject_cast<QMenuBar *>(o)) {
                if (auto *w = qobject_cast<QWidget *>(o))
                    remember(w->window(), QString());
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    void buttonPressed()
    {
        if (auto *b = qobject_cast<QAbstractButton *>(sender())) {
            QString caption = plainCaption(b->text());
            if (caption.isEmpty())
                caption = b->accessibleName();
            remember(b->window(), caption);
        }
    }
};

void watchCommands()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(new CommandWatch(app));
    zdb::setActionNamer([] { return ui::actionName(nullptr); });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchCommands)

namespace ui {

QString actionName(const QWidget *origin, const QString &explicitName)
{
    QString name = explicitName.simplified();
    if (name.isEmpty()) {
        const QWidget *w = origin ? origin->window()
            : qobject_cast<QApplication *>(QCoreApplication::instance()) ? QApplication::activeWindow()
                                                                           : nullptr;
        if (w) {
            static const QRegularExpression number(QStringLiteral("\\s*\\(\\d+\\)$"));
            const QString title = w->windowTitle().remove(number).simplified();
            const QString command = w->property(CommandProperty).toString();
            name = command.isEmpty() ? title : title.isEmpty() ? command : title + QStringLiteral(": ") + command;
        }
    }
    return name.left(zdb::ActionNameLength);
}

} // namespace ui
