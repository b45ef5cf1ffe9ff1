// Month-end close (Tfrm_month_close, orbista-admin close): the pairs of figures different
// windows must agree on. A demo database of two months and a few days closes with no
// discrepancy; one fault injected into one table is caught on its line with its amount; the
// command's exit statuses; the window run as a clerk runs it.

#include "admin/admincommands.h"
#include "admin/export/closecommand.h"
#include "admin/export/exportcommand.h"
#include "common/prompts.h"
#include "common/resultgrid.h"
#include "db/database.h"
#include "db/resultset.h"
#include "demodata/demogenerator.h"
#include "finance/financequeries_sql.h"
#include "finance/monthclose.h"
#include "finance/monthclose_sql.h"
#include "inpatient/inpatientqueries_sql.h"
#include "outpatient/outpatientqueries_sql.h"
#include "pharmacy/pharmacyqueries_sql.h"
#include "tests/adminrun.h"
#include "tests/screentest.h"
#include "tests/testsupport.h"
#include "warehouse/warehousequeries_sql.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

using namespace orbista;
using monthclose::CloseLine;

namespace {

using Outcome = test::AdminOutcome;
using test::runAdmin;

// Writes one line as "label | leftName left | rightName right | difference | verdict". It is used
// for the log and for every failure message.
QString describe(const CloseLine& l) {
    return QStringLiteral("%1 | %2 %3 | %4 %5 | %6 | %7")
        .arg(l.label, l.leftName, l.left.toString(), l.rightName, l.right.toString(),
             l.difference.toString(), l.verdict);
}

// Lists only the lines monthclose::differs flags; a line that differs by definition is not
// flagged.
QStringList discrepanciesOf(const QList<CloseLine>& lines) {
    QStringList found;
    for (const CloseLine& l : lines) {
        if (monthclose::differs(l)) {
            found << describe(l);
        }
    }
    return found;
}

// Returns the first line with exactly this label, or null. The pointer points into lines, so the
// list must outlive it.
const CloseLine* lineLabelled(const QList<CloseLine>& lines, const QString& label) {
    for (const CloseLine& l : lines) {
        if (l.label == label) {
            return &l;
        }
    }
    return nullptr;
}

}  // namespace

class MonthCloseTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void demoMonthsClose_data();
    void demoMonthsClose();
    void theLinesBehindEachFigureAddUpToIt();
    void aFaultInOneTableIsCaughtOnItsLine_data();
    void aFaultInOneTableIsCaughtOnItsLine();
    void aMonthNotYetCarriedForwardDiffersByDefinition();
    void closeCommandExitStatus_data();
    void closeCommandExitStatus();
    void closeCommandWritesTheSheet();
    void theWindowShowsTheMonth();

  private:
    // A copy of the demo database, opened, for a test that changes it.
    std::unique_ptr<Database> copyOfDemo(const QString& name);

    // dir_ holds the generated demo and every copy for the whole run. demoFile_ is never changed:
    // tests that alter data work on copyOfDemo. db_ stays open on the original, and previousDir_
    // restores the working directory that the command tests change.
    QTemporaryDir dir_;
    QString demoFile_;
    std::unique_ptr<Database> db_;
    QString previousDir_;
};

// Every query family and both admin commands are registered before the demo is generated and
// opened, so closeMonth and runAdmin find their statements.
void MonthCloseTest::initTestCase() {
    registerOutpatientQueries();
    registerInpatientQueries();
    registerPharmacyQueries();
    registerWarehouseQueries();
    registerFinanceQueries();
    admin::registerExportCommand();
    admin::registerCloseCommand();
    demo::DemoOptions options;
    options.directory = test::freshDir(dir_);
    // 66 days ending on 2024-04-05 give whole months for February and March and five days of
    // April. The fixed seed makes the same data on every run.
    options.days = 66;  // 2024-01-31 … 2024-04-05
    options.seed = 5;
    options.end = QDate(2024, 4, 5);
    options.load = 0.1;  // every desk busy every day, a tenth of the patients
    demo::generateDemo(options);
    demoFile_ = dir_.filePath(QStringLiteral("orbista.db"));
    db_ = std::make_unique<Database>();
    test::openDatabase(*db_, demoFile_);
}

void MonthCloseTest::init() {
    previousDir_ = QDir::currentPath();
}

void MonthCloseTest::cleanup() {
    QDir::setCurrent(previousDir_);
}

