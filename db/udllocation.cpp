/*
 * Finds the data-link file by checking the working directory, the user's config folder and the
 * system folder in that order, and builds the message that lists every path looked at when none
 * has it. dataLinkFolders() reads the environment, the current directory and the system-folder
 * override on every call, so a change to any of them applies to the next search. It also picks a
 * folder for files kept beside the data link, and copies a chosen data link into the user's
 * folder, where the next search finds it.
 */
#include "db/udllocation.h"

#include "db/database.h"
#include "db/udl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace orbista {

namespace {

const QString kFolderName = QStringLiteral("orbista-finance");

// Empty means the default /etc folder; as a function-local static it is created on first use and
// lives for the whole process.
QString& systemFolderOverride() {
    static QString folder;
    return folder;
}

// A relative folder is resolved against the current directory, so the result is always absolute.
QString dataLinkIn(const QString& folder) {
    return QDir(folder).absoluteFilePath(QString::fromLatin1(kDataLinkFileName));
}

// XDG: a relative XDG_CONFIG_HOME is to be ignored.
QString userConfigHome() {
    // Example: XDG_CONFIG_HOME="cfg" is relative, so it is ignored and the home folder's ".config"
    // is used.
    const QString configured = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured)) {
        return configured;
    }
    return QDir::homePath() + QStringLiteral("/.config");
}

// A value the init-string parser reads back as it stands: quoted, quotes doubled.
QString quotedValue(const QString& value) {
    // Example: a"b becomes "a""b", so semicolons and quotes inside a path survive parsing.
    return u'"' + QString(value).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// Written as UTF-8 with CRLF lines; the header says readUdlFile accepts plain UTF-8 as well as
// UTF-16.
QByteArray sqliteDataLinkBytes(const QString& databaseFile) {
    return (QStringLiteral("[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n"
                           "Provider=SQLite;Data Source=") +
            quotedValue(databaseFile) + QStringLiteral("\r\n"))
        .toUtf8();
}

}  // namespace

DataLinkFolders dataLinkFolders() {
    const QString& system = systemFolderOverride();
    // An empty override falls back to /etc/orbista-finance.
    return {QDir::currentPath(), QDir(userConfigHome()).absoluteFilePath(kFolderName),
            system.isEmpty() ? QStringLiteral("/etc/") + kFolderName : system};
}

void setSystemDataLinkFolder(const QString& folder) {
    systemFolderOverride() = folder;
}

QString findDataLink(const DataLinkFolders& folders) {
    // The first folder in order wins; isFile() skips a directory that happens to be named
    // orbista.udl.
    for (const QString& folder : folders.inOrder()) {
        const QString path = dataLinkIn(folder);
        if (QFileInfo(path).isFile()) {
            return path;
        }
    }
    return {};
}

QString locateDataLink() {
    const DataLinkFolders folders = dataLinkFolders();
    const QString found = findDataLink(folders);
    if (found.isEmpty()) {
        throw DbError(dataLinkNotFoundText(folders), DbFault::DataLink);
    }
    return found;
}

QString dataLinkNotFoundText(const DataLinkFolders& folders) {
    QStringList looked;
    for (const QString& folder : folders.inOrder()) {
        looked.append(QDir::toNativeSeparators(dataLinkIn(folder)));
    }
    // Duplicates appear when the working directory is the user's folder, for example when the
    // client is started inside ~/.config/orbista-finance.
    looked.removeDuplicates();
    return QStringLiteral("找不到数据连接文件 %1，已查找：\n%2")
        .arg(QString::fromLatin1(kDataLinkFileName), looked.join(u'\n'));
}

QString besideDataLinkFolder(const DataLinkFolders& folders) {
    const QString found = findDataLink(folders);
    if (found.isEmpty()) {
        return folders.working;
    }
    const QString folder = QFileInfo(found).absolutePath();
    // A data link found in a folder the user cannot write, such as the system one, sends companion
    // files to the user's folder instead.
    return QFileInfo(folder).isWritable() ? folder : folders.user;
}

QString adoptDataLink(const QString& chosen, const DataLinkFolders& folders) {
    // Parsing first rejects a file that is no data link before anything is written.
    const DataLink link = readUdlFile(chosen);
    QByteArray bytes;
    if (link.driver == DataLink::Driver::Sqlite) {
        // Rewritten so that a relative SQLite path, already resolved against the chosen file's
        // folder, stays correct once the file moves.
        bytes = sqliteDataLinkBytes(link.sqliteFile);
    } else {
        QFile source(chosen);
        if (!source.open(QIODevice::ReadOnly)) {
            throw DbError(QStringLiteral("无法读取 %1：%2")
                              .arg(QDir::toNativeSeparators(chosen), source.errorString()));
        }
        // Any other provider's file is copied byte for byte, keeping its encoding and connection
        // string.
        bytes = source.readAll();
    }
    const QString target = dataLinkIn(folders.user);
    // QSaveFile replaces the target only on commit(), so a failed write leaves an existing
    // orbista.udl untouched.
    QSaveFile file(target);
    if (!QDir().mkpath(folders.user) || !file.open(QIODevice::WriteOnly) ||
        file.write(bytes) != bytes.size() || !file.commit()) {
        throw DbError(QStringLiteral("无法写入 %1：%2")
                          .arg(QDir::toNativeSeparators(target), file.errorString()));
    }
    return target;
}

}  // namespace orbista
