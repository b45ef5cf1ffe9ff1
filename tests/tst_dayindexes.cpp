// The day expressions the client's statements compare are each indexed: found in the texts
// themselves, indexed on SQLite so the planner uses them, and given the same set of computed
// columns and indexes in the SQL Server script.
#include "admin/clientprocedures.h"
#include "db/database.h"
#include "db/dayindexes.h"
#include "db/queryunit.h"
#include "db/schema.h"
#include "db/storedprocedures.h"
#include "tests/testsupport.h"
#include "tests/tsqlchecker.h"

#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

using namespace orbista;
using namespace orbista::schema;

namespace {

// Turns the found expressions into "table:text" joined by spaces, so an empty list gives "" and
// the order found shows in the string.
QString described(const QList<DayExpression>& expressions) {
    QStringList texts;
    for (const DayExpression& e : expressions) {
        texts << e.table + u':' + e.text();
    }
    return texts.join(u' ');
}

// Runs EXPLAIN QUERY PLAN and keeps each row's last column, SQLite's detail text, joined by "; ",
// so a test can search it for an index name.
QString planOf(Database& db, const QString& sql) {
    auto rows = db.query(QStringLiteral("explain query plan ") + sql);
    QStringList steps;
    for (rows->first(); !rows->eof(); rows->next()) {
        steps << rows->text(rows->currentRow(), rows->columnCount() - 1);
    }
    return steps.join(QStringLiteral("; "));
}

}  // namespace

class DayIndexesTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void expressionsFoundInATextAndTheirTables_data();
    void expressionsFoundInATextAndTheirTables();
    void heldStatementsYieldTheScreensDayColumns();
    void everyHeldExpressionIsServedByItsIndexOnSqlite();
    void sqlServerScriptCoversTheSameSet();
    void likeColumnsFoundInATextAndTheirTables_data();
    void likeColumnsFoundInATextAndTheirTables();
    void typedPrefixesAreServedByAnIndexOnSqlite();
    void sqlServerIndexStatementsParse();
    void dayParametersTakeTheExpressionsType_data();
    void dayParametersTakeTheExpressionsType();
    void typedStatementsStillParse();
};

// Runs once before every test, so whatever it registers is in place for heldDayExpressions and
// queryUnits.
void DayIndexesTest::initTestCase() {
    admin::registerClientProcedures();
}

void DayIndexesTest::expressionsFoundInATextAndTheirTables_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("found");
    QTest::newRow("range") << "select * from mz_cost where convert(varchar(10),fydate,20)>=:a1 and "
                              "convert(varchar(10),fydate,20)<=:a2"
                           << "mz_cost:convert(varchar(10),fydate,20)";
    QTest::newRow("parenthesised, one day")
        << "select * from mz_gh where (convert(char(10),indate,20)=:a1)"
        << "mz_gh:convert(char(10),indate,20)";
    // Style 120 at width 19 counts as a day expression just as style 20 at width 10 does; style
    // 112 in the row below does not.
    QTest::newRow("exact time") << "select * from zy_yjk where convert(char(19),indate,120)>=:s"
                                << "zy_yjk:convert(char(19),indate,120)";
    // The alias is resolved to its table, and the qualifier is dropped from the reported text.
    QTest::newRow("alias") << "select a.* from zy_cost a, zy_in b where a.code=b.code and "
                              "convert(char(10),a.fydate,20)>=:a1"
                           << "zy_cost:convert(char(10),fydate,20)";
    // An unqualified column is credited to the table among those joined that holds it, here
    // zy_out.
    QTest::newRow("unqualified column of the joined table")
        << "select * from zy_in i, zy_out o where i.code=o.code and "
           "convert(char(10),outdate,20)<=:a2"
        << "zy_out:convert(char(10),outdate,20)";
    // Expressions come out in order of appearance, the subquery's first, each with its own table.
    QTest::newRow("subquery's own table")
        << "select * from zy_cost c where exists (select 1 from zy_out o where o.code=c.code "
           "and convert(char(10),o.outdate,20)>=:f) and convert(char(10),c.jzdate,20)<:f"
        << "zy_out:convert(char(10),outdate,20) zy_cost:convert(char(10),jzdate,20)";
    QTest::newRow("between") << "select * from mz_cost where convert(char(10),fydate,20) between "
                                ":a1 and :a2"
                             << "mz_cost:convert(char(10),fydate,20)";
    QTest::newRow("variable on the left")
        << "select * from mz_cost where @startdate<=convert(char(10),fydate,20)"
        << "mz_cost:convert(char(10),fydate,20)";
    // A day expression that is only selected or grouped is not compared, so nothing is reported.
    QTest::newRow("only selected, not compared")
        << "select convert(char(10),fydate,20) as d from mz_cost group by "
           "convert(char(10),fydate,20)"
        << "";
    QTest::newRow("not a text day style")
        << "select * from mz_cost where convert(char(8),fydate,112)=:a1"
        << "";
    // Temporary tables such as #days get no index, so their expressions are skipped.
    QTest::newRow("temporary table") << "select * from #days where convert(char(10),fydate,20)=:a1"
                                     << "";
    // A repeated expression is reported once.
    QTest::newRow("same expression twice")
        << "select * from mz_cost where convert(char(10),fydate,20)>=:a1 union select * from "
           "mz_cost where convert(char(10),fydate,20)>=:a2"
        << "mz_cost:convert(char(10),fydate,20)";
}

