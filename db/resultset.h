#pragma once

#include "db/columnstore.h"
#include "db/money.h"
#include "db/odbcsqliterow.h"
#include "db/sqliterows.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace orbista {

class Database;

// Rows of one statement, fetched from the driver on demand and kept in compact column
// storage (columnstore.h). The cursor works like the hospital client's datasets: first/next/prior
// with bof/eof flags. Reading a row past what has been fetched pulls more rows in; recordCount()
// fetches everything (ODBC cannot tell the count in advance).
class ResultSet {
  public:
    enum class Kind : std::uint8_t { Null, Integer, Real, Text, DateTime };

    ResultSet();  // an empty result with no columns
    ~ResultSet();
    ResultSet(const ResultSet&) = delete;
    ResultSet& operator=(const ResultSet&) = delete;

    // --- shape ---
    int columnCount() const { return static_cast<int>(columns_.size()); }
    QString columnName(int column) const { return names_[column]; }
    // Index of a column by case-insensitive name, or -1.
    int columnIndex(QStringView name) const;
    QStringList columnNames() const;
    // What a column stands for where its name only tells its place (a cross table's "name1" …
    // "nameN" stand for the fee names found): given by whoever made the result, nullopt when
    // not given. A null text stands for NULL (the lines without a name).
    std::optional<QString> columnCaption(int column) const;
    void setColumnCaption(int column, const QString& caption);

    // --- rows ---
    int recordCount();
    // Rows fetched so far (for views that grow with scrolling).
    int fetchedCount() const { return rowCount_; }
    bool canFetchMore() const { return query_ || sqlite_; }
    // Fetches up to `rows` more rows; returns how many arrived.
    int fetchMore(int rows);
    void fetchAll();
    bool isEmpty();

    // --- cursor ---
    void first();
    void last();
    void next();
    void prior();
    // True before the first row: right after opening and after prior() on the first row.
    bool bof() const { return bof_; }
    // True past the last row: when empty, and after next() on the last row.
    bool eof() const { return eof_; }
    int currentRow() const { return current_; }
    // Moves to a row (0-based); clamps; clears bof and eof when a row is there.
    void moveTo(int row);

    // --- field access on the current row; by column name or index ---
    bool isNull(QStringView column) const { return isNull(row(column), index(column)); }
    QString text(QStringView column) const { return text(current_, index(column)); }
    std::int64_t integer(QStringView column) const { return integer(current_, index(column)); }
    // NULL reads as zero; use moneyOrNull when NULL must stay apart.
    Money money(QStringView column) const { return money(current_, index(column)); }
    std::optional<Money> moneyOrNull(QStringView column) const;
    QDateTime dateTime(QStringView column) const { return dateTime(current_, index(column)); }
    QVariant value(QStringView column) const { return value(current_, index(column)); }

    // --- random access for grids and reports; row must be < fetchedCount() ---
    Kind kind(int row, int column) const;
    bool isNull(int row, int column) const { return kind(row, column) == Kind::Null; }
    QString text(int row, int column) const;
    // The texts of one column, every row fetched (a combo box's items, a code list).
    QStringList columnTexts(int column);
    std::int64_t integer(int row, int column) const;
    Money money(int row, int column) const;
    QDateTime dateTime(int row, int column) const;
    QVariant value(int row, int column) const;

    // A calculated money column at the end: quantity × price of each row, exact (NULL reads
    // as 0), kept for the rows read so far and for every row that arrives later.
    void addMoneyProduct(const QString& name, QStringView quantityColumn, QStringView priceColumn);

    // Builds an in-memory result (embedded procedures, tests).
    static std::unique_ptr<ResultSet> fromRows(const QStringList& columns,
                                               const QList<QVariantList>& rows);

    // Reads every row of the query's current result set into memory.
    static std::unique_ptr<ResultSet> readAll(QSqlQuery& query);

    // Parses the date-time text forms the databases hand back.
    static QDateTime parseDateTime(const QString& text);

  private:
    friend class Database;
    using Storage = ColumnStore::Storage;

    void attach(std::unique_ptr<QSqlQuery> query, Database* owner);
    void attach(std::unique_ptr<SqliteRows> rows, Database* owner);
    void startReading();
    void appendRow(const QSqlQuery& query);
    bool appendNextRow(QSqlError& error);
    Storage storage(int row, int column) const;
    std::int64_t cell(int row, int column) const;
    static void appendValue(ColumnStore& column, const QVariant& value);
    void appendProducts(int row);
    void detach();
    int index(QStringView column) const;
    int row(QStringView) const { return current_; }
    bool ensureRow(int row);

    std::vector<QString> names_;
    std::vector<ColumnStore> columns_;
    std::vector<std::optional<QString>> captions_;  // by column; empty until one is given
    struct Product {
        int column, quantity, price;
    };
    std::vector<Product> products_;  // calculated columns, filled as rows arrive
    int rowCount_ = 0;
    int current_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    std::unique_ptr<QSqlQuery> query_;
    std::unique_ptr<SqliteRows> sqlite_;         // the same, read straight from SQLite
    std::unique_ptr<OdbcSqliteRow> odbcSqlite_;  // query_'s rows when it is SQLite through ODBC
    Database* owner_ = nullptr;
    bool fetching_ = false;  // inside fetchMore
    struct FetchGuard {
        explicit FetchGuard(bool& flag) : flag_(flag) { flag_ = true; }
        ~FetchGuard() { flag_ = false; }
        FetchGuard(const FetchGuard&) = delete;
        FetchGuard& operator=(const FetchGuard&) = delete;
        bool& flag_;
    };
};

}  // namespace orbista
