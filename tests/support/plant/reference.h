#pragma once
// The demo plant's catalogue of reference rows: departments, people, companies,
// items, operations and routes.  Each function makes a few rows and returns
// the id they are known by; the other areas' catalogues build on these, and a
// test composes what its case needs.
#include "tests/support/testdb.h"

#include <QString>
#include <QStringList>

namespace plant {

// A value written into a statement as the server reads it.
QString text(const QString &value);
QString num(double value);

// A department of the given kind (0 finished goods, 1 blanks, 2 raw
// material, -1 a shop); id 0: the next of the sequence.
int department(const TestDb &t, int id, const QString &caption, int type);
inline int rawStore(const TestDb &t, int id = 101, const QString &caption = QStringLiteral("Склад сырья"))
{
    return department(t, id, caption, 2);
}
inline int blankStore(const TestDb &t, int id = 102, const QString &caption = QStringLiteral("Склад заготовок"))
{
    return department(t, id, caption, 1);
}
inline int finishedStore(const TestDb &t, int id = 121, const QString &caption = QStringLiteral("Склад ГП"))
{
    return department(t, id, caption, 0);
}
inline int shop(const TestDb &t, int id = 111, const QString &caption = QStringLiteral("Цех"))
{
    return department(t, id, caption, -1);
}

// Sample shops (in their order, ids from the sequence) and then the stores
// "Склад" and "Склад 'Север'".
void sampleDepartments(const TestDb &t, const QStringList &shops);

// The post (1) in a department and the role (1) its people have.
void post(const TestDb &t, int department, const QString &caption = QStringLiteral("Слесарь"),
          const QString &role = QStringLiteral("Рабочий"));
// An employee on that post; no personnel number when code is empty.
int worker(const TestDb &t, int id, const QString &name, int department, const QString &code = QString());
// A person with a personnel number and nothing else.
int person(const TestDb &t, int id, const QString &name, const QString &code);
// Workers 11 Петров, 12 Сидоров, 13 Козлов of a department, personnel
// numbers equal to their ids when numbered.
void crew(const TestDb &t, int department, bool numbered);
// A customer or supplier.
int company(const TestDb &t, int id, const QString &caption, const QString &fullCaption);

struct Item {
    int id = 0;
    QString marka;
    int type = 0;   // 0 material, 1 product, 2 blank, 3 paint
    int nom = 0;
    int msm = 0;
    double massa = 0;
    bool ral = false;   // painted
    double ralCons = 0;
    double cost = 0;
};
int item(const TestDb &t, const Item &i);
// Sheet 201 at 50 a kg.
int sheet(const TestDb &t);
// A paint, by default RAL 3005 (202), at 400 a kg.
int paint(const TestDb &t, int id = 202, const QString &marka = QStringLiteral("RAL 3005"));
// Bracket 203: 2.5 kg, painted with 0.2 kg a piece, cost 900.
int bracket(const TestDb &t);
// Blank 207 (1.2 kg, cost 70) and shelf 208 made of it (painted, 0.1 kg, cost 500).
int blank(const TestDb &t);
int shelf(const TestDb &t);
// The paint a piece of a painted item takes, as its attributes say.
void paintPerPiece(const TestDb &t, int item, double kg);

// Kinds of operations, ids from 1 in the given order.
void operationKinds(const TestDb &t, const QStringList &captions = {QStringLiteral("Гибка"), QStringLiteral("Покраска"),
                                                                   QStringLiteral("Упаковка")});
// A route (process) making an item of a material.
int route(const TestDb &t, int id, const QString &caption, int item, int material);
struct Operation {
    int id = 0;   // 0: the next of the sequence
    int route = 0;
    int kind = 0;
    int state = 0;   // 1 counted by pieces
    int item = 0;
    double price = 0;
    int order = 0;
};
int operation(const TestDb &t, const Operation &o);
// The operations of the bracket's route 301: bending (311, 8.00), painting
// (312, 6.50), packing (313, 1.20); needs the route and the kinds.
void bracketOperations(const TestDb &t);
// The bracket's route 301 of sheet with its operations.
int bracketRoute(const TestDb &t);

} // namespace plant
