/*
 * Runs one SQL statement straight against a sqlite3 handle and streams its rows into ColumnStore
 * columns. open prepares the text, binds the named parameters and steps to the first row.
 * appendNext then consumes that pending row before stepping any further. finish finalizes the
 * statement, which also happens at the end of the rows, on a step error and in the destructor. A
 * SqliteRows owns its statement but not the connection.
 */
#include "db/sqliterows.h"

#include "db/columnstore.h"

#include <QDateTime>
#include <QHash>
#include <QTime>

#include <sqlite3.h>

namespace orbista {

namespace {

// What Qt's SQLite driver binds as NULL.
bool boundAsNull(const QVariant& value) {
    // A null QVariant, a null (not merely empty) string or byte array, or an invalid date or time
    // binds as NULL. An empty non-null string binds as ''.
    if (value.isNull()) {
        return true;
    }
    switch (value.typeId()) {
        case QMetaType::QString:
            return value.toString().isNull();
        case QMetaType::QByteArray:
            return value.toByteArray().isNull();
        case QMetaType::QDateTime:
            return !value.toDateTime().isValid();
        case QMetaType::QDate:
            return !value.toDate().isValid();
        case QMetaType::QTime:
            return !value.toTime().isValid();
        default:
            return false;
    }
}

int bindText(sqlite3_stmt* statement, int index, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is freed on
    // return.
    return sqlite3_bind_text(statement, index, utf8.constData(), static_cast<int>(utf8.size()),
                             SQLITE_TRANSIENT);
}

// As Qt's SQLite driver binds each type.
int bind(sqlite3_stmt* statement, int index, const QVariant& value) {
    if (boundAsNull(value)) {
        return sqlite3_bind_null(statement, index);
    }
    switch (value.typeId()) {
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            return sqlite3_bind_blob(statement, index, bytes.constData(),
                                     static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        }
        case QMetaType::Int:
        case QMetaType::Bool:
            // Bool binds as 0 or 1.
            return sqlite3_bind_int(statement, index, value.toInt());
        case QMetaType::Double:
            return sqlite3_bind_double(statement, index, value.toDouble());
        case QMetaType::UInt:
        case QMetaType::LongLong:
            // UInt goes through int64, so values above INT_MAX keep their value.
            return sqlite3_bind_int64(statement, index, value.toLongLong());
        case QMetaType::QDateTime:
            // Date-times are stored as ISO text with milliseconds, and times as hh:mm:ss.zzz text.
            return bindText(statement, index, value.toDateTime().toString(Qt::ISODateWithMs));
        case QMetaType::QTime:
            return bindText(statement, index,
                            value.toTime().toString(QStringLiteral("hh:mm:ss.zzz")));
        default:
            // Every other type, unsigned 64-bit included, binds as its toString() text.
            return bindText(statement, index, value.toString());
    }
}

QSqlError errorOf(sqlite3* db, const QString& driverText, QSqlError::ErrorType type, int code) {
    // The native code is kept in the error as its decimal text.
    return QSqlError(driverText, QString::fromUtf8(sqlite3_errmsg(db)), type,
                     QString::number(code));
}

}  // namespace

// columns_ is fixed when the statement is prepared; 0 means the statement returns no rows.
SqliteRows::SqliteRows(sqlite3* db, sqlite3_stmt* statement)
    : db_(db), statement_(statement), columns_(sqlite3_column_count(statement)) {}

SqliteRows::~SqliteRows() {
    finish();
}

void SqliteRows::finish() {
    // The null check lets finish, appendNext and the destructor all call this while finalizing
    // only once.
    if (statement_) {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
}

SqliteRows::Opened SqliteRows::open(sqlite3* db, const QString& sql, const Params& params,
                                    std::unique_ptr<SqliteRows>& rows, QSqlError& error) {
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    const int prepared =
        sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &statement, &tail);
    if (prepared != SQLITE_OK) {
        error = errorOf(db, QStringLiteral("Unable to execute statement"),
                        QSqlError::StatementError, prepared);
        // Finalizing a null statement does nothing, so this also covers a prepare that produced no
        // statement.
        sqlite3_finalize(statement);
        return Opened::Failed;
    }
    // Empty text, or text of only comments, prepares no statement. Anything but whitespace after
    // the first statement, a trailing comment included, also counts as not one statement.
    if (!statement ||
        !QByteArrayView(tail, text.constData() + text.size() - tail).trimmed().isEmpty()) {
        sqlite3_finalize(statement);
        return Opened::NotOneStatement;
    }
    // The object owns the statement from here, so each failure below only has to reset rows.
    rows.reset(new SqliteRows(db, statement));

    // The last value bound to a name counts; a name the text does not use is ignored, and one
    // nothing was bound to stays NULL, as with Qt's driver.
    QHash<QString, QVariant> values;
    for (const Param& p : params) {
        values.insert(p.name, p.value);
    }
    // Parameters are numbered from 1, and the name SQLite returns keeps its prefix (:id), so
    // p.name must carry the prefix too. Nameless ? parameters are never bound.
    for (int i = 1; i <= sqlite3_bind_parameter_count(statement); ++i) {
        const char* name = sqlite3_bind_parameter_name(statement, i);
        const auto found = name ? values.constFind(QString::fromUtf8(name)) : values.cend();
        if (found == values.cend()) {
            continue;
        }
        if (const int bound = bind(statement, i, *found); bound != SQLITE_OK) {
            error = errorOf(db, QStringLiteral("Unable to bind parameters"),
                            QSqlError::StatementError, bound);
            rows.reset();
            return Opened::Failed;
        }
    }

    // Run to the first row now, so a failing statement fails here, where it was sent.
    const int stepped = sqlite3_step(statement);
    if (stepped == SQLITE_ROW) {
        // The first row is kept for appendNext, which takes it without stepping again.
        rows->rowPending_ = true;
    } else if (stepped != SQLITE_DONE) {
        // The error comes from the connection's last error and is typed as a connection error,
        // like later fetch failures.
        error = rows->lastError(QStringLiteral("Unable to fetch row"));
        rows.reset();
        return Opened::Failed;
    }
    return Opened::Rows;
}

QString SqliteRows::columnName(int column) const {
    // As Qt's driver names it: without quotes.
    return QString::fromUtf8(sqlite3_column_name(statement_, column)).remove(u'"');
}

QSqlError SqliteRows::lastError(const QString& driverText) const {
    return errorOf(db_, driverText, QSqlError::ConnectionError, sqlite3_errcode(db_));
}

bool SqliteRows::appendNext(ColumnStore* stores, QSqlError& error) {
    // After finish, every call returns false.
    if (!statement_) {
        return false;
    }
    if (rowPending_) {
        rowPending_ = false;
    } else if (const int stepped = sqlite3_step(statement_); stepped != SQLITE_ROW) {
        // A plain end of rows leaves error untouched; only a real step failure sets it.
        if (stepped != SQLITE_DONE) {
            error = lastError(QStringLiteral("Unable to fetch row"));
        }
        finish();
        return false;
    }
    for (int i = 0; i < columns_; ++i) {
        // stores must hold at least columnCount() entries.
        ColumnStore& store = stores[i];
        // Each cell goes by its own stored type, so one column may mix integers, reals, NULLs and
        // text.
        switch (sqlite3_column_type(statement_, i)) {
            case SQLITE_INTEGER:
                store.appendInteger(sqlite3_column_int64(statement_, i));
                break;
            case SQLITE_FLOAT:
                store.appendReal(sqlite3_column_double(statement_, i));
                break;
            case SQLITE_NULL:
                store.appendNull();
                break;
            case SQLITE_BLOB: {
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, i));
                // Blobs are handed over as their bytes, through the same UTF-8 path as text.
                store.appendUtf8(bytes, sqlite3_column_bytes(statement_, i));
                break;
            }
            default: {
                // The text is fetched before its byte count, the order SQLite needs for the count
                // to match the UTF-8 it returns.
                const auto* bytes =
                    reinterpret_cast<const char*>(sqlite3_column_text(statement_, i));
                store.appendUtf8(bytes, sqlite3_column_bytes(statement_, i));
                break;
            }
        }
    }
    return true;
}

}  // namespace orbista
