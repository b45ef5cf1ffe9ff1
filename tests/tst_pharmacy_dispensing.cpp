// The dispensing lists: the outpatient window (Tfrmmz_xyf_ypout_query) by every search mode
// through its picker, with the amount of mz_ypout_query; the procedure's amount against a
// plain sum of the same lines; the inpatient window (Tfrmxyf_ypout_query) with its exact code
// look-ups, whole-day periods and the sum of its lines; messages, the reversed range, the
// live prescription search, the previews and the golden page texts of both lists.
#include "common/resultgrid.h"
#include "db/database.h"
#include "pharmacy/dispensingscreen.h"
#include "pharmacy/pharmacyscreens.h"
#include "screenkit/screenregistry.h"
#include "tests/golden.h"
#include "tests/screentest.h"
#include "tests/testsupport.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace orbista;
using dispensing::Filter;
using dispensing::Mode;

namespace {

// kFirst and kLast bound the period most tests set with setRange; kFirst alone gives a one-day
// period.
const QDate kFirst(2026, 3, 1);
const QDate kLast(2026, 3, 2);

// Outpatient lines of pharmacy "01" on 2026-03-01..02 (one on the last second of the last
// day), one on each side of the period and one of pharmacy "03"; clerks and drug names with a
// quote, "_" and "%" beside names that differ only there.
void seedOutpatient(Database& db) {
    // Pharmacy 01 in the period sums fyprice*fynum to 25.00 + 6.50 + 50.00 + 9.9999 + 10.00 + 7.00
    // = 108.4999, shown on screen as 108.50. M6, M7 and the pharmacy-03 lines are outside it.
    test::insertRows(db, QStringLiteral("mz_ypout_x"), QStringLiteral(R"(
        code | fydate              | fycode  | fybigtype | fyname           | fyprice | fynum | fydepa | fydoctor | outman | depa
        M1   | 2026-03-01 08:00:00 | 1000001 | 抗生素    | 阿莫西林胶囊     | 12.50   | 2     | 内科   | 王建国   | 药师甲 | 01
        M1   | 2026-03-01 09:00:00 | 1000001 | 麻醉类    | 盐酸哌替啶注射液 | 6.50    | 1     | 内科   | 王建国   | 药师甲 | 01
        M2   | 2026-03-01 10:00:00 | 1000002 | 抗生素    | 阿莫西林胶囊     | 12.50   | 4     | 外科   | 李明     | 药师乙 | 01
        M3   | 2026-03-02 23:59:59 | 1000103 | 精神类    | 地西泮片         | 3.3333  | 3     | 内科   | 王建国   | O'Neil | 01
        M4   | 2026-03-02 12:00:00 | 1000104 | 溶液      | 10%葡萄糖        | 2.00    | 5     | 外科   | 李明     | 药_师  | 01
        M5   | 2026-03-02 13:00:00 | 1000105 | 溶液      | 100葡萄糖        | 1.00    | 7     | 外科   | 李明     | 药x师  | 01
        M6   | 2026-03-03 00:00:00 | 1000006 | 抗生素    | 阿莫西林胶囊     | 12.50   | 1     | 内科   | 王建国   | 药师甲 | 01
        M7   | 2026-02-28 23:59:59 | 1000007 | 抗生素    | 阿莫西林胶囊     | 12.50   | 1     | 内科   | 王建国   | 药师甲 | 01
        M8   | 2026-03-01 11:00:00 | 1000008 | 抗生素    | 阿莫西林胶囊     | 12.50   | 10    | 内科   | 王建国   | 药师甲 | 03
        M9   | 2026-03-02 11:00:00 | 1000009 | 抗生素    | 阿莫西林胶囊     | 1.00    | 2     | 内科   | 王建国   | 药[甲] | 03
    )"));
}

// The ward's lines: two days around the period, one without a patient (never listed).
void seedInpatient(Database& db) {
    // With a code, Z1–Z4 sum to 25 + 6 + 5 + 12.5 + 12.5 = 61. Z3 starts exactly at midnight after
    // kLast.
    test::insertRows(db, QStringLiteral("zy_ypout_x"), QStringLiteral(R"(
        code | fydate              | fycode  | fybigtype | fyname       | fyprice | fynum | fydepa | fydoctor | outman
        Z1   | 2026-03-01 08:00:00 | 2000001 | 抗生素    | 阿莫西林胶囊 | 12.50   | 2     | 内科   | 王建国   | 药师甲
        Z1   | 2026-03-02 23:59:59 | 2000002 | 溶液      | 10%葡萄糖    | 2.00    | 3     | 内科   | 王建国   | 药师乙
        Z2   | 2026-03-02 10:00:00 | 2000003 | 溶液      | 100葡萄糖    | 1.25    | 4     | 外科   | 李明     | O'Neil
        Z3   | 2026-03-03 00:00:00 | 2000004 | 抗生素    | 阿莫西林胶囊 | 12.50   | 1     | 内科   | 王建国   | 药师甲
        Z4   | 2026-02-28 10:00:00 | 2000005 | 抗生素    | 阿莫西林胶囊 | 12.50   | 1     | 外科   | 李明     | 药师甲
        NULL | 2026-03-01 09:00:00 | 2000006 | 抗生素    | 阿莫西林胶囊 | 12.50   | 9     | 内科   | 王建国   | 药师甲
    )"));
}

// Shared reference rows: departments 01 and 02, doctors 101 and 102, and three drugs. The mnemonic
// ptt is a prefix of pttz, yet only 10%葡萄糖 is expected for ptt.
void seed(Database& db) {
    test::insertRows(db, QStringLiteral("data_depa"),
                     QStringLiteral("code | name\n01 | 内科\n02 | 外科"));
    test::insertRows(db, QStringLiteral("data_doctor"),
                     QStringLiteral("code | name | depa\n101 | 王建国 | 内科\n102 | 李明 | 外科"));
    test::insertRows(db, QStringLiteral("data_yp_x"), QStringLiteral(R"(
        code | name         | pym  | gg    | bigtype | type   | yp_style
        X01  | 阿莫西林胶囊 | amxl | 0.25g | 抗生素  | 胶囊剂 | 01
        X09  | 10%葡萄糖    | ptt  | 250ml | 溶液    | 针剂   | 01
        X10  | 100葡萄糖    | pttz | 250ml | 溶液    | 针剂   | 01
    )"));
    seedOutpatient(db);
    seedInpatient(db);
}

// The prescription numbers the grid lists, sorted (lines of one prescription share one).
QStringList listed(const QWidget& screen) {
    // Reads model column 1 of DBGrid1 for every row. Sorting makes the comparison ignore the
    // query's order while keeping repeats, so two lines of M1 appear twice.
    const QAbstractItemModel* model = test::control<ResultGrid>(&screen, "DBGrid1")->model();
    QStringList codes;
    for (int row = 0; row < model->rowCount(); ++row) {
        codes << model->index(row, 1).data().toString();
    }
    codes.sort();
    return codes;
}

// Types the code and picks the first candidate with Enter, as the operator does.
void pick(test::Driver& d, const char* codeBox, const QString& code) {
    d.type(codeBox, code);
    // Enter is sent to dgrid, the candidate list that stays hidden until a code is typed.
    QTest::keyClick(d.get<ResultGrid>("dgrid"), Qt::Key_Return);
}

// ISO format gives yyyy-MM-dd, the form the preview prints after 制表日期.
QString today() {
    return QDate::currentDate().toString(Qt::ISODate);
}

}  // namespace

class TestPharmacyDispensing : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Registers the screens once for the class, so pageTexts can find them by name.
    void initTestCase() { registerPharmacyScreens(); }
    void outpatientSearch_data();
    void outpatientSearch();
    void procedureTotal_data();
    void procedureTotal();
    void totalTakesEveryFilledBox();
    void liveSearchUsesTheChosenPharmacy();
    void outpatientMessages_data();
    void outpatientMessages();
    void reversedRangeIsRefusedAndTheWindowStays();
    void outpatientPreview();
    void inpatientSearch_data();
    void inpatientSearch();
    void inpatientLookupsNotFound();
    void inpatientPrint();
    void databaseErrorIsShown_data();
    void databaseErrorIsShown();
    void pageTexts_data();
    void pageTexts();
};

void TestPharmacyDispensing::outpatientSearch_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("total");
    // One entry per pharmacy-01 line in the period. 1000001 appears twice because M1 has two
    // lines.
    const QStringList all{"1000001", "1000001", "1000002", "1000103", "1000104", "1000105"};
    QTest::newRow("every line of the period") << "all"
                                              << "" << all << "总金额：108.50";
    // 药师甲 has M1's two lines: 25.00 + 6.50 = 31.50.
    QTest::newRow("clerk") << "clerk"
                           << "药师甲" << QStringList{"1000001", "1000001"} << "总金额：31.50";
    // O'Neil's single line is 3.3333 × 3 = 9.9999, and the summary rounds it to 10.00.
    QTest::newRow("clerk with a quote") << "clerk"
                                        << "O'Neil" << QStringList{"1000103"} << "总金额：10.00";
    // 药_师 must not reach 药x师 on M5, as it would if _ matched any one character.
    QTest::newRow("underscore matches itself")
        << "clerk"
        << "药_师" << QStringList{"1000104"} << "总金额：10.00";
    // Department 02 is 外科: M2 50.00 + M4 10.00 + M5 7.00 = 67.00.
    QTest::newRow("department picked")
        << "department"
        << "02" << QStringList{"1000002", "1000104", "1000105"} << "总金额：67.00";
    // Doctor 101 is 王建国: 25.00 + 6.50 + 9.9999, shown as 41.50.
    QTest::newRow("doctor picked")
        << "doctor"
        << "101" << QStringList{"1000001", "1000001", "1000103"} << "总金额：41.50";
    // The number is a prefix: 10001 takes 1000103, 1000104 and 1000105, that is 9.9999 + 10.00 +
    // 7.00, shown as 27.00.
    QTest::newRow("prescription prefix")
        << "prescription"
        << "10001" << QStringList{"1000103", "1000104", "1000105"} << "总金额：27.00";
    // amxl picks 阿莫西林胶囊: 25.00 from M1 plus 50.00 from M2, without M1's other drug.
    QTest::newRow("drug picked") << "drug"
                                 << "amxl" << QStringList{"1000001", "1000002"} << "总金额：75.00";
    // ptt picks 10%葡萄糖, and the search must not also take 100葡萄糖, which would differ only at the
    // %.
    QTest::newRow("percent in a drug name matches itself")
        << "drug"
        << "ptt" << QStringList{"1000104"} << "总金额：10.00";
}

// Pharmacy "01" in the period, by the mode's box, with the amount in the summary.
void TestPharmacyDispensing::outpatientSearch() {
    QFETCH(QString, how);
    QFETCH(QString, value);
    QFETCH(QStringList, codes);
    QFETCH(QString, total);
    test::ScreenFixture world;
    seed(world.db());
    Tfrmmz_xyf_ypout_query screen(world.db());
    screen.show();
    QCOMPARE(screen.windowTitle(), QStringLiteral("药房发药清单查询"));
    test::Driver d(&screen);
    d.setRange(kFirst, kLast);
    // Prompts raised by show are cleared, so the check below sees only what the search raised.
    world.prompts().clear();
    if (how == u"all") {
        d.click("RadioButton1");
        d.click("bitbtnquery");
    } else if (how == u"clerk") {
        d.click("rbman");
        d.type("editman", value);
        d.enter("editman");
    } else if (how == u"department") {
        // Picking a department also checks rbdepa without a click.
        pick(d, "editdepacode", value);
        QVERIFY(d.get<QRadioButton>("rbdepa")->isChecked());
    } else if (how == u"doctor") {
        pick(d, "Editdoctorcode", value);
    } else if (how == u"drug") {
        pick(d, "Editypcode", value);
    } else {
        d.click("rbfycode");
        d.type("Editfycode", value);
        d.enter("Editfycode");
    }
    // Any prompt fails the row, and its texts are printed.
    QVERIFY2(world.prompts().records().isEmpty(), qPrintable(world.prompts().texts().join('|')));
    QCOMPARE(listed(screen), codes);
    // The amount is read from the report that the listed lines fill, not from the grid.
    QVERIFY(test::reportTexts(screen.QuickRep1()).contains(total));
}

// Each row is checked twice: against a plain sum built from sameLines and against the fixed
// expected value.
void TestPharmacyDispensing::procedureTotal_data() {
    QTest::addColumn<QString>("pharmacy");
    QTest::addColumn<QString>("endDay");
    QTest::addColumn<QStringList>("boxes");  // clerk, department, doctor, number, drug
    QTest::addColumn<QString>("sameLines");  // the lines, said plainly
    QTest::addColumn<QString>("expected");
    const QStringList none{"", "", "", "", ""};
    // The whole period of pharmacy 01 at four decimals: 108.4999, without the rounding the screen
    // applies.
    QTest::newRow("nothing typed") << "01"
                                   << "2026-03-02" << none << "1=1"
                                   << "108.4999";
    QTest::newRow("clerk and department")
        << "01"
        << "2026-03-02" << QStringList{"药师甲", "内科", "", "", ""}
        << "outman='药师甲' and fydepa='内科'"
        << "31.5000";
    // Department text is matched as a prefix, so 外 finds 外科.
    QTest::newRow("department is a prefix too")
        << "01"
        << "2026-03-02" << QStringList{"", "外", "", "", ""} << "fydepa='外科'"
        << "67.0000";
    // Doctor 王 and drug 阿莫 together leave only M1's 阿莫西林胶囊 line: 12.50 × 2.
    QTest::newRow("doctor and drug") << "01"
                                     << "2026-03-02" << QStringList{"", "", "王", "", "阿莫"}
                                     << "fydoctor='王建国' and fyname='阿莫西林胶囊'"
                                     << "25.0000";
    // The number prefix 1000 matches every line, so only the clerk O'Neil narrows the result to
    // M3. In sameLines the quote is doubled as an SQL literal.
    QTest::newRow("quote in the clerk, number prefix")
        << "01"
        << "2026-03-02" << QStringList{"O'Neil", "", "", "1000", ""} << "outman='O''Neil'"
        << "9.9999";
    QTest::newRow("underscore matches itself")
        << "01"
        << "2026-03-02" << QStringList{"药_师", "", "", "", ""} << "outman='药_师'"
        << "10.0000";
    QTest::newRow("percent matches itself")
        << "01"
        << "2026-03-02" << QStringList{"", "", "", "", "10%"} << "fyname='10%葡萄糖'"
        << "10.0000";
    // Pharmacy 03 is 125.00 from M8 plus 2.00 from M9.
    QTest::newRow("another pharmacy") << "03"
                                      << "2026-03-02" << none << "1=1"
                                      << "127.0000";
    // 药[ matches 药[甲] only if [ is taken as a plain character.
    QTest::newRow("bracket matches itself")
        << "03"
        << "2026-03-02" << QStringList{"药[", "", "", "", ""} << "outman='药[甲]'"
        << "2.0000";
    // 03-01 alone is M1's two lines and M2: 81.5.
    QTest::newRow("one day") << "01"
                             << "2026-03-01" << none << "1=1"
                             << "81.5000";
    // No line matches, so the procedure returns 0.0000, and the plain query's isnull turns its
    // NULL sum into 0.
    QTest::newRow("nothing matches")
        << "01"
        << "2026-03-02" << QStringList{"无此人", "", "", "", ""} << "1=0"
        << "0.0000";
}

// @price equals a plain sum of the lines the boxes describe, every filled box applied.
void TestPharmacyDispensing::procedureTotal() {
    QFETCH(QString, pharmacy);
    QFETCH(QString, endDay);
    QFETCH(QStringList, boxes);
    QFETCH(QString, sameLines);
    QFETCH(QString, expected);
    test::ScreenFixture world;
    seed(world.db());
    // Mode::All is set, yet every non-empty box still narrows the amount.
    const Filter f{pharmacy,
                   QStringLiteral("2026-03-01"),
                   endDay,
                   Mode::All,
                   {boxes[0], boxes[1], boxes[2], boxes[3], boxes[4]}};
    const Money total = dispensing::dispensedTotal(world.db(), f);
    // Filters whole days by the first ten characters of fydate with between, which includes M3 at
    // 23:59:59 and leaves out M6 at midnight. Pharmacy and dates are bound, and sameLines is
    // appended as literal SQL.
    const auto plain = world.db().query(
        QStringLiteral("select isnull(sum(fyprice*fynum),0) from mz_ypout_x where depa=:a1 and "
                       "substr(fydate,1,10) between :a2 and :a3 and ") +
            sameLines,
        {{QStringLiteral(":a1"), pharmacy},
         {QStringLiteral(":a2"), f.startDay},
         {QStringLiteral(":a3"), endDay}});
    // Compared at four decimals, so 9.9999 is not rounded away before comparing.
    QCOMPARE(total.toString(4), plain->money(0, 0).toString(4));
    QCOMPARE(total.toString(4), expected);
}

// The list follows the chosen mode only; the amount takes what every box still holds.
void TestPharmacyDispensing::totalTakesEveryFilledBox() {
    test::ScreenFixture world;
    seed(world.db());
    Tfrmmz_xyf_ypout_query screen(world.db());
    screen.show();
    test::Driver d(&screen);
    d.setRange(kFirst, kLast);
    // Picking the department fills Editdepa with its name and leaves 01 in the box.
    pick(d, "editdepacode", QStringLiteral("01"));
    QCOMPARE(d.text("Editdepa"), QStringLiteral("内科"));
    // Switching to the clerk mode keeps Editdepa filled.
    d.click("rbman");
    d.type("editman", QStringLiteral("药师乙"));
    d.enter("editman");
    QCOMPARE(listed(screen), QStringList{"1000002"});  // 外科
    // 药师乙's only line is in 外科, so with 内科 still in Editdepa the amount is 0.00 while the list
    // shows that line.
    QVERIFY(test::reportTexts(screen.QuickRep1()).contains(QStringLiteral("总金额：0.00")));
}

// The number typed searches the pharmacy chosen on the window, in the period, as it is typed.
void TestPharmacyDispensing::liveSearchUsesTheChosenPharmacy() {
    test::ScreenFixture world;
    seed(world.db());
    Tfrmmz_xyf_ypout_query screen(world.db());
    screen.show();
    test::Driver d(&screen);
    d.setRange(kFirst, kLast);
    // The live search runs only while rbfycode is checked.
    d.click("rbfycode");
    world.prompts().clear();
    // Typed without Enter: each keystroke searches. 100000 is a prefix of 1000001 and 1000002 in
    // pharmacy 01, which gives 81.50.
    d.type("Editfycode", QStringLiteral("100000"));
    QVERIFY(world.prompts().records().isEmpty());
    QCOMPARE(listed(screen), (QStringList{"1000001", "1000001", "1000002"}));
    QVERIFY(test::reportTexts(screen.QuickRep1()).contains(QStringLiteral("总金额：81.50")));
    // Not while another mode is chosen.
    d.click("RadioButton1");
    // Setting the text while RadioButton1 is checked leaves the previous list in place.
    d.get<QLineEdit>("Editfycode")->setText(QStringLiteral("10001"));
    QCOMPARE(listed(screen), (QStringList{"1000001", "1000001", "1000002"}));
}

// kind is simple for a bare prompt and message for one with a title and a Question icon. title is
// checked only for message prompts.
void TestPharmacyDispensing::outpatientMessages_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("no pharmacy") << "empty pharmacy"
                                 << "simple"
                                 << "请选择所属药房!"
                                 << "";
    QTest::newRow("nothing found") << "nothing found"
                                   << "message"
                                   << "没有符合条件的数据！"
                                   << "系统操作提示：";
    QTest::newRow("empty clerk") << "enter empty clerk"
                                 << "message"
                                 << "数值为空，无法查询"
                                 << "系统操作提示";
    QTest::newRow("empty number") << "enter empty number"
                                  << "message"
                                  << "数值为空，无法查询"
                                  << "系统操作提示";
    QTest::newRow("number not numeric") << "type 12a"
                                        << "message"
                                        << "录入为非法数值！"
                                        << "系统错误提示：";
    QTest::newRow("number finds nothing") << "type 9"
                                          << "simple"
                                          << "没有符合条件的数据!"
                                          << "";
    QTest::newRow("department code not numeric") << "department 0a"
                                                 << "message"
                                                 << "录入为非法数值！"
                                                 << "系统错误提示：";
}

