/*
 * Checks that each print or export of a report appends one JSON line to the print log, and what
 * that line holds. Each test gives the log a temporary folder (LogFolder) and sends printing to a
 * PDF through an environment variable (PrintToPdf). It builds the same cost layout over two rows,
 * then prints through previewReport, printReport, PrintedFlagFlow or the real preview window, with
 * ScriptedPrompter answering the dialogs. The log is read back line by line and each field is
 * compared. Other tests call appendPrintRecord directly to check escaping, a write cut short by a
 * file-size limit and an earlier damaged line, and check grandTotalText against the summary band's
 * named sums.
 */
#include "db/resultset.h"
#include "report/paginator.h"
#include "report/printrecord.h"
#include "report/reportflows.h"
#include "report/reportkit.h"
#include "report/reportlayout.h"
#include "report/reportoutput.h"
#include "report/reportpreview.h"

#include "common/fonts.h"
#include "common/prompts.h"
#include "common/session.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <csignal>

using namespace orbista::report;
using orbista::PromptIcon;
using orbista::ResultSet;
using orbista::ScriptedPrompter;
using orbista::Session;

namespace orbista {

// Stands in for an outpatient query screen: the record names the window's class.
class Tfrmmz_query_cost_total : public QDialog {
    Q_OBJECT
  public:
    // The tests expect these two entries to come back as the record's "filters" object when
    // printing from this window.
    Tfrmmz_query_cost_total() {
        setProperty("printFilters", QVariantMap{{QStringLiteral("start"), "2024-03-01"},
                                                {QStringLiteral("end"), "2024-03-31"}});
    }
    // The button is a child of the screen, so a print started from it is recorded under the
    // screen's class name.
    QPushButton* print = new QPushButton(QStringLiteral("打印(&P)"), this);
};

}  // namespace orbista

namespace {

// Used both as the layout's title and as its printed text; the tests expect it as the record's
// "printout" field.
const QString kTitle = QStringLiteral("门诊费用汇总表");

// Two rows whose money adds up to 0.10 + 0.20 = 0.30, the total that every record printed from
// buildLayout is expected to carry.
std::unique_ptr<ResultSet> costRows() {
    return ResultSet::fromRows(
        {"item", "money"}, {{QStringLiteral("挂号费"), 0.10}, {QStringLiteral("诊查费"), 0.20}});
}

// The summary sum is named "total" and masked as money, and that named sum is what the record's
// total is read from: 0.30 over costRows is written as "0.30".
void buildLayout(ReportLayout& r) {
    r.page(PageSize::A4).title(kTitle);
    r.band(BandKind::Title, 12).text(kTitle, 0, 0, 190, 8);
    r.band(BandKind::Detail, 6).field(QStringLiteral("item"), 0, 0, 50, 6);
    r.band(BandKind::Summary, 8)
        .expression(QStringLiteral("SUM(q.money)"), 50, 0, 40, 6)
        .name(QStringLiteral("total"))
        .mask(kMoneyMask);
}

// Points printing at a PDF file for the life of the object.
struct PrintToPdf {
    // Destruction unsets the variable, so a later test that sets no path does not keep writing to
    // this one.
    explicit PrintToPdf(const QString& path) { qputenv(kPrintToPdfVariable, path.toLocal8Bit()); }
    ~PrintToPdf() { qunsetenv(kPrintToPdfVariable); }
};

// The log in a folder of its own for the life of the object.
struct LogFolder {
    // Removed together with the object, so each test starts with no log at all.
    QTemporaryDir dir;
    // The destructor body runs before dir is destroyed, so the log directory is reset while the
    // folder still exists.
    LogFolder() { setPrintLogDirectory(dir.path()); }
    ~LogFolder() { setPrintLogDirectory(QString()); }
    // The PDF sits in the same temporary folder, so it is removed along with the log.
    QString pdf() const { return dir.filePath(QStringLiteral("printed.pdf")); }
    // Reads the log as one JSON object per line. A missing log gives an empty list. A line that is
    // not an object, or a file without a final line break, also gives an empty list, so a count
    // comparison fails instead of passing on a partial read.
    QList<QJsonObject> lines() const {
        QList<QJsonObject> out;
        QFile file(printLogPath());
        if (!file.open(QIODevice::ReadOnly)) {
            return out;
        }
        const QByteArray text = file.readAll();
        for (const QByteArray& line : text.split('\n')) {
            // Splitting "a\nb\n" on line breaks yields "a", "b" and a trailing empty entry, which
            // is skipped here.
            if (line.isEmpty()) {
                continue;
            }
            QJsonParseError error;
            const QJsonDocument json = QJsonDocument::fromJson(line, &error);
            if (error.error != QJsonParseError::NoError || !json.isObject()) {
                qWarning() << "not a JSON object:" << line;
                return {};
            }
            out << json.object();
        }
        // Every record ends its line, the last one included.
        return text.endsWith('\n') ? out : QList<QJsonObject>{};
    }
};

// Builds an object of string values to compare with a record's "filters"; QJsonObject::insert
// replaces a value, so a repeated key keeps its last value.
QJsonObject filtersJson(std::initializer_list<std::pair<QString, QString>> values) {
    QJsonObject out;
    for (const auto& [key, value] : values) {
        out.insert(key, value);
    }
    return out;
}

// Prints from the real preview window `times` times, then closes it, once it opens.
void printFromPreviewWindowSoon(int times) {
    // A zero-delay timer fires once the event loop runs, which is inside the modal preview that
    // previewReport opens, so activeModalWidget is the preview. With times set to 0 the window
    // closes without printing.
    QTimer::singleShot(0, [times] {
        auto* window = qobject_cast<ReportPreviewDialog*>(QApplication::activeModalWidget());
        QVERIFY(window);
        for (int i = 0; i < times; ++i) {
            window->printWithDialog();
        }
        window->accept();
    });
}

}  // namespace

