// The 图表 windows of the income screens, driven through the real dialogs: the bars are the
// rows the screen shows, the line is twelve months ending with the period's month whose last
// total is what the screen shows for that whole month, and the page prints and exports as PNG
// or PDF without leaving half a file behind.
#include "common/prompts.h"
#include "common/resultgrid.h"
#include "db/chartdata.h"
#include "db/database.h"
#include "db/queryunit.h"
#include "inpatient/incomestatement.h"
#include "inpatient/incomestatement_sql.h"
#include "inpatient/settledincome.h"
#include "outpatient/costtotal.h"
#include "outpatient/doctorincome.h"
#include "outpatient/outpatientcrosstab.h"
#include "outpatient/outpatientcrosstab_sql.h"
#include "pharmacy/pharmacysales.h"
#include "pharmacy/pharmacysales_sql.h"
#include "report/reportoutput.h"
#include "screenkit/chartwindow.h"
#include "tests/inpatientfixture.h"
#include "tests/outpatientfixture.h"
#include "tests/screentest.h"
#include "tests/testsupport.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <optional>

using namespace orbista;

using Amounts = QList<QPair<QString, Money>>;

namespace {

// Around the fixture's March charges: one a second before the twelve months ending with
// March 2026, one on the first moment of them, one in January; the months between have none.
void insertEarlierCharges(Database& db) {
    // X1 falls on 2025-03-31, before 2025-04-01 where the twelve months start, so it never reaches
    // the line. X2 gives April its 2.25 and X3 gives January its 10.01, the values the data rows
    // expect for every department.
    test::insertRows(db, QStringLiteral("mz_cost"), QStringLiteral(R"(
        code | fydate              | fyname | style | fyprice | fydepa | fydoctor | jzman | depa | tk_flag
        X1   | 2025-03-31 23:59:59 | 西药费 | 01    | 7.00    | 内科   | 王建国   | 张收  | 01   | 0
        X2   | 2025-04-01 00:00:00 | 西药费 | 01    | 2.25    | 内科   | 王建国   | 张收  | 01   | 0
        X3   | 2026-01-15 10:00:00 | 检查费 | 02    | 10.01   | 外科   | 李四     | 赵收  | 01   | 0
    )"));
}

// Pharmacy sales lines: a class amount of half a fen in each of two departments (each rounds
// up on its own), a refunded line (tk_flag "2") and a line of another class ("02") left out,
// and a sale last December.
void insertSales(Database& db) {
    // In the first two days, 内科 gets S1 12.50 + S2 1.005 = 13.505, which rounds to 13.51. 外科 gets
    // S3 1.005 (tk_flag "1" still counts) + S4 5.00 = 6.005, which rounds to 6.01. S5 and S6 add
    // nothing.
    test::insertRows(db, QStringLiteral("mz_cost"), QStringLiteral(R"(
        code | fydate              | fyname | fyprice | fydepa | fydoctor | depa | tk_flag | yp_style
        S1   | 2026-03-01 09:00:00 | 西药   | 12.50   | 内科   | 王建国   | 01   | 0       | 01
        S2   | 2026-03-01 10:00:00 | 草药   | 1.005   | 内科   | 王建国   | 01   | 0       | 20
        S3   | 2026-03-02 11:00:00 | 草药   | 1.005   | 外科   | 李四     | 01   | 1       | 20
        S4   | 2026-03-02 12:00:00 | 纱布   | 5.00    | 外科   | 李四     | 01   | 0       | 30
        S5   | 2026-03-01 12:00:00 | 西药   | 100.00  | 内科   | 王建国   | 01   | 2       | 01
        S6   | 2026-03-01 13:00:00 | 检查   | 60.00   | 内科   | 王建国   | 01   | 0       | 02
        S7   | 2026-03-25 13:00:00 | 成药   | 3.30    | 儿科   | 潘晓红   | 01   | 0       | 21
        S8   | 2025-12-10 08:00:00 | 西药   | 4.40    | 内科   | 王建国   | 01   | 0       | 01
    )"));
}

QString described(const Amounts& amounts) {
    QStringList out;
    for (const auto& a : amounts) {
        out << a.first + u'=' + a.second.toString(2);
    }
    return out.join(u' ');
}

// Queues a look at the next chart window, keeping what it draws.
std::shared_ptr<std::optional<ChartData>> watchChart(ScriptedPrompter& prompts) {
    // The optional is shared so that it outlives this call. The prompter runs the lambda later,
    // when the chart window opens. It stays empty if no window opened, or if a check in the lambda
    // failed, because QVERIFY then returns before the data is kept.
    auto seen = std::make_shared<std::optional<ChartData>>();
    prompts.answerChart([seen](ChartSession& session) {
        auto* window = qobject_cast<ChartWindow*>(session.window());
        QVERIFY(window);
        QCOMPARE(window->objectName(), QStringLiteral("chartWindow"));
        QVERIFY(window->findChild<QWidget*>(QStringLiteral("groupsChart")));
        QVERIFY(window->findChild<QWidget*>(QStringLiteral("monthsChart")));
        *seen = window->data();
    });
    return seen;
}

void setPeriod(QWidget& screen, QDate start, QDate end, const char* from, const char* to) {
    // The start is set at midnight and the end at 23:59:59, so both end days count in full.
    test::control<DatePicker>(&screen, from)->setValue(QDateTime(start, QTime(0, 0)));
    test::control<DatePicker>(&screen, to)->setValue(QDateTime(end, QTime(23, 59, 59)));
}

// The fee items the income statistics' totals grid shows, as "name=amount".
QString totalsGridText(QWidget& screen) {
    // Reads the grid's "name" and "toatl" columns, row by row, in the order the screen shows them.
    ResultSet* rows = test::control<ResultGrid>(&screen, "DBGrid1")->resultModel()->result();
    Amounts shown;
    for (int row = 0; row < rows->recordCount(); ++row) {
        shown.append({rows->text(row, rows->columnIndex(u"name")),
                      rows->money(row, rows->columnIndex(u"toatl"))});
    }
    return described(shown);
}

QStringList twelveMonthsTo(const QString& last) {
    // TwelveMonths::ending takes a day, so the month is given its first day. "2026-03" gives
    // 2025-04 through 2026-03.
    return TwelveMonths::ending(last + QStringLiteral("-01")).months;
}

QStringList keysOf(const Amounts& amounts) {
    QStringList keys;
    for (const auto& a : amounts) {
        keys << a.first;
    }
    return keys;
}

// The chart window of a run, for the export tests: the fixture's income statistics.
ChartData someChart() {
    // The groups and the month values are built directly, not queried. Only the last month has an
    // amount, and the month keys come from TwelveMonths, so they run from 2025-04 to 2026-03.
    ChartData data;
    data.title = QStringLiteral("收入合计统计表 2026-03-01 至 2026-03-02");
    data.groups = {{QStringLiteral("西药费"), Money::fromRaw(179000)},
                   {QStringLiteral("检查费"), Money::fromRaw(800000)}};
    const TwelveMonths span = TwelveMonths::ending(QStringLiteral("2026-03-02"));
    for (const QString& m : span.months) {
        data.months.append({m, Money()});
    }
    data.months.last().second = Money::fromRaw(1312300);
    return data;
}

int pdfPages(const QString& path) {
    // Asks the pdfinfo tool for the page count. It gives -1 if the tool fails, takes more than 20
    // seconds, or prints no "Pages:" line.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    if (!info.waitForFinished(20000) || info.exitCode() != 0) {
        return -1;
    }
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    for (const QString& line : out.split(u'\n')) {
        if (line.startsWith(QStringLiteral("Pages:"))) {
            return line.mid(6).trimmed().toInt();
        }
    }
    return -1;
}

}  // namespace

class ChartsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Registers, once for all tests, the query units the screens run. The pharmacy unit is the
    // first variant, the same one the sales test drives.
    void initTestCase() {
        registerQueryUnit(outpatientcrosstab::queryUnit());
        registerQueryUnit(pharmacysales::queryUnit(pharmacysales::variants().front()));
        registerQueryUnit(incomestatement::queryUnit());
    }
    void incomeStatisticsChartsTheGridAndItsMonths_data();
    void incomeStatisticsChartsTheGridAndItsMonths();
    void doctorSummaryChartsItsDoctors();
    void crossTableChartsItsRowsAndMonths();
    void pharmacySalesChartRoundsAsTheWindowDoes();
    void incomeStatementMonthsAreItsWholeMonths_data();
    void incomeStatementMonthsAreItsWholeMonths();
    void settledIncomeChartsItsDepartments();
    void exportsWriteOnePageOrNothing_data();
    void exportsWriteOnePageOrNothing();
    void printGoesWherePrintoutsGo();
    void monthsEndWithThePeriodsMonth();
};

