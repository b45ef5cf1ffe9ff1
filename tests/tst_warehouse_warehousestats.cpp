// The six warehouse receipt and issue statistics windows (one class, six variants) driven
// through the real dialog: exact figures for a period and a category, the printouts, every
// message, the printed-flag flow that settles the screen, and failures.
#include "db/database.h"
#include "report/reportoutput.h"
#include "tests/screentest.h"
#include "tests/testsupport.h"
#include "tests/warehousefixture.h"
#include "warehouse/warehousequeries_sql.h"
#include "warehouse/warehousestats.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace orbista;
using warehousestats::Variant;

namespace {

// Looks up a variant by class name with a linear search over variants(). An unknown name aborts
// the whole run through qFatal, so a misspelt data row cannot pass quietly.
const Variant& variantOf(const QString& className) {
    for (const Variant& v : warehousestats::variants()) {
        if (v.className == className) {
            return v;
        }
    }
    qFatal("no variant %s", qPrintable(className));
}

// The screen is shown so that focus and enabled states are the ones a user would see.
std::unique_ptr<WarehouseStatisticsScreen> open(const QString& className, Database& db) {
    auto s = std::make_unique<WarehouseStatisticsScreen>(db, variantOf(className));
    s->show();
    return s;
}

// 1 to 2 March are the days the fixture's figures are computed over, the same period as the
// procedure tests.
void fixtureDays(test::Driver& d) {
    d.setRange(QDate(2026, 3, 1), QDate(2026, 3, 2), "start_date", "end_date");
}

// The grid's rows as "first column amounts…" texts.
QStringList gridRows(ResultGrid* grid) {
    QStringList rows;
    ResultSetModel* model = grid->resultModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column) {
            cells << model->data(model->index(row, column), Qt::DisplayRole).toString();
        }
        rows << cells.join(u' ');
    }
    return rows;
}

// test::control looks the widget up by object name.
bool enabled(QWidget* screen, const char* name) {
    return test::control<QWidget>(screen, name)->isEnabled();
}

// Points direct printing at a PDF file for the life of the object.
struct PrintToPdf {
    explicit PrintToPdf(const QString& path) {
        qputenv(report::kPrintToPdfVariable, path.toLocal8Bit());
    }
    ~PrintToPdf() { qunsetenv(report::kPrintToPdfVariable); }
};

}  // namespace

// Each test builds its own fixture and screen on the stack, so nothing carries over between
// functions or data rows.
class TestWarehouseStatistics : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() { registerWarehouseQueries(); }
    void defaultsOnShowing_data();
    void defaultsOnShowing();
    void figuresForThePeriod_data();
    void figuresForThePeriod();
    void aChosenCategory_data();
    void aChosenCategory();
    void enterMovesTheFocusOnly();
    void noCategoriesLeavesOnlyExit();
    void invertedRangeRunsNothing_data();
    void invertedRangeRunsNothing();
    void noRowsSaysSoAndNothingStaleCanPrint_data();
    void noRowsSaysSoAndNothingStaleCanPrint();
    void closingThePreviewKeepsTheButtons();
    void printingFromThePreviewSettlesTheScreen();
    void directPrintSettlesTheScreen();
    void thePrintoutShowsThePeriodThatRan();
    void databaseErrorShowsTheServerTextAndTheScreenGoesOn();
};

// Variants with categories are expected to open with focus on the category list, and the others on
// the start date.
void TestWarehouseStatistics::defaultsOnShowing_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("categories");
    for (const Variant& v : warehousestats::variants()) {
        const bool drugs = warehousestats::hasCategories(v.statistic);
        QTest::newRow(qPrintable(v.className))
            << v.className << (drugs ? "DBLookupComboBox1" : "start_date") << drugs;
    }
}

