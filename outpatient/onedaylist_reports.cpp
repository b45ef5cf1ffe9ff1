/*
 * Lays out and fills the one-day list report, and offers it as a printout that runs without the
 * screen. buildOneDayList lays out the page first. The day's takings are then bound to the job,
 * and only after that is the day written under the title through the "qrstart" label. The summary
 * adds up the bound fyprice column under the name ado_cost. A day with no takings has the job
 * refused with "當日无费用!".
 */
#include "outpatient/onedaylist_reports.h"

#include "outpatient/onedaylist_sql.h"
#include "report/reportkit.h"

namespace orbista::onedaylist {

using namespace report;

namespace {

const QString kListName = QStringLiteral("门诊收费一日清单");
const QString kAmountMask = QStringLiteral("0.00");

// The line number goes into the first cell, which has no field of its own.
const std::vector<TableColumn>& listColumns() {
    // The widths 15+30+35+30+50+30 add up to 190, the same width as the title text across the
    // page.
    static const std::vector<TableColumn> columns{
        {QStringLiteral("编号"), {}, 15},
        {QStringLiteral("费用科室"), QStringLiteral("fydepa"), 30},
        {QStringLiteral("费用单号"), QStringLiteral("code"), 35},
        {QStringLiteral("费用医生"), QStringLiteral("fydoctor"), 30},
        {QStringLiteral("费用名称 "), QStringLiteral("fyname"), 50},
        {QStringLiteral("单价"), QStringLiteral("fyprice"), 30, kAmountMask, false,
         Qt::AlignRight}};
    return columns;
}

}  // namespace

void buildOneDayList(ReportLayout& r) {
    r.customPage(210, 297).margins(10).title(kListName);
    Band& title = r.band(BandKind::Title, 24);
    title.text(kListName, 0, 2, 190, 9)
        .font(QStringLiteral("宋体"), kReportTitlePoints, true)
        .alignCenter();
    title.text(QStringLiteral("统计时间"), 0, 15, 18, 6);
    title.label(QStringLiteral("qrstart"), 18, 15, 40, 6);
    title.text(QStringLiteral("打印时间"), 120, 15, 18, 6);
    title.system(SystemData::Date, 138, 15, 40, 6);
    captionRow(r.band(BandKind::ColumnHeader, 8), listColumns(), 0, 0, 8);
    Band& detail = r.band(BandKind::Detail, 7);
    detailRow(detail, listColumns(), 0, 7);
    // The row number sits inside the 15-wide first column, which has no field of its own. It
    // starts 1 in from that column's left edge and is 13 wide.
    detail.system(SystemData::RowNumber, 1, 0, 13, 7);
    Band& summary = r.band(BandKind::Summary, 9);
    summary.text(QStringLiteral("合计:"), 120, 1, 30, 7).alignRight();
    summary.expression(QStringLiteral("SUM(ado_cost.fyprice)"), 160, 1, 30, 7)
        .name(QStringLiteral("sum_fyprice"))
        .mask(kAmountMask)
        .alignRight();
}

void fillOneDayList(ReportLayout& r, const QString& day) {
    r.setCaption(QStringLiteral("qrstart"), day);
}

QList<Printout> printouts() {
    return {{QStringLiteral("QuickRep1"), filterSpecs(), [](Database& db, const FilterValues& v) {
                 const Filter f = Filter::from(v);
                 auto job = std::make_unique<PrintJob>();
                 buildOneDayList(job->layout());
                 // An empty result does not end the lambda. refuse is called, but the day is still
                 // written into the layout and the job is returned.
                 if (job->bind(run(db, f)).isEmpty()) {
                     job->refuse(QStringLiteral("当日无费用!"));
                 }
                 fillOneDayList(job->layout(), f.day);
                 return job;
             }}};
}

}  // namespace orbista::onedaylist
