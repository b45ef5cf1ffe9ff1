// The drug loss report query (Tfrm_cx_bs) driven through the real dialog: each condition
// alone and together, typed quotes, "%", blanks and Chinese text, the messages, record
// stepping, the printed-flag flow and failures.
#include "db/database.h"
#include "report/reportoutput.h"
#include "tests/screentest.h"
#include "tests/testsupport.h"
#include "tests/warehousefixture.h"
#include "warehouse/lossquery.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace orbista;

namespace {

// Builds the query screen over the fixture's database and shows it before returning, so each test
// starts from the state that showing sets up (checked boxes, enabled inputs, focus). The caller
// owns the window through the unique_ptr.
std::unique_ptr<Tfrm_cx_bs> open(Database& db) {
    auto s = std::make_unique<Tfrm_cx_bs>(db);
    s->show();
    return s;
}

// Finds the control by object name through test::control and reports whether it is enabled. The
// tests use it to see which inputs and buttons a condition box or a search has switched on or off.
bool enabled(QWidget* screen, const char* name) {
    return test::control<QWidget>(screen, name)->isEnabled();
}

// The drug codes listed, in order.
QStringList codesOf(QWidget* screen) {
    // The grid's result is null while no query is open, and the rows check in the loop then yields
    // an empty list. The ypcode column is looked up by name, so the column's position in the grid
    // does not matter.
    ResultSet* rows = test::control<ResultGrid>(screen, "DBGrid1")->resultModel()->result();
    QStringList codes;
    for (int row = 0; rows && row < rows->recordCount(); ++row) {
        codes << rows->text(row, rows->columnIndex(u"ypcode"));
    }
    return codes;
}

// Sets the box's state directly rather than clicking it. stateOnShowing shows that this alone
// enables or disables the matching input.
void setChecked(QWidget* screen, const char* box, bool on) {
    test::control<QCheckBox>(screen, box)->setChecked(on);
}

}  // namespace

// Each slot builds its own ScreenFixture and screen, so no prompts, rows or focus carry over from
// one test to the next.
class TestWarehouseLossQuery : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void stateOnShowing();
    void conditions_data();
    void conditions();
    void noCategoriesUnchecksTheCategory();
    void invertedRangeIsRefusedEvenUnchecked();
    void nothingFoundClosesTheResult();
    void enterMovesToTheNextEnabledCondition();
    void recordStepping();
    void steppingWithoutAResult();
    void printingSettlesTheScreen();
    void databaseErrorShowsTheServerText();
};

// Without any search, only the pinyin condition is on, every other input and every output or
// stepping button is off, focus sits in pym, and the start day is today.
void TestWarehouseLossQuery::stateOnShowing() {
    test::ScreenFixture world;
    test::insertLossRecords(world.db());
    auto s = open(world.db());
    QCOMPARE(s->windowTitle(), QStringLiteral("查询药品报损单"));
    QVERIFY(test::control<QCheckBox>(s.get(), "CheckBox1")->isChecked());
    QVERIFY(enabled(s.get(), "pym"));
    for (const char* off : {"CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5"}) {
        QVERIFY(!test::control<QCheckBox>(s.get(), off)->isChecked());
    }
    for (const char* name : {"name", "dalei_name", "code", "DateTimePicker1", "DateTimePicker2",
                             "print", "preview", "bitbtnprior", "bitbtnnext"}) {
        QVERIFY2(!enabled(s.get(), name), name);
    }
    QCOMPARE(s->focusWidget()->objectName(), QStringLiteral("pym"));
    QCOMPARE(s->startDay(), QDate::currentDate().toString(u"yyyy-MM-dd"));
    auto* categories = test::control<QComboBox>(s.get(), "dalei_name");
    QCOMPARE(categories->count(), 4);  // each category once
    // Toggling CheckBox5 both ways shows that the two date pickers follow their box in both
    // directions.
    setChecked(s.get(), "CheckBox5", true);
    QVERIFY(enabled(s.get(), "DateTimePicker1") && enabled(s.get(), "DateTimePicker2"));
    setChecked(s.get(), "CheckBox5", false);
    QVERIFY(!enabled(s.get(), "DateTimePicker1"));
}

