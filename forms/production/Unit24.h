#pragma once
// Material used on a saved work record: one material at a time, proposed at
// what the record's output needs by norm less what is booked already, and
// checked against that norm and against what is left of the batch.  The
// server checks both again on the locked record when it books.
#include "ui/screen.h"

class TForm24 : public TScreen {
    Q_OBJECT
public:
    explicit TForm24(QWidget *parent = nullptr);

    qint64 material_id = 0;
    double used_qty = 0;
    double norm_qty = 0;

    // What the work-record screen does before showing it: the record and the
    // quantity of pieces it made.
    void openFor(qint64 smena, double pieces);

    void LCB_id_gds_useCloseUp();   // a material chosen
    void Button1Click();            // "Запись"

    void FormClose() override;

    TDBLookupComboBox *LCB_id_gds_use;   // "ТМЦ"
    QLabel *DBText1;                     // free quantity
    QLabel *DBText2;                     // quantity issued to the line
    QLineEdit *Edit7;                    // "Расход"
    QPushButton *Button1;                // "Запись"
    QPushButton *Button2;                // "Отмена"

    zdb::Query *v_cmn_gds_in;       // materials allowed for the record (id_smena)
    zdb::Query *v_id_cons_use;      // free quantity (id_smena, id_gds)
    zdb::Query *v_id_cons_use1;     // reserved quantity (id_smena, id_gds)
    zdb::Query *operation;          // norm per piece (id_smena, id_gds)
    zdb::Query *sum_smena_gds_use;  // booked so far (id_smena, id_gds_use)

private:
    void readUsed();
    qint64 m_smena = 0;
    double m_pieces = 0;
};

extern TForm24 *Form24;
