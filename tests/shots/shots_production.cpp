// Screenshots of the current production list and the reservation screen on a
// fresh demo database, for a person to look at: run under a virtual X server, e.g.
//   QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" build/tests/zelvar_shots_production shots
#include "app/Unit1.h"
#include "app/application.h"
#include "app/forms.h"
#include "app/styles.h"
#include "data/Unit6.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "forms/production/Unit46.h"
#include "forms/production/Unit48.h"
#include "tests/support/testdb.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

static QString g_dir;

static void settle(int ms = 300)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

static void shoot(QWidget *w, const QString &name)
{
    w->raise();
    w->activateWindow();
    settle();
    const QRect r = w->frameGeometry();
    const QPixmap p = QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height());
    const QString file = g_dir + QLatin1Char('/') + name + QStringLiteral(".png");
    p.save(file);
    qInfo("%s", qPrintable(file));
}

int main(int argc, char *argv[])
{
    TApplication a(argc, argv);
    g_dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
    QDir().mkpath(g_dir);
    styles::apply(QStringLiteral("Windows"));

    TestDb db(TestDb::Demo, QStringLiteral("tdb"));
    app::createForms(false);
    DataModule6->ADO_DB->setConnectionString(db.connectionString());
    DataModule6->ADO_DB->open();
    DataModule6->db_delim = db.scalar(QStringLiteral("select delim from ver"));

    ui::setModalHandler([](QDialog *d) {
        const QString name = d->objectName();
        d->move(30, 30);
        if (name == QLatin1String("Form46")) {
            shoot(d, QStringLiteral("production-01-current"));
            // The brackets: two open lines, one short of blanks.
            Form46->app_spec->locate(QStringLiteral("ii_s_caption"), QStringLiteral("Кронштейн КР-300"));
            Form46->DBGridEh1DblClick();
        } else if (name == QLatin1String("Form48")) {
            d->move(40, 80);
            shoot(d, QStringLiteral("production-02-reservation"));
        }
        return int(QDialog::Rejected);
    });
    Form1->menuItem(QStringLiteral("Номенклатура"))->trigger();
    ui::clearModalHandler();
    app::destroyForms();
    return 0;
}