void TestPharmacyDispensing::outpatientMessages() {
    QFETCH(QString, action);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, title);
    test::ScreenFixture world;
    seed(world.db());
    Tfrmmz_xyf_ypout_query screen(world.db());
    screen.show();
    test::Driver d(&screen);
    d.setRange(kFirst, kLast);
    world.prompts().clear();
    if (action == u"empty pharmacy") {
        // Index 1 of ComboBox1 is the choice the query refuses with the pharmacy prompt.
        d.get<QComboBox>("ComboBox1")->setCurrentIndex(1);
        d.click("bitbtnquery");
    } else if (action == u"nothing found") {
        d.click("rbman");
        d.type("editman", QStringLiteral("无此人"));
        d.click("bitbtnquery");
        QCOMPARE(d.rows("DBGrid1"), -1);
    } else if (action == u"enter empty clerk") {
        d.click("rbman");
        d.enter("editman");
    } else if (action == u"enter empty number") {
        d.click("rbfycode");
        d.enter("Editfycode");
    } else if (action == u"type 12a") {
        d.click("rbfycode");
        d.type("Editfycode", QStringLiteral("12a"));
        // The non-numeric number is cleared from the box once the prompt has been raised.
        QCOMPARE(d.text("Editfycode"), QString());
    } else if (action == u"type 9") {
        d.click("rbfycode");
        d.type("Editfycode", QStringLiteral("9"));
        // A number that finds nothing raises the simple prompt and leaves the grid without a
        // result.
        QCOMPARE(d.rows("DBGrid1"), -1);
    } else {
        // After 0a and one more key the box is empty, and only one prompt has been raised.
        d.type("editdepacode", QStringLiteral("0a"));
        QTest::keyClick(d.get<QLineEdit>("editdepacode"), Qt::Key_1);
        QCOMPARE(d.text("editdepacode"), QString());
    }
    // Exactly one prompt per action, with the full-width or half-width punctuation of its text.
    QCOMPARE(world.prompts().texts(), QStringList{text});
    QCOMPARE(world.prompts().last().kind, kind);
    if (kind == u"message") {
        QCOMPARE(world.prompts().last().title, title);
        QCOMPARE(world.prompts().last().icon, PromptIcon::Question);
    }
}

