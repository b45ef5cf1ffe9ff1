// Times the report engine on a large statistics report: pagination of 100,000 detail rows
// with a running total, then writing every page to PDF. Prints both times and the peak
// resident memory. Usage: report_bench [rows] [output.pdf]

#include "common/fonts.h"
#include "db/resultset.h"
#include "report/paginator.h"
#include "report/reportlayout.h"
#include "report/reportoutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

using namespace orbista::report;

namespace {

// Peak resident set size in MB from /proc/self/status (VmHWM), or -1.
double peakRssMb() {
    // Reads the kernel's status lines and converts VmHWM from kB to MB. For example, "VmHWM:
    // 204800 kB" becomes "204800" after the prefix is cut, the value is trimmed and only its first
    // word is kept, so the result is 200.0. It returns -1 when the file cannot be opened or has no
    // such line.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return -1;
    }
    QTextStream in(&status);
    for (QString line = in.readLine(); !line.isNull(); line = in.readLine()) {
        if (line.startsWith(QStringLiteral("VmHWM:"))) {
            return line.mid(6).trimmed().section(u' ', 0, 0).toDouble() / 1024.0;
        }
    }
    return -1;
}

// Each row carries four values in the order of the column names below. The code is the row number
// zero-padded to eight digits, so row 0 gives "00000001". The name cycles through the six entries.
// The price is i%1000 and i%100 as two digits, so i=1234 gives "234.34".
std::unique_ptr<orbista::ResultSet> chargeRows(int count) {
    const QStringList names = {QStringLiteral("挂号费"), QStringLiteral("诊查费"),
                               QStringLiteral("化验费"), QStringLiteral("西药费"),
                               QStringLiteral("中药费"), QStringLiteral("检查费")};
    QList<QVariantList> rows;
    // Reserving up front keeps list growth out of the memory peak that is printed at the end.
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        rows.append({QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')),
                     names[i % names.size()], QStringLiteral("内科门诊"),
                     QStringLiteral("%1.%2").arg(i % 1000).arg(i % 100, 2, 10, QLatin1Char('0'))});
    }
    // These column names are the ones the detail band's fields refer to, so a rename here must be
    // made there too.
    return orbista::ResultSet::fromRows({QStringLiteral("code"), QStringLiteral("fyname"),
                                         QStringLiteral("fydepa"), QStringLiteral("fyprice")},
                                        rows);
}

// The four columns start at x 0, 40, 90 and 140 with widths 40, 50, 50 and 50, ending at 190, the
// same width as the title text. The header and detail bands use the same x and width so their
// framed cells line up.
void buildLayout(ReportLayout& r) {
    r.page(PageSize::A4).title(QStringLiteral("测试医院门诊收费明细表"));
    r.band(BandKind::Title, 16)
        .text(QStringLiteral("测试医院门诊收费明细表"), 0, 2, 190, 10)
        .font(QStringLiteral("宋体"), 16, true)
        .alignCenter();
    auto& header = r.band(BandKind::ColumnHeader, 8);
    header.text(QStringLiteral("发票号"), 0, 1, 40, 7).frame(Side::All);
    header.text(QStringLiteral("费用名称"), 40, 1, 50, 7).frame(Side::All);
    header.text(QStringLiteral("费用部门"), 90, 1, 50, 7).frame(Side::All);
    header.text(QStringLiteral("费用总价"), 140, 1, 50, 7).frame(Side::All).alignRight();
    auto& detail = r.band(BandKind::Detail, 6);
    // Detail cells draw only the left and bottom frame edges, and the last column adds the right
    // edge. Stacked rows therefore share lines instead of doubling them.
    detail.field(QStringLiteral("code"), 0, 0, 40, 6).frame(Side::Left | Side::Bottom);
    detail.field(QStringLiteral("fyname"), 40, 0, 50, 6).frame(Side::Left | Side::Bottom);
    detail.field(QStringLiteral("fydepa"), 90, 0, 50, 6).frame(Side::Left | Side::Bottom);
    detail.field(QStringLiteral("fyprice"), 140, 0, 50, 6)
        .mask(QStringLiteral("###,###,##0.00"))
        .alignRight()
        .frame(Side::Left | Side::Right | Side::Bottom);
    auto& summary = r.band(BandKind::Summary, 10);
    summary.text(QStringLiteral("合计:"), 0, 2, 30, 6);
    summary.expression(QStringLiteral("SUM(ado_cost.fyprice)"), 140, 2, 50, 6)
        .mask(QStringLiteral("###,###,##0.00"))
        .alignRight();
    r.band(BandKind::PageFooter, 8).system(SystemData::PageOfPages, 70, 1, 50, 6).alignCenter();
}

}  // namespace

int main(int argc, char** argv) {
    // A platform already set in the environment is kept; otherwise offscreen is used so the bench
    // runs without a display. It has to be set before the application object is built.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // A non-numeric argument converts to 0, which gives a report with no detail rows.
    const int rowCount = args.size() > 1 ? args[1].toInt() : 100000;
    const QString pdfPath =
        args.size() > 2 ? args[2] : QDir::temp().filePath(QStringLiteral("report_bench.pdf"));
    orbista::installReportFonts();

    auto rows = chargeRows(rowCount);
    ReportLayout layout;
    buildLayout(layout);
    // The layout must be bound to the rows before paginate reads them. `rows` owns the result set
    // and outlives both timed steps.
    layout.bind(rows.get());

    // Only paginate is inside the first timing. Row generation, layout building and font setup are
    // excluded.
    QElapsedTimer timer;
    timer.start();
    const ReportDocument document = paginate(layout);
    const qint64 paginateMs = timer.elapsed();

    timer.restart();
    // The PDF timing covers writing every page of the already paginated document. The result is
    // not checked.
    writePdf(document, pdfPath);
    const qint64 pdfMs = timer.elapsed();

    std::printf(
        "rows: %d\npages: %d\npagination: %lld ms\npdf: %lld ms (%lld bytes, %s)\n"
        "peak memory (VmHWM): %.1f MB\n",
        rowCount, document.pageCount(), static_cast<long long>(paginateMs),
        static_cast<long long>(pdfMs), static_cast<long long>(QFile(pdfPath).size()),
        qPrintable(pdfPath), peakRssMb());
    return 0;
}
