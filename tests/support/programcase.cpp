/*
 * Sets up and tears down each case according to the opening chosen in the constructor. With Once,
 * Qt Test's per-object slots do this work; with every other opening, the per-case slots do it.
 * Every end runs ending() before endProgramCase reads the invariants and drops the answers, the
 * screens and the database.
 */
#include "tests/support/programcase.h"
#include "data/Unit6.h"
#include "data/connection.h"

#include <QStringList>
#include <QtTest>

void ProgramCase::open(TestDb::Content content, const Plant &plant, bool screens)
{
    t = new TestDb(content, m_connection);
    if (plant)
        plant(*t);
    // With Module, the case gets a data module of its own over the test database, with "." as its
    // delimiter, and no screens are made.
    if (m_opening == Module) {
        dm = new TDataModule6(nullptr, false);
        dm->ADO_DB->setConnectionString(t->connectionString());
        dm->ADO_DB->open();
        dm->db_delim = QStringLiteral(".");
        opened();
        return;
    }
    if (!screens)
        return;
    t->openProgram();
    opened();
}

void ProgramCase::initTestCase()
{
    if (m_opening != Once)
        return;
    ans = std::make_unique<Answers>();
    open(m_content, [this](const TestDb &db) { makePlant(db); });
}

void ProgramCase::cleanupTestCase()
{
    if (m_opening != Once)
        return;
    ending();
    QVERIFY(TestDb::endProgramCase(t, ans, checksInvariants()));
}

void ProgramCase::init()
{
    if (m_opening == Once)
        return;
    ans = std::make_unique<Answers>();
    // With ByCase the case calls open() itself; with Database the database is opened without
    // screens.
    if (m_opening != ByCase)
        open(m_content, [this](const TestDb &db) { makePlant(db); }, m_opening == Screens);
}

void ProgramCase::cleanup()
{
    if (m_opening == Once)
        return;
    ending();
    delete dm;
    dm = nullptr;
    QVERIFY(TestDb::endProgramCase(t, ans, checksInvariants()));
}

void ProgramCase::makePlant(const TestDb &db) const
{
    for (const Plant &rows : m_plant)
        rows(db);
}

QStringList ProgramCase::messageTexts() const
{
    QStringList out;
    for (const ui::MessageCall &m : ans->messages)
        out << m.text;
    return out;
}
