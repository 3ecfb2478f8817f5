#include "data/numberedit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <QRegularExpression>

namespace {

class NumberFilter : public QObject {
public:
    NumberFilter(QLineEdit *edit, bool dotToComma) : QObject(edit), m_edit(edit), m_dotToComma(dotToComma)
    {
        // Pasted or dropped text: keep only what could have been typed.
        QObject::connect(edit, &QLineEdit::textEdited, this, [this](const QString &text) {
            QString clean;
            for (QChar c : text)
                if (allowed(c))
                    clean += (m_dotToComma && c == QLatin1Char('.')) ? QChar(QLatin1Char(',')) : c;
            if (clean != text) {
                const int pos = m_edit->cursorPosition() - int(text.size() - clean.size());
                m_edit->setText(clean);
                m_edit->setCursorPosition(qMax(0, pos));
            }
        });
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