// A null QString leaves its box unchecked, while an empty one checks the box and types nothing.
// That is how the "empty pinyin code" row differs from "nothing checked". The codes column is the
// expected ypcode order in the grid.
void TestWarehouseLossQuery::conditions_data() {
    QTest::addColumn<QString>("pym");  // null: box unchecked
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("dated");  // 2026-03-01 to 2026-03-02
    QTest::addColumn<QStringList>("codes");
    const QString off;
    // With no box checked every record is listed, so the order alone is compared here. Y001
    // appears three times because it has three loss records.
    QTest::newRow("nothing checked: every record by day, category, code")
        << off << off << off << off << false
        << QStringList{"Y001", "Y001", "Z001", "Y101", "Y103", "Y104", "Y105", "Y102", "Y001"};
    // "ab" is matched as a prefix, so both Y101 and Y102 match. The next row shows Y101 is the
    // code whose pinyin has the trailing blank.
    QTest::newRow("pinyin prefix, the trailing blank one too")
        << "ab" << off << off << off << false << QStringList{"Y101", "Y102"};
    QTest::newRow("a trailing blank is kept")
        << "ab " << off << off << off << false << QStringList{"Y101"};
    // The typed "%" is matched as a literal character, so "a%" finds only Y103 and not every
    // pinyin code starting with "a".
    QTest::newRow("% matches itself only")
        << "a%" << off << off << off << false << QStringList{"Y103"};
    QTest::newRow("an empty pinyin code matches the empty one")
        << "" << off << off << off << false << QStringList{"Y105"};
    QTest::newRow("a quote in the name")
        << off << "O'Brien" << off << off << false << QStringList{"Y102"};
    QTest::newRow("% in the name") << off << "10%" << off << off << false << QStringList{"Y103"};
    QTest::newRow("Chinese name within the dates")
        << off << "阿莫" << off << off << true << QStringList{"Y001"};
    QTest::newRow("category") << off << off << "解表药" << off << false << QStringList{"Z001"};
    // Conditions combine: pinyin "a" and code "Y10" together leave four of the five Y10x codes.
    QTest::newRow("code and pinyin together")
        << "a" << off << off << "Y10" << false << QStringList{"Y101", "Y103", "Y104", "Y102"};
    // Compared with the nothing-checked row, this drops two of the three Y001 records, so those
    // two fall outside 2026-03-01 to 2026-03-02.
    QTest::newRow("dates alone, both days inclusive")
        << off << off << off << off << true
        << QStringList{"Y001", "Z001", "Y101", "Y103", "Y104", "Y105", "Y102"};
}

// Each row sets all five boxes, types into the checked inputs, sets the range and searches. It
// then expects no prompt, the listed codes, and print, preview and stepping enabled.
void TestWarehouseLossQuery::conditions() {
    QFETCH(QString, pym);
    QFETCH(QString, name);
    QFETCH(QString, category);
    QFETCH(QString, code);
    QFETCH(bool, dated);
    QFETCH(QStringList, codes);
    test::ScreenFixture world;
    test::insertLossRecords(world.db());
    auto s = open(world.db());
    test::Driver d(s.get());
    // The box is checked before typing because stateOnShowing shows an input stays disabled while
    // its box is off.
    const auto condition = [&](const char* box, const char* input, const QString& text) {
        setChecked(s.get(), box, !text.isNull());
        if (!text.isNull()) {
            d.type(input, text);
        }
    };
    condition("CheckBox1", "pym", pym);
    condition("CheckBox2", "name", name);
    condition("CheckBox3", "dalei_name", category);
    condition("CheckBox4", "code", code);
    setChecked(s.get(), "CheckBox5", dated);
    // The range is set for every row. The nothing-checked row lists records outside these days, so
    // the range filters only while CheckBox5 is checked.
    d.setRange(QDate(2026, 3, 1), QDate(2026, 3, 2));
    d.click("bitbtnsave");
    // On failure the message shows every prompt text joined with '|'.
    QVERIFY2(world.prompts().records().isEmpty(), qPrintable(world.prompts().texts().join(u'|')));
    QCOMPARE(codesOf(s.get()), codes);
    for (const char* button : {"print", "preview", "bitbtnprior", "bitbtnnext"}) {
        QVERIFY2(enabled(s.get(), button), button);
    }
}

// On an empty database the category list is empty, CheckBox3 starts unchecked and its input
// disabled, and showing raises no prompt.
void TestWarehouseLossQuery::noCategoriesUnchecksTheCategory() {
    test::ScreenFixture world;
    auto s = open(world.db());
    QCOMPARE(test::control<QComboBox>(s.get(), "dalei_name")->count(), 0);
    QVERIFY(!test::control<QCheckBox>(s.get(), "CheckBox3")->isChecked());
    QVERIFY(!enabled(s.get(), "dalei_name"));
    setChecked(s.get(), "CheckBox3", true);  // it can still be checked by hand
    QVERIFY(enabled(s.get(), "dalei_name"));
    QVERIFY(world.prompts().records().isEmpty());
}

