/*
 * Tests turning data-link (.udl) files and OLE DB init strings into a DataLink: the driver, the
 * SQL dialect, either an ODBC connection string or an absolute SQLite file path, and a describe()
 * text. Files are written into one temporary folder in the byte forms Windows and plain editors
 * produce, then read with readUdlFile. Bare init strings go through parse, which fixes the base
 * folder and the file name. Every failure is a thrown DbError, caught by errorOf or a try block.
 * Each message must name the file and must never contain the password.
 */
#include "db/udl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using orbista::DataLink;
using orbista::DbError;
using orbista::Dialect;

// Needed so QFETCH can carry these enum types in data columns.
Q_DECLARE_METATYPE(DataLink::Driver)
Q_DECLARE_METATYPE(orbista::Dialect)

namespace {

// A marker password: the tests check that no message or description ever contains it.
const QString kPassword = QStringLiteral("Zq9#topsecret");

// Aborts the whole run if the file cannot be fully written, since every caller goes on to read it.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        qFatal("cannot write %s", qPrintable(path));
    }
    return path;
}

// The bytes Windows' data-link dialog saves: UTF-16LE with BOM, CRLF line ends.
QByteArray windowsUdlBytes(const QString& initString) {
    // After the FF FE byte order mark, each QChar is written as its low byte then its high byte,
    // giving the little-endian UTF-16 form the comment describes.
    const QString text = QStringLiteral(
                             "[oledb]\r\n; Everything after this line is an OLE DB "
                             "initstring\r\n") +
                         initString + QStringLiteral("\r\n");
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

// Relative SQLite paths resolve against the fixed base folder, and messages are prefixed with the
// fixed file name, as the SQLite and error rows expect.
DataLink parse(const QString& initString) {
    return orbista::parseInitString(initString, QStringLiteral("/srv/orbista"),
                                    QStringLiteral("orbista.udl"));
}

// Returns "<no error>" when nothing is thrown, so a contains() check fails and prints that text.
// Exceptions other than DbError pass through.
QString errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const DbError& e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

}  // namespace

class TestUdl : public QObject {
    Q_OBJECT

  private slots:
    // Runs before each test function, so the driver name set in usesConfiguredOdbcDriver cannot
    // leak into later tests and the default FreeTDS form applies.
    void init() { qunsetenv("ORBISTA_ODBC_DRIVER"); }

    void readsFileAsWindowsWritesIt();
    void readsUtf8Files_data();
    void readsUtf8Files();
    void parsesValues_data();
    void parsesValues();
    void recognisesProviders_data();
    void recognisesProviders();
    void buildsFreeTdsStrings_data();
    void buildsFreeTdsStrings();
    void usesConfiguredOdbcDriver();
    void describesWithoutPassword_data();
    void describesWithoutPassword();
    void rejectsBadFiles_data();
    void rejectsBadFiles();
    void refusesDevicesAndHugeFiles_data();
    void refusesDevicesAndHugeFiles();
    void rejectsBadInitStrings_data();
    void rejectsBadInitStrings();

  private:
    // Shared by all test functions. Files are named per test or per row so they do not collide.
    QTemporaryDir dir_;
};

void TestUdl::readsFileAsWindowsWritesIt() {
    const QString path =
        writeFile(dir_, QStringLiteral("orbista.udl"),
                  windowsUdlBytes(QStringLiteral("Provider=SQLOLEDB.1;Password=") + kPassword +
                                  QStringLiteral(";Persist Security Info=True;User ID=sa;Initial "
                                                 "Catalog=his;Data Source=10.1.1.5")));
    // A SQL Server provider maps to ODBC over FreeTDS with port 1433 by default, TDS version 7.4
    // and UTF-8, with the user and password wrapped in braces.
    const DataLink link = orbista::readUdlFile(path);
    QCOMPARE(link.driver, DataLink::Driver::Odbc);
    QCOMPARE(link.dialect, Dialect::SqlServer);
    QCOMPARE(link.odbcConnectionString,
             QStringLiteral("DRIVER={FreeTDS};SERVER=10.1.1.5;Port=1433;DATABASE=his;UID={sa};"
                            "PWD={Zq9#topsecret};TDS_Version=7.4;ClientCharset=UTF-8;"));
    // The description names the server, port, database and user, and leaves out the password.
    QCOMPARE(link.describe(), QStringLiteral("SQL Server 10.1.1.5,1433 database his (user sa)"));
}

