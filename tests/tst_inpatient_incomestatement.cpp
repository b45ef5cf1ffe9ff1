// The inpatient income statements: pr_zybr_shouru_rep's figures against the fee ledger for
// each report type (every category once, both columns adding up to the total), and the four
// windows (Tfrm_zy_br_shouru_sumrep and its family) through the real dialogs.
#include "db/database.h"
#include "inpatient/incomestatement.h"
#include "inpatient/incomestatement_sql.h"
#include "inpatient/inpatientqueries_sql.h"
#include "tests/inpatientfixture.h"
#include "tests/screentest.h"
#include "tests/testsupport.h"

#include <QPushButton>
#include <QTest>

using namespace orbista;

namespace {

// The period bounds are ISO date strings. The code compares them as strings with the first ten
// characters of fydate, and fixed-width yyyy-MM-dd text sorts in date order.
const QString kFrom = QStringLiteral("2026-03-01");
const QString kTo = QStringLiteral("2026-03-02");

// 2002, discharged on 03-02, had a fee before the period: booked as in-hospital income then.
void insertEarlierFee(Database& db) {
    // Adds one bed fee for patient 2002, dated before kFrom and worth 2 × 15.5 = 31. It falls
    // outside the period, so types 0 and 1 skip it; it counts only for the discharged types 2 and
    // 3.
    test::insertRows(db, QStringLiteral("zy_cost"), QStringLiteral(R"(
        code | fydate              | fycode | fybigtype | fyname | fynum | fyprice
        2002 | 2026-02-20 08:00:00 | F8     | 床位费    | 床位费 | 2     | 15.5
    )"));
}

// The category sums the report type should give, worked out line by line in C++.
QMap<QString, Money> expectedSums(Database& db, const QString& type) {
    // Reads every fee line together with the patient's in_out value from zy_in and a count of that
    // patient's zy_out rows whose outdate lies in the period. The left join keeps fee lines whose
    // code has no zy_in row.
    const auto lines = db.query(
        QStringLiteral("select c.code, c.fydate, c.fybigtype, c.fynum, c.fyprice, i.in_out, "
                       "(select count(*) from zy_out o where o.code = c.code and "
                       "substr(o.outdate,1,10) between '2026-03-01' and '2026-03-02') as outs "
                       "from zy_cost c left join zy_in i on i.code = c.code"));
    QMap<QString, Money> sums;
    for (int r = 0; r < lines->recordCount(); ++r) {
        const QString day = lines->text(r, 1).left(10);
        // For example, "2026-03-01 08:00:00".left(10) gives "2026-03-01", which is in the period;
        // "2026-02-20" is not.
        const bool inPeriod = day >= kFrom && day <= kTo;
        // A line counts as discharged only when in_out reads 出院 and the patient has at least one
        // zy_out row inside the period.
        const bool discharged = lines->text(r, 5) == u"出院" && lines->integer(r, 6) > 0;
        bool counts = false;
        // Type 0 takes every line in the period. Type 1 also needs the patient to be in hospital.
        // Type 2 takes every discharged line, whatever its date. Any other type takes only
        // discharged lines dated before kFrom.
        if (type == u"0") {
            counts = inPeriod;
        } else if (type == u"1") {
            counts = inPeriod && lines->text(r, 5) == u"在院";
        } else if (type == u"2") {
            counts = discharged;
        } else {
            counts = discharged && day < kFrom;
        }
        if (counts) {
            // Lines with a null category are summed under 未分类, so they still reach the total.
            const QString category =
                lines->isNull(r, 2) ? QStringLiteral("未分类") : lines->text(r, 2);
            // A line's amount is price × quantity, kept in Money without rounding here.
            sums[category] += lines->money(r, 4) * lines->integer(r, 3);
        }
    }
    return sums;
}

}  // namespace

class TestInpatientIncomeStatements : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Registers the inpatient queries once, before any test function runs; callStatement and the
    // screens use them.
    void initTestCase() { registerInpatientQueries(); }
    void procedureTiesOut_data();
    void procedureTiesOut();
    void sumRowsPairCategoriesInNameOrder();
    void dailyTitleFollowsThePickersAtPrint();
    void outputsNeedAFreshRun();
    void noRowsMessage();
};

// The expected number of distinct categories that expectedSums must find for each report type in
// this fixture.
void TestInpatientIncomeStatements::procedureTiesOut_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("categories");
    QTest::newRow("0 all income") << "0" << 5;
    QTest::newRow("1 patients in hospital") << "1" << 4;
    QTest::newRow("2 discharged in the period") << "2" << 3;
    QTest::newRow("3 written off on discharge") << "3" << 1;
}

