// The pharmacy sales queries (Tfrm_yfxs_query, Tfrm_zyfy_total): mzfy_query and zy_fy_query
// against an independent sum over the same lines, the window's two groupings and message, and
// the printed statements against their golden page texts.
#include "db/database.h"
#include "pharmacy/pharmacysales.h"
#include "pharmacy/pharmacysales_reports.h"
#include "pharmacy/pharmacyscreens.h"
#include "screenkit/screenregistry.h"
#include "tests/golden.h"
#include "tests/screentest.h"
#include "tests/testsupport.h"

#include <QTest>

using namespace orbista;
using namespace orbista::pharmacysales;

namespace {

// Scans variants() for the entry whose className matches, and qFatal ends the run when there is
// none.
const Variant& variantOf(const char* className) {
    for (const Variant& v : variants()) {
        if (v.className == QLatin1String(className)) {
            return v;
        }
    }
    qFatal("no variant %s", className);
}

// Outpatient charges around 2026-03-01..02: a refunded line (tk_flag "2"), a line that is
// not a drug or material (style "02") and lines of the days before and after stay out; the
// paediatric line is worth nothing; a department name with a quote and a percent sign.
void insertOutpatientSales(Database& db) {
    // By department: 内科 gets 12.50, 30.00 and 8.25, and M5 (tk_flag "2"), M6 (03-03) and M8 (style
    // "02") are left out. 外科 keeps M3, whose tk_flag is "1" (only "2" is excluded), and drops M7
    // (02-28). The two identical M4 lines both count: 0.333 + 0.333 = 0.666, shown as 0.67.
    // Rounding each line first would give 0.66.
    test::insertRows(db, QStringLiteral("mz_cost"), QStringLiteral(R"(
        code | fydate              | fycode | fyname | fyprice | fydepa   | fydoctor | depa | cfno | tk_flag | yp_style
        M1   | 2026-03-01 00:00:00 | D1     | 西药   | 12.50   | 内科     | 王建国   | 01   | C1   | 0       | 01
        M1   | 2026-03-01 09:00:00 | D2     | 草药   | 30.00   | 内科     | 王建国   | 01   | C1   | 0       | 20
        M2   | 2026-03-02 23:59:59 | D3     | 成药   | 8.25    | 内科     | 李四     | 01   | C2   | 0       | 21
        M3   | 2026-03-02 10:00:00 | D4     | 纱布   | 5.00    | 外科     | 李四     | 01   | C3   | 1       | 30
        M4   | 2026-03-01 11:00:00 | D5     | 棉签   | 2.10    | 外科     | 赵六     | 01   | C4   | 0       | 31
        M4   | 2026-03-01 11:00:00 | D6     | 西药   | 0.333   | 急诊'10% | 赵六     | 01   | C4   | 0       | 01
        M4   | 2026-03-01 11:00:00 | D6     | 西药   | 0.333   | 急诊'10% | 赵六     | 01   | C4   | 0       | 01
        M5   | 2026-03-01 12:00:00 | D1     | 西药   | 100.00  | 内科     | 王建国   | 01   | C5   | 2       | 01
        M6   | 2026-03-03 00:00:00 | D1     | 西药   | 50.00   | 内科     | 王建国   | 01   | C6   | 0       | 01
        M7   | 2026-02-28 23:59:59 | D1     | 西药   | 40.00   | 外科     | 李四     | 01   | C7   | 0       | 01
        M8   | 2026-03-01 10:00:00 | J1     | 检查   | 60.00   | 内科     | 王建国   | 01   | C8   | 0       | 02
        M9   | 2026-03-02 10:00:00 | D1     | 西药   | 0       | 儿科     | 潘晓红   | 01   | C9   | 0       | 01
    )"));
}

// Inpatient charges of the same days: quantity × price, the line without a quantity worth
// nothing, the line without a goods style and the day after left out.
void insertInpatientSales(Database& db) {
    // 内科: 3 × 12.3456 = 37.0368, shown as 37.04, and 2 × 7.5 = 15.00. 外科: the gauze with no
    // quantity adds 0 to fee4 despite its price of 9, and 4 × 1.25 = 5.00. The bed line with no
    // style and the 03-03 line are left out.
    test::insertRows(db, QStringLiteral("zy_cost"), QStringLiteral(R"(
        code | fydate              | fycode | fybigtype | fyname | fynum | fyprice | fydepa | fydoctor | recman | yp_style
        1001 | 2026-03-01 08:00:00 | D1     | 西药费    | 西药   | 3     | 12.3456 | 内科   | 王建国   | 孙丽萍 | 01
        1001 | 2026-03-02 08:00:00 | D2     | 中草药费  | 草药   | 2     | 7.5     | 内科   | 王建国   | 孙丽萍 | 20
        1002 | 2026-03-02 09:00:00 | D4     | 材料费    | 纱布   | NULL  | 9       | 外科   | 李四     | 马晓红 | 30
        1002 | 2026-03-01 09:00:00 | D5     | 材料费    | 棉签   | 4     | 1.25    | 外科   | 李四     | 马晓红 | 31
        1002 | 2026-03-01 09:00:00 | F1     | 床位费    | 床位   | 1     | 100     | 外科   | 李四     | 马晓红 | NULL
        1003 | 2026-03-03 00:00:00 | D3     | 中成药费  | 成药   | 1     | 20      | 内科   | 王建国   | 孙丽萍 | 21
    )"));
}

void seed(Database& db) {
    insertOutpatientSales(db);
    insertInpatientSales(db);
}

// The grouping name is read from "fydepa" in both groupings, so the lines by doctor hold doctor
// names in that column. fee1 to fee5 follow in order.
QStringList linesOf(ResultSet& rows) {
    QStringList lines;
    for (rows.first(); !rows.eof(); rows.next()) {
        QString line = rows.text(u"fydepa");
        for (int i = 1; i <= 5; ++i) {
            line += u' ' + rows.money(QStringLiteral("fee%1").arg(i)).toString(2);
        }
        lines << line;
    }
    return lines;
}

}  // namespace

class TestPharmacySales : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() { registerPharmacyScreens(); }
    void figures_data();
    void figures();
    void proceduresEqualIndependentSums_data();
    void proceduresEqualIndependentSums();
    void departmentThenDoctorThroughTheWindow();
    void nothingFoundIsSaid_data();
    void nothingFoundIsSaid();
    void windowDefaults();
    void pageTexts_data();
    void pageTexts();
};

// grouping 1 is by department and 2 is by doctor. 儿科 and 潘晓红 still get a line of zeros, from the
// charge worth 0.
void TestPharmacySales::figures_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("grouping");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("outpatient by department")
        << "Tfrm_yfxs_query" << 1
        << QStringList{"儿科 0.00 0.00 0.00 0.00 0.00", "内科 12.50 30.00 8.25 0.00 0.00",
                       "外科 0.00 0.00 0.00 5.00 2.10", "急诊'10% 0.67 0.00 0.00 0.00 0.00"};
    QTest::newRow("outpatient by doctor")
        << "Tfrm_yfxs_query" << 2
        << QStringList{"李四 0.00 0.00 8.25 5.00 0.00", "潘晓红 0.00 0.00 0.00 0.00 0.00",
                       "王建国 12.50 30.00 0.00 0.00 0.00", "赵六 0.67 0.00 0.00 0.00 2.10"};
    QTest::newRow("inpatient by department")
        << "Tfrm_zyfy_total" << 1
        << QStringList{"内科 37.04 15.00 0.00 0.00 0.00", "外科 0.00 0.00 0.00 0.00 5.00"};
}