// A start after the end is reported and refused; the window stays open and works on.
void TestPharmacyDispensing::reversedRangeIsRefusedAndTheWindowStays() {
    test::ScreenFixture world;
    seed(world.db());
    Tfrmmz_xyf_ypout_query screen(world.db());
    screen.show();
    test::Driver d(&screen);
    world.prompts().clear();
    // Moving the start past today's end raises the prompt from the picker change alone, with no
    // query.
    d.get<DatePicker>("DateTimePicker1")
        ->setValue(QDateTime(QDate::currentDate().addDays(1), QTime(0, 0)));
    QCOMPARE(world.prompts().texts(), QStringList{"起始时间不能大于终止时间!"});
    QCOMPARE(world.prompts().last().kind, QStringLiteral("simple"));
    QVERIFY(screen.isVisible());
    // The same day with a later time of day counts as reversed too; the query refuses it.
    {
        // Signals are blocked so the pickers' change check stays silent. The refusal below must
        // come from the query itself.
        const QSignalBlocker quiet(d.get<DatePicker>("DateTimePicker1"));
        d.get<DatePicker>("DateTimePicker1")->setValue(QDateTime(kLast, QTime(12, 0)));
        d.get<DatePicker>("DateTimePicker2")->setValue(QDateTime(kLast, QTime(11, 0)));
    }
    world.prompts().clear();
    d.click("RadioButton1");
    d.click("bitbtnquery");
    QCOMPARE(world.prompts().texts(), QStringList{"起始时间不能大于终止时间!"});
    QCOMPARE(d.rows("DBGrid1"), -1);
    d.click("SpeedButton1");  // nothing to print: no preview
    QCOMPARE(world.prompts().records().size(), 1);
    // With a valid period the same mode lists the six pharmacy-01 lines, so the refusal left the
    // window working.
    d.setRange(kFirst, kLast);
    d.click("bitbtnquery");
    QCOMPARE(d.rows("DBGrid1"), 6);
}

