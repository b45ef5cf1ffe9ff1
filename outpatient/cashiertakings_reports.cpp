/*
 * Lays out and fills the cashier's reconciliation sheet, and offers it as a printout and a drill.
 * Each detail line holds a fee name, its amount in COLUMN1, and two blank columns for a
 * hand-written summary and a signature. buildReconciliationSheet creates QRLabel1 to QRLabel3,
 * which fillReconciliationSheet then sets, so the build must run first.
 */
#include "outpatient/cashiertakings_reports.h"

#include "db/database.h"
#include "db/dayrange.h"
#include "outpatient/cashiertakings_sql.h"
#include "report/reportlayout.h"

namespace orbista::cashiertakings {

using namespace report;

namespace {

// The widths 50 + 60 + 40 + 40 make 190, the page width of 210 less two margins of 10. The fee
// column starts at 50 + 60 = 110, where the summary total sits.
const std::vector<TableColumn>& takingsColumns() {
    static const std::vector<TableColumn> columns{
        {QStringLiteral("项目"), QStringLiteral("fyname"), 50},
        {QStringLiteral("摘要"), {}, 60},  // written by hand
        {QStringLiteral("费用"), QStringLiteral("COLUMN1"), 40, QStringLiteral("###,###,###,##0.0"),
         false, Qt::AlignRight},
        {QStringLiteral("签字"), {}, 40}};
    return columns;
}

}  // namespace

void buildReconciliationSheet(ReportLayout& r) {
    r.customPage(210, 297).margins(10).title(QStringLiteral("门诊个人收款记录"));
    Band& title = r.band(BandKind::Title, 26);
    title.label(QStringLiteral("QRLabel1"), 0, 2, 190, 9)
        .font(QStringLiteral("宋体"), kReportTitlePoints, true)
        .alignCenter();
    title.label(QStringLiteral("QRLabel2"), 0, 15, 60, 6);
    title.label(QStringLiteral("QRLabel3"), 70, 15, 120, 6);
    captionRow(r.band(BandKind::ColumnHeader, 9), takingsColumns(), 0, 0, 8);
    detailRow(r.band(BandKind::Detail, 8), takingsColumns(), 0, 8);
    Band& summary = r.band(BandKind::Summary, 10);
    summary.text(QStringLiteral("合计"), 0, 2, 50, 7).alignCenter();
    summary.expression(QStringLiteral("SUM(ado_zz.COLUMN1)"), 110, 2, 40, 7)
        .name(QStringLiteral("total"))
        .mask(QStringLiteral("###,###,##0.0"))
        .alignRight();
}

void fillReconciliationSheet(ReportLayout& r, const QString& hospitalName, const QString& cashier,
                             const QDateTime& start, const QDateTime& end) {
    r.setCaption(QStringLiteral("QRLabel1"), hospitalName);
    r.setCaption(QStringLiteral("QRLabel2"), QStringLiteral("收费员:") + cashier);
    // Joins dayText with the hh:mm:ss time of each moment, putting '---' between start and end.
    r.setCaption(QStringLiteral("QRLabel3"),
                 QStringLiteral("统计时间:") + dayText(start) + QStringLiteral("  ") +
                     start.toString(u"hh:mm:ss") + QStringLiteral("---") + dayText(end) + u' ' +
                     end.toString(u"hh:mm:ss"));
}

QList<Printout> printouts() {
    return {{QStringLiteral("QuickRep1"), filterSpecs(), [](Database& db, const FilterValues& v) {
                 const Filter f = Filter::from(v);
                 auto job = std::make_unique<PrintJob>();
                 buildReconciliationSheet(job->layout());
                 // Empty days are passed, and only the hospital name is used.
                 fillReconciliationSheet(job->layout(), sessionPrintContext({}, {}).hospitalName,
                                         f.cashier, f.start, f.end);
                 if (job->bind(run(db, f)).isEmpty()) {
                     job->refuse(QStringLiteral("没有收费数据发生!"));
                 }
                 return job;
             }}};
}

// Reruns run() with the filter and resolves a fee figure through feeLines, as the screen does with
// its stored filter.
QList<Drill> drills() {
    return {drillOf<Filter>(
        feeFigure(), [](Database& db, const Filter& f) { return run(db, f); }, feeLines)};
}

}  // namespace orbista::cashiertakings
