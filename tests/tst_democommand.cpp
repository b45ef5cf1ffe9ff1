// orbista-admin demo: the command line, the files it writes, and what it refuses to do.

#include "admin/admincommands.h"
#include "tests/adminrun.h"
#include "tests/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace orbista;

namespace {

using Outcome = test::AdminOutcome;
using test::runAdmin;

// Tests the admin tool's demo command end to end through runAdmin, which returns an exit code with
// the captured stdout and stderr text. Each test gets a fresh temporary directory from init, and
// cleanup restores the working directory, because one test moves into that directory to run check.
// A run that succeeds exits with 0, a refused overwrite exits with 1, and a malformed command line
// exits with 2 and prints the usage text on stderr. contentOf returns an empty array for a file it
// cannot open.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class DemoCommandTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void writesADatabaseThatCheckAccepts();
    void writesTheDataLinkAsWindowsDoes();
    void reportsProgressAndRowsPerTable();
    void refusesToOverwriteWithoutForce_data();
    void refusesToOverwriteWithoutForce();
    void overwritesWithForce();
    void badCommandLinesGetTheUsage_data();
    void badCommandLinesGetTheUsage();

  private:
    // Writes two days ending 2024-01-10 into the test's directory; any extra arguments go after
    // the fixed ones.
    Outcome demo(const QStringList& extra = {});

    // Saved so cleanup can restore it, because writesADatabaseThatCheckAccepts changes it with
    // QDir::setCurrent.
    QString previousDir_;
    // Held by pointer so that init creates a new empty directory for each test and cleanup deletes
    // it.
    std::unique_ptr<QTemporaryDir> dir_;
};

void DemoCommandTest::init() {
    previousDir_ = QDir::currentPath();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void DemoCommandTest::cleanup() {
    // Restored before the reset below deletes the directory, so the directory being removed is
    // never the current one.
    QDir::setCurrent(previousDir_);
    dir_.reset();
}

Outcome DemoCommandTest::demo(const QStringList& extra) {
    return runAdmin(QStringList{QStringLiteral("demo"), dir_->path(), QStringLiteral("--days"),
                                QStringLiteral("2"), QStringLiteral("--end"),
                                QStringLiteral("2024-01-10")} +
                    extra);
}

void DemoCommandTest::writesADatabaseThatCheckAccepts() {
    const Outcome made = demo();
    QCOMPARE(made.code, 0);
    QVERIFY2(made.err.isEmpty(), qPrintable(made.err));
    QVERIFY(QFile::exists(dir_->filePath(QStringLiteral("orbista.db"))));
    // The .part name must be gone once the run succeeds.
    QVERIFY(!QFile::exists(dir_->filePath(QStringLiteral("orbista.db.part"))));

    // check is given no folder, so the test runs it from inside the demo directory.
    QVERIFY(QDir::setCurrent(dir_->path()));
    const Outcome checked = runAdmin({QStringLiteral("check")});
    QCOMPARE(checked.out, QStringLiteral("ok\n"));
    QCOMPARE(checked.code, 0);
}

void DemoCommandTest::writesTheDataLinkAsWindowsDoes() {
    QCOMPARE(demo().code, 0);
    const QByteArray udl = contentOf(dir_->filePath(QStringLiteral("orbista.udl")));
    QVERIFY(udl.startsWith("\xFF\xFE"));
    // Reads the bytes after the two-byte mark as UTF-16 code units; the integer division drops an
    // odd trailing byte.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(udl.constData() + 2),
                                            (udl.size() - 2) / 2);
    QCOMPARE(text, QStringLiteral("[oledb]\r\n; Everything after this line is an OLE DB "
                                  "initstring\r\nProvider=SQLite;Data Source=orbista.db\r\n"));
}

void DemoCommandTest::reportsProgressAndRowsPerTable() {
    const Outcome made = demo();
    QCOMPARE(made.code, 0);
    QVERIFY2(made.out.contains(QStringLiteral("day 2/2  2024-01-10")), qPrintable(made.out));
    // Requires a two-digit or longer row count for mz_cost, so at least ten rows.
    QVERIFY(QRegularExpression(QStringLiteral("\\nmz_cost +[1-9][0-9]+\\n"))
                .match(made.out)
                .hasMatch());
    // mz_total is listed in the report but holds no rows.
    QVERIFY(QRegularExpression(QStringLiteral("\\nmz_total +0\\n")).match(made.out).hasMatch());
    QVERIFY(made.out.contains(QStringLiteral(" rows in ")));
}

void DemoCommandTest::refusesToOverwriteWithoutForce_data() {
    // Either output file on its own is enough to block the run.
    QTest::addColumn<QString>("existing");
    QTest::newRow("database") << "orbista.db";
    QTest::newRow("data link") << "orbista.udl";
}

void DemoCommandTest::refusesToOverwriteWithoutForce() {
    QFETCH(QString, existing);
    const QString path = dir_->filePath(existing);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Known content, so the test can prove afterwards that the file was left untouched.
        file.write("keep me");
    }
    const Outcome refused = demo();
    QCOMPARE(refused.code, 1);
    // The refusal message must name the blocking file and the option that overrides it.
    QVERIFY2(refused.err.contains(existing) && refused.err.contains(QStringLiteral("--force")),
             qPrintable(refused.err));
    // An empty stdout shows that no progress was reported.
    QVERIFY(refused.out.isEmpty());
    QCOMPARE(contentOf(path), QByteArray("keep me"));
}

void DemoCommandTest::overwritesWithForce() {
    QCOMPARE(demo().code, 0);
    const QString database = dir_->filePath(QStringLiteral("orbista.db"));
    const QByteArray first = contentOf(database);
    // Without --force, a second run into the same folder is refused.
    QCOMPARE(demo().code, 1);

    // A different seed is given so that the rewritten database is expected to differ from the
    // first.
    const Outcome forced =
        demo({QStringLiteral("--force"), QStringLiteral("--seed"), QStringLiteral("5")});
    QCOMPARE(forced.code, 0);
    QVERIFY2(forced.err.isEmpty(), qPrintable(forced.err));
    QVERIFY(contentOf(database) != first);
}

void DemoCommandTest::badCommandLinesGetTheUsage_data() {
    // Each row breaks one rule: the folder count, a --days value that is zero, not a number or
    // missing, an impossible --end date, a negative seed, or an unknown option.
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no folder") << QStringList{"demo"};
    QTest::newRow("two folders") << QStringList{"demo", "a", "b"};
    QTest::newRow("no days") << QStringList{"demo", "x", "--days", "0"};
    QTest::newRow("days not a number") << QStringList{"demo", "x", "--days", "many"};
    QTest::newRow("days missing") << QStringList{"demo", "x", "--days"};
    QTest::newRow("bad end") << QStringList{"demo", "x", "--end", "2024-13-01"};
    QTest::newRow("bad seed") << QStringList{"demo", "x", "--seed=-3"};
    QTest::newRow("unknown option") << QStringList{"demo", "x", "--fast"};
}

void DemoCommandTest::badCommandLinesGetTheUsage() {
    QFETCH(QStringList, arguments);
    const Outcome outcome = runAdmin(arguments);
    // Code 2 marks a usage error, distinct from the refusal code 1.
    QCOMPARE(outcome.code, 2);
    QVERIFY(outcome.out.isEmpty());
    QVERIFY(outcome.err.startsWith(QStringLiteral("usage: orbista-admin")));
    QVERIFY(outcome.err.contains(QStringLiteral("demo DIR")));
}

QTEST_GUILESS_MAIN(DemoCommandTest)
#include "tst_democommand.moc"
