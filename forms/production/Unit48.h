#pragma once
// Reservation of material and paint for one request line.  ReserveLine
// decides whether the line's material and paint are in stock: if they are,
// the line goes to the issue screen (72); if not, CreateSupplyRequest makes
// what will bring the missing quantity (a blank-production request, or a
// purchase line for bought material or paint).  Both act on one line fixed
// by its id; the server re-reads it under its lock before writing.
#include "ui/listscreen.h"

class TForm48 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm48(QWidget *parent = nullptr);

    TDBGrid *DBGridEh1;
    QLineEdit *DBEdit1;        // the product of the current row
    QLineEdit *DBEdit2;        // its material
    zdb::Query *lines;         // the shared lines: DataModule6->app_spec
    // One line by id (parameters ii_id1, ii_id2, id_app_spec); the
    // work-record screen opens it for its line before ReserveLine(1).
    zdb::Query *app_spec;
    // The issue screen's success flag for the hand-over.

    // Mode 0 (sales): the current row of the shared lines.  Mode 1 (work
    // record): the row of app_spec, and typedQuantity is the quantity the
    // master typed; what exceeds the quantity still to make is checked
    // against the free stock of what the line's open operation writes off,
    // and nothing is written: the save reserves it with the record, in one
    // action.  Messages are shown here, before that action begins.
    // 1: the caller may go on; 0: it must stop.
    int ReserveLine(int mode, double typedQuantity = 0);
    // Kind 0: blanks or bought material for the current row's line; kind 1:
    // its paint.  0 after a refusal and after a paint request; 1 otherwise.
    int CreateSupplyRequest(int kind);

    void ReserveClick() { ChangeClick(); }

protected:
    void changeRow() override;

signals:
    // A line's reservation changed: the lists that show it read it again.
    void reservationsChanged();

private:
    // The line read anew by id into app_spec; false when it is gone.
    bool fixLine(qint64 id, qint64 product);
    // expected: the screen found the line short of this kind; the user is
    // told when the server finds nothing short any more.
    int supply(qint64 line, int kind, bool expected);
    int handOver();
    void refreshLists();
    void showCurrent();
};

extern TForm48 *Form48;
