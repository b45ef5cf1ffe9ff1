// The price-adjustment stock-take query (Tfrm_tjpd) driven through the real dialog: the
// warehouse's lines of one day, each valued exactly, the sheet adding up to its lines, the
// conditions with quotes, "%" and Chinese text, every message, and printing again.
#include "db/database.h"
#include "report/paginator.h"
#include "report/reportoutput.h"
#include "tests/screentest.h"
#include "tests/testsupport.h"
#include "tests/warehousefixture.h"
#include "warehouse/priceadjustment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace orbista;

namespace {

// After showing, open sets DateTimePicker1 to the given day at midnight. The default, 2026-03-01,
// is the day whose lines the tests expect.
std::unique_ptr<Tfrm_tjpd> open(Database& db, QDate day = QDate(2026, 3, 1)) {
    auto s = std::make_unique<Tfrm_tjpd>(db);
    s->show();
    test::control<DatePicker>(s.get(), "DateTimePicker1")->setValue(QDateTime(day, QTime(0, 0)));
    return s;
}

bool enabled(QWidget* screen, const char* name) {
    return test::control<QWidget>(screen, name)->isEnabled();
}

bool checked(QWidget* screen, const char* name) {
    return test::control<QCheckBox>(screen, name)->isChecked();
}

// Returns the DBGrid2 result, which is null while no query is open. codesOf checks for that before
// reading rows.
ResultSet* listed(QWidget* screen) {
    return test::control<ResultGrid>(screen, "DBGrid2")->resultModel()->result();
}

QStringList codesOf(QWidget* screen) {
    ResultSet* rows = listed(screen);
    QStringList codes;
    for (int row = 0; rows && row < rows->recordCount(); ++row) {
        codes << rows->text(row, rows->columnIndex(u"ypcode"));
    }
    return codes;
}

// These are the eight money columns the sheet prints, four for each of the p and l sides.
// everyLineIsValuedExactlyAndTheSheetAddsUp sums each one over the printed pages.
const char* const kAmounts[] = {"p_oldjine", "p_newjine", "p_zen", "p_jian",
                                "l_oldjine", "l_newjine", "l_zen", "l_jian"};

}  // namespace

class TestWarehouseStockTake : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void stateOnShowing();
    void noAdjustmentAtAllLeavesNoCondition();
    void categoryListFailure();
    void theWarehouseLinesOfTheDay();
    void everyLineIsValuedExactlyAndTheSheetAddsUp();
    void conditions_data();
    void conditions();
    void nothingFound();
    void printingTwicePrintsTheSameSheet();
    void databaseErrorShowsTheServerText();
};

// The screen is built without open, so the picker keeps the day that showing gives it, which is
// today.
void TestWarehouseStockTake::stateOnShowing() {
    test::ScreenFixture world;
    test::insertPriceAdjustments(world.db());
    auto s = std::make_unique<Tfrm_tjpd>(world.db());
    s->show();
    QCOMPARE(s->windowTitle(), QStringLiteral("药品调价盘点"));
    QCOMPARE(s->startDay(), QDate::currentDate().toString(u"yyyy-MM-dd"));
    QVERIFY(checked(s.get(), "CheckBox1") && enabled(s.get(), "pym"));
    for (const char* off : {"CheckBox2", "CheckBox3", "CheckBox4"}) {
        QVERIFY(!checked(s.get(), off));
    }
    for (const char* name : {"name", "dalei_name", "code", "print", "preview"}) {
        QVERIFY2(!enabled(s.get(), name), name);
    }
    QCOMPARE(s->focusWidget()->objectName(), QStringLiteral("pym"));
    // Every category with stock-take lines, a pharmacy's included.
    QCOMPARE(test::control<QComboBox>(s.get(), "dalei_name")->count(), 3);
    QVERIFY(world.prompts().records().isEmpty());
}

