// The inpatient fee query (Tfrmzy_query_fyinman) driven through the real dialog: the lines of a
// number prefix over a period, the four money figures to the fen, the messages, and the fee
// statement whose total equals its lines.
#include "common/resultgrid.h"
#include "inpatient/inpatientfees.h"
#include "report/report.h"
#include "tests/inpatientfixture.h"
#include "tests/screentest.h"
#include "tests/testsupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace orbista;

namespace {

// The query period used by every test that sets a range.
const QDate kFirst(2026, 3, 1);
const QDate kSecond(2026, 3, 2);

// Collects fycode from every DBGrid2 row in display order, or an empty list when the grid has no
// result.
QStringList vouchersShown(const test::Driver& d) {
    QStringList codes;
    ResultSet* rows = d.get<ResultGrid>("DBGrid2")->resultModel()->result();
    for (int row = 0; rows && row < rows->recordCount(); ++row) {
        codes << rows->text(row, rows->columnIndex(u"fycode"));
    }
    return codes;
}

}  // namespace

class TestInpatientPatientFees : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void opens();
    void linesAndFigures_data();
    void linesAndFigures();
    void noLineInThePeriod();
    void typingEmptiesTheFigures();
    void statementTotalsItsLines();
};

// The start day opens on today, and the statement button stays disabled until a query finds lines.
void TestInpatientPatientFees::opens() {
    test::ScreenFixture world;
    test::insertWard(world.db());
    Tfrmzy_query_fyinman screen(world.db());
    test::Driver d(&screen);
    screen.show();
    QCOMPARE(screen.windowTitle(), QStringLiteral("住院病人费用查询"));
    QCOMPARE(screen.statusPanelText(0), QStringLiteral("〖查询病人费用〗"));
    QCOMPARE(d.get<QComboBox>("ComboBoxin")->count(), 4);
    QCOMPARE(screen.startDay(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    QVERIFY(!d.get<QPushButton>("SpeedButton1")->isEnabled());
}

// The four figures are display strings, and balance = deposits − used. For example: 800.50 −
// 217.04 = 583.46, 50.00 − 86.67 = −36.67, and 950.50 − 335.91 = 614.59.
void TestInpatientPatientFees::linesAndFigures_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QStringList>("vouchers");
    QTest::addColumn<QString>("deposits");
    QTest::addColumn<QString>("used");
    QTest::addColumn<QString>("inPeriod");
    QTest::addColumn<QString>("balance");
    // 1001: 3 × 12.3456 + 80 in the period (117.0368, shown rounded to 0.1), 100 before it.
    QTest::newRow("one patient") << "1001" << QStringList{"F1", "F2"} << "800.50"
                                 << "217.04"
                                 << "117.00"
                                 << "583.46";
    // 1002 is a prefix of 10021: both patients' lines and money; fees exceed the deposit.
    QTest::newRow("prefix takes 10021 in") << "1002" << QStringList{"F3", "F4"} << "50.00"
                                           << "86.67"
                                           << "86.70"
                                           << "-36.67";
    // Every patient: the lines of 9999 (no admission) are not listed but are counted.
    QTest::newRow("every patient")
        << "" << QStringList{"F1", "F2", "F3", "F4", "F5", "F6"} << "950.50"
        << "335.91"
        << "235.90"
        << "614.59";
}

// Pressing Enter in the combo runs the query. Then no prompt may appear, the grid must list the
// expected lines with a row-count summary, all four figures must show, and the statement button
// must be enabled.
void TestInpatientPatientFees::linesAndFigures() {
    QFETCH(QString, number);
    QFETCH(QStringList, vouchers);
    QFETCH(QString, deposits);
    QFETCH(QString, used);
    QFETCH(QString, inPeriod);
    QFETCH(QString, balance);
    test::ScreenFixture world;
    test::insertWard(world.db());
    Tfrmzy_query_fyinman screen(world.db());
    test::Driver d(&screen);
    screen.show();
    d.setRange(kFirst, kSecond);
    d.type("ComboBoxin", number);
    d.enter("ComboBoxin");
    QCOMPARE(world.prompts().texts(), QStringList());
    QCOMPARE(vouchersShown(d), vouchers);
    // Unit prices are not added up below the grid.
    QCOMPARE(d.text("gridSummary"), QStringLiteral("共 %1 行").arg(vouchers.size()));
    QCOMPARE(d.text("Edityjk"), deposits);
    QCOMPARE(d.text("Edituse"), used);
    QCOMPARE(d.text("Edit1"), inPeriod);
    QCOMPARE(d.text("Editye"), balance);
    QVERIFY(d.get<QPushButton>("SpeedButton1")->isEnabled());
}

// 2002 has deposits and fees but no line in the period. The query must give one message, leave all
// four figures blank and keep the statement disabled.
void TestInpatientPatientFees::noLineInThePeriod() {
    test::ScreenFixture world;
    test::insertWard(world.db());
    Tfrmzy_query_fyinman screen(world.db());
    test::Driver d(&screen);
    screen.show();
    d.setRange(kFirst, kSecond);
    d.type("ComboBoxin", QStringLiteral("2002"));  // deposits and fees, none in the period
    d.click("bitbtnquery");
    QCOMPARE(world.prompts().texts(), QStringList{QStringLiteral("没有符合条件的结帐数据！")});
    QCOMPARE(world.prompts().last().title, QStringLiteral("系统操作提示："));
    QCOMPARE(world.prompts().last().icon, PromptIcon::Question);
    for (const char* edit : {"Edityjk", "Edituse", "Edit1", "Editye"}) {
        QCOMPARE(d.text(edit), QString());
    }
    QVERIFY(!d.get<QPushButton>("SpeedButton1")->isEnabled());
}

// After a query fills the figures, typing a different number clears all four of them.
void TestInpatientPatientFees::typingEmptiesTheFigures() {
    test::ScreenFixture world;
    test::insertWard(world.db());
    Tfrmzy_query_fyinman screen(world.db());
    test::Driver d(&screen);
    screen.show();
    d.setRange(kFirst, kSecond);
    d.type("ComboBoxin", QStringLiteral("1001"));
    d.click("bitbtnquery");
    QCOMPARE(d.text("Editye"), QStringLiteral("583.46"));
    d.type("ComboBoxin", QStringLiteral("100"));
    for (const char* edit : {"Edityjk", "Edituse", "Edit1", "Editye"}) {
        QCOMPARE(d.text(edit), QString());
    }
}

// Previews the fee statement for 1001 over the period. The report must show the hospital name, the
// 37.0368 line as 37.04, and a total of 117.04, which is 37.0368 + 80 rounded once.
void TestInpatientPatientFees::statementTotalsItsLines() {
    test::ScreenFixture world;
    test::insertWard(world.db());
    Tfrmzy_query_fyinman screen(world.db());
    test::Driver d(&screen);
    screen.show();
    d.setRange(kFirst, kSecond);
    d.type("ComboBoxin", QStringLiteral("1001"));
    d.click("bitbtnquery");
    d.click("SpeedButton1");
    QCOMPARE(world.prompts().last().kind, QStringLiteral("preview"));
    const QStringList texts = test::reportTexts(screen.QuickRep1());
    QVERIFY(texts.contains(QStringLiteral("测试县人民医院")));
    QVERIFY(texts.contains(QStringLiteral("37.04")));   // the line of 37.0368
    QVERIFY(texts.contains(QStringLiteral("117.04")));  // 37.0368 + 80, rounded once
}

QTEST_MAIN(TestInpatientPatientFees)
#include "tst_inpatient_inpatientfees.moc"