void DayIndexesTest::expressionsFoundInATextAndTheirTables() {
    QFETCH(QString, sql);
    QFETCH(QString, found);
    QCOMPARE(described(comparedDayExpressions(sql)), found);
}

// The screens registered today compare these; a screen added later adds its own.
void DayIndexesTest::heldStatementsYieldTheScreensDayColumns() {
    // Keyed as table.column, so two expressions over one column, such as styles 20 and 120, count
    // once.
    QSet<QString> held;
    for (const DayExpression& e : heldDayExpressions()) {
        held.insert(e.table + u'.' + e.column);
    }
    // Only these six must be present; held expressions beyond them pass.
    for (const char* column : {"mz_cost.fydate", "mz_gh.indate", "zy_cost.fydate", "zy_cost.jzdate",
                               "zy_out.outdate", "zy_yjk.indate"}) {
        QVERIFY2(held.contains(QLatin1String(column)), column);
    }
}

// Each expression, written as the statements write it and adapted as the layer sends it, is
// answered through its own index rather than by reading the table.
void DayIndexesTest::everyHeldExpressionIsServedByItsIndexOnSqlite() {
    QTemporaryDir dir;
    auto db = test::freshDatabase(dir, QStringLiteral("days.db"));
    const QList<DayExpression> held = heldDayExpressions();
    QVERIFY(!held.isEmpty());
    for (const DayExpression& e : held) {
        // %2 appears twice and both take e.text(), giving for example
        // "convert(char(10),fydate,20)>=:a1 and convert(char(10),fydate,20)<=:a2".
        const QString sql =
            QStringLiteral("select * from %1 where %2>=:a1 and %2<=:a2").arg(e.table, e.text());
        // Planned on the adapted text, the form SQLite receives, since the held text is T-SQL.
        const QString plan = planOf(*db, db->adapt(sql));
        // A plan that reads the whole table does not name the index, so the check fails with the
        // statement and its plan.
        QVERIFY2(plan.contains(sqliteDayIndexName(e)),
                 qPrintable(sql + QStringLiteral(": ") + plan));
    }
}

