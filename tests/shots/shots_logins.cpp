// Screenshots of the login window, and of the main window and the journal as
// a login of each restricted group sees them: the shop master (milvena) and
// the economist (econom), on a fresh demo database.  First the login window
// of a workstation where no connection is configured (a home folder of its
// own, no command line).  Run under a virtual X
// server, e.g.
//   QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" build/tests/zelvar_shots_logins shots
#include "app/Unit1.h"
#include "app/Unit23.h"
#include "app/application.h"
#include "app/config.h"
#include "forms/production/Unit45.h"
#include "tests/shots/shots_support.h"

#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// The window with one of its menus opened.
void shootMenu(QWidget *w, QMenuBar *bar, QMenu *menu, const QString &name)
{
    bar->setActiveAction(menu->menuAction());
    shots::settle();
    const QRect r = w->frameGeometry().united(menu->geometry());
    const QPixmap p = QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height());
    const QString file = shots::folder() + QLatin1Char('/') + name + QStringLiteral(".png");
    p.save(file);
    qInfo("%s", qPrintable(file));
    menu->hide();
}

} // namespace

int main(int argc, char *argv[])
{
    TApplication a(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zelvar"));
    app::loadTranslations();
    shots::DemoPlant plant(argc, argv);

    {
        QTemporaryDir home;
        const QByteArray realHome = qgetenv("HOME"), configHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", home.path().toLocal8Bit());
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("ZELVAR_CONFIG");
        app::setParameters({});
        Form23->move(60, 60);
        Form23->show();
        Form23->activateWindow();
        Form23->FormActivate();
        shots::shoot(Form23, QStringLiteral("logins-00-not-configured"));
        Form23->hide();
        qputenv("HOME", realHome);
        if (!configHome.isNull())
            qputenv("XDG_CONFIG_HOME", configHome);
    }

    app::setParameters({QStringLiteral("127.0.0.1:") + TestDb::port(), plant.db().name()});

    QString prefix;
    ui::setModalHandler([&](QDialog *d) {
        if (d == Form1) {
            Form1->move(40, 40);
            shots::shoot(Form1, prefix + QStringLiteral("-02-main"));
            shootMenu(Form1, Form1->MainMenu1, Form1->N_Baza, prefix + QStringLiteral("-03-main-database-menu"));
            Form1->menuItem(QStringLiteral("Табель"))->trigger();
        } else if (d == Form45) {
            Form45->move(30, 30);
            shots::shoot(Form45, prefix + QStringLiteral("-04-journal"));
        }
        return int(QDialog::Rejected);
    });
    for (const char *login : {"milvena", "econom"}) {
        prefix = QStringLiteral("logins-") + QLatin1String(login);
        Form23->move(60, 60);
        Form23->show();
        Form23->activateWindow();
        Form23->FormActivate();
        Form23->Edit1->setText(QLatin1String(login));
        Form23->Edit2->setText(QStringLiteral("demo"));
        shots::shoot(Form23, prefix + QStringLiteral("-01-login"));
        Form23->Button1->click();
    }
    return 0;
}
