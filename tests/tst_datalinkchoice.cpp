/*
 * Checks that ensureDataLink asks the clerk anything only when no orbista.udl is found in the
 * working directory, in orbista-finance under XDG_CONFIG_HOME, or in the system data link folder.
 * init builds a temporary tree, points the current directory, XDG_CONFIG_HOME and the system
 * folder into it, and puts a SQLite database holding a hospital name, its data link and an
 * unrelated text file in "elsewhere", where no search looks; cleanup restores all three settings.
 * Each row scripts the answers, compares the kinds of prompt shown, and, once connected, checks
 * that the login window and a later start both reach the hospital database.
 */
#include "app/Unitmz_xyf_onland.h"
#include "app/datalinkchoice.h"
#include "common/prompts.h"
#include "common/session.h"
#include "db/database.h"
#include "db/udllocation.h"
#include "tests/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace orbista;

// A client started from the menu with no data link in any folder searched: what the clerk is
// told and asked, and the chosen file serving the login window and the next start.
class TestDataLinkChoice : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void clerkIsAskedOnlyWithoutDataLink_data();
    void clerkIsAskedOnlyWithoutDataLink();

  private:
    // Joins a name to the temporary root, so nested names such as "elsewhere/h.db" work as well.
    QString path(const QString& name) const { return dir_.filePath(name); }

    // One temporary root serves every data row; cleanup empties its subfolders so each row starts
    // with no data link anywhere.
    QTemporaryDir dir_;
    QString previousDir_;
    QByteArray previousConfigHome_;
};

void TestDataLinkChoice::init() {
    // Cleared so a hospital name left by an earlier row cannot satisfy this row's comparison.
    Session::current().clear();
    QVERIFY(dir_.isValid());
    for (const char* name : {"working", "system", "elsewhere"}) {
        QDir(dir_.path()).mkpath(QString::fromLatin1(name));
    }
    previousDir_ = QDir::currentPath();
    // The working directory is the first folder whose orbista.udl the question lists.
    QVERIFY(QDir::setCurrent(path(QStringLiteral("working"))));
    previousConfigHome_ = qgetenv("XDG_CONFIG_HOME");
    // Keeps the per-user search inside the temporary tree; the question expects
    // config/orbista-finance/orbista.udl, which nothing here creates.
    qputenv("XDG_CONFIG_HOME", path(QStringLiteral("config")).toLocal8Bit());
    setSystemDataLinkFolder(path(QStringLiteral("system")));

    // The hospital's database and its data link, somewhere no search looks.
    const QString elsewhere = path(QStringLiteral("elsewhere"));
    {
        // Scoped so db is gone before any row copies h.db into the working folder.
        Database db;
        db.openSqlite(QDir(elsewhere).filePath(QStringLiteral("h.db")));
        db.execute(QStringLiteral("create table data_xtconfig (neirong varchar(100))"));
        db.append(QStringLiteral("data_xtconfig"), {QStringLiteral("neirong")},
                  {QStringLiteral("县医院")});
    }
    test::writeSqliteUdl(elsewhere, QStringLiteral("h.db"));
    // The wrong choice in the rows that pick "notes.txt": the error prompt must name it.
    QFile notes(QDir(elsewhere).filePath(QStringLiteral("notes.txt")));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("shopping list\n");
}

void TestDataLinkChoice::cleanup() {
    QDir::setCurrent(previousDir_);
    qputenv("XDG_CONFIG_HOME", previousConfigHome_);
    setSystemDataLinkFolder({});
    // "config" is removed too, in case the run created anything under it.
    for (const char* name : {"working", "config", "system", "elsewhere"}) {
        QDir(path(QString::fromLatin1(name))).removeRecursively();
    }
    Session::current().clear();
}