void DayIndexesTest::likeColumnsFoundInATextAndTheirTables_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("expected");  // table.column
    QTest::newRow("bound prefix") << "select * from zy_yjk where (code like :a2 escape '\\')"
                                  << QStringList{"zy_yjk.code"};
    QTest::newRow("alias")
        << "select * from zy_cost a, zy_in b where (a.code like :a1 escape '\\') and a.code=b.code"
        << QStringList{"zy_cost.code"};
    // Upper-case keywords and an @ parameter are recognised like a bound :a parameter.
    QTest::newRow("procedure parameter")
        << "SELECT * FROM zy_cost WHERE code LIKE @code ESCAPE '\\'" << QStringList{"zy_cost.code"};
    // Only a bound prefix counts as typed; a literal pattern is left out.
    QTest::newRow("a literal pattern is no typed prefix")
        << "select * from yp_bs where ypstyle like '%'" << QStringList{};
    // With a day range in the same statement the day index serves the read, so the LIKE column is
    // not listed.
    QTest::newRow("a day range reads the table by the day")
        << "select * from zy_cost where fydepa like :a1 and convert(char(10),fydate,20)>=:a2"
        << QStringList{};
}

void DayIndexesTest::likeColumnsFoundInATextAndTheirTables() {
    QFETCH(QString, sql);
    QFETCH(QStringList, expected);
    QStringList found;
    for (const LikeColumn& c : likeComparedColumns(sql)) {
        found << c.table + u'.' + c.column;
    }
    QCOMPARE(found, expected);
}

// A number typed as a prefix ("1001" for every stay of 1001…) reads the matching rows through
// an index of LIKE's own collation instead of the whole table.
void DayIndexesTest::typedPrefixesAreServedByAnIndexOnSqlite() {
    QTemporaryDir dir;
    auto db = test::freshDatabase(dir, QStringLiteral("prefixes.db"));
    int indexed = 0;
    for (const LikeColumn& c : heldLikeColumns()) {
        const TableDef* table = findTable(c.table);
        // Only a column with a single-column index of its own gets a prefix index; a column that
        // leads a wider index does not count.
        if (!table->indexes.contains(QStringList{c.column})) {
            continue;  // looked up by no index of its own: nothing to twin
        }
        ++indexed;
        // Plain SQLite already, so the statement is planned as written, without adapt.
        const QString sql = QStringLiteral("select * from %1 where %2 like '1001%' escape '\\'")
                                .arg(c.table, c.column);
        const QString plan = planOf(*db, sql);
        QVERIFY2(plan.contains(sqlitePrefixIndexName(c)),
                 qPrintable(sql + QStringLiteral(": ") + plan));
    }
    QVERIFY(indexed >= 2);  // at least the inpatient fee lines and deposits by number
}

// One computed column and one index per expression text, defined with exactly that text;
// the tables and columns are the ones SQLite indexes.
void DayIndexesTest::sqlServerScriptCoversTheSameSet() {
    const QStringList server = dayIndexStatements(Dialect::SqlServer, Creation::Always);
    const QStringList sqlite = dayIndexStatements(Dialect::Sqlite, Creation::Always);
    QSet<QString> sqliteIndexed;
    QSet<QString> serverIndexed;
    for (const DayExpression& e : heldDayExpressions()) {
        // The computed column must be defined with exactly the expression text the statements use.
        QVERIFY2(server.contains(QStringLiteral("alter table %1 add %2 as %3 persisted")
                                     .arg(e.table, e.computedColumn(), e.text())),
                 qPrintable(e.text()));
        // Matched on its ending, so whatever the script puts before "create index" does not affect
        // the check.
        const QString index = QStringLiteral("create index %1 on %2 (%3)")
                                  .arg(sqlServerDayIndexName(e), e.table, e.computedColumn());
        QVERIFY2(std::any_of(server.begin(), server.end(),
                             [&](const QString& s) { return s.endsWith(index); }),
                 qPrintable(index));
        // SQLite indexes the leading characters of the column, as many as the expression's width.
        QVERIFY2(sqlite.contains(QStringLiteral("create index %1 on %2 (substr(%3,1,%4))")
                                     .arg(sqliteDayIndexName(e), e.table, e.column)
                                     .arg(e.width())),
                 qPrintable(e.text()));
        sqliteIndexed.insert(sqliteDayIndexName(e));
        serverIndexed.insert(sqlServerDayIndexName(e));
    }
    // Counted by distinct index name: SQLite has exactly one statement per index and SQL Server
    // exactly two, a column and an index, so neither script holds anything beyond the held set.
    QCOMPARE(sqlite.size(), sqliteIndexed.size());
    QCOMPARE(server.size(), 2 * serverIndexed.size());
}

