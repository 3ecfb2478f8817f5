#pragma once
// Decimals as the program's grids, labels and boxes show them on this
// workstation: with a full stop under a language that writes one, "0,15"
// under Russian.  Expectations of shown text are written with a full stop
// and go through shown(); values read from the database stay as they are.
#include "ui/numberedit.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Every decimal of text ("0.15", "Болт | 10.00 | -60.00") as the program
// writes it (ui::localDecimal); dates and other words are left alone.
inline QString shown(const QString &text)
{
    static const QRegularExpression decimal(QStringLiteral("(?<![\\w.,])-?[0-9]*\\.[0-9]+(?![\\w.,])"));
    QString out;
    qsizetype at = 0;
    for (auto it = decimal.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(at, m.capturedStart() - at) + ui::localDecimal(m.captured());
        at = m.capturedEnd();
    }
    return out + text.mid(at);
}

inline QStringList shown(const QStringList &texts)
{
    QStringList out;
    for (const QString &text : texts)
        out << shown(text);
    return out;
}