void TestDataLinkChoice::clerkIsAskedOnlyWithoutDataLink_data() {
    // Each step answers one question: "no" declines, "cancel" closes the file dialog, any
    // other word is the file chosen in "elsewhere".
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("inWorkingDirectory");  // a data link there from the start
    QTest::addColumn<QStringList>("asked");        // the kinds of prompt shown, in order
    QTest::addColumn<bool>("connected");

    QTest::newRow("data link found: nothing asked")
        << QStringList{} << true << QStringList{} << true;
    QTest::newRow("declined") << QStringList{"no"} << false << QStringList{"message"} << false;
    QTest::newRow("file dialog cancelled")
        << QStringList{"cancel"} << false << QStringList{"message", "file"} << false;
    QTest::newRow("data link chosen")
        << QStringList{"orbista.udl"} << false << QStringList{"message", "file"} << true;
    QTest::newRow("no data link chosen, asked again, then one")
        << QStringList{"notes.txt", "orbista.udl"} << false
        << QStringList{"message", "file", "error", "message", "file"} << true;
    QTest::newRow("no data link chosen, then declined")
        << QStringList{"notes.txt", "no"} << false
        << QStringList{"message", "file", "error", "message"} << false;
}

void TestDataLinkChoice::clerkIsAskedOnlyWithoutDataLink() {
    QFETCH(QStringList, steps);
    QFETCH(bool, inWorkingDirectory);
    QFETCH(QStringList, asked);
    QFETCH(bool, connected);
    if (inWorkingDirectory) {
        QVERIFY(QFile::copy(path(QStringLiteral("elsewhere/orbista.udl")),
                            path(QStringLiteral("working/orbista.udl"))));
        QVERIFY(QFile::copy(path(QStringLiteral("elsewhere/h.db")),
                            path(QStringLiteral("working/h.db"))));
    }
    ScriptedPrompter prompts;
    for (const QString& step : steps) {
        // Every step first answers the yes/no question; only steps other than "no" then queue a
        // file-dialog answer. For {"notes.txt", "orbista.udl"} the queue is Yes, notes.txt, Yes,
        // orbista.udl.
        prompts.answer(step == u"no" ? PromptAnswer::No : PromptAnswer::Yes);
        if (step == u"cancel") {
            prompts.answerFile(std::nullopt);
        } else if (step != u"no") {
            prompts.answerFile(QDir(path(QStringLiteral("elsewhere"))).filePath(step));
        }
    }
    Database db;
    Tfrmmz_xyf_onland login(db);
    QCOMPARE(ensureDataLink(&login, db), connected);

    QStringList kinds;
    for (const ScriptedPrompter::Record& r : prompts.records()) {
        kinds << r.kind;
    }
    QCOMPARE(kinds, asked);
    if (!asked.isEmpty()) {
        const ScriptedPrompter::Record& question = prompts.records().first();
        // The first record is always the yes/no question, whatever comes after it.
        QCOMPARE(question.buttons, PromptButtons::YesNo);
        for (const char* folder : {"working", "config/orbista-finance", "system"}) {
            const QString looked = QDir(path(QString::fromLatin1(folder))).filePath("orbista.udl");
            QVERIFY2(question.text.contains(looked), qPrintable(question.text));
        }
        QVERIFY(question.text.endsWith(QStringLiteral("是否打开一个数据连接文件？")));
    }
    if (asked.contains(QStringLiteral("file"))) {
        // The second record is the file dialog, whose text carries the *.udl filter.
        QVERIFY(prompts.records()[1].text.contains(u"*.udl"));
    }
    if (asked.contains(QStringLiteral("error"))) {
        // The third record is the error for the rejected file.
        QVERIFY2(prompts.records()[2].text.contains(u"notes.txt"),
                 qPrintable(prompts.records()[2].text));
    }
    if (!connected) {
        // Declining or cancelling must leave no data link in any searched folder.
        QVERIFY(findDataLink().isEmpty());
        return;
    }
    // The login window reads the hospital from the data link; the next start finds it.
    prompts.clear();
    // Prompts were cleared, so any message FormActivate shows would fail the next check.
    login.FormActivate();
    QVERIFY(prompts.records().isEmpty());
    QCOMPARE(Session::current().hospitalName, QStringLiteral("县医院"));
    // Constructed without an explicit open: the row expects it to reach the hospital database
    // through the link chosen above.
    Database nextStart;
    QVERIFY(!findDataLink().isEmpty());
    QCOMPARE(nextStart.query(QStringLiteral("select neirong from data_xtconfig"))->text(0, 0),
             QStringLiteral("县医院"));
}

QTEST_MAIN(TestDataLinkChoice)
#include "tst_datalinkchoice.moc"
