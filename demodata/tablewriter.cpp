/*
 * Inserts rows into the SQLite file behind the Database through the native sqlite3 API. Each
 * TableWriter checks its table and columns against the schema, then prepares one insert with a
 * placeholder per column. Values bind left to right through the chained text, integer, money,
 * number and null calls, and row() runs the insert and rearms the statement for the next row.
 * WriterSet owns every writer it makes and sums their row counts. Any SQLite error, or a mismatch
 * between values and columns, throws DemoError.
 */
#include "demodata/tablewriter.h"

#include "db/database.h"
#include "db/schema.h"

#include <QSqlDriver>

#include <sqlite3.h>

namespace orbista::demo {

// The Qt driver handle is reinterpreted as sqlite3* only after its variant type name confirms it
// is one, so any other database driver is rejected.
sqlite3* nativeHandle(Database& db) {
    const QVariant handle = db.handle().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        throw DemoError("the demo database must be a SQLite file");
    }
    sqlite3* native = *static_cast<sqlite3* const*>(handle.constData());
    if (!native) {
        throw DemoError("the demo database is not open");
    }
    return native;
}

// The SQLite message is copied into a string before sqlite3_free releases it, and only then is the
// error thrown.
void executeNative(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw DemoError(sql + ": " + text);
    }
}

// Every column is checked against the schema before any SQL is built, so a misspelt name fails
// here rather than at the first insert.
TableWriter::TableWriter(sqlite3* db, std::string table, std::initializer_list<const char*> columns)
    : db_(db), table_(std::move(table)) {
    const schema::TableDef* def = schema::findTable(QString::fromStdString(table_));
    if (!def) {
        throw DemoError("no table " + table_ + " in the schema");
    }
    std::string names;
    std::string placeholders;
    for (const char* column : columns) {
        if (!def->findColumn(QString::fromLatin1(column))) {
            throw DemoError("no column " + table_ + "." + column + " in the schema");
        }
        if (!names.empty()) {
            names += ',';
            placeholders += ',';
        }
        names += column;
        placeholders += '?';
        ++columnCount_;
    }
    const std::string sql =
        "insert into " + table_ + " (" + names + ") values (" + placeholders + ")";
    // SQLITE_PREPARE_PERSISTENT tells SQLite the statement will be reused for many rows.
    check(sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement_, nullptr),
          "prepare");
}

TableWriter::~TableWriter() {
    sqlite3_finalize(statement_);
}

// SQLITE_DONE is accepted because sqlite3_step returns it for a successful insert.
void TableWriter::check(int rc, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        throw DemoError(table_ + " " + what + ": " + sqlite3_errmsg(db_));
    }
}

// SQLite parameters are 1-based, so the first value of a row binds to slot 1.
int TableWriter::nextSlot() {
    if (bound_ >= columnCount_) {
        throw DemoError(table_ + ": more values than columns");
    }
    return ++bound_;
}

TableWriter& TableWriter::text(std::string_view value) {
    const int slot = nextSlot();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string behind the view may be gone
    // before row() runs.
    check(sqlite3_bind_text(statement_, slot, value.data(), static_cast<int>(value.size()),
                            SQLITE_TRANSIENT),
          "bind");
    return *this;
}

TableWriter& TableWriter::integer(std::int64_t value) {
    check(sqlite3_bind_int64(statement_, nextSlot(), value), "bind");
    return *this;
}

TableWriter& TableWriter::integer(std::optional<std::int64_t> value) {
    return value ? integer(*value) : null();
}

// Whole yuan bind as integers and anything else as a double. For example, 1500 cents binds as 15
// and 1250 cents as 12.5.
TableWriter& TableWriter::money(Cents value) {
    if (value % 100 == 0) {
        return integer(value / 100);
    }
    return number(static_cast<double>(value) / 100.0);
}

TableWriter& TableWriter::money(std::optional<Cents> value) {
    return value ? money(*value) : null();
}

TableWriter& TableWriter::number(double value) {
    check(sqlite3_bind_double(statement_, nextSlot(), value), "bind");
    return *this;
}

TableWriter& TableWriter::null() {
    check(sqlite3_bind_null(statement_, nextSlot()), "bind");
    return *this;
}

// sqlite3_reset keeps old bindings, so this count check is what guarantees every column of the new
// row was bound again.
void TableWriter::row() {
    if (bound_ != columnCount_) {
        throw DemoError(table_ + ": " + std::to_string(bound_) + " values for " +
                        std::to_string(columnCount_) + " columns");
    }
    check(sqlite3_step(statement_), "insert");
    check(sqlite3_reset(statement_), "reset");
    bound_ = 0;
    ++rows_;
}

// Writers are held through unique_ptr, so the returned reference stays valid as more writers are
// added.
TableWriter& WriterSet::make(std::string table, std::initializer_list<const char*> columns) {
    writers_.push_back(std::make_unique<TableWriter>(db_, std::move(table), columns));
    return *writers_.back();
}

// Several writers can target the same table, for example one per desk, so their counts are summed.
std::int64_t WriterSet::rows(const std::string& table) const {
    std::int64_t total = 0;
    for (const auto& writer : writers_) {
        if (writer->table() == table) {
            total += writer->rows();
        }
    }
    return total;
}

std::int64_t WriterSet::totalRows() const {
    std::int64_t total = 0;
    for (const auto& writer : writers_) {
        total += writer->rows();
    }
    return total;
}

}  // namespace orbista::demo
