#pragma once
// Errors of the database layer.  A server error a user can cause (a text too
// long, a duplicate, a row still in use, a row locked by someone else...) is
// turned into a short Russian message here, in one place; the server's own
// text stays available as the detail for whoever needs to look closer.
#include <QString>
#include <stdexcept>

namespace zdb {

enum class ErrorKind {
    Other,             // the server's text is the message
    ConnectionLost,    // the server went away; the next action connects again
    TransactionLost,   // the connection went away in the middle of an action
    TooLong,           // 22001
    NumericOverflow,   // 22003
    InUse,             // 23503 on delete or key change: other rows refer to it
    MissingReference,  // 23503 on insert: the row referred to is gone
    NotNull,           // 23502
    Duplicate,         // 23505
    LockTimeout,       // 55P03, 40P01
    RowGone,           // an update or delete of the client found no row
};

class DbError : public std::runtime_error {
public:
    // A message of the client's own, shown as it stands.
    explicit DbError(const QString &message);
    DbError(ErrorKind kind, const QString &message, const QString &detail, const QString &sqlState = QString());

    // From a server's (or the driver's) diagnostic: its SQLSTATE and text.
    static DbError fromServer(const QString &sqlState, const QString &serverText);
    // An update or delete of a row that another user changed or deleted.
    static DbError rowGone();

    // The text shown to the user.
    QString message() const { return m_message; }
    // The server's own text (empty for the client's own errors).
    QString detail() const { return m_detail; }
    QString sqlState() const { return m_state; }
    ErrorKind kind() const { return m_kind; }
    bool connectionLost() const { return m_kind == ErrorKind::ConnectionLost; }

    // SQLSTATEs and texts by which the connection itself is gone.
    static bool isConnectionLoss(const QString &sqlState, const QString &serverText);

private:
    ErrorKind m_kind = ErrorKind::Other;
    QString m_message;
    QString m_detail;
    QString m_state;
};

} // namespace zdb
