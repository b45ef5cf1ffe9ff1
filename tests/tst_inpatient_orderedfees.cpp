// The department and doctor fee queries (Tfrmzy_query_fydepa, Tfrmzy_query_fydoctor) driven
// through the real dialogs: the lines of a period, the exact line amounts, the three totals
// rounded by the database, the doctor code lookup and the messages.
#include "common/resultgrid.h"
#include "inpatient/orderedfees.h"
#include "tests/inpatientfixture.h"
#include "tests/screentest.h"
#include "tests/testsupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace orbista;

namespace {

// kFirst to kSecond is the two-day period most tests query; a range of kFirst alone narrows it to
// one day.
const QDate kFirst(2026, 3, 1);
const QDate kSecond(2026, 3, 2);

// Reads fycode from DBGrid2. The loop tests rows first, so a null result yields an empty list.
QStringList vouchersShown(const test::Driver& d) {
    QStringList codes;
    ResultSet* rows = d.get<ResultGrid>("DBGrid2")->resultModel()->result();
    for (int row = 0; rows && row < rows->recordCount(); ++row) {
        codes << rows->text(row, rows->columnIndex(u"fycode"));
    }
    return codes;
}

}  // namespace

class TestInpatientOrderedFees : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void linesAndTotals_data();
    void linesAndTotals();
    void lineAmountIsExact();
    void noLinesFound();
    void changesEmptyTheTotals();
    void doctorCodeLookup();
    void unknownDoctorCode();
};

// Each row picks a screen variant and a department to choose or a doctor name to type. It gives
// the expected voucher order and the texts of the total, cy and zy labels, which are empty when
// nothing is found.
void TestInpatientOrderedFees::linesAndTotals_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("vouchers");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("discharged");
    QTest::addColumn<QString>("inHospital");
    // 235.9068 in all, 203.7068 of patients in hospital; 9999 has no admission and counts with
    // the discharged; the line without a quantity counts 0. Both sums are rounded to 0.1 first.
    QTest::newRow("every department")
        << "Tfrmzy_query_fydepa"
        << "" << QStringList{"F1", "F5", "F6", "F3", "F4", "F7", "F2"} << "235.9"
        << "32.2"
        << "203.7";
    // 内科 by prefix keeps every line except F3, the 外科 line of 66.7: 235.9 − 66.7 = 169.2 in all
    // and 203.7 − 66.7 = 137 in hospital, shown without a decimal part.
    QTest::newRow("内科 takes 内科二 in")
        << "Tfrmzy_query_fydepa"
        << "内科" << QStringList{"F1", "F5", "F6", "F4", "F7", "F2"} << "169.2"
        << "32.2"
        << "137";
    // The only line belongs to a patient in hospital, so the discharged figure reads 0.
    QTest::newRow("外科: nobody discharged") << "Tfrmzy_query_fydepa"
                                             << "外科" << QStringList{"F3"} << "66.7"
                                             << "0"
                                             << "66.7";
    // Doctors whose names start with 王建 ordered the same lines as the 内科 departments, so the
    // totals match that row.
    QTest::newRow("doctor name prefix 王建")
        << "Tfrmzy_query_fydoctor"
        << "王建" << QStringList{"F1", "F5", "F6", "F4", "F7", "F2"} << "169.2"
        << "32.2"
        << "137";
    // The quote is taken as data; no name matches, so all three labels stay empty.
    QTest::newRow("doctor name with a quote matches nothing") << "Tfrmzy_query_fydoctor"
                                                              << "O'Neil" << QStringList{} << ""
                                                              << ""
                                                              << "";
    QTest::newRow("percent is not a wildcard") << "Tfrmzy_query_fydoctor"
                                               << "%" << QStringList{} << ""
                                               << ""
                                               << "";
}

void TestInpatientOrderedFees::linesAndTotals() {
    QFETCH(QString, screen);
    QFETCH(QString, name);
    QFETCH(QStringList, vouchers);
    QFETCH(QString, total);
    QFETCH(QString, discharged);
    QFETCH(QString, inHospital);
    test::ScreenFixture world;
    test::insertWard(world.db());
    // The variant name picks which of the two dialogs the same class builds.
    OrderedFeesScreen dialog(world.db(), OrderedFeesScreen::variant(screen));
    test::Driver d(&dialog);
    dialog.show();
    // The range is set before querying because changing it afterwards empties the totals.
    d.setRange(kFirst, kSecond);
    if (screen == QStringLiteral("Tfrmzy_query_fydepa")) {
        // With an empty name the combo is left at its initial choice, which covers every
        // department; Enter then runs the query.
        if (!name.isEmpty()) {
            d.choose("ComboBoxdepa", name);
        }
        d.enter("ComboBoxdepa");
    } else {
        d.type("ComboBoxdoctor", name);
        d.enter("ComboBoxdoctor");
    }
    QCOMPARE(vouchersShown(d), vouchers);
    QCOMPARE(d.text("total"), total);
    QCOMPARE(d.text("cy"), discharged);
    QCOMPARE(d.text("zy"), inHospital);
    QCOMPARE(world.prompts().texts(),
             vouchers.isEmpty() ? QStringList{QStringLiteral("在选择时间段内没有对病人进行开单！")}
                                : QStringList{});
}

