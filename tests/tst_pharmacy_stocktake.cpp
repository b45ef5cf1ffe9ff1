// The pharmacy stock-take query (Tfrm_pchaxun): pr_yfpc_rep's surplus and shortfall, the
// window's query and messages, and the sheet against its golden page texts.
#include "db/database.h"
#include "pharmacy/pharmacyscreens.h"
#include "pharmacy/stocktake.h"
#include "screenkit/screenregistry.h"
#include "tests/golden.h"
#include "tests/pharmacyfixture.h"
#include "tests/screentest.h"
#include "tests/testsupport.h"

#include <QComboBox>
#include <QTest>

using namespace orbista;

class TestPharmacyStockTake : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Registers the pharmacy screens once, before any test runs, so that
    // findScreen("Tfrm_pchaxun") in pageTexts finds the screen's record; every test then builds
    // its own fixture and rows.
    void initTestCase() { registerPharmacyScreens(); }
    void surplusLessShortfallIsCountedLessBook();
    void queryThroughTheWindow_data();
    void queryThroughTheWindow();
    void sheetPreviewAndTitle();
    void sheetWithoutCategoryIsRefused();
    void pageTexts();
};

// Every line: py − pk = counted − book, in quantity and in value, and the values are the
// quantities at the retail price, to the fen.
void TestPharmacyStockTake::surplusLessShortfallIsCountedLessBook() {
    test::ScreenFixture world;
    test::insertStockTakes(world.db());
    // The sheet is asked for pharmacy code "01", category 抗生素 and the stock-take day; the fixture
    // gives four lines for that key.
    auto rows = stocktake::sheet(world.db(), "01", "抗生素", "2026-03-01");
    QCOMPARE(rows->recordCount(), 4);
    QStringList lines;
    for (rows->first(); !rows->eof(); rows->next()) {
        QCOMPARE(rows->integer(u"py_num") - rows->integer(u"pk_num"),
                 rows->integer(u"s_pcnum") - rows->integer(u"z_pcnum"));
        // Worked through the 头孢克肟片 line: quantity 0 − 3 = −3 on both sides; value 0.00 − 3.71 =
        // −3.71, and 6.17 − 9.88 = −3.71.
        QCOMPARE(rows->money(u"py_fee") - rows->money(u"pk_fee"),
                 rows->money(u"s_pcfee") - rows->money(u"z_pcfee"));
        // Each line prints the name, the counted value (s_pcfee), the book value (z_pcfee), then
        // the surplus quantity and value, then the shortfall quantity and value.
        lines << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                     .arg(rows->text(u"ypname"), rows->money(u"s_pcfee").toString(2),
                          rows->money(u"z_pcfee").toString(2))
                     .arg(rows->integer(u"py_num"))
                     .arg(rows->money(u"py_fee").toString(2))
                     .arg(rows->integer(u"pk_num"))
                     .arg(rows->money(u"pk_fee").toString(2));
    }
    // The name holding a quote and a percent sign comes back as stored, and its line balances, so
    // it shows zero surplus and zero shortfall; the last line has a counted value of nothing, so
    // its whole book value is shortfall.
    QCOMPARE(lines, (QStringList{"阿莫西林胶囊 150.00 125.00 2 25.00 0 0.00",
                                 "头孢克肟片 6.17 9.88 0 0.00 3 3.71",
                                 "O'Neil 10%霉素 12.00 12.00 0 0.00 0 0.00",
                                 "红霉素肠溶片 0.00 6.30 0 0.00 3 6.30"}));
}

// rows is compared as it stands with d.rows("DBGrid2"); every case that ends in a message expects
// −1, and only the exact pharmacy and category expect the four lines.
void TestPharmacyStockTake::queryThroughTheWindow_data() {
    QTest::addColumn<QString>("pharmacy");
    QTest::addColumn<QString>("category");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("message");
    // The pharmacy box's initial text names no pharmacy in the fixture, so a query left at the
    // defaults finds nothing.
    QTest::newRow("the initial text finds nothing")
        << "一门诊西药房"
        << "抗生素" << -1 << "数据库中没有符合条件的数据!";
    QTest::newRow("western pharmacy, the category exactly") << "门诊西药房"
                                                            << "抗生素" << 4 << "";
    QTest::newRow("no pharmacy") << ""
                                 << "抗生素" << -1 << "请选择所属药房!";
    QTest::newRow("no category") << "门诊西药房"
                                 << "" << -1 << "请先选择药品大类!";
    // A category holding a quote and % must be matched literally, so it finds no rows rather than
    // widening the match to every category.
    QTest::newRow("a quote and % match themselves")
        << "门诊西药房"
        << "抗生素' or '1%" << -1 << "数据库中没有符合条件的数据!";
}

