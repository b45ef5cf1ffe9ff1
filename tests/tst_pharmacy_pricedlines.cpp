// The priced-not-dispensed query (Tfrmzy_xyf_yphj_query1): each search mode through the
// window with its rows and printed total, typed quotes, "%", "_" and Chinese text, the
// pharmacy chosen on the window, the picker filling its boxes and running the search, the
// live prescription search, the messages, a reversed period, the read-only grid and the
// printed list against its golden page texts.
#include "common/resultgrid.h"
#include "common/session.h"
#include "db/database.h"
#include "pharmacy/pharmacyscreens.h"
#include "pharmacy/pricedlines.h"
#include "report/printrecord.h"
#include "report/reportoutput.h"
#include "screenkit/lookuppicker.h"
#include "screenkit/screenregistry.h"
#include "tests/golden.h"
#include "tests/screentest.h"
#include "tests/testsupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTest>

using namespace orbista;

namespace {

// This is the searched period: kFirst from its first second, kLast to its last second. Window sets
// the range to these two days.
const QDate kFirst(2026, 3, 1);
const QDate kLast(2026, 3, 2);

// Undispensed lines of pharmacy "01" on 2026-03-01..02 (to the period's first and last
// second) with a line on each side of it, a dispensed line, a line of pharmacy "03", and
// prices whose amounts round to the fen (3.295 × 3 prints 9.89). The outpatient number
// (code) names each line.
void seed(Database& db) {
    // L6 lies one second before the period and L5 at the first second after it, so only the
    // all-dates search lists them. L7 is dispensed (fy_flag 1) and L8 belongs to pharmacy 03, so
    // no search of pharmacy 01 returns them. In jzman, [夜]O'Neil, 10%张 and 100号 test that
    // brackets, quotes and percent signs are taken literally.
    test::insertRows(db, QStringLiteral("mz_xy_hj"), QStringLiteral(R"(
        code | depa | fy_flag | fydate              | fycode  | fybigtype | fyname          | fyprice | fynum | fydepa | fydoctor | jzman
        L1   | 01   | 0       | 2026-03-01 00:00:00 | 2603001 | 西药      | 阿莫西林胶囊    | 12.50   | 2     | 内科   | 王建国   | 张收
        L2   | 01   | 0       | 2026-03-01 23:59:59 | 2603002 | 西药      | 头孢克肟片      | 3.295   | 3     | 外科   | 李四     | [夜]O'Neil
        L3   | 01   | 0       | 2026-03-02 10:00:00 | 2603003 | 西药      | 10%葡萄糖注射液 | 2.005   | 1     | 外科   | 王五     | 10%张
        L4   | 01   | 0       | 2026-03-02 11:00:00 | 2603001 | 西药      | 维生素C片       | 1.00    | 5     | 内科   | 王建国   | 张收
        L5   | 01   | 0       | 2026-03-03 00:00:00 | 2603010 | 中成药    | 板蓝根颗粒      | 6.00    | 1     | 内科   | 王建国   | 张收
        L6   | 01   | 0       | 2026-02-28 23:59:59 | 2603011 | 西药      | 阿莫西林胶囊    | 12.50   | 1     | 内科   | 王建国   | 张收
        L7   | 01   | 1       | 2026-03-01 09:00:00 | 2603004 | 西药      | 阿莫西林胶囊    | 12.50   | 1     | 内科   | 王建国   | 张收
        L8   | 03   | 0       | 2026-03-01 09:00:00 | 2603005 | 西药      | 阿莫西林胶囊    | 12.50   | 1     | 儿科   | 王建国   | 张收
        L9   | 01   | 0       | 2026-03-02 12:00:00 | 2603006 | 西药      | 头孢克肟片      | 3.295   | 1     | 儿科   | 李四     | 100号
    )"));
    // Department and doctor tables back the code pickers, while the lines hold the department and
    // doctor by name. Typing 0 in editdepacode offers 01 and 02, and candidate 1 is 02 外科.
    test::insertRows(db, QStringLiteral("data_depa"),
                     QStringLiteral("code | name\n01 | 内科\n02 | 外科\n10 | 儿科"));
    test::insertRows(db, QStringLiteral("data_doctor"), QStringLiteral(R"(
        code | name   | depa
        101  | 王建国 | 内科
        102  | 王五   | 外科
        201  | 李四   | 外科
    )"));
    // Drugs carry yp_style 01 or 20. The picker offers them by pym, and a picked drug's pym, not
    // its code, goes into Editypcode.
    test::insertRows(db, QStringLiteral("data_yp_x"), QStringLiteral(R"(
        code | name         | pym  | gg    | bigtype | type   | yp_style
        Y001 | 阿莫西林胶囊 | AMXL | 0.25g | 抗生素  | 胶囊剂 | 01
        Y002 | 头孢克肟片   | TBKW | 0.1g  | 抗生素  | 片剂   | 01
        Z001 | 当归         | DG   | 1g    | 中草药  | 饮片   | 20
    )"));
}

// Returns the code column of the shown result, one entry per row. When the grid holds no result
// set the loop does not run and the list is empty.
QStringList shownLines(const QWidget& screen) {
    ResultSet* rows = test::control<ResultGrid>(&screen, "DBGrid2")->resultModel()->result();
    QStringList codes;
    for (int row = 0; rows && row < rows->recordCount(); ++row) {
        codes << rows->text(row, rows->columnIndex(u"code"));
    }
    return codes;
}

// The text printed after "总金额:".
QString printedTotal(const QStringList& texts) {
    // Returns the text that follows the 总金额: label. When the label is missing or comes last it
    // returns <no total>, so a missing total fails the comparison instead of reading past the
    // list.
    const qsizetype at = texts.indexOf(QStringLiteral("总金额:"));
    return at >= 0 && at + 1 < texts.size() ? texts[at + 1] : QStringLiteral("<no total>");
}

// Opens the screen and sets its range to kFirst..kLast. screen is declared before d, so it is
// constructed first and d receives a built widget.
struct Window {
    explicit Window(test::ScreenFixture& world) : screen(world.db()), d(&screen) {
        screen.show();
        d.setRange(kFirst, kLast);
    }
    Tfrmzy_xyf_yphj_query1 screen;
    test::Driver d;
};

}  // namespace

// Each test seeds a fresh ScreenFixture and drives Tfrmzy_xyf_yphj_query1 by control name. It
// checks the shown lines, the recorded prompts and the report texts.
class TestPharmacyPriced : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void opensAsDescribed();
    void search_data();
    void search();
    void emptyValueIsRefused_data();
    void emptyValueIsRefused();
    void liveSearch_data();
    void liveSearch();
    void pickFillsTheBoxesAndSearches_data();
    void pickFillsTheBoxesAndSearches();
    void drugPickerFollowsThePharmacy();
    void reversedPeriod();
    void gridIsReadOnly();
    void databaseErrorIsShown();
    void printsAtOnceWithWhatWasSearched();
    void pageTexts();

  private:
    // Temporary directory that holds the PDF of direct prints and their print records for the
    // whole run.
    QTemporaryDir printed_;
};

// Direct prints go to a PDF file, their records beside it.
void TestPharmacyPriced::initTestCase() {
    // Registration lets findScreen locate the printout in pageTexts.
    registerPharmacyScreens();
    qputenv(report::kPrintToPdfVariable,
            printed_.filePath(QStringLiteral("print.pdf")).toLocal8Bit());
    report::setPrintLogDirectory(printed_.path());
}

void TestPharmacyPriced::cleanupTestCase() {
    // Undoes initTestCase, so nothing later in the process prints into the temporary directory.
    qunsetenv(report::kPrintToPdfVariable);
    report::setPrintLogDirectory({});
}

void TestPharmacyPriced::opensAsDescribed() {
    test::ScreenFixture world;
    seed(world.db());
    Tfrmzy_xyf_yphj_query1 screen(world.db());
    screen.show();
    test::Driver d(&screen);
    QCOMPARE(screen.windowTitle(), QStringLiteral("批价未发药数据查询"));
    QCOMPARE(screen.statusPanelText(0), QStringLiteral("批价未发出药查询"));
    QCOMPARE(screen.statusPanelText(1), QStringLiteral("操作员:张收"));
    QCOMPARE(d.text("ComboBox1"), QStringLiteral("一门诊西药房"));
    // There are five pharmacies with the first selected, and both dates start at today. The
    // prescription box takes at most seven characters, the length of seeded numbers such as
    // 2603001.
    QCOMPARE(d.get<QComboBox>("ComboBox1")->count(), 5);
    QCOMPARE(d.get<DatePicker>("DateTimePicker1")->date(), QDate::currentDate());
    QCOMPARE(d.get<DatePicker>("DateTimePicker2")->date(), QDate::currentDate());
    QVERIFY(d.get<ResultGrid>("dgrid")->isVisible());
    QCOMPARE(d.get<QLineEdit>("Editfycode")->maxLength(), 7);
    // Coming back to the window starts again from the first pharmacy and today.
    d.choose("ComboBox1", QStringLiteral("三门诊药房"));
    d.setRange(kFirst, kLast);
    screen.FormActivate();
    QCOMPARE(d.text("ComboBox1"), QStringLiteral("一门诊西药房"));
    QCOMPARE(d.get<DatePicker>("DateTimePicker1")->date(), QDate::currentDate());
    // Reactivation resets the window silently, with no prompt recorded.
    QVERIFY(world.prompts().records().isEmpty());
}

void TestPharmacyPriced::search_data() {
    QTest::addColumn<QString>("pharmacy");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("box");  // empty: nothing typed
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("total");  // printed; empty when nothing is found
    // A total is the sum of each line's amount rounded to the fen. L1's 12.50×2 = 25.00 plus L4's
    // 1.00×5 = 5.00 gives 30.00. L2's 3.295×3 = 9.885 prints 9.89, and L3's 2.005 prints 2.01.
    const QString west = QStringLiteral("一门诊西药房");
    QTest::newRow("clerk prefix in Chinese") << west << "rbman"
                                             << "editman"
                                             << "张" << QStringList{"L1", "L4"} << "30.00";
    QTest::newRow("clerk with a bracket and a quote") << west << "rbman"
                                                      << "editman"
                                                      << "[夜]O'" << QStringList{"L2"} << "9.89";
    // 10% matches jzman 10%张 but not 100号. 张_ matches nothing, although 张收 would match a
    // one-character wildcard.
    QTest::newRow("percent matches only itself") << west << "rbman"
                                                 << "editman"
                                                 << "10%" << QStringList{"L3"} << "2.01";
    QTest::newRow("underscore matches only itself") << west << "rbman"
                                                    << "editman"
                                                    << "张_" << QStringList{} << "";
    // 王 matches the doctors of L1, L4 and L3: 25.00 + 5.00 + 2.01 = 32.01.
    QTest::newRow("doctor prefix") << west << "rbdoctor"
                                   << "Editdoctor"
                                   << "王" << QStringList{"L1", "L4", "L3"} << "32.01";
    // With no doctor typed, every line in the period is listed in prescription-number order. The
    // total is 30.00 + 9.89 + 2.01 plus L9's 3.295 printed as 3.30, which gives 45.20.
    QTest::newRow("no doctor: the whole period")
        << west << "rbdoctor"
        << ""
        << "" << QStringList{"L1", "L4", "L2", "L3", "L9"} << "45.20";
    QTest::newRow("prescription number") << west << "rbfycode"
                                         << "Editfycode"
                                         << "2603001" << QStringList{"L1", "L4"} << "30.00";
    // RadioButton1 ignores the dates and adds L5's 6.00 and L6's 12.50 for 63.70. It still leaves
    // out the dispensed L7 and pharmacy 03's L8.
    QTest::newRow("all: every date")
        << west << "RadioButton1"
        << ""
        << "" << QStringList{"L1", "L4", "L2", "L3", "L9", "L5", "L6"} << "63.70";
    // 二门诊西药房 selects depa 03, so only L8 appears. 一门诊中药房 has no lines at all.
    QTest::newRow("the pharmacy chosen") << QStringLiteral("二门诊西药房") << "RadioButton1"
                                         << ""
                                         << "" << QStringList{"L8"} << "12.50";
    QTest::newRow("a pharmacy with none") << QStringLiteral("一门诊中药房") << "RadioButton1"
                                          << ""
                                          << "" << QStringList{} << "";
}

// Undispensed lines of the chosen pharmacy by prescription number; the printed total is the
// sum of the printed amounts.
void TestPharmacyPriced::search() {
    QFETCH(QString, pharmacy);
    QFETCH(QString, mode);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QStringList, lines);
    QFETCH(QString, total);
    test::ScreenFixture world;
    seed(world.db());
    Window w(world);
    // The pharmacy is chosen before the mode, and a box is typed only for modes that take a value.
    w.d.choose("ComboBox1", pharmacy);
    w.d.click(qPrintable(mode));
    if (!box.isEmpty()) {
        w.d.type(qPrintable(box), typed);
    }
    world.prompts().clear();
    w.d.click("bitbtnquery");
    QCOMPARE(shownLines(w.screen), lines);
    if (lines.isEmpty()) {
        // The no-data message ends with a full-width exclamation mark, under a title ending in a
        // colon, with a question icon. The text must match exactly.
        QCOMPARE(world.prompts().texts(), QStringList{"没有符合条件的数据！"});
        QCOMPARE(world.prompts().last().title, QStringLiteral("系统操作提示："));
        QCOMPARE(world.prompts().last().icon, PromptIcon::Question);
    } else {
        QVERIFY(world.prompts().records().isEmpty());
    }
    world.prompts().clear();
    // SpeedButton1 prints straight away with no prompt, and with no lines it prints nothing. So
    // the total is read from the report only when lines were found.
    w.d.click("SpeedButton1");
    QVERIFY(world.prompts().records().isEmpty());  // printed at once; nothing to print: nothing
    if (!lines.isEmpty()) {
        QCOMPARE(printedTotal(test::reportTexts(w.screen.QuickRep1())), total);
    }
}

void TestPharmacyPriced::emptyValueIsRefused_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("clerk, query button") << "rbman"
                                         << "editman" << false;
    QTest::newRow("clerk, Enter") << "rbman"
                                  << "editman" << true;
    QTest::newRow("prescription, query button") << "rbfycode"
                                                << "Editfycode" << false;
    QTest::newRow("prescription, Enter") << "rbfycode"
                                         << "Editfycode" << true;
}

