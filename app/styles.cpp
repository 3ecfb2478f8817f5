/*
 * Keeps the program's visual look: a fixed table of named colour sets, plus "Windows", each
 * applied as the Fusion style with its own palette. The chosen name is the first line of a small
 * text file in the user's data folder. startup reads it and applies it. When the file cannot be
 * opened or its first line is empty, "Windows" is written there and used. A failed write throws
 * std::runtime_error, which startup turns into an error message and a false result; an unknown
 * name is only reported, and startup still returns true.
 */
#include "app/styles.h"
#include "ui/screen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPalette>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleFactory>
#include <QTextStream>

#include <stdexcept>

namespace styles {

namespace {

// Each colour is 0xRRGGBB given to QColor, which treats it as fully opaque.
struct Look {
    const char *name;
    QRgb window, base, text, button, highlight, highlightedText;
};

// Colours of each look: window background, list background, text, buttons,
// selection and selected text.
const Look kLooks[] = {
    {"Amakrits", 0x2b2b2b, 0x1f1f1f, 0xe8e8e8, 0x3a3a3a, 0xc0392b, 0xffffff},
    {"Amethyst Kamri", 0xe9e3f0, 0xf7f4fa, 0x2b1f3a, 0xd8cce6, 0x7d4fa8, 0xffffff},
    {"Aqua Graphite", 0x3c4147, 0x2e3237, 0xe6e9ec, 0x4a5058, 0x1e90c8, 0xffffff},
    {"Aqua Light Slate", 0xdfe6ec, 0xf4f7f9, 0x1e2a33, 0xcdd8e0, 0x2a8bbf, 0xffffff},
    {"Auric", 0x2f2a1e, 0x231f16, 0xf0e6c8, 0x433b2a, 0xd4a017, 0x1b1b1b},
    {"Carbon", 0x262626, 0x1a1a1a, 0xdcdcdc, 0x333333, 0x3d7ab8, 0xffffff},
    {"Charcoal Dark Slate", 0x33383d, 0x272b2f, 0xd9dde1, 0x40464c, 0x5c7c99, 0xffffff},
    {"Cobalt XEMedia", 0x1f2a3a, 0x17202c, 0xdfe8f5, 0x2a3a50, 0x2f6fd6, 0xffffff},
    {"Cyan Dusk", 0x23363b, 0x1b2a2e, 0xd8f0f2, 0x2e464c, 0x17a2b8, 0xffffff},
    {"Cyan Night", 0x14262b, 0x0e1c20, 0xc8eef3, 0x1f363c, 0x00bcd4, 0x0b1a1d},
    {"Emerald Light Slate", 0xdde8e2, 0xf3f8f5, 0x1d2b23, 0xc9dbd1, 0x2e9e62, 0xffffff},
    {"Glossy", 0x303030, 0x202020, 0xf0f0f0, 0x484848, 0x5a9bd5, 0xffffff},
    {"Glow", 0x1e1e24, 0x15151a, 0xe6e6f0, 0x2b2b34, 0x4fc3f7, 0x101014},
    {"Golden Graphite", 0x3a3a3a, 0x2c2c2c, 0xf2e6c2, 0x4a4a4a, 0xc9a227, 0x1c1c1c},
    {"Iceberg Classico", 0xe3edf4, 0xf8fbfd, 0x1c2a36, 0xd0e0ec, 0x3f87c4, 0xffffff},
    {"Lavender Classico", 0xe7e4f0, 0xf7f6fb, 0x27233a, 0xd6d1e6, 0x7b68ae, 0xffffff},
    {"Light", 0xf3f3f3, 0xffffff, 0x1a1a1a, 0xe6e6e6, 0x3078c6, 0xffffff},
    {"Luna", 0xece9d8, 0xffffff, 0x000000, 0xdcd8c4, 0x316ac5, 0xffffff},
    {"Metropolis UI Black", 0x1d1d1d, 0x111111, 0xf5f5f5, 0x2d2d2d, 0x00a2ed, 0xffffff},
    {"Metropolis UI Blue", 0x1b4f8a, 0x163f6e, 0xf5f9ff, 0x2661a3, 0xf0a30a, 0x111111},
    {"Metropolis UI Dark", 0x2b2b2b, 0x202020, 0xf0f0f0, 0x3b3b3b, 0x8cbf26, 0x111111},
    {"Metropolis UI Green", 0x2f6b3a, 0x25562e, 0xf2fbf3, 0x3a7f47, 0xe3c800, 0x111111},
    {"Obsidian", 0x1c2127, 0x14181c, 0xd5dbe1, 0x28303a, 0x4f8fba, 0xffffff},
    {"Onyx Blue", 0x262c35, 0x1d222a, 0xdde6f0, 0x323a46, 0x3a84d6, 0xffffff},
    {"Ruby Graphite", 0x3a3536, 0x2c2829, 0xf1e3e5, 0x4a4345, 0xb8323f, 0xffffff},
    {"Sapphire Kamri", 0xdde4f1, 0xf5f7fb, 0x1a2440, 0xc8d3e8, 0x2c4fa3, 0xffffff},
    {"Silver", 0xe1e1e1, 0xf7f7f7, 0x202020, 0xcfcfcf, 0x6b7b8c, 0xffffff},
    {"Sky", 0xdcecf8, 0xf5fafe, 0x14304a, 0xc5def2, 0x2f8ee0, 0xffffff},
    {"Slate Classico", 0xd9dde2, 0xf1f3f5, 0x20262d, 0xc5ccd4, 0x56708c, 0xffffff},
    {"Smokey Quartz Kamri", 0xe4ddd6, 0xf6f3f0, 0x2e2620, 0xd3c9bf, 0x8c6a4f, 0xffffff},
    {"Tablet Dark", 0x202326, 0x17191b, 0xe2e5e8, 0x2d3135, 0x0f7dc2, 0xffffff},
    {"Tablet Light", 0xf6f7f8, 0xffffff, 0x1e1f20, 0xe9ebed, 0x0f7dc2, 0xffffff},
    {"Turquoise Gray", 0x4a5157, 0x3c4247, 0xe9f2f2, 0x5a6268, 0x1abc9c, 0x102020},
    {"Windows10", 0xf0f0f0, 0xffffff, 0x000000, 0xe1e1e1, 0x0078d7, 0xffffff},
    {"Windows10 Blue", 0x2b579a, 0x224677, 0xffffff, 0x3767ad, 0xffc83d, 0x111111},
    {"Windows10 Dark", 0x2b2b2b, 0x1f1f1f, 0xffffff, 0x3c3c3c, 0x0078d7, 0xffffff},
    {"Windows10 Green", 0x2d6b3c, 0x23552f, 0xffffff, 0x37804a, 0xa4d65e, 0x111111},
    {"Windows10 Purple", 0x5c2d91, 0x4a2475, 0xffffff, 0x6a3aa3, 0xf2c12e, 0x111111},
    {"Windows10 SlateGray", 0x4c5a67, 0x3d4953, 0xf4f7f9, 0x5a6a78, 0x8fb3d9, 0x111111},
};

// Only a successful apply changes this, so a failed one leaves the previous name.
QString g_active = QStringLiteral("Windows");

// Derived shades depend on lightness (0–255) above 128: light colours are darkened, dark ones
// lightened. For example, Light's base 0xffffff has lightness 255, so its alternate rows get
// darker(104), about 245 per channel, while Carbon's base 0x1a1a1a gets lighter(115).
QPalette paletteOf(const Look &l)
{
    QPalette p;
    const QColor window(l.window), base(l.base), text(l.text), button(l.button);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, base.lightness() > 128 ? base.darker(104) : base.lighter(115));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(l.highlight));
    p.setColor(QPalette::HighlightedText, QColor(l.highlightedText));
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, text.lightness() > 128 ? text.darker(160) : text.lighter(250));
    p.setColor(QPalette::Link, QColor(l.highlight));
    // Disabled text in all three roles is shaded from the window colour, not the text colour.
    // Windows10's window 0xf0f0f0 is light, so it gets darker(160): 240/1.6 gives a grey of 150.
    const QColor disabled = window.lightness() > 128 ? window.darker(160) : window.lighter(180);
    p.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
    p.setColor(QPalette::Disabled, QPalette::Text, disabled);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
    return p;
}

} // namespace

