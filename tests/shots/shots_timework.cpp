// Screenshots of the time-work list of a day, its entry screen for a new and
// a changed record, and the class picker, on a fresh demo database, for a
// person to look at: run under a virtual X server, e.g.
//   QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" build/tests/zelvar_shots_timework shots
#include "app/application.h"
#include "data/dataset.h"
#include "forms/pay/Unit76.h"
#include "forms/pay/Unit77.h"
#include "forms/pay/classpicker.h"
#include "forms/reference/Unit5.h"
#include "tests/shots/shots_support.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>

int main(int argc, char *argv[])
{
    TApplication a(argc, argv);
    shots::DemoPlant plant(argc, argv);

    ui::setModalHandler([](QDialog *d) {
        const QString name = d->objectName();
        d->move(30, 30);
        if (name == QLatin1String("Form76")) {
            shots::shoot(d, QStringLiteral("timework-01-list"));
            Form76->Button1Click();
            Form76->fatigue->first();
            Form76->Button2Click();
        } else if (name == QLatin1String("Form77") && Form77->form_mode() == 0) {
            d->move(80, 90);
            Form77->Button3Click();
            Form77->Button4Click();
            Form77->Edit6->setText(QStringLiteral("4"));
            shots::shoot(d, QStringLiteral("timework-02-entry-new"));
        } else if (name == QLatin1String("Form77")) {
            d->move(80, 90);
            shots::shoot(d, QStringLiteral("timework-03-entry-change"));
        } else if (name == QLatin1String("Form5")) {
            // The person picker is the personnel list; the first worker.
            Form5->list()->locate(QStringLiteral("s_staffpos"), QStringLiteral("Слесарь-сборщик"));
            Form5->Button2Click();
        } else if (name == QLatin1String("ClassPicker")) {
            d->move(620, 90);
            shots::shoot(d, QStringLiteral("timework-04-classes"));
            Form77->classes()->Button2Click();
        }
        return int(QDialog::Rejected);
    });
    // The demo's time work: yesterday.
    Form76->openFor(QDate::currentDate().addDays(-1));
    return 0;
}