// Any earlier copy of the same name is removed first, because QFile::copy does not overwrite an
// existing file. A failed copy stops the run.
std::unique_ptr<Database> MonthCloseTest::copyOfDemo(const QString& name) {
    const QString path = dir_.filePath(name);
    QFile::remove(path);
    if (!QFile::copy(demoFile_, path)) {
        qFatal("cannot copy the demo database");
    }
    auto db = std::make_unique<Database>();
    test::openDatabase(*db, path);
    return db;
}

void MonthCloseTest::demoMonthsClose_data() {
    QTest::addColumn<QDate>("month");
    // whole is false for April, whose five days leave some pairs without figures.
    QTest::addColumn<bool>("whole");  // a whole month: every pair has figures
    QTest::newRow("2024-02") << QDate(2024, 2, 1) << true;
    QTest::newRow("2024-03") << QDate(2024, 3, 17) << true;  // any day names its month
    QTest::newRow("2024-04, five days") << QDate(2024, 4, 1) << false;
}

// Every pair that must agree does, to the fen; the pairs that differ by definition show why.
void MonthCloseTest::demoMonthsClose() {
    QFETCH(QDate, month);
    QFETCH(bool, whole);
    const QList<CloseLine> lines = monthclose::closeMonth(*db_, month);
    for (const CloseLine& l : lines) {
        qInfo().noquote() << month.toString(QStringLiteral("yyyy-MM")) << describe(l);
    }
    // The failure message lists every flagged line, and discrepancies() must count the same zero.
    QVERIFY2(discrepanciesOf(lines).isEmpty(), qPrintable(discrepanciesOf(lines).join(u'\n')));
    QCOMPARE(monthclose::discrepancies(lines), 0);
    // 4 outpatient, 3 inpatient, 6 pharmacy sides × 2, 5 pharmacies' receipts, 1 consumption.
    QCOMPARE(lines.size(), 25);
    for (const CloseLine& l : lines) {
        QCOMPARE(l.difference, l.left - l.right);
        // In a whole month, no line has both sides zero. An all-zero line there would mean one
        // query found nothing.
        QVERIFY2(!whole || !l.left.isZero() || !l.right.isZero(), qPrintable(describe(l)));
    }
    // Takings differ from income by definition. Their difference is positive, because the refunds
    // leave the left figure above the right.
    const CloseLine* takings = lineLabelled(lines, QStringLiteral("门诊收入 / 收费员收款"));
    QVERIFY(takings);
    QVERIFY2(takings->verdict.startsWith(monthclose::kByDefinition), qPrintable(takings->verdict));
    QVERIFY(takings->difference > Money());  // the refunds
}

// What the lines window will open: each side's statement lists rows whose amounts add up to
// the figure (rounded as the figure is).
void MonthCloseTest::theLinesBehindEachFigureAddUpToIt() {
    // For March, both sides of every line carry the figure they show, and the statement read for
    // that side must agree with it at the request's decimals. The failure message shows the sum to
    // four places.
    const QList<CloseLine> lines = monthclose::closeMonth(*db_, QDate(2024, 3, 1));
    for (const CloseLine& l : lines) {
        for (const LinesRequest* request : {&l.leftLines, &l.rightLines}) {
            const Lines read = readLines(*db_, *request);
            QVERIFY(request->figure);
            QVERIFY2(read.agreesWith(*request->figure, request->decimals),
                     qPrintable(describe(l) + QStringLiteral(" · ") + request->title +
                                QStringLiteral(" · ") + read.sum.toString(4)));
        }
    }
}

// Each change hits one row, chosen by the smallest rowid, and the test checks that exactly one row
// changed. A 5-yuan rise in one warehouse issue shows as 5.00 on that pharmacy's line. type_flag
// '9' leaves a 12.34 charge out of the prescription and non-prescription side. Cutting one April
// balance of pharmacy 01 by 12.34 shows on its next-month-opening line. That balance's class is
// any class except '20' and '21'.
void MonthCloseTest::aFaultInOneTableIsCaughtOnItsLine_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("difference");
    // One issue line of the warehouse priced 5 yuan higher than the pharmacy booked it.
    QTest::newRow("warehouse issue repriced")
        << QStringLiteral(
               "update yp_xy_out set lsmoney=lsmoney+5 where rowid=(select "
               "min(rowid) from yp_xy_out where depa_name='二门诊西药房' and "
               "ckdate>='2024-03-01' and ckdate<'2024-04-01')")
        << QStringLiteral("药库出库→二门诊西药房") << QStringLiteral("5.00");
    // One charge booked under neither prescription kind: both of those windows miss it.
    QTest::newRow("charge of no kind")
        << QStringLiteral(
               "update mz_cost set type_flag='9', fyprice=12.34 where rowid=(select "
               "min(rowid) from mz_cost where fydate>='2024-03-05' and "
               "fydate<'2024-03-06')")
        << QStringLiteral("门诊收入 / 处方+非处方") << QStringLiteral("12.34");
    // The April balance of one pharmacy written 12.34 yuan short.
    QTest::newRow("next month's opening")
        << QStringLiteral(
               "update yf_jc set jcmoney=jcmoney-12.34 where depa='01' and "
               "jcmonth='2024-04' and yp_style=(select min(yp_style) from yf_jc "
               "where depa='01' and jcmonth='2024-04' and yp_style not in "
               "('20','21'))")
        << QStringLiteral("一门诊西药房 西药 次月期初") << QStringLiteral("12.34");
}

