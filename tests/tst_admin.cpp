/*
 * Tests orbista-admin end to end: each case runs commands through runAdmin and checks the exit
 * code and the stdout and stderr texts. init and cleanup give every test function its own
 * temporary working directory, where the commands look up orbista.udl and where the tests'
 * orbista.db lives. Most cases write a udl naming that SQLite file, change the database behind the
 * commands' back with execute, and then look at what init or check says. The exit codes seen are 0
 * for success, 1 when check finds a missing table or column, and 2 for a bad command line, an
 * unusable udl or a dry run with no database file. Two tests build an InstallPlan from a hand-made
 * catalog and call consentToAlter directly, without a database.
 */
#include "admin/admincommands.h"
#include "admin/installplan.h"
#include "db/database.h"
#include "db/schema.h"
#include "tests/adminrun.h"
#include "tests/testsupport.h"
#include "tests/tsqlchecker.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace orbista;

namespace {

using Outcome = test::AdminOutcome;
using test::runAdmin;

}  // namespace

// Every command runs in a fresh working directory, where orbista.udl is looked up.
class AdminTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs before each test function, and also before each data row of a data-driven one, so every
    // row starts in an empty folder.
    void init();
    // The old working directory is restored before the temporary folder is deleted, so the folder
    // being removed is never the current one.
    void cleanup();

    void initCreatesEveryTableAndCheckPasses();
    void initLeavesExistingTablesAlone();
    void checkNamesADroppedColumn_data();
    void checkNamesADroppedColumn();
    void checkNamesADroppedTableAndInitRestoresIt();
    void withoutUsableUdlTheCommandsStop_data();
    void withoutUsableUdlTheCommandsStop();
    void badCommandLinesGetTheUsage_data();
    void badCommandLinesGetTheUsage();
    void schemaPrintsEveryTable_data();
    void schemaPrintsEveryTable();
    void initAddsLaterIndexesToOurFile();
    void checkAdvisesAMissingDayIndex();
    void indexesPrintsTheDayIndexesOfEachDialect_data();
    void indexesPrintsTheDayIndexesOfEachDialect();
    void proceduresPrintsTheTsqlBodies();
    void dryRunPrintsThePlanAndChangesNothing();
    void dryRunNeverMakesAFile();
    void serverScriptsPassTheGrammarCheck_data();
    void serverScriptsPassTheGrammarCheck();
    void serverTablesThatExistAreOnlyAltered();
    void alteringServerTablesNeedsConsent_data();
    void alteringServerTablesNeedsConsent();

  private:
    // Writes the bytes exactly as given to orbista.udl in the current directory, for cases that
    // need a malformed file.
    void writeUdl(const QByteArray& content);
    // Runs a statement on the working directory's database, outside the commands.
    void execute(const QString& sql);

    // The working directory as it was before init, put back by cleanup.
    QString previousDir_;
    // Owned through a pointer so that each init gets a new folder and cleanup can delete it at a
    // chosen point.
    std::unique_ptr<QTemporaryDir> dir_;
};

void AdminTest::init() {
    previousDir_ = QDir::currentPath();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir::setCurrent(dir_->path()));
}

void AdminTest::cleanup() {
    QDir::setCurrent(previousDir_);
    dir_.reset();
}

