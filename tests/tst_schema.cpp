/*
 * Checks the table model in db/schema.h against what it produces. One SQLite database is built in
 * a temporary directory from createStatements(Dialect::Sqlite) and shared by the tests through
 * db_. The model is also checked against the DDL text that ddlScript emits for SQLite and SQL
 * Server, the lookups findTable, findColumn and indexName, and findGaps over a hand-built Catalog.
 * Data-driven slots take their rows from tables() or from fixed lists, so a table added to the
 * model is checked without editing this test. Qt Test runs the slots in declaration order, and
 * slots that write rows first delete the table's rows because the database is shared.
 */
#include "db/database.h"
#include "db/schema.h"
#include "tests/testsupport.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Registers orbista::Dialect with Qt's meta-type system so QTest::addColumn<Dialect> and QFETCH
// can carry it in data rows.
Q_DECLARE_METATYPE(orbista::Dialect)

using namespace orbista;
using namespace orbista::schema;

// Each private slot is a test function, and each *_data slot fills the rows that its same-named
// test runs once per row; initTestCase runs once before all of them.
class SchemaTest : public QObject {
    Q_OBJECT

  private slots:
    // Builds the shared schema that every later slot using db_ depends on.
    void initTestCase();

    void everyModelTableHasItsColumns_data();
    void everyModelTableHasItsColumns();
    void columnsTheScreensReadExist_data();
    void columnsTheScreensReadExist();
    void filteredColumnsAreIndexed_data();
    void filteredColumnsAreIndexed();

    void amountsKeepTheirCents_data();
    void amountsKeepTheirCents();
    void codesAndDatesStayText_data();
    void codesAndDatesStayText();
    void identityNumbersRowsFromOne();
    void creatingIfMissingIsRepeatable();

    void scriptsUseTheirDialectsTypes_data();
    void scriptsUseTheirDialectsTypes();
    void scriptsCreateEveryTable_data();
    void scriptsCreateEveryTable();
    void sqlServerStatementsPassTheSyntaxChecker();

    void findTableIgnoresCase();
    void gapsNameWhatIsMissing();

  private:
    // Returns column 0 of the first row as text, or a null QString when the query yields no rows.
    QString scalar(const QString& sql, const Params& params = {});

    // Holds schema.db for the whole run; a QTemporaryDir removes its directory when it is
    // destroyed.
    QTemporaryDir dir_;
    // Opened in initTestCase and used by every slot that reads the shared SQLite schema;
    // creatingIfMissingIsRepeatable opens its own Database instead.
    std::unique_ptr<Database> db_;
};

void SchemaTest::initTestCase() {
    db_ = std::make_unique<Database>();
    // The file is new in an empty directory, so the one-argument createStatements form below runs
    // against no existing tables.
    db_->openSqlite(dir_.filePath(QStringLiteral("schema.db")));
    for (const QString& statement : createStatements(Dialect::Sqlite)) {
        db_->execute(statement);
    }
}

QString SchemaTest::scalar(const QString& sql, const Params& params) {
    auto rows = db_->query(sql, params);
    rows->first();
    // An empty result gives a null string, so a missing row or column fails the caller's
    // comparison with the expected text instead of reading a value that is not there.
    return rows->eof() ? QString() : rows->text(0, 0);
}

void SchemaTest::everyModelTableHasItsColumns_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    // One row per model table, named after the table, holding its column names in model order.
    for (const TableDef& table : tables()) {
        QStringList columns;
        for (const ColumnDef& column : table.columns) {
            columns.append(column.name);
        }
        QTest::newRow(qPrintable(table.name)) << table.name << columns;
    }
}

void SchemaTest::everyModelTableHasItsColumns() {
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    auto rows = db_->query(QStringLiteral("select name from pragma_table_info(:a1) order by cid"),
                           {{QStringLiteral(":a1"), table}});
    QStringList found;
    for (rows->first(); !rows->eof(); rows->next()) {
        found.append(rows->text(u"name"));
    }
    QCOMPARE(found, columns);
}

