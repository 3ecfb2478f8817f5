/*
 * Keeps the shell's program-wide state in file-local globals: the positional parameters and the
 * build stamp, where each setter's value wins over the default once called, and an exit path that
 * tests can redirect with their own handler. terminate raises a flag that others poll through
 * terminating(). loadTranslations installs Qt's Russian catalogue once, plus a translator that
 * rewrites only the "OK" button. TApplication::notify sends any exception escaping an event
 * handler to showException, which rethrows it to pick the box by its type.
 */
#include "app/application.h"
#include "data/dataset.h"
#include "ui/screen.h"
#include "data/sqltext.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>

#include <exception>

namespace app {

namespace {

// Qt's Russian translation leaves the standard "OK" button in Latin letters;
// the program's boxes read "ОК" like the rest of its buttons.
class ButtonTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (qstrcmp(context, "QPlatformTheme") == 0 && qstrcmp(source, "OK") == 0)
            return QStringLiteral("ОК");
        // An empty answer leaves every other text to the other installed translators.
        return QString();
    }
};

QStringList g_params;
bool g_paramsSet = false;
versiongate::Stamp g_stamp;
bool g_stampSet = false;
std::function<void(int)> g_terminate;
bool g_terminating = false;
} // namespace

QStringList parameters()
{
    // Once setParameters has run, its list is returned even when empty; otherwise the live
    // arguments minus the program name in the first entry.
    if (g_paramsSet)
        return g_params;
    QStringList args = QCoreApplication::arguments();
    if (!args.isEmpty())
        args.removeFirst();
    return args;
}

void setParameters(const QStringList &params)
{
    g_params = params;
    g_paramsSet = true;
}

versiongate::Stamp buildStamp()
{
    // Until main() (or a test) sets it: when this library was compiled, a
    // stamp the database's version gate takes.
    return g_stampSet ? g_stamp : versiongate::fromCompiler(__DATE__, __TIME__);
}

void setBuildStamp(const versiongate::Stamp &stamp)
{
    g_stamp = stamp;
    g_stampSet = true;
}

void terminate(int code)
{
    // The flag is raised before the handler runs, so callers that check terminating() afterwards
    // see it even when a test handler does not stop the event loop.
    g_terminating = true;
    if (g_terminate) {
        g_terminate(code);
        return;
    }
    // Every event loop of the program ends, the modal ones included.
    QApplication::closeAllWindows();
    QCoreApplication::exit(code);
}

void setTerminateHandler(std::function<void(int)> handler)
{
    g_terminate = std::move(handler);
    // Installing or clearing a handler lowers the flag again, so each test starts out not
    // terminating.
    g_terminating = false;
}

void clearTerminateHandler()
{
    g_terminate = nullptr;
    g_terminating = false;
}

bool terminating() { return g_terminating; }

bool loadTranslations()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    static QTranslator *qtRu = nullptr;
    // Only a successful load is remembered: after a failure qtRu stays null and the next call
    // tries again, while the default locale is set on every call.
    if (qtRu)
        return true;
    auto *t = new QTranslator(qApp);
    if (!t->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    // Installed after qtbase, so Qt asks it first for each text and falls back to qtbase when it
    // returns nothing.
    QCoreApplication::installTranslator(new ButtonTranslator(qApp));
    qtRu = t;
    return true;
}

void showException(QWidget *parent)
{
    try {
        // Rethrows the exception being handled, so this must be called only from inside a catch
        // block; with none active the program terminates.
        throw;
    } catch (const zdb::DbError &e) {
        ui::error(parent, e.message(), e.detail());
    } catch (const sql::BadValue &e) {
        ui::error(parent, e.message());
    } catch (const std::exception &e) {
        ui::error(parent, QString::fromUtf8(e.what()));
    } catch (...) {
        ui::error(parent, QStringLiteral("Непредвиденная ошибка"));
    }
}

} // namespace app

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // The box goes over the receiver's top-level window when the receiver is a widget;
        // returning true treats the event as handled.
        app::showException(receiver && receiver->isWidgetType() ? static_cast<QWidget *>(receiver)->window() : nullptr);
        return true;
    }
}
