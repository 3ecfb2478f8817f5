#include "ui/numberedit.h"
#include "data/sqltext.h"

#include <QLocale>

#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <QRegularExpression>

#include <algorithm>

namespace {

class NumberFilter : public QObject {
public:
    NumberFilter(QLineEdit *edit, bool dotToComma) : QObject(edit), m_edit(edit), m_dotToComma(dotToComma)
    {
        // Pasted or dropped text: spaces and words around the number ("1 500",
        // "1.5 кг") are dropped; a text whose number would change by dropping
        // (a sign, "1e9", "12a5") is refused and the box stays as it was.
        m_last = edit->text();
        QObject::connect(edit, &QLineEdit::textChanged, this, [this](const QString &text) { m_last = text; });
        QObject::connect(edit, &QLineEdit::textEdited, this, [this](const QString &text) {
            const QString before = m_last;
            qsizetype head = 0;
            while (head < before.size() && head < text.size() && before[head] == text[head])
                ++head;
            qsizetype tail = 0;
            while (tail < before.size() - head && tail < text.size() - head
                   && before[before.size() - 1 - tail] == text[text.size() - 1 - tail])
                ++tail;
            const QString inserted = text.mid(head, text.size() - head - tail);
            QString kept;
            if (!cleaned(inserted, &kept)) {
                m_edit->setText(before);
                m_edit->setCursorPosition(int(qMin(head, before.size())));
                return;
            }
            if (kept != inserted) {
                m_edit->setText(text.left(head) + kept + text.right(tail));
                m_edit->setCursorPosition(int(head + kept.size()));
            }
        });
    }

    // What of an inserted text goes into the box; false when the text cannot
    // be taken without changing the number it shows.
    bool cleaned(const QString &inserted, QString *kept) const
    {
        QString t;
        for (QChar c : inserted)
            if (!c.isSpace())
                t += c;
        if (t.contains(QLatin1Char('-')) || t.contains(QChar(0x2212)))
            return false;
        if (std::none_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); })) {
            // A separator typed on its own, or words without a number.
            kept->clear();
            for (QChar c : t)
                if (allowed(c))
                    *kept += (m_dotToComma && c == QLatin1Char('.')) ? QChar(QLatin1Char(',')) : c;
            return true;
        }
        qsizetype first = 0, last = t.size() - 1;
        // The number runs from its first digit (with a separator just before
        // it: ",5") to its last digit.
        while (first <= last && !t[first].isDigit())
            ++first;
        if (first > 0 && first <= last && allowed(t[first - 1]))
            --first;
        while (last >= first && !t[last].isDigit())
            --last;
        kept->clear();
        for (qsizetype i = first; i <= last; ++i) {
            if (!allowed(t[i]))
                return false;
            *kept += (m_dotToComma && t[i] == QLatin1Char('.')) ? QChar(QLatin1Char(',')) : t[i];
        }
        return true;
    }

    static bool allowed(QChar c) { return c.isDigit() || c == QLatin1Char(',') || c == QLatin1Char('.'); }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(event);
        // Shortcuts (paste, copy, undo...) pass: what they put in the box goes
        // through the same filter as typed text, on textEdited.  Some platforms
        // give Ctrl+V the text "v", which would otherwise be swallowed.
        if (k->matches(QKeySequence::Paste)
            || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        const QString t = k->text();
        if (t.isEmpty() || k->key() == Qt::Key_Backspace || !t[0].isPrint())
            return false;   // editing and navigation keys pass
        if (t.size() != 1 || !allowed(t[0]))
            return true;   // swallowed
        if (m_dotToComma && t[0] == QLatin1Char('.')) {
            m_edit->insert(QStringLiteral(","));
            return true;
        }
        return false;
    }

private:
    QLineEdit *m_edit;
    bool m_dotToComma;
    QString m_last;   // the text before the edit
};

} // namespace

namespace ui {

void makeNumberEdit(QLineEdit *edit, bool dotToComma)
{
    edit->installEventFilter(new NumberFilter(edit, dotToComma));
}

} // namespace ui

QString ui::plainNumber(const QString &text)
{
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]*\\.[0-9]+$"));
    if (!decimal.match(text).hasMatch())
        return text;
    QString t = text;
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t;
}

QString ui::localDecimal(const QString &text)
{
    static const QRegularExpression decimal(QStringLiteral("^-?[0-9]*\\.[0-9]+$"));
    const QString point = QLocale().decimalPoint();
    if (point == QLatin1String(".") || !decimal.match(text).hasMatch())
        return text;
    QString t = text;
    t.replace(QLatin1Char('.'), point);
    return t;
}

QString ui::shownNumber(const QString &text) { return localDecimal(plainNumber(text)); }

QString ui::amountText(const QString &quantity, const QString &price)
{
    if (quantity.trimmed().isEmpty() || price.trimmed().isEmpty())
        return QString();
    try {
        return QLocale().toString(sql::toDouble(quantity, QStringLiteral(".")) * sql::toDouble(price, QStringLiteral(".")),
                                  'f', 2);
    } catch (const sql::BadValue &) {
        return QString();
    }
}
