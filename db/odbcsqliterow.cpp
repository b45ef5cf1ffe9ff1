#include "db/odbcsqliterow.h"

#include <QByteArray>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <sql.h>
#include <sqlext.h>

namespace orbista {

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "unixODBC's wide characters are UTF-16");

namespace {

// The pieces of one value, as long as the driver says there is more.
QByteArray readPieces(SQLHSTMT statement, int column, SQLSMALLINT as, bool& null) {
    QByteArray whole;
    char piece[512];
    const int terminator = as == SQL_C_WCHAR ? 2 : 0;
    null = false;
    for (;;) {
        SQLLEN length = 0;
        const SQLRETURN r = SQLGetData(statement, static_cast<SQLUSMALLINT>(column + 1), as, piece,
                                       sizeof piece, &length);
        if (r == SQL_NO_DATA || !SQL_SUCCEEDED(r)) {
            break;
        }
        if (length == SQL_NULL_DATA) {
            null = true;
            break;
        }
        const qsizetype room = static_cast<qsizetype>(sizeof piece) - terminator;
        if (r == SQL_SUCCESS_WITH_INFO && (length == SQL_NO_TOTAL || length > room)) {
            whole.append(piece, room);  // cut at the buffer: the rest follows
            continue;
        }
        whole.append(piece, static_cast<qsizetype>(length));
        break;
    }
    return whole;
}

QVariant number(const QString& text) {
    bool whole = false;
    const qlonglong integer = text.toLongLong(&whole);
    if (whole) {
        return integer;
    }
    bool ok = false;
    const double real = text.toDouble(&ok);
    return ok ? QVariant(real) : QVariant(text);
}

}  // namespace

OdbcSqliteRow::OdbcSqliteRow(const QSqlQuery& query) {
    const QVariant handle = query.result()->handle();
    if (handle.isValid() && handle.metaType().sizeOf() == sizeof(SQLHANDLE)) {
        statement_ = *static_cast<const SQLHANDLE*>(handle.constData());
    }
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i) {
        reads_.push_back(record.field(i).metaType().id() == QMetaType::QByteArray
                             ? Read::Bytes
                             : readOf(declaredType(i)));
    }
}

QString OdbcSqliteRow::declaredType(int column) const {
    SQLCHAR name[128] = {};
    SQLSMALLINT length = 0;
    if (!statement_ ||
        !SQL_SUCCEEDED(SQLColAttribute(statement_, static_cast<SQLUSMALLINT>(column + 1),
                                       SQL_DESC_TYPE_NAME, name, sizeof name, &length, nullptr))) {
        return {};
    }
    return QString::fromUtf8(reinterpret_cast<const char*>(name));
}

// SQLite's own rule for a declared type: a column of text affinity keeps what it is given;
// any other holds a number wherever the value reads as one (money, decimal and datetime
// columns too). A computed column is declared "integer", "double" or "varchar" by the driver.
OdbcSqliteRow::Read OdbcSqliteRow::readOf(const QString& declared) {
    const QString type = declared.toLower();
    if (type.contains(u"int")) {
        return Read::Number;
    }
    if (type.contains(u"char") || type.contains(u"clob") || type.contains(u"text") ||
        type.contains(u"blob") || type.isEmpty()) {
        return Read::Text;
    }
    return Read::Number;
}

QVariant OdbcSqliteRow::value(int column) const {
    if (!statement_ || column < 0 || column >= static_cast<int>(reads_.size())) {
        return {};
    }
    const Read read = reads_[static_cast<std::size_t>(column)];
    bool null = false;
    const QByteArray raw =
        readPieces(statement_, column, read == Read::Bytes ? SQL_C_BINARY : SQL_C_WCHAR, null);
    if (null) {
        return {};
    }
    if (read == Read::Bytes) {
        return raw;
    }
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData()), raw.size() / 2);
    return read == Read::Number ? number(text) : QVariant(text);
}

}  // namespace orbista