void ChartsTest::incomeStatisticsChartsTheGridAndItsMonths_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("codeBox");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("march");  // the month's total the screen shows
    QTest::addColumn<QString>("january");
    QTest::addColumn<QString>("april");  // the first of the twelve months
    // With the twelve months running 2025-04 to 2026-03, "april" is index 0, "january" index 9 and
    // February index 10.
    QTest::newRow("every department") << "rbdepa"
                                      << ""
                                      << ""
                                      << "132.23"
                                      << "10.01"
                                      << "2.25";
    QTest::newRow("one department") << "rbdepa"
                                    << "Editdepacode"
                                    << "01"
                                    << "93.30"
                                    << "0.00"
                                    << "2.25";
    // Only X3 was taken by 赵收, so January shows 10.01 and April shows nothing.
    QTest::newRow("cashier") << "rbman"
                             << "editjzman"
                             << "赵收"
                             << "5.60"
                             << "10.01"
                             << "0.00";
    // The whole department totals every desk's charges, as its totals grid does.
    QTest::newRow("whole department") << "rb_All"
                                      << ""
                                      << ""
                                      << "132.23"
                                      << "10.01"
                                      << "2.25";
}

void ChartsTest::incomeStatisticsChartsTheGridAndItsMonths() {
    QFETCH(QString, mode);
    QFETCH(QString, codeBox);
    QFETCH(QString, code);
    QFETCH(QString, march);
    QFETCH(QString, january);
    QFETCH(QString, april);
    test::ScreenFixture world;
    test::insertOutpatientCharges(world.db());
    insertEarlierCharges(world.db());
    Tfrmmz_query_cost_total screen(world.db());
    screen.show();
    auto* chart = test::control<QPushButton>(&screen, "chartButton");
    QVERIFY2(!chart->isEnabled(), "no chart before a query");

    // Only code boxes other than the cashier's get a Return key; the cashier's code is only typed
    // in. The same choice is made again before the second query.
    const auto choose = [&] {
        test::control<QRadioButton>(&screen, qPrintable(mode))->click();
        if (!codeBox.isEmpty()) {
            auto* box = test::control<QLineEdit>(&screen, qPrintable(codeBox));
            box->setText(code);
            if (codeBox != u"editjzman") {
                QTest::keyClick(box, Qt::Key_Return);
            }
        }
    };
    setPeriod(screen, QDate(2026, 3, 1), QDate(2026, 3, 2), "DateTimePicker1", "DateTimePicker2");
    choose();
    test::control<QPushButton>(&screen, "SpeedButton1")->click();
    QVERIFY(chart->isEnabled());
    auto seen = watchChart(world.prompts());
    chart->click();
    QVERIFY(seen->has_value());
    QCOMPARE(world.prompts().last().kind, QStringLiteral("chart"));
    // The data is copied, because seen is replaced by the next watch.
    const ChartData two = **seen;
    QCOMPARE(described(two.groups), totalsGridText(screen));
    QCOMPARE(keysOf(two.months), twelveMonthsTo(QStringLiteral("2026-03")));
    QCOMPARE(two.months.first().second.toString(2), april);
    QCOMPARE(two.months[9].second.toString(2), january);
    QCOMPARE(two.months[10].second.toString(2), QStringLiteral("0.00"));  // February: none

    // The whole of March on the screen: its total is the line's last point.
    setPeriod(screen, QDate(2026, 3, 1), QDate(2026, 3, 31), "DateTimePicker1", "DateTimePicker2");
    choose();
    test::control<QPushButton>(&screen, "SpeedButton1")->click();
    // The label shows the whole month's total after "合计：￥". The chart's last point and its group
    // total must both equal it.
    QCOMPARE(test::control<QLabel>(&screen, "fysum")->text(), QStringLiteral("合计：￥") + march);
    seen = watchChart(world.prompts());
    chart->click();
    QVERIFY(seen->has_value());
    QCOMPARE((*seen)->months.last().second.toString(2), march);
    QCOMPARE((*seen)->groupsTotal().toString(2), march);
    QCOMPARE(described((*seen)->groups), totalsGridText(screen));
}