void TestPharmacyDispensing::outpatientPreview() {
    test::ScreenFixture world;
    seed(world.db());
    Tfrmmz_xyf_ypout_query screen(world.db());
    screen.show();
    test::Driver d(&screen);
    QCOMPARE(screen.statusPanelText(0), QStringLiteral("门诊发药历史数据查询"));
    QCOMPARE(screen.statusPanelText(1), QStringLiteral("操作员:张收"));
    QCOMPARE(d.text("ComboBox1"), QStringLiteral("门诊药房"));
    // Both pickers open on today.
    QCOMPARE(d.get<DatePicker>("DateTimePicker1")->date(), QDate::currentDate());
    QCOMPARE(d.get<DatePicker>("DateTimePicker2")->date(), QDate::currentDate());
    QVERIFY(d.get<ResultGrid>("dgrid")->isHidden());
    d.click("SpeedButton1");  // nothing queried yet: nothing happens
    QVERIFY(world.prompts().records().isEmpty());
    d.setRange(kFirst, kLast);
    d.click("RadioButton1");
    d.click("bitbtnquery");
    // The listed lines cannot be edited in the grid.
    QVERIFY(!(d.get<ResultGrid>("DBGrid1")->model()->flags(
                  d.get<ResultGrid>("DBGrid1")->model()->index(0, 0)) &
              Qt::ItemIsEditable));
    d.click("SpeedButton1");
    QCOMPARE(world.prompts().last().kind, QStringLiteral("preview"));
    const QStringList texts = test::reportTexts(screen.QuickRep1());
    QVERIFY(texts.contains(QStringLiteral("门诊药房发出药品清单")));
    // The period line puts the two dates and today's date into one string, with fixed spacing
    // before 制表日期.
    QVERIFY(texts.contains(
        QStringLiteral("统计时间段: 2026-03-01 至 2026-03-02           制表日期: ") + today()));
    QVERIFY(texts.contains(QStringLiteral("总金额：108.50")));
    QVERIFY(texts.contains(QStringLiteral("O'Neil")) == false);  // the clerk is not printed
    QVERIFY(texts.contains(QStringLiteral("10%葡萄糖")));
}