// Calls the statement procedure with a retflag out-parameter. Then recno must run 1..n, the last
// row must be the 合计 row with 共N项 in memo, and each category must appear exactly once across both
// column pairs. The left and right columns must also add up to the grand total, which must equal
// the C++ ledger.
void TestInpatientIncomeStatements::procedureTiesOut() {
    QFETCH(QString, type);
    QFETCH(int, categories);
    test::ScreenFixture world;
    test::insertWard(world.db());
    insertEarlierFee(world.db());
    QString retflag;
    auto rows = incomestatement::callStatement(world.db(), kFrom, kTo, type, &retflag);
    QCOMPARE(retflag, QStringLiteral("1"));
    const QMap<QString, Money> expected = expectedSums(world.db(), type);
    QCOMPARE(expected.size(), categories);
    QMap<QString, Money> printed;
    Money left, right, grandTotal;
    const int n = rows->recordCount();
    for (int r = 0; r < n; ++r) {
        QCOMPARE(rows->integer(r, rows->columnIndex(u"recno")), r + 1);
        const QString first = rows->text(r, rows->columnIndex(u"bigtype1"));
        // The last row carries the grand total and ends the loop, so it is never taken for a
        // category.
        if (r == n - 1) {
            QCOMPARE(first, QStringLiteral("合计"));
            QCOMPARE(rows->text(r, rows->columnIndex(u"memo")),
                     QStringLiteral("共%1项").arg(categories));
            grandTotal = rows->money(r, rows->columnIndex(u"bigfee1"));
            break;
        }
        // QVERIFY2 puts the repeated category's name in the failure message.
        QVERIFY2(!printed.contains(first), qPrintable(first));
        printed[first] = rows->money(r, rows->columnIndex(u"bigfee1"));
        left += printed[first];
        // bigtype2 can be null; with an odd number of categories the last category row has no
        // right half.
        if (!rows->isNull(r, rows->columnIndex(u"bigtype2"))) {
            const QString second = rows->text(r, rows->columnIndex(u"bigtype2"));
            QVERIFY2(!printed.contains(second), qPrintable(second));
            printed[second] = rows->money(r, rows->columnIndex(u"bigfee2"));
            right += printed[second];
        }
    }
    QCOMPARE(printed, expected);
    Money ledger;
    for (const Money m : expected) {
        ledger += m;
    }
    QCOMPARE(left + right, grandTotal);
    QCOMPARE(grandTotal, ledger);
}

void TestInpatientIncomeStatements::sumRowsPairCategoriesInNameOrder() {
    test::ScreenFixture world;
    test::insertWard(world.db());
    // Reads the columns by position (1 to 4) and prints money with four decimals, so every
    // unrounded digit is compared.
    auto rows = incomestatement::callStatement(world.db(), kFrom, kTo, QStringLiteral("0"));
    QStringList cells;
    for (int r = 0; r < rows->recordCount(); ++r) {
        cells << rows->text(r, 1) + u'=' + rows->money(r, 2).toString(4) + u'|' + rows->text(r, 3) +
                     u'=' + (rows->isNull(r, 4) ? QString() : rows->money(r, 4).toString(4));
    }
    // The five type-0 categories fill each row left then right, and the fifth stands alone. The
    // total is 66.67 + 20 + 90 + 0 + 59.2368 = 235.9068.
    QCOMPARE(cells, (QStringList{"化验费=66.6700|床位费=20.0000", "检查费=90.0000|治疗费=0.0000",
                                 "西药费=59.2368|=", "合计=235.9068|="}));
}