void TestUdl::readsUtf8Files_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expectedRelativeFile");

    // The same kind of init string in several byte forms: without and with a UTF-8 byte order
    // mark, and with CRLF, blank and comment lines, a header in capitals and blanks around keys
    // and values.
    const QByteArray body =
        "[oledb]\n; Everything after this line is an OLE DB initstring\n"
        "Provider=SQLite;Data Source=demo/orbista.db\n";
    QTest::newRow("LF, no BOM") << body << QStringLiteral("demo/orbista.db");
    QTest::newRow("BOM") << QByteArray("\xEF\xBB\xBF") + body << QStringLiteral("demo/orbista.db");
    QTest::newRow("CRLF, blank lines")
        << QByteArray(
               "\r\n[OLEDB]\r\n\r\n; comment\r\n  provider = sqlite ; data source = "
               "x.db  \r\n\r\n")
        << QStringLiteral("x.db");
    // The header may be absent, and backslashes in the SQLite path become forward slashes.
    QTest::newRow("Windows separators, no header")
        << QByteArray("Provider=SQLite;Data Source=.\\data\\his.db")
        << QStringLiteral("data/his.db");
}

void TestUdl::readsUtf8Files() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expectedRelativeFile);
    const QString path = writeFile(dir_, QStringLiteral("utf8.udl"), bytes);
    const DataLink link = orbista::readUdlFile(path);
    QCOMPARE(link.driver, DataLink::Driver::Sqlite);
    QCOMPARE(link.dialect, Dialect::Sqlite);
    // Relative paths resolve against the folder holding the .udl file and are cleaned, so
    // ".\data\his.db" becomes "<dir>/data/his.db".
    QCOMPARE(link.sqliteFile, QDir::cleanPath(dir_.filePath(expectedRelativeFile)));
    QVERIFY(QDir::isAbsolutePath(link.sqliteFile));
}

void TestUdl::parsesValues_data() {
    QTest::addColumn<QString>("initString");
    QTest::addColumn<QString>("expectedOdbc");

    // Every FreeTDS string ends with these two options.
    const QString tail = QStringLiteral("TDS_Version=7.4;ClientCharset=UTF-8;");
    // Quoted values may hold ";" and "=". Here the database is braced, while a plain one like
    // "his" stays bare in other rows.
    QTest::newRow("quoted values with ; and =")
        << QStringLiteral(
               "Provider=SQLOLEDB;Data Source=h;Initial Catalog=\"his;x=1\";"
               "User ID='sa';Password='a;b=c'")
        << QStringLiteral(
               "DRIVER={FreeTDS};SERVER=h;Port=1433;DATABASE={his;x=1};UID={sa};"
               "PWD={a;b=c};") +
               tail;
    // A doubled quote character inside a quoted value stands for one, so 'it''s "x"' gives it's
    // "x".
    QTest::newRow("doubled quote chars")
        << QStringLiteral("Provider=SQLOLEDB;Data Source=h;User ID=sa;Password='it''s \"x\"'")
        << QStringLiteral("DRIVER={FreeTDS};SERVER=h;Port=1433;UID={sa};PWD={it's \"x\"};") + tail;
    // Braced ODBC values escape "}" by doubling it, so s}a becomes {s}}a}.
    QTest::newRow("password holding } and ;")
        << QStringLiteral("Provider=SQLOLEDB;Data Source=h;User ID=s}a;Password=\"p}w;d}\"")
        << QStringLiteral("DRIVER={FreeTDS};SERVER=h;Port=1433;UID={s}}a};PWD={p}}w;d}}};") + tail;
    // For a repeated key the last value wins, and Database sets the same field as Initial Catalog,
    // giving SERVER=second and DATABASE=b.
    QTest::newRow("repeated key: last wins")
        << QStringLiteral(
               "Provider=SQLOLEDB;Data Source=first;Initial Catalog=a;Data Source="
               "second;Database=b")
        << QStringLiteral("DRIVER={FreeTDS};SERVER=second;Port=1433;DATABASE=b;") + tail;
    // Keys match without regard to case and with blanks trimmed. uid and pwd are accepted, and
    // empty segments between ";;" are skipped.
    QTest::newRow("keys case-insensitive, blanks, empty segments")
        << QStringLiteral(" PROVIDER = SQLOLEDB ;; data SOURCE = h ; uid = sa ; PWD = x ;")
        << QStringLiteral("DRIVER={FreeTDS};SERVER=h;Port=1433;UID={sa};PWD={x};") + tail;
    // A user without a password still gets an empty PWD={}.
    QTest::newRow("user without password")
        << QStringLiteral("Provider=SQLOLEDB;Data Source=h;User ID=sa")
        << QStringLiteral("DRIVER={FreeTDS};SERVER=h;Port=1433;UID={sa};PWD={};") + tail;
}

