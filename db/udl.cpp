/*
 * Turns a Windows data link (.udl) file into a DataLink. readUdlFile checks that the path is a
 * regular file of bounded size, and decodeUdl picks UTF-16LE or UTF-8 and rejects control
 * characters. initStringLine then keeps the single connection-string line, and InitStringReader
 * splits it into key=value pairs under canonical names. parseInitString dispatches on Provider to
 * the SQLite, MSDASQL or SQL Server builders, which fill the driver, dialect, endpoint, database,
 * user and the ODBC string or SQLite path. Every failure throws DbError with DbFault::DataLink;
 * some messages leave out the text they refer to because it may hold a password.
 */
#include "db/udl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QStringConverter>
#include <QStringDecoder>

namespace orbista {

namespace {

// A data link is a few hundred bytes; Windows writes at most a few kilobytes.
constexpr qint64 kLargestUdlBytes = 64 * 1024;

// With an empty fileName the problem alone is the message; otherwise it follows the label that
// readUdlFile builds from the path.
[[noreturn]] void fail(const QString& fileName, const QString& problem) {
    throw DbError(fileName.isEmpty() ? problem : QStringLiteral("%1：%2").arg(fileName, problem),
                  DbFault::DataLink);
}

// ---- The file: encoding and lines -------------------------------------------------------

QString decodeUdl(const QByteArray& bytes, const QString& fileName) {
    // Windows writes UTF-16LE with a BOM; editors write UTF-8 with or without one.
    auto encoding = QStringConverter::encodingForData(bytes);
    // When encodingForData finds no BOM, a zero second byte after a nonzero first byte is read as
    // UTF-16LE, the pattern of an ASCII character in UTF-16LE; anything else, fewer than two bytes
    // included, is tried as UTF-8.
    if (!encoding) {
        const bool looksUtf16Le = bytes.size() >= 2 && bytes[0] != '\0' && bytes[1] == '\0';
        encoding = looksUtf16Le ? QStringConverter::Utf16LE : QStringConverter::Utf8;
    }
    QStringDecoder decoder(*encoding);
    const QString text = decoder(bytes);
    // Sequences invalid in the chosen encoding reject the file instead of passing on as
    // replacement characters.
    if (decoder.hasError()) {
        fail(fileName, QStringLiteral("既不是 UTF-16 也不是 UTF-8 文本"));
    }
    // Any control character other than tab, CR or LF rejects the file; this also catches the NULs
    // of UTF-16 text decoded as UTF-8.
    for (const QChar c : text) {
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\r' && c != u'\n') {
            fail(fileName, QStringLiteral("不是文本文件（含控制字符）"));
        }
    }
    return text;
}

// The one line that is neither blank, nor "[oledb]", nor a ";" comment.
QString initStringLine(const QString& text, const QString& fileName) {
    QString normalized = text;
    // CRLF is replaced first so a Windows line ending is one break, then any lone CR is a break
    // too; line numbers in messages count these lines from 1.
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    const QStringList lines = normalized.split(u'\n');
    QString initString;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        // Blank lines, lines starting with ';' and the [oledb] header in any case are skipped.
        if (line.isEmpty() || line.startsWith(u';') ||
            line.compare(QStringLiteral("[oledb]"), Qt::CaseInsensitive) == 0) {
            continue;
        }
        // Lines are not quoted in messages: they may hold a password.
        if (line.startsWith(u'[')) {
            fail(fileName, QStringLiteral("第 %1 行：多余的节标题").arg(i + 1));
        }
        // A second content line is rejected instead of being joined or ignored.
        if (!initString.isEmpty()) {
            fail(fileName,
                 QStringLiteral("第 %1 行：第二行连接字符串（连接字符串须写在一行内）").arg(i + 1));
        }
        initString = line;
    }
    // A file holding only comments and the header has no connection string.
    if (initString.isEmpty()) {
        fail(fileName, QStringLiteral("没有连接字符串"));
    }
    return initString;
}

// ---- The init string: key=value pairs ----------------------------------------------------