// The start day is after the end day while CheckBox5 is still unchecked. The search is refused
// with one prompt and leaves the grid without a result.
void TestWarehouseLossQuery::invertedRangeIsRefusedEvenUnchecked() {
    test::ScreenFixture world;
    test::insertLossRecords(world.db());
    auto s = open(world.db());
    test::Driver d(s.get());
    d.setRange(QDate(2026, 3, 2), QDate(2026, 3, 1));
    d.click("bitbtnsave");
    QCOMPARE(world.prompts().texts(),
             QStringList{QStringLiteral("要查询的起始日期超过了终止日期!")});
    QCOMPARE(world.prompts().last().title, QStringLiteral("系统提示"));
    QCOMPARE(world.prompts().last().icon, PromptIcon::None);
    // d.rows gives -1 here, unlike a count such as 2, for a grid with no open result.
    QCOMPARE(d.rows("DBGrid1"), -1);
    // The pickers are disabled: the focus goes to the date condition.
    QCOMPARE(s->focusWidget()->objectName(), QStringLiteral("CheckBox5"));
    // Once the date box is checked, the same refusal puts focus on the first picker instead of the
    // box.
    setChecked(s.get(), "CheckBox5", true);
    d.click("bitbtnsave");
    QCOMPARE(s->focusWidget()->objectName(), QStringLiteral("DateTimePicker1"));
}

// A search that finds nothing after one that found two closes the earlier result. It moves focus
// to BitBtn2 and disables the outputs again.
void TestWarehouseLossQuery::nothingFoundClosesTheResult() {
    test::ScreenFixture world;
    test::insertLossRecords(world.db());
    auto s = open(world.db());
    test::Driver d(s.get());
    d.type("pym", QStringLiteral("ab"));
    d.click("bitbtnsave");
    QCOMPARE(d.rows("DBGrid1"), 2);
    // The quote in "zz'z" must reach the query as typed: the only prompt expected is the not-found
    // message, not an error.
    d.type("pym", QStringLiteral("zz'z"));
    d.click("bitbtnsave");
    QCOMPARE(world.prompts().texts(), QStringList{QStringLiteral("没有要查询的报损药品!")});
    QCOMPARE(world.prompts().last().title, QStringLiteral("提示信息"));
    QCOMPARE(world.prompts().last().icon, PromptIcon::None);
    QCOMPARE(d.rows("DBGrid1"), -1);
    QCOMPARE(s->focusWidget()->objectName(), QStringLiteral("BitBtn2"));
    for (const char* name : {"print", "preview", "bitbtnprior", "bitbtnnext"}) {
        QVERIFY2(!enabled(s.get(), name), name);
    }
}

// Enter moves focus to the next enabled condition input, skipping disabled ones, and ends on
// bitbtnsave. It never runs a search.
void TestWarehouseLossQuery::enterMovesToTheNextEnabledCondition() {
    test::ScreenFixture world;
    test::insertLossRecords(world.db());
    auto s = open(world.db());
    test::Driver d(s.get());
    d.enter("pym");
    QCOMPARE(s->focusWidget()->objectName(), QStringLiteral("bitbtnsave"));
    QCOMPARE(d.rows("DBGrid1"), -1);  // Enter only moves
    // With CheckBox4 on, Enter in pym skips the disabled name and category inputs and lands on
    // code.
    setChecked(s.get(), "CheckBox4", true);
    d.enter("pym");
    QCOMPARE(s->focusWidget()->objectName(), QStringLiteral("code"));
    setChecked(s.get(), "CheckBox5", true);
    d.enter("code");
    QCOMPARE(s->focusWidget()->objectName(), QStringLiteral("DateTimePicker1"));
    d.enter("DateTimePicker1");
    QCOMPARE(s->focusWidget()->objectName(), QStringLiteral("DateTimePicker2"));
    d.enter("DateTimePicker2");
    QCOMPARE(s->focusWidget()->objectName(), QStringLiteral("bitbtnsave"));
    // With CheckBox3 on as well, the category input becomes the next stop after pym, ahead of
    // code.
    setChecked(s.get(), "CheckBox3", true);
    d.enter("pym");
    QCOMPARE(s->focusWidget()->objectName(), QStringLiteral("dalei_name"));
    QVERIFY(world.prompts().records().isEmpty());
}