// The fault shows on its own line, with the amount it moved, and nowhere else.
void MonthCloseTest::aFaultInOneTableIsCaughtOnItsLine() {
    // Works on a copy, so db_ and the demo file keep their agreeing figures for the other tests.
    QFETCH(QString, change);
    QFETCH(QString, label);
    QFETCH(QString, difference);
    auto db = copyOfDemo(QStringLiteral("fault.db"));
    QCOMPARE(db->execute(change), 1);
    const QList<CloseLine> lines = monthclose::closeMonth(*db, QDate(2024, 3, 1));
    const QStringList found = discrepanciesOf(lines);
    // Exactly one line is flagged in the whole month, so the fault does not spill onto a
    // neighbouring pair.
    QVERIFY2(found.size() == 1, qPrintable(found.join(u'\n')));
    const CloseLine* line = lineLabelled(lines, label);
    QVERIFY(line);
    QCOMPARE(line->verdict, monthclose::kDiffer);
    QCOMPARE(line->difference.toString(2), difference);
}

// The last month of the data has no balances carried into the next: the line shows, with
// the reason, and counts as agreeing; once the balance is written it must agree.
void MonthCloseTest::aMonthNotYetCarriedForwardDiffersByDefinition() {
    // April is the last month, so no May balance exists. The line is shown with the reason
    // appended to kByDefinition, its right side is zero, and it is not flagged.
    const QList<CloseLine> april = monthclose::closeMonth(*db_, QDate(2024, 4, 1));
    const CloseLine* line = lineLabelled(april, QStringLiteral("一门诊西药房 西药 次月期初"));
    QVERIFY(line);
    QCOMPARE(line->verdict, monthclose::kByDefinition + QStringLiteral("次月尚未结转"));
    QCOMPARE(line->right, Money());
    QVERIFY(!monthclose::differs(*line));

    // Writing a May balance of 1 yuan for pharmacy 01, class 01, makes the line compare for real.
    // It now differs, with right equal to 1.
    auto db = copyOfDemo(QStringLiteral("carried.db"));
    db->execute(
        QStringLiteral("insert into yf_jc (depa, jcmonth, yp_style, jcmoney) values "
                       "('01', '2024-05', '01', 1)"));
    const QList<CloseLine> carried = monthclose::closeMonth(*db, QDate(2024, 4, 1));
    const CloseLine* now = lineLabelled(carried, QStringLiteral("一门诊西药房 西药 次月期初"));
    QVERIFY(now);
    QCOMPARE(now->verdict, monthclose::kDiffer);
    QCOMPARE(now->right, Money::fromYuan(1));
}

// Exit status 0 means all lines agree, 1 means discrepancies and 2 means a usage error. says is
// text that must appear in the output or the error stream. The month must be yyyy-mm with a month
// from 01 to 12 and its leading zero, and at most one output file may be named.
void MonthCloseTest::closeCommandExitStatus_data() {
    QTest::addColumn<QString>("database");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");
    QTest::newRow("all agree") << "demo" << QStringList{"--month", "2024-03"} << 0
                               << QStringLiteral("核对结论：全部一致");
    QTest::newRow("a discrepancy") << "fault" << QStringList{"--month", "2024-03"} << 1
                                   << QStringLiteral("核对结论：1 项差异");
    QTest::newRow("month out of range")
        << "demo" << QStringList{"--month", "2024-13"} << 2 << QStringLiteral("yyyy-mm");
    QTest::newRow("month without its zero")
        << "demo" << QStringList{"--month", "2024-3"} << 2 << QStringLiteral("yyyy-mm");
    QTest::newRow("a day, not a month")
        << "demo" << QStringList{"--month", "2024-03-01"} << 2 << QStringLiteral("yyyy-mm");
    QTest::newRow("no month") << "demo" << QStringList{} << 2 << QStringLiteral("--month");
    QTest::newRow("month without value")
        << "demo" << QStringList{"--month"} << 2 << QStringLiteral("缺少取值");
    QTest::newRow("unknown option") << "demo" << QStringList{"--month", "2024-03", "--from", "x"}
                                    << 2 << QStringLiteral("不认识的选项：--from");
    QTest::newRow("two files") << "demo" << QStringList{"--month", "2024-03", "--csv",
                                                        "a.csv",   "--pdf",   "b.pdf"}
                               << 2 << QStringLiteral("只能指定一个输出文件");
}