// Lower case, single blanks, and one name for each family of synonyms.
QString canonicalKey(const QString& key) {
    // Synonyms map to the names the builders look up: "Server" becomes "data source", "UID" and
    // "user" become "user id". Keys are simplified before lowering, so "  User   ID " matches too.
    static const QHash<QString, QString> synonyms = {
        {QStringLiteral("server"), QStringLiteral("data source")},
        {QStringLiteral("database"), QStringLiteral("initial catalog")},
        {QStringLiteral("uid"), QStringLiteral("user id")},
        {QStringLiteral("user"), QStringLiteral("user id")},
        {QStringLiteral("pwd"), QStringLiteral("password")},
    };
    const QString lower = key.simplified().toLower();
    return synonyms.value(lower, lower);
}

// Compares canonical names, so a Pwd key counts as the password as well.
bool isPasswordKey(const QString& canonical) {
    return canonical == QStringLiteral("password");
}

using InitKeys = QHash<QString, QString>;  // canonical key -> last value

// Reads an init string left to right through pos_, one segment per readSegment call, until pos_
// passes the end. text_ and fileName_ refer to the caller's strings, so a reader must not outlive
// them.
class InitStringReader {
  public:
    InitStringReader(const QString& text, const QString& fileName)
        : text_(text), fileName_(fileName) {}

    InitKeys read() {
        InitKeys keys;
        while (pos_ < text_.size()) {
            readSegment(keys);
        }
        return keys;
    }

  private:
    // A segment runs up to '=' or ';'. Reaching ';' or the end first means there is no '=': empty
    // segments, as in ";;" or a trailing ";", are skipped, and any other text is malformed. A key
    // repeated later overwrites its earlier value.
    void readSegment(InitKeys& keys) {
        const qsizetype start = pos_;
        while (pos_ < text_.size() && text_[pos_] != u'=' && text_[pos_] != u';') {
            ++pos_;
        }
        const QString rawKey = text_.mid(start, pos_ - start).trimmed();
        if (pos_ >= text_.size() || text_[pos_] == u';') {
            ++pos_;
            if (!rawKey.isEmpty()) {
                malformed(rawKey);
            }
            return;
        }
        // Text like "=x" has a value but no name; the message shows the segment up to the next
        // ';'.
        if (rawKey.isEmpty()) {
            malformed(text_.mid(start, segmentEnd(pos_) - start).trimmed());
        }
        ++pos_;  // past '='
        const QString key = canonicalKey(rawKey);
        keys.insert(key, readValue(rawKey));
        // Remembered so that a malformed segment right after a password is reported without
        // quoting it.
        previousKey_ = key;
    }

    // A value whose first non-blank character is a quote is read as quoted, and after the closing
    // quote only blanks may come before ';' or the end. Otherwise the value is the text up to the
    // next ';', trimmed. Either way pos_ ends past that ';'.
    QString readValue(const QString& rawKey) {
        skipBlanks();
        if (pos_ < text_.size() && (text_[pos_] == u'\'' || text_[pos_] == u'"')) {
            QString value = readQuoted(rawKey);
            skipBlanks();
            if (pos_ < text_.size() && text_[pos_] != u';') {
                fail(fileName_, QStringLiteral("%1 的取值在右引号后还有文字").arg(rawKey));
            }
            ++pos_;
            return value;
        }
        const qsizetype end = segmentEnd(pos_);
        const QString value = text_.mid(pos_, end - pos_).trimmed();
        pos_ = end + 1;
        return value;
    }

    // A value in '…' or "…"; the quote char doubled stands for itself.
    QString readQuoted(const QString& rawKey) {
        // Only the opening quote character closes the value, so the other quote and ';' are kept:
        // in Password='a;b''c' the value is a;b'c.
        const QChar quote = text_[pos_++];
        QString value;
        while (pos_ < text_.size()) {
            const QChar c = text_[pos_++];
            if (c != quote) {
                value += c;
            } else if (pos_ < text_.size() && text_[pos_] == quote) {
                value += quote;
                ++pos_;
            } else {
                return value;
            }
        }
        // Reaching the end inside quotes throws; fail never returns, so nothing is returned here.
        fail(fileName_, QStringLiteral("%1 的取值缺少右引号").arg(rawKey));
    }

    // In Password=ab;cd;User ID=x the password reads as "ab", then "cd" is a segment without '='
    // while previousKey_ is password, so the message names no text.
    [[noreturn]] void malformed(const QString& segment) const {
        // Right after a password, the stray text is most likely the rest of an unquoted
        // password holding ";": never show it.
        if (isPasswordKey(previousKey_)) {
            fail(fileName_,
                 QStringLiteral("密码之后的连接字符串格式不对（含 \";\" 的取值须加引号）"));
        }
        fail(fileName_,
             QStringLiteral("连接字符串中 \"%1\" 格式不对（应为 名称=取值）").arg(segment));
    }