// The "ab" search gives two rows, 0 and 1, so both ends of the result are reached within a few
// presses.
void TestWarehouseLossQuery::recordStepping() {
    test::ScreenFixture world;
    test::insertLossRecords(world.db());
    auto s = open(world.db());
    test::Driver d(s.get());
    d.type("pym", QStringLiteral("ab"));
    d.click("bitbtnsave");
    ResultSet* rows = test::control<ResultGrid>(s.get(), "DBGrid1")->resultModel()->result();
    QVERIFY(rows);
    // Right after the search the first press back only disables the button.
    d.click("bitbtnprior");
    QVERIFY(!enabled(s.get(), "bitbtnprior"));
    d.click("bitbtnnext");
    QCOMPARE(rows->currentRow(), 1);
    QVERIFY(enabled(s.get(), "bitbtnprior"));
    d.click("bitbtnnext");  // past the last: the end flag, no move
    QCOMPARE(rows->currentRow(), 1);
    QVERIFY(enabled(s.get(), "bitbtnnext"));
    // A second next press at the last row disables next. Then prior moves back to row 0 and
    // enables next again.
    d.click("bitbtnnext");
    QVERIFY(!enabled(s.get(), "bitbtnnext"));
    d.click("bitbtnprior");
    QCOMPARE(rows->currentRow(), 0);
    QVERIFY(enabled(s.get(), "bitbtnnext"));
}

// The slot is called directly on a screen that has never searched. The test expects one prompt
// with the Question icon.
void TestWarehouseLossQuery::steppingWithoutAResult() {
    test::ScreenFixture world;
    auto s = open(world.db());
    s->bitbtnnextClick();
    QCOMPARE(world.prompts().texts(), QStringList{QStringLiteral("数据库没有打开，无法移动！")});
    QCOMPARE(world.prompts().last().title, QStringLiteral("系统操作提示："));
    QCOMPARE(world.prompts().last().icon, PromptIcon::Question);
}

void TestWarehouseLossQuery::printingSettlesTheScreen() {
    QTemporaryDir dir;
    // The PDF variable points printing at p.pdf in the temporary directory, so print and the
    // preview's Print action write a file and need no printer.
    qputenv(report::kPrintToPdfVariable, dir.filePath(QStringLiteral("p.pdf")).toLocal8Bit());
    test::ScreenFixture world;
    test::insertLossRecords(world.db());
    auto s = open(world.db());
    test::Driver d(s.get());
    // With the pinyin box off the search has no condition and lists every record.
    setChecked(s.get(), "CheckBox1", false);
    d.click("bitbtnsave");
    // answerPreview scripts the action of the next preview before the click opens it. Close leaves
    // the result and print enabled.
    world.prompts().answerPreview(ScriptedPrompter::PreviewAction::Close);
    d.click("preview");
    QCOMPARE(world.prompts().last().title, QStringLiteral("测试县人民医院药品报损表"));
    QVERIFY(enabled(s.get(), "print"));
    // Printing from the preview records one successful print, after which the screen disables
    // every output, drops the result and moves focus to BitBtn2.
    world.prompts().answerPreview(ScriptedPrompter::PreviewAction::Print);
    d.click("preview");
    QCOMPARE(world.prompts().printResults, QList<bool>{true});
    for (const char* name : {"print", "preview", "bitbtnprior", "bitbtnnext"}) {
        QVERIFY2(!enabled(s.get(), name), name);
    }
    QCOMPARE(d.rows("DBGrid1"), -1);
    QCOMPARE(s->focusWidget()->objectName(), QStringLiteral("BitBtn2"));
    // Searching again and printing directly settles the screen the same way: print off and no
    // result.
    d.click("bitbtnsave");
    d.click("print");
    QVERIFY(!enabled(s.get(), "print"));
    QCOMPARE(d.rows("DBGrid1"), -1);
    // The variable is removed so it does not outlive this test.
    qunsetenv(report::kPrintToPdfVariable);
}

// Renaming yp_bs makes the search fail. The prompt must be of the "error" kind and carry the
// database's text, which names the table, and the grid must have no result.
void TestWarehouseLossQuery::databaseErrorShowsTheServerText() {
    test::ScreenFixture world;
    test::insertLossRecords(world.db());
    auto s = open(world.db());
    test::Driver d(s.get());
    world.db().execute(QStringLiteral("alter table yp_bs rename to yp_bs_away"));
    d.type("pym", QStringLiteral("ab"));
    d.click("bitbtnsave");
    QCOMPARE(world.prompts().last().kind, QStringLiteral("error"));
    QVERIFY2(world.prompts().last().text.contains(QStringLiteral("yp_bs")),
             qPrintable(world.prompts().last().text));
    QCOMPARE(d.rows("DBGrid1"), -1);
    // After the table is renamed back, the same search (pym still "ab") lists two rows, so one
    // failure does not leave the screen unusable.
    world.db().execute(QStringLiteral("alter table yp_bs_away rename to yp_bs"));
    d.click("bitbtnsave");
    QCOMPARE(d.rows("DBGrid1"), 2);
}

QTEST_MAIN(TestWarehouseLossQuery)
#include "tst_warehouse_lossquery.moc"
