// The inpatient income statistics (Tfrm_zy_shouru_totalquery) driven through the real dialog:
// settled lines counted on their settlement day, one department's total, every department's
// statement previewed, the department bound in both statements, and the messages.
#include "common/resultgrid.h"
#include "inpatient/settledincome.h"
#include "tests/inpatientfixture.h"
#include "tests/screentest.h"
#include "tests/testsupport.h"

#include <QComboBox>
#include <QTest>

using namespace orbista;

namespace {

// Settled on 03-02 although charged before; settled after the range; in range but not settled.
void insertSettlements(Database& db) {
    // The settlement time decides the day. S1 at 23:59:59 on 03-02 falls in a range ending 03-02,
    // S2 at midnight 03-03 falls outside it, and S3 is 未结, so its in-range time does not count.
    test::insertRows(db, QStringLiteral("zy_cost"), QStringLiteral(R"(
        code | fydate              | fycode | fybigtype | fyname | fynum | fyprice | fydepa | fystatus | jzdate
        2002 | 2026-02-27 08:00:00 | S1     | 床位费    | 床位费 | 2     | 10.005  | 外科   | 已结     | 2026-03-02 23:59:59
        2003 | 2026-03-01 08:00:00 | S2     | 床位费    | 床位费 | 1     | 99      | 外科   | 已结     | 2026-03-03 00:00:00
        2002 | 2026-03-01 08:00:00 | S3     | 床位费    | 床位费 | 1     | 55      | 外科   | 未结     | 2026-03-01 12:00:00
    )"));
}

// Reads one field from every row of the named grid; a null result gives an empty list.
QStringList column(const test::Driver& d, const char* grid, const char16_t* field) {
    QStringList values;
    ResultSet* rows = d.get<ResultGrid>(grid)->resultModel()->result();
    for (int row = 0; rows && row < rows->recordCount(); ++row) {
        values << rows->text(row, rows->columnIndex(field));
    }
    return values;
}

}  // namespace

class TestInpatientSettledIncome : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void oneDepartment_data();
    void oneDepartment();
    void everyDepartmentIsPreviewed();
    void messages_data();
    void messages();
};

void TestInpatientSettledIncome::oneDepartment_data() {
    QTest::addColumn<QString>("department");
    QTest::addColumn<QStringList>("vouchers");
    QTest::addColumn<QString>("total");
    QTest::newRow("内科") << "内科" << QStringList{"F5", "F6"} << "22.20";
    // The total for 外科 is S1 alone, 2 × 10.005 = 20.01, shown with two decimals as 22.20 is.
    QTest::newRow("外科 by settlement day") << "外科" << QStringList{"S1"} << "20.01";
}

void TestInpatientSettledIncome::oneDepartment() {
    QFETCH(QString, department);
    QFETCH(QStringList, vouchers);
    QFETCH(QString, total);
    test::ScreenFixture world;
    test::insertWard(world.db());
    insertSettlements(world.db());
    Tfrm_zy_shouru_totalquery screen(world.db());
    test::Driver d(&screen);
    screen.show();
    // On this screen the range pickers are named fromdate and todate, so their names are passed
    // explicitly.
    d.setRange(QDate(2026, 3, 1), QDate(2026, 3, 2), "fromdate", "todate");
    d.choose("dblcbx_depa", department);
    d.click("BitBtn1");
    QCOMPARE(world.prompts().texts(), QStringList());
    QCOMPARE(column(d, "DBGrid1", u"fycode"), vouchers);
    // DBGrid2 holds one summary row per department, with that department's total in column 1.
    QCOMPARE(column(d, "DBGrid2", u"fydepa"), QStringList{department});
    QCOMPARE(d.get<ResultGrid>("DBGrid2")->model()->index(0, 1).data().toString(), total);
}

void TestInpatientSettledIncome::everyDepartmentIsPreviewed() {
    test::ScreenFixture world;
    test::insertWard(world.db());
    insertSettlements(world.db());
    Tfrm_zy_shouru_totalquery screen(world.db());
    test::Driver d(&screen);
    screen.show();
    d.setRange(QDate(2026, 3, 1), QDate(2026, 3, 2), "fromdate", "todate");
    // BitBtn3 summarises every department and previews the statement without a department being
    // chosen.
    d.click("BitBtn3");
    QCOMPARE(world.prompts().last().kind, QStringLiteral("preview"));
    QCOMPARE(column(d, "DBGrid2", u"fydepa"), (QStringList{"内科", "外科"}));
    // The previewed statement carries both range dates and the grand total across departments.
    const QStringList texts = test::reportTexts(screen.QuickRep1());
    QVERIFY(texts.contains(QStringLiteral("2026-03-01")));
    QVERIFY(texts.contains(QStringLiteral("2026-03-02")));
    QVERIFY(texts.contains(QStringLiteral("42.21")));  // 22.20 + 20.01
}

// Each row gives the inputs, the button to press and the single prompt that must follow.
void TestInpatientSettledIncome::messages_data() {
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QString>("department");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    const QDate first(2026, 3, 1);
    const QDate second(2026, 3, 2);
    QTest::newRow("end before start") << second << first << "内科"
                                      << "BitBtn1"
                                      << "统计时间的起始日期应该小于终止日期！";
    QTest::newRow("no department") << first << second << ""
                                   << "BitBtn1"
                                   << "请选择统计部门进行统计！";
    QTest::newRow("nothing settled") << first << first << "儿科"
                                     << "BitBtn1"
                                     << "没有满足条件的数据！";
    QTest::newRow("nothing settled at all") << QDate(2026, 1, 1) << QDate(2026, 1, 2) << ""
                                            << "BitBtn3"
                                            << "没有满足条件的数据！";
}

// No settlements are inserted here, so only the ward fixture's rows can match.
void TestInpatientSettledIncome::messages() {
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QString, department);
    QFETCH(QString, button);
    QFETCH(QString, text);
    test::ScreenFixture world;
    test::insertWard(world.db());
    Tfrm_zy_shouru_totalquery screen(world.db());
    test::Driver d(&screen);
    screen.show();
    d.setRange(start, end, "fromdate", "todate");
    // An empty department leaves the combo untouched, which the no-department row depends on.
    if (!department.isEmpty()) {
        d.choose("dblcbx_depa", department);
    }
    d.click(button.toLatin1().constData());
    QCOMPARE(world.prompts().texts(), QStringList{text});
    QCOMPARE(world.prompts().last().title, QStringLiteral("系统操作提示"));
    QCOMPARE(world.prompts().last().icon, PromptIcon::Question);
}

QTEST_MAIN(TestInpatientSettledIncome)
#include "tst_inpatient_settledincome.moc"
