#pragma once
// What the screenshot programs share: a fresh demo plant with the program's
// own screens, the folder the pictures go to, and taking a window's picture
// as a person sees it.  The programs run by hand under a virtual X server:
//   QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" build/tests/zelvar_shots_NAME shots
#include "app/application.h"
#include "app/forms.h"
#include "app/styles.h"
#include "data/Unit6.h"
#include "data/connection.h"
#include "ui/screen.h"
#include "tests/support/testdb.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace shots {

inline QString &folder()
{
    static QString dir;
    return dir;
}

// Lets the window system draw what changed.
inline void settle(int ms = 300)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The window's pixels on the screen, into FOLDER/name.png.
inline void shoot(QWidget *w, const QString &name)
{
    w->raise();
    w->activateWindow();
    settle();
    const QRect r = w->frameGeometry();
    const QPixmap p = QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height());
    const QString file = folder() + QLatin1Char('/') + name + QStringLiteral(".png");
    p.save(file);
    qInfo("%s", qPrintable(file));
}

// A fresh copy of the demo database with the program's screens connected to
// it, for as long as it lives; the folder is the first argument ("shots").
class DemoPlant {
public:
    DemoPlant(int argc, char *argv[]) : m_db(TestDb::Demo, QStringLiteral("tdb"))
    {
        folder() = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
        QDir().mkpath(folder());
        // Russian, as the program runs: its buttons and its numbers.
        app::loadTranslations();
        styles::apply(QStringLiteral("Windows"));
        m_db.openProgram();
    }
    ~DemoPlant()
    {
        ui::clearModalHandler();
        app::destroyForms();
    }
    TestDb &db() { return m_db; }

private:
    TestDb m_db;
};

} // namespace shots
