#pragma once
// Header of a purchase request: supplier and responsible employee picked from
// their lists, the delivery date.  A new request starts with the supplier and
// employee of the last use and tomorrow's date.
#include "forms/partyeditor.h"

class TForm61 : public TPartyEditor {
    Q_OBJECT
public:
    explicit TForm61(QWidget *parent = nullptr);

    // Tag: 1 add, 0 change.  The ids keep their values between uses.

    // Opens for a new request, or for the request of this row of the list.
    bool openRequest(bool adding, const zdb::Record &row);

    void FormClose() override;

protected:
    void loaded() override;
    bool validate() override;

private:
    // What the two boxes showed when the screen last closed, and the ids
    // when it was opened last.
    QString m_supplier;
    QString m_person;
    qint64 m_supplierId = 0;
    qint64 m_personId = 0;
};

extern TForm61 *Form61;
