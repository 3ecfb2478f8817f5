#pragma once
// The production journal.  The login's rights decide which of its controls
// can be used; it applies them from the session whenever it is shown.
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

    // The login's session values, read from the session.
    QString session_login() const;
    int session_user_id() const;
    int session_person_id() const;
    int current_smena() const;

    void FormShow() override;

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