// 2026-03-01..02, whole days; each class rounded to the fen once summed.
void TestPharmacySales::figures() {
    QFETCH(QString, screen);
    QFETCH(int, grouping);
    QFETCH(QStringList, lines);
    test::ScreenFixture world;
    seed(world.db());
    auto rows = sales(world.db(), variantOf(screen.toLatin1().constData()), "2026-03-01",
                      "2026-03-02", grouping == 2 ? Grouping::Doctor : Grouping::Department);
    QStringList actual = linesOf(*rows);
    // Both lists are sorted first, so only the contents are compared, not the row order.
    actual.sort();
    lines.sort();
    QCOMPARE(actual, lines);
}

void TestPharmacySales::proceduresEqualIndependentSums_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("grouping");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    // Each screen and grouping is checked over both days and over the second day alone. That keeps
    // M2 at 23:59:59 and drops everything from the first day.
    for (const char* screen : {"Tfrm_yfxs_query", "Tfrm_zyfy_total"}) {
        for (const int grouping : {1, 2}) {
            QTest::addRow("%s %d two days", screen, grouping) << screen << grouping << "2026-03-01"
                                                              << "2026-03-02";
            QTest::addRow("%s %d one day", screen, grouping) << screen << grouping << "2026-03-02"
                                                             << "2026-03-02";
        }
    }
}

