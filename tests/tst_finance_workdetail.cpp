// The hospital work detail table (Tfrm_pr_work) and pr_work: western, herbal and patent
// medicine charges by department and doctor for a period to the second, tied out against the
// fee lines on a small hospital and on a demo database; the warnings and messages; the table's
// page texts.
#include "db/database.h"
#include "finance/financequeries_sql.h"
#include "finance/workdetail.h"
#include "finance/workdetail_reports.h"
#include "finance/workdetail_sql.h"
#include "report/displaymask.h"
#include "tests/financefixture.h"
#include "tests/golden.h"
#include "tests/screentest.h"
#include "tests/testsupport.h"

#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace orbista;

namespace {

// Each row as "depa xy cy zcy".
QStringList rowTexts(ResultSet& rows) {
    QStringList lines;
    for (int row = 0; row < rows.recordCount(); ++row) {
        lines << QStringLiteral("%1 %2 %3 %4")
                     .arg(rows.text(row, rows.columnIndex(QStringLiteral("depa"))),
                          rows.money(row, rows.columnIndex(QStringLiteral("xy"))).toString(2),
                          rows.money(row, rows.columnIndex(QStringLiteral("cy"))).toString(2),
                          rows.money(row, rows.columnIndex(QStringLiteral("zcy"))).toString(2));
    }
    return lines;
}

// The medicine charges of the period summed straight from the fee lines, independently of the
// procedure: per "department/doctor" (blanks dropped) the western, herbal and patent amounts.
QMap<QString, QList<Money>> chargesByOrderer(Database& db, const QString& start,
                                             const QString& end) {
    const Params period{{QStringLiteral(":a1"), start}, {QStringLiteral(":a2"), end}};
    const QString kinds[] = {QStringLiteral("01"), QStringLiteral("20"), QStringLiteral("21")};
    QMap<QString, QList<Money>> charges;
    const auto add = [&](ResultSet& lines) {
        for (int row = 0; row < lines.recordCount(); ++row) {
            const QString doctor = lines.text(row, 1).trimmed();
            const QString key = lines.text(row, 0).trimmed() +
                                (doctor.isEmpty() ? QString() : QStringLiteral("/") + doctor);
            QList<Money>& sums = charges[key];
            sums.resize(3);
            for (int k = 0; k < 3; ++k) {
                if (lines.text(row, 2) == kinds[k]) {
                    sums[k] += lines.money(row, 3);
                }
            }
        }
    };
    add(*db.query(QStringLiteral("select fydepa, fydoctor, yp_style, fyprice from mz_cost "
                                 "where fydate>=:a1 and fydate<=:a2 and tk_flag<>'2'"),
                  period));
    add(*db.query(QStringLiteral("select c.fydepa, c.fydoctor, case when ifnull(c.yp_style,'')='' "
                                 "then g.yp_style else c.yp_style end, c.fynum*c.fyprice "
                                 "from zy_cost c left join data_yp_x g on g.code=c.ypcode "
                                 "where c.fydate>=:a1 and c.fydate<=:a2"),
                  period));
    for (auto it = charges.begin(); it != charges.end();) {
        it = it.value() == QList<Money>(3) ? charges.erase(it) : std::next(it);
    }
    return charges;
}

// Every row equals the charges of its department and doctor to the fen, no orderer of medicine
// is left out, and the printed totals are the rows added up.
void tieOut(Database& db, const QString& start, const QString& end) {
    auto job = workdetail::printouts().front().fill(
        db, {{QStringLiteral("start"), start}, {QStringLiteral("end"), end}});
    ResultSet& rows = *job->layout().boundRows();
    const QMap<QString, QList<Money>> charges = chargesByOrderer(
        db, start + QStringLiteral(" 00:00:00"), end + QStringLiteral(" 23:59:59"));
    QCOMPARE(rows.recordCount(), charges.size());
    QList<Money> totals(3);
    for (int row = 0; row < rows.recordCount(); ++row) {
        const QString depa = rows.text(row, 0);
        QVERIFY2(charges.contains(depa), qPrintable(depa));
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(rows.money(row, k + 1), charges.value(depa).at(k).rounded(2));
            totals[k] += rows.money(row, k + 1);
        }
    }
    const QStringList texts = test::reportTexts(job->layout());
    const qsizetype total = texts.lastIndexOf(QStringLiteral("合计"));
    QVERIFY(total > 0);
    QCOMPARE(texts.mid(total + 1, 3),
             (QStringList{report::formatNumber(totals[0], QStringLiteral("###,###,##0.00")),
                          report::formatNumber(totals[1], QStringLiteral("###,###,##0.00")),
                          report::formatNumber(totals[2], QStringLiteral("###,###,##0.00"))}));
}

}  // namespace

