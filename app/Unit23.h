#pragma once
// The login window: style choice, login and password, the connection the
// command line asks for, and the rights of the login.
#include "data/screen.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTimer;

class TForm23 : public TScreen {
    Q_OBJECT
public:
    explicit TForm23(QWidget *parent = nullptr);
    ~TForm23() override;

    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    QLineEdit *Edit1;       // login
    QLineEdit *Edit2;       // password
    QComboBox *ComboBox1;   // style
    QPushButton *Button1;   // "Вход"
    QPushButton *Button2;   // "Отмена"
    QTimer *Timer1;         // forced exit after a version-gate failure

    // The four-digit master access code (a build setting).
    static QString masterCode();

    void FormActivate() override;
    void ComboBox1Change();
    void Button1Click();
    void Button2Click();
    void Timer1Timer();

    // Connection string and main-window caption for the command line and a
    // login; exposed for the tests.
    struct Target { QString connectionString, caption, failure; };
    static Target target(const QStringList &params, const QString &login, const QString &password);
};

extern TForm23 *Form23;