// Each slot builds its own log folder and report, so the tests share only the session state set in
// initTestCase.
class TestPrintRecord : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // The operator name is set once here, and every record's "operator" field is expected to carry
    // it.
    void initTestCase() {
        orbista::installReportFonts();
        Session::current().operatorName = QStringLiteral("张会计");
    }
    void cleanupTestCase() { Session::current().clear(); }
    void printFromPreviewIsRecorded();
    void everyPrintAppendsOneLine_data();
    void everyPrintAppendsOneLine();
    void exportsFromThePreviewAreRecorded();
    void unwritableLogWarnsAndThePrintStands_data();
    void unwritableLogWarnsAndThePrintStands();
    void recordContextWinsOverTheWindow();
    void recordRoundTripsAsOneJsonLine();
    void aFullDiskLeavesNoHalfLine();
    void aCutLineNeverSwallowsTheNext();
    void grandTotalIsThePrintedSummaryTotal_data();
    void grandTotalIsThePrintedSummaryTotal();
};

// Prints once from a scripted preview and checks every field of the single record that results.
void TestPrintRecord::printFromPreviewIsRecorded() {
    LogFolder log;
    PrintToPdf printTo(log.pdf());
    ScriptedPrompter prompts;
    prompts.answerPreview(ScriptedPrompter::PreviewAction::Print);
    orbista::Tfrmmz_query_cost_total screen;
    auto rows = costRows();
    ReportLayout report;
    buildLayout(report);
    report.bind(rows.get());
    int afterPrint = 0;
    report.onAfterPrint([&] { ++afterPrint; });

    // The window is widened by a second on each side because the record's time keeps whole seconds
    // only (see recordRoundTripsAsOneJsonLine).
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    previewReport(screen.print, report);  // a button of the screen: the record names its window
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);

    // One entry means the preview asked to print exactly once, and that print succeeded.
    QCOMPARE(prompts.printResults, QList<bool>{true});
    QCOMPARE(afterPrint, 1);
    // A failed log write would add a warning message here as a second record.
    QCOMPARE(prompts.records().size(), 1);  // the preview; no warning
    const QList<QJsonObject> lines = log.lines();
    QCOMPARE(lines.size(), 1);
    const QJsonObject& line = lines.first();
    // QJsonObject keeps its keys sorted, so this pins the exact set of fields with none extra or
    // missing.
    QCOMPARE(line.keys(), (QStringList{"filters", "operator", "output", "pages", "printout",
                                       "screen", "time", "total"}));
    const QDateTime at = QDateTime::fromString(line.value("time").toString(), Qt::ISODate);
    QVERIFY2(at >= before && at <= after, qPrintable(line.value("time").toString()));
    QCOMPARE(line.value("operator").toString(), QStringLiteral("张会计"));
    QCOMPARE(line.value("screen").toString(), QStringLiteral("Tfrmmz_query_cost_total"));
    QCOMPARE(line.value("printout").toString(), kTitle);
    QCOMPARE(line.value("filters").toObject(),
             filtersJson({{"start", "2024-03-01"}, {"end", "2024-03-31"}}));
    // The default of -1 tells a missing or non-numeric "pages" apart from a real count.
    QCOMPARE(line.value("pages").toInt(-1), 1);
    QCOMPARE(line.value("total").toString(), QStringLiteral("0.30"));
    // The output reads "pdf: " followed by the PDF's absolute path in native separators.
    QCOMPARE(line.value("output").toString(),
             QStringLiteral("pdf: ") +
                 QDir::toNativeSeparators(QFileInfo(log.pdf()).absoluteFilePath()));
}

