// The in-hospital patients query (Tfrmzy_query_inman) driven through the real dialog: the four
// prefix filters, NULL columns, blank filters, the number check, the count line and the
// admission details.
#include "common/resultgrid.h"
#include "inpatient/inpatientlist.h"
#include "tests/inpatientfixture.h"
#include "tests/screentest.h"
#include "tests/testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace orbista;

namespace {

// Reads the code column of every row in DBGrid1's current result, in grid order. It returns an
// empty list when no query has run yet and the result is null, so an unqueried grid and a query
// with no rows compare alike.
QStringList numbersShown(const test::Driver& d) {
    QStringList codes;
    ResultSet* rows = d.get<ResultGrid>("DBGrid1")->resultModel()->result();
    if (!rows) {
        return codes;
    }
    for (int row = 0; row < rows->recordCount(); ++row) {
        codes << rows->text(row, rows->columnIndex(u"code"));
    }
    return codes;
}

}  // namespace

// Each slot builds its own fixture, ward rows and screen, so no state carries over from one test
// to the next.
class TestInpatientInHospital : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void opensWithListsAndEmptyFilters();
    void filters_data();
    void filters();
    void blankCheckedFilter_data();
    void blankCheckedFilter();
    void numberBoxTakesDigitsOnly();
    void noPatientFound();
    void countAndDetailsFollowTheRow();
    void uncheckingEmptiesWithoutRequery();
};

void TestInpatientInHospital::opensWithListsAndEmptyFilters() {
    test::ScreenFixture world;
    test::insertWard(world.db());
    Tfrmzy_query_inman screen(world.db());
    test::Driver d(&screen);
    screen.show();
    QCOMPARE(screen.windowTitle(), QStringLiteral("在院病人基础信息查询"));
    QCOMPARE(screen.statusPanelText(0), QStringLiteral("住院部在院病人信息查询"));
    QCOMPARE(screen.statusPanelText(1), QStringLiteral("操作员:张收"));
    auto* numbers = d.get<QComboBox>("cbx_zycode");
    QCOMPARE(numbers->count(), 4);  // the four in hospital, discharged ones not
    // The number box stays disabled until its checkbox is clicked, which is why the other tests
    // click the check before typing.
    QVERIFY(!numbers->isEnabled());
    QCOMPARE(numbers->currentText(), QString());
    auto* departments = d.get<QComboBox>("cbx_depa");
    QCOMPARE(departments->count(), 4);
    QCOMPARE(departments->itemText(3), QStringLiteral("内科二"));
    QCOMPARE(d.get<QComboBox>("cbx_status")->count(), 2);
    // Opening the screen runs no query: the grid has no result at all, not an empty one.
    QVERIFY(!d.get<ResultGrid>("DBGrid1")->resultModel()->result());
}

// Each row pairs checkbox names with the texts typed into their boxes by position, and lists the
// patient codes expected in grid order.
void TestInpatientInHospital::filters_data() {
    QTest::addColumn<QStringList>("checks");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QStringList>("numbers");
    // No filter: 1003 has no fee status and like '%' never matches NULL.
    QTest::newRow("none") << QStringList{} << QStringList{} << QStringList{"1001", "1002", "10021"};
    QTest::newRow("number prefix")
        << QStringList{"cb_zycode"} << QStringList{"1002"} << QStringList{"1002", "10021"};
    // Matching is by prefix, so 内科 also finds 10021 in 内科二, while 1002 in 外科 is left out.
    QTest::newRow("内科 takes 内科二 too")
        << QStringList{"cb_depa"} << QStringList{"内科"} << QStringList{"1001", "10021"};
    QTest::newRow("locked") << QStringList{"cb_status"} << QStringList{"锁定"}
                            << QStringList{"1002", "10021"};
    // The quote reaches the query as data and raises no error; 1002 is still found by its name
    // prefix.
    QTest::newRow("name with a quote")
        << QStringList{"cb_name"} << QStringList{"周'"} << QStringList{"1002"};
    // A typed % is compared literally instead of acting as a wildcard, so it matches no name.
    QTest::newRow("percent matches itself")
        << QStringList{"cb_name"} << QStringList{"%"} << QStringList{};
    QTest::newRow("underscore matches itself")
        << QStringList{"cb_name"} << QStringList{"_一"} << QStringList{};
    // Leading blanks are not trimmed, so " 王一" matches no stored name.
    QTest::newRow("blanks are kept")
        << QStringList{"cb_name"} << QStringList{" 王一"} << QStringList{};
    // Checked filters combine with AND: of the 内科-prefixed patients 1001 and 10021, only 1001 is
    // 解锁.
    QTest::newRow("two filters") << QStringList{"cb_depa", "cb_status"}
                                 << QStringList{"内科", "解锁"} << QStringList{"1001"};
}

