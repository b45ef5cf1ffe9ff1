#include "db/dbfaults.h"

#include <QSqlError>

#include <cstddef>

namespace orbista {

namespace {

// SQLite result codes; extended codes keep the primary one in their low byte.
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteIoError = 10;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteFull = 13;
constexpr int kSqliteCantOpen = 14;
constexpr int kSqliteNotADatabase = 26;

// SQL Server through ODBC: the driver reports SQLSTATEs, native error numbers or both, in
// the error code and the text depending on the driver; any of them identifies the fault.
const char* const kBusyMarks[] = {
    "HYT00",                 // timeout expired (lock timeout on the client side)
    "40001",                 // chosen as deadlock victim
    "1222",                  // lock request time out period exceeded
    "1205",                  // deadlock
    "Lock request time out"  // FreeTDS spells out 1222
};
const char* const kLostMarks[] = {
    "08S01",  // communication link failure
    "08001",  // unable to connect
    "08003",  // connection does not exist
    "08004",  // server rejected the connection
    "08007",  // connection failure during transaction
    "Communication link failure",
    "Write to the server failed",
    "Read from the server failed",
    "server closed the connection",
};

template <std::size_t N>
bool mentionsAny(const QString& code, const QString& text, const char* const (&marks)[N]) {
    for (const char* m : marks) {
        const QLatin1String mark(m);
        if (code.contains(mark) || text.contains(mark, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

QString withDriverText(const QString& lead, const QString& driverText) {
    return lead + QStringLiteral("\n数据库信息：") + driverText;
}

}  // namespace

DbFault classifyDbError(const QSqlError& error, bool connectionOpen, bool sqlite) {
    // Not the error's type: Qt's SQLite driver files a failed step as a connection error.
    if (!connectionOpen) {
        return DbFault::ConnectionLost;
    }
    const QString code = error.nativeErrorCode();
    const QString text = error.databaseText() + u' ' + error.driverText();
    bool numeric = false;
    const int sqliteCode = code.toInt(&numeric);
    if (sqlite && numeric &&
        ((sqliteCode & 0xff) == kSqliteBusy || (sqliteCode & 0xff) == kSqliteLocked)) {
        return DbFault::Busy;
    }
    // Some of Qt's SQLite paths (a failed commit) keep only the text.
    if (sqlite && (text.contains(QLatin1String("database is locked")) ||
                   text.contains(QLatin1String("database table is locked")))) {
        return DbFault::Busy;
    }
    if (mentionsAny(code, text, kLostMarks)) {
        return DbFault::ConnectionLost;
    }
    if (mentionsAny(code, text, kBusyMarks)) {
        return DbFault::Busy;
    }
    return DbFault::Other;
}

QString driverText(const QSqlError& error) {
    QString text = error.databaseText().trimmed();
    if (text.isEmpty()) {
        text = error.text().trimmed();
    }
    return text.isEmpty() ? QStringLiteral("数据库操作失败") : text;
}

DbProblem problemOf(const QSqlError& error, bool sqlite) {
    const QString text = error.databaseText() + u' ' + error.driverText();
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric) & 0xff;
    if (sqlite && numeric) {
        switch (code) {
            case kSqliteFull:
                return DbProblem::DiskFull;
            case kSqliteReadOnly:
                return DbProblem::ReadOnly;
            case kSqliteCorrupt:
            case kSqliteNotADatabase:
                return DbProblem::Damaged;
            case kSqliteIoError:
            case kSqliteCantOpen:
                return DbProblem::FileError;
            default:
                break;
        }
    }
    if (text.contains(QLatin1String("pattern too complex"), Qt::CaseInsensitive)) {
        return DbProblem::PatternTooLong;
    }
    if (text.contains(QLatin1String("disk is full"), Qt::CaseInsensitive)) {
        return DbProblem::DiskFull;
    }
    if (text.contains(QLatin1String("readonly database"), Qt::CaseInsensitive)) {
        return DbProblem::ReadOnly;
    }
    if (text.contains(QLatin1String("malformed"), Qt::CaseInsensitive) ||
        text.contains(QLatin1String("not a database"), Qt::CaseInsensitive)) {
        return DbProblem::Damaged;
    }
    return DbProblem::Refused;
}

QString busyMessage(const QString& driverText, bool write) {
    return withDriverText(write ? QStringLiteral("数据库正忙：另一工作站正在处理数据，本次修改没有"
                                                 "保存，请稍后再试。")
                                : QStringLiteral("数据库正忙：另一工作站正在处理数据，本次操作没有"
                                                 "执行，请稍后再试。"),
                          driverText);
}

QString refusedMessage(DbProblem problem, const QString& driverText, bool write,
                       const QString& file) {
    const QString named = file.isEmpty() ? QString() : QStringLiteral("（%1）").arg(file);
    QString lead;
    switch (problem) {
        case DbProblem::DiskFull:
            lead = QStringLiteral("数据库所在的磁盘已满") + named;
            break;
        case DbProblem::ReadOnly:
            lead = QStringLiteral("数据库只能读，不能写入") + named;
            break;
        case DbProblem::Damaged:
            lead = QStringLiteral("数据库文件已损坏或不是数据库文件") + named +
                   QStringLiteral("，请通知系统管理员");
            break;
        case DbProblem::FileError:
            lead = QStringLiteral("读写数据库文件出错") + named;
            break;
        case DbProblem::PatternTooLong:
            lead = QStringLiteral("查询条件太长，请缩短输入的文字");
            break;
        case DbProblem::Refused:
            lead = QStringLiteral("数据库执行语句出错");
            break;
    }
    lead += write ? QStringLiteral("，本次修改没有保存。") : QStringLiteral("。");
    return withDriverText(lead, driverText);
}

QString lostReadMessage(const QString& driverText) {
    return withDriverText(
        QStringLiteral("与数据库的连接已断开，重新连接没有成功，请检查网络和数据库服务器后再试。"),
        driverText);
}

QString lostWriteMessage(const QString& driverText) {
    return withDriverText(QStringLiteral("与数据库的连接已断开，本次修改没有保存，请再操作一次。"),
                          driverText);
}

}  // namespace orbista
