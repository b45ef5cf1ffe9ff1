// The discharged patients query (Tfrmzy_query_out) driven through the real dialog: the joined
// list by days, number and department, the date check, the number list of the picker days,
// and the balance line from zy_out_feiyon, which gives zeros rather than NULLs.
#include "common/resultgrid.h"
#include "db/database.h"
#include "inpatient/discharges.h"
#include "inpatient/discharges_sql.h"
#include "inpatient/inpatientqueries_sql.h"
#include "tests/inpatientfixture.h"
#include "tests/screentest.h"
#include "tests/testsupport.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTest>

using namespace orbista;

namespace {

// Two consecutive discharge days from the ward fixture, used as picker values.
const QDate kFirst(2026, 3, 1);
const QDate kSecond(2026, 3, 2);

// Collects the code column of the grid's result in display order; a grid with no result gives an
// empty list, because the loop tests rows before reading from it.
QStringList numbersShown(const test::Driver& d) {
    QStringList codes;
    ResultSet* rows = d.get<ResultGrid>("DBGrid1")->resultModel()->result();
    for (int row = 0; rows && row < rows->recordCount(); ++row) {
        codes << rows->text(row, rows->columnIndex(u"code"));
    }
    return codes;
}

}  // namespace

// Each slot opens a fresh fixture, ward and dialog, so searches and prompts never carry over
// between tests.
class TestInpatientDischarges : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Registers the inpatient query units once, before any dialog or discharges::balanceOf runs.
    void initTestCase() { registerInpatientQueries(); }
    // Each row drives the dialog: dated clicks rb_dates, and a non-empty number or department
    // ticks its checkbox and then types the prefix.
    void list_data();
    void list();
    void endBeforeStartIsRefused();
    void numberListFollowsThePickers();
    void balanceFollowsTheRow();
    void procedureAgreesWithTheLedgers_data();
    void procedureAgreesWithTheLedgers();
};

void TestInpatientDischarges::list_data() {
    QTest::addColumn<bool>("dated");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("department");
    QTest::addColumn<QStringList>("numbers");
    // 2004 has no discharge record; 2003's second record has no department (never matches).
    QTest::newRow("everybody, by department") << false << kFirst << kFirst << ""
                                              << "" << QStringList{"2001", "2002", "2003"};
    // The search covers whole days: the range kFirst–kSecond takes the discharges of both days,
    // 2001 and 2002, whatever their times.
    QTest::newRow("two days, whole days") << true << kFirst << kSecond << ""
                                          << "" << QStringList{"2001", "2002"};
    QTest::newRow("one day") << true << kSecond << kSecond << ""
                             << "" << QStringList{"2002"};
    // "外" matches the department names that start with it, which gives 2002 and 2003.
    QTest::newRow("department prefix") << false << kFirst << kFirst << ""
                                       << "外" << QStringList{"2002", "2003"};
    // The number and department filters combine: "200" alone matches all three patients, and "内"
    // narrows the result to 2001.
    QTest::newRow("number prefix") << false << kFirst << kFirst << "200"
                                   << "内" << QStringList{"2001"};
    // If "_" acted as a LIKE wildcard, "200_" would match 2001 to 2003; the empty result shows
    // that it is matched literally.
    QTest::newRow("underscore is literal") << false << kFirst << kFirst << "200_"
                                           << "" << QStringList{};
}

void TestInpatientDischarges::list() {
    QFETCH(bool, dated);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, number);
    QFETCH(QString, department);
    QFETCH(QStringList, numbers);
    test::ScreenFixture world;
    test::insertWard(world.db());
    Tfrmzy_query_out screen(world.db());
    test::Driver d(&screen);
    screen.show();
    // Before any search, the count label reads zero people.
    QCOMPARE(d.text("lb_sum"), QStringLiteral("共计:0人"));
    // The date filter starts switched off, so the undated rows ignore the pickers even though they
    // are set.
    QVERIFY(!d.get<QRadioButton>("rb_dates")->isChecked());
    d.setRange(start, end, "out_date1", "out_date2");
    if (dated) {
        d.click("rb_dates");
    }
    if (!number.isEmpty()) {
        d.click("cb_zycode");
        d.type("cbx_zyin", number);
    }
    if (!department.isEmpty()) {
        d.click("cb_depa");
        d.type("cbx_depa", department);
    }
    d.click("btn_find");
    QCOMPARE(numbersShown(d), numbers);
    // The count label follows the number of rows shown.
    QCOMPARE(d.text("lb_sum"), QStringLiteral("共计:%1人").arg(numbers.size()));
    // An empty result also brings one prompt and leaves the balance panel at zeros.
    if (numbers.isEmpty()) {
        QCOMPARE(world.prompts().texts(),
                 QStringList{QStringLiteral("没有符合条件的出院病人信息！")});
        QCOMPARE(world.prompts().last().title, QStringLiteral("系统操作提示"));
        QCOMPARE(d.text("Panel5"), QStringLiteral("预交款:0       费用总计:0      剩余费用:0"));
    }
}