// An empty clerk or prescription box searches nothing; the focus is on the box.
void TestPharmacyPriced::emptyValueIsRefused() {
    QFETCH(QString, mode);
    QFETCH(QString, box);
    QFETCH(bool, byEnter);
    test::ScreenFixture world;
    seed(world.db());
    Window w(world);
    w.d.click(qPrintable(mode));
    world.prompts().clear();
    // Enter in the box and the query button lead to the same refusal.
    if (byEnter) {
        w.d.enter(qPrintable(box));
    } else {
        w.d.click("bitbtnquery");
    }
    QCOMPARE(world.prompts().texts(), QStringList{"数值为空，无法查询"});
    QCOMPARE(world.prompts().last().title, QStringLiteral("系统操作提示"));
    QCOMPARE(world.prompts().last().icon, PromptIcon::Question);
    // No search ran, so d.rows stays at -1.
    QCOMPARE(w.d.rows("DBGrid2"), -1);
    // Focus is checked only in prescription mode.
    if (mode == u"rbfycode") {
        QCOMPARE(w.screen.focusWidget(), w.d.get<QLineEdit>("Editfycode"));
    }
}

void TestPharmacyPriced::liveSearch_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("left");  // what the box holds afterwards
    // Prefix 26030 matches every prescription number in the period. 2603010 is L5, outside the
    // period, which gives the no-data message with a half-width exclamation mark. 2603'1 is not a
    // number, and the box ends up empty.
    QTest::newRow("prefix") << "26030" << QStringList{"L1", "L4", "L2", "L3", "L9"} << QStringList{}
                            << "26030";
    QTest::newRow("one prescription")
        << "2603002" << QStringList{"L2"} << QStringList{} << "2603002";
    QTest::newRow("outside the period")
        << "2603010" << QStringList{} << QStringList{"没有符合条件的数据!"} << "2603010";
    QTest::newRow("not a number") << "2603'1" << QStringList{} << QStringList{"录入为非法数值！"}
                                  << "";
}