class TestFinanceWorkDetail : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void initTestCase() { registerFinanceQueries(); }
    void figures_data();
    void figures();
    void tiesOutOnTheFixture();
    void tiesOutOnADemoDatabase();
    void opensAtTheMomentAndPreviews();
    void invertedRangeWarnsOnEveryChange();
    void sumsWholeDaysWhateverTheTimeOfDay();
    void nothingFound();
    void pageTexts();
};

void TestFinanceWorkDetail::figures_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QStringList>("expected");
    // The refunded D4, the material and the services count nowhere; the herb of ZC1 is classed
    // by its drug; " 王建国 " and " 儿科 " are the same orderers as without blanks.
    QTest::newRow("two whole days") << "2026-03-01 00:00:00"
                                    << "2026-03-02 23:59:59"
                                    << QStringList{QStringLiteral("儿科/于文静 0.00 0.00 25.60"),
                                                   QStringLiteral("儿科/潘晓红 20.05 0.00 8.80"),
                                                   QStringLiteral("内科/王建国 49.54 39.12 0.00"),
                                                   QStringLiteral("外科/李四 7.77 0.00 0.00")};
    // To the second: 10:00:00 is in, the charge at 23:59:59 is out.
    QTest::newRow("from ten to a second before midnight")
        << "2026-03-01 10:00:00"
        << "2026-03-02 23:59:58"
        << QStringList{QStringLiteral("儿科/于文静 0.00 0.00 25.60"),
                       QStringLiteral("内科/王建国 37.04 9.00 0.00"),
                       QStringLiteral("外科/李四 7.77 0.00 0.00")};
    QTest::newRow("inverted") << "2026-03-02 00:00:00"
                              << "2026-03-01 23:59:59" << QStringList();
}

void TestFinanceWorkDetail::figures() {
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QStringList, expected);
    test::ScreenFixture world;
    test::insertHospitalMedicine(world.db());
    QCOMPARE(rowTexts(*workdetail::workDetail(world.db(), start, end)), expected);
}

void TestFinanceWorkDetail::tiesOutOnTheFixture() {
    test::ScreenFixture world;
    test::insertHospitalMedicine(world.db());
    tieOut(world.db(), QStringLiteral("2026-03-01"), QStringLiteral("2026-03-02"));
}

void TestFinanceWorkDetail::tiesOutOnADemoDatabase() {
    QTemporaryDir dir;
    const QString admin =
        qEnvironmentVariable("ORBISTA_BINARY_DIR") + QStringLiteral("/admin/orbista-admin");
    QProcess demo;
    demo.start(admin,
               {QStringLiteral("demo"), test::freshDir(dir), QStringLiteral("--days"),
                QStringLiteral("12"), QStringLiteral("--end"), QStringLiteral("2024-03-31")});
    QVERIFY2(demo.waitForFinished(300000), qPrintable(admin));
    QVERIFY2(demo.exitCode() == 0, demo.readAllStandardError().constData());
    test::ScreenFixture world;  // the session printouts read
    Database db;
    db.openSqlite(dir.filePath(QStringLiteral("orbista.db")));
    QVERIFY(workdetail::workDetail(db, QStringLiteral("2024-03-25 00:00:00"),
                                   QStringLiteral("2024-03-31 23:59:59"))
                ->recordCount() > 5);
    tieOut(db, QStringLiteral("2024-03-25"), QStringLiteral("2024-03-31"));
}

void TestFinanceWorkDetail::opensAtTheMomentAndPreviews() {
    test::ScreenFixture world;
    test::insertHospitalMedicine(world.db());
    Tfrm_pr_work screen(world.db());
    test::Driver d(&screen);
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    screen.show();
    QCOMPARE(screen.windowTitle(), QStringLiteral("工作明细统计窗口"));
    QVERIFY(screen.dateRange().start >= before);
    QCOMPARE(screen.dateRange().start, screen.dateRange().end);
    QVERIFY(!(screen.windowFlags() & Qt::WindowSystemMenuHint));
    d.setRange(QDate(2026, 3, 1), QDate(2026, 3, 2));
    d.click("preview");
    QCOMPARE(world.prompts().records().size(), 1);
    QCOMPARE(world.prompts().last().kind, QStringLiteral("preview"));
    QCOMPARE(rowTexts(*screen.QuickRep1().boundRows()).size(), 4);
    const QStringList texts = test::reportTexts(screen.QuickRep1());
    QVERIFY(texts.contains(QStringLiteral("测试县人民医院工作明细表")));
    // Days only, never the times sent.
    QVERIFY(texts.contains(QStringLiteral("统计日期段：2026-03-01 至 2026-03-02")));
    // Shown once: the preview closing leaves the pickers as they were.
    QCOMPARE(screen.startDay(), QStringLiteral("2026-03-01"));
}

