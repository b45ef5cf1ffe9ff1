// The four warehouse statistics procedures on the fixture's receipts and issues: exact
// figures per group, each group equal to an independent sum of its lines, categories and
// styles compared whole, the period's edges, and the T-SQL bodies against the grammar and
// against the select that ran on SQLite.
#include "db/database.h"
#include "db/storedprocedures.h"
#include "tests/screentest.h"
#include "tests/testsupport.h"
#include "tests/tsqlchecker.h"
#include "tests/warehousefixture.h"
#include "warehouse/warehouseprocedures_sql.h"
#include "warehouse/warehousequeries_sql.h"
#include "warehouse/warehousestats_sql.h"

#include <QTemporaryDir>
#include <QTest>

using namespace orbista;
using warehousestats::Statistic;

Q_DECLARE_METATYPE(Statistic)

namespace {

// "group pfmoney lsmoney cjmoney" per row, amounts to four decimals.
QStringList rowsOf(ResultSet& rows) {
    // Column 0 holds the group text unless pfmoney itself is column 0, which is the shape of a
    // result with no group column, such as material receipts. For those, first becomes -1 and a
    // row reads only "165.0000 208.0000 43.0000".
    QStringList texts;
    // Any index other than 0, including a missing pfmoney column, is read as "column 0 is the
    // group".
    const int first = rows.columnIndex(u"pfmoney") == 0 ? -1 : 0;
    for (int row = 0; row < rows.recordCount(); ++row) {
        QStringList cells;
        if (first == 0) {
            cells << rows.text(row, 0);
        }
        // The amounts are looked up by name on every row, so the order of the three money columns
        // in the result does not matter, only their names.
        for (const char* amount : {"pfmoney", "lsmoney", "cjmoney"}) {
            // Four decimals keep sub-fen differences visible, so an amount the procedure rounded
            // differently than expected fails the comparison.
            cells << rows.money(row, rows.columnIndex(QString::fromLatin1(amount))).toString(4);
        }
        texts << cells.join(u' ');
    }
    return texts;
}

// The lines a group stands for, asked another way: day texts instead of date-time bounds, the
// category worked out in a CASE, no isnull.
struct Independent {
    // The line table the statistic reads from.
    QString table;
    // The column whose first ten characters give the line's day.
    QString dateColumn;
    // The column compared with the style argument when a style is given.
    QString styleColumn;
    QString groupColumn;  // empty: one row
};

// Issue statistics read yp_xy_out by ckdate and yp_style, and receipt statistics read yp_xy_in by
// rkdate and ypstyle. Both issue statistics group by depa_name and drug receipts group by a
// category CASE. Material receipts keep an empty group and so expect exactly one row.
Independent independentOf(Statistic s) {
    // DrugIssues and MaterialIssues are the only statistics treated as issues; every other value
    // falls to the receipt table.
    const bool issues = s == Statistic::DrugIssues || s == Statistic::MaterialIssues;
    const QString style = issues ? QStringLiteral("yp_style") : QStringLiteral("ypstyle");
    QString group;
    if (s == Statistic::DrugReceipts) {
        // A line whose style is '20' counts under ypbigtype and any other line under yptype. This
        // mirrors the rule stated in the data comments without the isnull the procedure uses.
        group = QStringLiteral("(case %1 when '20' then ypbigtype else yptype end)").arg(style);
    } else if (issues) {
        group = QStringLiteral("depa_name");
    }
    // The fields are returned in the struct's order: table, dateColumn, styleColumn, groupColumn.
    return {issues ? QStringLiteral("yp_xy_out") : QStringLiteral("yp_xy_in"),
            issues ? QStringLiteral("ckdate") : QStringLiteral("rkdate"), style, group};
}

}  // namespace

// Every test function and every data row gets a fresh fixture from init(), so no test sees rows or
// renamed tables left by another.
class TestWarehouseProcedures : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Registers the warehouse queries once, before any fixture is built; statistics() and the
    // procedure list below rely on them.
    void initTestCase() { registerWarehouseQueries(); }
    void init();
    // Resetting the fixture drops its database before the next init() builds a new one.
    void cleanup() { world_.reset(); }
    void figures_data();
    void figures();
    void everyGroupIsTheSumOfItsLines_data();
    void everyGroupIsTheSumOfItsLines();
    void aPeriodWithoutLinesGivesNoRow_data();
    void aPeriodWithoutLinesGivesNoRow();
    void aDayThatIsNoDateIsRefused();
    void tsqlBodiesParseAndHoldTheEmbeddedSelect();

  private:
    std::unique_ptr<test::ScreenFixture> world_;
};

