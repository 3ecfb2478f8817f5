// Screenshots of the item and process screens on a fresh demo database, for a
// person to look at: run under a virtual X server, e.g.
//   QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" build/tests/zelvar_shots_items shots
#include "app/Unit1.h"
#include "app/application.h"
#include "app/forms.h"
#include "app/styles.h"
#include "data/Unit6.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "data/grid.h"
#include "forms/reference/Unit10.h"
#include "forms/reference/Unit28.h"
#include "forms/reference/Unit29.h"
#include "forms/reference/Unit3.h"
#include "forms/reference/Unit303.h"
#include "forms/reference/Unit33.h"
#include "forms/reference/Unit4.h"
#include "forms/reference/Unit7.h"
#include "forms/reference/Unit8.h"
#include "forms/reference/Unit9.h"
#include "tests/support/testdb.h"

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
        if (name != QLatin1String("Form33"))
            d->move(30, 30);
        if (name == QLatin1String("Form3")) {
            shoot(d, QStringLiteral("items-01-list"));
            if (Form3->Tag == 0) {
                DataModule6->inventory_items->locate(QStringLiteral("marka"), QStringLiteral("Полка стеллажная ПС-800"));
                Form3->Button2->click();
            }
        } else if (name == QLatin1String("Form7")) {
            d->move(120, 160);
            shoot(d, QStringLiteral("items-02-item-dialog"));
        } else if (name == QLatin1String("Form28")) {
            shoot(d, QStringLiteral("items-03-kinds"));
        } else if (name == QLatin1String("Form8")) {
            shoot(d, QStringLiteral("items-04-operation-kinds"));
        } else if (name == QLatin1String("Form4")) {
            shoot(d, QStringLiteral("items-05-processes"));
            DataModule6->proc_tech->locate(QStringLiteral("s_caption"), QStringLiteral("Изготовление полки ПС-800"));
            Form4->Button2->click();
        } else if (name == QLatin1String("Form33")) {
            shoot(d, QStringLiteral("items-06-process-editor"));
            Form33->Button2->click();
        } else if (name == QLatin1String("Form10")) {
            d->move(d->x() + 40, d->y() + 60);
            shoot(d, QStringLiteral("items-07-operation-dialog"));
        }
        return int(QDialog::Rejected);
    });
    Form1->menuItem(QStringLiteral("ТМЦ"))->trigger();
    Form1->menuItem(QStringLiteral("Вид номенклатуры"))->trigger();
    Form1->menuItem(QStringLiteral("Операции"))->trigger();
    Form1->menuItem(QStringLiteral("Техпроцессы"))->trigger();
    ui::clearModalHandler();
    app::destroyForms();
    return 0;
}
