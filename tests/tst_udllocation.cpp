/*
 * Tests where the data link orbista.udl is looked for among the working directory, the user's
 * configuration folder and a system folder, where the print log goes beside it, and how
 * adoptDataLink copies a chosen link into the user folder. init points the current directory,
 * XDG_CONFIG_HOME and setSystemDataLinkFolder at fresh subfolders of one temporary directory.
 * cleanup restores the first two, passes an empty system folder and deletes those subfolders, so
 * each test starts with no data link anywhere. folder turns the short names used in the data rows
 * into those paths.
 */
#include "db/database.h"
#include "db/udllocation.h"
#include "tests/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace orbista;

// Where the data link is looked for, where the print log goes beside it, and a chosen data
// link made the user's own. Each test has a working directory, a user configuration home
// (XDG_CONFIG_HOME) and a system folder of its own.
class TestUdlLocation : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void firstFolderHoldingADataLinkWins_data();
    void firstFolderHoldingADataLinkWins();
    void userFolderFollowsXdgConfigHome_data();
    void userFolderFollowsXdgConfigHome();
    void withoutDataLinkEveryPlaceLookedIsNamed();
    void connectionOpensTheFoundDataLink();
    void logLeavesAFolderItMayNotWrite();
    void adoptedSqliteLinkOpensTheSameDatabase();
    void adoptedServerLinkIsCopiedAsItIs();
    void adoptRefusesWhatIsNoDataLink();

  private:
    QString folder(const QString& name) const;
    // A SQLite file with one hospital name, and a data link in `where` naming it.
    void writeHospital(const QString& where, const QString& hospital);

    QTemporaryDir dir_;
    QString previousDir_;
    QByteArray previousConfigHome_;
};

// The name "user" maps to config/orbista-finance under the temporary directory, the user folder
// that the XDG_CONFIG_HOME set in init is expected to give; any other name, such as "system", is a
// direct subfolder of the same name.
QString TestUdlLocation::folder(const QString& name) const {
    if (name == u"user") {
        return dir_.filePath(QStringLiteral("config/orbista-finance"));
    }
    return dir_.filePath(name);
}

void TestUdlLocation::writeHospital(const QString& where, const QString& hospital) {
    QDir().mkpath(where);
    const QString file = QDir(where).filePath(QStringLiteral("h.db"));
    // Removing any earlier file keeps the create table below from meeting a table left by an
    // earlier write in the same folder.
    QFile::remove(file);
    Database db;
    db.openSqlite(file);
    db.execute(QStringLiteral("create table data_xtconfig (neirong varchar(100))"));
    db.append(QStringLiteral("data_xtconfig"), {QStringLiteral("neirong")}, {hospital});
    test::writeSqliteUdl(where, QStringLiteral("h.db"));
}

void TestUdlLocation::init() {
    QVERIFY(dir_.isValid());
    // The config folder is not made here, so the user folder exists only in tests that create it,
    // for example through writeHospital or mkpath.
    for (const char* name : {"working", "system", "elsewhere"}) {
        QDir(dir_.path()).mkpath(QString::fromLatin1(name));
    }
    // The previous directory and environment value are kept so cleanup can put them back; dir_
    // lives for the whole test object, so only this reset isolates one test from the next.
    previousDir_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder(QStringLiteral("working"))));
    previousConfigHome_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir_.filePath(QStringLiteral("config")).toLocal8Bit());
    setSystemDataLinkFolder(folder(QStringLiteral("system")));
}

void TestUdlLocation::cleanup() {
    QDir::setCurrent(previousDir_);
    qputenv("XDG_CONFIG_HOME", previousConfigHome_);
    // An empty path undoes the override set in init.
    setSystemDataLinkFolder({});
    for (const char* name : {"working", "config", "system", "elsewhere"}) {
        QDir(dir_.filePath(QString::fromLatin1(name))).removeRecursively();
    }
}