// Each row lists steps in order and the total number of log lines expected afterwards. A closed
// preview writes none, and "window xN" prints N times from the real preview window.
void TestPrintRecord::everyPrintAppendsOneLine_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("lines");
    QTest::newRow("preview closed without printing") << QStringList{"close"} << 0;
    QTest::newRow("preview printed") << QStringList{"print"} << 1;
    QTest::newRow("two previews printed") << QStringList{"print", "print"} << 2;
    QTest::newRow("printed, closed, printed") << QStringList{"print", "close", "print"} << 2;
    QTest::newRow("direct print") << QStringList{"direct"} << 1;
    QTest::newRow("printed-flag screen, direct") << QStringList{"flag direct"} << 1;
    QTest::newRow("printed-flag screen, preview") << QStringList{"flag print"} << 1;
    QTest::newRow("preview window printing twice") << QStringList{"window x2"} << 2;
    QTest::newRow("preview window closed") << QStringList{"window x0"} << 0;
}

void TestPrintRecord::everyPrintAppendsOneLine() {
    QFETCH(QStringList, steps);
    QFETCH(int, lines);
    LogFolder log;
    PrintToPdf printTo(log.pdf());
    orbista::Tfrmmz_query_cost_total screen;
    auto rows = costRows();
    ReportLayout report;
    buildLayout(report);
    report.bind(rows.get());

    // Each step gets its own ScriptedPrompter, so a scripted answer never carries over to the next
    // step.
    for (const QString& step : steps) {
        if (step.startsWith(u"window")) {
            // The real preview window, which prints by itself.
            printFromPreviewWindowSoon(step.back().digitValue());
            previewReport(&screen, report);
            continue;
        }
        ScriptedPrompter prompts;
        if (step == u"direct") {
            printReport(&screen, report);
        } else if (step.startsWith(u"flag")) {
            PrintedFlagFlow flow(report, {}, {});
            if (step.endsWith(u"direct")) {
                QVERIFY(flow.printThenSettle(&screen));
            } else {
                prompts.answerPreview(ScriptedPrompter::PreviewAction::Print);
                QVERIFY(flow.previewThenSettle(&screen));
            }
            report.bind(rows.get());
        } else {
            prompts.answerPreview(step == u"print" ? ScriptedPrompter::PreviewAction::Print
                                                   : ScriptedPrompter::PreviewAction::Close);
            previewReport(&screen, report);
        }
        // Any message box means a step warned, which the unwritableLogWarnsAndThePrintStands test
        // shows is how a failed log write reaches the operator.
        for (const auto& asked : prompts.records()) {
            QVERIFY2(asked.kind != u"message", qPrintable(asked.text));  // no warning
        }
    }

    const QList<QJsonObject> records = log.lines();
    QCOMPARE(records.size(), lines);
    // Whatever route the print took, each line must name the same screen and the same 0.30 total.
    for (const QJsonObject& record : records) {
        QCOMPARE(record.value("screen").toString(), QStringLiteral("Tfrmmz_query_cost_total"));
        QCOMPARE(record.value("total").toString(), QStringLiteral("0.30"));
    }
}