void TestWarehouseStatistics::defaultsOnShowing() {
    QFETCH(QString, screen);
    QFETCH(QString, focus);
    QFETCH(bool, categories);
    test::ScreenFixture world;
    test::insertWarehouseLines(world.db());
    auto s = open(screen, world.db());
    QCOMPARE(s->windowTitle(), variantOf(screen).caption);
    // Both pickers default to today's date as a yyyy-MM-dd text.
    QCOMPARE(s->startDay(), QDate::currentDate().toString(u"yyyy-MM-dd"));
    QCOMPARE(s->endDay(), s->startDay());
    // Print and preview stay disabled until a run has produced figures, while the run button is
    // available at once.
    QVERIFY(!enabled(s.get(), "print"));
    QVERIFY(!enabled(s.get(), "preview"));
    QVERIFY(enabled(s.get(), "bitbtnsave"));
    QCOMPARE(s->focusWidget()->objectName(), focus);
    // The category list exists only on variants whose statistic has categories.
    QCOMPARE(s->findChild<QComboBox*>(QStringLiteral("DBLookupComboBox1")) != nullptr, categories);
    if (categories) {
        auto* list = test::control<QComboBox>(s.get(), "DBLookupComboBox1");
        QCOMPARE(list->currentIndex(), -1);  // no category: every category
        QStringList items;
        for (int i = 0; i < list->count(); ++i) {
            items << list->itemText(i);
        }
        // Herbal lines by big category, the others by type; empty ones left out; sorted.
        QCOMPARE(items, screen == u"Tfrm_tj_zybb"
                            ? (QStringList{"10%糖", "10号糖", "中成药", "低值易耗品", "卫生材料",
                                           "西药", "解表药"})
                            : (QStringList{"10%糖", "10号糖", "中成药", "低值易耗品", "卫生材料",
                                           "清热药", "西药", "解表药"}));
    }
    // Opening with lines in the database raises no message at all.
    QVERIFY(world.prompts().records().isEmpty());
}

// The figures match the procedure tests but at two decimals, as the grid shows them. The material
// receipts have no group column, so their headers start with 批发金额.
void TestWarehouseStatistics::figuresForThePeriod_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("columns");
    QTest::newRow("drug issues") << "Tfrm_tj_zybb"
                                 << QStringList{"O'Neil诊室 1.61 2.00 0.39",
                                                "一门诊中药房 20.00 30.00 10.00",
                                                "一门诊西药房 13.35 16.70 3.35",
                                                "内科 16.00 21.00 5.00", "外科 17.00 22.00 5.00"}
                                 << QStringList{"领药部门", "批发金额", "零售金额", "批零差价"};
    QTest::newRow("drug receipts")
        << "Tfrm_tj_rkyp"
        << QStringList{"10%糖 2.00 2.50 0.50",         "10号糖 4.00 5.00 1.00",
                       "中成药 30.00 40.00 10.00",     "低值易耗品 30.00 45.00 15.00",
                       "卫生材料 165.00 208.00 43.00", "清热药 150.00 200.00 50.00",
                       "西药 77.69 105.00 27.31",      "解表药 160.00 240.00 80.00"}
        << QStringList{"药品类型", "批发金额", "零售金额", "批零差价"};
    QTest::newRow("sanitary-material issues")
        << "Tfrm_tj_ckwc" << QStringList{"O'Neil诊室 1.61 2.00 0.39", "外科 8.00 10.00 2.00"}
        << QStringList{"领料部门", "批发金额", "零售金额", "批零差价"};
    QTest::newRow("low-value issues")
        << "Tfrm_tj_dzyhp" << QStringList{"外科 3.00 4.50 1.50"}
        << QStringList{"领料部门", "批发金额", "零售金额", "批零差价"};
    QTest::newRow("sanitary-material receipts")
        << "Tfrm_tj_rkwc" << QStringList{"165.00 208.00 43.00"}
        << QStringList{"批发金额", "零售金额", "批零差价"};
    QTest::newRow("low-value receipts") << "Tfrm_rk_dzyhp" << QStringList{"30.00 45.00 15.00"}
                                        << QStringList{"批发金额", "零售金额", "批零差价"};
}

