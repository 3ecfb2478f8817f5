#pragma once
// Request lines ready to ship: made, received into the finished-goods store
// and not yet all placed on shipment documents.  Opened from a document's
// lines (Tag 1) it lists the lines of the document's counterparty, first
// those of the document's executor ("Все" shows every executor's), and
// "Выбрать" places a quantity of the current one on the document; from the
// menu (Tag 0) it only shows them all.
#include "ui/listscreen.h"

class TForm70 : public TListScreen {
    Q_OBJECT
public:
    explicit TForm70(QWidget *parent = nullptr);

    QCheckBox *CheckBox1;    // "Все"
    TDBGrid *DBGridEh1;      // app_spec
    zdb::Query *app_spec;

    // From a document's lines: the counterparty's lines (the executor's
    // while "Все" is not ticked), "Выбрать" places one on the document.
    void chooseFor(qint64 documentId, int personId, int jurPersonId);
    // From the menu: every line, read only.
    void showAll();

    void CheckBox1Click();

signals:
    // A line was placed on the document: its lines read again.
    void placed();

public:

    // What "Выбрать" says on a line with nothing left to place.
    static const QString NothingLeft;

protected:
    // "Выбрать" and a double click.
    void changeRow() override;

private:
    // Shows the lines: mode 1 chooses for a document, 0 only shows them.
    void showLines(int mode, const QString &executorFilter);
    qint64 m_document = 0;   // the shipment document lines are placed on
    QString m_all;      // every line the list may offer ("Все" ticked)
    QString m_filter;   // the executor's lines of those, applied while "Все" is not ticked
};

extern TForm70 *Form70;