void TestInpatientDischarges::endBeforeStartIsRefused() {
    test::ScreenFixture world;
    test::insertWard(world.db());
    Tfrmzy_query_out screen(world.db());
    test::Driver d(&screen);
    screen.show();
    // The start is after the end, and the date filter is switched on below.
    d.setRange(kSecond, kFirst, "out_date1", "out_date2");
    d.click("rb_dates");
    QVERIFY(d.get<QRadioButton>("rb_dates")->isChecked());
    d.click("btn_find");
    QCOMPARE(world.prompts().texts(),
             QStringList{QStringLiteral("出院日期范围查询的起始日期应该小于终止日期！")});
    // The refused search leaves the grid with no result at all.
    QVERIFY(!d.get<ResultGrid>("DBGrid1")->resultModel()->result());
}

void TestInpatientDischarges::numberListFollowsThePickers() {
    test::ScreenFixture world;
    test::insertWard(world.db());
    Tfrmzy_query_out screen(world.db());
    test::Driver d(&screen);
    screen.show();
    d.setRange(kSecond, kSecond, "out_date1", "out_date2");
    d.click("cb_zycode");
    d.type("cbx_zyin", QString());  // entering the box rebuilds its list
    auto* list = d.get<QComboBox>("cbx_zyin");
    QStringList items;
    for (int i = 0; i < list->count(); ++i) {
        items << list->itemText(i);
    }
    items.sort();
    // The items are sorted before the comparison because their order is not checked. The list
    // holds 2003 even though the dated search for kSecond shows only 2002, so it does not depend
    // on the department match.
    QCOMPARE(items, (QStringList{"2002", "2003"}));
}

void TestInpatientDischarges::balanceFollowsTheRow() {
    test::ScreenFixture world;
    test::insertWard(world.db());
    Tfrmzy_query_out screen(world.db());
    test::Driver d(&screen);
    screen.show();
    // An undated search selects the first row, 2001.
    d.click("btn_find");
    // 2001: a deposit of 100, fees of 4 × 5.55 and a line with no quantity.
    QCOMPARE(d.text("Panel5"), QStringLiteral("预交款:100       费用总计:22.2      剩余费用:77.8"));
    auto* grid = d.get<ResultGrid>("DBGrid1");
    // Moving to the second row replaces the panel with that patient's balance, which here is
    // zeros, not blanks.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    QCOMPARE(d.text("Panel5"), QStringLiteral("预交款:0       费用总计:0      剩余费用:0"));
}

void TestInpatientDischarges::procedureAgreesWithTheLedgers_data() {
    QTest::addColumn<QString>("number");
    // The numbers cover patients with ledger rows, unknown patients, an empty number and a number
    // that holds a single quote.
    for (const char* n : {"1001", "1002", "2001", "9999", "", "nobody", "10'0"}) {
        QTest::newRow(n) << QString::fromUtf8(n);
    }
}

void TestInpatientDischarges::procedureAgreesWithTheLedgers() {
    QFETCH(QString, number);
    test::ScreenFixture world;
    test::insertWard(world.db());
    const discharges::Balance b = discharges::balanceOf(world.db(), number);
    const Params code{{QStringLiteral(":c"), number}};
    // total() returns 0 rather than NULL when no rows match, so unknown numbers compare against
    // zero deposits.
    const Money deposits =
        world.db()
            .query(QStringLiteral("select total(price) from zy_yjk where code=:c"), code)
            ->money(0, 0);
    Money fees;
    const auto lines =
        world.db().query(QStringLiteral("select fynum, fyprice from zy_cost where code=:c"), code);
    for (int row = 0; row < lines->recordCount(); ++row) {
        // Fees are price times quantity, summed line by line; for 2001 this gives 4 × 5.55 =
        // 22.20.
        fees += lines->money(row, 1) * lines->integer(row, 0);
    }
    QCOMPARE(b.deposits, deposits);
    QCOMPARE(b.fees, fees);
    // The remaining balance is deposits less fees: for 2001, 100 − 22.20 = 77.80.
    QCOMPARE(b.remaining, deposits - fees);
}

QTEST_MAIN(TestInpatientDischarges)
#include "tst_inpatient_discharges.moc"
