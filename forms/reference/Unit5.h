#pragma once
// The employee list: search over name or position, add, change and delete
// employees; also the person picker of the request, purchase, shipment and
// work-entry screens.
#include "data/screen.h"

class QLabel;
class QLineEdit;
class TDBGrid;

class TForm5 : public TScreen {
    Q_OBJECT
public:
    explicit TForm5(QWidget *parent = nullptr);
    ~TForm5() override;

    // 1 when the last pick for the work-entry screen chose another person
    // than its previous worker, else 0; reset on every activation.
    int picked = 0;

    QLabel *Label1;          // "Поиск:"
    QLineEdit *Edit1;        // search box
    TDBGrid *DBGrid1;        // DataModule6->workers
    QPushButton *Button1;    // "Добавить"
    QPushButton *Button2;    // "Изменить" (default button)
    QPushButton *Button3;    // "Удалить"
    QPushButton *Button4;    // "Выход"

    void FormActivate() override;
    void FormClose() override;
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void DBGrid1DblClick();

    // Picker use.  The caller opens DataModule6->workers, calls
    // prepareForPicking(its form number) and shows the list; "Выбрать" (or a
    // double click) hands the current person to the target registered for
    // that number and closes the list (Accepted when a person was handed over).
    void prepareForPicking(int tag);
    // Opened from the main menu: Tag 0, "Добавить"/"Удалить" shown, "Изменить".
    void prepareForMaintenance();

    // Tags 43, 61, 68: the person's id goes into *person_id (when different)
    // and, while *person_id is not 0, the trimmed name into caption.  The
    // target is dropped when owner is destroyed.
    static void setPickTarget(int tag, QObject *owner, int *person_id, QLineEdit *caption);
    // Tag 11, the work-entry screen: with *prev_worker_id 0 the name goes into
    // caption; a person other than *prev_worker_id goes into *worker_id and
    // *brigade_person_id and sets picked to 1.
    static void setWorkerPickTarget(QObject *owner, int *prev_worker_id, int *worker_id, int *brigade_person_id,
                                    QLineEdit *caption);

private:
    void change();
    void pickPerson();
    void pickWorker();
};

extern TForm5 *Form5;