// The preview window's exports go to the record as its prints do, each naming its file.
void TestPrintRecord::exportsFromThePreviewAreRecorded() {
    // No PrintToPdf here, because each export names its own file.
    LogFolder log;
    orbista::Tfrmmz_query_cost_total screen;
    auto rows = costRows();
    ReportLayout report;
    buildLayout(report);
    report.bind(rows.get());
    QStringList files;
    // Three exports in a fixed order. Records are later compared by index, so the log lines must
    // follow the order of the exports.
    for (const char* suffix : {"xlsx", "csv", "pdf"}) {
        files << log.dir.filePath(QStringLiteral("导出.") + QString::fromLatin1(suffix));
    }
    // The exports run inside the modal preview, which stays open until accept returns control to
    // previewReport.
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<ReportPreviewDialog*>(QApplication::activeModalWidget());
        QVERIFY(window);
        for (const QString& file : files) {
            window->exportTo(file);
        }
        window->accept();
    });
    previewReport(&screen, report);

    const QList<QJsonObject> records = log.lines();
    QCOMPARE(records.size(), files.size());
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QJsonObject& record = records[i];
        // For example, the xlsx export is expected as "xlsx: " followed by its absolute native
        // path.
        QCOMPARE(record.value("output").toString(),
                 QFileInfo(files[i]).suffix() + QStringLiteral(": ") +
                     QDir::toNativeSeparators(QFileInfo(files[i]).absoluteFilePath()));
        QCOMPARE(record.value("screen").toString(), QStringLiteral("Tfrmmz_query_cost_total"));
        QCOMPARE(record.value("operator").toString(), QStringLiteral("张会计"));
        QCOMPARE(record.value("pages").toInt(-1), 1);
        QCOMPARE(record.value("total").toString(), QStringLiteral("0.30"));
    }
}

// The same unwritable log is checked for a preview print and for a direct print.
void TestPrintRecord::unwritableLogWarnsAndThePrintStands_data() {
    QTest::addColumn<bool>("fromPreview");
    QTest::newRow("print from the preview") << true;
    QTest::newRow("direct print") << false;
}

void TestPrintRecord::unwritableLogWarnsAndThePrintStands() {
    QFETCH(bool, fromPreview);
    // A plain temporary folder rather than LogFolder, because the log must point somewhere it
    // cannot be written.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    PrintToPdf printTo(pdf);
    // A folder under a plain file cannot exist, whoever runs the test.
    const QString notAFolder = dir.filePath(QStringLiteral("plain-file"));
    {
        // The file is created empty and closed as the block ends, so the path exists as a file and
        // not as a folder.
        QFile plain(notAFolder);
        QVERIFY(plain.open(QIODevice::WriteOnly));
    }
    // Creating the "logs" folder under a plain file must fail, so the log cannot be opened.
    setPrintLogDirectory(notAFolder + QStringLiteral("/logs"));
    // The guard resets the log directory even when a failed check returns from the test early.
    const auto restore = qScopeGuard([] { setPrintLogDirectory(QString()); });

    ScriptedPrompter prompts;
    orbista::Tfrmmz_query_cost_total screen;
    auto rows = costRows();
    ReportLayout report;
    buildLayout(report);
    report.bind(rows.get());
    int afterPrint = 0;
    report.onAfterPrint([&] { ++afterPrint; });

    if (fromPreview) {
        prompts.answerPreview(ScriptedPrompter::PreviewAction::Print);
        previewReport(&screen, report);
        QCOMPARE(prompts.printResults, QList<bool>{true});
    } else {
        printReport(&screen, report);  // does not throw
    }
    // The after-print hook still fired once and the PDF has content: a failed log write does not
    // undo the print.
    QCOMPARE(afterPrint, 1);
    QVERIFY(QFile(pdf).size() > 0);
    // The last prompt must be an Ok-only warning whose text names the log's path in native
    // separators.
    const auto& box = prompts.last();
    QCOMPARE(box.kind, QStringLiteral("message"));
    QCOMPARE(box.title, QStringLiteral("系统提示"));
    QCOMPARE(box.icon, PromptIcon::Warning);
    QCOMPARE(box.buttons, orbista::PromptButtons::Ok);
    QVERIFY2(box.text.contains(QDir::toNativeSeparators(printLogPath())), qPrintable(box.text));
}

void TestPrintRecord::recordContextWinsOverTheWindow() {
    LogFolder log;
    PrintToPdf printTo(log.pdf());
    ScriptedPrompter prompts;
    prompts.answerPreview(ScriptedPrompter::PreviewAction::Print);
    // This window's own class name and filters would be recorded if the report set no context.
    QDialog window;  // an ordinary window with filters of its own
    window.setProperty("printFilters", QVariantMap{{QStringLiteral("start"), "2020-01-01"}});
    auto rows = costRows();
    ReportLayout report;
    buildLayout(report);
    report.bind(rows.get());
    // The context supplies the screen, printout and filters. Its "start" must beat the window's,
    // and "dept" comes only from the context.
    report.setRecordContext(QStringLiteral("Tfrmmz_query_cost_total"), QStringLiteral("d"),
                            {{QStringLiteral("start"), QStringLiteral("2024-03-01")},
                             {QStringLiteral("dept"), QStringLiteral("内科")}});

    previewReport(&window, report);

    const QList<QJsonObject> lines = log.lines();
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first().value("screen").toString(), QStringLiteral("Tfrmmz_query_cost_total"));
    QCOMPARE(lines.first().value("printout").toString(), QStringLiteral("d"));
    QCOMPARE(lines.first().value("filters").toObject(),
             filtersJson({{"start", "2024-03-01"}, {"dept", "内科"}}));
}

