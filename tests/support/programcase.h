#pragma once
// What every test of the program's screens stands on.  Each case gets a
// database of its own (from the schema's template or the demo plant's), the
// rows its plant makes (the catalogues in tests/support/plant/), the program's
// screens opened on it and the strict answers to its message boxes and modal
// screens (a question nobody expected fails the case).  The case's end reads
// the broken invariants and puts the answers, the screens and the database
// away.
//
// A test object derives from ProgramCase, names the database and the plant in
// its constructor and keeps only what its own cases add: the hooks below run
// for every case in this order: plant, openProgram, opened, (the case),
// ending, the invariants (with Once: before the first case and after the
// last).
#include "tests/support/answers.h"
#include "tests/support/testdb.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class TDataModule6;

class ProgramCase : public QObject {
    Q_OBJECT
public:
    // Rows a case starts on, made before the screens open.
    using Plant = std::function<void(const TestDb &)>;
    enum Opening {
        Screens,    // the database and the screens open before each case
        Database,   // only the database: the case opens the screens itself
        ByCase,     // nothing: the case calls open() with what it needs
        Once,       // the database and the screens for all the cases, in their order
        Module,     // the database and a data module of its own over it, no screens
    };

    // The plant's rows are made by the catalogue's functions in their order.
    explicit ProgramCase(TestDb::Content content = TestDb::Schema, std::initializer_list<Plant> plant = {},
                         Opening opening = Screens)
        : m_content(content), m_plant(plant), m_opening(opening)
    {
    }

    // A step for a modal screen that runs body.
    static Answers::Step drive(std::function<void()> body)
    {
        return [body](QDialog *) { body(); };
    }

protected:
    TestDb *t = nullptr;
    std::unique_ptr<Answers> ans;
    TDataModule6 *dm = nullptr;   // with Module

    // The screens are open over the case's rows (a login, a first screen).
    virtual void opened() {}
    // False for a case that sets rows up by hand past what the program would
    // write: its end does not read the invariants.
    virtual bool checksInvariants() const { return true; }
    // Runs at the case's end before anything is put away.
    virtual void ending() {}

    // The database on the default connection, where the program's actions
    // run, for a case that runs them without the screens.
    void onDefaultConnection() { m_connection.clear(); }

    // A database with the plant's rows, then (unless only the database is
    // asked for) the program's screens over it.
    void open(TestDb::Content content, const Plant &plant = {}, bool screens = true);

    // The texts of the messages shown in the case, in their order.
    QStringList messageTexts() const;
    QString texts(const QString &separator = QStringLiteral(" | ")) const { return messageTexts().join(separator); }
    // One value read over the administrative connection.
    QString q(const QString &sql) const { return t->scalar(sql); }

protected slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

private:
    void makePlant(const TestDb &db) const;

    TestDb::Content m_content;
    std::vector<Plant> m_plant;
    Opening m_opening;
    QString m_connection = QStringLiteral("tdb");
};
