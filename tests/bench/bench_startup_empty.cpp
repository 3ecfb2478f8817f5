// The yardsticks of the start-up benchmark: an empty Qt Widgets program that
// shows one window and says so; with the argument "login", the window holds
// what a login window holds (labels, two text boxes, a list, two buttons),
// with no database and nothing else.
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Окно"));
    window.resize(320, 200);
    if (argc > 1 && strcmp(argv[1], "login") == 0) {
        auto *grid = new QGridLayout(&window);
        grid->addWidget(new QLabel(QStringLiteral("Логин"), &window), 0, 0);
        grid->addWidget(new QLineEdit(&window), 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("Пароль"), &window), 1, 0);
        auto *password = new QLineEdit(&window);
        password->setEchoMode(QLineEdit::Password);
        grid->addWidget(password, 1, 1);
        auto *list = new QComboBox(&window);
        list->addItems({QStringLiteral("Windows"), QStringLiteral("Onyx Blue")});
        grid->addWidget(list, 2, 1);
        grid->addWidget(new QPushButton(QStringLiteral("Вход"), &window), 3, 0);
        grid->addWidget(new QPushButton(QStringLiteral("Отмена"), &window), 3, 1);
    }
    window.show();
    QApplication::processEvents();
    fputs("shown\n", stdout);
    fflush(stdout);
    std::_Exit(0);
}
