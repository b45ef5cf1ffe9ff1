// The inpatient department and doctor income tables (Tfrm_zybu_total, Tfrm_zydoctor_total):
// zy_depa_price and zy_fydoctor_price against an independent sum of the settled lines, the
// category columns following settlement days, and the printed tables.
#include "db/database.h"
#include "inpatient/inpatientcrosstab.h"
#include "inpatient/inpatientcrosstab_sql.h"
#include "inpatient/inpatientqueries_sql.h"
#include "outpatient/outpatientcrosstab.h"
#include "tests/inpatientfixture.h"
#include "tests/screentest.h"
#include "tests/testsupport.h"

#include <QTest>

using namespace orbista;

namespace {

// Three settled lines. 2002's bed fee, 2 × 10.005 = 20.01, was charged on 02-27 but settled at
// 2026-03-02 23:59:59, inside a 03-01..03-02 settlement period. 2001's line is worth 0.015. 2003's
// surgery line was settled at 2026-03-03 00:00:00, just past that period.
void insertSettlements(Database& db) {
    test::insertRows(db, QStringLiteral("zy_cost"), QStringLiteral(R"(
        code | fydate              | fycode | fybigtype | fyname | fynum | fyprice | fydepa | fydoctor | fystatus | jzdate
        2002 | 2026-02-27 08:00:00 | S1     | 床位费    | 床位费 | 2     | 10.005  | 外科   | 李四     | 已结     | 2026-03-02 23:59:59
        2001 | 2026-03-01 08:00:00 | S2     | 西药费    | 维C    | 1     | 0.015   | 内科   | 王建国   | 已结     | 2026-03-02 09:00:00
        2003 | 2026-03-01 08:00:00 | S3     | 手术费    | 缝合   | 1     | 99      | 外科   | 李四     | 已结     | 2026-03-03 00:00:00
    )"));
}

// Finds the variant whose className matches. If no name matches, it returns the first variant in
// the list.
const FeeCrossTabScreen::Variant& variantNamed(const QString& className) {
    for (const auto& v : inpatientCrossTabVariants()) {
        if (v.className == className) {
            return v;
        }
    }
    return inpatientCrossTabVariants().front();
}

}  // namespace

class TestInpatientCrossTab : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Registers the inpatient queries once, before any test function runs.
    void initTestCase() { registerInpatientQueries(); }
    void procedureAgreesWithTheLines_data();
    void procedureAgreesWithTheLines();
    void categoriesFollowSettlementDays();
    void printedTables_data();
    void printedTables();
};

// by is stored as an int holding the enum value. key names the zy_cost column used to group the
// independent sum, and also the procedure's column that names each row.
void TestInpatientCrossTab::procedureAgreesWithTheLines_data() {
    QTest::addColumn<int>("by");
    QTest::addColumn<QString>("key");
    QTest::newRow("departments") << int(inpatientcrosstab::By::Department) << "fydepa";
    QTest::newRow("doctors") << int(inpatientcrosstab::By::Doctor) << "fydoctor";
}

// Checks the category list and its order first. Then each procedure row is compared cell by cell
// with an independent sum over the settled lines, and each row's total must equal the sum of its
// cells.
void TestInpatientCrossTab::procedureAgreesWithTheLines() {
    QFETCH(int, by);
    QFETCH(QString, key);
    test::ScreenFixture world;
    test::insertWard(world.db());
    insertSettlements(world.db());
    const QString start = QStringLiteral("2026-03-01");
    const QString end = QStringLiteral("2026-03-02");
    const QStringList types = inpatientcrosstab::categories(world.db(), start, end);
    // Only categories of lines settled in the period appear; 手术费, settled on 03-03, is absent.
    QCOMPARE(types, (QStringList{"床位费", "治疗费", "西药费"}));
    auto rows = inpatientcrosstab::callProcedure(world.db(), inpatientcrosstab::By(by), start, end);
    // The independent sum filters on the first ten characters of jzdate, so 2026-03-02 23:59:59
    // counts and 2026-03-03 00:00:00 does not.
    const auto lines = world.db().query(
        QStringLiteral("select %1, fybigtype, fynum, fyprice from zy_cost "
                       "where substr(jzdate,1,10) between '2026-03-01' and '2026-03-02'")
            .arg(key));
    QMap<QString, QMap<QString, Money>> expected;
    for (int r = 0; r < lines->recordCount(); ++r) {
        // Adds price × quantity to the person's category, for example 10.005 × 2 = 20.01 from
        // 2002's added bed fee.
        expected[lines->text(r, 0)][lines->text(r, 1)] += lines->money(r, 3) * lines->integer(r, 2);
    }
    // The procedure must give one row per distinct value of the key column.
    QCOMPARE(rows->recordCount(), int(expected.size()));
    for (int r = 0; r < rows->recordCount(); ++r) {
        const QString who = rows->text(r, rows->columnIndex(key));
        Money total;
        for (int k = 1; k <= types.size(); ++k) {
            // Column nameK holds the category at position K-1 in types, so the cells follow the
            // category list's order.
            const Money cell = rows->money(r, rows->columnIndex(QStringLiteral("name%1").arg(k)));
            // value() gives a default Money when the person has no lines in that category, so such
            // cells must be zero.
            QCOMPARE(cell, expected[who].value(types[k - 1]));
            total += cell;
        }
        QCOMPARE(rows->money(r, rows->columnIndex(u"total")), total);
    }
}

