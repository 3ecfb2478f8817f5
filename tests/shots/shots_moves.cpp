// Screenshot of the movement log on a fresh demo database with a few moves of
// its own, for a person to look at: run under a virtual X server, e.g.
//   QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" build/tests/zelvar_shots_moves shots
#include "app/Unit1.h"
#include "app/application.h"
#include "app/forms.h"
#include "app/styles.h"
#include "data/Unit6.h"
#include "data/connection.h"
#include "forms/warehouse/Unit74.h"
#include "tests/support/testdb.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>

static void settle(int ms = 400)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

int main(int argc, char *argv[])
{
    TApplication a(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
    QDir().mkpath(dir);
    styles::apply(QStringLiteral("Windows"));

    TestDb db(TestDb::Demo, QStringLiteral("tdb"));
    // Some stock goes out and a little comes in, so both colours show.
    db.exec(QStringLiteral("update stk_stocks.stock set count = count - 12.5 where id in (select min(id) from stk_stocks.stock)"));
    db.exec(QStringLiteral("update stk_stocks.stock set count = count + 0.5 where id in (select max(id) from stk_stocks.stock)"));
    app::createForms(false);
    DataModule6->ADO_DB->setConnectionString(db.connectionString());
    DataModule6->ADO_DB->open();
    DataModule6->db_delim = db.scalar(QStringLiteral("select delim from ver"));

    ui::setModalHandler([dir](QDialog *d) {
        d->move(30, 30);
        d->raise();
        d->activateWindow();
        settle();
        const QRect r = d->frameGeometry();
        const QPixmap p = QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height());
        const QString file = dir + QStringLiteral("/moves-01-log.png");
        p.save(file);
        qInfo("%s", qPrintable(file));
        return int(QDialog::Rejected);
    });
    Form1->menuItem(QStringLiteral("Движение"))->trigger();
    ui::clearModalHandler();
    app::destroyForms();
    return 0;
}