void ChartsTest::doctorSummaryChartsItsDoctors() {
    test::ScreenFixture world;
    test::insertOutpatientCharges(world.db());
    insertEarlierCharges(world.db());
    Tfrmmz_query_cost_doctor screen(world.db());
    screen.show();
    auto* chart = test::control<QPushButton>(&screen, "chartButton");
    QVERIFY(!chart->isEnabled());
    // Each run queries the period, then opens the chart. If no window opened, it returns an empty
    // ChartData.
    const auto summary = [&](QDate start, QDate end) -> ChartData {
        setPeriod(screen, start, end, "DateTimePicker1", "DateTimePicker2");
        test::control<QPushButton>(&screen, "SpeedButton1")->click();  // the offer to print: no
        auto seen = watchChart(world.prompts());
        chart->click();
        return seen->value_or(ChartData{});
    };
    const ChartData two = summary(QDate(2026, 3, 1), QDate(2026, 3, 2));
    ResultSet* rows = test::control<ResultGrid>(&screen, "DBGrid2")->resultModel()->result();
    QCOMPARE(two.groups.size(), rows->recordCount());
    for (int row = 0; row < rows->recordCount(); ++row) {
        // A group's label begins with the doctor's name but may carry more, so only the start is
        // compared.
        QVERIFY(two.groups[row].first.startsWith(rows->text(row, rows->columnIndex(u"fydoctor"))));
        QCOMPARE(two.groups[row].second, rows->money(row, rows->columnIndex(u"doctorsum")));
    }
    // The two-day groups total 131.23, while the month line's March point is the whole month's
    // 132.23.
    QCOMPARE(two.groupsTotal().toString(2), QStringLiteral("131.23"));
    QCOMPARE(described(two.months.mid(9)),
             QStringLiteral("2026-01=10.01 2026-02=0.00 2026-03=132.23"));
    const ChartData march = summary(QDate(2026, 3, 1), QDate(2026, 3, 31));
    // Over the whole of March, the doctors' total is the line's last point.
    QCOMPARE(march.groupsTotal(), march.months.last().second);
}