void TestWarehouseStatistics::figuresForThePeriod() {
    QFETCH(QString, screen);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, columns);
    test::ScreenFixture world;
    test::insertWarehouseLines(world.db());
    auto s = open(screen, world.db());
    test::Driver d(s.get());
    fixtureDays(d);
    d.click("bitbtnsave");
    // On failure, every prompt text is shown joined with '|'.
    QVERIFY2(world.prompts().records().isEmpty(), qPrintable(world.prompts().texts().join(u'|')));
    auto* grid = test::control<ResultGrid>(s.get(), "DBGrid2");
    QCOMPARE(gridRows(grid), rows);
    QStringList titles;
    for (int c = 0; c < grid->resultModel()->columnCount(); ++c) {
        titles << grid->resultModel()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    QCOMPARE(titles, columns);
    // No status bar on these windows: the rows and totals go on a line of their own.
    const QString summary = test::control<QLabel>(s.get(), "gridSummary")->text();
    QVERIFY2(summary.startsWith(QStringLiteral("共 %1 行　合计 批发金额 ").arg(rows.size())),
             qPrintable(summary));
    QVERIFY(enabled(s.get(), "print"));
    QVERIFY(enabled(s.get(), "preview"));
    // After a successful run, focus moves to the print button.
    QCOMPARE(s->focusWidget()->objectName(), QStringLiteral("print"));
    QCOMPARE(QApplication::overrideCursor(), nullptr);  // the wait cursor is gone

    // The scripted prompter records the preview instead of showing it. Its title is the hospital
    // name followed by the variant's report name.
    d.click("preview");
    QCOMPARE(world.prompts().last().kind, QStringLiteral("preview"));
    QCOMPARE(world.prompts().last().title,
             QStringLiteral("测试县人民医院") + variantOf(screen).reportName);
    // The texts printed on the report page are compared with the grid's cells.
    const QStringList page = test::reportTexts(s->QuickRep1());
    // Every figure of the grid is printed, the first column as shown.
    for (const QString& row : rows) {
        // Each space-separated cell of a grid row must appear on the page by itself.
        for (const QString& cell : row.split(u' ')) {
            QVERIFY2(page.contains(cell),
                     qPrintable(cell + QStringLiteral(" not in ") + page.join(u'|')));
        }
    }
}

void TestWarehouseStatistics::aChosenCategory_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QStringList>("rows");
    // A western line carries 解表药 as its big category; herbal lines count by it, the others
    // by their type.
    QTest::newRow("issues of 解表药") << "Tfrm_tj_zybb"
                                      << "解表药" << QStringList{"一门诊中药房 20.00 30.00 10.00"};
    QTest::newRow("issues of 西药")
        << "Tfrm_tj_zybb"
        << "西药" << QStringList{"一门诊西药房 13.35 16.70 3.35", "内科 10.00 13.00 3.00"};
    QTest::newRow("10%糖 is not 10号糖") << "Tfrm_tj_zybb"
                                         << "10%糖" << QStringList{"外科 2.00 2.50 0.50"};
    QTest::newRow("receipts of 清热药") << "Tfrm_tj_rkyp"
                                        << "清热药" << QStringList{"清热药 150.00 200.00 50.00"};
}

// The category is chosen before the run, so the statistics are filtered by it.
void TestWarehouseStatistics::aChosenCategory() {
    QFETCH(QString, screen);
    QFETCH(QString, category);
    QFETCH(QStringList, rows);
    test::ScreenFixture world;
    test::insertWarehouseLines(world.db());
    auto s = open(screen, world.db());
    test::Driver d(s.get());
    fixtureDays(d);
    d.choose("DBLookupComboBox1", category);
    d.click("bitbtnsave");
    QCOMPARE(gridRows(test::control<ResultGrid>(s.get(), "DBGrid2")), rows);
    d.click("preview");
    const QStringList page = test::reportTexts(s->QuickRep1());
    // Only the drug-issues report prints a category line. With a category chosen it shows that
    // category instead of 所有类型.
    if (screen == u"Tfrm_tj_zybb") {
        QVERIFY(page.contains(category));  // the category line
        QVERIFY(!page.contains(QStringLiteral("所有类型")));
    }
}