void TestPharmacyDispensing::inpatientSearch_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("total");
    const QStringList everyDay{"2000001", "2000002", "2000003", "2000004", "2000005"};
    // Without a mode, and with 查询全部数据, no date limit applies: every line with a code is listed,
    // for a total of 61, and the NULL-code line never is.
    QTest::newRow("no mode: every line with a patient") << "none"
                                                        << "" << everyDay << "61";
    QTest::newRow("查询全部数据 adds nothing") << "all"
                                               << "" << everyDay << "61";
    // Clerk mode ignores the period: Z1's first line, Z3 and Z4 give 25 + 12.5 + 12.5 = 50.
    QTest::newRow("clerk, every day")
        << "clerk"
        << "药师甲" << QStringList{"2000001", "2000004", "2000005"} << "50";
    QTest::newRow("clerk with a quote") << "clerk"
                                        << "O'Neil" << QStringList{"2000003"} << "5";
    // 内科 in the period is Z1's two lines, 25 + 6 = 31. Z3 at 03-03 00:00:00 falls outside.
    QTest::newRow("department, the period to midnight after its end")
        << "department"
        << "01" << QStringList{"2000001", "2000002"} << "31";
    // Doctor 102 is 李明: Z2's 5 is inside the period, and Z4 on 02-28 is not.
    QTest::newRow("doctor in the period") << "doctor"
                                          << "102" << QStringList{"2000003"} << "5";
    // Every code starts with 20000, and number mode ignores the period, so all five are listed.
    QTest::newRow("prescription, every day") << "prescription"
                                             << "20000" << everyDay << "61";
    QTest::newRow("drug name with a percent") << "drug"
                                              << "ptt" << QStringList{"2000002"} << "6";
}

