#include "forms/production/Unit45.h"
#include "data/grid.h"
#include "data/session.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>

TForm45 *Form45 = nullptr;

TForm45::TForm45(QWidget *parent) : TScreen(parent)
{
    Form45 = this;
    setObjectName(QStringLiteral("Form45"));
    setWindowTitle(QStringLiteral("Табель"));
    auto *grid = new QGridLayout(this);
    auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    auto radio = [this](const char *name, const QString &caption) {
        auto *r = new QRadioButton(caption, this);
        r->setObjectName(QString::fromLatin1(name));
        return r;
    };
    RadioButton1 = radio("RadioButton1", QStringLiteral("Смена №1"));
    RadioButton2 = radio("RadioButton2", QStringLiteral("Смена №2"));
    RadioButton3 = radio("RadioButton3", QStringLiteral("Смена №3"));
    RadioButton4 = radio("RadioButton4", QStringLiteral("Переработка"));
    RadioButton1->setChecked(true);
    CBox1 = new QCheckBox(QStringLiteral("Выходной"), this);
    CBox1->setObjectName(QStringLiteral("CBox1"));
    DateT = new QDateEdit(QDate::currentDate(), this);
    DateT->setObjectName(QStringLiteral("DateT"));
    DateT->setCalendarPopup(true);
    DateT->setAccessibleName(QStringLiteral("Дата"));
    DBGrid2 = new TDBGrid(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setAccessibleName(QStringLiteral("Работы смены"));
    Button1 = button("Button1", QStringLiteral("Добавить"));
    Button2 = button("Button2", QStringLiteral("Изменить"));
    Button3 = button("Button3", QStringLiteral("Удалить"));
    Button5 = button("Button5", QStringLiteral("Принять"));
    Button8 = button("Button8", QStringLiteral("Обновить"));
    grid->addWidget(DateT, 0, 0);
    grid->addWidget(RadioButton1, 0, 1);
    grid->addWidget(RadioButton2, 0, 2);
    grid->addWidget(RadioButton3, 0, 3);
    grid->addWidget(RadioButton4, 0, 4);
    grid->addWidget(CBox1, 0, 5);
    grid->addWidget(DBGrid2, 1, 0, 1, 6);
    grid->addWidget(Button1, 2, 0);
    grid->addWidget(Button2, 2, 1);
    grid->addWidget(Button3, 2, 2);
    grid->addWidget(Button5, 2, 3);
    grid->addWidget(Button8, 2, 4);
    finishLayout(QSize(800, 500));
}

QString TForm45::session_login() const { return session().login; }
int TForm45::session_user_id() const { return session().user_id; }
int TForm45::session_person_id() const { return session().person_id; }
int TForm45::current_smena() const { return session().current_smena; }

void TForm45::FormShow()
{
    const Rights &r = session().rights;
    Button1->setEnabled(r.journalEdit);
    Button2->setEnabled(r.journalEdit);
    Button3->setEnabled(r.journalEdit);
    Button5->setEnabled(r.acceptWork);
    for (QWidget *w : std::initializer_list<QWidget *>{RadioButton1, RadioButton2, RadioButton3, RadioButton4, CBox1,
                                                        Button8, DBGrid2, DateT})
        w->setEnabled(r.journalControls);
}