void MonthCloseTest::closeCommandExitStatus() {
    QFETCH(QString, database);
    QFETCH(QStringList, options);
    QFETCH(int, status);
    QFETCH(QString, says);
    QTemporaryDir work;
    // The fault raises pharmacy 03's April balance of class 01 by 1, which gives one discrepancy
    // in March. The copy is closed before it is copied again, so the file is complete on disk.
    if (database == u"fault") {
        auto db = copyOfDemo(QStringLiteral("commandfault.db"));
        db->execute(
            QStringLiteral("update yf_jc set jcmoney=jcmoney+1 where depa='03' and "
                           "jcmonth='2024-04' and yp_style='01'"));
        db->close();
        QFile::copy(dir_.filePath(QStringLiteral("commandfault.db")),
                    work.filePath(QStringLiteral("orbista.db")));
    } else {
        QFile::copy(demoFile_, work.filePath(QStringLiteral("orbista.db")));
    }
    // The command finds its database through the file written into the work directory, which is
    // why that directory becomes current; cleanup() restores the old one.
    test::writeSqliteUdl(work.path(), QStringLiteral("orbista.db"));
    QDir::setCurrent(work.path());
    const Outcome run = runAdmin(QStringList{QStringLiteral("close")} + options);
    QVERIFY2(run.code == status, qPrintable(run.err + run.out));
    QVERIFY2((run.out + run.err).contains(says), qPrintable(run.err + run.out));
    if (status < 2) {
        QVERIFY(run.out.startsWith(QStringLiteral("月结核对 2024年3月\n项目\t报表甲\t金额")));
        // Two header lines (title and column headings), 25 lines and one verdict line make 28
        // newlines. Status 2 writes nothing to standard output.
        QCOMPARE(run.out.count(u'\n'), 2 + 25 + 1);
    } else {
        QVERIFY(run.out.isEmpty());
    }
}

// With a file the sheet is written as export writes it; export takes the month too.
void MonthCloseTest::closeCommandWritesTheSheet() {
    QTemporaryDir work;
    QFile::copy(demoFile_, work.filePath(QStringLiteral("orbista.db")));
    test::writeSqliteUdl(work.path(), QStringLiteral("orbista.db"));
    QDir::setCurrent(work.path());
    const QString csv = work.filePath(QStringLiteral("close.csv"));
    const Outcome closed = runAdmin({QStringLiteral("close"), QStringLiteral("--month"),
                                     QStringLiteral("2024-02"), QStringLiteral("--csv"), csv});
    QVERIFY2(closed.code == 0, qPrintable(closed.err));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY2(text.contains(QStringLiteral("月结核对 2024年2月")), qPrintable(text.left(400)));
    QVERIFY(text.contains(QStringLiteral("门诊收入 / 科室交叉表")));
    QVERIFY(text.contains(QStringLiteral("核对结论：全部一致")));

    const QString pdf = work.filePath(QStringLiteral("close.pdf"));
    // Export takes --month for the close sheet, and a month written as 03-2024 is a usage error
    // with status 2.
    const Outcome exported = runAdmin({QStringLiteral("export"), QStringLiteral("Tfrm_month_close"),
                                       QStringLiteral("closeSheet"), QStringLiteral("--month"),
                                       QStringLiteral("2024-03"), QStringLiteral("--pdf"), pdf});
    QVERIFY2(exported.code == 0, qPrintable(exported.err));
    QVERIFY(QFileInfo(pdf).size() > 0);
    const Outcome badMonth = runAdmin({QStringLiteral("export"), QStringLiteral("Tfrm_month_close"),
                                       QStringLiteral("closeSheet"), QStringLiteral("--month"),
                                       QStringLiteral("03-2024"), QStringLiteral("--pdf"), pdf});
    QCOMPARE(badMonth.code, 2);
    // With ORBISTA_KEEP_RENDERS set, the PDF is kept in that directory for inspection.
    if (!qEnvironmentVariableIsEmpty("ORBISTA_KEEP_RENDERS")) {
        QFile::copy(
            pdf, qEnvironmentVariable("ORBISTA_KEEP_RENDERS") + QStringLiteral("/monthclose.pdf"));
    }
}

