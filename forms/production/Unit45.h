#pragma once
// The production journal.  It holds the session values of the login, which
// other screens read from here, and the controls whose use the login's rights
// decide.
#include "data/screen.h"

class QPushButton;
class QRadioButton;
class QCheckBox;
class QDateEdit;
class TDBGrid;

class TForm45 : public TScreen {
    Q_OBJECT
public:
    explicit TForm45(QWidget *parent = nullptr);

    QByteArray session_login;
    QByteArray session_password;
    int session_user_id = 0;
    int session_person_id = 0;
    int current_smena = 1;

    QPushButton *Button1;   // "Добавить"
    QPushButton *Button2;   // "Изменить"
    QPushButton *Button3;   // "Удалить"
    QPushButton *Button5;   // "Принять"
    QPushButton *Button8;   // "Обновить"
    QRadioButton *RadioButton1;
    QRadioButton *RadioButton2;
    QRadioButton *RadioButton3;
    QRadioButton *RadioButton4;
    QCheckBox *CBox1;       // "Выходной"
    QDateEdit *DateT;
    TDBGrid *DBGrid2;
};

extern TForm45 *Form45;