// The ward's lines by mode; the clerk and number modes and no mode take every day.
void TestPharmacyDispensing::inpatientSearch() {
    QFETCH(QString, how);
    QFETCH(QString, value);
    QFETCH(QStringList, codes);
    QFETCH(QString, total);
    test::ScreenFixture world;
    seed(world.db());
    Tfrmxyf_ypout_query screen(world.db());
    screen.show();
    QCOMPARE(screen.windowTitle(), QStringLiteral("药房发药清单查询"));
    test::Driver d(&screen);
    // The inpatient window has its pharmacy fixed and the combo disabled.
    QCOMPARE(d.text("ComboBox1"), QStringLiteral("住院部药房"));
    QVERIFY(!d.get<QComboBox>("ComboBox1")->isEnabled());
    d.setRange(kFirst, kLast);
    world.prompts().clear();
    if (how == u"none") {
        d.click("bitbtnquery");
    } else if (how == u"all") {
        d.click("RadioButton1");
        d.click("bitbtnquery");
    } else if (how == u"clerk") {
        d.type("editman", value);
        d.enter("editman");
    } else if (how == u"department") {
        d.type("editdepacode", value);
        d.enter("editdepacode");
        QCOMPARE(d.text("Editdepa"), QStringLiteral("内科"));
    } else if (how == u"doctor") {
        d.type("Editdoctorcode", value);
        d.enter("Editdoctorcode");
        // Enter in the doctor code box checks rbdoctor as well.
        QVERIFY(d.get<QRadioButton>("rbdoctor")->isChecked());
    } else if (how == u"drug") {
        d.type("Editypcode", value);
        d.enter("Editypcode");
        QCOMPARE(d.text("Editypname"), QStringLiteral("10%葡萄糖"));
    } else {
        d.type("Editfycode", value);
        d.enter("Editfycode");
    }
    QVERIFY2(world.prompts().records().isEmpty(), qPrintable(world.prompts().texts().join('|')));
    QCOMPARE(listed(screen), codes);
    // Labeltotal shows the sum of the listed lines, for example 31 for 25 + 6.
    QCOMPARE(d.text("Labeltotal"), total);
}

