// The inpatient one-day list (Tfrmzy_cost_day) driven through the real dialog: the department
// compared exactly and bound, the department switch, the messages and the printed list with
// each line's amount.
#include "common/resultgrid.h"
#include "inpatient/inpatientday.h"
#include "tests/inpatientfixture.h"
#include "tests/screentest.h"
#include "tests/testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>

using namespace orbista;

namespace {

// Collects fycode from every DBGrid1 row in display order, or an empty list when the grid has no
// result.
QStringList vouchersShown(const test::Driver& d) {
    QStringList codes;
    ResultSet* rows = d.get<ResultGrid>("DBGrid1")->resultModel()->result();
    for (int row = 0; rows && row < rows->recordCount(); ++row) {
        codes << rows->text(row, rows->columnIndex(u"fycode"));
    }
    return codes;
}

}  // namespace

class TestInpatientOneDayList : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void lines_data();
    void lines();
    void departmentRequiredWhileSwitchedOn();
    void typingSwitchesTheDepartmentOn();
    void printedListCarriesTheAmounts();
};

// A filtered row types the department into cbx_depa. The unfiltered row unticks cb_depa instead,
// so every department is listed. Vouchers are compared in grid order without sorting.
void TestInpatientOneDayList::lines_data() {
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<QString>("department");
    QTest::addColumn<QStringList>("vouchers");
    QTest::newRow("内科, by number") << true << "内科" << QStringList{"F1", "F5", "F6"};
    // The department is compared whole: a leading part of a name finds nothing.
    QTest::newRow("a beginning finds nothing") << true << "内" << QStringList{};
    // An apostrophe in the typed name must behave as an ordinary character and match nothing.
    QTest::newRow("quote is only a value") << true << "内'科" << QStringList{};
    QTest::newRow("every department") << false << "" << QStringList{"F1", "F5", "F6", "F3"};
}

void TestInpatientOneDayList::lines() {
    QFETCH(bool, filtered);
    QFETCH(QString, department);
    QFETCH(QStringList, vouchers);
    test::ScreenFixture world;
    test::insertWard(world.db());
    Tfrmzy_cost_day screen(world.db());
    test::Driver d(&screen);
    screen.show();
    // The department switch is ticked when the dialog opens.
    QVERIFY(d.get<QCheckBox>("cb_depa")->isChecked());
    // Fixes the day at 2026-03-01 so the result does not depend on the current date.
    d.get<DatePicker>("day_date")->setValue(QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    if (filtered) {
        d.type("cbx_depa", department);
    } else {
        d.click("cb_depa");
    }
    d.click("btn_query");
    QCOMPARE(vouchersShown(d), vouchers);
    // An empty query gives one message and leaves no result set on the grid.
    if (vouchers.isEmpty()) {
        QCOMPARE(world.prompts().texts(), QStringList{QStringLiteral("没有满足条件的数据!")});
        QCOMPARE(world.prompts().last().title, QStringLiteral("系统操作提示"));
        QVERIFY(!d.get<ResultGrid>("DBGrid1")->resultModel()->result());
    }
}

void TestInpatientOneDayList::departmentRequiredWhileSwitchedOn() {
    test::ScreenFixture world;
    test::insertWard(world.db());
    Tfrmzy_cost_day screen(world.db());
    test::Driver d(&screen);
    screen.show();
    // Typing only blanks while the switch is on counts as no department and gives the prompt to
    // choose one.
    d.type("cbx_depa", QStringLiteral("  "));
    d.click("btn_query");
    QCOMPARE(world.prompts().texts(), QStringList{QStringLiteral("请先选择部门!")});
    QCOMPARE(world.prompts().last().icon, PromptIcon::Question);
}

// Unticking cb_depa empties cbx_depa, and typing a department ticks the switch again.
void TestInpatientOneDayList::typingSwitchesTheDepartmentOn() {
    test::ScreenFixture world;
    test::insertWard(world.db());
    Tfrmzy_cost_day screen(world.db());
    test::Driver d(&screen);
    screen.show();
    d.click("cb_depa");
    QVERIFY(!d.get<QCheckBox>("cb_depa")->isChecked());
    QCOMPARE(d.text("cbx_depa"), QString());
    d.type("cbx_depa", QStringLiteral("外科"));
    QVERIFY(d.get<QCheckBox>("cb_depa")->isChecked());
}

// Queries 内科 for 03-01 and previews the list. The report must show its title, the department, the
// day and each line's amount rounded to the fen.
void TestInpatientOneDayList::printedListCarriesTheAmounts() {
    test::ScreenFixture world;
    test::insertWard(world.db());
    Tfrmzy_cost_day screen(world.db());
    test::Driver d(&screen);
    screen.show();
    d.get<DatePicker>("day_date")->setValue(QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    d.type("cbx_depa", QStringLiteral("内科"));
    d.click("btn_query");
    d.click("btn_view");
    QCOMPARE(world.prompts().last().kind, QStringLiteral("preview"));
    const QStringList texts = test::reportTexts(screen.QuickRep1());
    QVERIFY(texts.contains(QStringLiteral("住院部一日费用清单")));
    QVERIFY(texts.contains(QStringLiteral("内科")));
    QVERIFY(texts.contains(QStringLiteral("2026-03-01")));
    // 3 × 12.3456 is 37.0368, printed as money prints: to the fen.
    QVERIFY(texts.contains(QStringLiteral("37.04")));
    QVERIFY(texts.contains(QStringLiteral("22.20")));
}

QTEST_MAIN(TestInpatientOneDayList)
#include "tst_inpatient_inpatientday.moc"