void TestPharmacyStockTake::queryThroughTheWindow() {
    QFETCH(QString, pharmacy);
    QFETCH(QString, category);
    QFETCH(int, rows);
    QFETCH(QString, message);
    test::ScreenFixture world;
    test::insertStockTakes(world.db());
    Tfrm_pchaxun screen(world.db());
    screen.show();
    QCOMPARE(screen.windowTitle(), QStringLiteral("药品盘存查询"));
    test::Driver d(&screen);
    QCOMPARE(d.text("ComboBox1"), QStringLiteral("一门诊西药房"));
    // The category lookup lists the two categories that insertStockTakes provides.
    QCOMPARE(test::control<QComboBox>(&screen, "DBLookupComboBox1")->count(), 2);
    test::control<DatePicker>(&screen, "pc_date")
        ->setValue(QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    d.type("ComboBox1", pharmacy);
    d.type("DBLookupComboBox1", category);
    // The prompts are cleared just before the click, so only the messages raised by the query
    // button are compared.
    world.prompts().clear();
    d.click("btn_zmpc");
    // An empty expected message means the query must raise no prompt at all.
    QCOMPARE(world.prompts().texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(d.rows("DBGrid2"), rows);
}

void TestPharmacyStockTake::sheetPreviewAndTitle() {
    test::ScreenFixture world;
    test::insertStockTakes(world.db());
    Tfrm_pchaxun screen(world.db());
    screen.show();
    test::Driver d(&screen);
    test::control<DatePicker>(&screen, "pc_date")
        ->setValue(QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    d.type("ComboBox1", QStringLiteral("门诊西药房"));
    d.type("DBLookupComboBox1", QStringLiteral("抗生素"));
    // Before any query the sheet asks for an empty pharmacy code and finds nothing.
    world.prompts().clear();
    screen.previewClick();
    QCOMPARE(world.prompts().texts(), QStringList{"数据库中没有符合条件的数据!"});
    test::control<DatePicker>(&screen, "pc_date")
        ->setValue(QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    d.click("btn_zmpc");
    world.prompts().clear();
    screen.previewClick();
    // After a successful query the preview raises exactly one record, and it is the preview itself
    // rather than a message.
    QCOMPARE(world.prompts().records().size(), 1);
    QCOMPARE(world.prompts().last().kind, QStringLiteral("preview"));
}

void TestPharmacyStockTake::sheetWithoutCategoryIsRefused() {
    test::ScreenFixture world;
    test::insertStockTakes(world.db());
    Tfrm_pchaxun screen(world.db());
    screen.show();
    world.prompts().clear();
    // On a fresh window, with no category chosen, printing is refused with the same message the
    // query gives for a missing category.
    screen.printClick();
    QCOMPARE(world.prompts().texts(), QStringList{"请先选择药品大类!"});
}

void TestPharmacyStockTake::pageTexts() {
    test::ScreenFixture world;
    test::insertStockTakes(world.db());
    const Printout& p = findScreen(QStringLiteral("Tfrm_pchaxun"))->printouts.first();
    // The printout is filled straight from the registry with a period, bypassing the window.
    auto job = p.fill(world.db(), {{QStringLiteral("start"), QStringLiteral("2026-03-01")},
                                   {QStringLiteral("end"), QStringLiteral("2026-03-02")}});
    QVERIFY(!job->refused());
    // The printed day changes from run to run, so the date line is masked before it is compared
    // with the golden texts.
    const QStringList texts =
        test::maskVolatile(test::reportTexts(job->layout()),
                           QRegularExpression(QStringLiteral("^日期: \\d{4}-\\d{2}-\\d{2}")),
                           QStringLiteral("日期: <day>"));
    ORBISTA_COMPARE_GOLDEN(QStringLiteral("Tfrm_pchaxun_QuickRep1"), texts);
}

QTEST_MAIN(TestPharmacyStockTake)
#include "tst_pharmacy_stocktake.moc"