void SchemaTest::columnsTheScreensReadExist_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("declared");
    const struct {
        const char* table;
        const char* column;
        const char* declared;
    } rows[] = {
        {"mz_total", "toatl", "money"},  // the hospital's own spelling
        {"mz_cost", "tk_flag", "char(1)"},
        {"mz_cost", "fyprice", "money"},
        {"mz_xy_hj", "fy_flag", "bit"},
        {"mz_ypout_x", "fushu", "smallint"},
        {"zy_in", "status1", "varchar(10)"},
        {"zy_in", "age", "numeric(8,2)"},
        {"zy_cost", "fydate", "datetime"},
        {"yp_xy_in", "ypstyle", "char(2)"},  // no underscore in receipts
        {"yp_xy_out", "yp_style", "char(2)"},
        {"yp_tj_pd", "l_newjine", "decimal(19,4)"},
        {"yp_bs", "bsdate", "varchar(10)"},  // kept as "yyyy-mm-dd" text
        {"data_oper", "pass", "varchar(20)"},
        {"data_yp_x", "unit", "char(10)"},
        {"data_doctor", "id", "integer"},
        {"yf_kucun_total", "alarm_num", "int"},
    };
    // Row names take the form table.column, for example mz_cost.tk_flag.
    for (const auto& row : rows) {
        QTest::addRow("%s.%s", row.table, row.column)
            << QString::fromLatin1(row.table) << QString::fromLatin1(row.column)
            << QString::fromLatin1(row.declared);
    }
}

void SchemaTest::columnsTheScreensReadExist() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, declared);
    // SQLite reports keyword type names in capitals ("INT").
    const QString found =
        scalar(QStringLiteral("select type from pragma_table_info(:a1) where name = :a2"),
               {{QStringLiteral(":a1"), table}, {QStringLiteral(":a2"), column}});
    // Lowering makes a capitalised keyword match the list while leaving "numeric(8,2)" unchanged;
    // a column absent from the table yields a null string and fails against any declared type.
    QCOMPARE(found.toLower(), declared);
}

// Each entry is a table and the ordered columns of one index it must have; yf_kucun_total(depa,
// ypcode) is the only two-column index in the list.
void SchemaTest::filteredColumnsAreIndexed_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    const QList<QPair<const char*, QStringList>> indexes = {
        {"mz_cost", {"fydate"}},   {"mz_cost", {"fydoctor"}},
        {"mz_cost", {"fydepa"}},   {"mz_cost", {"jzman"}},
        {"mz_cost", {"code"}},     {"mz_cost", {"fycode"}},
        {"mz_gh", {"indate"}},     {"mz_gh", {"code"}},
        {"mz_tk", {"fycode"}},     {"mz_ypout_x", {"fydate"}},
        {"mz_xy_hj", {"fydate"}},  {"zy_in", {"code"}},
        {"zy_in", {"in_out"}},     {"zy_cost", {"code"}},
        {"zy_cost", {"fydate"}},   {"zy_cost", {"jzdate"}},
        {"zy_yjk", {"code"}},      {"zy_yjk", {"indate"}},
        {"zy_out", {"code"}},      {"zy_out", {"outdate"}},
        {"yf_bs", {"bsdate"}},     {"yf_pc", {"pcdate"}},
        {"yp_bs", {"bsdate"}},     {"yp_tj_pd", {"pd_date"}},
        {"yp_xy_in", {"rkdate"}},  {"yp_xy_out", {"ckdate"}},
        {"data_yp_x", {"pym"}},    {"data_yp_x", {"code"}},
        {"data_doctor", {"code"}}, {"data_depa", {"code"}},
        {"data_oper", {"code"}},   {"yf_kucun_total", {"depa", "ypcode"}},
    };
    for (const auto& [table, columns] : indexes) {
        // Row names join the columns with commas, for example yf_kucun_total(depa,ypcode).
        QTest::addRow("%s(%s)", table, qPrintable(columns.join(u',')))
            << QString::fromLatin1(table) << columns;
    }
}

void SchemaTest::filteredColumnsAreIndexed() {
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    const TableDef* def = findTable(table);
    QVERIFY(def);
    // The model must list an index with exactly these columns in this order; QList equality
    // compares element by element, so {"ypcode","depa"} would not match.
    QVERIFY(def->indexes.contains(columns));
    auto rows = db_->query(QStringLiteral("select name from pragma_index_info(:a1) order by seqno"),
                           {{QStringLiteral(":a1"), indexName(*def, columns)}});
    QStringList indexed;
    for (rows->first(); !rows->eof(); rows->next()) {
        indexed.append(rows->text(u"name"));
    }
    QCOMPARE(indexed, columns);
}