void TestUdl::parsesValues() {
    QFETCH(QString, initString);
    QFETCH(QString, expectedOdbc);
    QCOMPARE(parse(initString).odbcConnectionString, expectedOdbc);
}

void TestUdl::recognisesProviders_data() {
    QTest::addColumn<QString>("initString");
    QTest::addColumn<DataLink::Driver>("driver");
    QTest::addColumn<Dialect>("dialect");
    QTest::addColumn<QString>("expectedTarget");  // ODBC string or SQLite file

    const auto odbc = DataLink::Driver::Odbc;
    const QString freeTds =
        QStringLiteral("DRIVER={FreeTDS};SERVER=h;Port=1433;TDS_Version=7.4;ClientCharset=UTF-8;");
    // Version suffixes and letter case in the provider name do not matter: all of these map to SQL
    // Server over FreeTDS.
    for (const char* provider :
         {"SQLOLEDB", "SQLOLEDB.1", "sqlncli11", "SQLNCLI10.1", "MSOLEDBSQL", "MSOLEDBSQL19"}) {
        QTest::newRow(provider) << QStringLiteral("Provider=%1;Data Source=h").arg(provider) << odbc
                                << Dialect::SqlServer << freeTds;
    }
    // MSDASQL takes its DSN from a DSN key, from Data Source, or from Extended Properties. The
    // Extended Properties value is passed through unbraced, with a ";" added.
    QTest::newRow("MSDASQL with DSN")
        << QStringLiteral("Provider=MSDASQL;DSN=his;User ID=sa;Password=x") << odbc
        << Dialect::SqlServer << QStringLiteral("DSN=his;UID={sa};PWD={x};");
    QTest::newRow("MSDASQL.1 with Data Source as DSN")
        << QStringLiteral("Provider=MSDASQL.1;Persist Security Info=False;Data Source=his") << odbc
        << Dialect::SqlServer << QStringLiteral("DSN=his;");
    QTest::newRow("MSDASQL with Extended Properties")
        << QStringLiteral("Provider=MSDASQL.1;Extended Properties=\"DSN=his;UID=sa;PWD=x\"") << odbc
        << Dialect::SqlServer << QStringLiteral("DSN=his;UID=sa;PWD=x;");
    // A relative SQLite path resolves against the base folder that parse passes, and an absolute
    // one is kept.
    QTest::newRow("SQLite, relative")
        << QStringLiteral("Provider=SQLite;Data Source=db/his.db") << DataLink::Driver::Sqlite
        << Dialect::Sqlite << QStringLiteral("/srv/orbista/db/his.db");
    QTest::newRow("sqlite, absolute")
        << QStringLiteral("provider=sqlite;data source=/var/lib/his.db") << DataLink::Driver::Sqlite
        << Dialect::Sqlite << QStringLiteral("/var/lib/his.db");
}

void TestUdl::recognisesProviders() {
    QFETCH(QString, initString);
    QFETCH(DataLink::Driver, driver);
    QFETCH(Dialect, dialect);
    QFETCH(QString, expectedTarget);
    const DataLink link = parse(initString);
    QCOMPARE(link.driver, driver);
    QCOMPARE(link.dialect, dialect);
    // Only the target that belongs to the expected driver is compared.
    QCOMPARE(driver == DataLink::Driver::Odbc ? link.odbcConnectionString : link.sqliteFile,
             expectedTarget);
}

