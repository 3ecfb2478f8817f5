// Screenshots of the period reports screen, of two reports' previews and of
// the monthly timesheet's on a fresh demo database, for a person to look at:
// run under a virtual X server, e.g.
//   QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" build/tests/zelvar_shots_reports shots
// Besides the pictures it writes each previewed report as PDF next to them.
#include "app/application.h"
#include "app/forms.h"
#include "data/session.h"
#include "forms/production/Unit45.h"
#include "forms/reports/Unit15.h"
#include "forms/reports/Unit18.h"
#include "ui/report.h"
#include "tests/shots/shots_support.h"

#include <QAction>
#include <QDateEdit>
#include <QLocale>
#include <QPushButton>

int main(int argc, char *argv[])
{
    TApplication a(argc, argv);
    shots::DemoPlant plant(argc, argv);

    ui::setModalHandler([](QDialog *d) {
        const QString name = d->objectName();
        d->move(30, 30);
        if (name == QLatin1String("Form18")) {
            shots::shoot(d, QStringLiteral("reports-01-period"));
            // The demo's week lies in this month and the last days of the previous one.
            const QDate today = QDate::currentDate();
            Form18->DateTimePicker1->setDate(today.addDays(-14));
            Form18->DateTimePicker2->setDate(today.addDays(1));
            Form18->Button3Click();
            Form18->Button2Click();
        } else if (auto *preview = qobject_cast<report::Preview *>(d)) {
            d->move(20, 10);
            d->resize(1100, 770);
            shots::shoot(d, QStringLiteral("reports-02-") + name);
            preview->savePdf(shots::folder() + QStringLiteral("/reports-") + name + QStringLiteral(".pdf"));
        }
        return int(QDialog::Rejected);
    });
    session().start(QStringLiteral("sys"), QStringLiteral("admin"));
    Form45->FormShow();
    Form45->Reports->trigger();
    // The timesheet of this month as the timesheet screen prints it.
    const QDate today = QDate::currentDate();
    Form15()->H_Tabel->setParam(QStringLiteral("mnth"), today.month());
    Form15()->H_Tabel->setParam(QStringLiteral("yea"), today.year());
    QString month = QLocale(QLocale::Russian).standaloneMonthName(today.month());
    month[0] = month[0].toUpper();
    Form15()->setTitle(month + QLatin1Char(' ') + QString::number(today.year()) + QStringLiteral(" г."));
    Form15()->preview();
    return 0;
}