// "Windows" comes first, then the table in its own order.
QStringList names()
{
    QStringList out{QStringLiteral("Windows")};
    for (const Look &l : kLooks)
        out << QString::fromLatin1(l.name);
    return out;
}

// Rebuilds the whole list on every call; the match is exact and case-sensitive.
bool exists(const QString &name) { return names().contains(name); }

QString active() { return g_active; }

bool apply(const QString &name)
{
    // "Windows" is checked before the table and takes Fusion's own standard palette instead of a
    // built one.
    if (name == QLatin1String("Windows")) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(QApplication::style()->standardPalette());
        g_active = name;
        return true;
    }
    for (const Look &l : kLooks) {
        if (name == QLatin1String(l.name)) {
            QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
            QApplication::setPalette(paletteOf(l));
            g_active = name;
            return true;
        }
    }
    // An unknown name changes neither the style, the palette nor the active name.
    return false;
}

QString stylePath()
{
    // Directly in the user's application-data folder (XDG_DATA_HOME), not in
    // a folder of the program's own.
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString path = dir + QStringLiteral("/t_style.txt");
    // Earlier builds kept it in the program's own folder under it: the user's
    // choice moves along once.
    const QString earlier = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/t_style.txt");
    // Moves the file only when the two locations differ, the new file is absent and the old one
    // exists. An existing new file is never overwritten, and the move runs at most once. A failed
    // rename is ignored and the new path is still returned.
    if (earlier != path && !QFile::exists(path) && QFile::exists(earlier)) {
        QDir().mkpath(dir);
        QFile::rename(earlier, path);
    }
    return path;
}