void TestUdl::buildsFreeTdsStrings_data() {
    QTest::addColumn<QString>("dataSource");
    QTest::addColumn<QString>("expectedServerPart");

    // A host alone gets port 1433.
    QTest::newRow("host") << QStringLiteral("hisdb") << QStringLiteral("SERVER=hisdb;Port=1433;");
    // A port after a comma is used, with blanks trimmed.
    QTest::newRow("host,port") << QStringLiteral("10.1.1.5, 2433")
                               << QStringLiteral("SERVER=10.1.1.5;Port=2433;");
    // A named instance is sent as Instance= with no port.
    QTest::newRow("host\\instance") << QStringLiteral("hisdb\\SQLEXPRESS")
                                    << QStringLiteral("SERVER=hisdb;Instance=SQLEXPRESS;");
    // "(local)" and "." both mean the loopback address.
    QTest::newRow("(local)") << QStringLiteral("(local)")
                             << QStringLiteral("SERVER=127.0.0.1;Port=1433;");
    QTest::newRow(".") << QStringLiteral(".") << QStringLiteral("SERVER=127.0.0.1;Port=1433;");
    QTest::newRow(".\\instance") << QStringLiteral(".\\his")
                                 << QStringLiteral("SERVER=127.0.0.1;Instance=his;");
    // When both an instance and a port are given, the port is used and the instance is dropped.
    QTest::newRow("host\\instance,port")
        << QStringLiteral("hisdb\\his,1500") << QStringLiteral("SERVER=hisdb;Port=1500;");
    // A tcp: prefix is stripped.
    QTest::newRow("tcp: prefix") << QStringLiteral("tcp:hisdb,1433")
                                 << QStringLiteral("SERVER=hisdb;Port=1433;");
}

void TestUdl::buildsFreeTdsStrings() {
    QFETCH(QString, dataSource);
    QFETCH(QString, expectedServerPart);
    const DataLink link =
        parse(QStringLiteral("Provider=SQLNCLI11;Data Source=%1;Initial Catalog=his;User ID=sa;"
                             "Password=pw")
                  .arg(dataSource));
    QCOMPARE(link.odbcConnectionString,
             QStringLiteral("DRIVER={FreeTDS};") + expectedServerPart +
                 QStringLiteral("DATABASE=his;UID={sa};PWD={pw};TDS_Version=7.4;"
                                "ClientCharset=UTF-8;"));

    // Integrated security: the same server part, no credentials at all.
    const DataLink integrated =
        parse(QStringLiteral("Provider=SQLOLEDB.1;Integrated Security=SSPI;Data Source=%1;"
                             "Initial Catalog=his;User ID=sa;Password=pw")
                  .arg(dataSource));
    // With Integrated Security, UID and PWD are left out even though the string gives both.
    QCOMPARE(integrated.odbcConnectionString,
             QStringLiteral("DRIVER={FreeTDS};") + expectedServerPart +
                 QStringLiteral("DATABASE=his;TDS_Version=7.4;ClientCharset=UTF-8;"));
}

void TestUdl::usesConfiguredOdbcDriver() {
    // A configured driver name replaces FreeTDS. The server is then written as host,port or
    // host\instance, and no TDS options are added.
    qputenv("ORBISTA_ODBC_DRIVER", "ODBC Driver 18 for SQL Server");
    const QString base =
        QStringLiteral("Provider=MSOLEDBSQL;Initial Catalog=his;User ID=sa;Password=pw;");
    QCOMPARE(parse(base + QStringLiteral("Data Source=hisdb")).odbcConnectionString,
             QStringLiteral("DRIVER={ODBC Driver 18 for SQL Server};SERVER=hisdb,1433;"
                            "DATABASE=his;UID={sa};PWD={pw};"));
    QCOMPARE(parse(base + QStringLiteral("Data Source=hisdb\\his")).odbcConnectionString,
             QStringLiteral("DRIVER={ODBC Driver 18 for SQL Server};SERVER=hisdb\\his;"
                            "DATABASE=his;UID={sa};PWD={pw};"));
}

void TestUdl::describesWithoutPassword_data() {
    QTest::addColumn<QString>("initString");
    QTest::addColumn<QString>("expected");

    // Every row carries the password, which must not appear in the description.
    const QString pw = QStringLiteral(";Password=") + kPassword;
    QTest::newRow("SQL Server") << QStringLiteral(
                                       "Provider=SQLOLEDB;Data Source=10.1.1.5;Initial "
                                       "Catalog=his;User ID=sa") +
                                       pw
                                << QStringLiteral(
                                       "SQL Server 10.1.1.5,1433 database his (user sa)");
    // A named instance with integrated security is described as server\instance, with no port and
    // no user.
    QTest::newRow("instance, integrated")
        << QStringLiteral("Provider=SQLOLEDB;Data Source=(local)\\his;Integrated Security=SSPI") +
               pw
        << QStringLiteral("SQL Server 127.0.0.1\\his");
    QTest::newRow("DSN") << QStringLiteral("Provider=MSDASQL;DSN=his;User ID=sa") + pw
                         << QStringLiteral("ODBC data source his (user sa)");
    // The database and user are taken from inside the Extended Properties value.
    QTest::newRow("Extended Properties")
        << QStringLiteral("Provider=MSDASQL;Extended Properties='DSN=his;DATABASE=h2;UID=u;PWD=") +
               kPassword + QStringLiteral("'")
        << QStringLiteral("ODBC data source his database h2 (user u)");
    QTest::newRow("SQLite") << QStringLiteral("Provider=SQLite;Data Source=/d/his.db") + pw
                            << QStringLiteral("SQLite file /d/his.db");
}

