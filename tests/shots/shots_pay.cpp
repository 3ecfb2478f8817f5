// Screenshots of the hour timesheets and the monthly summaries on a fresh
// demo database, for a person to look at: run under a virtual X server, e.g.
//   QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" build/tests/zelvar_shots_pay shots
#include "app/application.h"
#include "forms/pay/Unit19.h"
#include "forms/pay/Unit78.h"
#include "tests/shots/shots_support.h"

#include <QDate>

int main(int argc, char *argv[])
{
    TApplication a(argc, argv);
    shots::DemoPlant plant(argc, argv);
    const QDate today = QDate::currentDate();

    ui::setModalHandler([](QDialog *d) {
        d->move(10, 30);
        if (d->objectName() == QLatin1String("Form19"))
            shots::shoot(d, QStringLiteral("pay-01-timesheet"));
        else if (d->objectName() == QLatin1String("Form78"))
            shots::shoot(d, QStringLiteral("pay-02-summary-") + QString::number(Form78->windowTitle().size()));
        return int(QDialog::Rejected);
    });
    Form19->openFor(today.month(), today.year());
    Form78->openFor(0, today.month(), today.year());
    Form78->openFor(-1, today.month(), today.year());
    return 0;
}