void TestInpatientCrossTab::categoriesFollowSettlementDays() {
    test::ScreenFixture world;
    test::insertWard(world.db());
    insertSettlements(world.db());
    // 手术费 was charged on 03-01 but settled on 03-03: a column of that day only.
    QCOMPARE(inpatientcrosstab::categories(world.db(), QStringLiteral("2026-03-03"),
                                           QStringLiteral("2026-03-03")),
             QStringList{"手术费"});
    QVERIFY(!inpatientcrosstab::categories(world.db(), QStringLiteral("2026-03-01"),
                                           QStringLiteral("2026-03-02"))
                 .contains(QStringLiteral("手术费")));
}

void TestInpatientCrossTab::printedTables_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("rowTotal");
    // The doctors' table prints each row's total with fixed decimals, the departments' not.
    QTest::newRow("departments") << "Tfrm_zybu_total"
                                 << "测试县人民医院住院费用科室分类"
                                 << "20.01";
    QTest::newRow("doctors") << "Tfrm_zydoctor_total"
                             << "测试县人民医院住院费用医生分类"
                             << "20.01";
}

// Runs the screen for 03-01..03-02 and checks that zy_cost is read only once during the preview.
// It then reruns for 03-03 alone, where the columns must be rebuilt from that day's settlements.
void TestInpatientCrossTab::printedTables() {
    QFETCH(QString, screen);
    QFETCH(QString, title);
    QFETCH(QString, rowTotal);
    test::ScreenFixture world;
    test::insertWard(world.db());
    insertSettlements(world.db());
    FeeCrossTabScreen dialog(world.db(), variantNamed(screen));
    test::Driver d(&dialog);
    dialog.show();
    // The categories come with the procedure's rows: the fees are read once for the preview.
    int asked = 0;
    // The hook only counts statements that read zy_cost; it returns false each time, and the
    // statement still runs.
    world.db().setFaultHook([&asked](const QString& sql) {
        asked += sql.contains(QStringLiteral("from zy_cost"), Qt::CaseInsensitive) ? 1 : 0;
        return false;
    });
    d.setRange(QDate(2026, 3, 1), QDate(2026, 3, 2), "DateTimePicker3", "DateTimePicker4");
    d.click("BitBtn1");
    QCOMPARE(world.prompts().last().kind, QStringLiteral("preview"));
    QCOMPARE(asked, 1);
    // Clears the hook so that the rest of the test is no longer counted.
    world.db().setFaultHook({});
    const QStringList texts = test::reportTexts(dialog.QuickRep1());
    QVERIFY(texts.contains(title));
    QVERIFY(texts.contains(QStringLiteral("床位费")));
    QVERIFY(texts.contains(QStringLiteral("治疗费")));
    QVERIFY(texts.contains(rowTotal));
    QVERIFY(texts.contains(QStringLiteral("42.23")));  // 22.2 + 0.015 + 20.01, the table's sum
    // For 03-03 alone, 手术费 becomes a column and 床位费 drops out.
    d.setRange(QDate(2026, 3, 3), QDate(2026, 3, 3), "DateTimePicker3", "DateTimePicker4");
    d.click("BitBtn1");
    const QStringList again = test::reportTexts(dialog.QuickRep1());
    QVERIFY(again.contains(QStringLiteral("手术费")));
    QVERIFY(!again.contains(QStringLiteral("床位费")));
}

QTEST_MAIN(TestInpatientCrossTab)
#include "tst_inpatient_inpatientcrosstab.moc"