// On an empty database, showing raises one not-found prompt and unchecks all four boxes. Search
// stays enabled and focus goes to BitBtn2.
void TestWarehouseStockTake::noAdjustmentAtAllLeavesNoCondition() {
    test::ScreenFixture world;
    auto s = open(world.db());
    QCOMPARE(world.prompts().texts(), QStringList{QStringLiteral("没有任何调价盘点药品!")});
    QCOMPARE(world.prompts().last().title, QStringLiteral("提示信息"));
    QCOMPARE(world.prompts().last().icon, PromptIcon::None);
    for (const char* box : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4"}) {
        QVERIFY(!checked(s.get(), box));
    }
    for (const char* name : {"pym", "name", "dalei_name", "code"}) {
        QVERIFY2(!enabled(s.get(), name), name);
    }
    QVERIFY(enabled(s.get(), "bitbtnsave"));
    QCOMPARE(s->focusWidget()->objectName(), QStringLiteral("BitBtn2"));
}

// The table is renamed before the screen is shown, so the category list cannot be read. The error
// prompt starts with a fixed line followed by the database's text, which names the table.
void TestWarehouseStockTake::categoryListFailure() {
    test::ScreenFixture world;
    world.db().execute(QStringLiteral("alter table yp_tj_pd rename to yp_tj_pd_away"));
    auto s = open(world.db());
    QCOMPARE(world.prompts().last().title, QStringLiteral("系统错误"));
    QVERIFY(world.prompts().last().text.startsWith(QStringLiteral("数据库打开出错!\n")));
    QVERIFY(world.prompts().last().text.contains(QStringLiteral("yp_tj_pd")));
    QVERIFY(!checked(s.get(), "CheckBox1") && !enabled(s.get(), "pym"));
    QVERIFY(enabled(s.get(), "bitbtnsave"));
    QCOMPARE(s->focusWidget()->objectName(), QStringLiteral("BitBtn2"));
}

