#pragma once
// The screens' fixed statements, kept in a statement file per screen unit
// next to its source (forms/<area>/<unit>.sql) and compiled into the program.
//
// A file is made of sections, each headed by a line "-- name"; a section's
// text is its lines without the blanks around them, joined with one space
// (empty lines and comment lines "-- ..." left out), so a long statement is written
// over several lines and reaches the server as one line.  Values never go into these texts: a statement
// takes them as bound parameters (":id").
#include <QString>
#include <QStringList>

#include <stdexcept>

class QObject;

namespace zdb {

class Query;

// A unit or a section that is not there, or a statement file not written as
// above: a mistake of the program, not of the user or of the database.
class MissingStatement : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The text of the section `name` of the unit's statement file; throws
// MissingStatement when the file or the section is not there.
QString statement(const char *unit, const char *name);

// The names of the unit's statements, in no particular order; throws
// MissingStatement when there is no such file.
QStringList statementNames(const char *unit);

// The statement file of one unit, for the unit's own use:
//     const zdb::StatementFile Statements("Unit51");
//     stock_in = zdb::makeQuery(this, "stock_in", Statements);
class StatementFile {
public:
    explicit constexpr StatementFile(const char *unit) : m_unit(unit) {}
    QString operator()(const char *name) const { return statement(m_unit, name); }
    const char *unit() const { return m_unit; }

private:
    const char *m_unit;
};

// A screen's query named after its statement in the unit's file.
Query *makeQuery(QObject *owner, const char *name, const StatementFile &file);

} // namespace zdb