void ChartsTest::crossTableChartsItsRowsAndMonths() {
    test::ScreenFixture world;
    test::insertOutpatientCharges(world.db());
    insertEarlierCharges(world.db());
    TForm2 screen(world.db());
    screen.show();
    auto* chart = test::control<QPushButton>(&screen, "chartButton");
    QVERIFY(!chart->isEnabled());

    // The statistics previewed, then the chart; an empty chart when no preview opened.
    const auto statistics = [&](QDate start, QDate end) -> ChartData {
        setPeriod(screen, start, end, "DateTimePicker3", "DateTimePicker4");
        test::control<QPushButton>(&screen, "BitBtn1")->click();
        // If no preview opened, the chart is not clicked; the empty ChartData then fails the
        // checks below.
        if (world.prompts().last().kind != u"preview") {
            return {};
        }
        auto seen = watchChart(world.prompts());
        chart->click();
        return seen->value_or(ChartData{});
    };
    const ChartData two = statistics(QDate(2026, 3, 1), QDate(2026, 3, 2));
    // The departments as the table's rows and their "total" column.
    auto rows = outpatientcrosstab::callProcedure(world.db(), outpatientcrosstab::By::Department,
                                                  QStringLiteral("2026-03-01"),
                                                  QStringLiteral("2026-03-02"));
    Amounts table;
    for (int row = 0; row < rows->recordCount(); ++row) {
        // The first column's text is trimmed before comparing, so only the name is compared.
        table.append({rows->text(row, 0).trimmed(), rows->money(row, rows->columnIndex(u"total"))});
    }
    QCOMPARE(described(two.groups), described(table));
    // 0.10 + 92.30 + 38.83 = 131.23, the same two-day total the doctor summary shows.
    QCOMPARE(described(two.groups), QStringLiteral("儿科=0.10 内科=92.30 外科=38.83"));
    QCOMPARE(keysOf(two.months), twelveMonthsTo(QStringLiteral("2026-03")));
    QCOMPARE(described(two.months.mid(9)),
             QStringLiteral("2026-01=10.01 2026-02=0.00 2026-03=132.23"));

    const ChartData march = statistics(QDate(2026, 3, 1), QDate(2026, 3, 31));
    QCOMPARE(march.months.last().second, march.groupsTotal());
    QCOMPARE(march.groupsTotal().toString(2), QStringLiteral("132.23"));
}

