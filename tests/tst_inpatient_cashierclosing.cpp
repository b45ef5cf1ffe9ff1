// The inpatient cashier closing (Tfrmzy_zz) and its procedure zy_zz: deposits taken, change
// returned where a patient's deposits exceeded the bill, and the amount handed in, to the fen
// on a small ward; the defaults, the messages and the closing sheet under the hospital's name.
#include "db/database.h"
#include "inpatient/cashierclosing.h"
#include "inpatient/cashierclosing_reports.h"
#include "inpatient/cashierclosing_sql.h"
#include "inpatient/inpatientqueries_sql.h"
#include "tests/inpatientfixture.h"
#include "tests/screentest.h"
#include "tests/testsupport.h"

#include <QComboBox>
#include <QTest>
#include <QTimeEdit>

using namespace orbista;

namespace {

// 2002's bill is settled with no deposit behind it; 2001's change went back as a refund row.
void insertSettlements(Database& db) {
    // Patient 2002's bed charge, 2 × 75.125 = 150.25, is marked settled by 胡桂芳 at 11:00 on 1
    // March, inside the period, and 2002 has no deposit row behind it.
    test::insertRows(db, QStringLiteral("zy_cost"), QStringLiteral(R"(
        code | fydate              | fycode | fybigtype | fyname | fynum | fyprice | fystatus | jzdate              | jzman
        2002 | 2026-02-28 08:00:00 | S1     | 床位费    | 床位费 | 2     | 75.125  | 已结     | 2026-03-01 11:00:00 | 胡桂芳
    )"));
    // The change is a negative deposit row for 2001 by the same cashier at 10:05 on 1 March; its
    // -77.80 is what figures reads back as zb.
    test::insertRows(db, QStringLiteral("zy_yjk"), QStringLiteral(R"(
        code | num | indate              | type | price  | memo         | recman
        2001 | R1  | 2026-03-01 10:05:00 | 现金 | -77.80 | 出院结算退款 | 胡桂芳
    )"));
}

// The period runs from midnight of 27 February to the last second of 1 March, so both rows of
// insertSettlements fall inside it.
const QString kStart = QStringLiteral("2026-02-27 00:00:00");
const QString kEnd = QStringLiteral("2026-03-01 23:59:59");

}  // namespace

// Each slot builds its own ScreenFixture and ward, so no rows or prompts carry from one test to
// the next.
class TestInpatientCashierClosing : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Registers the inpatient query units once, before any slot opens a screen or calls
    // cashierclosing::closing.
    void initTestCase() { registerInpatientQueries(); }
    void figures_data();
    void figures();
    void opensOnYesterdayToToday();
    void closingThroughTheWindow();
    void nothingHappened();
    void sheetSpacesOutTheHospital();
};

// Expected amounts are kept as strings at four decimals, the precision figures compares them at
// through toString(4).
void TestInpatientCashierClosing::figures_data() {
    QTest::addColumn<QString>("cashier");
    QTest::addColumn<QString>("yjk");
    QTest::addColumn<QString>("zb");
    QTest::addColumn<QString>("sy");
    // 孙丽萍 took 300.50 (Y2) in the period and settled nobody.
    QTest::newRow("deposits only") << "孙丽萍"
                                   << "300.5000"
                                   << "0.0000"
                                   << "300.5000";
    // 胡桂芳 settled 2001 (bill 22.20 against 100 paid: 77.80 back) and 2002 (150.25 collected).
    QTest::newRow("settlements only") << "胡桂芳"
                                      << "0.0000"
                                      << "77.8000"
                                      << "72.4500";
    // An empty cashier goes through likePrefix and takes in both cashiers: 300.50 in deposits,
    // 77.80 in change and 300.50 + 72.45 = 372.95 handed in.
    QTest::newRow("every cashier") << ""
                                   << "300.5000"
                                   << "77.8000"
                                   << "372.9500";
}

void TestInpatientCashierClosing::figures() {
    QFETCH(QString, cashier);
    QFETCH(QString, yjk);
    QFETCH(QString, zb);
    QFETCH(QString, sy);
    test::ScreenFixture world;
    test::insertWard(world.db());
    insertSettlements(world.db());
    auto row = cashierclosing::closing(world.db(), kStart, kEnd, likePrefix(cashier));
    QCOMPARE(row->recordCount(), 1);
    QCOMPARE(row->money(u"yjk").toString(4), yjk);
    QCOMPARE(row->money(u"zb").toString(4), zb);
    // Traced for 胡桂芳: 72.45 − 0 + 77.80 = 150.25, the 2002 settlement; for every cashier, 372.95 −
    // 300.50 + 77.80 gives the same 150.25; for 孙丽萍, 300.50 − 300.50 + 0 leaves zero, hence the
    // default Money.
    QCOMPARE(row->money(u"sy").toString(4), sy);
    // The hand-in is the deposits less the change plus what settlements collected.
    QCOMPARE(row->money(u"sy") - row->money(u"yjk") + row->money(u"zb"),
             cashier == QStringLiteral("孙丽萍") ? Money() : Money::fromRaw(1502500));
}

void TestInpatientCashierClosing::opensOnYesterdayToToday() {
    test::ScreenFixture world;
    test::insertWard(world.db());
    // Three operators of different grades go in, so the test can see that the cashier list filters
    // by grade.
    world.db().execute(
        QStringLiteral("insert into data_oper (code, name, grade) values "
                       "('4001','孙丽萍','住院管理'), ('0000','陈志强','系统管理员'), "
                       "('2001','王丽','收费员')"));
    Tfrmzy_zz screen(world.db());
    test::Driver d(&screen);
    screen.show();
    QCOMPARE(screen.windowTitle(), QStringLiteral("住院扎帐"));
    QCOMPARE(screen.startDay(),
             QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd")));
    QCOMPARE(screen.endDay(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    // The end time picker opens at midnight, so an unchanged window ends the period at 00:00:00 of
    // the end day.
    QCOMPARE(d.get<QTimeEdit>("DateTimePicker4")->time(), QTime(0, 0));
    auto* cashiers = d.get<QComboBox>("ComboBox1");
    QCOMPARE(cashiers->count(), 2);  // not the outpatient cashier
    // No cashier is preselected.
    QCOMPARE(cashiers->currentIndex(), -1);
    d.click("BitBtn3");  // nothing closed yet: nothing printed
    QCOMPARE(world.prompts().texts(), QStringList());
}

void TestInpatientCashierClosing::closingThroughTheWindow() {
    test::ScreenFixture world;
    test::insertWard(world.db());
    insertSettlements(world.db());
    world.db().execute(QStringLiteral(
        "insert into data_oper (code, name, grade) values ('4003','胡桂芳','住院管理')"));
    Tfrmzy_zz screen(world.db());
    test::Driver d(&screen);
    screen.show();
    d.setRange(QDate(2026, 2, 27), QDate(2026, 3, 1));
    // If the end time stayed at midnight, the 10:05 refund and the 11:00 settlement on 1 March
    // would fall after the end of the period.
    d.get<QTimeEdit>("DateTimePicker4")->setTime(QTime(23, 59, 59));
    d.choose("ComboBox1", QStringLiteral("胡桂芳"));
    d.click("BitBtn1");
    QCOMPARE(world.prompts().texts(), QStringList());
    // The window shows the procedure's four-decimal amounts at two decimals: 77.8000 appears as
    // 77.80.
    QCOMPARE(d.text("yjk"), QStringLiteral("0.00"));
    QCOMPARE(d.text("zb"), QStringLiteral("77.80"));
    QCOMPARE(d.text("sy"), QStringLiteral("72.45"));
}

void TestInpatientCashierClosing::nothingHappened() {
    test::ScreenFixture world;
    test::insertWard(world.db());
    Tfrmzy_zz screen(world.db());
    test::Driver d(&screen);
    screen.show();
    d.setRange(QDate(2025, 1, 1), QDate(2025, 1, 2));
    d.click("BitBtn1");
    // An empty period brings one message, titled 提示信息 and without an icon, and the hand-in field
    // stays blank rather than showing zero.
    QCOMPARE(world.prompts().texts(), QStringList{QStringLiteral("没有费用发生!")});
    QCOMPARE(world.prompts().last().title, QStringLiteral("提示信息"));
    QCOMPARE(world.prompts().last().icon, PromptIcon::None);
    QCOMPARE(d.text("sy"), QString());
}

void TestInpatientCashierClosing::sheetSpacesOutTheHospital() {
    // spacedOut drops the outer blanks and puts one space between each pair of characters.
    QCOMPARE(cashierclosing::spacedOut(QStringLiteral(" 栖岚区第二人民医院 ")),
             QStringLiteral("栖 岚 区 第 二 人 民 医 院"));
    test::ScreenFixture world;
    test::insertWard(world.db());
    insertSettlements(world.db());
    Tfrmzy_zz screen(world.db());
    test::Driver d(&screen);
    screen.show();
    d.setRange(QDate(2026, 2, 27), QDate(2026, 3, 1));
    d.click("BitBtn1");
    d.click("BitBtn3");
    QCOMPARE(world.prompts().last().kind, QStringLiteral("preview"));
    const QStringList texts = test::reportTexts(screen.QuickRep1());
    QVERIFY(texts.contains(QStringLiteral("测 试 县 人 民 医 院")));
    // The period prints as the start and end date-times joined by four dashes; the end reads
    // 00:00:00 because the time picker was left at its default.
    QVERIFY(texts.contains(QStringLiteral("2026-02-27 00:00:00----2026-03-01 00:00:00")));
}

QTEST_MAIN(TestInpatientCashierClosing)
#include "tst_inpatient_cashierclosing.moc"