void AdminTest::writeUdl(const QByteArray& content) {
    QFile file(QStringLiteral("orbista.udl"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// This always opens through Qt's SQLite driver, even in the ODBC pass, because the statement only
// has to reach the file. The Database is a local, so the connection ends when this returns.
void AdminTest::execute(const QString& sql) {
    Database db;
    db.openSqlite(QDir::current().absoluteFilePath(QStringLiteral("orbista.db")));
    db.execute(sql);
}

// init prints one "created table NAME" line for each schema table. On the database it has just
// built, check then prints exactly "ok".
void AdminTest::initCreatesEveryTableAndCheckPasses() {
    test::writeSqliteUdl(dir_->path(), QStringLiteral("orbista.db"));
    const Outcome created = runAdmin({QStringLiteral("init")});
    QCOMPARE(created.code, 0);
    QVERIFY2(created.err.isEmpty(), qPrintable(created.err));
    for (const schema::TableDef& table : schema::tables()) {
        QVERIFY2(created.out.contains(QStringLiteral("created table ") + table.name + u'\n'),
                 qPrintable(table.name));
    }

    const Outcome checked = runAdmin({QStringLiteral("check")});
    QCOMPARE(checked.out, QStringLiteral("ok\n"));
    QCOMPARE(checked.code, 0);
}

// A row is inserted between the two runs. It is still the only row afterwards, so the second init
// neither dropped nor recreated mz_total, and it reports that nothing was created.
void AdminTest::initLeavesExistingTablesAlone() {
    test::writeSqliteUdl(dir_->path(), QStringLiteral("orbista.db"));
    QCOMPARE(runAdmin({QStringLiteral("init")}).code, 0);
    execute(QStringLiteral("insert into mz_total (name, toatl) values ('挂号费', 1.5)"));

    const Outcome again = runAdmin({QStringLiteral("init")});
    QCOMPARE(again.code, 0);
    QVERIFY(!again.out.contains(QStringLiteral("created table")));
    QVERIFY(again.out.contains(QStringLiteral("nothing created")));

    Database db;
    db.openSqlite(QDir::current().absoluteFilePath(QStringLiteral("orbista.db")));
    auto rows = db.query(QStringLiteral("select name from mz_total"));
    QCOMPARE(rows->recordCount(), 1);
}

// After the day index is dropped, a second init must add it back. The plan's last column, its
// detail text, has to name the index for a query filtering on the same substr expression.
void AdminTest::initAddsLaterIndexesToOurFile() {
    test::writeSqliteUdl(dir_->path(), QStringLiteral("orbista.db"));
    QCOMPARE(runAdmin({QStringLiteral("init")}).code, 0);
    execute(QStringLiteral("drop index ix_mz_cost_fydate_day10"));
    QCOMPARE(runAdmin({QStringLiteral("init")}).code, 0);
    Database db;
    db.openSqlite(QDir::current().absoluteFilePath(QStringLiteral("orbista.db")));
    auto plan = db.query(QStringLiteral(
        "explain query plan select * from mz_cost where substr(fydate,1,10)>='2026-03-01'"));
    QVERIFY2(plan->text(0, plan->columnCount() - 1).contains(u"ix_mz_cost_fydate_day10"),
             qPrintable(plan->text(0, plan->columnCount() - 1)));
}

// A missing day index makes the screens slow, not wrong: check names it as advice and still
// passes; init puts it back.
void AdminTest::checkAdvisesAMissingDayIndex() {
    test::writeSqliteUdl(dir_->path(), QStringLiteral("orbista.db"));
    QCOMPARE(runAdmin({QStringLiteral("init")}).code, 0);
    execute(QStringLiteral("drop index ix_mz_gh_indate_day10"));

    const Outcome checked = runAdmin({QStringLiteral("check")});
    QCOMPARE(checked.code, 0);
    QCOMPARE(checked.out, QStringLiteral("ok\nadvice: missing day index ix_mz_gh_indate_day10 on "
                                         "mz_gh (substr(indate,1,10)) (orbista-admin init adds "
                                         "it)\n"));
    QCOMPARE(runAdmin({QStringLiteral("init")}).code, 0);
    QCOMPARE(runAdmin({QStringLiteral("check")}).out, QStringLiteral("ok\n"));
}

// The SQLite row expects an expression index on substr. The mssql row expects a persisted computed
// column with an index on it and GO after each statement, and the zy_cost row uses a 19-character
// form.
void AdminTest::indexesPrintsTheDayIndexesOfEachDialect_data() {
    QTest::addColumn<QString>("dialect");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("sqlite") << "sqlite"
                            << QStringList{
                                   "create index if not exists ix_mz_cost_fydate_day10 on "
                                   "mz_cost (substr(fydate,1,10));\n",
                                   "ix_zy_cost_jzdate_day19"};
    QTest::newRow("mssql") << "mssql"
                           << QStringList{
                                  "alter table mz_cost add fydate_varchar10_20 as "
                                  "convert(varchar(10),fydate,20) persisted\nGO\n",
                                  "create index ix_mz_cost_fydate_varchar10_20 on mz_cost "
                                  "(fydate_varchar10_20)\nGO\n",
                                  "convert(char(19),jzdate,120) persisted"};
}

void AdminTest::indexesPrintsTheDayIndexesOfEachDialect() {
    QFETCH(QString, dialect);
    QFETCH(QStringList, texts);
    const Outcome printed =
        runAdmin({QStringLiteral("indexes"), QStringLiteral("--dialect"), dialect});
    QCOMPARE(printed.code, 0);
    for (const QString& text : texts) {
        QVERIFY2(printed.out.contains(text), qPrintable(printed.out));
    }
    // Without --dialect, the indexes command is a usage error and exits 2.
    QCOMPARE(runAdmin({QStringLiteral("indexes")}).code, 2);
}

// procedures needs no udl and no database: it only prints the stored procedure bodies, one batch
// each ending at GO.
void AdminTest::proceduresPrintsTheTsqlBodies() {
    const Outcome printed = runAdmin({QStringLiteral("procedures")});
    QCOMPARE(printed.code, 0);
    QVERIFY(printed.out.contains(QStringLiteral("CREATE PROCEDURE mz_fenlei_total")));
    QVERIFY(printed.out.contains(QStringLiteral("\nGO\n")));
}

// The statements init would run, for the database orbista.udl names; nothing runs.
void AdminTest::dryRunPrintsThePlanAndChangesNothing() {
    test::writeSqliteUdl(dir_->path(), QStringLiteral("orbista.db"));
    // mz_total is created before the dry run, so the plan must leave it out while it still lists
    // mz_cost and its day index.
    execute(QStringLiteral("create table mz_total (name varchar(20), toatl decimal(19,4))"));
    const Outcome planned = runAdmin({QStringLiteral("init"), QStringLiteral("--dry-run")});
    QCOMPARE(planned.code, 0);
    QVERIFY2(planned.err.isEmpty(), qPrintable(planned.err));
    QVERIFY(planned.out.contains(QStringLiteral("create table if not exists mz_cost (")));
    QVERIFY(planned.out.contains(
        QStringLiteral("create index if not exists ix_mz_cost_fydate_day10 on mz_cost")));
    QVERIFY2(!planned.out.contains(QStringLiteral("create table if not exists mz_total")),
             "an existing table is never created again");

    // check still reports mz_cost as missing, which shows the dry run executed none of the
    // statements it printed.
    const Outcome checked = runAdmin({QStringLiteral("check")});
    QVERIFY2(checked.out.contains(QStringLiteral("missing table mz_cost")),
             qPrintable(checked.out));
}

// There is no orbista.db yet, so the dry run has no catalog to plan against. It exits 2, and the
// file must still be absent afterwards.
void AdminTest::dryRunNeverMakesAFile() {
    test::writeSqliteUdl(dir_->path(), QStringLiteral("orbista.db"));
    const Outcome planned = runAdmin({QStringLiteral("init"), QStringLiteral("--dry-run")});
    QCOMPARE(planned.code, 2);
    QVERIFY(!QFile::exists(QStringLiteral("orbista.db")));
}

// Both rows print mssql scripts; the expected text shows each script contains its day-column
// statement.
void AdminTest::serverScriptsPassTheGrammarCheck_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");
    QTest::newRow("init --dry-run") << QStringList{"init", "--dry-run", "--dialect", "mssql"}
                                    << "alter table mz_cost add fydate_varchar10_20 as "
                                       "convert(varchar(10),fydate,20) persisted";
    QTest::newRow("uninstall") << QStringList{"uninstall", "--dialect", "mssql"}
                               << "alter table mz_cost drop column fydate_varchar10_20";
}

// What an administrator reviews before running it on the hospital's server is T-SQL the
// server takes, batch by batch.
void AdminTest::serverScriptsPassTheGrammarCheck() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    const Outcome printed = runAdmin(arguments);
    // The output is checked before the checker's availability, so a machine without node still
    // tests the exit code and the expected text before it skips.
    QCOMPARE(printed.code, 0);
    QVERIFY2(printed.out.contains(expected), qPrintable(printed.out.left(2000)));
    if (const QString why = test::checkerUnavailable(); !why.isEmpty()) {
        QSKIP(qPrintable(why));
    }
    // The printed script is cut at GO lines into batches, which are trimmed, and any that are
    // empty are dropped before the grammar check.
    QStringList batches = printed.out.split(QStringLiteral("\nGO\n"), Qt::SkipEmptyParts);
    for (QString& batch : batches) {
        batch = batch.trimmed();
    }
    batches.removeAll(QString());
    const test::TsqlCheck check = test::checkStatements(batches);
    QVERIFY2(check.exitCode == 0, qPrintable(check.output));
}

// On a server whose tables exist, init adds only the day expressions' columns and indexes to
// them, and creates what is missing.
void AdminTest::serverTablesThatExistAreOnlyAltered() {
    // The catalog holds mz_cost with only its fydate column and no other table. The plan must
    // alter mz_cost alone, must not create it again, and must create tables such as zy_cost.
    schema::Catalog catalog;
    catalog.columnsByTable.insert(QStringLiteral("mz_cost"), {QStringLiteral("fydate")});
    const admin::InstallPlan plan = admin::installPlan(Dialect::SqlServer, catalog);
    QVERIFY(!plan.createdTables.contains(QStringLiteral("mz_cost")));
    QVERIFY(plan.createdTables.contains(QStringLiteral("zy_cost")));
    QVERIFY(!plan.alterTables.isEmpty());
    for (const QString& statement : plan.alterTables) {
        QVERIFY2(statement.contains(QStringLiteral(" mz_cost")), qPrintable(statement));
        QVERIFY2(!statement.contains(QStringLiteral("create table")), qPrintable(statement));
    }
    QVERIFY(!plan.procedures.isEmpty());
}

// Each row gives the dialect, whether --yes was passed, the typed answer, and whether consent is
// expected and whether the question must be printed.
void AdminTest::alteringServerTablesNeedsConsent_data() {
    QTest::addColumn<bool>("sqlServer");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("consented");
    QTest::addColumn<bool>("asked");
    // The answer is read case-insensitively: "YES" consents like "y". "n" and empty input refuse,
    // and --yes or the SQLite file consent without a question.
    QTest::newRow("server, answered y") << true << false << "y\n" << true << true;
    QTest::newRow("server, answered yes") << true << false << "YES\n" << true << true;
    QTest::newRow("server, answered n") << true << false << "n\n" << false << true;
    QTest::newRow("server, no answer") << true << false << "" << false << true;
    QTest::newRow("server, --yes") << true << true << "" << true << false;
    QTest::newRow("our SQLite file") << false << false << "" << true << false;
}

void AdminTest::alteringServerTablesNeedsConsent() {
    QFETCH(bool, sqlServer);
    QFETCH(bool, yes);
    QFETCH(QString, answer);
    QFETCH(bool, consented);
    QFETCH(bool, asked);
    schema::Catalog catalog;
    catalog.columnsByTable.insert(QStringLiteral("mz_cost"), {QStringLiteral("fydate")});
    const Dialect dialect = sqlServer ? Dialect::SqlServer : Dialect::Sqlite;
    const admin::InstallPlan plan = admin::installPlan(dialect, catalog);
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    QTextStream in(&answer);
    // The answer is read from a QTextStream over the row's string. The streams are flushed before
    // their strings are inspected, and "nothing changed" must appear on err exactly when consent
    // is refused.
    QCOMPARE(admin::consentToAlter(plan, dialect, yes, outStream, errStream, &in), consented);
    outStream.flush();
    errStream.flush();
    QCOMPARE(out.contains(QStringLiteral("Alter the existing tables? [y/N]")), asked);
    QCOMPARE(err.contains(QStringLiteral("nothing changed")), !consented);
}

// Each row names a table and one of its columns that is dropped after init, spread over several
// tables.
void AdminTest::checkNamesADroppedColumn_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::newRow("scratch total") << "mz_total"
                                   << "toatl";
    QTest::newRow("refund flag") << "mz_cost"
                                 << "tk_flag";
    QTest::newRow("fee status") << "zy_in"
                                << "status1";
    QTest::newRow("receipt style") << "yp_xy_in"
                                   << "ypstyle";
    QTest::newRow("issue style") << "yp_xy_out"
                                 << "yp_style";
    QTest::newRow("password") << "data_oper"
                              << "pass";
}