void TestInpatientInHospital::filters() {
    QFETCH(QStringList, checks);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, numbers);
    test::ScreenFixture world;
    test::insertWard(world.db());
    Tfrmzy_query_inman screen(world.db());
    test::Driver d(&screen);
    screen.show();
    // Maps each checkbox to the input it enables. The keys must match the checkbox names used in
    // the data rows.
    const QHash<QString, const char*> boxOf{{"cb_zycode", "cbx_zycode"},
                                            {"cb_depa", "cbx_depa"},
                                            {"cb_name", "edt_name"},
                                            {"cb_status", "cbx_status"}};
    // checks and typed are indexed together, so typed needs at least as many entries as checks.
    // The box is only typed into after its check is clicked, because until then it is disabled.
    for (int i = 0; i < checks.size(); ++i) {
        d.click(checks[i].toLatin1().constData());
        d.type(boxOf.value(checks[i]), typed[i]);
    }
    d.click("bitbtnquery");
    QCOMPARE(numbersShown(d), numbers);
    // An empty expected list means exactly one no-patient prompt must appear; a non-empty list
    // means none.
    if (numbers.isEmpty()) {
        QCOMPARE(world.prompts().texts(),
                 QStringList{QStringLiteral("没有符合条件的在院病人信息！")});
    } else {
        QCOMPARE(world.prompts().texts(), QStringList());
    }
}

// Each row leaves one checked filter blank and expects that filter's own prompt.
void TestInpatientInHospital::blankCheckedFilter_data() {
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("message");
    QTest::newRow("number") << "cb_zycode"
                            << "cbx_zycode"
                            << "请输入病人的住院号！";
    QTest::newRow("department") << "cb_depa"
                                << "cbx_depa"
                                << "请选择入院科室！";
    QTest::newRow("name") << "cb_name"
                          << "edt_name"
                          << "请输入病人姓名！";
    QTest::newRow("status") << "cb_status"
                            << "cbx_status"
                            << "请选择解锁状态！";
}

void TestInpatientInHospital::blankCheckedFilter() {
    QFETCH(QString, check);
    QFETCH(QString, box);
    QFETCH(QString, message);
    test::ScreenFixture world;
    test::insertWard(world.db());
    Tfrmzy_query_inman screen(world.db());
    test::Driver d(&screen);
    screen.show();
    d.click(check.toLatin1().constData());
    // Blanks count as empty; the number box takes no blank at all (digits only).
    d.type(box.toLatin1().constData(),
           box == QStringLiteral("cbx_zycode") ? QString() : QStringLiteral("  "));
    // The blank filter stops the query before it runs, so the grid result stays null, not merely
    // empty.
    d.click("bitbtnquery");
    QCOMPARE(world.prompts().texts(), QStringList{message});
    QCOMPARE(world.prompts().last().title, QStringLiteral("系统操作提示"));
    QCOMPARE(world.prompts().last().icon, PromptIcon::Question);
    QVERIFY(!d.get<ResultGrid>("DBGrid1")->resultModel()->result());
}

