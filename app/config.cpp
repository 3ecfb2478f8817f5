/*
 * Decides where the login connects. Command-line parameters decide at once. Otherwise the user's
 * file and then the system file are read, and the first one that names a connection or has a fault
 * decides, so a broken user file also keeps the system file from being read. readFile accepts only
 * a [connection] section with server, database, datasource and tls, and turns any other key or
 * inconsistent combination into a problem text naming the file. When neither file decides, the
 * problem text says for each file whether it is absent or names nothing.
 */
#include "app/config.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace app {

namespace {

// Used while setSystemConfigFile has not been given a path; setting an empty path brings this
// default back.
const char *kSystemFile = "/etc/zelvar/zelvar.conf";
QString g_systemFile;

const QStringList &knownKeys()
{
    static const QStringList keys{QStringLiteral("server"), QStringLiteral("database"), QStringLiteral("datasource"),
                                  QStringLiteral("tls")};
    return keys;
}

// What one file says.
struct FileSays {
    bool names = false;   // a connection (or a fault): the files after it are not read
    zdb::Connection::Source source;
    QString problem;
};

FileSays readFile(const QString &path)
{
    FileSays out;
    const QFileInfo info(path);
    // A missing file is no fault: names stays false, and the next file is read.
    if (!info.exists())
        return out;
    const QString shown = shownPath(path);
    // Every fault also counts as naming, so it ends the search over the files.
    auto fault = [&](const QString &text) {
        out.names = true;
        out.problem = QStringLiteral("Файл %1: %2").arg(shown, text);
        return out;
    };
    if (!info.isFile() || !info.isReadable())
        return fault(QStringLiteral("не читается (нет прав на чтение или это не файл)."));
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return fault(QStringLiteral("не читается как файл настроек (INI)."));

    QMap<QString, QString> values;
    QStringList keys = ini.allKeys();
    // Sorting makes the first fault reported independent of the order QSettings gives the keys.
    keys.sort();
    for (const QString &key : std::as_const(keys)) {
        // QSettings knows only ";" for comments: a line "# key = value" comes
        // back as the key "# key", and is a comment here.
        bool comment = false;
        // Every part of the key is checked, so both "# server" and "connection/# tls" are skipped.
        for (const QString &part : key.split(QLatin1Char('/')))
            comment = comment || part.trimmed().startsWith(QLatin1Char('#'));
        if (comment)
            continue;
        // For "connection/Server" the section is "connection" and the name "Server"; for a key
        // outside any section the slash is -1, so the name is the whole key and the section is
        // empty.
        const qsizetype slash = key.indexOf(QLatin1Char('/'));
        const QString section = slash < 0 ? QString() : key.left(slash);
        const QString name = key.mid(slash + 1);
        if (section.isEmpty())
            return fault(QStringLiteral("ключ «%1» стоит вне раздела [connection].").arg(name));
        // The section is matched case-insensitively and the name is lowered, so "[Connection]"
        // with "SERVER" is accepted.
        if (section.compare(QLatin1String("connection"), Qt::CaseInsensitive) != 0
            || !knownKeys().contains(name.toLower()))
            return fault(QStringLiteral("неизвестный ключ «%1» в разделе [%2]; в разделе [connection] бывают только "
                                        "server, database, datasource и tls.")
                             .arg(name, section));
        // A value with a comma comes back as a list.
        const QVariant v = ini.value(key);
        const QString text = v.typeId() == QMetaType::QStringList ? v.toStringList().join(QLatin1Char(',')) : v.toString();
        // Names that differ only in case land on one entry, and the key read later in sorted order
        // keeps its value.
        values.insert(name.toLower(), text.trimmed());
    }
    const QString server = values.value(QStringLiteral("server")), database = values.value(QStringLiteral("database")),
                  dataSource = values.value(QStringLiteral("datasource")), tls = values.value(QStringLiteral("tls"));
    // A section with no values, or with only blank ones, lets the next file decide; tls alone is a
    // fault.
    if (server.isEmpty() && database.isEmpty() && dataSource.isEmpty()) {
        if (tls.isEmpty())
            return out;   // nothing named: the next file says
        return fault(QStringLiteral("указан только tls; впишите сервер и базу (server, database) или источник данных "
                                    "(datasource) в раздел [connection]."));
    }
    // The checks run in this order: both forms at once, then a missing database, then a missing
    // server; a file with only server gets the missing-database text.
    if (!dataSource.isEmpty() && (!server.isEmpty() || !database.isEmpty()))
        return fault(QStringLiteral("указаны и источник данных (datasource), и сервер с базой (server, database): "
                                    "оставьте что-то одно."));
    if (dataSource.isEmpty() && database.isEmpty())
        return fault(QStringLiteral("указан сервер (server), но не указана база (ключ database в разделе [connection])."));
    if (dataSource.isEmpty() && server.isEmpty())
        return fault(QStringLiteral("указана база (database), но не указан сервер (ключ server в разделе [connection])."));
    // Any case is accepted; only "require" sets requireTls, while "prefer" and an empty value
    // leave it off.
    const QString mode = tls.toLower();
    if (!mode.isEmpty() && mode != QLatin1String("prefer") && mode != QLatin1String("require"))
        return fault(QStringLiteral("неверное значение ключа tls «%1»; допустимы prefer и require.").arg(tls));

    out.names = true;
    // The same shapes as the command line: server and database as two entries, or the data source
    // as one.
    out.source = zdb::Connection::sourceFor(dataSource.isEmpty() ? QStringList{server, database} : QStringList{dataSource});
    out.source.requireTls = mode == QLatin1String("require");
    return out;
}

} // namespace

