/*
 * Lays out and fills the patient fee statement, and offers it as a printout without the window.
 * buildFeeStatement puts the hospital name, the title and the column captions in a column-header
 * band. It adds one 10-point detail row per fee line and a summary holding the summed fytotal and
 * the print time, and fillFeeStatement sets the hospital name. The rows must carry fytotal, which
 * run() adds, because both the detail cell and the summary's SUM read it.
 */
#include "inpatient/inpatientfees_reports.h"

#include "db/database.h"
#include "inpatient/inpatientfees_sql.h"
#include "report/reportkit.h"
#include "screenkit/printjob.h"

namespace orbista::inpatientfees {

using namespace report;

namespace {

const QString kTitle = QStringLiteral("病人费用明细单");
const QString kAmountMask = QStringLiteral("0.00");

const std::vector<TableColumn>& statementColumns() {
    static const std::vector<TableColumn> columns{
        {QStringLiteral("发生日期"), QStringLiteral("fydate"), 24, QStringLiteral("yyyy-mm-dd")},
        {QStringLiteral("住院号"), QStringLiteral("code"), 20},
        {QStringLiteral("费用名称"), QStringLiteral("fyname"), 36},
        {QStringLiteral("单价"), QStringLiteral("fyprice"), 20, kAmountMask, false, Qt::AlignRight},
        {QStringLiteral("次数"), QStringLiteral("fynum"), 12, {}, false, Qt::AlignRight},
        {QStringLiteral("总计"), QStringLiteral("fytotal"), 22, kAmountMask, false, Qt::AlignRight},
        {QStringLiteral("开单科室"), QStringLiteral("fydepa"), 28},
        {QStringLiteral("开单医生"), QStringLiteral("fydoctor"), 28}};
    return columns;
}

constexpr double kDetailPoints = 10;   // 13 px
constexpr double kCaptionPoints = 11;  // 15 px

}  // namespace

void buildFeeStatement(ReportLayout& r) {
    r.page(PageSize::A4).margins(10).title(kTitle);
    Band& header = r.band(BandKind::ColumnHeader, 30);
    header.label(QStringLiteral("QRLabel1"), 0, 1, 190, 10)
        .font(QStringLiteral("宋体"), 18)
        .alignCenter();
    header.text(kTitle, 0, 12, 190, 8)
        .name(QStringLiteral("QRLabel2"))
        .font(QStringLiteral("宋体"), 14)
        .alignCenter();
    // The captions start at y 22, so the loop below enlarges only that row; the hospital name at y
    // 1 and the title at y 12 keep 18 and 14 points.
    captionRow(header, statementColumns(), 0, 22, 8);
    for (const auto& item : header.items()) {
        if (item->y() >= 22) {
            item->font(QStringLiteral("宋体"), kCaptionPoints);
        }
    }
    Band& detail = r.band(BandKind::Detail, 7);
    detailRow(detail, statementColumns(), 0, 7);
    // Every detail item gets the detail size, so all cells of a line print at 10 points.
    for (const auto& item : detail.items()) {
        item->font(QStringLiteral("宋体"), kDetailPoints);
    }
    Band& summary = r.band(BandKind::Summary, 10);
    summary.text(QStringLiteral("总计:"), 100, 1, 20, 7)
        .font(QStringLiteral("宋体"), kCaptionPoints)
        .alignRight();
    // The total adds fytotal over all bound rows, masked by "0.00" to two decimals.
    summary.expression(QStringLiteral("SUM(ADOQueryzy_cost.fytotal)"), 120, 1, 30, 7)
        .name(QStringLiteral("sum_fytotal"))
        .mask(kAmountMask)
        .font(QStringLiteral("宋体"), kCaptionPoints)
        .alignRight();
    // The print date takes 0–24 mm and the date-time 24–74 mm of the summary, clear of the total
    // label and sum at 100–150 mm.
    summary.text(QStringLiteral("打印日期："), 0, 1, 24, 7)
        .font(QStringLiteral("宋体"), kCaptionPoints);
    summary.system(SystemData::DateTime, 24, 1, 50, 7).font(QStringLiteral("宋体"), kCaptionPoints);
    r.band(BandKind::PageFooter, 5);
}

void fillFeeStatement(ReportLayout& r, const QString& hospitalName) {
    r.setCaption(QStringLiteral("QRLabel1"), hospitalName);
}

QList<Printout> printouts() {
    return {{QStringLiteral("QuickRep1"), filterSpecs(), [](Database& db, const FilterValues& v) {
                 const Filter f = Filter::from(v);
                 auto job = std::make_unique<PrintJob>();
                 buildFeeStatement(job->layout());
                 if (job->bind(run(db, f)).isEmpty()) {
                     job->refuse(QStringLiteral("没有符合条件的结帐数据！"));
                 }
                 // The hospital name comes from the session print context built with empty
                 // arguments.
                 fillFeeStatement(job->layout(), sessionPrintContext({}, {}).hospitalName);
                 return job;
             }}};
}

}  // namespace orbista::inpatientfees
