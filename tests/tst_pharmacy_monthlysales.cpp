// The monthly western and Chinese medicine sales statements (Tfrm_yuexiao_x, Tfrm_yuexiao_z):
// the procedures' figures on a small fixture, the stock balance, the window's messages and
// the printed statements against their golden page texts.
#include "common/textroutines.h"
#include "db/database.h"
#include "pharmacy/monthlysales.h"
#include "pharmacy/monthlysales_reports.h"
#include "pharmacy/pharmacyscreens.h"
#include "screenkit/screenregistry.h"
#include "tests/golden.h"
#include "tests/pharmacyfixture.h"
#include "tests/screentest.h"
#include "tests/testsupport.h"

#include <QComboBox>
#include <QTest>

using namespace orbista;
using namespace orbista::monthlysales;

namespace {

// Scans variants() for the entry whose className equals the given name and returns a reference to
// it. qFatal ends the run when no name matches, so a misspelt class name stops the test at once
// instead of going on without a variant.
const Variant& variantOf(const char* className) {
    for (const Variant& v : variants()) {
        if (v.className == QLatin1String(className)) {
            return v;
        }
    }
    qFatal("no variant %s", className);
}

// Reads a money column by name and formats it to two decimals, so figures compare against plain
// strings such as "75.00".
QString figure(ResultSet& rows, const char* column) {
    return rows.money(QString::fromLatin1(column)).toString(2);
}

// Each test calls this on its own fresh ScreenFixture, so no figure carries over from one test to
// the next.
void seed(Database& db) {
    test::insertPharmacyDrugs(db);
    test::insertPharmacyMovements(db);
}

}  // namespace

// initTestCase registers the pharmacy screens once, before the first test; the findScreen lookups
// in pageTexts use that registry.
class TestPharmacyMonthlySales : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() { registerPharmacyScreens(); }
    void westernSummary_data();
    void westernSummary();
    void chineseSummary();
    void dailyLists();
    void openingCarriesTheMonthForward();
    void balanceHolds_data();
    void balanceHolds();
    void previewThroughTheWindow();
    void emptyPharmacyIsRefused();
    void reversedRangeIsRefused();
    void pageTexts_data();
    void pageTexts();
};

void TestPharmacyMonthlySales::westernSummary_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    const QList<std::pair<const char*, const char*>> expected{
        {"num1", "2"},      {"yuan1", "75.00"},   {"num2", "1"},        {"yuan2", "6.50"},
        {"num3", "1"},      {"yuan3", "9.99"},    {"num4", "0"},        {"yuan4", "0.00"},
        {"num5", "0"},      {"yuan5", "0.00"},    {"num6", "2"},        {"yuan6", "16.49"},
        {"num7", "3"},      {"yuan7", "91.49"},   {"jine1", "5000.00"}, {"jine2", "1250.00"},
        {"jine3", "33.30"}, {"jine4", "13.00"},   {"jine5", "12.50"},   {"jine6", "6308.80"},
        {"jine7", "91.49"}, {"bs_yuan", "25.00"}, {"jine8", "6192.31"}};
    // The column name doubles as the row tag, so a failing row names the column that went wrong.
    for (const auto& [column, value] : expected) {
        QTest::newRow(column) << QString::fromLatin1(column) << QString::fromLatin1(value);
    }
}

// Pharmacy "01", 2026-03-01..02: lines of other pharmacies, of the Chinese side and of the
// day after stay out; a prescription with an ordinary and a special drug counts in both.
void TestPharmacyMonthlySales::westernSummary() {
    QFETCH(QString, column);
    QFETCH(QString, value);
    test::ScreenFixture world;
    seed(world.db());
    auto row = summary(world.db(), Side::Western, "2026-03-01", "2026-03-02", "01");
    // The summary must come back as exactly one row, whatever the range.
    QCOMPARE(row->recordCount(), 1);
    row->first();
    // Columns starting with "num" are counts and are read as integers; all the others are read as
    // money and shown to two decimals.
    const QString actual = column.startsWith(u"num") ? QString::number(row->integer(column))
                                                     : row->money(column).toString(2);
    QCOMPARE(actual, value);
}