void ChartsTest::pharmacySalesChartRoundsAsTheWindowDoes() {
    test::ScreenFixture world;
    insertSales(world.db());
    const pharmacysales::Variant& variant = pharmacysales::variants().front();
    PharmacySalesScreen screen(world.db(), variant);
    screen.show();
    auto* chart = test::control<QPushButton>(&screen, "chartButton");
    QVERIFY(!chart->isEnabled());

    // The sales previewed, then the chart; an empty chart when no preview opened.
    const auto run = [&](QDate start, QDate end, const char* button) -> ChartData {
        setPeriod(screen, start, end, "DateTimePicker1", "DateTimePicker2");
        test::control<QPushButton>(&screen, button)->click();
        if (world.prompts().last().kind != u"preview") {
            return {};
        }
        auto seen = watchChart(world.prompts());
        chart->click();
        return seen->value_or(ChartData{});
    };
    // Each department's half fen rounds up on its own, as the printed lines show it.
    const ChartData two = run(QDate(2026, 3, 1), QDate(2026, 3, 2), "BitBtn1");
    // These are the two-day sums 13.505 and 6.005, each rounded up on its own.
    QCOMPARE(described(two.groups), QStringLiteral("内科=13.51 外科=6.01"));
    auto rows = pharmacysales::run(world.db(), variant,
                                   {QStringLiteral("2026-03-01"), QStringLiteral("2026-03-02"),
                                    pharmacysales::Grouping::Department});
    Money printed;
    for (int row = 0; row < rows->recordCount(); ++row) {
        // Adds columns fee1 to fee5 of every printed line. 13.51 + 6.01 = 19.52, where rounding
        // the whole 19.51 would fail the check.
        for (int i = 1; i <= 5; ++i) {
            printed += rows->money(row, rows->columnIndex(QStringLiteral("fee%1").arg(i)));
        }
    }
    QCOMPARE(two.groupsTotal(), printed);
    // March's point, 22.82, is 13.51 + 6.01 + 3.30, with each group rounded. The exact sum is
    // 22.81. December's 4.40 is S8.
    QCOMPARE(described(two.months.mid(8)),
             QStringLiteral("2025-12=4.40 2026-01=0.00 2026-02=0.00 2026-03=22.82"));

    const ChartData byDoctor = run(QDate(2026, 3, 1), QDate(2026, 3, 31), "BitBtn2");
    // Grouped by doctor over all of March, the same sales give the same 22.82 as the line's last
    // point.
    QCOMPARE(described(byDoctor.groups), QStringLiteral("李四=6.01 潘晓红=3.30 王建国=13.51"));
    QCOMPARE(byDoctor.months.last().second, byDoctor.groupsTotal());
}