    // Index of the next ';' from `from`, or the text's size when none follows.
    qsizetype segmentEnd(qsizetype from) const {
        const qsizetype end = text_.indexOf(u';', from);
        return end < 0 ? text_.size() : end;
    }

    void skipBlanks() {
        while (pos_ < text_.size() && text_[pos_].isSpace()) {
            ++pos_;
        }
    }

    const QString& text_;
    const QString& fileName_;
    // Next character to read; after a final unquoted value it ends one past the size, which stops
    // read().
    qsizetype pos_ = 0;
    // Canonical key of the last pair read, empty before the first.
    QString previousKey_;
};

// ---- ODBC connection strings ---------------------------------------------------------------

// A value in braces, with "}" doubled, as ODBC wants it for any text.
QString braced(const QString& value) {
    // Only '}' needs escaping inside braces: "a}b" becomes "{a}}b}".
    QString escaped = value;
    escaped.replace(u'}', QStringLiteral("}}"));
    return u'{' + escaped + u'}';
}

// Braces only where a plain value would be misread.
QString odbcValue(const QString& value) {
    // A value stays bare only when it holds none of ; { } = and has no leading or trailing blanks,
    // which a parser would trim: "my db" stays bare, " x" is braced.
    const bool plain = !value.contains(u';') && !value.contains(u'{') && !value.contains(u'}') &&
                       !value.contains(u'=') && value == value.trimmed();
    return plain ? value : braced(value);
}

// Keys of an ODBC connection string (upper case -> value); "{…}" values unwrapped.
QHash<QString, QString> odbcKeys(const QString& connectionString) {
    // Scans pairs left to right; keys are trimmed and uppercased, and a later duplicate
    // overwrites. Text before a ';' with no '=' in it is skipped.
    QHash<QString, QString> keys;
    qsizetype pos = 0;
    const qsizetype size = connectionString.size();
    while (pos < size) {
        const qsizetype equals = connectionString.indexOf(u'=', pos);
        const qsizetype semicolon = connectionString.indexOf(u';', pos);
        if (equals < 0 || (semicolon >= 0 && semicolon < equals)) {
            pos = semicolon < 0 ? size : semicolon + 1;
            continue;
        }
        const QString key = connectionString.mid(pos, equals - pos).trimmed().toUpper();
        pos = equals + 1;
        while (pos < size && connectionString[pos].isSpace()) {
            ++pos;
        }
        QString value;
        // Inside braces "}}" is one '}' and a single '}' ends the value; anything after it up to
        // the next ';' is dropped.
        if (pos < size && connectionString[pos] == u'{') {
            ++pos;
            while (pos < size) {
                const QChar c = connectionString[pos++];
                if (c == u'}' && pos < size && connectionString[pos] == u'}') {
                    value += c;
                    ++pos;
                } else if (c == u'}') {
                    break;
                } else {
                    value += c;
                }
            }
            const qsizetype end = connectionString.indexOf(u';', pos);
            pos = end < 0 ? size : end + 1;
        } else {
            // A bare value runs to the next ';' and is trimmed.
            const qsizetype end = connectionString.indexOf(u';', pos);
            value = connectionString.mid(pos, (end < 0 ? size : end) - pos).trimmed();
            pos = end < 0 ? size : end + 1;
        }
        keys.insert(key, value);
    }
    return keys;
}

// Either key set to SSPI, true or yes, in any case, means integrated security; any other value, or
// neither key, gives false.
bool isIntegratedSecurity(const InitKeys& keys) {
    const QString integrated = keys.value(QStringLiteral("integrated security")).trimmed();
    const QString trusted = keys.value(QStringLiteral("trusted_connection")).trimmed();
    const auto yes = [](const QString& v) {
        return v.compare(QStringLiteral("sspi"), Qt::CaseInsensitive) == 0 ||
               v.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 ||
               v.compare(QStringLiteral("yes"), Qt::CaseInsensitive) == 0;
    };
    return yes(integrated) || yes(trusted);
}

// ---- SQL Server through an ODBC driver ---------------------------------------------------

struct ServerAddress {
    // As written in Data Source, except that "." and "(local)" become 127.0.0.1.
    QString host;
    QString instance;  // named instance; the SQL Browser on the host resolves its port
    int port = 0;      // 0: not given
};