// Enter moves focus from the category list to start, to end, to the run button, and never starts a
// run.
void TestWarehouseStatistics::enterMovesTheFocusOnly() {
    test::ScreenFixture world;
    test::insertWarehouseLines(world.db());
    auto s = open(QStringLiteral("Tfrm_tj_zybb"), world.db());
    test::Driver d(s.get());
    d.enter("DBLookupComboBox1");
    QCOMPARE(s->focusWidget()->objectName(), QStringLiteral("start_date"));
    d.enter("start_date");
    QCOMPARE(s->focusWidget()->objectName(), QStringLiteral("end_date"));
    d.enter("end_date");
    QCOMPARE(s->focusWidget()->objectName(), QStringLiteral("bitbtnsave"));
    QCOMPARE(d.rows("DBGrid2"), -1);  // nothing ran
    QVERIFY(world.prompts().records().isEmpty());
}

// With no warehouse lines there are no categories. Opening either drug screen reports 没有药品类型!
// under 错误信息 and disables everything but the exit button.
void TestWarehouseStatistics::noCategoriesLeavesOnlyExit() {
    for (const char* screen : {"Tfrm_tj_zybb", "Tfrm_tj_rkyp"}) {
        // A fresh fixture per screen keeps the two prompt histories apart.
        test::ScreenFixture world;  // no warehouse lines at all
        auto s = open(QString::fromLatin1(screen), world.db());
        QCOMPARE(world.prompts().texts(), QStringList{QStringLiteral("没有药品类型!")});
        QCOMPARE(world.prompts().last().title, QStringLiteral("错误信息"));
        QCOMPARE(world.prompts().last().icon, PromptIcon::None);
        for (const char* name :
             {"DBLookupComboBox1", "start_date", "end_date", "bitbtnsave", "print", "preview"}) {
            QVERIFY2(!enabled(s.get(), name), name);
        }
        // BitBtn2 is the only control left enabled, and it takes the focus.
        QVERIFY(enabled(s.get(), "BitBtn2"));
        QCOMPARE(s->focusWidget()->objectName(), QStringLiteral("BitBtn2"));
    }
}

void TestWarehouseStatistics::invertedRangeRunsNothing_data() {
    QTest::addColumn<QString>("screen");
    for (const Variant& v : warehousestats::variants()) {
        QTest::newRow(qPrintable(v.className)) << v.className;
    }
}

// For every variant, a start day after the end day raises one 系统提示 message and runs nothing. Focus
// returns to the start date.
void TestWarehouseStatistics::invertedRangeRunsNothing() {
    QFETCH(QString, screen);
    test::ScreenFixture world;
    test::insertWarehouseLines(world.db());
    auto s = open(screen, world.db());
    test::Driver d(s.get());
    d.setRange(QDate(2026, 3, 2), QDate(2026, 3, 1), "start_date", "end_date");
    d.click("bitbtnsave");
    QCOMPARE(world.prompts().texts(), QStringList{QStringLiteral("统计的起始日期超过了截止日期!")});
    QCOMPARE(world.prompts().last().title, QStringLiteral("系统提示"));
    QCOMPARE(world.prompts().last().icon, PromptIcon::None);
    QCOMPARE(s->focusWidget()->objectName(), QStringLiteral("start_date"));
    // -1 rows means the grid has no result at all, not an empty one.
    QCOMPARE(d.rows("DBGrid2"), -1);

    // One day (one the screen has lines on), whatever the times of day the pickers carry,
    // runs normally.
    world.prompts().clear();
    // The day is one with lines for this screen: low-value issues have lines on 1 March, and the
    // others are expected to have rows on 2 March.
    const QDate day(2026, 3, screen == u"Tfrm_tj_dzyhp" ? 1 : 2);
    // A start at 23:00 after an end at 01:00 on the same day must still run. This shows the range
    // is compared by day, not by time.
    test::control<DatePicker>(s.get(), "start_date")->setValue(QDateTime(day, QTime(23, 0)));
    test::control<DatePicker>(s.get(), "end_date")->setValue(QDateTime(day, QTime(1, 0)));
    d.click("bitbtnsave");
    QVERIFY(world.prompts().records().isEmpty());
    QVERIFY(d.rows("DBGrid2") >= 1);
}