// Pharmacy "02" on the Chinese side. yuan6 97.50 = yuan1 45.00 + yuan2 52.50 and equals jine7 and
// jine9. The closing jine10 1752.50 = jine1 1500.00 + jine2 350.00 − jine7 97.50.
void TestPharmacyMonthlySales::chineseSummary() {
    test::ScreenFixture world;
    seed(world.db());
    auto row = summary(world.db(), Side::Chinese, "2026-03-01", "2026-03-02", "02");
    row->first();
    QCOMPARE(row->integer(u"num1"), 1);
    QCOMPARE(figure(*row, "yuan1"), QStringLiteral("45.00"));
    QCOMPARE(row->integer(u"num2"), 2);
    QCOMPARE(figure(*row, "yuan2"), QStringLiteral("52.50"));
    QCOMPARE(row->integer(u"num6"), 2);
    QCOMPARE(figure(*row, "yuan6"), QStringLiteral("97.50"));
    QCOMPARE(figure(*row, "jine1"), QStringLiteral("1500.00"));
    QCOMPARE(figure(*row, "jine2"), QStringLiteral("350.00"));
    QCOMPARE(figure(*row, "jine6"), QStringLiteral("350.00"));
    QCOMPARE(figure(*row, "jine7"), QStringLiteral("97.50"));
    QCOMPARE(figure(*row, "jine8"), QStringLiteral("45.00"));
    QCOMPARE(figure(*row, "jine9"), QStringLiteral("97.50"));
    QCOMPARE(figure(*row, "jine10"), QStringLiteral("1752.50"));
}

// One line per day in the range. The daily sums add up to the summary: western 81.50 + 9.99 =
// 91.49 (yuan7), and Chinese yuan2 35.00 + 17.50 = 52.50.
void TestPharmacyMonthlySales::dailyLists() {
    test::ScreenFixture world;
    seed(world.db());
    auto western = dailyList(world.db(), Side::Western, "2026-03-01", "2026-03-02", "01");
    QCOMPARE(western->recordCount(), 2);
    QStringList lines;
    // Walks the ResultSet with first/eof/next and turns each day into one space-separated line, so
    // the whole list is checked with a single comparison.
    for (western->first(); !western->eof(); western->next()) {
        lines << western->text(u"day_str") + u' ' + QString::number(western->integer(u"num")) +
                     u' ' + figure(*western, "yuan") + u' ' + figure(*western, "t_yuan");
    }
    QCOMPARE(lines, (QStringList{"2026-03-01 2 81.50 12.50", "2026-03-02 1 9.99 0.00"}));
    auto chinese = dailyList(world.db(), Side::Chinese, "2026-03-01", "2026-03-02", "02");
    lines.clear();
    for (chinese->first(); !chinese->eof(); chinese->next()) {
        lines << chinese->text(u"day_str") + u' ' + QString::number(chinese->integer(u"num1")) +
                     u' ' + figure(*chinese, "yuan1") + u' ' +
                     QString::number(chinese->integer(u"num2")) + u' ' + figure(*chinese, "yuan2");
    }
    // The second day still gets a line even though its num1 is 0, so a day with sales of only one
    // kind is not dropped.
    QCOMPARE(lines, (QStringList{"2026-03-01 1 45.00 1 35.00", "2026-03-02 0 0.00 1 17.50"}));
}

// Starting on the second: the first day's receipts and sales move into the opening stock,
// and the closing stock is the same as for the two days.
void TestPharmacyMonthlySales::openingCarriesTheMonthForward() {
    test::ScreenFixture world;
    seed(world.db());
    auto row = summary(world.db(), Side::Western, "2026-03-02", "2026-03-02", "01");
    row->first();
    // The opening stock on the second day differs from the 5000.00 opening of the two-day range,
    // because the first day's movements are folded into it.
    QCOMPARE(figure(*row, "jine1"), QStringLiteral("6181.00"));
    QCOMPARE(figure(*row, "jine2"), QStringLiteral("0.00"));
    QCOMPARE(figure(*row, "jine7"), QStringLiteral("9.99"));
    // The closing stock must equal the two-day figure 6192.31, whichever day the range starts.
    QCOMPARE(figure(*row, "jine8"), QStringLiteral("6192.31"));
}