// Each change of the prescription box searches the chosen pharmacy's period.
void TestPharmacyPriced::liveSearch() {
    QFETCH(QString, typed);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, messages);
    QFETCH(QString, left);
    test::ScreenFixture world;
    seed(world.db());
    Window w(world);
    w.d.click("rbfycode");
    world.prompts().clear();
    // Typing alone runs the search; no button is pressed.
    w.d.type("Editfycode", typed);
    QCOMPARE(shownLines(w.screen), lines);
    QCOMPARE(world.prompts().texts(), messages);
    QCOMPARE(w.d.text("Editfycode"), left);
    // A rejected value is reported under the error title.
    if (typed.contains(u'\'')) {
        QCOMPARE(world.prompts().last().title, QStringLiteral("系统错误提示："));
    }
    // Entering the box again empties it without a search or a message.
    world.prompts().clear();
    w.d.click("rbman");
    w.d.click("rbfycode");
    QCOMPARE(w.d.text("Editfycode"), QString());
    QVERIFY(world.prompts().records().isEmpty());
}

void TestPharmacyPriced::pickFillsTheBoxesAndSearches_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("candidate");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QString>("nameBox");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("lines");
    // Typing 0 offers departments 01 and 02, and candidate 1, 02 外科, matches L2 and L3. Typing 10
    // offers doctors 101 and 102, and candidate 1, 102 王五, matches L3.
    QTest::newRow("department") << "editdepacode"
                                << "0" << 1 << false << "Editdepa"
                                << "02"
                                << "外科" << QStringList{"L2", "L3"};
    QTest::newRow("doctor") << "Editdoctorcode"
                            << "10" << 1 << false << "Editdoctor"
                            << "102"
                            << "王五" << QStringList{"L3"};
    // An empty drug code offers AMXL and TBKW, and candidate 1 puts TBKW and 头孢克肟片 in the boxes,
    // matching L2 and L9. AM leaves AMXL, which only L1 matches within the period.
    QTest::newRow("drug") << "Editypcode"
                          << "" << 1 << false << "Editypname"
                          << "TBKW"
                          << "头孢克肟片" << QStringList{"L2", "L9"};
    QTest::newRow("drug by double-click") << "Editypcode"
                                          << "AM" << 0 << true << "Editypname"
                                          << "AMXL"
                                          << "阿莫西林胶囊" << QStringList{"L1"};
}

