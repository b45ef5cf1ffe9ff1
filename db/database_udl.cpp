#include "db/database.h"
#include "db/udl.h"
#include "db/udllocation.h"

#include <QFile>
#include <QFileInfo>

namespace orbista {

void Database::openFromUdl(const QString& udlPath, MissingFile missing) {
    const QString path = udlPath.isEmpty() ? locateDataLink() : udlPath;
    const DataLink link = readUdlFile(path);
    if (link.driver == DataLink::Driver::Sqlite) {
        // SQLite would silently create an empty file where the data link points.
        if (missing == MissingFile::Refuse && !QFileInfo::exists(link.sqliteFile)) {
            throw DbError(QStringLiteral("数据库文件不存在：") + link.sqliteFile,
                          DbFault::DataLink);
        }
        openSqlite(link.sqliteFile);
        // A file that is not a database, or a damaged one, opens and fails on the first
        // read: read once now, so the message names the file.
        try {
            query(QStringLiteral("select count(*) from sqlite_master"))->recordCount();
        } catch (const DbError& e) {
            close();
            throw DbError(link.sqliteFile + QStringLiteral("：") + e.message(), DbFault::DataLink);
        }
    } else {
        openOdbc(link.odbcConnectionString);
        // SQLite's ODBC driver, too, makes an empty file where its source points.
        const QFileInfo file(sqliteFile());
        if (missing == MissingFile::Refuse && dialect() == Dialect::Sqlite &&
            !file.filePath().isEmpty() && file.size() == 0) {
            close();
            QFile::remove(file.filePath());
            throw DbError(QStringLiteral("数据库文件不存在：") + file.filePath(),
                          DbFault::DataLink);
        }
    }
    // A broken connection is opened again through the same data link, never creating a file.
    reopen_ = [this, udlPath] { openFromUdl(udlPath, MissingFile::Refuse); };
}

}  // namespace orbista
