#pragma once
// The base of every screen, the one way message boxes and modal screens are
// shown (so that tests can answer them), and the search box behaviour.
#include <QDialog>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <functional>

#include "ui/fwd.h"

namespace ui {

// Shows a dialog modally and returns its result; see setModalHandler.
int execModal(QDialog *dialog);

} // namespace ui

// A fixed-size modal screen with the program's icon.  Subclasses build their
// controls in the constructor and end it with finishLayout().
class TScreen : public QDialog {
    Q_OBJECT
public:
    explicit TScreen(QWidget *parent = nullptr);
    ~TScreen() override;

    int Tag = 0;
    int tag() const { return Tag; }
    void setTag(int tag) { Tag = tag; }

    // Shows the screen modally; QDialog::Accepted, QDialog::Rejected or the
    // code given to done().
    int ShowModal();

    // Escape clicks this button (and does nothing else).
    void setCancelButton(QPushButton *button);
    QPushButton *cancelButton() const;

    // Shown, before the screen takes input: screens open their datasets here.
    virtual void FormShow() {}
    // The screen became the active window: puts the focus into "Edit1" when
    // the screen has it visible.
    virtual void FormActivate();
    // The screen is closing: screens close their datasets here.
    virtual void FormClose() {}

    void done(int result) override;

    // Runs an event method; a database error or a refused value it throws is
    // shown in the standard error box and the action stops there (exceptions
    // never cross Qt's own frames).
    void guard(const std::function<void()> &action);

protected:
    // The screen is the program's instance in global: named, titled, and the
    // global cleared again when the screen goes.
    template <class T>
    void instance(T *&global, const char *name, const QString &title)
    {
        T *self = static_cast<T *>(this);
        T **slot = &global;
        global = self;
        m_unregister = [slot, self] {
            if (*slot == self)
                *slot = nullptr;
        };
        setObjectName(QString::fromLatin1(name));
        setWindowTitle(title);
        remember();
    }

    // Fixes the size: the one given, or the size hint of the controls.
    void finishLayout(const QSize &size = QSize());

    // A push button of the screen, named as the screen's layout names it; Enter
    // does not press it unless it is made the default.
    QPushButton *addButton(const char *name, const QString &caption);

    // The "..." of a box that shows a row picked from a list: the box is read
    // only, and a click on it, F4 or Alt+Down clicks the "..." (nothing while
    // either is disabled).  The caller connects the button's click.
    QPushButton *pickerDots(QLineEdit *box, const char *name, const QString &spoken,
                            QWidget *parent = nullptr);

    // Connects a control's signal to an event method of the screen, guarded.
    template <class Sender, class Signal, class Method>
    void on(Sender *sender, Signal signal, Method method)
    {
        connect(sender, signal, this, [this, method] { guard(method); });
    }

    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Tab in reading order over the shown controls (done on every showing).
    void readingTabOrder();
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend int ui::execModal(QDialog *dialog);
    // Known by its name to ui::screenNamed until it goes.
    void remember();
    // Runs a hook; an error in it is shown to the user as the program shows errors.
    void run(void (TScreen::*hook)());

    QPointer<QPushButton> m_cancel;
    bool m_closing = false;
    std::function<void()> m_unregister;
};

namespace ui {

// The program's screen of this name ("Form3"), or null when it is not made:
// a screen opens or picks from one it does not build on by its name.
TScreen *screenNamed(const QString &name);
template <class T>
T *screenNamed(const QString &name) { return qobject_cast<T *>(screenNamed(name)); }

enum class Icon { Error, Warning, Information, Question };

struct MessageCall {
    QString caption;
    QString text;
    Icon icon = Icon::Information;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QString detail;   // the server's own text behind an error, shown on demand
};

// Shows a message box and returns the button pressed (a QMessageBox::StandardButton).
int message(QWidget *parent, const QString &caption, const QString &text, Icon icon,
            QMessageBox::StandardButtons buttons,
            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
void error(QWidget *parent, const QString &text, const QString &detail = QString());     // "Ошибка"
void warning(QWidget *parent, const QString &text);   // "Внимание"
void info(QWidget *parent, const QString &text, const QString &caption = QStringLiteral("Информация"));
// A label that shows a value (a number, a name, a sum) next to its caption:
// a screen reader reads the value as its name and the caption as its
// description, an empty value as nothing (not the group's title).
void valueLabel(QLabel *label, const QString &caption);

// Yes/No question; true for Yes.
bool ask(QWidget *parent, const QString &caption, const QString &text);

// With a handler set, message() asks it instead of showing a box; the handler
// returns the button pressed.
void setMessageHandler(std::function<int(const MessageCall &)> handler);
void clearMessageHandler();
// Every message asked for since the log was last cleared.
QList<MessageCall> messageLog();
void clearMessageLog();

// With a handler set, execModal() (and TScreen::ShowModal()) shows the dialog
// without an event loop of its own: the screen gets FormShow and FormActivate,
// then the handler drives its controls.  The result is the dialog's when it
// closed itself during the handler, otherwise the handler's (the dialog is
// then closed with it).
void setModalHandler(std::function<int(QDialog *)> handler);
void clearModalHandler();

} // namespace ui