// The operator types a code, moves into the picker and picks: both boxes are filled, the
// picker is hidden and the search runs in the box's mode.
void TestPharmacyPriced::pickFillsTheBoxesAndSearches() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(int, candidate);
    QFETCH(bool, doubleClick);
    QFETCH(QString, nameBox);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QStringList, lines);
    test::ScreenFixture world;
    seed(world.db());
    Window w(world);
    auto* dgrid = w.d.get<ResultGrid>("dgrid");
    // Typing into a code box shows the dgrid picker.
    w.d.type(qPrintable(box), typed);
    QVERIFY(dgrid->isVisible());
    // Focus moves into the picker before a row is picked, as it would for the operator.
    dgrid->setFocus();
    dgrid->selectRow(candidate);
    if (doubleClick) {
        const QRect cell = dgrid->visualRect(dgrid->model()->index(candidate, 0));
        // The single click first puts the pointer on the cell, and the double-click then picks it.
        QTest::mouseClick(dgrid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(dgrid->viewport(), Qt::LeftButton, {}, cell.center());
    } else {
        // Return picks the selected row.
        QTest::keyClick(dgrid, Qt::Key_Return);
    }
    QCOMPARE(w.d.text(qPrintable(box)), code);
    QCOMPARE(w.d.text(qPrintable(nameBox)), name);
    QVERIFY(dgrid->isHidden());
    QCOMPARE(shownLines(w.screen), lines);
    QVERIFY(world.prompts().records().isEmpty());
}