void TestPharmacyDispensing::inpatientLookupsNotFound() {
    test::ScreenFixture world;
    seed(world.db());
    Tfrmxyf_ypout_query screen(world.db());
    screen.show();
    test::Driver d(&screen);
    world.prompts().clear();
    // A department code containing a quote must reach the look-up as data and simply find nothing.
    d.type("editdepacode", QStringLiteral("0'1"));
    d.enter("editdepacode");
    d.type("Editdoctorcode", QStringLiteral("99"));
    d.enter("Editdoctorcode");
    QVERIFY(d.get<QRadioButton>("rbdoctor")->isChecked());
    d.type("Editypcode", QStringLiteral("amx"));  // exact mnemonic only
    d.enter("Editypcode");
    // Three look-ups, three not-found prompts in order, and no query runs.
    QCOMPARE(world.prompts().texts(),
             (QStringList{"没有符合条件的科室！", "没有符合条件的数据！", "没有符合条件的西药品"}));
    QStringList titles;
    for (const auto& r : world.prompts().records()) {
        titles << r.title;
    }
    // The third title ends with a half-width colon, unlike the first two.
    QCOMPARE(titles, (QStringList{"系统操作提示：", "系统操作提示：", "系统操作提示:"}));
    QCOMPARE(d.rows("DBGrid1"), -1);  // nothing ran
}

