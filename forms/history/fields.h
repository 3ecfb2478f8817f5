#pragma once
// What the history of changes shows of the plant's tables: each table's name
// as the users call it, each column's caption, and how a value is shown
// (names for the ids of persons, items, warehouses..., captions for status
// codes, dates and numbers as the screens write them).
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

namespace history {

// How a column's value reads.
enum class Shown {
    Plain, Number, Date, DateTime, Bool, Flag,
    // ids shown as the name of what they stand for
    Person, Item, Department, JurPerson, Operation, OperationType, OperationState, ProcTech, Msm, Nomenclature,
    ItemType, Staffpos, Role, NomClass, TimeWorkKind, Request,
    // where a receipt came from: a supplier into a raw-material warehouse, a
    // workshop (a department) into a finished-goods or blanks one
    Source,
    // status codes shown as their captions
    LineState, HeaderState, ShipmentState, PurchaseState, PurchaseLineState,
};

struct Field {
    QString caption;        // the column's own name when the history knows none
    Shown shown = Shown::Plain;
    bool technical = false; // not listed for a record added or deleted
};

struct Table {
    QString name;           // schema.table
    QString caption;        // "Запись о работе"
};

// The tables whose changes the server keeps (db/rules/95_history.sql), in
// the order the journal offers them.
const QVector<Table> &tables();
// The table's caption; its own name when it is none of them.
QString tableCaption(const QString &table);

// A column of a table.
Field field(const QString &table, const QString &column);
// The columns of a table in the order they are listed.
QStringList columnOrder(const QString &table);

// "Добавлена", "Изменена", "Удалена", "Очищена" for I, U, D, T.
QString opCaption(const QString &op);

// The names of the records the values of some history rows refer to, read
// in one statement per kind of record, and the people behind the logins.
class Names {
public:
    void want(Shown kind, const QJsonValue &value);
    void wantLogin(const QString &login);
    // What the values of a record's change need besides their own names
    // (the warehouse a receipt went to, which says where it came from).
    void wantRecord(const QString &table, qint64 id, const QJsonObject &values);
    // Reads what was asked for since the last read; a database error comes out as zdb::DbError.
    void read();
    QString name(Shown kind, qint64 id) const;
    // "Иванова Мария Петровна (ivanova)", or the login alone.
    QString who(const QString &login) const;
    // The warehouse receipt id went to, as it is now (0 when it is gone).
    qint64 receiptWarehouse(qint64 id) const { return m_receipts.value(id); }
    // The kind of a department as stk_stocks reads it (-1 when unknown).
    int departmentType(qint64 id) const { return m_departmentTypes.value(id, -1); }

private:
    QHash<int, QSet<qint64>> m_wanted;
    QHash<int, QHash<qint64, QString>> m_names;
    QSet<qint64> m_wantedReceipts;
    QHash<qint64, qint64> m_receipts;
    QHash<qint64, int> m_departmentTypes;
    QSet<QString> m_wantedLogins;
    QHash<QString, QString> m_logins;
};

// The record a value belongs to: its table, id and the values of its change.
struct Record {
    QString table;
    qint64 id = 0;
    QJsonObject values;
};

// A value as the screens show it; decimals as a grid column gives them (-1:
// as stored, without the zeros the database pads numbers with).
QString shown(const Field &f, const QJsonValue &value, const Names &names, int decimals = -1,
              const Record &record = Record());

} // namespace history