// The western pharmacies' picker leaves out herbal pieces, the Chinese ones western drugs.
void TestPharmacyPriced::drugPickerFollowsThePharmacy() {
    test::ScreenFixture world;
    seed(world.db());
    Window w(world);
    // Lists the pym of the candidates offered for an empty drug code under the current pharmacy.
    // The list is empty when the picker holds no result.
    const auto offered = [&] {
        w.d.click("rbman");
        w.d.type("Editypcode", {});
        ResultSet* rows = w.d.get<ResultGrid>("dgrid")->resultModel()->result();
        return rows ? rows->columnTexts(rows->columnIndex(u"pym")) : QStringList();
    };
    // The western pharmacy offers the yp_style 01 drugs and the Chinese one offers DG (yp_style
    // 20) alone. 三门诊药房 offers all three, in pym order.
    QCOMPARE(offered(), (QStringList{"AMXL", "TBKW"}));
    w.d.choose("ComboBox1", QStringLiteral("一门诊中药房"));
    QCOMPARE(offered(), QStringList{"DG"});
    w.d.choose("ComboBox1", QStringLiteral("三门诊药房"));
    QCOMPARE(offered(), (QStringList{"AMXL", "DG", "TBKW"}));
}

// Setting the start after the end warns and the window stays open (coming back to it starts
// again from today); a reversed period is never searched or printed.
void TestPharmacyPriced::reversedPeriod() {
    test::ScreenFixture world;
    seed(world.db());
    Window w(world);
    w.d.click("RadioButton1");
    w.d.click("bitbtnquery");
    // A first all-dates search leaves seven lines on show.
    QCOMPARE(shownLines(w.screen).size(), 7);
    world.prompts().clear();
    auto* start = w.d.get<DatePicker>("DateTimePicker1");
    // Moving the start past the end warns at once through a simple message.
    start->setValue(QDateTime(kLast.addDays(1), QTime(0, 0)));
    QCOMPARE(world.prompts().texts(), QStringList{"起始时间不能大于终止时间!"});
    QCOMPARE(world.prompts().last().kind, QStringLiteral("simple"));
    QVERIFY(w.screen.isVisible());
    // The warning leaves the day the clerk chose, for the clerk to mend.
    QCOMPARE(start->date(), kLast.addDays(1));

    // Reverses the period without the warning, because the blocker silences the start picker while
    // it is set. Prompts are cleared last, so only the warning from the next press is counted.
    const auto reverse = [&] {
        const QSignalBlocker quiet(start);
        start->setValue(QDateTime(kLast.addDays(1), QTime(0, 0)));
        w.d.setRange(kLast.addDays(1), kLast);
        world.prompts().clear();
    };
    int printed = 0;
    // Counts the prints that actually happen, which must stay at 0 while the period is reversed.
    w.screen.QuickRep1().onAfterPrint([&printed] { ++printed; });
    reverse();
    w.d.click("SpeedButton1");
    QCOMPARE(world.prompts().texts(), QStringList{"起始时间不能大于终止时间!"});
    QCOMPARE(printed, 0);
    // The refusal is also checked for a dated search in doctor mode.
    w.d.click("rbdoctor");
    reverse();
    w.d.click("bitbtnquery");
    QCOMPARE(world.prompts().texts(), QStringList{"起始时间不能大于终止时间!"});
    QCOMPARE(shownLines(w.screen).size(), 7);  // the earlier lines stay
}