// check exits 1 and prints exactly one line, "missing column table.column", for the single dropped
// column.
void AdminTest::checkNamesADroppedColumn() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    test::writeSqliteUdl(dir_->path(), QStringLiteral("orbista.db"));
    QCOMPARE(runAdmin({QStringLiteral("init")}).code, 0);
    execute(QStringLiteral("alter table %1 drop column %2").arg(table, column));

    const Outcome checked = runAdmin({QStringLiteral("check")});
    QCOMPARE(checked.code, 1);
    QCOMPARE(checked.out, QStringLiteral("missing column %1.%2\n").arg(table, column));
}

// zy_lock is dropped after init, so check exits 1 and names that table alone.
void AdminTest::checkNamesADroppedTableAndInitRestoresIt() {
    test::writeSqliteUdl(dir_->path(), QStringLiteral("orbista.db"));
    QCOMPARE(runAdmin({QStringLiteral("init")}).code, 0);
    execute(QStringLiteral("drop table zy_lock"));

    const Outcome checked = runAdmin({QStringLiteral("check")});
    QCOMPARE(checked.code, 1);
    QCOMPARE(checked.out, QStringLiteral("missing table zy_lock\n"));

    const Outcome restored = runAdmin({QStringLiteral("init")});
    QCOMPARE(restored.code, 0);
    // The restoring run's output begins with zy_lock as its only created table, followed by a
    // count that starts with 1 of.
    QVERIFY(restored.out.startsWith(QStringLiteral("created table zy_lock\n1 of ")));
    QCOMPARE(runAdmin({QStringLiteral("check")}).code, 0);
}

