// Screenshots of the history of changes on a fresh demo database, for a
// person to look at: a work record of the journal changed, given its
// material and accepted through the screens, then its "История" (Ctrl+H),
// the journal's context menu that offers it, and the administrator's
// "Журнал изменений".  Run under a virtual X server, e.g.
//   QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" build/tests/zelvar_shots_history shots
#include "app/Unit1.h"
#include "data/dataset.h"
#include "ui/grid.h"
#include "data/session.h"
#include "forms/history/journal.h"
#include "forms/history/rowhistory.h"
#include "forms/production/Unit11.h"
#include "forms/production/Unit24.h"
#include "forms/production/Unit45.h"
#include "forms/reference/Unit5.h"
#include "tests/shots/shots_support.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

int main(int argc, char *argv[])
{
    TApplication a(argc, argv);
    shots::DemoPlant plant(argc, argv);
    // A record of the demo's journal not yet accepted: its day and shift.
    const QStringList rec = plant.db()
                                .scalar("select id || ' ' || to_char(data, 'YYYY-MM-DD') || ' ' || smena || ' ' || w_id "
                                        "from accounts_dep.smena where ok <> 'ok' order by data desc, id limit 1")
                                .split(' ');
    const qint64 id = rec.value(0).toLongLong();
    const QString other = plant.db().scalar(
        "select s_caption from cmn_contractor.person where b_employee and id <> " + rec.value(3) + " order by id limit 1");

    ui::setModalHandler([&](QDialog *d) {
        const QString name = d->objectName();
        if (name == QLatin1String("Form45")) {
            d->move(10, 10);
            Form45->DateT->setDate(QDate::fromString(rec.value(1), Qt::ISODate));
            QRadioButton *shift[] = {Form45->RadioButton1, Form45->RadioButton2, Form45->RadioButton3,
                                     Form45->RadioButton4};
            shift[qBound(1, rec.value(2).toInt(), 4) - 1]->click();
            Form45->current_journal()->locate(QStringLiteral("id"), id);
            Form45->Button2->click();   // the worker changed, the material booked
            Form45->current_journal()->locate(QStringLiteral("id"), id);
            Form45->Button5->click();   // accepted
            Form45->current_journal()->locate(QStringLiteral("id"), id);
            // The grid's context menu offers the row's history.
            QMenu menu;
            menu.addActions(Form45->DBGrid2->actions());
            const QRect cell = Form45->DBGrid2->visualRect(Form45->DBGrid2->currentIndex());
            menu.popup(Form45->DBGrid2->viewport()->mapToGlobal(cell.center()));
            menu.setActiveAction(Form45->DBGrid2->historyAction());
            shots::settle();
            // Taken as it stands: activating the window would close the menu.
            const QRect r = d->frameGeometry();
            QGuiApplication::primaryScreen()
                ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
                .save(shots::folder() + QStringLiteral("/history-01-context-menu.png"));
            menu.close();
            Form45->DBGrid2->historyAction()->trigger();
        } else if (name == QLatin1String("Form11")) {
            d->move(60, 40);
            Form11->Button3->click();
            Form11->Button1->click();
            Form11->Button5->click();
        } else if (name == QLatin1String("Form5")) {
            Form5->list()->locate(QStringLiteral("s_caption"), other);
            Form5->Button2->click();
        } else if (name == QLatin1String("Form24")) {
            Form24->LCB_id_gds_use->setCurrentIndex(0);
            Form24->LCB_id_gds_useCloseUp();
            Form24->Button1->click();
        } else if (name == QLatin1String("FormHistory")) {
            d->move(20, 60);
            shots::shoot(d, QStringLiteral("history-02-work-record"));
        } else if (name == QLatin1String("FormChanges")) {
            d->move(20, 20);
            shots::shoot(d, QStringLiteral("history-03-journal"));
            ChangeJournal->TableBox->setCurrentIndex(ChangeJournal->TableBox->findData("accounts_dep.smena"));
            ChangeJournal->Button1->click();
            shots::shoot(d, QStringLiteral("history-04-journal-work-records"));
        }
        return int(QDialog::Rejected);
    });
    session().start(QStringLiteral("sys"), QStringLiteral("admin"));
    Form1->FormShow();
    Form1->menuItem(QStringLiteral("Табель"))->trigger();
    Form1->menuItem(QStringLiteral("Журнал изменений"))->trigger();
    return 0;
}
