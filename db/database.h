#pragma once

#include "db/dbfaults.h"
#include "db/resultset.h"
#include "db/statement.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QObject;
class QSqlError;
struct sqlite3;

namespace orbista {

enum class Dialect { Sqlite, SqlServer };

// The dialect of an ODBC driver's DBMS name (SQL_DBMS_NAME); none for a DBMS the client
// cannot speak to.
std::optional<Dialect> dialectOfDbms(const QString& dbmsName);

// A failure of the database or of the data-link file; what() and message() carry the
// server's (or our) text as the operator should see it.
class DbError : public std::runtime_error {
  public:
    explicit DbError(const QString& message, DbFault fault = DbFault::Other)
        : std::runtime_error(message.toStdString()), message_(message), fault_(fault) {}
    // A statement the server refused, with the driver's text; not yet told the operator.
    static DbError refused(const QString& driverText, DbProblem problem) {
        DbError e(driverText);
        e.problem_ = problem;
        return e;
    }
    // The message told the operator, and the same without our lead for a screen that puts
    // its own message first: the driver's text on a line of its own.
    DbError told(const QString& message, const QString& driverText) const {
        DbError e(message, fault_);
        e.driverText_ = driverText;
        return e;
    }
    const QString& message() const { return message_; }
    QString detail() const {
        return driverText_.isEmpty() ? message_ : QStringLiteral("数据库信息：") + driverText_;
    }
    DbFault fault() const { return fault_; }
    std::optional<DbProblem> problem() const { return problem_; }

  private:
    QString message_;
    DbFault fault_;
    std::optional<DbProblem> problem_;
    QString driverText_;
};

// What work stopped by the operator fails with.
inline DbError cancelled() {
    return DbError(QStringLiteral("已取消"), DbFault::Cancelled);
}

// One parameter of a stored-procedure call. `sqlType` is the declared T-SQL type of the
// procedure's parameter ("varchar(10)", "money"); output parameters need it.
struct ProcParam {
    QString name;  // with its at-sign: "@startdate"
    QVariant value;
    QString sqlType = QStringLiteral("varchar(50)");
    bool output = false;
};

class ProcedureCall {
  public:
    explicit ProcedureCall(QString name) : name_(std::move(name)) {}
    ProcedureCall& in(const QString& param, const QVariant& value,
                      const QString& sqlType = QStringLiteral("varchar(50)"));
    ProcedureCall& inOut(const QString& param, const QVariant& value, const QString& sqlType);

    const QString& name() const { return name_; }
    QList<ProcParam>& params() { return params_; }
    const QList<ProcParam>& params() const { return params_; }
    // The value of an input or output parameter (after the call, outputs hold what the
    // procedure returned). Name with or without "@", case-insensitive.
    QVariant value(QStringView param) const;
    void setValue(QStringView param, const QVariant& value);

  private:
    QString name_;
    QList<ProcParam> params_;
};

class Database;
// What the client makes of a procedure's rows before its caller sees them, on either dialect
// (crosstab.h: the cross tables' columns).
using ResultForm = std::function<std::unique_ptr<ResultSet>(std::unique_ptr<ResultSet>)>;
// The embedded (SQLite) body of a stored procedure: runs its statements on `db`, sets the
// output parameters of `call`, and returns its rows (an empty ResultSet when it has none).
using EmbeddedProcedure =
    std::function<std::unique_ptr<ResultSet>(Database& db, ProcedureCall& call)>;

// The one connection of the application. It opens on first use from the data-link file
// "orbista.udl" (udllocation.h says where it is looked for) and stays open. When opening
// fails the error names the file and the problem; the next use tries again.
//
// Faults: a lock held by another workstation is reported as the database being busy (the
// write is rolled back whole by its transaction). A connection found broken is let go of;
// a read is run once more on a connection opened again the same way, while a write, or
// anything inside a transaction, is reported and never repeated. Either way the next use
// opens the connection again.
class Database {
  public:
    // The process-wide connection.
    static Database& shared();

    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens a SQLite file directly (tests, the demo generator, the embedded default).
    void openSqlite(const QString& path);
    // Opens through an ODBC connection string. The dialect is the one of the DBMS the
    // driver reports: SQL Server (also through FreeTDS) or SQLite (its ODBC driver); any
    // other source is refused.
    void openOdbc(const QString& connectionString);
    // Opens from a data-link file; `udlPath` empty means the one locateDataLink() finds.
    // A SQLite file the data link names must exist, unless `missing` is Create (orbista-admin
    // init makes a new database there).
    enum class MissingFile { Refuse, Create };
    void openFromUdl(const QString& udlPath = {}, MissingFile missing = MissingFile::Refuse);
    // Closes the connection; the next use opens it from the data-link file again.
    void close();
    bool isOpen() const;
    // Opens from the data-link file when not open yet; throws DbError on failure.
    void ensureOpen();

    Dialect dialect() const { return dialect_; }
    // SQLite's ODBC driver: its rows are read apart (odbcsqliterow.h).
    bool sqliteThroughOdbc() const;
    QSqlDatabase handle() const;
    // The SQLite file of the connection, absolute (also through SQLite's ODBC driver); empty
    // on SQL Server or when not open.
    QString sqliteFile() const;