// Parses [tcp:]host[\instance][,port]. The port after the first comma must be an integer from 1 to
// 65535, the instance follows the first backslash, and a host must remain: "tcp:srv\inst,1500"
// gives host srv, instance inst, port 1500.
ServerAddress parseDataSource(const QString& dataSource, const QString& fileName) {
    QString text = dataSource.trimmed();
    if (text.startsWith(QStringLiteral("tcp:"), Qt::CaseInsensitive)) {
        text = text.mid(4).trimmed();
    }
    ServerAddress address;
    const qsizetype comma = text.indexOf(u',');
    if (comma >= 0) {
        bool ok = false;
        address.port = text.mid(comma + 1).trimmed().toInt(&ok);
        if (!ok || address.port < 1 || address.port > 65535) {
            fail(fileName, QStringLiteral("Data Source \"%1\" 的端口号无效").arg(dataSource));
        }
        text = text.left(comma).trimmed();
    }
    const qsizetype backslash = text.indexOf(u'\\');
    if (backslash >= 0) {
        address.instance = text.mid(backslash + 1).trimmed();
        text = text.left(backslash).trimmed();
    }
    if (text.isEmpty()) {
        fail(fileName, QStringLiteral("Data Source \"%1\" 没有指定主机").arg(dataSource));
    }
    const bool local = text == QStringLiteral(".") ||
                       text.compare(QStringLiteral("(local)"), Qt::CaseInsensitive) == 0;
    address.host = local ? QStringLiteral("127.0.0.1") : text;
    return address;
}

QString odbcDriverName() {
    // ORBISTA_ODBC_DRIVER, trimmed, names the driver; unset or blank means FreeTDS.
    const QString configured = qEnvironmentVariable("ORBISTA_ODBC_DRIVER").trimmed();
    return configured.isEmpty() ? QStringLiteral("FreeTDS") : configured;
}

// Builds the ODBC connection string for a SQL Server provider from Data Source, Initial Catalog
// and the credentials, shaped for FreeTDS or for any other driver.
DataLink sqlServerSpec(const InitKeys& keys, const QString& fileName) {
    const QString dataSource = keys.value(QStringLiteral("data source")).trimmed();
    if (dataSource.isEmpty()) {
        fail(fileName, QStringLiteral("没有指定 Data Source（数据库服务器）"));
    }
    ServerAddress address = parseDataSource(dataSource, fileName);
    if (address.port == 0 && address.instance.isEmpty()) {
        address.port = 1433;
    }
    const QString driver = odbcDriverName();
    // FreeTDS is recognised by name, ignoring case; any other name gets the SERVER form of
    // Microsoft's drivers.
    const bool freeTds = driver.compare(QStringLiteral("FreeTDS"), Qt::CaseInsensitive) == 0;

    DataLink link;
    link.driver = DataLink::Driver::Odbc;
    link.dialect = Dialect::SqlServer;
    // A port given with an instance wins: the Browser is not asked then.
    const QString server = address.port != 0
                               ? QStringLiteral("%1,%2").arg(address.host).arg(address.port)
                               : QStringLiteral("%1\\%2").arg(address.host, address.instance);
    link.endpoint = QStringLiteral("SQL Server ") + server;
    link.database = keys.value(QStringLiteral("initial catalog")).trimmed();

    // The driver name is always braced, so a name with blanks or ';' is passed whole.
    QString odbc = QStringLiteral("DRIVER=%1;").arg(braced(driver));
    if (!freeTds) {
        // Microsoft's drivers take "host,port" and "host\instance" in SERVER itself.
        odbc += QStringLiteral("SERVER=%1;").arg(odbcValue(server));
    } else if (address.port != 0) {
        odbc += QStringLiteral("SERVER=%1;Port=%2;").arg(odbcValue(address.host)).arg(address.port);
    } else {
        // FreeTDS does not reliably split "host\instance" itself.
        odbc += QStringLiteral("SERVER=%1;Instance=%2;")
                    .arg(odbcValue(address.host), odbcValue(address.instance));
    }
    if (!link.database.isEmpty()) {
        odbc += QStringLiteral("DATABASE=%1;").arg(odbcValue(link.database));
    }
    // Under integrated security no credentials are added and link.user stays empty.
    if (!isIntegratedSecurity(keys)) {
        // FreeTDS has no integrated security: without credentials it tries the login as is.
        link.user = keys.value(QStringLiteral("user id"));
        // UID and PWD are added when a user is given or a password key is present, even an empty
        // one. Both are always braced, so a password with ';' or '}' is passed whole, and with no
        // password key PWD is "{}".
        if (!link.user.isEmpty() || keys.contains(QStringLiteral("password"))) {
            odbc += QStringLiteral("UID=%1;PWD=%2;")
                        .arg(braced(link.user), braced(keys.value(QStringLiteral("password"))));
        }
    }
    if (freeTds) {
        // FreeTDS gets its TDS protocol version and UTF-8 client charset fixed in the string.
        odbc += QStringLiteral("TDS_Version=7.4;ClientCharset=UTF-8;");
    }
    link.odbcConnectionString = odbc;
    return link;
}