void TestWarehouseStatistics::noRowsSaysSoAndNothingStaleCanPrint_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("text");
    for (const Variant& v : warehousestats::variants()) {
        QTest::newRow(qPrintable(v.className)) << v.className << v.noData;
    }
}

// A first run enables the print buttons. A second run over empty April must then show the
// variant's noData text and clear the earlier figures.
void TestWarehouseStatistics::noRowsSaysSoAndNothingStaleCanPrint() {
    QFETCH(QString, screen);
    QFETCH(QString, text);
    test::ScreenFixture world;
    test::insertWarehouseLines(world.db());
    auto s = open(screen, world.db());
    test::Driver d(s.get());
    fixtureDays(d);
    d.click("bitbtnsave");
    QVERIFY(enabled(s.get(), "preview"));
    d.setRange(QDate(2026, 4, 1), QDate(2026, 4, 30), "start_date", "end_date");
    d.click("bitbtnsave");
    QCOMPARE(world.prompts().texts(), QStringList{text});
    QCOMPARE(world.prompts().last().title, QStringLiteral("提示信息"));
    QCOMPARE(world.prompts().last().icon, PromptIcon::None);
    // After the message, focus goes to the exit button.
    QCOMPARE(s->focusWidget()->objectName(), QStringLiteral("BitBtn2"));
    QCOMPARE(d.rows("DBGrid2"), -1);
    // The earlier result is closed: its figures can no longer be printed under this period.
    QVERIFY(!enabled(s.get(), "print"));
    QVERIFY(!enabled(s.get(), "preview"));
    // previewClick is called directly, bypassing the disabled button. It must add no prompt (the
    // count stays at the one message) and leave no wait cursor.
    s->previewClick();
    QCOMPARE(world.prompts().records().size(), 1);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// Closing the preview without printing changes nothing: the buttons stay enabled, the two rows
// stay in the grid, and a second preview is recorded.
void TestWarehouseStatistics::closingThePreviewKeepsTheButtons() {
    test::ScreenFixture world;
    test::insertWarehouseLines(world.db());
    auto s = open(QStringLiteral("Tfrm_tj_ckwc"), world.db());
    test::Driver d(s.get());
    fixtureDays(d);
    d.click("bitbtnsave");
    // The scripted answer is set before the click, so the preview closes as soon as it opens.
    world.prompts().answerPreview(ScriptedPrompter::PreviewAction::Close);
    d.click("preview");
    QCOMPARE(world.prompts().last().kind, QStringLiteral("preview"));
    QVERIFY(enabled(s.get(), "print"));
    QVERIFY(enabled(s.get(), "preview"));
    QCOMPARE(d.rows("DBGrid2"), 2);
    d.click("preview");  // again, the same figures
    QCOMPARE(world.prompts().records().size(), 2);
}

// Printing from the preview succeeds (printResults holds true), then disables both print buttons,
// clears the grid and moves focus to exit.
void TestWarehouseStatistics::printingFromThePreviewSettlesTheScreen() {
    QTemporaryDir dir;
    PrintToPdf printTo(dir.filePath(QStringLiteral("preview.pdf")));
    test::ScreenFixture world;
    test::insertWarehouseLines(world.db());
    auto s = open(QStringLiteral("Tfrm_tj_zybb"), world.db());
    test::Driver d(s.get());
    fixtureDays(d);
    d.click("bitbtnsave");
    // The Print answer makes the preview print; the output goes to the PDF named above.
    world.prompts().answerPreview(ScriptedPrompter::PreviewAction::Print);
    d.click("preview");
    QCOMPARE(world.prompts().printResults, QList<bool>{true});
    QVERIFY(!enabled(s.get(), "print"));
    QVERIFY(!enabled(s.get(), "preview"));
    QCOMPARE(d.rows("DBGrid2"), -1);
    QCOMPARE(s->focusWidget()->objectName(), QStringLiteral("BitBtn2"));
    // The statistics run again before another copy.
    d.click("bitbtnsave");
    QVERIFY(enabled(s.get(), "preview"));
}

// A direct print writes a non-empty PDF without any prompt and settles the screen in the same way
// as printing from the preview.
void TestWarehouseStatistics::directPrintSettlesTheScreen() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("direct.pdf"));
    PrintToPdf printTo(pdf);
    test::ScreenFixture world;
    test::insertWarehouseLines(world.db());
    auto s = open(QStringLiteral("Tfrm_tj_rkwc"), world.db());
    test::Driver d(s.get());
    fixtureDays(d);
    d.click("bitbtnsave");
    d.click("print");
    QVERIFY(QFile(pdf).size() > 0);
    QVERIFY(world.prompts().records().isEmpty());
    QVERIFY(!enabled(s.get(), "print"));
    QVERIFY(!enabled(s.get(), "preview"));
    QCOMPARE(d.rows("DBGrid2"), -1);
    QCOMPARE(s->focusWidget()->objectName(), QStringLiteral("BitBtn2"));
}