// The fixture database gets the same warehouse lines each time. Every figure in the data tables
// below is computed from those lines over 1 and 2 March.
void TestWarehouseProcedures::init() {
    world_ = std::make_unique<test::ScreenFixture>();
    test::insertWarehouseLines(world_->db());
}

// Each row gives the statistic, the category and style filters (an empty string means no filter)
// and the expected rowsOf texts.
void TestWarehouseProcedures::figures_data() {
    QTest::addColumn<Statistic>("statistic");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QStringList>("rows");
    // Issues of every style by department, in the database's order of the names; the lines of
    // 28 Feb and 3 Mar never count.
    QTest::newRow("issues, every category")
        << Statistic::DrugIssues << ""
        << ""
        << QStringList{"O'Neil诊室 1.6100 2.0000 0.3900", "一门诊中药房 20.0000 30.0000 10.0000",
                       "一门诊西药房 13.3500 16.7000 3.3500", "内科 16.0000 21.0000 5.0000",
                       "外科 17.0000 22.0000 5.0000"};
    // Herbal lines by big category: the western line filed under 解表药 is a 西药.
    QTest::newRow("issues of 解表药") << Statistic::DrugIssues << "解表药"
                                      << "" << QStringList{"一门诊中药房 20.0000 30.0000 10.0000"};
    // Two departments drew 西药 lines. 内科 shows only 10.0000 of its 16.0000 total because its other
    // lines belong to other categories.
    QTest::newRow("issues of 西药")
        << Statistic::DrugIssues << "西药"
        << "" << QStringList{"一门诊西药房 13.3500 16.7000 3.3500", "内科 10.0000 13.0000 3.0000"};
    // The % must be matched as a plain character. If it acted as a wildcard, 10号糖 lines would join
    // the single 外科 row.
    QTest::newRow("% in a category matches itself only")
        << Statistic::DrugIssues << "10%糖"
        << "" << QStringList{"外科 2.0000 2.5000 0.5000"};
    // A receipt without a wholesale value counts as 0 at wholesale.
    QTest::newRow("receipts by category")
        << Statistic::DrugReceipts << ""
        << ""
        << QStringList{"10%糖 2.0000 2.5000 0.5000",         "10号糖 4.0000 5.0000 1.0000",
                       "中成药 30.0000 40.0000 10.0000",     "低值易耗品 30.0000 45.0000 15.0000",
                       "卫生材料 165.0000 208.0000 43.0000", "清热药 150.0000 200.0000 50.0000",
                       "西药 77.6900 105.0000 27.3100",      "解表药 160.0000 240.0000 80.0000"};
    QTest::newRow("receipts of 解表药") << Statistic::DrugReceipts << "解表药"
                                        << "" << QStringList{"解表药 160.0000 240.0000 80.0000"};
    // With a style of "30", only the lines of that style count, grouped by department like the
    // drug issues.
    QTest::newRow("sanitary-material issues")
        << Statistic::MaterialIssues << ""
        << "30" << QStringList{"O'Neil诊室 1.6100 2.0000 0.3900", "外科 8.0000 10.0000 2.0000"};
    QTest::newRow("low-value issues") << Statistic::MaterialIssues << ""
                                      << "31" << QStringList{"外科 3.0000 4.5000 1.5000"};
    // Material receipts have no group column, so each row is just the three amounts.
    QTest::newRow("sanitary-material receipts") << Statistic::MaterialReceipts << ""
                                                << "30" << QStringList{"165.0000 208.0000 43.0000"};
    QTest::newRow("low-value receipts") << Statistic::MaterialReceipts << ""
                                        << "31" << QStringList{"30.0000 45.0000 15.0000"};
}

// Every row runs over the same two-day period, 1 to 2 March, so the period edges are tested
// separately below.
void TestWarehouseProcedures::figures() {
    QFETCH(Statistic, statistic);
    QFETCH(QString, category);
    QFETCH(QString, style);
    QFETCH(QStringList, rows);
    auto result = warehousestats::statistics(world_->db(), statistic, QStringLiteral("2026-03-01"),
                                             QStringLiteral("2026-03-02"), category, style);
    QCOMPARE(rowsOf(*result), rows);
}