QString userConfigFile()
{
    // A non-empty ZELVAR_CONFIG replaces the per-user path outright.
    const QString named = qEnvironmentVariable("ZELVAR_CONFIG");
    if (!named.isEmpty())
        return named;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/zelvar/zelvar.conf");
}

QString systemConfigFile() { return g_systemFile.isEmpty() ? QString::fromLatin1(kSystemFile) : g_systemFile; }

void setSystemConfigFile(const QString &path) { g_systemFile = path; }

QString shownPath(const QString &path)
{
    const QString home = QDir::homePath();
    // A home of "/" is skipped, which would otherwise shorten every absolute path; the trailing
    // slash keeps home "/home/u" from matching "/home/u2/x".
    if (home.size() > 1 && path.startsWith(home + QLatin1Char('/')))
        return QLatin1Char('~') + path.mid(home.size());
    return path;
}

ConnectionChoice connectionChoice(const QStringList &commandLine)
{
    ConnectionChoice c;
    // Any non-empty command line decides without reading a file, and no problem text is set here.
    if (!commandLine.isEmpty()) {
        c.origin = ConnectionChoice::CommandLine;
        c.source = zdb::Connection::sourceFor(commandLine);
        return c;
    }
    const QString files[] = {userConfigFile(), systemConfigFile()};
    const ConnectionChoice::Origin origins[] = {ConnectionChoice::UserFile, ConnectionChoice::SystemFile};
    QStringList absent, empty, found;   // found: each file in its order
    for (int i = 0; i < 2; ++i) {
        const FileSays says = readFile(files[i]);
        if (says.names) {
            c.origin = origins[i];
            c.file = files[i];
            c.source = says.source;
            c.problem = says.problem;
            return c;
        }
        // Each file is filed as absent or as naming nothing, in the order user file, then system
        // file.
        const bool exists = QFileInfo::exists(files[i]);
        (exists ? empty : absent) << shownPath(files[i]);
        found << (exists ? QStringLiteral("в файле %1 подключение не указано") : QStringLiteral("нет файла %1"))
                     .arg(shownPath(files[i]));
    }
    // When both files are absent or both name nothing, the two entries become one phrase; a mixed
    // pair stays as two entries joined by a comma.
    if (absent.size() == 2)
        found = QStringList{QStringLiteral("нет файлов %1 и %2").arg(absent[0], absent[1])};
    else if (empty.size() == 2)
        found = QStringList{QStringLiteral("в файлах %1 и %2 подключение не указано").arg(empty[0], empty[1])};
    c.problem = QStringLiteral("Подключение не настроено: нет параметров командной строки, %1. Укажите сервер и базу "
                               "(zelvar СЕРВЕР БАЗА) или впишите их в раздел [connection] одного из этих файлов.")
                    .arg(found.join(QStringLiteral(", ")));
    return c;
}

} // namespace app
