// Screenshots of the organisation directories (lists and their edit dialogs)
// over a fresh copy of the demo database, for a person to look at.  Run under
// a virtual X server:
//   xvfb-run -a -s "-screen 0 1280x800x24" build/tests/zelvar_shots_organisation shots
#include "app/Unit1.h"
#include "app/application.h"
#include "app/forms.h"
#include "data/Unit6.h"
#include "data/connection.h"
#include "data/dataset.h"
#include "forms/reference/Unit14.h"
#include "forms/reference/Unit2.h"
#include "forms/reference/Unit26.h"
#include "forms/reference/Unit27.h"
#include "forms/reference/Unit30.h"
#include "forms/reference/Unit31.h"
#include "forms/reference/Unit32.h"
#include "forms/reference/Unit34.h"
#include "forms/reference/Unit35.h"
#include "forms/reference/Unit5.h"
#include "forms/reference/Unit58.h"
#include "tests/shots/shots_support.h"

#include <QAction>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

int main(int argc, char *argv[])
{
    TApplication a(argc, argv);
    shots::DemoPlant plant(argc, argv);

    // Each list is shot, then its edit dialog in change mode on the third row.
    QString name;
    ui::setModalHandler([&](QDialog *d) {
        d->move(40, 40);
        d->raise();
        d->activateWindow();
        if (d == Form31 || d == Form2 || d == Form27 || d == Form58 || d == Form14) {
            shots::shoot(d, name + QStringLiteral("-edit"));
            return int(QDialog::Rejected);
        }
        shots::shoot(d, name);
        const char *change = d == Form30 || d == Form26 || d == Form34 || d == Form5 || d == Form35 || d == Form32
            ? "Button2" : nullptr;
        if (auto *grid = d->findChild<QWidget *>(QStringLiteral("DBGrid1"))) {
            Q_UNUSED(grid);
            for (zdb::Query *q : {DataModule6->department, DataModule6->workers, DataModule6->staffpos,
                                  DataModule6->role, DataModule6->jur_person})
                if (q->isOpen() && q->recordCount() > 3)
                    q->setRecNo(3);
        }
        if (change)
            d->findChild<QPushButton *>(QString::fromLatin1(change))->click();
        if (auto *search = d->findChild<QLineEdit *>(QStringLiteral("Edit1"))) {
            search->setText(d == Form34 ? QStringLiteral("Склад") : QStringLiteral("С"));
            shots::shoot(d, name + QStringLiteral("-search"));
            search->clear();
        }
        return int(QDialog::Rejected);
    });
    const QStringList items{QStringLiteral("Подразделения"), QStringLiteral("Персонал"), QStringLiteral("Должности"),
                            QStringLiteral("Роли"), QStringLiteral("Контрагенты"), QStringLiteral("Администрарование")};
    int n = 1;
    for (const QString &item : items) {
        name = QStringLiteral("org-%1").arg(n++);
        Form1->menuItem(item)->trigger();
    }
    return 0;
}