// storage is SQLite's typeof result after inserting the text: a column with numeric affinity turns
// "0.01" into a real and "500" into an integer, which is what keeps the cents and lets amounts be
// compared as numbers.
void SchemaTest::amountsKeepTheirCents_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("storage");
    QTest::newRow("money cent") << "mz_cost"
                                << "fyprice"
                                << "0.01"
                                << "real";
    QTest::newRow("scratch total") << "mz_total"
                                   << "toatl"
                                   << "0.01"
                                   << "real";
    QTest::newRow("decimal price") << "yf_bs"
                                   << "lsprice"
                                   << "12.35"
                                   << "real";
    QTest::newRow("whole yuan") << "zy_yjk"
                                << "price"
                                << "500"
                                << "integer";
    QTest::newRow("numeric age") << "zy_in"
                                 << "age"
                                 << "35.5"
                                 << "real";
}

// Amounts arrive as text (every parameter is text) and must be kept as numbers that read
// back unchanged.
void SchemaTest::amountsKeepTheirCents() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, amount);
    QFETCH(QString, storage);
    // The table is shared with other slots, so it is emptied first and the checks below see only
    // the one inserted row.
    db_->execute(QStringLiteral("delete from ") + table);
    db_->execute(QStringLiteral("insert into %1 (%2) values (:a1)").arg(table, column),
                 {{QStringLiteral(":a1"), amount}});
    // typeof reports the storage class of the stored value, not the column's declared type; "text"
    // here would mean the amount was kept as a string.
    QCOMPARE(scalar(QStringLiteral("select typeof(%1) from %2").arg(column, table)), storage);
    // Casting back to text must return the input unchanged, for example 0.01 reads "0.01" and 500
    // reads "500", showing no rounding or added decimals.
    QCOMPARE(scalar(QStringLiteral("select cast(%1 as text) from %2").arg(column, table)), amount);
    // amount is spliced in unquoted, so the where clause compares with a numeric literal; a count
    // of 1 shows the stored value equals that number, not just its text.
    QCOMPARE(
        scalar(QStringLiteral("select count(*) from %1 where %2 = %3").arg(table, column, amount)),
        QStringLiteral("1"));
}

// Values whose leading zeros would be lost under numeric storage, for example "0012" would become
// 12, plus date strings that must keep their exact form.
void SchemaTest::codesAndDatesStayText_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::newRow("pharmacy code") << "yf_kucun_total"
                                   << "depa"
                                   << "01";
    QTest::newRow("drug code") << "data_yp_x"
                               << "code"
                               << "0012";
    QTest::newRow("goods kind") << "yp_xy_out"
                                << "yp_style"
                                << "01";
    QTest::newRow("refund flag") << "mz_cost"
                                 << "tk_flag"
                                 << "0";
    QTest::newRow("department code") << "data_depa"
                                     << "code"
                                     << "0102";
    QTest::newRow("charge date") << "mz_cost"
                                 << "fydate"
                                 << "2024-03-05 08:09:10";
    QTest::newRow("loss day") << "yp_bs"
                              << "bsdate"
                              << "2024-03-05";
}

void SchemaTest::codesAndDatesStayText() {
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, value);
    // Emptied first for the same reason as in amountsKeepTheirCents: the table is shared.
    db_->execute(QStringLiteral("delete from ") + table);
    db_->execute(QStringLiteral("insert into %1 (%2) values (:a1)").arg(table, column),
                 {{QStringLiteral(":a1"), value}});
    // A storage class of text shows the column's affinity kept the string rather than converting
    // it to a number.
    QCOMPARE(scalar(QStringLiteral("select typeof(%1) from %2").arg(column, table)),
             QStringLiteral("text"));
    // Read back without a cast, the value must keep its leading zeros, for example "0012" and not
    // "12".
    QCOMPARE(scalar(QStringLiteral("select %1 from %2").arg(column, table)), value);
}

