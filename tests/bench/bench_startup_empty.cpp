// The yardstick of the start-up benchmark: an empty Qt Widgets program that
// shows one window and says so.
#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Окно"));
    window.resize(320, 200);
    window.show();
    QApplication::processEvents();
    fputs("shown\n", stdout);
    fflush(stdout);
    std::_Exit(0);
}