// ---- ODBC through MSDASQL ----------------------------------------------------------------

DataLink msdasqlSpec(const InitKeys& keys, const QString& fileName) {
    // An Extended Properties value is taken as the whole ODBC string; only without it is one built
    // from DSN, or from Data Source when DSN is absent.
    QString odbc = keys.value(QStringLiteral("extended properties")).trimmed();
    if (odbc.isEmpty()) {
        QString dsn = keys.value(QStringLiteral("dsn")).trimmed();
        if (dsn.isEmpty()) {
            dsn = keys.value(QStringLiteral("data source")).trimmed();
        }
        if (dsn.isEmpty()) {
            fail(fileName, QStringLiteral(
                               "MSDASQL 既没有指定 ODBC 数据源 (DSN)，也没有 Extended Properties"));
        }
        odbc = QStringLiteral("DSN=%1").arg(odbcValue(dsn));
    }
    // The trailing ';' lets UID and PWD be appended as further pairs.
    if (!odbc.endsWith(u';')) {
        odbc += u';';
    }
    QHash<QString, QString> odbcParts = odbcKeys(odbc);
    // The data link's user and password are added only without integrated security, with a user
    // given and no UID in the ODBC string; a PWD already there is kept. The inserted UID lets
    // link.user below show that user.
    const QString user = keys.value(QStringLiteral("user id"));
    // Credentials entered in the data-link dialog sit beside the ODBC string, not in it.
    if (!isIntegratedSecurity(keys) && !user.isEmpty() &&
        !odbcParts.contains(QStringLiteral("UID"))) {
        odbc += QStringLiteral("UID=%1;").arg(braced(user));
        odbcParts.insert(QStringLiteral("UID"), user);
        if (!odbcParts.contains(QStringLiteral("PWD"))) {
            odbc += QStringLiteral("PWD=%1;").arg(braced(keys.value(QStringLiteral("password"))));
        }
    }

    DataLink link;
    link.driver = DataLink::Driver::Odbc;
    link.dialect = Dialect::SqlServer;
    link.odbcConnectionString = odbc;
    const QString dsn = odbcParts.value(QStringLiteral("DSN"));
    const QString server = odbcParts.value(QStringLiteral("SERVER"));
    // The endpoint names the DSN if there is one, else the SERVER, else a generic label.
    link.endpoint = !dsn.isEmpty()      ? QStringLiteral("ODBC data source ") + dsn
                    : !server.isEmpty() ? QStringLiteral("ODBC server ") + server
                                        : QStringLiteral("ODBC connection");
    // DATABASE in the ODBC string wins over Initial Catalog.
    link.database = odbcParts.value(QStringLiteral("DATABASE"),
                                    keys.value(QStringLiteral("initial catalog")).trimmed());
    link.user = odbcParts.value(QStringLiteral("UID"));
    return link;
}

// ---- Our own SQLite provider -------------------------------------------------------------

DataLink sqliteSpec(const InitKeys& keys, const QString& baseDir, const QString& fileName) {
    QString path = keys.value(QStringLiteral("data source")).trimmed();
    if (path.isEmpty()) {
        fail(fileName, QStringLiteral("没有指定 Data Source（SQLite 数据库文件）"));
    }
    // A file written on Windows may say ".\orbista.db".
    path.replace(u'\\', u'/');
    DataLink link;
    link.driver = DataLink::Driver::Sqlite;
    link.dialect = Dialect::Sqlite;
    // A relative path is taken from baseDir and cleaned, so ".\orbista.db" beside
    // /srv/app/link.udl gives /srv/app/orbista.db; an absolute path is kept.
    link.sqliteFile = QDir::cleanPath(QDir(baseDir).absoluteFilePath(path));
    link.endpoint = QStringLiteral("SQLite file ") + QDir::toNativeSeparators(link.sqliteFile);
    return link;
}