void SchemaTest::identityNumbersRowsFromOne() {
    // Earlier slots may have inserted doctors, so both the rows and the AUTOINCREMENT counter must
    // be cleared.
    db_->execute(QStringLiteral("delete from data_doctor"));
    // sqlite_sequence holds the last id used for each AUTOINCREMENT table; without deleting its
    // entry the next id would continue after any earlier insert instead of starting at 1.
    db_->execute(QStringLiteral("delete from sqlite_sequence where name = 'data_doctor'"));
    db_->execute(QStringLiteral("insert into data_doctor (code, name) values ('01', 'a')"));
    db_->execute(QStringLiteral("insert into data_doctor (code, name) values ('02', 'b')"));
    // Two inserts after the reset must have taken ids 1 and 2.
    QCOMPARE(scalar(QStringLiteral("select group_concat(id, ',') from data_doctor")),
             QStringLiteral("1,2"));
}

void SchemaTest::creatingIfMissingIsRepeatable() {
    // A separate database in its own directory, so db_ and its rows are left untouched.
    Database db;
    QTemporaryDir dir;
    db.openSqlite(dir.filePath(QStringLiteral("twice.db")));
    const QStringList statements = createStatements(Dialect::Sqlite, Creation::IfMissing);
    // The second round runs the IfMissing statements against tables and indexes that the first
    // round already created.
    for (int round = 0; round < 2; ++round) {
        for (const QString& statement : statements) {
            db.execute(statement);
        }
    }
    // SQLite creates sqlite_sequence itself for AUTOINCREMENT tables, so it is excluded; what
    // remains must equal the number of model tables, neither doubled nor missing.
    auto rows = db.query(QStringLiteral(
        "select count(*) from sqlite_master where type = 'table' and name <> 'sqlite_sequence'"));
    rows->first();
    QCOMPARE(rows->text(0, 0).toInt(), tables().size());
}

// Substrings that must or must not appear in each dialect's script; the rows with present false
// check that one dialect's syntax does not appear in the other's script.
void SchemaTest::scriptsUseTheirDialectsTypes_data() {
    QTest::addColumn<Dialect>("dialect");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("present");
    const Dialect server = Dialect::SqlServer;
    const Dialect sqlite = Dialect::Sqlite;
    QTest::newRow("server money") << server << " money null" << true;
    QTest::newRow("server datetime") << server << "fydate datetime null" << true;
    QTest::newRow("server identity") << server << "id int identity(1,1) primary key" << true;
    // Newlines on both sides require GO to stand on a line of its own between batches.
    QTest::newRow("server batches") << server << "\nGO\n" << true;
    QTest::newRow("server decimal") << server << "decimal(19,4)" << true;
    QTest::newRow("server index") << server
                                  << "create index ix_mz_cost_fydate on mz_cost (fydate)\nGO"
                                  << true;
    QTest::newRow("server no autoincrement") << server << "autoincrement" << false;
    QTest::newRow("sqlite autoincrement")
        << sqlite << "id integer primary key autoincrement" << true;
    QTest::newRow("sqlite money") << sqlite << "fyprice money," << true;
    // The closing parenthesis followed by ";\n" checks that each SQLite statement is terminated.
    QTest::newRow("sqlite terminators") << sqlite << ");\n" << true;
    QTest::newRow("sqlite no identity") << sqlite << "identity" << false;
    QTest::newRow("sqlite no GO") << sqlite << "GO" << false;
}

void SchemaTest::scriptsUseTheirDialectsTypes() {
    QFETCH(Dialect, dialect);
    QFETCH(QString, text);
    QFETCH(bool, present);
    // A plain substring search over the whole script, which is why the expected texts carry
    // surrounding spaces, commas or newlines to pin down their context.
    QCOMPARE(ddlScript(dialect).contains(text), present);
}

void SchemaTest::scriptsCreateEveryTable_data() {
    QTest::addColumn<Dialect>("dialect");
    QTest::newRow("sqlite") << Dialect::Sqlite;
    QTest::newRow("sql server") << Dialect::SqlServer;
}

