#pragma once
// A PostgreSQL cluster of the test's own on another port, made and started by
// the project's own script: a server that is not the private development
// cluster, and one a test may stop and start.  Needs ZELVAR_SOURCE_DIR.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

class Cluster {
public:
    Cluster() : m_port(QString::number(freePort())) {}
    ~Cluster() { db({"stop"}); }
    Cluster(const Cluster &) = delete;
    Cluster &operator=(const Cluster &) = delete;

    QString port() const { return m_port; }
    QString folder() const { return m_dir.path(); }

    // scripts/db.sh on this cluster (start, stop, create NAME [--demo]).
    bool db(const QStringList &args, QString *output = nullptr) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ZELVAR_HOME", m_dir.path());
        env.insert("ZELVAR_PGDATA", m_dir.path() + "/pgdata");
        env.insert("ZELVAR_PGPORT", m_port);
        return run("scripts/db.sh", args, env, QByteArray(), output);
    }
    // scripts/server.sh against this cluster as its administrator, the way a
    // plant's administrator runs it; input goes to its standard input.
    bool server(const QStringList &args, const QByteArray &input = QByteArray(), QString *output = nullptr,
                const QString &schemaDir = QString()) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PGPASSWORD", "wexbrun");
        // Backups the script takes by itself (before an upgrade) go into the cluster's folder.
        if (!env.contains("ZELVAR_BACKUP_DIR"))
            env.insert("ZELVAR_BACKUP_DIR", m_dir.path() + "/backups");
        if (!schemaDir.isEmpty())
            env.insert("ZELVAR_SCHEMA_DIR", schemaDir);
        return run("scripts/server.sh", QStringList{"-h", "127.0.0.1", "-p", m_port, "-U", "sys"} + args, env, input,
                   output);
    }
    // The driver-form connection string of a database here.
    QString connectionString(const QString &database, const QString &login = "sys",
                             const QString &password = "wexbrun") const
    {
        return QStringLiteral("DRIVER={PostgreSQL UNICODE};SERVER=127.0.0.1;PORT=%1;DATABASE=%2;UID=%3;PWD=%4;")
            .arg(m_port, database, login, password);
    }

private:
    // A port below the range the system hands out to outgoing connections
    // (which may take any port of it, and did), free now, chosen by the
    // process id so that tests running side by side start apart.
    static int freePort()
    {
        const int base = 20000 + int(QCoreApplication::applicationPid() % 5000) * 2;
        for (int port = base; port < base + 2000; ++port) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(quint16(port));
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            const bool free = ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
            ::close(fd);
            if (free)
                return port;
        }
        return base;
    }

    static bool run(const QString &script, const QStringList &args, const QProcessEnvironment &env,
                    const QByteArray &input, QString *output)
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start("bash", QStringList{QStringLiteral(ZELVAR_SOURCE_DIR "/") + script} + args);
        p.write(input);
        p.closeWriteChannel();
        p.waitForFinished(600000);
        if (output)
            *output = QString::fromUtf8(p.readAll());
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    QTemporaryDir m_dir;
    QString m_port;
};