// No cell of the result can be edited.
void TestPharmacyPriced::gridIsReadOnly() {
    test::ScreenFixture world;
    seed(world.db());
    Window w(world);
    w.d.click("RadioButton1");
    w.d.click("bitbtnquery");
    auto* grid = w.d.get<ResultGrid>("DBGrid2");
    // Cell (0,0) holds the first line's drug name. The model gives no editable flag and refuses
    // setData, and F2 followed by typing leaves the text as it was.
    const QModelIndex cell = grid->model()->index(0, 0);
    QVERIFY(!(grid->model()->flags(cell) & Qt::ItemIsEditable));
    QVERIFY(!grid->model()->setData(cell, QStringLiteral("改"), Qt::EditRole));
    grid->setCurrentIndex(cell);
    QTest::keyClick(grid, Qt::Key_F2);
    QTest::keyClicks(grid, QStringLiteral("x"));
    QCOMPARE(cell.data().toString(), QStringLiteral("阿莫西林胶囊"));
}

// The server's text, and nothing else; the window stays and the next press tries again.
void TestPharmacyPriced::databaseErrorIsShown() {
    test::ScreenFixture world;
    seed(world.db());
    Window w(world);
    w.d.click("RadioButton1");
    // Dropping the table makes every query fail at the server.
    world.db().execute(QStringLiteral("drop table mz_xy_hj"));
    world.prompts().clear();
    // Two presses give two error records, each naming the dropped table, which shows the window
    // keeps working after an error.
    w.d.click("bitbtnquery");
    w.d.click("bitbtnquery");
    QCOMPARE(world.prompts().records().size(), 2);
    for (const auto& shown : world.prompts().records()) {
        QCOMPARE(shown.kind, QStringLiteral("error"));
        QVERIFY2(shown.text.contains(QStringLiteral("mz_xy_hj")), qPrintable(shown.text));
    }
    QVERIFY(w.screen.isVisible());
    // The failed queries leave the grid with no result.
    QCOMPARE(w.d.rows("DBGrid2"), -1);
}