// Previewed with its fixed title and the sum of the lines; nothing listed prints nothing.
void TestPharmacyDispensing::inpatientPrint() {
    test::ScreenFixture world;
    seed(world.db());
    Tfrmxyf_ypout_query screen(world.db());
    screen.show();
    test::Driver d(&screen);
    QCOMPARE(screen.statusPanelText(0), QStringLiteral("门诊发药历史数据查询"));
    QCOMPARE(screen.statusPanelText(1), QStringLiteral("操作员:张收"));
    QCOMPARE(d.get<DatePicker>("DateTimePicker1")->date(), QDate::currentDate());
    // Printing before any query raises no prompt.
    d.click("SpeedButton1");
    QVERIFY(world.prompts().records().isEmpty());
    // On 03-01 alone, 100葡萄糖 has no line, since Z2 is on 03-02, so Labeltotal goes to 0.
    d.setRange(kFirst, kFirst);
    d.type("Editypcode", QStringLiteral("pttz"));
    d.enter("Editypcode");
    QCOMPARE(world.prompts().texts(), QStringList{"没有符合条件的数据！"});
    QCOMPARE(d.text("Labeltotal"), QStringLiteral("0"));
    world.prompts().clear();
    // After an empty query, printing raises the simple no-data prompt with a half-width !.
    d.click("SpeedButton1");
    QCOMPARE(world.prompts().texts(), QStringList{"没有符合条件的数据!"});
    QCOMPARE(world.prompts().last().kind, QStringLiteral("simple"));
    world.prompts().clear();
    d.setRange(kFirst, kLast);
    d.type("editdepacode", QStringLiteral("01"));
    d.enter("editdepacode");
    d.click("SpeedButton1");
    QCOMPARE(world.prompts().last().kind, QStringLiteral("preview"));
    const QStringList texts = test::reportTexts(screen.QuickRep1());
    QVERIFY(texts.contains(QStringLiteral("门诊西药房发出药品清单")));
    QVERIFY(texts.contains(QStringLiteral("总金额:")));
    // 31.00 is the sum of Z1's two lines from the 01 query.
    QVERIFY(texts.contains(QStringLiteral("31.00")));
    // The inpatient list prints the clerk, unlike the outpatient one.
    QVERIFY(texts.contains(QStringLiteral("药师乙")));
    // The grid's 登记员 column shows the dispensing clerk.
    const QAbstractItemModel* model = d.get<ResultGrid>("DBGrid1")->model();
    QCOMPARE(model->headerData(8, Qt::Horizontal).toString(), QStringLiteral("登记员"));
    QCOMPARE(model->index(0, 8).data().toString(), QStringLiteral("药师甲"));
}

void TestPharmacyDispensing::databaseErrorIsShown_data() {
    QTest::addColumn<bool>("outpatient");
    QTest::addColumn<QString>("table");
    QTest::newRow("outpatient") << true << "mz_ypout_x";
    QTest::newRow("inpatient") << false << "zy_ypout_x";
}

// The server's text; the window stays and the next press tries again.
void TestPharmacyDispensing::databaseErrorIsShown() {
    // Both windows are used through QueryScreen, so one body serves both rows.
    QFETCH(bool, outpatient);
    QFETCH(QString, table);
    test::ScreenFixture world;
    seed(world.db());
    std::unique_ptr<QueryScreen> screen;
    if (outpatient) {
        screen = std::make_unique<Tfrmmz_xyf_ypout_query>(world.db());
    } else {
        screen = std::make_unique<Tfrmxyf_ypout_query>(world.db());
    }
    screen->show();
    test::Driver d(screen.get());
    // The mode is chosen before the table is dropped, so the failure comes from the query and not
    // from setting up the mode.
    d.click("RadioButton1");
    world.db().execute(QStringLiteral("drop table ") + table);
    world.prompts().clear();
    // Pressed twice: the first error must leave the window ready to try again.
    d.click("bitbtnquery");
    d.click("bitbtnquery");
    QCOMPARE(world.prompts().records().size(), 2);
    for (const auto& shown : world.prompts().records()) {
        QCOMPARE(shown.kind, QStringLiteral("error"));
        // The error text names the dropped table.
        QVERIFY2(shown.text.contains(table), qPrintable(shown.text));
    }
    QVERIFY(screen->isVisible());
    QCOMPARE(d.rows("DBGrid1"), -1);
}

void TestPharmacyDispensing::pageTexts_data() {
    QTest::addColumn<QString>("screen");
    QTest::newRow("outpatient") << "Tfrmmz_xyf_ypout_query";
    QTest::newRow("inpatient") << "Tfrmxyf_ypout_query";
}

void TestPharmacyDispensing::pageTexts() {
    QFETCH(QString, screen);
    test::ScreenFixture world;
    seed(world.db());
    // The printout is filled straight from the database with start and end, without opening a
    // window. findScreen relies on the registration in initTestCase.
    const Printout& p = findScreen(screen)->printouts.first();
    auto job = p.fill(world.db(), {{QStringLiteral("start"), QStringLiteral("2026-03-01")},
                                   {QStringLiteral("end"), QStringLiteral("2026-03-02")}});
    QVERIFY(!job->refused());
    // The date after 制表日期 is replaced with <day>, so the golden texts do not depend on the day the
    // test runs.
    const QStringList texts = test::maskVolatile(
        test::reportTexts(job->layout()),
        QRegularExpression(QStringLiteral("(?<=制表日期: )\\d{4}-\\d{2}-\\d{2}")),
        QStringLiteral("<day>"));
    ORBISTA_COMPARE_GOLDEN(screen + QStringLiteral("_QuickRep1"), texts);
}

QTEST_MAIN(TestPharmacyDispensing)
#include "tst_pharmacy_dispensing.moc"