void SchemaTest::scriptsCreateEveryTable() {
    QFETCH(Dialect, dialect);
    const QString script = ddlScript(dialect);
    for (const TableDef& table : tables()) {
        // Looks for the exact "create table name (" form, so a table emitted with other spacing or
        // with quoting around its name fails, and the failing table's name is the message.
        QVERIFY2(
            script.contains(QStringLiteral("create table ") + table.name + QStringLiteral(" (")),
            qPrintable(table.name));
    }
    // The count must equal the model's table count, so no table is emitted twice and none appears
    // that the model lacks.
    QCOMPARE(script.count(QStringLiteral("create table ")), tables().size());
}

// The T-SQL goes to the hospital's server untried here, so it is parsed by the T-SQL grammar
// checker when node and the checker are at hand.
void SchemaTest::sqlServerStatementsPassTheSyntaxChecker() {
    // findExecutable searches PATH and returns an empty string when node is not found.
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    const QString checker = test::sourceDir() + QStringLiteral("/tools/tsqlcheck/check.js");
    // The checker script and its installed node_modules must both be present; otherwise the test
    // is skipped, not failed.
    if (node.isEmpty() || !QFile::exists(checker) ||
        !QFile::exists(test::sourceDir() + QStringLiteral("/tools/tsqlcheck/node_modules"))) {
        QSKIP("node or the T-SQL checker is not installed");
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("schema-mssql.sql"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file holds the full DDL script followed by each IfMissing statement ending in GO, so
    // both creation forms are parsed in one run.
    QString script = ddlScript(Dialect::SqlServer);
    for (const QString& statement : createStatements(Dialect::SqlServer, Creation::IfMissing)) {
        script += statement + QStringLiteral("\nGO\n");
    }
    file.write(script.toUtf8());
    file.close();

    QProcess check;
    check.start(node, {checker, path});
    // Waits up to 120 seconds; a checker that has not finished by then fails the test.
    QVERIFY(check.waitForFinished(120000));
    // Any nonzero exit fails, with the checker's standard output as the failure message.
    QVERIFY2(check.exitCode() == 0, check.readAllStandardOutput().constData());
}

void SchemaTest::findTableIgnoresCase() {
    // Lookups compare names ignoring case but need a whole match: "MZ_Total" and "TOATL" are
    // found, while "total" and "mz_totals" are not.
    const TableDef* table = findTable(u"MZ_Total");
    QVERIFY(table);
    QCOMPARE(table->name, QStringLiteral("mz_total"));
    QVERIFY(table->findColumn(u"TOATL"));
    QVERIFY(!table->findColumn(u"total"));
    QVERIFY(!findTable(u"mz_totals"));
}

void SchemaTest::gapsNameWhatIsMissing() {
    // Starts from a catalog that mirrors the model exactly, with one procedure, so the only
    // difference from the request is the case of "ZY_ZZ".
    Catalog catalog;
    for (const TableDef& table : tables()) {
        for (const ColumnDef& column : table.columns) {
            catalog.columnsByTable[table.name].insert(column.name);
        }
    }
    catalog.procedures.insert(QStringLiteral("zy_zz"));
    // A procedure name differing only in case must not count as missing.
    QVERIFY(findGaps(catalog, {QStringLiteral("ZY_ZZ")}).isEmpty());

    // Removing the whole zy_lock entry must be reported as one missing table, not as each of its
    // columns.
    catalog.columnsByTable.remove(QStringLiteral("zy_lock"));
    catalog.columnsByTable[QStringLiteral("mz_cost")].remove(QStringLiteral("tk_flag"));
    const QStringList gaps =
        findGaps(catalog, {QStringLiteral("zy_zz"), QStringLiteral("pr_work")});
    // QCOMPARE checks order as well as content, so findGaps must report the column gap, then the
    // table gap, then the procedure gap, with zy_zz present and pr_work absent.
    QCOMPARE(gaps, (QStringList{QStringLiteral("missing column mz_cost.tk_flag"),
                                QStringLiteral("missing table zy_lock"),
                                QStringLiteral("missing procedure pr_work")}));
}

// QTEST_GUILESS_MAIN builds a main that runs the test object under a QCoreApplication, with no
// GUI.
QTEST_GUILESS_MAIN(SchemaTest)
#include "tst_schema.moc"
