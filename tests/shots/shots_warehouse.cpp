// Screenshots of the raw-material store and its receipt orders on a fresh demo
// database, for a person to look at: run under a virtual X server, e.g.
//   QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" build/tests/zelvar_shots_warehouse shots
#include "app/Unit1.h"
#include "app/application.h"
#include "app/forms.h"
#include "app/styles.h"
#include "data/Unit6.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "forms/warehouse/Unit36.h"
#include "forms/warehouse/Unit37.h"
#include "forms/warehouse/Unit38.h"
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
        if (name == QLatin1String("Form36")) {
            shoot(d, QStringLiteral("warehouse-01-stock"));
            Form36->Button1->click();
        } else if (name == QLatin1String("Form37")) {
            shoot(d, QStringLiteral("warehouse-02-receipt-orders"));
            // The order from the purchase request: one line accepted, one waiting.
            DataModule6->stock_in->locate(QStringLiteral("id_accomp_doc"), QStringLiteral("00451"));
            Form37->DBGridEh1DblClick();
        } else if (name == QLatin1String("Form38")) {
            d->move(60, 60);
            shoot(d, QStringLiteral("warehouse-03-order-lines"));
        }
        return int(QDialog::Rejected);
    });
    Form1->menuItem(QStringLiteral("Склад сырья и заготовок"))->trigger();
    ui::clearModalHandler();
    app::destroyForms();
    return 0;
}