// Each statistic is tried over three periods: both fixture days, a single day it has lines on, and
// the whole year.
void TestWarehouseProcedures::everyGroupIsTheSumOfItsLines_data() {
    QTest::addColumn<Statistic>("statistic");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    // The one day is a day the statistic has lines on.
    for (const auto& [name, statistic, style, day] :
         {std::tuple{"issues", Statistic::DrugIssues, "", "2026-03-02"},
          std::tuple{"receipts", Statistic::DrugReceipts, "", "2026-03-01"},
          std::tuple{"sanitary-material issues", Statistic::MaterialIssues, "30", "2026-03-02"},
          std::tuple{"low-value issues", Statistic::MaterialIssues, "31", "2026-03-01"},
          std::tuple{"sanitary-material receipts", Statistic::MaterialReceipts, "30", "2026-03-02"},
          std::tuple{"low-value receipts", Statistic::MaterialReceipts, "31", "2026-03-02"}}) {
        // addRow formats the row name with printf-style %s, so name must stay a C string.
        QTest::addRow("%s, two days", name) << statistic << style << "2026-03-01"
                                            << "2026-03-02";
        // The same day is used as start and end, which checks that the end day itself is included.
        QTest::addRow("%s, one day", name) << statistic << style << day << day;
        // The whole year also takes in the 28 Feb and 3 Mar lines, so groups that only exist
        // outside 1–2 March are checked too.
        QTest::addRow("%s, every line", name) << statistic << style << "2026-01-01"
                                              << "2026-12-31";
    }
}

void TestWarehouseProcedures::everyGroupIsTheSumOfItsLines() {
    QFETCH(Statistic, statistic);
    QFETCH(QString, style);
    QFETCH(QString, start);
    QFETCH(QString, end);
    Database& db = world_->db();
    auto result = warehousestats::statistics(db, statistic, start, end, QString(), style);
    const Independent in = independentOf(statistic);
    // Comparing only the first ten characters makes the day the unit. For example, a line stamped
    // "2026-03-02 18:00:00" becomes "2026-03-02" and falls inside an end day of 2026-03-02.
    const QString where =
        QStringLiteral("substr(%1,1,10) between :a1 and :a2").arg(in.dateColumn) +
        (style.isEmpty() ? QString() : QStringLiteral(" and %1 = :a3").arg(in.styleColumn));
    // :a3 is always in the list, but mid(0, 2) drops it whenever no style is given, because the
    // where text then has no :a3 to bind.
    const Params period{{QStringLiteral(":a1"), start},
                        {QStringLiteral(":a2"), end},
                        {QStringLiteral(":a3"), style}};
    // The constant 'all' makes count(distinct) give 1 when the period has any line and 0 when it
    // has none. That matches the single row of an ungrouped statistic.
    const QString group = in.groupColumn.isEmpty() ? QStringLiteral("'all'") : in.groupColumn;
    // The number of distinct group values among the period's lines is the number of rows the
    // procedure must return.
    auto groups = db.query(QStringLiteral("select count(distinct %1) as n from %2 where %3")
                               .arg(group, in.table, where),
                           style.isEmpty() ? period.mid(0, 2) : period);
    QCOMPARE(result->recordCount(), static_cast<int>(groups->integer(u"n")));
    // Without at least one row the per-row checks below would pass without checking anything.
    QVERIFY(result->recordCount() > 0);
    Money pfTotal;
    for (int row = 0; row < result->recordCount(); ++row) {
        // Each row starts from a fresh copy of the parameters, so a :g bound for one row never
        // leaks into the next.
        Params params = style.isEmpty() ? period.mid(0, 2) : period;
        // An ungrouped statistic compares against every line of the period.
        QString sameGroup = QStringLiteral("1=1");
        if (!in.groupColumn.isEmpty()) {
            sameGroup = in.groupColumn + QStringLiteral(" = :g");
            // The row's first column is the group value. For drug receipts that is the category
            // text the CASE yields, so the CASE in the where matches it.
            params.append({QStringLiteral(":g"), result->text(row, 0)});
        }
        // Line by line in C++, not summed by the database.
        auto lines = db.query(QStringLiteral("select pfmoney, lsmoney from %1 where %2 and %3")
                                  .arg(in.table, where, sameGroup),
                              params);
        // Money accumulates exactly, so the only rounding is the explicit rounded(2) below.
        Money pf;
        Money ls;
        for (int line = 0; line < lines->recordCount(); ++line) {
            pf += lines->money(line, 0);
            ls += lines->money(line, 1);
        }
        // To the fen, the unit the screens show; the margin is what the row shows across.
        QCOMPARE(result->money(row, result->columnIndex(u"pfmoney")), pf.rounded(2));
        QCOMPARE(result->money(row, result->columnIndex(u"lsmoney")), ls.rounded(2));
        QCOMPARE(result->money(row, result->columnIndex(u"cjmoney")),
                 ls.rounded(2) - pf.rounded(2));
        // The unrounded wholesale sum is kept so the grand total below checks line coverage, not
        // rounding.
        pfTotal += pf;
    }
    // Every line of the period is read regardless of group, with the same day and style
    // conditions.
    auto all = db.query(QStringLiteral("select pfmoney from %1 where %2").arg(in.table, where),
                        style.isEmpty() ? period.mid(0, 2) : period);
    Money expected;
    for (int line = 0; line < all->recordCount(); ++line) {
        expected += all->money(line, 0);
    }
    QCOMPARE(pfTotal, expected);  // no line left out, none counted twice
}