// An empty byte array stands for no udl file. The third row writes a file with an [oledb] header
// but no provider line.
void AdminTest::withoutUsableUdlTheCommandsStop_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("udl");  // empty: no file at all
    QTest::newRow("init, no file") << "init" << QByteArray();
    QTest::newRow("check, no file") << "check" << QByteArray();
    QTest::newRow("check, no provider") << "check" << QByteArray("[oledb]\nnonsense\n");
}

// In every row the command exits 2 with nothing on stdout, its error names orbista.udl, and no
// database file appears.
void AdminTest::withoutUsableUdlTheCommandsStop() {
    QFETCH(QString, command);
    QFETCH(QByteArray, udl);
    if (!udl.isEmpty()) {
        writeUdl(udl);
    }
    const Outcome outcome = runAdmin({command});
    QCOMPARE(outcome.code, 2);
    QVERIFY(outcome.out.isEmpty());
    QVERIFY2(outcome.err.contains(QStringLiteral("orbista.udl")), qPrintable(outcome.err));
    QVERIFY(!QFile::exists(QStringLiteral("orbista.db")));
}

// Each row is either missing a required argument, has an unknown command or dialect, or has an
// option that command does not take. This includes --dialect on init without --dry-run, and a
// stray argument after check.
void AdminTest::badCommandLinesGetTheUsage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("nothing") << QStringList{};
    QTest::newRow("unknown command") << QStringList{"frobnicate"};
    QTest::newRow("schema without dialect") << QStringList{"schema"};
    QTest::newRow("schema, unknown dialect") << QStringList{"schema", "--dialect", "oracle"};
    QTest::newRow("schema, dialect missing") << QStringList{"schema", "--dialect"};
    QTest::newRow("init with options") << QStringList{"init", "--force"};
    QTest::newRow("init, dialect without dry run") << QStringList{"init", "--dialect", "mssql"};
    QTest::newRow("init, unknown dialect")
        << QStringList{"init", "--dry-run", "--dialect", "oracle"};
    QTest::newRow("uninstall without dialect") << QStringList{"uninstall"};
    QTest::newRow("check with options") << QStringList{"check", "now"};
}