// The pickers show days only, so the time of day they carry (the moment the window opened)
// never cuts a day short: opened at 09:41 or at 12:30, the same days give the same sheet as
// the command-line export, which sums whole days.
void TestFinanceWorkDetail::sumsWholeDaysWhateverTheTimeOfDay() {
    test::ScreenFixture world;
    test::insertHospitalMedicine(world.db());
    const QStringList wholeDays = rowTexts(*workdetail::workDetail(
        world.db(), QStringLiteral("2026-03-01 00:00:00"), QStringLiteral("2026-03-02 23:59:59")));
    for (const QTime openedAt : {QTime(9, 41), QTime(12, 30)}) {
        Tfrm_pr_work screen(world.db());
        test::Driver d(&screen);
        screen.show();
        d.get<DatePicker>("DateTimePicker1")->setValue(QDateTime(QDate(2026, 3, 1), openedAt));
        d.get<DatePicker>("DateTimePicker2")->setValue(QDateTime(QDate(2026, 3, 2), openedAt));
        d.click("preview");
        QCOMPARE(rowTexts(*screen.QuickRep1().boundRows()), wholeDays);
    }
}

void TestFinanceWorkDetail::invertedRangeWarnsOnEveryChange() {
    test::ScreenFixture world;
    test::insertHospitalMedicine(world.db());
    Tfrm_pr_work screen(world.db());
    test::Driver d(&screen);
    screen.show();
    auto* start = d.get<DatePicker>("DateTimePicker1");
    auto* end = d.get<DatePicker>("DateTimePicker2");
    start->setValue(QDateTime(QDate(2026, 2, 1), QTime(0, 0)));
    end->setValue(QDateTime(QDate(2026, 3, 1), QTime(23, 59, 59)));
    world.prompts().clear();
    start->setValue(QDateTime(QDate(2026, 3, 2), QTime(0, 0)));
    end->setValue(QDateTime(QDate(2026, 2, 28), QTime(23, 59, 59)));
    QCOMPARE(world.prompts().texts(), (QStringList{QStringLiteral("起始日期不能大于终止日期!"),
                                                   QStringLiteral("起始日期不能大于终止日期!")}));
    QCOMPARE(world.prompts().last().kind, QStringLiteral("simple"));
    // The values stay, and a preview still sends them: nothing lies between them.
    QCOMPARE(screen.startDay(), QStringLiteral("2026-03-02"));
    world.prompts().clear();
    d.click("preview");
    QCOMPARE(world.prompts().texts(), QStringList{QStringLiteral("没有符合条件的数据!")});
}

void TestFinanceWorkDetail::nothingFound() {
    test::ScreenFixture world;
    test::insertHospitalMedicine(world.db());
    Tfrm_pr_work screen(world.db());
    test::Driver d(&screen);
    screen.show();
    d.setRange(QDate(2025, 1, 1), QDate(2025, 1, 2));
    d.click("preview");
    QCOMPARE(world.prompts().texts(), QStringList{QStringLiteral("没有符合条件的数据!")});
    QCOMPARE(world.prompts().last().kind, QStringLiteral("simple"));
    QVERIFY(!screen.QuickRep1().boundRows());
}

void TestFinanceWorkDetail::pageTexts() {
    test::ScreenFixture world;
    test::insertHospitalMedicine(world.db());
    auto job = workdetail::printouts().front().fill(
        world.db(), {{QStringLiteral("start"), QStringLiteral("2026-03-01")},
                     {QStringLiteral("end"), QStringLiteral("2026-03-02")}});
    ORBISTA_COMPARE_GOLDEN(QStringLiteral("Tfrm_pr_work_QuickRep1"),
                           test::reportTexts(job->layout()));
}

QTEST_MAIN(TestFinanceWorkDetail)
#include "tst_finance_workdetail.moc"