// Each row writes a data link into every folder in holding, then expects findDataLink to name the
// file in found and besideDataLinkFolder to give log. For example, "user's before machine's"
// writes into both user and system but expects the user's file.
void TestUdlLocation::firstFolderHoldingADataLinkWins_data() {
    QTest::addColumn<QStringList>("holding");  // folders with an orbista.udl
    QTest::addColumn<QString>("found");        // the folder of the one used; empty: none
    QTest::addColumn<QString>("log");          // where the print log goes
    QTest::newRow("working directory alone") << QStringList{"working"} << "working"
                                             << "working";
    QTest::newRow("user's folder alone") << QStringList{"user"} << "user"
                                         << "user";
    QTest::newRow("machine's folder alone") << QStringList{"system"} << "system"
                                            << "system";
    QTest::newRow("user's before machine's") << QStringList{"user", "system"} << "user"
                                             << "user";
    QTest::newRow("working directory before all")
        << QStringList{"working", "user", "system"} << "working"
        << "working";
    // With no link anywhere, findDataLink is expected to return a null string while the log still
    // has a place, the working directory.
    QTest::newRow("none: the log stays in the working directory") << QStringList{} << ""
                                                                  << "working";
}

void TestUdlLocation::firstFolderHoldingADataLinkWins() {
    QFETCH(QStringList, holding);
    QFETCH(QString, found);
    QFETCH(QString, log);
    for (const QString& name : holding) {
        QDir().mkpath(folder(name));
        test::writeSqliteUdl(folder(name), QStringLiteral("h.db"));
    }
    // An empty found column stands for "no link", compared against a default QString.
    const QString expected =
        found.isEmpty() ? QString() : QDir(folder(found)).filePath(QStringLiteral("orbista.udl"));
    QCOMPARE(findDataLink(), expected);
    QCOMPARE(besideDataLinkFolder(), folder(log));
}

void TestUdlLocation::userFolderFollowsXdgConfigHome_data() {
    QTest::addColumn<QString>("configHome");
    QTest::addColumn<QString>("userFolder");
    QTest::newRow("absolute") << "/srv/clerk/settings"
                              << "/srv/clerk/settings/orbista-finance";
    QTest::newRow("unset") << "" << QDir::homePath() + "/.config/orbista-finance";
    // A relative XDG_CONFIG_HOME is expected to be disregarded, falling back to .config under the
    // home directory just as when it is unset.
    QTest::newRow("relative is ignored")
        << "settings" << QDir::homePath() + "/.config/orbista-finance";
}

void TestUdlLocation::userFolderFollowsXdgConfigHome() {
    QFETCH(QString, configHome);
    QFETCH(QString, userFolder);
    // An empty column unsets the variable rather than setting it to an empty value; cleanup
    // restores whatever was there before.
    if (configHome.isEmpty()) {
        qunsetenv("XDG_CONFIG_HOME");
    } else {
        qputenv("XDG_CONFIG_HOME", configHome.toLocal8Bit());
    }
    const DataLinkFolders folders = dataLinkFolders();
    QCOMPARE(folders.user, userFolder);
    // The working folder is expected not to depend on the variable.
    QCOMPARE(folders.working, folder(QStringLiteral("working")));
}

void TestUdlLocation::withoutDataLinkEveryPlaceLookedIsNamed() {
    QString message;
    // If locateDataLink does not throw, message stays empty and the startsWith check below fails,
    // showing the empty text.
    try {
        locateDataLink();
    } catch (const DbError& e) {
        message = e.message();
    }
    QVERIFY2(message.startsWith(QStringLiteral("找不到数据连接文件 orbista.udl")),
             qPrintable(message));
    // The message must name the full path of orbista.udl in each of the three folders searched.
    for (const char* name : {"working", "user", "system"}) {
        const QString file = QDir(folder(QString::fromLatin1(name))).filePath("orbista.udl");
        QVERIFY2(message.contains(file), qPrintable(message));
    }
    // The connection says the same on its first use.
    Database db;
    try {
        db.ensureOpen();
        QFAIL("opened without a data link");
    } catch (const DbError& e) {
        QCOMPARE(e.message(), message);
    }
}

