#include "data/statements.h"
#include "data/dataset.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>

#include <map>

namespace zdb {

namespace {

using Sections = QHash<QString, QString>;

// The sections of a statement file: a header line "-- name" starts one, the
// lines after it up to the next header are its text; other lines beginning
// with "--" are comments.
Sections parse(const QString &unit, const QString &text)
{
    static const QRegularExpression header(QStringLiteral("^--\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*$"));
    Sections sections;
    QString current;
    QStringList lines;
    const auto close = [&] {
        if (current.isEmpty())
            return;
        if (sections.contains(current))
            throw MissingStatement(QStringLiteral("statement %1/%2 is given twice").arg(unit, current).toStdString());
        sections.insert(current, lines.join(QLatin1Char(' ')));
        lines.clear();
    };
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        QString line = raw;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (const QRegularExpressionMatch m = header.match(line); m.hasMatch()) {
            close();
            current = m.captured(1);
            continue;
        }
        // The line without the spaces and tabs around it (an editor's trailing
        // blanks do not reach the server).
        const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
        qsizetype from = 0, to = line.size();
        while (from < to && blank(line[from]))
            ++from;
        while (to > from && blank(line[to - 1]))
            --to;
        if (from == to || QStringView(line).mid(from).startsWith(QLatin1String("--")))
            continue;   // an empty line or a comment
        if (current.isEmpty())
            throw MissingStatement(QStringLiteral("statement file %1 has text before its first section").arg(unit).toStdString());
        lines << line.mid(from, to - from);
    }
    close();
    return sections;
}

// A file is read and split once, on its first use, and kept (a map keeps
// its elements in place as it grows).
const Sections &sectionsOf(const char *unit)
{
    static QMutex mutex;
    static std::map<QString, Sections> files;
    const QString name = QString::fromLatin1(unit);
    QMutexLocker lock(&mutex);
    if (auto it = files.find(name); it != files.end())
        return it->second;
    QFile file(QStringLiteral(":/statements/%1.sql").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        throw MissingStatement(QStringLiteral("no statement file %1").arg(name).toStdString());
    return files.emplace(name, parse(name, QString::fromUtf8(file.readAll()))).first->second;
}

} // namespace

QString statement(const char *unit, const char *name)
{
    const Sections &sections = sectionsOf(unit);
    const auto it = sections.constFind(QString::fromLatin1(name));
    if (it == sections.constEnd())
        throw MissingStatement(QStringLiteral("no statement %1/%2").arg(QString::fromLatin1(unit), QString::fromLatin1(name))
                                   .toStdString());
    return *it;
}

QStringList statementNames(const char *unit)
{
    return sectionsOf(unit).keys();
}

Query *makeQuery(QObject *owner, const char *name, const StatementFile &file)
{
    return makeQuery(owner, name, file(name));
}

} // namespace zdb