void ChartsTest::incomeStatementMonthsAreItsWholeMonths_data() {
    QTest::addColumn<QString>("screen");
    for (const IncomeStatementScreen::Variant& v : IncomeStatementScreen::variants()) {
        // One data row for each statement screen variant, named after its class.
        QTest::newRow(qPrintable(v.className)) << v.className;
    }
}

void ChartsTest::incomeStatementMonthsAreItsWholeMonths() {
    QFETCH(QString, screen);
    test::ScreenFixture world;
    test::insertWard(world.db());
    const IncomeStatementScreen::Variant& variant = IncomeStatementScreen::variant(screen);
    IncomeStatementScreen window(world.db(), variant);
    window.show();
    // The statement's whole: its closing line, or nothing when it has no rows.
    const auto whole = [&](const char* start, const char* end) {
        auto rows =
            incomestatement::callStatement(world.db(), QString::fromLatin1(start),
                                           QString::fromLatin1(end), variant.statement.reportType);
        // The statement's last row holds its total in bigfee1. An empty statement gives a zero
        // Money, so an empty statement and a zero total are treated alike.
        return rows->isEmpty()
                   ? Money()
                   : rows->money(rows->recordCount() - 1, rows->columnIndex(u"bigfee1"));
    };
    auto* chart = test::control<QPushButton>(&window, "chartButton");
    setPeriod(window, QDate(2026, 3, 1), QDate(2026, 3, 2), "fromdate", "todate");
    test::control<QPushButton>(&window, "btn_sum")->click();
    // With no total for the two days, the chart button must stay off and the test ends there.
    if (whole("2026-03-01", "2026-03-02") == Money()) {
        QVERIFY(!chart->isEnabled());
        return;
    }
    QVERIFY(chart->isEnabled());
    auto seen = watchChart(world.prompts());
    chart->click();
    QVERIFY(seen->has_value());
    QCOMPARE((*seen)->groupsTotal(), whole("2026-03-01", "2026-03-02"));
    QCOMPARE(keysOf((*seen)->months), twelveMonthsTo(QStringLiteral("2026-03")));
    QCOMPARE((*seen)->months.last().second, whole("2026-03-01", "2026-03-31"));
    // Index 10 is February 2026, which has 28 days, so it ends on the 28th.
    QCOMPARE((*seen)->months[10].second, whole("2026-02-01", "2026-02-28"));
}

void ChartsTest::settledIncomeChartsItsDepartments() {
    test::ScreenFixture world;
    test::insertWard(world.db());
    Tfrm_zy_shouru_totalquery screen(world.db());
    screen.show();
    auto* chart = test::control<QPushButton>(&screen, "chartButton");
    QVERIFY(!chart->isEnabled());
    setPeriod(screen, QDate(2026, 3, 1), QDate(2026, 3, 2), "fromdate", "todate");
    test::control<QPushButton>(&screen, "BitBtn3")->click();  // every department, previewed
    QVERIFY(chart->isEnabled());
    auto seen = watchChart(world.prompts());
    chart->click();
    QVERIFY(seen->has_value());
    ResultSet* rows = test::control<ResultGrid>(&screen, "DBGrid2")->resultModel()->result();
    Amounts shown;
    for (int row = 0; row < rows->recordCount(); ++row) {
        shown.append({rows->text(row, rows->columnIndex(u"fydepa")),
                      rows->money(row, rows->columnIndex(u"shouru_sum"))});
    }
    // The groups must be the grid's fydepa and shouru_sum columns, row by row.
    QCOMPARE(described((*seen)->groups), described(shown));
    QCOMPARE(described((*seen)->groups), QStringLiteral("内科=22.20"));
    QCOMPARE(described((*seen)->months.mid(10)), QStringLiteral("2026-02=0.00 2026-03=22.20"));
}

