#pragma once
// The data module: the one connection, the shared datasets, the command and
// the ad-hoc query every screen uses, and the database's decimal delimiter.
#include <QObject>
#include <QString>
#include <QStringList>

namespace zdb {
class Connection;
class Query;
class Table;
class Command;
}

class TDataModule6 : public QObject {
    Q_OBJECT
public:
    // Creates the module.  It connects at once only when given a connection
    // string (and connect is not false); throws zdb::DbError when that
    // connection fails.  The program's own start gives none: the login
    // window connects with the login and password typed there.
    explicit TDataModule6(QObject *parent = nullptr, bool connect = true, const QString &connectionString = QString());
    ~TDataModule6() override;

    zdb::Connection *ADO_DB;
    zdb::Command *cmd_all;
    zdb::Query *Control;
    QString db_delim;

    zdb::Table *msm;
    zdb::Query *user;
    zdb::Query *workers;
    zdb::Query *department;
    zdb::Query *staffpos;
    zdb::Query *role;
    zdb::Query *jur_person;
    zdb::Query *nomenclature;
    zdb::Query *inventory_items;
    zdb::Query *operation_type;
    zdb::Query *operation;
    zdb::Query *proc_tech;
    zdb::Query *stock;
    // Purchase receipt orders with the number of their lines not yet accepted (cnt_accept).
    zdb::Query *stock_in;
    // Material lines reserved for production request lines, to be issued.
    zdb::Query *spec_out;
    // Production requests from sales.
    zdb::Query *app_doc;
    // The request lines of one product (parameters ii_id1 and ii_id2, both
    // the product) with what they need and the free stock; filter text
    // "cnt_done>0", off until a screen switches it on.
    zdb::Query *app_spec;
    // Work records of shifts 1 to 4 of one date (parameters data and OK).
    zdb::Query *Smena1;
    zdb::Query *Smena2;
    zdb::Query *Smena3;
    zdb::Query *Smena4;
    zdb::Query *H_Tabel_1;
    zdb::Query *H_Tabel_2;
    zdb::Query *H_Tabel_3;

    // The standard SQL texts of the shared datasets that screens replace for a while.
    static QString jurPersonSql();
    // The work records of one shift (1..4) of a day: parameters data and OK.
    static QString smenaSql(int shift);
    // The hour timesheet rows of work records of one shift (1..3) of a month:
    // parameters mnth and yea.
    static QString hTabelSql(int shift);
    static QString inventoryItemsSql();

    // Typed number text for SQL with this database's delimiter (see NormalizeNumber).
    QString NormalizeNumber(const QString &text) const;
};

// The single instance, set by the constructor.
extern TDataModule6 *DataModule6;