// Expects an uppercased provider: SQLOLEDB bare or with a version suffix such as SQLOLEDB.1, and
// any name starting with SQLNCLI or MSOLEDBSQL.
bool isSqlServerProvider(const QString& provider) {
    return provider == QStringLiteral("SQLOLEDB") ||
           provider.startsWith(QStringLiteral("SQLOLEDB.")) ||
           provider.startsWith(QStringLiteral("SQLNCLI")) ||
           provider.startsWith(QStringLiteral("MSOLEDBSQL"));
}

// MSDASQL bare or with a version suffix such as MSDASQL.1, uppercased as for isSqlServerProvider.
bool isMsdasqlProvider(const QString& provider) {
    return provider == QStringLiteral("MSDASQL") || provider.startsWith(QStringLiteral("MSDASQL."));
}

}  // namespace

// Shows endpoint, database and user but no password; a DataLink without an endpoint falls back to
// its SQLite file or a generic ODBC label.
QString DataLink::describe() const {
    QString text = endpoint;
    if (text.isEmpty()) {
        text = driver == Driver::Sqlite ? QStringLiteral("SQLite file ") + sqliteFile
                                        : QStringLiteral("ODBC connection");
    }
    if (!database.isEmpty()) {
        text += QStringLiteral(" database ") + database;
    }
    if (!user.isEmpty()) {
        text += QStringLiteral(" (user %1)").arg(user);
    }
    return text;
}

// Provider is matched case-insensitively by uppercasing it, and SQLite is tried before the MSDASQL
// and SQL Server families; any other provider is rejected, named as written.
DataLink parseInitString(const QString& initString, const QString& baseDir,
                         const QString& fileName) {
    const InitKeys keys = InitStringReader(initString, fileName).read();
    const QString provider = keys.value(QStringLiteral("provider")).trimmed();
    if (provider.isEmpty()) {
        fail(fileName, QStringLiteral("没有指定 Provider"));
    }
    const QString upper = provider.toUpper();
    if (upper == QStringLiteral("SQLITE")) {
        return sqliteSpec(keys, baseDir, fileName);
    }
    if (isMsdasqlProvider(upper)) {
        return msdasqlSpec(keys, fileName);
    }
    if (isSqlServerProvider(upper)) {
        return sqlServerSpec(keys, fileName);
    }
    fail(fileName, QStringLiteral("不认识的 Provider \"%1\"（可用 SQLOLEDB、SQLNCLI*、"
                                  "MSOLEDBSQL*、MSDASQL 或 SQLite）")
                       .arg(provider));
}

// Checks run from cheapest to costliest: existence, regular file, measured size, then open and
// read.
DataLink readUdlFile(const QString& path) {
    const QFileInfo info(path);
    // Every message from here on starts with this label, which holds the absolute path in native
    // separators.
    const QString fileName =
        QStringLiteral("数据链接文件 %1").arg(QDir::toNativeSeparators(info.absoluteFilePath()));
    if (!info.exists()) {
        fail(fileName, QStringLiteral("不存在"));
    }
    // A device or a pipe (a link to /dev/zero) would be read without end.
    if (!info.isFile()) {
        fail(fileName, QStringLiteral("不是普通文件"));
    }
    if (info.size() > kLargestUdlBytes) {
        fail(fileName, QStringLiteral("太大（%1 字节），不是数据链接文件").arg(info.size()));
    }
    QFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly)) {
        fail(fileName, QStringLiteral("无法读取：%1").arg(file.errorString()));
    }
    // Read no more than the limit even if the file grew since it was measured.
    const QByteArray bytes = file.read(kLargestUdlBytes + 1);
    if (bytes.size() > kLargestUdlBytes) {
        fail(fileName, QStringLiteral("太大，不是数据链接文件"));
    }
    const QString text = decodeUdl(bytes, fileName);
    // A relative SQLite path in the link is resolved against the directory holding the .udl file.
    return parseInitString(initStringLine(text, fileName), info.absolutePath(), fileName);
}

}  // namespace orbista