void TestInpatientOrderedFees::lineAmountIsExact() {
    test::ScreenFixture world;
    test::insertWard(world.db());
    OrderedFeesScreen dialog(world.db(), OrderedFeesScreen::variant("Tfrmzy_query_fydepa"));
    test::Driver d(&dialog);
    dialog.show();
    d.setRange(kFirst, kFirst);
    d.click("bitbtnquery");
    ResultSet* rows = d.get<ResultGrid>("DBGrid2")->resultModel()->result();
    QVERIFY(rows);
    rows->first();
    QCOMPARE(rows->text(u"fycode"), QStringLiteral("F1"));
    // 3 × 12.3456 = 37.0368, kept to all four decimal places in the line amount.
    QCOMPARE(rows->money(u"fytotal"), Money::fromRaw(370368));  // 3 × 12.3456
    // On kFirst alone the lines come as F1, F5 and then F6 at index 2.
    rows->moveTo(2);
    QCOMPARE(rows->text(u"fycode"), QStringLiteral("F6"));
    QCOMPARE(rows->money(u"fytotal"), Money());  // no quantity
}

void TestInpatientOrderedFees::noLinesFound() {
    test::ScreenFixture world;
    test::insertWard(world.db());
    OrderedFeesScreen dialog(world.db(), OrderedFeesScreen::variant("Tfrmzy_query_fydepa"));
    test::Driver d(&dialog);
    dialog.show();
    d.setRange(kFirst, kSecond);
    d.click("bitbtnquery");
    QCOMPARE(d.text("total"), QStringLiteral("235.9"));
    // 儿科 ordered nothing: the lines go, and no figure stands beside the new choice.
    d.choose("ComboBoxdepa", QStringLiteral("儿科"));
    d.click("bitbtnquery");
    QCOMPARE(world.prompts().last().text, QStringLiteral("在选择时间段内没有对病人进行开单！"));
    QCOMPARE(world.prompts().last().title, QStringLiteral("系统提示"));
    QCOMPARE(world.prompts().last().icon, PromptIcon::Question);
    QCOMPARE(d.rows("DBGrid2"), 0);
    // The failed query also clears the earlier 235.9, so no stale total stays beside 儿科.
    QCOMPARE(d.text("total"), QString());
    // The failed query keeps the department the user chose.
    QCOMPARE(d.get<QComboBox>("ComboBoxdepa")->currentText(), QStringLiteral("儿科"));
}

void TestInpatientOrderedFees::changesEmptyTheTotals() {
    test::ScreenFixture world;
    test::insertWard(world.db());
    OrderedFeesScreen dialog(world.db(), OrderedFeesScreen::variant("Tfrmzy_query_fydepa"));
    test::Driver d(&dialog);
    dialog.show();
    d.setRange(kFirst, kSecond);
    d.click("bitbtnquery");
    QCOMPARE(d.text("zy"), QStringLiteral("203.7"));
    d.choose("ComboBoxdepa", QStringLiteral("外科"));
    // Choosing another department clears the totals at once, before any new query.
    QCOMPARE(d.text("total"), QString());
    d.click("bitbtnquery");
    QCOMPARE(d.text("total"), QStringLiteral("66.7"));
    d.setRange(kFirst, kFirst);
    // Narrowing the range clears the totals as well, including cy.
    QCOMPARE(d.text("total"), QString());
    QCOMPARE(d.text("cy"), QString());
}

void TestInpatientOrderedFees::doctorCodeLookup() {
    test::ScreenFixture world;
    test::insertWard(world.db());
    OrderedFeesScreen dialog(world.db(), OrderedFeesScreen::variant("Tfrmzy_query_fydoctor"));
    test::Driver d(&dialog);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("医生收入查询"));
    QCOMPARE(dialog.statusPanelText(0), QStringLiteral("住院医生费用查询"));
    // The doctor combo lists three doctors.
    QCOMPARE(d.get<QComboBox>("ComboBoxdoctor")->count(), 3);
    d.setRange(kFirst, kSecond);
    // Entering code 12 fills in its doctor, 李四, and runs the query, which shows the single 外科 line
    // F3 of 66.7.
    d.type("Edit1", QStringLiteral("12"));
    d.enter("Edit1");
    QCOMPARE(d.text("ComboBoxdoctor"), QStringLiteral("李四"));
    QCOMPARE(vouchersShown(d), QStringList{"F3"});
    QCOMPARE(d.text("total"), QStringLiteral("66.7"));
}

void TestInpatientOrderedFees::unknownDoctorCode() {
    test::ScreenFixture world;
    test::insertWard(world.db());
    OrderedFeesScreen dialog(world.db(), OrderedFeesScreen::variant("Tfrmzy_query_fydoctor"));
    test::Driver d(&dialog);
    dialog.show();
    d.type("Edit1", QStringLiteral("1"));  // exact codes only: 11, 12, 13 are not 1
    d.enter("Edit1");
    QCOMPARE(world.prompts().texts(), QStringList{QStringLiteral("没有符合条件的数据!")});
    QCOMPARE(world.prompts().last().title, QStringLiteral("系统提示:"));
    // No code matched, so no query runs and DBGrid2 has no result.
    QVERIFY(!d.get<ResultGrid>("DBGrid2")->resultModel()->result());
}

QTEST_MAIN(TestInpatientOrderedFees)
#include "tst_inpatient_orderedfees.moc"