// The title names the configured hospital and the pharmacy of the shown lines, the period line the
// period they were searched for, whatever the window shows by then.
void TestPharmacyPriced::printsAtOnceWithWhatWasSearched() {
    // The fixture gets a hospital name, and the printed title must carry it.
    test::ScreenFixture world(QStringLiteral("云岭市第二人民医院"));
    seed(world.db());
    Window w(world);
    w.d.choose("ComboBox1", QStringLiteral("二门诊西药房"));
    w.d.click("RadioButton1");
    w.d.click("bitbtnquery");
    // The pharmacy and range change after the search, yet the print must still show the searched
    // pharmacy and period.
    w.d.choose("ComboBox1", QStringLiteral("一门诊西药房"));
    w.d.setRange(kLast, kLast);
    int printed = 0;
    w.screen.QuickRep1().onAfterPrint([&printed] { ++printed; });
    world.prompts().clear();
    w.d.click("SpeedButton1");
    // The report prints once, with no prompt.
    QCOMPARE(printed, 1);
    QVERIFY(world.prompts().records().isEmpty());
    const QStringList texts = test::reportTexts(w.screen.QuickRep1());
    QVERIFY(texts.contains(QStringLiteral("云岭市第二人民医院二门诊西药房发出药品清单")));
    QVERIFY(texts.contains(QStringLiteral("统计时间段: 2026-03-01 00:00:00 至 2026-03-02 "
                                          "23:59:59           制表日期: ") +
                           QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
}

void TestPharmacyPriced::pageTexts() {
    test::ScreenFixture world;
    seed(world.db());
    const Printout& p = findScreen(QStringLiteral("Tfrmzy_xyf_yphj_query1"))->printouts.first();
    // The printout is filled from start and end parameters straight from the database, with no
    // window.
    auto job = p.fill(world.db(), {{QStringLiteral("start"), QStringLiteral("2026-03-01")},
                                   {QStringLiteral("end"), QStringLiteral("2026-03-02")}});
    // The job must not be refused.
    QVERIFY(!job->refused());
    // The date after 制表日期 is today's, so it is masked as <day> to keep the golden text stable.
    const QStringList texts = test::maskVolatile(
        test::reportTexts(job->layout()),
        QRegularExpression(QStringLiteral("(?<=制表日期: )\\d{4}-\\d{2}-\\d{2}")),
        QStringLiteral("<day>"));
    ORBISTA_COMPARE_GOLDEN(QStringLiteral("Tfrmzy_xyf_yphj_query1_QuickRep1"), texts);
}

QTEST_MAIN(TestPharmacyPriced)
#include "tst_pharmacy_pricedlines.moc"
