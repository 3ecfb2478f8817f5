// The program's screens over a test database: made for a case, put away
// after it.
#include "tests/support/testdb.h"
#include "app/forms.h"
#include "data/Unit6.h"
#include "data/connection.h"
#include "tests/support/answers.h"

#include <QDebug>

void TestDb::openProgram() const
{
    app::createForms(false);
    DataModule6->ADO_DB->setConnectionString(connectionString());
    DataModule6->ADO_DB->open();
    DataModule6->db_delim = scalar(QStringLiteral("select delim from ver"));
}

bool TestDb::endProgramCase(TestDb *&t, std::unique_ptr<Answers> &answers, bool checkInvariants)
{
    // Whatever the case did, the data must still add up.
    const QStringList broken = t && checkInvariants ? t->violations() : QStringList();
    answers.reset();
    app::destroyForms();
    delete t;
    t = nullptr;
    for (const QString &b : broken)
        qWarning().noquote() << "invariant:" << b;
    return broken.isEmpty();
}