void ChartsTest::exportsWriteOnePageOrNothing_data() {
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("written");
    QTest::newRow("png") << QByteArray("chartPngButton") << "收入.png" << true;
    QTest::newRow("pdf") << QByteArray("chartPdfButton") << "收入.pdf" << true;
    // With no suffix given, ".png" is added. path is the file that should then exist.
    QTest::newRow("png, suffix added") << QByteArray("chartPngButton") << "收入" << true;
    QTest::newRow("png, missing folder")
        << QByteArray("chartPngButton") << "无此文件夹/收入.png" << false;
    QTest::newRow("pdf, missing folder")
        << QByteArray("chartPdfButton") << "无此文件夹/收入.pdf" << false;
}

void ChartsTest::exportsWriteOnePageOrNothing() {
    QFETCH(QByteArray, button);
    QFETCH(QString, file);
    QFETCH(bool, written);
    test::ScreenFixture world;
    QTemporaryDir out;
    const QString asked = out.filePath(file);
    // When the asked name has no suffix, the expected file gets ".png" added.
    const QString path =
        QFileInfo(asked).suffix().isEmpty() ? asked + QStringLiteral(".png") : asked;
    QWidget screen;
    // The file prompt is answered first. The chart window then clicks the export button while it
    // is open, and that opens the file prompt.
    world.prompts().answerFile(asked);
    world.prompts().answerChart([&](ChartSession& session) {
        test::control<QPushButton>(session.window(), button.constData())->click();
    });
    showChart(&screen, someChart());

    const ScriptedPrompter::Record& told = world.prompts().last();
    QCOMPARE(told.kind, QStringLiteral("message"));
    if (!written) {
        QVERIFY(!QFileInfo::exists(path));
        // Hidden entries are listed too, so a failed export may leave no file of any kind behind,
        // not even a half-written one.
        QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
        QCOMPARE(told.icon, PromptIcon::Warning);
        QVERIFY2(told.text.contains(QStringLiteral("文件夹不存在")), qPrintable(told.text));
        return;
    }
    QCOMPARE(told.icon, PromptIcon::Information);
    // Exactly one file must remain, including hidden ones, and it must carry the expected name.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QFileInfo(path).fileName()});
    if (path.endsWith(QStringLiteral(".pdf"))) {
        QCOMPARE(pdfPages(path), 1);
    } else {
        const QImage image(path);
        QVERIFY(!image.isNull());
        QVERIFY(image.height() > image.width());  // a portrait page
    }
}

void ChartsTest::printGoesWherePrintoutsGo() {
    test::ScreenFixture world;
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("printed.pdf"));
    // The variable is set only while the chart is shown, and removed before the checks so it can't
    // reach other tests.
    qputenv(report::kPrintToPdfVariable, pdf.toLocal8Bit());
    QWidget screen;
    world.prompts().answerChart([&](ChartSession& session) {
        test::control<QPushButton>(session.window(), "chartPrintButton")->click();
    });
    showChart(&screen, someChart());
    qunsetenv(report::kPrintToPdfVariable);
    // If the last prompt is still the chart, no message followed the print.
    QCOMPARE(world.prompts().last().kind, QStringLiteral("chart"));  // nothing went wrong
    QCOMPARE(pdfPages(pdf), 1);
}

void ChartsTest::monthsEndWithThePeriodsMonth() {
    // 2024-02-10 gives 2023-03 through 2024-02. The last day is the 29th, because 2024 is a leap
    // year.
    const TwelveMonths span = TwelveMonths::ending(QStringLiteral("2024-02-10"));
    QCOMPARE(span.months.size(), 12);
    QCOMPARE(span.months.first(), QStringLiteral("2023-03"));
    QCOMPARE(span.months.last(), QStringLiteral("2024-02"));
    QCOMPARE(span.firstDay, QStringLiteral("2023-03-01"));
    QCOMPARE(span.lastDay, QStringLiteral("2024-02-29"));  // a leap February
}

QTEST_MAIN(ChartsTest)
#include "tst_charts.moc"
