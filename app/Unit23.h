#pragma once
// The login window: style choice, login and password, the connection the
// command line or the configuration files name (app/config.h), and the
// rights of the login's group.  Nothing is
// connected before "Вход": the login connects with what was typed, and
// everything after it (the schema, the version gate, the user's row and
// group) runs on that connection, with the user's own rights.
#include "ui/screen.h"

namespace app {
struct ConnectionChoice;
}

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

    // A master access code that stands for a login and password of its own.
    // Only the private demo's build installs one (app/demoaccess.h); the
    // plant's program has none, and then no code is known.
    struct MasterAccess { QString code, login, password; };
    using MasterAccessProvider = MasterAccess (*)();
    static void setMasterAccess(MasterAccessProvider provider);
    // What the installed provider says; empty without one.
    static MasterAccess masterAccess();

    void FormActivate() override;
    void ComboBox1Change();
    void Button1Click();
    void Button2Click();
    void Timer1Timer();

    // Connection string and main-window caption for a login, where the
    // command line or else the configuration files say; exposed for the
    // tests.  where: the top label's text.  problem: nothing to connect to
    // (nothing configured, or a file's fault), and then nothing else is set.
    struct Target { QString connectionString, caption, failure, where, problem; };
    static Target target(const QStringList &params, const QString &login, const QString &password);
    static Target target(const app::ConnectionChoice &choice, const QString &login, const QString &password);

    // The messages that refuse a login that connected or tried to.
    static QString closedLoginMessage(const QString &login);
    static QString noGroupMessage(const QString &login);

private:
    static constexpr QSize kSize{338, 165};
    // The top label: where the login connects, or why it cannot.
    void showWhere(const Target &t);
    // Shows the refusal over the login window and ends the program.
    void refuse(const QString &message, const QString &detail = QString());
    // After the connection: the group, the schema, the user's row and the
    // version gate.  False when the login was refused (the program is ending).
    bool admit(const QString &login);
};

extern TForm23 *Form23;