void DayIndexesTest::sqlServerIndexStatementsParse() {
    // A missing T-SQL checker fails the test with its reason instead of passing unchecked.
    const QString unavailable = test::checkerUnavailable();
    QVERIFY2(unavailable.isEmpty(), qPrintable(unavailable));
    // Both creation modes are parsed in one run.
    const QStringList statements = dayIndexStatements(Dialect::SqlServer, Creation::IfMissing) +
                                   dayIndexStatements(Dialect::SqlServer, Creation::Always);
    const test::TsqlCheck check = test::checkStatements(statements);
    QVERIFY2(check.exitCode == 0, qPrintable(check.output));
}

void DayIndexesTest::dayParametersTakeTheExpressionsType_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("sent");
    // Each day parameter is wrapped in the type of the expression it is compared with, varchar(10)
    // here; the style number is not carried over.
    QTest::newRow("range")
        << "select * from mz_cost where convert(varchar(10),fydate,20)>=:a1 and "
           "convert(varchar(10),fydate,20)<=:a2"
        << "select * from mz_cost where convert(varchar(10),fydate,20)>=convert(varchar(10),:a1) "
           "and convert(varchar(10),fydate,20)<=convert(varchar(10),:a2)";
    // Spacing around "=" and the alias are kept as written.
    QTest::newRow("parenthesised char, alias")
        << "where (convert(char(10),c.fydate,20) = :startdate)"
        << "where (convert(char(10),c.fydate,20) = convert(char(10),:startdate))";
    QTest::newRow("exact time") << "where convert(char(19),jzdate,120)<=:e"
                                << "where convert(char(19),jzdate,120)<=convert(char(19),:e)";
    // Parameters not compared with a day expression are sent unchanged.
    QTest::newRow("other parameters untouched")
        << "where jzman=:a3 and fydepa like :a4 escape '\\'"
        << "where jzman=:a3 and fydepa like :a4 escape '\\'";
    // A parameter the statement already converts is left as it is.
    QTest::newRow("date conversion of a parameter untouched")
        << "where changedate =convert(datetime,:a1,120)"
        << "where changedate =convert(datetime,:a1,120)";
    // Procedure calls are passed through, so their parameters stay untyped.
    QTest::newRow("procedure call untouched")
        << "SET NOCOUNT ON;  EXEC mz_fenlei_total @startdate=:p0,@enddate=:p1;"
        << "SET NOCOUNT ON;  EXEC mz_fenlei_total @startdate=:p0,@enddate=:p1;";
}

void DayIndexesTest::dayParametersTakeTheExpressionsType() {
    QFETCH(QString, sql);
    QFETCH(QString, sent);
    QCOMPARE(typedDayParameters(sql), sent);
}

// What SQL Server receives for every held statement is still T-SQL.
void DayIndexesTest::typedStatementsStillParse() {
    const QString unavailable = test::checkerUnavailable();
    QVERIFY2(unavailable.isEmpty(), qPrintable(unavailable));
    QStringList typed;
    // Collects only statements whose typed form differs, so every checked text is one the typing
    // changed.
    for (const QueryUnit& unit : queryUnits()) {
        for (const QString& sql : unit.statements()) {
            if (typedDayParameters(sql) != sql) {
                typed << typedDayParameters(sql);
            }
        }
    }
    // Without at least one changed statement the parse check below would pass on nothing.
    QVERIFY(!typed.isEmpty());
    const test::TsqlCheck check = test::checkStatements(typed);
    QVERIFY2(check.exitCode == 0, qPrintable(check.output));
}

// No widget is created, so the test runs without a GUI.
QTEST_GUILESS_MAIN(DayIndexesTest)
#include "tst_dayindexes.moc"