// Every bad command line exits 2, prints nothing on stdout, and starts its stderr with the usage
// text.
void AdminTest::badCommandLinesGetTheUsage() {
    QFETCH(QStringList, arguments);
    const Outcome outcome = runAdmin(arguments);
    QCOMPARE(outcome.code, 2);
    QVERIFY(outcome.out.isEmpty());
    QVERIFY(outcome.err.startsWith(QStringLiteral("usage: orbista-admin")));
}

// The dialect can be given as a separate argument or joined with '='. Each row carries a text
// found only in that dialect's output: GO batch ends for mssql, autoincrement for SQLite.
void AdminTest::schemaPrintsEveryTable_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("dialectMark");
    QTest::newRow("mssql") << QStringList{"schema", "--dialect", "mssql"} << "\nGO\n";
    QTest::newRow("mssql, joined flag") << QStringList{"schema", "--dialect=mssql"} << "\nGO\n";
    QTest::newRow("sqlite") << QStringList{"schema", "--dialect", "sqlite"} << "autoincrement";
}

// No udl is written, so schema runs without a database. Every schema table must appear as "create
// table NAME (" followed by a newline.
void AdminTest::schemaPrintsEveryTable() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, dialectMark);
    const Outcome outcome = runAdmin(arguments);
    QCOMPARE(outcome.code, 0);
    QVERIFY(outcome.err.isEmpty());
    QVERIFY(outcome.out.contains(dialectMark));
    for (const schema::TableDef& table : schema::tables()) {
        QVERIFY2(outcome.out.contains(QStringLiteral("create table ") + table.name +
                                      QStringLiteral(" (\n")),
                 qPrintable(table.name));
    }
}

// The tests create no widgets, so they run under a GUI-less application object.
QTEST_GUILESS_MAIN(AdminTest)
#include "tst_admin.moc"
