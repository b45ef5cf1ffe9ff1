#pragma once

#include "db/statement.h"

#include <QSqlError>
#include <QString>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace orbista {

class ColumnStore;

// A select read straight from SQLite, cell by cell into the column stores, without a
// QVariant per cell: Qt's driver costs more than the query itself on a month of charges.
// Values are bound and read as Qt's SQLite driver does, so a screen cannot tell the paths
// apart; errors come as the driver's QSqlError.
class SqliteRows {
  public:
    ~SqliteRows();
    SqliteRows(const SqliteRows&) = delete;
    SqliteRows& operator=(const SqliteRows&) = delete;

    enum class Opened { Rows, NotOneStatement, Failed };
    // Prepares, binds and runs `sql` up to its first row. NotOneStatement: the text holds
    // more than one statement and is left to the driver (which refuses it the same way).
    static Opened open(sqlite3* db, const QString& sql, const Params& params,
                       std::unique_ptr<SqliteRows>& rows, QSqlError& error);

    int columnCount() const { return columns_; }
    QString columnName(int column) const;
    // False when the statement returns no columns (an update sent as a query).
    bool isSelect() const { return columns_ > 0; }

    // Appends the next row's cells to stores[0..columnCount). False at the end, or on an
    // error, which is then in `error`.
    bool appendNext(ColumnStore* stores, QSqlError& error);
    void finish();

  private:
    SqliteRows(sqlite3* db, sqlite3_stmt* statement);
    QSqlError lastError(const QString& driverText) const;

    sqlite3* db_;
    sqlite3_stmt* statement_;
    int columns_ = 0;
    bool rowPending_ = false;  // the first row, stepped to when opening
};

}  // namespace orbista