void saveStyleName(const QString &name)
{
    const QString path = stylePath();
    // Creates the folder when needed, then replaces the whole file with the name and one newline.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw std::runtime_error(QStringLiteral("Не удалось записать файл %1: %2").arg(path, f.errorString()).toStdString());
    f.write(name.toUtf8());
    f.write("\n");
}

QString loadStyleName()
{
    QFile f(stylePath());
    // Any failure to open, a missing file included, writes the default and returns it. If that
    // write fails, the exception leaves this function.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        saveStyleName(QStringLiteral("Windows"));
        return QStringLiteral("Windows");
    }
    QTextStream in(&f);
    const QString first = in.readLine();
    f.close();
    // An empty file also gives an empty first line. The file is read again and split on newlines,
    // so the text "\nFoo\n" becomes the lines "", "Foo" and "" and is written back as
    // "Windows\nFoo\n".
    if (first.isEmpty()) {
        // Only the first line is repaired; the lines after it stay.
        QFile rw(stylePath());
        QStringList lines;
        if (rw.open(QIODevice::ReadOnly | QIODevice::Text)) {
            lines = QString::fromUtf8(rw.readAll()).split(QLatin1Char('\n'));
            rw.close();
        }
        // Guards the assignment below when the second read fails.
        if (lines.isEmpty())
            lines << QString();
        lines[0] = QStringLiteral("Windows");
        if (!rw.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            throw std::runtime_error(QStringLiteral("Не удалось записать файл %1: %2").arg(stylePath(), rw.errorString()).toStdString());
        rw.write(lines.join(QLatin1Char('\n')).toUtf8());
        return QStringLiteral("Windows");
    }
    // Returned as read, minus only the line ending: it is not trimmed or checked against names
    // here, since apply in startup does the checking.
    return first;
}

bool startup()
{
    QString name;
    try {
        name = loadStyleName();
    } catch (const std::exception &e) {
        ui::error(nullptr, QString::fromUtf8(e.what()));
        return false;
    }
    // An unknown name is only reported: apply changed nothing, so the current style stays and
    // start-up goes on.
    if (!apply(name))
        ui::error(nullptr, QStringLiteral("Стиль \"%1\" не найден").arg(name));
    return true;
}

} // namespace styles
