#pragma once
// Reservation of material and paint for a number of products of one request
// line, from chosen warehouses; taking fewer products than the line still has
// to make splits the line.  Shown by the reservation screen with tag 48.
#include "ui/editor.h"

class TForm72 : public TEditor {
    Q_OBJECT
public:
    explicit TForm72(QWidget *parent = nullptr);

    QLineEdit *Edit1;                 // quantity of products
    TDBLookupComboBox *cb_stock;      // "Склад расхода ТМЦ:"
    TDBLookupComboBox *cb_ral_stock;  // "Склад расхода краски:"
    QLabel *Label5;                   // material needed
    zdb::Query *Stock;                // warehouses with free material (parameter id_ii)
    zdb::Query *ral_stock;            // warehouses holding the paint (parameter id_ii)

    // The list whose current row is the request line (columns id, id_ral,
    // id_gds, cnt_done, massa_1gds, ral_cons); read anew after a reservation.
    zdb::Query *app_spec = nullptr;
    // How the issue ended: reserved, refused (and the user told why), or
    // closed without either.
    enum class Outcome { Reserved, Refused, Cancelled };
    // Issues material for the current line of lines: its warehouse lists, the
    // quantity still to make and its need, and the screen until it closes.
    Outcome issue(zdb::Query *lines);

    void Edit1Exit();

    void FormActivate() override;
    void done(int result) override;

protected:
    void prepare(zdb::Query *lines);
    bool validate() override;
    void write() override;
    // A quantity that is no number keeps the focus in its box: leaving it
    // (but with a click on "Отмена" or "Записать") says what is wrong, once
    // for each text typed, and puts the focus back.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Outcome m_outcome = Outcome::Cancelled;
    void refuse(const QString &text);
    double quantity() const;
    // What is wrong with the typed quantity as a number, empty when nothing.
    QString typedProblem() const;
    QString m_told;   // the text last told about
};

extern TForm72 *Form72;