// Only the warehouse's own lines ("08") of that day, by category, code and pinyin code.
void TestWarehouseStockTake::theWarehouseLinesOfTheDay() {
    test::ScreenFixture world;
    test::insertPriceAdjustments(world.db());
    auto s = open(world.db());
    test::Driver d(s.get());
    // Unchecking pinyin leaves no condition, so the search lists every line of the day.
    test::control<QCheckBox>(s.get(), "CheckBox1")->setChecked(false);
    d.click("bitbtnsave");
    QVERIFY(world.prompts().records().isEmpty());
    QCOMPARE(codesOf(s.get()), (QStringList{"Y001", "C001", "Z001"}));
    QVERIFY(enabled(s.get(), "print") && enabled(s.get(), "preview"));
    auto* grid = test::control<ResultGrid>(s.get(), "DBGrid2");
    // The grid shows 21 columns; header 20, the last, is checked by its text.
    QCOMPARE(grid->resultModel()->columnCount(), 21);
    QCOMPARE(grid->resultModel()->headerData(20, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("零减"));
    // Row 1 is C001, following the code order checked above.
    QCOMPARE(
        grid->resultModel()->data(grid->resultModel()->index(1, 9), Qt::DisplayRole).toString(),
        QStringLiteral("1.23"));  // 原批发价 of C001, as the grid shows money
}

// Each increase or decrease is the quantity times the change of price, at wholesale and
// retail, to the ten-thousandth; the sheet lists every line once, so what it prints adds up
// to the day's lines.
void TestWarehouseStockTake::everyLineIsValuedExactlyAndTheSheetAddsUp() {
    test::ScreenFixture world;
    test::insertPriceAdjustments(world.db());
    auto s = open(world.db());
    test::Driver d(s.get());
    test::control<QCheckBox>(s.get(), "CheckBox1")->setChecked(false);
    d.click("bitbtnsave");
    ResultSet* rows = listed(s.get());
    QVERIFY(rows && rows->recordCount() == 3);
    // For each line and each side, say 10 units going from 1.2300 to 1.5000: the change is 0.2700
    // × 10 = 2.7000. Then new minus old amount must be 2.7000, and increase minus decrease must be
    // 2.7000.
    for (int row = 0; row < rows->recordCount(); ++row) {
        const std::int64_t num = rows->integer(row, rows->columnIndex(u"num"));
        for (const char* side : {"p", "l"}) {
            // Builds the column name from the side and a suffix, for example "p" + "_newprice"
            // gives "p_newprice".
            const auto money = [&](const char* column) {
                return rows->money(row, rows->columnIndex(QString::fromLatin1(side) +
                                                          QString::fromLatin1(column)));
            };
            const Money change = (money("_newprice") - money("_oldprice")) * num;
            QCOMPARE(money("_newjine") - money("_oldjine"), change);
            QCOMPARE(money("_zen") - money("_jian"), change);
            // At most one of the increase and decrease columns may be nonzero on a line.
            QVERIFY(money("_zen").isZero() || money("_jian").isZero());
        }
    }

    d.click("preview");
    QCOMPARE(world.prompts().last().title, QStringLiteral("测试县人民医院药库调价药品盘点表"));
    // The printout is paginated into pages. Every page text whose item is the column is parsed
    // back to Money, added to the printed total and counted.
    const report::ReportDocument sheet = report::paginate(s->QuickRep1());
    for (const char* amount : kAmounts) {
        const QString column = QString::fromLatin1(amount);
        Money printed;
        int lines = 0;
        for (const report::Page& page : sheet.pages) {
            for (const report::PageText& text : page.texts) {
                if (text.item == column) {
                    printed += *Money::parse(text.text);
                    ++lines;
                }
            }
        }
        // The expected total is read straight from yp_tj_pd with the same warehouse code and day
        // prefix, not from the screen.
        auto day = world.db().query(
            QStringLiteral("select %1 from yp_tj_pd where depa='08' and pd_date like "
                           "'2026-03-01%'")
                .arg(column));
        Money expected;
        for (int line = 0; line < day->recordCount(); ++line) {
            expected += day->money(line, 0);
        }
        // Exactly three printed texts per column, one per line of the day, shows no line is
        // repeated or dropped across page breaks.
        QCOMPARE(lines, 3);
        // On failure the message shows both totals to four decimal places.
        QVERIFY2(printed == expected,
                 qPrintable(column + u' ' + printed.toString(4) + u' ' + expected.toString(4)));
    }
}

// There is no date column: every row uses the 2026-03-01 that open sets. A null QString leaves its
// box unchecked.
void TestWarehouseStockTake::conditions_data() {
    QTest::addColumn<QString>("pym");  // null: box unchecked
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("codes");
    const QString off;
    QTest::newRow("pinyin prefix") << "a" << off << off << off << QStringList{"Y001"};
    // The quote and the "%" are matched as typed, so "O'Brien%" finds only C001.
    QTest::newRow("quote and % in the name, matched as typed")
        << off << "O'Brien%" << off << off << QStringList{"C001"};
    // An empty expected list also makes conditions check for the not-found prompt.
    QTest::newRow("% alone matches only a name starting with it")
        << off << "%" << off << off << QStringList{};
    QTest::newRow("Chinese name") << off << "麻" << off << off << QStringList{"Z001"};
    QTest::newRow("category") << off << off << "抗生素" << off << QStringList{"Y001"};
    QTest::newRow("code and pinyin") << "b" << off << off << "C" << QStringList{"C001"};
    QTest::newRow("an empty pinyin code matches only empty ones")
        << "" << off << off << off << QStringList{};
}

void TestWarehouseStockTake::conditions() {
    QFETCH(QString, pym);
    QFETCH(QString, name);
    QFETCH(QString, category);
    QFETCH(QString, code);
    QFETCH(QStringList, codes);
    test::ScreenFixture world;
    test::insertPriceAdjustments(world.db());
    auto s = open(world.db());
    test::Driver d(s.get());
    // The box is checked first so that its input is enabled before anything is typed into it.
    const auto condition = [&](const char* box, const char* input, const QString& text) {
        test::control<QCheckBox>(s.get(), box)->setChecked(!text.isNull());
        if (!text.isNull()) {
            d.type(input, text);
        }
    };
    condition("CheckBox1", "pym", pym);
    condition("CheckBox2", "name", name);
    condition("CheckBox3", "dalei_name", category);
    condition("CheckBox4", "code", code);
    d.click("bitbtnsave");
    QCOMPARE(codesOf(s.get()), codes);
    // The not-found prompt is checked only for rows expecting no codes; other rows do not inspect
    // prompts.
    if (codes.isEmpty()) {
        QCOMPARE(world.prompts().texts(), QStringList{QStringLiteral("没有符合条件的数据!")});
    }
}

// 2026-03-05 has no lines, so the search gives the not-found prompt, leaves no result, disables
// print and preview and moves focus to BitBtn2.
void TestWarehouseStockTake::nothingFound() {
    test::ScreenFixture world;
    test::insertPriceAdjustments(world.db());
    auto s = open(world.db(), QDate(2026, 3, 5));
    test::Driver d(s.get());
    test::control<QCheckBox>(s.get(), "CheckBox1")->setChecked(false);
    d.click("bitbtnsave");
    QCOMPARE(world.prompts().texts(), QStringList{QStringLiteral("没有符合条件的数据!")});
    QCOMPARE(world.prompts().last().title, QStringLiteral("提示信息"));
    QCOMPARE(world.prompts().last().icon, PromptIcon::None);
    QCOMPARE(d.rows("DBGrid2"), -1);
    QVERIFY(!enabled(s.get(), "print") && !enabled(s.get(), "preview"));
    QCOMPARE(s->focusWidget()->objectName(), QStringLiteral("BitBtn2"));
    // previewClick called directly with no result adds no prompt, so the count stays at the single
    // not-found message.
    s->previewClick();  // nothing to preview: nothing happens
    QCOMPARE(world.prompts().records().size(), 1);
}

void TestWarehouseStockTake::printingTwicePrintsTheSameSheet() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    // The PDF variable sends printing to a file in the temporary directory, and each print is
    // checked by that file's size.
    qputenv(report::kPrintToPdfVariable, pdf.toLocal8Bit());
    test::ScreenFixture world;
    test::insertPriceAdjustments(world.db());
    auto s = open(world.db());
    test::Driver d(s.get());
    test::control<QCheckBox>(s.get(), "CheckBox1")->setChecked(false);
    d.click("bitbtnsave");
    d.click("print");
    const QStringList first = test::reportTexts(s->QuickRep1());
    QVERIFY(QFile(pdf).size() > 0);
    QVERIFY(enabled(s.get(), "print") && enabled(s.get(), "preview"));
    // Removing the file makes the second size check prove the second print wrote it anew.
    QFile::remove(pdf);
    d.click("print");
    QVERIFY(QFile(pdf).size() > 0);
    // The second print gives the same page texts, keeps the three listed rows and keeps the
    // outputs enabled.
    QCOMPARE(test::reportTexts(s->QuickRep1()), first);
    QCOMPARE(d.rows("DBGrid2"), 3);
    // Two fixed texts from the screen's fields must appear on the printed sheet.
    QVERIFY(first.contains(QStringLiteral("制表人: 张收")));
    QVERIFY(first.contains(QStringLiteral("填报单位:药库")));
    QVERIFY(world.prompts().records().isEmpty());
    qunsetenv(report::kPrintToPdfVariable);
}