void TestPrintRecord::recordRoundTripsAsOneJsonLine() {
    LogFolder log;
    // Quotes, a backslash, a newline and a tab must all survive the round trip. The record must
    // still be one line, because lines() splits on line breaks and a raw newline would break it
    // into two invalid lines.
    PrintRecord tricky;
    // The 500 milliseconds are dropped, so the time is written as 08:09:10.
    tricky.at = QDateTime(QDate(2024, 3, 5), QTime(8, 9, 10, 500));
    tricky.operatorName = QStringLiteral("王\"小\"明\\");
    tricky.screen = QStringLiteral("Tfrm_export");
    tricky.printout = QStringLiteral("门诊\n收费\t汇总");
    tricky.filters = {{QStringLiteral("start"), QStringLiteral("2024-03-01")}};
    tricky.pages = 12;
    tricky.output = QStringLiteral("xlsx: C:\\报表\\门诊.xlsx");
    // A default record: the time is filled in when written, and the filters come back as an empty
    // object.
    PrintRecord plain;  // time left to the moment of writing; nothing else said

    // An empty string means success; a failure returns the text that is shown to the operator.
    QCOMPARE(appendPrintRecord(tricky), QString());
    QCOMPARE(appendPrintRecord(plain), QString());

    const QList<QJsonObject> lines = log.lines();
    QCOMPARE(lines.size(), 2);
    const QJsonObject& first = lines[0];
    QCOMPARE(first.value("time").toString(), QStringLiteral("2024-03-05T08:09:10"));
    QCOMPARE(first.value("operator").toString(), tricky.operatorName);
    QCOMPARE(first.value("printout").toString(), tricky.printout);
    QCOMPARE(first.value("filters").toObject(), filtersJson({{"start", "2024-03-01"}}));
    QCOMPARE(first.value("pages").toInt(-1), 12);
    // A missing key would return the default "absent", so this shows that "total" is present as an
    // empty string.
    QCOMPARE(first.value("total").toString(QStringLiteral("absent")), QString());
    QCOMPARE(first.value("output").toString(), tricky.output);
    QVERIFY(QDateTime::fromString(lines[1].value("time").toString(), Qt::ISODate).isValid());
    QCOMPARE(lines[1].value("filters").toObject(), QJsonObject());
}

// The disk fills in the middle of a record: the part written is taken back, the log is as it
// was, the operator hears why, and the next record (room again) is a whole line of its own.
void TestPrintRecord::aFullDiskLeavesNoHalfLine() {
    LogFolder log;
    PrintRecord first;
    first.screen = QStringLiteral("TForm2");
    QCOMPARE(appendPrintRecord(first), QString());
    QFile file(printLogPath());
    // The log size after one complete record, taken as the limit's base.
    const qint64 before = file.size();

    // Room for a few bytes more only: the next write stops part-way, as on a full disk.
    struct rlimit saved {};
    // The current file-size limit is saved so it can be put back after the write.
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit tight = saved;
    // Twenty bytes above the current size are far fewer than a record needs, so the write stops
    // part way.
    tight.rlim_cur = static_cast<rlim_t>(before + 20);
    // SIGXFSZ is ignored so that passing the limit makes the write fail instead of ending the test
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &tight), 0);
    PrintRecord second;
    second.screen = QStringLiteral("Tfrmmz_query_cost_total");
    second.filters = {{QStringLiteral("mode"), QStringLiteral("cashier")}};
    const QString failure = appendPrintRecord(second);
    // The limit and the handler are restored before any check, so a failing check cannot leave the
    // process limited.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY2(failure.contains(QStringLiteral("磁盘已满")), qPrintable(failure));
    QVERIFY2(failure.contains(QStringLiteral("本次打印没有记入")), qPrintable(failure));
    // The bytes that were written are removed again, leaving the log exactly its earlier size.
    QCOMPARE(file.size(), before);
    // The same record, appended again with room available, succeeds and reads back as the second
    // whole line.
    QCOMPARE(appendPrintRecord(second), QString());
    const QList<QJsonObject> lines = log.lines();
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[1].value("screen").toString(), QStringLiteral("Tfrmmz_query_cost_total"));
}