// On the daily discharged report, the title and range line come from the pickers at preview time,
// not from the range used for the run.
void TestInpatientIncomeStatements::dailyTitleFollowsThePickersAtPrint() {
    test::ScreenFixture world;
    test::insertWard(world.db());
    IncomeStatementScreen screen(world.db(),
                                 IncomeStatementScreen::variant("Tfrm_zy_outbr_shouru_dayrep"));
    test::Driver d(&screen);
    screen.show();
    QCOMPARE(screen.startDay(), screen.endDay());  // the daily report opens on today
    d.setRange(QDate(2026, 3, 1), QDate(2026, 3, 2), "fromdate", "todate");
    d.click("btn_sum");
    // A successful run enables preview.
    QVERIFY(d.get<QPushButton>("btn_preview")->isEnabled());
    // Narrowed to one day after the run: the title and range follow the pickers, not the rows.
    d.setRange(QDate(2026, 3, 2), QDate(2026, 3, 2), "fromdate", "todate");
    d.click("btn_preview");
    QStringList texts = test::reportTexts(screen.QuickRep1());
    QVERIFY(texts.contains(QStringLiteral("测试县人民医院出院病人住院收入日报表")));
    QVERIFY(texts.contains(QStringLiteral("统计时间: 2026-03-02")));
    // A value printed with two decimals, which the existing comment links to retflag "1".
    QVERIFY(texts.contains(QStringLiteral("22.20")));  // retflag "1": two decimals
    QVERIFY(texts.contains(QStringLiteral("制表: 张收")));
    QVERIFY(texts.contains(QStringLiteral("报表时间: ") +
                           QDate::currentDate().toString(QStringLiteral("yyyy年MM月dd日"))));
    // Previewing disables preview again, so a second output needs a new run first, as the
    // following steps do.
    QVERIFY(!d.get<QPushButton>("btn_preview")->isEnabled());
    d.setRange(QDate(2026, 3, 1), QDate(2026, 3, 2), "fromdate", "todate");
    d.click("btn_sum");
    d.click("btn_preview");
    texts = test::reportTexts(screen.QuickRep1());
    // With a two-day range, the title and the range line change to the multi-day form and show
    // both dates.
    QVERIFY(texts.contains(QStringLiteral("测试县人民医院出院病人住院收入报表")));
    QVERIFY(texts.contains(QStringLiteral("统计范围: 2026-03-01至2026-03-02")));
}

// The summary screen opens with a 30-day range ending on endDay, and both outputs stay disabled
// until btn_sum runs.
void TestInpatientIncomeStatements::outputsNeedAFreshRun() {
    test::ScreenFixture world;
    test::insertWard(world.db());
    IncomeStatementScreen screen(world.db(),
                                 IncomeStatementScreen::variant("Tfrm_zy_br_shouru_sumrep"));
    test::Driver d(&screen);
    screen.show();
    // daysTo from the end to the start is -30, so the start lies 30 days before the end.
    QCOMPARE(QDate::fromString(screen.endDay(), Qt::ISODate)
                 .daysTo(QDate::fromString(screen.startDay(), Qt::ISODate)),
             -30);
    QVERIFY(!d.get<QPushButton>("btn_preview")->isEnabled());
    QVERIFY(!d.get<QPushButton>("btn_print")->isEnabled());
    d.setRange(QDate(2026, 3, 1), QDate(2026, 3, 2), "fromdate", "todate");
    d.click("btn_sum");
    QVERIFY(d.get<QPushButton>("btn_print")->isEnabled());
    d.click("btn_preview");
    // The fixture records the preview as a prompt whose kind is "preview".
    QCOMPARE(world.prompts().last().kind, QStringLiteral("preview"));
    // Previewing also disables print, so each output needs its own run.
    QVERIFY(!d.get<QPushButton>("btn_print")->isEnabled());
    const QStringList texts = test::reportTexts(screen.QuickRep1());
    QVERIFY(texts.contains(QStringLiteral("测试县人民医院病人住院收入汇总(总收入)")));
    // 235.9068 rounded to two places.
    QVERIFY(texts.contains(QStringLiteral("235.91")));
}

// The run finds no rows and must show one message with the 系统提示 title and no icon, leaving preview
// disabled.
void TestInpatientIncomeStatements::noRowsMessage() {
    test::ScreenFixture world;
    test::insertWard(world.db());
    IncomeStatementScreen screen(world.db(),
                                 IncomeStatementScreen::variant("Tfrm_zy_outbr_shouru_monthrep"));
    test::Driver d(&screen);
    screen.show();
    d.setRange(QDate(2026, 3, 1), QDate(2026, 3, 2), "fromdate", "todate");
    d.click("btn_sum");  // nothing of the discharged was booked before the period
    QCOMPARE(world.prompts().texts(), QStringList{QStringLiteral("没有符合条件的数据!")});
    QCOMPARE(world.prompts().last().title, QStringLiteral("系统提示"));
    QCOMPARE(world.prompts().last().icon, PromptIcon::None);
    QVERIFY(!d.get<QPushButton>("btn_preview")->isEnabled());
}

QTEST_MAIN(TestInpatientIncomeStatements)
#include "tst_inpatient_incomestatement.moc"