// One row per statistic, each with the style it needs. The material-receipts row guards the
// ungrouped case, where an aggregate over no lines could still yield one row.
void TestWarehouseProcedures::aPeriodWithoutLinesGivesNoRow_data() {
    QTest::addColumn<Statistic>("statistic");
    QTest::addColumn<QString>("style");
    QTest::newRow("issues") << Statistic::DrugIssues << "";
    QTest::newRow("receipts") << Statistic::DrugReceipts << "";
    QTest::newRow("material issues") << Statistic::MaterialIssues << "30";
    QTest::newRow("material receipts: no row of zeros") << Statistic::MaterialReceipts << "31";
}

// April has no fixture lines, so every statistic must return an empty result rather than a row of
// zeros.
void TestWarehouseProcedures::aPeriodWithoutLinesGivesNoRow() {
    QFETCH(Statistic, statistic);
    QFETCH(QString, style);
    auto result = warehousestats::statistics(world_->db(), statistic, QStringLiteral("2026-04-01"),
                                             QStringLiteral("2026-04-30"), QString(), style);
    QCOMPARE(result->recordCount(), 0);
    // A start day after the end day matches nothing through the between, so it too gives no row.
    auto inverted =
        warehousestats::statistics(world_->db(), statistic, QStringLiteral("2026-03-02"),
                                   QStringLiteral("2026-03-01"), QString(), style);
    QCOMPARE(inverted->recordCount(), 0);
}

// 30 February is not a calendar day. The call must throw a DbError whose message names the
// rejected text, and QFAIL marks the test failed if it returns instead.
void TestWarehouseProcedures::aDayThatIsNoDateIsRefused() {
    try {
        warehousestats::statistics(world_->db(), Statistic::DrugIssues,
                                   QStringLiteral("2026-02-30"), QStringLiteral("2026-03-02"),
                                   QString(), QString());
        QFAIL("an impossible day was taken");
    } catch (const DbError& e) {
        QVERIFY2(e.message().contains(QStringLiteral("2026-02-30")), qPrintable(e.message()));
    }
}

// The server body runs the very select the embedded body ran here against the real schema,
// so it names only tables and columns the schema has.
void TestWarehouseProcedures::tsqlBodiesParseAndHoldTheEmbeddedSelect() {
    QStringList names;
    // The names are collected in the order procedures() yields them, and that order is checked
    // after the loop.
    for (const StoredProcedure& p : warehouseprocedures::procedures()) {
        names << p.name;
        // The call carries only the two dates, which are the inputs the embedded select is built
        // from.
        ProcedureCall call(p.name);
        call.in(QStringLiteral("@start_date"), QStringLiteral("2026-03-01"))
            .in(QStringLiteral("@end_date"), QStringLiteral("2026-03-02"));
        // The embedded select binds :name placeholders. Turning every ':' into '@' yields the
        // T-SQL variable spelling, so the server body must contain the same text verbatim.
        QString select = warehouseprocedures::embeddedSelect(call).sql;
        select.replace(u':', u'@');
        QVERIFY2(p.tsql.contains(select), qPrintable(p.name));
        // Each body must open with its own CREATE PROCEDURE header followed directly by a newline.
        QVERIFY(p.tsql.startsWith(QStringLiteral("CREATE PROCEDURE ") + p.name + u'\n'));
    }
    QCOMPARE(names, (QStringList{"yk_tj_ckyp", "yk_tj_rkyp", "yk_tj_ckwc", "yk_tj_rkwc"}));
    // A non-empty text names why the grammar checker cannot run, and the test fails with that text
    // rather than skipping.
    const QString unavailable = test::checkerUnavailable();
    QVERIFY2(unavailable.isEmpty(), qPrintable(unavailable));
    // The directory and the script written into it are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("procedures.sql"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The complete stored-procedures script is written as UTF-8, so the checker sees the Chinese
    // literals intact.
    f.write(storedProceduresScript().toUtf8());
    f.close();
    // An exit code of 0 means the checker accepted the whole script; otherwise its output is shown
    // as the failure text.
    const test::TsqlCheck script = test::runChecker({path});
    QVERIFY2(script.exitCode == 0, qPrintable(script.output));
}

// No widgets are created here, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestWarehouseProcedures)
#include "tst_warehouse_procedures.moc"