// The table is renamed after a successful search, so the second search fails. The result is
// dropped, print is disabled, focus moves to BitBtn2, and the error text names the table.
void TestWarehouseStockTake::databaseErrorShowsTheServerText() {
    test::ScreenFixture world;
    test::insertPriceAdjustments(world.db());
    auto s = open(world.db());
    test::Driver d(s.get());
    test::control<QCheckBox>(s.get(), "CheckBox1")->setChecked(false);
    d.click("bitbtnsave");
    world.db().execute(QStringLiteral("alter table yp_tj_pd rename to yp_tj_pd_away"));
    d.click("bitbtnsave");
    QCOMPARE(world.prompts().last().title, QStringLiteral("系统错误"));
    QVERIFY(world.prompts().last().text.startsWith(QStringLiteral("数据库打开出错!\n")));
    QVERIFY(world.prompts().last().text.contains(QStringLiteral("yp_tj_pd")));
    QCOMPARE(d.rows("DBGrid2"), -1);
    QVERIFY(!enabled(s.get(), "print"));
    QCOMPARE(s->focusWidget()->objectName(), QStringLiteral("BitBtn2"));
    // After the table is renamed back, searching again lists the three lines.
    world.db().execute(QStringLiteral("alter table yp_tj_pd_away rename to yp_tj_pd"));
    d.click("bitbtnsave");
    QCOMPARE(d.rows("DBGrid2"), 3);
}

QTEST_MAIN(TestWarehouseStockTake)
#include "tst_warehouse_priceadjustment.moc"