// side 0 means Western and side 1 means Chinese. The rows vary the pharmacy and the range, and one
// row takes the Chinese side of pharmacy "01", which the other tests use as a western pharmacy.
void TestPharmacyMonthlySales::balanceHolds_data() {
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("pharmacy");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::newRow("western 01") << 0 << "01"
                                << "2026-03-01"
                                << "2026-03-02";
    QTest::newRow("western 01 second day") << 0 << "01"
                                           << "2026-03-02"
                                           << "2026-03-03";
    QTest::newRow("western 03") << 0 << "03"
                                << "2026-03-01"
                                << "2026-03-31";
    QTest::newRow("chinese 02") << 1 << "02"
                                << "2026-03-01"
                                << "2026-03-02";
    QTest::newRow("chinese 01 side of a western pharmacy") << 1 << "01"
                                                           << "2026-03-01"
                                                           << "2026-03-02";
}

// Opening + received − sold − lost = closing, to the fen, and sold equals the lines' own sum.
void TestPharmacyMonthlySales::balanceHolds() {
    QFETCH(int, side);
    QFETCH(QString, pharmacy);
    QFETCH(QString, start);
    QFETCH(QString, end);
    test::ScreenFixture world;
    seed(world.db());
    const Side s = side == 0 ? Side::Western : Side::Chinese;
    auto row = summary(world.db(), s, start, end, pharmacy);
    row->first();
    // received is the sum of jine2 through jine5, the four receipt columns used in the identity
    // below.
    Money received;
    for (const char* column : {"jine2", "jine3", "jine4", "jine5"}) {
        received += row->money(QString::fromLatin1(column));
    }
    // The closing stock lives in a different column on each side: jine8 for western and jine10 for
    // Chinese.
    const QString closing = s == Side::Western ? QStringLiteral("jine8") : QStringLiteral("jine10");
    // Compared to four decimals, so a fraction of a fen on either side shows up instead of being
    // hidden by two-place formatting. For western "01" over both days: 5000.00 + 1308.80 − 91.49 −
    // 25.00 = 6192.31.
    QCOMPARE((row->money(u"jine1") + received - row->money(u"jine7") - row->money(u"bs_yuan"))
                 .toString(4),
             row->money(closing).toString(4));
    // yp_style '20' and '21' form the Chinese side. isnull makes a line with no style count as
    // western, because NULL would otherwise fail the "not in" test.
    const QString styles = s == Side::Western ? QStringLiteral(
                                                    "isnull(yp_style,'') not in "
                                                    "('20','21')")
                                              : QStringLiteral("yp_style in ('20','21')");
    // Sums fyprice*fynum over mz_ypout_x directly, without the procedure. substr(fydate,1,10)
    // compares only the date part, so the end day counts up to its last second.
    auto sold = world.db().query(
        QStringLiteral("select isnull(sum(fyprice*fynum),0) from mz_ypout_x where depa=:a1 and "
                       "substr(fydate,1,10) between :a2 and :a3 and ") +
            styles,
        {{QStringLiteral(":a1"), pharmacy},
         {QStringLiteral(":a2"), start},
         {QStringLiteral(":a3"), end}});
    // The direct sum is rounded to two places before comparing, so jine7 must already be rounded
    // to the fen.
    QCOMPARE(row->money(u"jine7").toString(4), sold->money(0, 0).rounded(2).toString(4));
}

void TestPharmacyMonthlySales::previewThroughTheWindow() {
    test::ScreenFixture world;
    seed(world.db());
    // This is the Chinese variant. The pharmacy box starts on a pharmacy, so the range is the only
    // thing set before previewing.
    MonthlySalesScreen screen(world.db(), variantOf("Tfrm_yuexiao_z"));
    screen.show();
    QCOMPARE(screen.windowTitle(), QStringLiteral("中药销售统计"));
    test::Driver d(&screen);
    QCOMPARE(d.text("ComboBox1"), QStringLiteral("一门诊中药房"));
    d.setRange(QDate(2026, 3, 1), QDate(2026, 3, 2));
    // The prompts are cleared first, so the single record counted below comes from the preview
    // click alone.
    world.prompts().clear();
    d.click("preview");
    QCOMPARE(world.prompts().records().size(), 1);
    QCOMPARE(world.prompts().last().kind, QStringLiteral("preview"));
    const QStringList texts = test::reportTexts(screen.QuickRep1());
    QVERIFY(texts.contains(QStringLiteral("一门诊中药房中药销售统计表")));
    QVERIFY(texts.contains(QStringLiteral("统计区段: 2026-03-01 至 2026-03-02")));
    QVERIFY(texts.contains(QStringLiteral("制表人: 张收")));
    // The total in Chinese capitals must be among the report labels, next to the numeric total
    // 1,752.50 that has a thousands separator.
    QVERIFY(texts.contains(amountInCapitals(Money::fromRaw(975000))));
    QVERIFY(texts.contains(QStringLiteral("1,752.50")));
}