// A print after the pickers were moved still heads the figures with the period they are of.
void TestWarehouseStatistics::thePrintoutShowsThePeriodThatRan() {
    test::ScreenFixture world;
    test::insertWarehouseLines(world.db());
    auto s = open(QStringLiteral("Tfrm_tj_rkyp"), world.db());
    test::Driver d(s.get());
    fixtureDays(d);
    d.click("bitbtnsave");
    // The pickers are moved to May after the run, but nothing is run again before the preview.
    d.setRange(QDate(2026, 5, 1), QDate(2026, 5, 31), "start_date", "end_date");
    d.click("preview");
    const QStringList page = test::reportTexts(s->QuickRep1());
    // The report heading must use the days of the run, joined with 至, not the days the pickers now
    // show.
    QVERIFY2(page.contains(QStringLiteral("2026-03-01至2026-03-02")), qPrintable(page.join(u'|')));
}

// Renaming yp_xy_out makes the drug-issues query fail. A 系统错误 message must appear, the screen must
// be cleared, and it must run normally again once the table is back.
void TestWarehouseStatistics::databaseErrorShowsTheServerTextAndTheScreenGoesOn() {
    test::ScreenFixture world;
    test::insertWarehouseLines(world.db());
    auto s = open(QStringLiteral("Tfrm_tj_zybb"), world.db());
    test::Driver d(s.get());
    fixtureDays(d);
    d.click("bitbtnsave");
    // Any prompts from the first, successful run are cleared, so last() below is the error
    // message.
    world.prompts().clear();
    world.db().execute(QStringLiteral("alter table yp_xy_out rename to yp_xy_out_away"));
    d.click("bitbtnsave");
    QCOMPARE(world.prompts().last().kind, QStringLiteral("message"));
    QCOMPARE(world.prompts().last().title, QStringLiteral("系统错误"));
    // The message has exactly two lines: the fixed 数据库打开出错! line, then the database's own text,
    // which names the missing table.
    const QStringList lines = world.prompts().last().text.split(u'\n');
    QCOMPARE(lines.first(), QStringLiteral("数据库打开出错!"));
    QVERIFY2(lines.size() == 2 && lines[1].contains(QStringLiteral("yp_xy_out")),
             qPrintable(world.prompts().last().text));
    QCOMPARE(d.rows("DBGrid2"), -1);
    QVERIFY(!enabled(s.get(), "preview"));
    QCOMPARE(s->focusWidget()->objectName(), QStringLiteral("BitBtn2"));
    QCOMPARE(QApplication::overrideCursor(), nullptr);

    // With the table restored, the same screen runs again and shows the five drug-issue rows.
    world.db().execute(QStringLiteral("alter table yp_xy_out_away rename to yp_xy_out"));
    d.click("bitbtnsave");
    QCOMPARE(d.rows("DBGrid2"), 5);
    QVERIFY(enabled(s.get(), "preview"));
}

// The screens are widgets, so the full application object is needed here, unlike in the procedure
// tests.
QTEST_MAIN(TestWarehouseStatistics)
#include "tst_warehouse_warehousestats.moc"