void TestInpatientInHospital::numberBoxTakesDigitsOnly() {
    test::ScreenFixture world;
    test::insertWard(world.db());
    Tfrmzy_query_inman screen(world.db());
    test::Driver d(&screen);
    screen.show();
    d.click("cb_zycode");
    // A leading minus sign raises no prompt, while the decimal point below does and leaves the box
    // empty.
    d.type("cbx_zycode", QStringLiteral("-12"));
    QCOMPARE(world.prompts().texts(), QStringList());
    d.type("cbx_zycode", QStringLiteral("10.2"));
    QCOMPARE(world.prompts().texts(), QStringList{QStringLiteral("输入非法住院号")});
    QCOMPARE(world.prompts().last().kind, QStringLiteral("simple"));
    QCOMPARE(d.text("cbx_zycode"), QString());
}

void TestInpatientInHospital::noPatientFound() {
    test::ScreenFixture world;
    test::insertWard(world.db());
    Tfrmzy_query_inman screen(world.db());
    test::Driver d(&screen);
    screen.show();
    d.click("cb_zycode");
    d.type("cbx_zycode", QStringLiteral("77"));
    // Pressing Enter in the number box runs the query just as the query button does.
    d.enter("cbx_zycode");
    QCOMPARE(world.prompts().last().text, QStringLiteral("没有符合条件的在院病人信息！"));
    QCOMPARE(world.prompts().last().title, QStringLiteral("系统提示"));
    QCOMPARE(d.rows("DBGrid1"), 0);
    // With no rows the count line carries no current-row part.
    QCOMPARE(d.text("Panelinfo"), QStringLiteral("在院病人数: 0"));
}

void TestInpatientInHospital::countAndDetailsFollowTheRow() {
    test::ScreenFixture world;
    test::insertWard(world.db());
    Tfrmzy_query_inman screen(world.db());
    test::Driver d(&screen);
    screen.show();
    d.click("bitbtnquery");
    // The current row counts from 1, and the first row is current right after the query.
    QCOMPARE(d.text("Panelinfo"), QStringLiteral("在院病人数: 3 / 当前数: 1"));
    auto* grid = d.get<ResultGrid>("DBGrid1");
    // Selecting model row 2 moves the count line to row 3: the count follows the selection.
    grid->setCurrentIndex(grid->model()->index(2, 0));
    QCOMPARE(d.text("Panelinfo"), QStringLiteral("在院病人数: 3 / 当前数: 3"));
    // The second column shows the admission time cut to minutes.
    QCOMPARE(grid->model()->index(0, 1).data().toString(), QStringLiteral("2026-02-20 08:30"));
    QVERIFY(screen.findChildren<QLabel*>().size() > 12);
    bool shown = false;
    // Scans every label, since the details panel shows the selected patient's department in one of
    // them.
    for (QLabel* l : screen.findChildren<QLabel*>()) {
        shown = shown || l->text() == QStringLiteral("内科二");
    }
    QVERIFY(shown);  // the details show the third patient's department
}

void TestInpatientInHospital::uncheckingEmptiesWithoutRequery() {
    test::ScreenFixture world;
    test::insertWard(world.db());
    Tfrmzy_query_inman screen(world.db());
    test::Driver d(&screen);
    screen.show();
    d.click("cb_depa");
    d.type("cbx_depa", QStringLiteral("外科"));
    d.click("bitbtnquery");
    QCOMPARE(numbersShown(d), QStringList{"1002"});
    // Unchecking clears and disables the box but leaves the earlier result in the grid; nothing is
    // queried again.
    d.click("cb_depa");
    QCOMPARE(d.text("cbx_depa"), QString());
    QVERIFY(!d.get<QComboBox>("cbx_depa")->isEnabled());
    QCOMPARE(numbersShown(d), QStringList{"1002"});
}

QTEST_MAIN(TestInpatientInHospital)
#include "tst_inpatient_inpatientlist.moc"
