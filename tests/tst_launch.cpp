/*
 * Starts the built client and administrator programs as child processes and checks their exit
 * codes and standard output. program() finds each executable under ORBISTA_BINARY_DIR. run() waits
 * up to one minute and returns a code of -1 with empty output when the child times out or crashes.
 * One test removes every display variable and expects both programs to print "name version" with
 * the same version. The other builds a temporary working folder and config folder, optionally with
 * a database and data link, and checks the client's exit code under a quit timer set through the
 * environment.
 */
#include "db/database.h"
#include "tests/testsupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace orbista;

// The two programs as built, started as a package check or an administrator starts them.
class TestLaunch : public QObject {
    Q_OBJECT

  private slots:
    void versionNeedsNoDisplay();
    void clientQuitsAfterStartWhenAsked_data();
    void clientQuitsAfterStartWhenAsked();
};

namespace {

// Only orbista-finance is looked for under app/; every other name is looked for under admin/, for
// example "<dir>/admin/orbista-admin".
QString program(const QString& name) {
    const QString folder =
        name == u"orbista-finance" ? QStringLiteral("app") : QStringLiteral("admin");
    return QDir(qEnvironmentVariable("ORBISTA_BINARY_DIR")).filePath(folder + u'/' + name);
}

struct Finished {
    int code = -1;
    QString out;
};

// The default Finished, with code -1, marks a timeout or crash; none of the exit codes the tests
// expect can match it.
Finished run(const QString& name, const QStringList& arguments, const QProcessEnvironment& env,
             const QString& workingDirectory = {}) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(workingDirectory);
    p.start(program(name), arguments);
    // After a timeout the child is still running, so it is killed before the QProcess goes out of
    // scope.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) {
        p.kill();
        return {};
    }
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
}

}  // namespace

void TestLaunch::versionNeedsNoDisplay() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With all three removed Qt has no display to connect to, so --version has to answer without
    // starting a graphical platform.
    for (const char* display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        env.remove(QString::fromLatin1(display));
    }
    // Matches "1.4.2" or "1.4.2-7-g3fa9c1d". The anchors make any extra text or a second line
    // fail.
    static const QRegularExpression version(
        QStringLiteral("^\\d+\\.\\d+\\.\\d+(-\\d+-g[0-9a-f]+)?$"));
    QStringList versions;
    for (const QString& name : QStringList{"orbista-finance", "orbista-admin"}) {
        const Finished f = run(name, {QStringLiteral("--version")}, env);
        QCOMPARE(f.code, 0);
        QVERIFY2(f.out.startsWith(name + u' ') && f.out.endsWith(u'\n'), qPrintable(f.out));
        // Drops "name " and the newline, so "orbista-admin 1.4.2\n" becomes "1.4.2".
        versions << f.out.mid(name.size() + 1).chopped(1);
        QVERIFY2(version.match(versions.last()).hasMatch(), qPrintable(f.out));
    }
    QCOMPARE(versions[0], versions[1]);
}

void TestLaunch::clientQuitsAfterStartWhenAsked_data() {
    QTest::addColumn<QString>("dataLink");  // where orbista.udl is: "working", "user" or ""
    QTest::addColumn<bool>("databaseThere");
    QTest::addColumn<int>("code");
    // Each row gives where the data link is written and the exit code the client must return.
    QTest::newRow("data link in the working directory") << "working" << true << 0;
    QTest::newRow("data link in the user's folder") << "user" << true << 0;
    QTest::newRow("data link naming a missing database") << "working" << false << 1;
    QTest::newRow("no data link") << "" << true << 1;
}

void TestLaunch::clientQuitsAfterStartWhenAsked() {
    QFETCH(QString, dataLink);
    QFETCH(bool, databaseThere);
    QFETCH(int, code);
    // A machine-wide link would be found even with no link written here, and the client would then
    // exit with 0 instead of 1.
    if (dataLink.isEmpty() && QFile::exists(QStringLiteral("/etc/orbista-finance/orbista.udl"))) {
        QSKIP("this machine has a data link for every user");
    }
    QTemporaryDir dir;
    const QString working = dir.filePath(QStringLiteral("working"));
    // The user folder sits under the temporary config folder that XDG_CONFIG_HOME points at below,
    // so the real home is never searched.
    const QString user = dir.filePath(QStringLiteral("config/orbista-finance"));
    QDir().mkpath(working);
    QDir().mkpath(user);
    if (databaseThere) {
        // Without this step the link written below names a file that does not exist.
        test::freshDatabase(dir, QStringLiteral("hospital.db"));
    }
    if (!dataLink.isEmpty()) {
        // The link always names hospital.db by its full path inside the temporary folder, wherever
        // the link itself is placed.
        test::writeSqliteUdl(dataLink == u"user" ? user : working, dir.filePath("hospital.db"));
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the client open its windows with no display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    // A client that connects quits at once, long before the limit; one that cannot waits it out.
    env.insert(QStringLiteral("ORBISTA_QUIT_AFTER_MS"), QString::number(code == 0 ? 120000 : 2000));
    // The client runs in the working folder, which is where the "working" rows place the link.
    QCOMPARE(run(QStringLiteral("orbista-finance"), {}, env, working).code, code);
}

QTEST_GUILESS_MAIN(TestLaunch)
#include "tst_launch.moc"
