#pragma once
// The work record: which worker made how many pieces (and how many defective)
// of which request line, on which date and in how many hours.  The record is
// always booked on the first operation of the line's route that is not yet
// complete.  Saving a new record is one server action: the record, the
// route's and the line's progress, the write-off of material and paint and
// the worker's hour cell.  After that the master may name a brigade that
// shares the record (forms/production/brigade).  Modes (Tag): 1 new,
// 2 change (worker, hours, defects), 3 read-only view.
#include "ui/editor.h"

#include <QDate>

class TBrigade;

class TForm11 : public TEditor {
    Q_OBJECT
public:
    explicit TForm11(QWidget *parent = nullptr);

    int form_mode() const { return Tag; }
    qint64 smena_id = 0;
    qint64 worker_id = 0;
    qint64 prev_worker_id = 0;
    qint64 brigade_person_id = 0;
    qint64 item_id = 0;
    qint64 operation_id = 0;
    qint64 app_doc_id = 0;
    qint64 app_spec_id = 0;
    double qty_need = 0;
    double base_price = 0;
    double unit_price = 0;
    qint64 material_id = 0;
    int color_id = 0;

    // What the journal does before showing the screen.
    void openNew(const QDate &day);
    void openChange(const zdb::Record &record);
    void openView(const zdb::Record &record);

signals:
    // A record was written: the journal behind shows it at once.
    void saved(qint64 smena_id);

public:
    // "Запись" (Button1) and "Выход" (Button2) are the editor's save and cancel.
    void LCB_id_docCloseUp();        // a product chosen
    void LCB_id_doc_itemCloseUp();   // a line chosen
    void Button3Click();             // the worker picker
    void Edit3Exit();                // "Кол-во" left: prices and sum
    void Edit4Change();              // "Брак" changed: the sum of the good pieces
    void Button5Click();             // material used
    void Button7Click();             // brigade "Добавить"
    void Button8Click();             // brigade "Удалить"
    void Button9Click();             // brigade "Сохранить"

    void FormClose() override;

    TDBLookupComboBox *LCB_id_doc;
    TDBLookupComboBox *LCB_id_doc_item;
    QLabel *Label1;         // "Продукция"
    QLineEdit *Edit1;       // "ФИО"
    QPushButton *Button3;   // "..."
    QLabel *DBText1;        // "Операция"
    QLineEdit *Edit3;       // "Кол-во"
    QLineEdit *Edit6;       // "Время"
    QDateEdit *DTimeP;      // "Дата"
    QLineEdit *Edit4;       // "Брак"
    QLineEdit *Edit7;       // "Цена база"
    QLineEdit *Edit8;       // "Цена итог"
    QLineEdit *Edit5;       // "Сумма"
    QLabel *Label10;        // id of the saved record
    QLabel *Label11;        // the request line, in the view
    QPushButton *Button5;   // "Материал"
    QGroupBox *GroupBox2;   // "Бригада"
    TDBGrid *DBGrid2;       // brigade members
    QPushButton *Button7;   // "Добавить"
    QPushButton *Button8;   // "Удалить"
    QPushButton *Button9;   // "Сохранить"

    zdb::Query *app_spec;                 // products with lines in production
    zdb::Query *app_doc_by_gds;           // lines in production of one product (id_ii)
    zdb::Query *tp_operation;             // open operations of a line's route (app_spec_id)
    zdb::Query *fio_smena_gds;            // brigade members (s_id)
    zdb::Query *v_mnf_requisition;        // the record's line (s_id)
    zdb::Query *v_mnf_requisition_item;   // the record's request (s_id)
    zdb::Query *doc_item_caption;         // the server's captions of both (s_id)

protected:
    // "Запись": what was typed, the line and the worker, and for a new record
    // the questions about pieces beyond the line's need.
    bool validate() override;
    // A new record through the server's save, a changed one through its change.
    void write() override;
    // The journal is told; a new record stays open for its brigade.
    bool written() override;

private:
    void fillFromRecord(const zdb::Record &record);
    void bindLookupsTo(bool recordLists);
    double quantity() const;

    TBrigade *m_brigade;
    qint64 m_written = 0;   // the record the last save wrote
    bool m_excess = false;  // the save reserves its extra pieces
};

extern TForm11 *Form11;
