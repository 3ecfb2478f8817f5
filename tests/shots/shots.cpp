// Screenshots of the real windows on the demo database, for a person to look
// at: run by scripts/screenshots.sh under a virtual X server.
#include "app/Unit1.h"
#include "app/Unit23.h"
#include "app/application.h"
#include "app/forms.h"
#include "app/styles.h"
#include "ui/screen.h"
#include "ui/grid.h"
#include "forms/sales/Unit41.h"
#include "forms/sales/Unit42.h"
#include "forms/sales/Unit44.h"

#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

static QString g_dir;

static void settle(int ms = 300)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The screen's pixels around a window (what a person sees, menus included).
static void shoot(QWidget *w, const QString &name, const QRect &extra = QRect())
{
    settle();
    QRect r = w->frameGeometry();
    if (extra.isValid())
        r = r.united(extra);
    const QPixmap p = QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height());
    const QString file = g_dir + QLatin1Char('/') + name + QStringLiteral(".png");
    p.save(file);
    qInfo("%s", qPrintable(file));
    // ZELVAR_SHOTS_PAUSE=seconds holds each screen up, for a look from outside
    // (a screen reader walking the accessibility bus).
    if (const int pause = qEnvironmentVariableIntValue("ZELVAR_SHOTS_PAUSE"); pause > 0)
        settle(pause * 1000);
}

int main(int argc, char *argv[])
{
    TApplication a(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zelvar"));
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    g_dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("shots");
    QDir().mkpath(g_dir);
    app::setBuildStamp(versiongate::fromCompiler(__DATE__, __TIME__));
    app::setParameters({QStringLiteral("zelvar_dev")});   // the private demo's data source
    styles::apply(QStringLiteral("Windows"));
    app::createForms();

    // Placed by hand, as the other screens are: left to centre itself, the
    // window was not where its geometry said, and its picture came out black.
    Form23->move(60, 60);
    Form23->show();
    Form23->activateWindow();
    settle(500);
    Form23->Edit1->setText(QStringLiteral("sys"));
    shoot(Form23, QStringLiteral("01-login"));

    ui::setModalHandler([](QDialog *d) {
        d->move(60, 60);
        if (d == Form41) {
            shoot(Form41, QStringLiteral("10-requests"));
            Form41->DBGridEh1->rowDoubleClicked();
            return int(QDialog::Rejected);
        }
        if (d == Form42) {
            shoot(Form42, QStringLiteral("11-request-lines"));
            Form42->Button1->click();
            return int(QDialog::Rejected);
        }
        if (d == Form44) {
            Form44->Edit1->setText(QStringLiteral("12"));
            Form44->Edit3->setText(QStringLiteral("180,50"));
            shoot(Form44, QStringLiteral("12-request-line-editor"));
            return int(QDialog::Rejected);
        }
        if (d != Form1)
            return int(QDialog::Rejected);
        Form1->move(40, 40);
        settle(300);
        shoot(Form1, QStringLiteral("02-main"));
        for (QMenu *m : {Form1->N_Spravochniki, Form1->N_Marketing, Form1->N_Baza}) {
            Form1->MainMenu1->setActiveAction(m->menuAction());
            settle(300);
            shoot(Form1, QStringLiteral("03-menu-") + m->objectName(), m->geometry());
            m->hide();
        }
        Form1->menuItem(QStringLiteral("Заявки в производство"))->trigger();
        return int(QDialog::Rejected);
    });
    Form23->Edit2->setText(QStringLiteral("wexbrun"));
    Form23->Button1->click();
    app::destroyForms();
    return 0;
}