void TestUdlLocation::connectionOpensTheFoundDataLink() {
    // The link goes into the user folder, and the Database is never opened explicitly, so the
    // query has to find and open that link itself.
    writeHospital(folder(QStringLiteral("user")), QStringLiteral("县医院"));
    Database db;
    auto rows = db.query(QStringLiteral("select neirong from data_xtconfig"));
    QCOMPARE(rows->text(0, 0), QStringLiteral("县医院"));
}

void TestUdlLocation::logLeavesAFolderItMayNotWrite() {
    const QString system = folder(QStringLiteral("system"));
    test::writeSqliteUdl(system, QStringLiteral("h.db"));
    // The system folder is made read-only for its owner; access then reports whether this process
    // really cannot write there, which is not the case for a process allowed to write any folder.
    QFile::setPermissions(system, QFile::ReadOwner | QFile::ExeOwner);
    const bool readOnly = ::access(QFile::encodeName(system).constData(), W_OK) != 0;
    if (readOnly) {
        QCOMPARE(besideDataLinkFolder(), folder(QStringLiteral("user")));
    }
    // Write permission is given back before the skip so that cleanup can delete the folder.
    QFile::setPermissions(system, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!readOnly) {
        QSKIP("the administrator may write every folder");
    }
}

void TestUdlLocation::adoptedSqliteLinkOpensTheSameDatabase() {
    const QString elsewhere = folder(QStringLiteral("elsewhere"));
    writeHospital(elsewhere, QStringLiteral("人民医院"));
    // adoptDataLink is expected to return the path of the copy it wrote, orbista.udl in the user
    // folder.
    const QString written = adoptDataLink(QDir(elsewhere).filePath(QStringLiteral("orbista.udl")));
    QCOMPARE(written, QDir(folder(QStringLiteral("user"))).filePath(QStringLiteral("orbista.udl")));
    // Found from now on, and naming the database beside the chosen file, not beside the copy.
    QCOMPARE(findDataLink(), written);
    // The query must read the database created in elsewhere, showing the copied link still points
    // at the original h.db.
    Database db;
    auto rows = db.query(QStringLiteral("select neirong from data_xtconfig"));
    QCOMPARE(rows->text(0, 0), QStringLiteral("人民医院"));
}

void TestUdlLocation::adoptedServerLinkIsCopiedAsItIs() {
    // As Windows' data-link dialog saves it: UTF-16LE with a byte-order mark.
    const QString text = QStringLiteral("[oledb]\r\nProvider=SQLOLEDB.1;Data Source=his\r\n");
    // The byte-order mark FF FE is followed by the raw UTF-16 code units of text, two bytes per
    // QChar, so a ten-character text gives twenty-two bytes.
    const QByteArray server =
        QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(text.utf16()),
                                               text.size() * qsizetype(sizeof(char16_t)));
    const QString chosen = QDir(folder(QStringLiteral("elsewhere"))).filePath("server.udl");
    QFile out(chosen);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(server);
    out.close();
    QFile written(adoptDataLink(chosen));
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The copy must be byte-for-byte identical, mark and line endings included.
    QCOMPARE(written.readAll(), server);
}

void TestUdlLocation::adoptRefusesWhatIsNoDataLink() {
    const QString chosen = QDir(folder(QStringLiteral("elsewhere"))).filePath("notes.txt");
    QFile out(chosen);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write("shopping list\n");
    out.close();
    // After a refused adoption no link may be found, so nothing was left in the user folder.
    QVERIFY_THROWS_EXCEPTION(DbError, adoptDataLink(chosen));
    QVERIFY(findDataLink().isEmpty());
}

QTEST_GUILESS_MAIN(TestUdlLocation)
#include "tst_udllocation.moc"