void TestUdl::describesWithoutPassword() {
    QFETCH(QString, initString);
    QFETCH(QString, expected);
    QCOMPARE(parse(initString).describe(), expected);
}

void TestUdl::rejectsBadFiles_data() {
    QTest::addColumn<QByteArray>("bytes");  // empty: the file is not written at all
    QTest::addColumn<QString>("expectedProblem");

    QTest::newRow("missing") << QByteArray() << QStringLiteral("不存在");
    // These bytes are valid as neither UTF-16 nor UTF-8.
    QTest::newRow("garbage bytes")
        << QByteArray("\x89PNG\r\n\x1A\n\x00\x00\x00\rIHDR\xC3\x28\xFF", 19)
        << QStringLiteral("既不是 UTF-16 也不是 UTF-8");
    // Zero bytes mark the file as not text.
    QTest::newRow("binary zeros") << QByteArray("Provider\0\0\0\x01", 12)
                                  << QStringLiteral("不是文本文件");
    QTest::newRow("only comments") << QByteArray("[oledb]\r\n; Everything after this line\r\n")
                                   << QStringLiteral("没有连接字符串");
    // A second init line is refused with its line number, and the password on it must not be
    // echoed.
    QTest::newRow("two init lines")
        << QByteArray("Provider=SQLite;Data Source=a.db\nPassword=") + kPassword.toUtf8()
        << QStringLiteral("第 2 行：第二行连接字符串");
    // A section header other than the oledb one is refused.
    QTest::newRow("foreign section") << QByteArray("[odbc]\nProvider=SQLite;Data Source=a.db")
                                     << QStringLiteral("第 1 行：多余的节标题");
}

void TestUdl::rejectsBadFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expectedProblem);
    // The data tag, with blanks turned into underscores, gives each row its own file name, which
    // the message must contain.
    const QString name =
        QStringLiteral("bad-%1.udl").arg(QTest::currentDataTag()).replace(u' ', u'_');
    // The "missing" row only builds the path and never writes a file there.
    const QString path = bytes.isEmpty() ? dir_.filePath(name) : writeFile(dir_, name, bytes);
    const QString message = errorOf([&] { orbista::readUdlFile(path); });
    QVERIFY2(message.contains(name), qPrintable(message));
    QVERIFY2(message.contains(expectedProblem), qPrintable(message));
    QVERIFY2(!message.contains(kPassword), qPrintable(message));
}

// A data link that is a device or far too large is refused before it is read (a link to
// /dev/zero would otherwise be read until memory runs out), with the file named and the
// fault a data-link one.
void TestUdl::refusesDevicesAndHugeFiles_data() {
    QTest::addColumn<QString>("target");  // empty: a large regular file
    QTest::addColumn<QString>("expectedProblem");
    QTest::newRow("link to dev-zero")
        << QStringLiteral("/dev/zero") << QStringLiteral("不是普通文件");
    QTest::newRow("a folder") << QStringLiteral("/tmp") << QStringLiteral("不是普通文件");
    QTest::newRow("65 KB of text") << QString() << QStringLiteral("太大");
}

void TestUdl::refusesDevicesAndHugeFiles() {
    QFETCH(QString, target);
    QFETCH(QString, expectedProblem);
    // Links and the large file are named after the row, so each row's message can be checked for
    // its own name.
    const QString path = dir_.filePath(
        QStringLiteral("odd-%1.udl").arg(QTest::currentDataTag()).replace(u' ', u'_'));
    if (target.isEmpty()) {
        // A valid first line followed by 65 × 1024 semicolons, so only the size can be at fault.
        writeFile(dir_, QFileInfo(path).fileName(),
                  "Provider=SQLite;Data Source=a.db\n" + QByteArray(65 * 1024, ';'));
    } else {
        // A symbolic link to a device or a folder, so the reader must look at what the link points
        // to.
        QVERIFY(QFile::link(target, path));
    }
    try {
        orbista::readUdlFile(path);
        // Reached only if no error was thrown.
        QFAIL("read");
    } catch (const DbError& e) {
        QVERIFY2(e.message().contains(QFileInfo(path).fileName()), qPrintable(e.message()));
        QVERIFY2(e.message().contains(expectedProblem), qPrintable(e.message()));
        // The fault category must be the data-link one, not another database fault.
        QCOMPARE(e.fault(), orbista::DbFault::DataLink);
    }
}