// Each class of each line is the sum, over the same charges, of what the class's goods style
// was charged, worked out here without the procedure.
void TestPharmacySales::proceduresEqualIndependentSums() {
    QFETCH(QString, screen);
    QFETCH(int, grouping);
    QFETCH(QString, start);
    QFETCH(QString, end);
    test::ScreenFixture world;
    seed(world.db());
    const bool outpatient = screen == u"Tfrm_yfxs_query";
    auto rows = sales(world.db(), variantOf(screen.toLatin1().constData()), start, end,
                      grouping == 2 ? Grouping::Doctor : Grouping::Department);
    // who is the charge column the row's name stands for. Outpatient lines count fyprice alone,
    // while inpatient lines count fyprice*fynum.
    const QString who = grouping == 2 ? QStringLiteral("fydoctor") : QStringLiteral("fydepa");
    const QString amount = outpatient ? QStringLiteral("fyprice") : QStringLiteral("fyprice*fynum");
    // The table text ends in "and" or "where", so the condition appended after it stays valid SQL.
    // The outpatient side drops refunds just as the procedure does.
    const QString table = outpatient ? QStringLiteral("mz_cost where tk_flag<>'2' and")
                                     : QStringLiteral("zy_cost where");
    // The five styles in order belong to fee1 to fee5.
    const char* styles[] = {"01", "20", "21", "30", "31"};
    // Without this check an empty result would pass the loop without comparing anything.
    QVERIFY(rows->recordCount() > 0);
    for (rows->first(); !rows->eof(); rows->next()) {
        for (int i = 0; i < 5; ++i) {
            // coalesce turns a sum with no lines, or only NULL amounts, into 0. An example is 外科's
            // fee4, whose only line has no quantity.
            auto sum = world.db().query(
                QStringLiteral("select coalesce(sum(%1),0) from %2 %3=:who and yp_style=:style "
                               "and substr(fydate,1,10) between :start and :end")
                    .arg(amount, table, who),
                {{QStringLiteral(":who"), rows->text(u"fydepa")},
                 {QStringLiteral(":style"), QString::fromLatin1(styles[i])},
                 {QStringLiteral(":start"), start},
                 {QStringLiteral(":end"), end}});
            // The direct sum is rounded to two places first, so the procedure's class figure must
            // be rounded to the fen as well.
            QCOMPARE(rows->money(QStringLiteral("fee%1").arg(i + 1)).toString(4),
                     sum->money(0, 0).rounded(2).toString(4));
        }
    }
}

// The second press runs the procedure again by doctor: the first heading reads "医生" and the
// lines hold the doctors; the totals are the report's own sums.
void TestPharmacySales::departmentThenDoctorThroughTheWindow() {
    test::ScreenFixture world;
    seed(world.db());
    PharmacySalesScreen screen(world.db(), variantOf("Tfrm_yfxs_query"));
    screen.show();
    QCOMPARE(screen.windowTitle(), QStringLiteral("门诊药房销售信息查询"));
    test::Driver d(&screen);
    d.setRange(QDate(2026, 3, 1), QDate(2026, 3, 2));
    world.prompts().clear();
    // BitBtn1 previews by department and BitBtn2 by doctor. Each press adds one preview record,
    // which is why the count reaches 2 without clearing.
    d.click("BitBtn1");
    QCOMPARE(world.prompts().records().size(), 1);
    QCOMPARE(world.prompts().last().kind, QStringLiteral("preview"));
    QStringList texts = test::reportTexts(screen.QuickRep1());
    QVERIFY(texts.contains(QStringLiteral("门 诊 药 房 销 售 查 询")));
    QVERIFY(texts.contains(QStringLiteral("统计时间:2026-03-01---2026-03-02")));
    QVERIFY(texts.contains(QStringLiteral("部门")));
    // 12.50 + 30.00 + 8.25 = 50.75. The grand total 58.52 = 50.75 + 0.67 + 5.00 + 2.10.
    QVERIFY(texts.contains(QStringLiteral("50.75")));  // 内科
    QVERIFY(texts.contains(QStringLiteral("58.52")));  // every class of every line
    d.click("BitBtn2");
    QCOMPARE(world.prompts().records().size(), 2);
    texts = test::reportTexts(screen.QuickRep1());
    QVERIFY(texts.contains(QStringLiteral("医生")));
    QVERIFY(!texts.contains(QStringLiteral("部门")));
    QVERIFY(texts.contains(QStringLiteral("潘晓红")));
    // 赵六's 2.77 = 0.67 + 2.10. The grand total is unchanged by the regrouping.
    QVERIFY(texts.contains(QStringLiteral("2.77")));  // 赵六
    QVERIFY(texts.contains(QStringLiteral("58.52")));
}