    // Runs a statement that returns rows. `sql` is T-SQL as the screens hold it; on SQLite it
    // is adapted first. Throws DbError with the driver's text.
    std::unique_ptr<ResultSet> query(const QString& sql, const Params& params = {});
    std::unique_ptr<ResultSet> query(const Statement& s) { return query(s.sql, s.params); }
    // Runs a statement without rows; returns the number of rows affected (-1 if unknown).
    int execute(const QString& sql, const Params& params = {});
    int execute(const Statement& s) { return execute(s.sql, s.params); }
    // Inserts one row; columns and values in step. Values are bound.
    void append(const QString& table, const QStringList& columns, const QVariantList& values);
    // Calls a stored procedure: on SQL Server with EXEC, on SQLite its embedded body.
    std::unique_ptr<ResultSet> call(ProcedureCall& call);

    // Embedded procedure bodies, registered once per process by each subsystem.
    static void registerProcedure(const QString& name, EmbeddedProcedure body);
    static bool hasEmbeddedProcedure(const QString& name);
    // The form of a procedure's rows, once per process; applied to its result on both paths.
    static void registerResultForm(const QString& name, ResultForm form);
    // Names of all procedures the client calls (for `orbista-admin check`).
    static QStringList registeredProcedures();

    // How long a SQLite statement waits for another connection's lock before it reports the
    // database busy; for connections opened from then on. Tests shorten it.
    static void setSqliteBusyTimeout(int milliseconds);
    static int sqliteBusyTimeout();

    // Test-only: consulted before each statement is sent, with its T-SQL text. Returning
    // true breaks the connection under that statement, as a restarted server or a dropped
    // network would. An empty hook (the default) breaks nothing.
    using FaultHook = std::function<bool(const QString& sql)>;
    void setFaultHook(FaultHook hook) { faultHook_ = std::move(hook); }

    // Transactions; prefer the Transaction guard.
    void begin();
    void commit();
    void rollback();

    // The statement text actually sent for `sql` on this connection's dialect.
    QString adapt(const QString& sql) const;

    // True while a result is still being read from the driver (its statement is open).
    bool hasPendingFetch() const { return !streaming_.empty(); }

    // The batch that calls a procedure on SQL Server, with its parameters bound by name.
    struct SqlServerCall {
        QString sql;
        Params params;
        bool hasOutputs = false;
    };
    static SqlServerCall sqlServerCall(const ProcedureCall& call);

  private:
    friend class ResultSet;
    enum class Access { Read, Write };
    // Before another statement: a connection that streams one result at a time (SQL Server
    // without MARS) reads the open one to its end first; SQLite keeps them all open.
    void finishPendingFetch();
    void finishAllStreaming();
    bool streamsOneAtATime() const;
    void streamingStarted(ResultSet* rows);
    void streamingEnded(ResultSet* rows);
    // A result left partly read is read to its end a slice at a time whenever the event loop
    // is idle, so no statement stays open (holding a read lock against other workstations)
    // while the clerk looks at the first rows.
    void drainLater(int delayMs = 0);
    void drainSlice();
    void openWith(QSqlDatabase db, Dialect dialect, const QString& what);
    void connectSqlite(const QString& path);
    void connectOdbc(const QString& connectionString);
    // Closes the Qt connection but remembers how it was opened.
    void disconnect();
    // A broken connection: results still streaming from it are cut off, a transaction on it
    // is gone with it.
    void dropBroken();
    std::unique_ptr<QSqlQuery> run(const QString& sql, const Params& params, bool forwardOnly,
                                   Access access);
    // Runs `attempt` once, and a read once more on a connection opened again.
    template <typename Attempt>
    auto withRetry(Access access, Attempt attempt);
    void checkConnection(const QString& sql);
    std::unique_ptr<QSqlQuery> runOnce(const QString& sql, const Params& params, bool forwardOnly);
    struct OpenedRead {
        std::unique_ptr<QSqlQuery> query;
        std::unique_ptr<SqliteRows> rows;
    };
    OpenedRead readOnce(const QString& sql, const Params& params);
    // The SQLite connection under Qt's driver, or nullptr on ODBC.
    sqlite3* sqliteHandle() const;
    DbError failure(const QSqlError& error) const;
    // A read that failed while its rows streamed in, as the operator is told it.
    DbError readFailure(const QSqlError& error) const { return told(failure(error), Access::Read); }
    // The operator's message for a failure of a statement of this kind.
    DbError told(const DbError& e, Access access) const;
    static void stopIfCancelled();
    // Commits (or rolls back) the open transaction; false with the driver's error.
    bool endTransaction(bool commit, QSqlError& error);
    std::unique_ptr<ResultSet> callSqlServer(ProcedureCall& call);

    QString connectionName_;
    bool added_ = false;  // a Qt connection of ours exists
    Dialect dialect_ = Dialect::Sqlite;
    QString odbcSqliteFile_;                      // the file behind an ODBC source of SQLite
    std::vector<ResultSet*> streaming_;           // results still streaming rows from the driver
    std::unique_ptr<QObject> drainTimerContext_;  // ends the scheduled slices with the object
    bool drainScheduled_ = false;
    std::function<void()> reopen_;  // opens the connection again the way it was opened
    FaultHook faultHook_;
    int transactions_ = 0;          // open transactions (begin without commit or rollback)
    bool transactionLost_ = false;  // the connection broke inside a transaction
};

// Commits on commit(); rolls back when left without commit (an exception, an early return).
class Transaction {
  public:
    explicit Transaction(Database& db) : db_(db) { db_.begin(); }
    ~Transaction() {
        if (!done_) {
            try {
                db_.rollback();
            } catch (...) {
            }
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit() {
        db_.commit();
        done_ = true;
    }

  private:
    Database& db_;
    bool done_ = false;
};

}  // namespace orbista