// A line cut short earlier (a crash, another program) stays a damaged line of its own: the
// next record starts on a line of its own and is read back whole.
void TestPrintRecord::aCutLineNeverSwallowsTheNext() {
    LogFolder log;
    {
        QFile file(printLogPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // An unfinished record with no closing brace and no line break, as a cut-off write leaves
        // it.
        file.write("{\"time\":\"2026-11-30T17:00:00\",\"operator\":\"周");
    }
    PrintRecord next;
    next.screen = QStringLiteral("TForm3");
    QCOMPARE(appendPrintRecord(next), QString());
    QFile file(printLogPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // "cut\nrecord\n" splits into three parts, so appendPrintRecord broke the line before its
    // record because the file did not end in one.
    QCOMPARE(lines.size(), 3);  // the cut line, the record, the final line break
    QVERIFY(lines[0].startsWith("{\"time\":\"2026-11-30T17:00:00\""));
    const QJsonObject record = QJsonDocument::fromJson(lines[1]).object();
    QCOMPARE(record.value("screen").toString(), QStringLiteral("TForm3"));
}

// Each row gives the summary's sum names (an empty name leaves that sum unnamed), the row count
// and the expected total text.
void TestPrintRecord::grandTotalIsThePrintedSummaryTotal_data() {
    QTest::addColumn<QStringList>("summaryItems");  // names of the summary's sums, in order
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<QString>("total");
    // Each sum named here totals the rows' money (0.10 each) times its position (1, 2, ...).
    QTest::newRow("total") << QStringList{"total"} << 3 << "0.30";
    // "total" is the second sum, so it is 0.30 × 2 = 0.60, and it wins over the sums on either
    // side.
    QTest::newRow("total over the kit's sums")
        << QStringList{"sum_a", "total", "sum_c"} << 3 << "0.60";
    // With no "total", sum_b (×2 = 0.60) is expected, not the unnamed third sum (×3 = 0.90).
    QTest::newRow("last of the kit's sums") << QStringList{"sum_a", "sum_b", ""} << 3 << "0.60";
    // 120 rows of 0.10 give 12.00, spread over more than one page.
    QTest::newRow("last page of many") << QStringList{"total"} << 120 << "12.00";
    // An unnamed sum and one named "other" give no total at all.
    QTest::newRow("unnamed sums only") << QStringList{"", "other"} << 3 << "";
    QTest::newRow("no summary") << QStringList{} << 3 << "";
}

void TestPrintRecord::grandTotalIsThePrintedSummaryTotal() {
    QFETCH(QStringList, summaryItems);
    QFETCH(int, rowCount);
    QFETCH(QString, total);
    QList<QVariantList> data;
    for (int i = 0; i < rowCount; ++i) {
        data.append({QStringLiteral("项目%1").arg(i), 0.10});
    }
    auto rows = ResultSet::fromRows({"item", "money"}, data);
    ReportLayout report;
    report.page(PageSize::A4).title(kTitle);
    report.band(BandKind::Detail, 6).field(QStringLiteral("item"), 0, 0, 50, 6);
    // The page footer with a page number is part of every page, with or without a summary.
    report.band(BandKind::PageFooter, 8).system(SystemData::PageNumber, 0, 0, 40, 6);
    if (!summaryItems.isEmpty()) {
        Band& summary = report.band(BandKind::Summary, 8);
        for (int i = 0; i < summaryItems.size(); ++i) {
            ReportItem& sum =
                summary
                    .expression(QStringLiteral("SUM(q.money) * %1").arg(i + 1), 40.0 * i, 0, 40, 6)
                    .mask(kMoneyMask);
            if (!summaryItems[i].isEmpty()) {
                sum.name(summaryItems[i]);
            }
        }
    }
    report.bind(rows.get());
    const ReportDocument document = paginate(report);
    // More than 100 rows must paginate onto at least two pages, so the 120-row case really reads
    // the total from a later page.
    QVERIFY(document.pageCount() >= (rowCount > 100 ? 2 : 1));
    QCOMPARE(grandTotalText(report, document), total);
}

QTEST_MAIN(TestPrintRecord)
#include "tst_printrecord.moc"