void TestPharmacySales::nothingFoundIsSaid_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::newRow("outpatient, no sales")
        << "Tfrm_yfxs_query" << QDate(2026, 4, 1) << QDate(2026, 4, 30);
    QTest::newRow("inpatient, start after end")
        << "Tfrm_zyfy_total" << QDate(2026, 3, 2) << QDate(2026, 3, 1);
}

// Nothing in the range (a reversed range goes to the procedure as it is and finds nothing):
// the message and no preview.
void TestPharmacySales::nothingFoundIsSaid() {
    QFETCH(QString, screen);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    test::ScreenFixture world;
    seed(world.db());
    PharmacySalesScreen window(world.db(), variantOf(screen.toLatin1().constData()));
    window.show();
    test::Driver d(&window);
    auto* first = test::control<DatePicker>(&window, "DateTimePicker1");
    auto* last = test::control<DatePicker>(&window, "DateTimePicker2");
    // Start at midnight and end at 23:59:59, so each range covers whole days. Both buttons must
    // give the same simple message.
    first->setValue(QDateTime(start, QTime(0, 0)));
    last->setValue(QDateTime(end, QTime(23, 59, 59)));
    for (const char* button : {"BitBtn1", "BitBtn2"}) {
        world.prompts().clear();
        d.click(button);
        QCOMPARE(world.prompts().texts(), QStringList{QStringLiteral("时间段内无费用发生")});
        QCOMPARE(world.prompts().last().kind, QStringLiteral("simple"));
    }
}

// No seed is loaded, because the defaults do not depend on data: the start is yesterday and the
// end is today.
void TestPharmacySales::windowDefaults() {
    test::ScreenFixture world;
    PharmacySalesScreen screen(world.db(), variantOf("Tfrm_zyfy_total"));
    screen.show();
    QCOMPARE(screen.windowTitle(), QStringLiteral("住院药房销售信息查询"));
    QCOMPARE(test::control<DatePicker>(&screen, "DateTimePicker1")->date(),
             QDate::currentDate().addDays(-1));
    QCOMPARE(test::control<DatePicker>(&screen, "DateTimePicker2")->date(), QDate::currentDate());
    QCOMPARE(findScreen(QStringLiteral("Tfrm_zyfy_total"))->queryUnit,
             QStringLiteral("Unitzyfy_total"));
    QCOMPARE(findScreen(QStringLiteral("Tfrm_yfxs_query"))->queryUnit,
             QStringLiteral("Unitfrm_yfxs_query"));
}

// bz takes the grouping codes, 1 for department and 2 for doctor. The inpatient statement is
// checked by department only.
void TestPharmacySales::pageTexts_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("bz");
    QTest::newRow("Tfrm_yfxs_query by department") << "Tfrm_yfxs_query"
                                                   << "1";
    QTest::newRow("Tfrm_yfxs_query by doctor") << "Tfrm_yfxs_query"
                                               << "2";
    QTest::newRow("Tfrm_zyfy_total by department") << "Tfrm_zyfy_total"
                                                   << "1";
}

void TestPharmacySales::pageTexts() {
    QFETCH(QString, screen);
    QFETCH(QString, bz);
    test::ScreenFixture world;
    seed(world.db());
    const Printout& p = findScreen(screen)->printouts.first();
    auto job = p.fill(world.db(), {{QStringLiteral("start"), QStringLiteral("2026-03-01")},
                                   {QStringLiteral("end"), QStringLiteral("2026-03-02")},
                                   {QStringLiteral("bz"), bz}});
    QVERIFY(!job->refused());
    // Only a label made up entirely of a time (h:mm or h:mm:ss) is masked. The golden name
    // includes bz, so each grouping has its own file.
    const QStringList texts =
        test::maskVolatile(test::reportTexts(job->layout()),
                           QRegularExpression(QStringLiteral("^\\d{1,2}:\\d{2}(:\\d{2})?$")),
                           QStringLiteral("<time>"));
    ORBISTA_COMPARE_GOLDEN(screen + QStringLiteral("_QuickRep1_") + bz, texts);
}

QTEST_MAIN(TestPharmacySales)
#include "tst_pharmacy_pharmacysales.moc"