void TestPharmacyMonthlySales::emptyPharmacyIsRefused() {
    test::ScreenFixture world;
    seed(world.db());
    MonthlySalesScreen screen(world.db(), variantOf("Tfrm_yuexiao_x"));
    screen.show();
    test::Driver d(&screen);
    // The western box offers four entries. Choosing the empty text below must refuse the preview
    // with one simple message.
    QCOMPARE(test::control<QComboBox>(&screen, "ComboBox1")->count(), 4);
    d.choose("ComboBox1", QString());
    world.prompts().clear();
    d.click("preview");
    QCOMPARE(world.prompts().texts(), QStringList{QStringLiteral("请选择所属药房!")});
    QCOMPARE(world.prompts().last().kind, QStringLiteral("simple"));
}

void TestPharmacyMonthlySales::reversedRangeIsRefused() {
    test::ScreenFixture world;
    seed(world.db());
    MonthlySalesScreen screen(world.db(), variantOf("Tfrm_yuexiao_x"));
    screen.show();
    test::Driver d(&screen);
    world.prompts().clear();
    // Moving the start past the end raises the message as soon as the date changes, before any
    // button is pressed.
    test::control<DatePicker>(&screen, "DateTimePicker1")->setDate(QDate::currentDate().addDays(3));
    QCOMPARE(world.prompts().texts(), QStringList{QStringLiteral("起始日期不能大于终止日期!")});
    // However the range came to be reversed, it never reaches the preview.
    auto* start = test::control<DatePicker>(&screen, "DateTimePicker1");
    // With the picker's signals blocked until the end of the test, setValue reverses the range
    // without the change check. The preview click must then refuse the range by its own check.
    const QSignalBlocker quiet(start);
    start->setValue(QDateTime(QDate::currentDate().addDays(3), QTime(0, 0)));
    world.prompts().clear();
    d.click("preview");
    QCOMPARE(world.prompts().texts(), QStringList{QStringLiteral("起始日期不能大于终止日期!")});
}

// Each statement is filled for a pharmacy of its own side: western "01" and Chinese "02".
void TestPharmacyMonthlySales::pageTexts_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("depa");
    QTest::newRow("Tfrm_yuexiao_x") << "Tfrm_yuexiao_x"
                                    << "01";
    QTest::newRow("Tfrm_yuexiao_z") << "Tfrm_yuexiao_z"
                                    << "02";
}

void TestPharmacyMonthlySales::pageTexts() {
    QFETCH(QString, screen);
    QFETCH(QString, depa);
    test::ScreenFixture world;
    seed(world.db());
    // Fills the first printout of the registered screen directly from the parameters, without
    // opening the window.
    const Printout& p = findScreen(screen)->printouts.first();
    auto job = p.fill(world.db(), {{QStringLiteral("start"), QStringLiteral("2026-03-01")},
                                   {QStringLiteral("end"), QStringLiteral("2026-03-02")},
                                   {QStringLiteral("depa"), depa}});
    QVERIFY(!job->refused());
    // Any label ending in a yyyy-MM-dd date has that date replaced by "<day>", which keeps the
    // comparison with the golden text free of the current date.
    const QStringList texts = test::maskVolatile(
        test::reportTexts(job->layout()),
        QRegularExpression(QStringLiteral("\\d{4}-\\d{2}-\\d{2}$")), QStringLiteral("<day>"));
    ORBISTA_COMPARE_GOLDEN(screen + QStringLiteral("_QuickRep1"), texts);
}

QTEST_MAIN(TestPharmacyMonthlySales)
#include "tst_pharmacy_monthlysales.moc"
