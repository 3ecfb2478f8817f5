#pragma once
// The lines of one production request, grouped per product and colour.
#include "ui/listscreen.h"

class TForm42 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm42(QWidget *parent = nullptr);

    int app_doc_id = 0;

    QGroupBox *GroupBox1;   // "Заявка"
    QLabel *l_id;
    QLabel *l_jp;
    QLabel *l_d_mnf;
    QLabel *l_d_out;
    QLabel *l_person;
    TDBGrid *DBGridEh1;
    QPushButton *Button5;   // "Отгрузить" (hidden)
    QPushButton *Button6;   // "Отгрузить все" (hidden)
    zdb::Query *app_spec;

    // Shows the lines of this request (a row of the request list); a request
    // no longer in preparation is shown read-only.
    void openRequest(const zdb::Record &doc);

    void FormShow() override;

    // The lines of one request as the screen lists them (parameter id_app_doc).
    static QString appSpecSql();

protected:
    void addRow() override;
};

extern TForm42 *Form42;
