// Screenshots of editors refusing what was typed, with the message that names
// the field, on a fresh demo database: run under a virtual X server, e.g.
//   QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" build/tests/zelvar_shots_hostile shots
#include "app/Unit1.h"
#include "app/application.h"
#include "app/forms.h"
#include "ui/grid.h"
#include "forms/reference/Unit2.h"
#include "forms/reference/Unit3.h"
#include "forms/reference/Unit5.h"
#include "forms/reference/Unit7.h"
#include "tests/shots/shots_support.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

// Steps through the combo's entries and stops at the first whose key is valid and above zero. If
// no entry qualifies, the combo is left on its last entry; an empty combo is left untouched.
void chooseFirst(TDBLookupComboBox *c)
{
    for (int i = 0; i < c->count(); ++i) {
        c->setCurrentIndex(i);
        if (c->keyValue().isValid() && c->keyValue().toLongLong() > 0)
            return;
    }
}

// While the error box is up: the editor and the box together, then the box closed.
void shootMessageOver(QWidget *editor, const QString &name)
{
    // The timer is armed before the editor's Button1 is clicked, because the click blocks while
    // the error box runs its own modal loop; 700 ms later the box is up. If the active modal
    // widget is not a QMessageBox, nothing is shot.
    QTimer::singleShot(700, [editor, name] {
        QWidget *box = QApplication::activeModalWidget();
        if (!qobject_cast<QMessageBox *>(box))
            return;
        // The box is pulled over the editor's lower edge so the united rectangle below stays
        // compact.
        box->move(editor->x() + 40, editor->frameGeometry().bottom() - 40);
        shots::settle();
        // The area grabbed is the union of the editor's and the box's frames, widened by 10 px on
        // every side, taken from the whole screen (window 0).
        const QRect r = editor->frameGeometry().united(box->frameGeometry()).adjusted(-10, -10, 10, 10);
        const QPixmap p = QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height());
        const QString file = shots::folder() + QLatin1Char('/') + name + QStringLiteral(".png");
        p.save(file);
        qInfo("%s", qPrintable(file));
        // Accepting the box ends its loop, so the Button1 click that raised it returns.
        static_cast<QMessageBox *>(box)->accept();
    });
}

} // namespace

int main(int argc, char *argv[])
{
    TApplication a(argc, argv);
    shots::DemoPlant plant(argc, argv);

    // Each modal dialog lands here by objectName; the editors are filled with values they should
    // refuse, then saved with Button1.
    ui::setModalHandler([](QDialog *d) {
        const QString name = d->objectName();
        d->move(30, 30);
        if (name == QLatin1String("Form3")) {
            // The list itself is only passed through: its Button1 is clicked and nothing of it is
            // shot.
            Form3->Button1->click();
        } else if (name == QLatin1String("Form7")) {
            Form7->Edit1->setText(QStringLiteral("Уголок 50х50 'Север'"));
            chooseFirst(Form7->cb_msm);
            chooseFirst(Form7->cb_operation_state);
            Form7->Edit6->setText(QStringLiteral("1e9"));
            shootMessageOver(d, QStringLiteral("hostile-01-item-number"));
            Form7->Button1->click();
        } else if (name == QLatin1String("Form5")) {
            Form5->Button1->click();
        } else if (name == QLatin1String("Form2")) {
            // Each piece is 16 characters, so the loop stops at 16 pieces, a surname of 256
            // characters.
            QString surname;
            while (surname.size() < 250)
                surname += QStringLiteral("Длинная-фамилия-");
            Form2->Edit1->setText(surname);
            Form2->Edit2->setText(QStringLiteral("Ёжик"));
            Form2->Edit3->setText(QStringLiteral("О'Нил"));
            chooseFirst(Form2->LCB_staffpos);
            chooseFirst(Form2->LCB_department);
            chooseFirst(Form2->LCB_roles);
            shootMessageOver(d, QStringLiteral("hostile-02-person-name-too-long"));
            Form2->Button1->click();
        }
        // Every dialog is reported as rejected once handled.
        return int(QDialog::Rejected);
    });
    Form1->menuItem(QStringLiteral("ТМЦ"))->trigger();
    Form1->menuItem(QStringLiteral("Персонал"))->trigger();
    return 0;
}
