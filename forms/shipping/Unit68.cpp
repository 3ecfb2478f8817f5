#include "forms/shipping/Unit68.h"
#include "forms/reference/Unit34.h"
#include "forms/reference/Unit5.h"
#include "data/sqltext.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

TForm68 *Form68 = nullptr;

TForm68::TForm68(QWidget *parent) : TEditor(parent)
{
    instance(Form68, "Form68", QStringLiteral("Ведение заявки(68)"));

    EditorField date = textField("DateTimePicker1", QStringLiteral("Дата отгрузки:"), QStringLiteral("date_out"));
    date.kind = FieldKind::Date;

    EditorSpec spec;
    spec.table = QStringLiteral("stk_stocks.stock_out");
    spec.groupTitle = QStringLiteral("Заявка на отгрузку");
    spec.insertTag = 1;
    // The counterparty and the executor are the ids their pickers handed
    // back (columnValues); the boxes only show their names.
    spec.fields = {
        textField("Edit1", QStringLiteral("Контрагент:"), QString()).into(Edit1).optional(),
        textField("Edit2", QStringLiteral("Исполнитель:"), QString()).into(Edit2).optional(),
        date.into(DateTimePicker1),
        textField("Edit3", QStringLiteral("Склад отгр.:"), QString()).into(Edit3).optional(),
    };
    spec.size = QSize(460, 210);
    buildEditor(spec);

    auto dots = [this](const char *name, const QString &accessible, int line) {
        auto *b = new QPushButton(QStringLiteral("..."), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAccessibleName(accessible);
        b->setFixedWidth(28);
        b->setAutoDefault(false);
        static_cast<QGridLayout *>(GroupBox1->layout())->addWidget(b, line, 2);
        return b;
    };
    Button3 = dots("Button3", QStringLiteral("Выбрать контрагента"), 0);
    Button4 = dots("Button4", QStringLiteral("Выбрать исполнителя"), 1);
    Button5 = dots("Button5", QStringLiteral("Выбрать склад отгрузки"), 3);
    // The warehouse is chosen for each line, not for the document.
    Button5->setEnabled(false);
    for (QLineEdit *e : {Edit1, Edit2, Edit3})
        e->setReadOnly(true);
    for (QLineEdit *e : {Edit1, Edit2})
        e->installEventFilter(this);   // a click on the box opens its picker

    on(Button3, &QPushButton::clicked, [this] { Button3Click(); });
    on(Button4, &QPushButton::clicked, [this] { Button4Click(); });
}

bool TForm68::openNew() { return openInsert(); }

void TForm68::loaded()
{
    person_id = 0;
    jur_person_id = 0;
    DateTimePicker1->setDate(QDate::currentDate());
}

void TForm68::Button3Click()
{
    if (const auto jp = Form34->pick(68)) {
        jur_person_id = int(jp->id());
        Edit1->setText(jp->asString(QStringLiteral("s_full_caption")).trimmed());
    }
}

void TForm68::Button4Click()
{
    if (const auto person = Form5->pick(68)) {
        person_id = int(person->id());
        Edit2->setText(person->asString(QStringLiteral("s_caption")).trimmed());
    }
}

bool TForm68::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && (watched == Edit1 || watched == Edit2)) {
        guard([&] {
            if (watched == Edit1)
                Button3Click();
            else
                Button4Click();
        });
        return true;
    }
    return TEditor::eventFilter(watched, event);
}

bool TForm68::validate()
{
    if (person_id == 0 || jur_person_id == 0 || Edit1->text().trimmed().isEmpty()
        || Edit2->text().trimmed().isEmpty()) {
        ui::error(this, QStringLiteral("Все поля должны быть заполнены!"));
        return false;
    }
    return true;
}

// id_person, id_jur_pers, id_accomp_doc and date_out, in that order.
void TForm68::columnValues(QVector<QPair<QString, QString>> &values)
{
    values.push_back({QStringLiteral("id_person"), sql::integer(person_id)});
    values.push_back({QStringLiteral("id_jur_pers"), sql::integer(jur_person_id)});
    values.push_back({QStringLiteral("id_accomp_doc"), sql::integer(0)});
    TEditor::columnValues(values);
}