// As a clerk: pick March, 查询; every line in the grid and the summary says all agree. Then a
// copy with a fault: the summary counts it and its row says 差异.
void MonthCloseTest::theWindowShowsTheMonth() {
    // ScriptedPrompter records every prompt, so zero records after the query means no message came
    // up.
    ScriptedPrompter prompts;
    Tfrm_month_close screen(*db_);
    test::Driver d(&screen);
    screen.show();
    QCOMPARE(screen.windowTitle(), QStringLiteral("月结核对"));
    d.get<QDateEdit>("monthPicker")->setDate(QDate(2024, 3, 1));
    d.click("queryButton");
    QCOMPARE(prompts.records().size(), 0);
    QCOMPARE(d.text("verdictLabel"), QStringLiteral("全部一致"));
    QCOMPARE(d.rows("closeGrid"), 25);
    auto* grid = d.get<ResultGrid>("closeGrid");
    // Row 0 is the takings line. Column 6 holds the verdict, column 5 the difference, and columns
    // 2 and 4 the left and right amounts.
    QCOMPARE(grid->model()->index(0, 0).data().toString(), QStringLiteral("门诊收入 / 收费员收款"));
    QCOMPARE(grid->model()->index(1, 6).data().toString(), QStringLiteral("一致"));
    if (!qEnvironmentVariableIsEmpty("ORBISTA_KEEP_RENDERS")) {
        screen.resize(1280, 760);
        QApplication::processEvents();
        screen.grab().save(qEnvironmentVariable("ORBISTA_KEEP_RENDERS") +
                           QStringLiteral("/monthclose.png"));
    }
    // A line's figures open the lines behind them: the left amount its first report's, the
    // right amount the other's, each adding up to its figure.
    for (const int column : {2, 4}) {
        prompts.clear();
        const QModelIndex cell = grid->model()->index(1, column);
        grid->scrollTo(cell);
        const QPoint at = grid->visualRect(cell).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(prompts.records().size(), 1);
        QCOMPARE(prompts.last().kind, QStringLiteral("lines"));
        QVERIFY2(prompts.last().pages > 0, qPrintable(prompts.last().text));
        QVERIFY2(prompts.last().text.endsWith(QStringLiteral("相符")),
                 qPrintable(prompts.last().text));
    }
    d.click("printButton");
    QCOMPARE(prompts.last().kind, QStringLiteral("preview"));
    const QStringList texts = test::reportTexts(screen.closeSheet());
    QVERIFY(texts.contains(QStringLiteral("月结核对 2024年3月")));
    QVERIFY(texts.contains(QStringLiteral("核对结论：全部一致")));

    // Raising pharmacy 05's April balance of class 20 by 2.5 raises the right side of its
    // next-month-opening line. Since difference = left - right, that line shows -2.50.
    auto faulty = copyOfDemo(QStringLiteral("window.db"));
    faulty->execute(
        QStringLiteral("update yf_jc set jcmoney=jcmoney+2.5 where depa='05' and "
                       "jcmonth='2024-04' and yp_style='20'"));
    Tfrm_month_close second(*faulty);
    test::Driver d2(&second);
    second.show();
    d2.get<QDateEdit>("monthPicker")->setDate(QDate(2024, 3, 1));
    d2.click("queryButton");
    QCOMPARE(d2.text("verdictLabel"), QStringLiteral("1 项差异"));
    auto* model = d2.get<ResultGrid>("closeGrid")->model();
    // Keeps the last row whose verdict is kDiffer. The summary already says exactly one exists.
    int red = -1;
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 6).data().toString() == monthclose::kDiffer) {
            red = row;
        }
    }
    QVERIFY(red >= 0);
    QCOMPARE(model->index(red, 0).data().toString(), QStringLiteral("三门诊药房 中药 次月期初"));
    QCOMPARE(model->index(red, 5).data().toString(), QStringLiteral("-2.50"));
    if (!qEnvironmentVariableIsEmpty("ORBISTA_KEEP_RENDERS")) {
        second.resize(1280, 760);
        QApplication::processEvents();
        second.grab().save(qEnvironmentVariable("ORBISTA_KEEP_RENDERS") +
                           QStringLiteral("/monthclose_fault.png"));
    }
}

QTEST_MAIN(MonthCloseTest)
#include "tst_finance_monthclose.moc"
