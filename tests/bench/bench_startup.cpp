// Start-up: from starting the program to its login window on the screen,
// against an empty Qt Widgets program showing one window (bench_startup_empty),
// both started as processes side by side, one after the other, under the
// offscreen platform.  Prints medians, the ratio, and where the program's
// time goes; it is a measurement, not a test.
//
// The program is this binary started again with BENCH_STARTUP_CHILD set: it
// starts as main() does (application, translations, style, every screen in
// its order, the login window shown; nothing is connected before the login)
// and prints the time of each step since main(), then "shown".  Two more
// starts show where the time goes: to main() alone, and to a login's
// connection alone.
#include "app/Unit23.h"
#include "app/application.h"
#include "app/forms.h"
#include "app/styles.h"
#include "data/Unit6.h"
#include "data/connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

// The program as main() starts it, printing each step's time since main():
// "shown" when the login window has been painted, then "ready" when the rest
// of the start (the other screens) is done.  With "main" it stops as soon as
// main() is reached (its libraries loaded), with "connect" it makes only the
// connection a login makes (as the private cluster's sys).
int child(int argc, char *argv[], const QByteArray &mode)
{
    QElapsedTimer t;
    t.start();
    auto step = [&](const char *name) {
        printf("%s %.2f\n", name, t.nsecsElapsed() / 1e6);
        fflush(stdout);
    };
    auto shown = [] {
        fputs("shown\n", stdout);
        fflush(stdout);
    };
    if (mode == "main") {
        shown();
        std::_Exit(0);
    }
    TApplication a(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zelvar"));
    step("application");
    if (mode == "connect") {
        zdb::Connection c(QStringLiteral("bench"));
        c.setConnectionString(TForm23::target(app::parameters(), QStringLiteral("sys"), QStringLiteral("wexbrun"))
                                  .connectionString);
        c.open();
        step("connect");
        shown();
        std::_Exit(0);
    }
    app::loadTranslations();
    step("translations");
    if (!styles::startup())
        return 1;
    step("style");
    app::start([&] {
        step("login");
        shown();
    });
    // Whatever would end the program ends this child at once.
    app::setTerminateHandler([](int code) { std::_Exit(code); });
    QTimer ready;
    QObject::connect(&ready, &QTimer::timeout, [&] {
        if (!app::formsReady())
            return;
        step("ready");
        std::_Exit(0);
    });
    ready.start(0);
    return QApplication::exec();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double nowMs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Starts the program and waits for its "shown": milliseconds from the start,
// and the steps it printed on the way.
double run(const std::string &path, const std::vector<std::string> &args, const std::string &mode,
           std::map<std::string, double> *steps)
{
    int out[2];
    if (pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e)
        if (std::string(*e).rfind("BENCH_STARTUP_CHILD=", 0) != 0)
            env.emplace_back(*e);
    if (!mode.empty())
        env.emplace_back("BENCH_STARTUP_CHILD=" + mode);
    std::vector<char *> envp, argvp;
    for (auto &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> all{path};
    all.insert(all.end(), args.begin(), args.end());
    for (auto &a : all)
        argvp.push_back(a.data());
    argvp.push_back(nullptr);
    pid_t pid = 0;
    const double start = nowMs();
    if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argvp.data(), envp.data()) != 0) {
        close(out[0]);
        close(out[1]);
        return -1;
    }
    close(out[1]);
    // A program that never shows its window (a box waiting for an answer)
    // is stopped after a minute.
    double shown = -1;
    std::string pending;
    char buf[512];
    for (;;) {
        pollfd wait{out[0], POLLIN, 0};
        if (poll(&wait, 1, std::max(1, int(start + 60000 - nowMs()))) <= 0) {
            kill(pid, SIGKILL);
            break;
        }
        const ssize_t got = read(out[0], buf, sizeof buf);
        if (got <= 0)
            break;
        pending.append(buf, size_t(got));
        size_t eol;
        bool done = false;
        while ((eol = pending.find('\n')) != std::string::npos) {
            const std::string line = pending.substr(0, eol);
            pending.erase(0, eol + 1);
            if (line == "shown") {
                shown = nowMs() - start;
                // The program goes on to say when it is ready; the others end here.
                done = !steps;
                if (done)
                    break;
                continue;
            }
            char name[64];
            double ms = 0;
            if (steps && sscanf(line.c_str(), "%63s %lf", name, &ms) == 2)
                (*steps)[name] = ms;
            if (steps && line.rfind("ready ", 0) == 0) {
                done = true;
                break;
            }
        }
        if (done)
            break;
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return shown;
}

} // namespace

int main(int argc, char *argv[])
{
    if (const char *mode = getenv("BENCH_STARTUP_CHILD"))
        return child(argc, argv, QByteArray(mode));
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const int runs = argc > 1 ? atoi(argv[1]) : 9;
    // The login's connection goes where the command line names, as the
    // program's own (run.sh names the data source zelvar_dev).
    std::vector<std::string> args;
    for (int i = 2; i < argc; ++i)
        args.emplace_back(argv[i]);
    const std::string self = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath().toStdString();
    const std::string empty = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteDir()
                                  .filePath(QStringLiteral("bench_startup_empty")).toStdString();

    std::vector<double> tEmpty, tLogin, tProgram, tMain, tConnect;
    std::map<std::string, std::vector<double>> steps;
    for (int i = 0; i < runs; ++i) {
        tEmpty.push_back(run(empty, {}, std::string(), nullptr));
        tLogin.push_back(run(empty, {"login"}, std::string(), nullptr));
        std::map<std::string, double> s;
        tProgram.push_back(run(self, args, "all", &s));
        for (auto &[k, v] : s)
            steps[k].push_back(v);
        tMain.push_back(run(self, args, "main", nullptr));
        std::map<std::string, double> c;
        run(self, args, "connect", &c);
        tConnect.push_back(c["connect"] - c["application"]);
    }
    if (median(tProgram) < 0 || median(tEmpty) < 0) {
        fprintf(stderr, "a program did not show its window\n");
        return 1;
    }
    const double e = median(tEmpty), p = median(tProgram), m = median(tMain);
    QTextStream out(stdout);
    out << "Start-up under the offscreen platform, " << runs << " runs each (medians), from the process start to the "
        << "window shown\n";
    out << QStringLiteral("  an empty Qt Widgets program, one window  %1 ms  (1.00x)\n").arg(e, 7, 'f', 1);
    const double l = median(tLogin);
    out << QStringLiteral("  the same with a login window's widgets   %1 ms  (%2x: their "
                          "fonts and text set up)\n")
               .arg(l, 7, 'f', 1).arg(l / e, 0, 'f', 2);
    out << QStringLiteral("  the program reaching main()              %1 ms  (%2x: its libraries loaded)\n")
               .arg(m, 7, 'f', 1).arg(m / e, 0, 'f', 2);
    out << QStringLiteral("  P3 the program to its login window       %1 ms  (%2x; goal at most 1.5x)\n")
               .arg(p, 7, 'f', 1).arg(p / e, 0, 'f', 2);
    out << QStringLiteral("     against the program with a login window's widgets: %1x\n").arg(p / l, 0, 'f', 2);
    out << "  the program's steps, ms: to main() " << QString::number(m, 'f', 1);
    double before = 0;
    for (const char *k : {"application", "translations", "style", "login"}) {
        const double at = median(steps[k]);
        out << QStringLiteral(", %1 %2").arg(QString::fromLatin1(k)).arg(at - before, 0, 'f', 1);
        before = at;
    }
    const double ready = median(steps["ready"]) - median(steps["login"]);
    out << QStringLiteral("\n  after the window is painted, until it takes input: %1 ms (the other screens);\n  the window takes input %2 ms after the start "
                          "(%3x the empty program)\n")
               .arg(ready, 0, 'f', 1).arg(p + ready, 0, 'f', 1).arg((p + ready) / e, 0, 'f', 2);
    out << QStringLiteral("  a login's connection alone (driver loaded, signed in, session prepared): %1 ms\n")
               .arg(median(tConnect), 0, 'f', 1);
    return 0;
}