void TestUdl::rejectsBadInitStrings_data() {
    QTest::addColumn<QString>("initString");
    QTest::addColumn<QString>("expectedProblem");
    QTest::addColumn<QString>("secret");  // must not appear in the message

    const QString pw = QStringLiteral(";Password=") + kPassword;
    QTest::newRow("segment without =")
        << QStringLiteral("Provider=SQLOLEDB;Data Source=h;just words") + pw
        << QStringLiteral("\"just words\" 格式不对（应为 名称=取值）") << kPassword;
    // The text after the inner ";" becomes a segment with no "=". Since it follows a password, the
    // message must not quote it.
    QTest::newRow("unquoted password holding ;")
        << QStringLiteral("Provider=SQLOLEDB;Data Source=h;Password=ab;cd7secret;User ID=sa")
        << QStringLiteral("密码之后的连接字符串格式不对") << QStringLiteral("cd7secret");
    // Errors about quotes must not echo the quoted password.
    QTest::newRow("unterminated quote")
        << QStringLiteral("Provider=SQLOLEDB;Data Source=h;Password='") + kPassword
        << QStringLiteral("Password 的取值缺少右引号") << kPassword;
    QTest::newRow("text after quote")
        << QStringLiteral("Provider=SQLOLEDB;Password='") + kPassword + QStringLiteral("'x")
        << QStringLiteral("Password 的取值在右引号后还有文字") << kPassword;
    QTest::newRow("unknown provider")
        << QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=h") + pw
        << QStringLiteral("不认识的 Provider \"Microsoft.Jet.OLEDB.4.0\"") << kPassword;
    QTest::newRow("no provider") << QStringLiteral("Data Source=h") + pw
                                 << QStringLiteral("没有指定 Provider") << kPassword;
    QTest::newRow("no server") << QStringLiteral("Provider=SQLOLEDB;User ID=sa") + pw
                               << QStringLiteral("没有指定 Data Source（数据库服务器）")
                               << kPassword;
    QTest::newRow("no SQLite file")
        << QStringLiteral("Provider=SQLite") + pw
        << QStringLiteral("没有指定 Data Source（SQLite 数据库文件）") << kPassword;
    QTest::newRow("MSDASQL without DSN")
        << QStringLiteral("Provider=MSDASQL;User ID=sa") + pw
        << QStringLiteral("既没有指定 ODBC 数据源 (DSN)") << kPassword;
    // A port out of range is refused with the Data Source quoted, but not the password.
    QTest::newRow("bad port") << QStringLiteral("Provider=SQLOLEDB;Data Source=h,99999") + pw
                              << QStringLiteral("Data Source \"h,99999\" 的端口号无效")
                              << kPassword;
}

void TestUdl::rejectsBadInitStrings() {
    QFETCH(QString, initString);
    QFETCH(QString, expectedProblem);
    QFETCH(QString, secret);
    const QString message = errorOf([&] { parse(initString); });
    // Without a file, messages start with the fixed file name and a full-width colon.
    QVERIFY2(message.startsWith(QStringLiteral("orbista.udl：")), qPrintable(message));
    QVERIFY2(message.contains(expectedProblem), qPrintable(message));
    QVERIFY2(!message.contains(secret), qPrintable(message));

    // The same through a real file: the message names it.
    const QString path = writeFile(dir_, QStringLiteral("bad.udl"), windowsUdlBytes(initString));
    const QString fileMessage = errorOf([&] { orbista::readUdlFile(path); });
    QVERIFY2(fileMessage.contains(QStringLiteral("bad.udl")), qPrintable(fileMessage));
    QVERIFY2(fileMessage.contains(expectedProblem), qPrintable(fileMessage));
    QVERIFY2(!fileMessage.contains(secret), qPrintable(fileMessage));
}

QTEST_GUILESS_MAIN(TestUdl)
#include "tst_udl.moc"
