/*
 * Describes the per-department income statement for the report engine, fills in its period, and
 * registers it as a printout and as a drill. The printout builds the layout, runs the
 * settled-income query for the filter made from its values, and binds the per-department totals.
 * It refuses when there are no totals or they come back empty. buildIncomeStatement must run
 * before fillIncomeStatement, because the captions it sets go to the qrstart and qrend labels that
 * the layout declares.
 */
#include "inpatient/settledincome_reports.h"

#include "db/database.h"
#include "inpatient/settledincome_sql.h"
#include "report/reportkit.h"
#include "screenkit/printjob.h"

namespace orbista::settledincome {

using namespace report;

namespace {

const QString kTitle = QStringLiteral("住院费用统计");
const QString kTotalMask = QStringLiteral("###,###,###,##0.00");

}  // namespace

void buildIncomeStatement(ReportLayout& r) {
    r.page(PageSize::A4).margins(10).title(kTitle);
    Band& title = r.band(BandKind::Title, 22);
    title.text(kTitle, 0, 1, 190, 9)
        .font(QStringLiteral("宋体"), kReportTitlePoints, true)
        .alignCenter();
    title.text(QStringLiteral("统计日期"), 30, 13, 20, 6);
    title.label(QStringLiteral("qrstart"), 52, 13, 25, 6);
    title.text(QStringLiteral("-------------------------------------"), 78, 13, 60, 6);
    title.label(QStringLiteral("qrend"), 140, 13, 25, 6);
    Band& header = r.band(BandKind::ColumnHeader, 8);
    header.text(QStringLiteral("部门"), 10, 1, 40, 6);
    header.text(QStringLiteral("摘要"), 70, 1, 60, 6);
    header.text(QStringLiteral("金额"), 140, 1, 40, 6).alignRight();
    Band& detail = r.band(BandKind::Detail, 7);
    detail.field(QStringLiteral("fydepa"), 10, 0, 55, 6);
    detail.text(QStringLiteral("----------------------------------------"), 70, 0, 65, 6);
    detail.field(QStringLiteral("shouru_sum"), 140, 0, 40, 6).mask(kMoneyMask).alignRight();
    Band& summary = r.band(BandKind::Summary, 10);
    summary.text(QStringLiteral("合计"), 10, 2, 30, 6);
    // The grand total sums the bound shouru_sum column under the data set name adq_shouru_total,
    // so the bound totals must carry that column. It is formatted with kTotalMask, which has more
    // digit groups than the detail's money mask.
    summary.expression(QStringLiteral("SUM(adq_shouru_total.shouru_sum)"), 130, 2, 50, 6)
        .name(QStringLiteral("sum_shouru"))
        .mask(kTotalMask)
        .alignRight();
}

void fillIncomeStatement(ReportLayout& r, const QString& startDay, const QString& endDay) {
    // The days are shown exactly as passed in, as "yyyy-mm-dd" text, without reformatting.
    r.setCaption(QStringLiteral("qrstart"), startDay);
    r.setCaption(QStringLiteral("qrend"), endDay);
}

QList<Printout> printouts() {
    return {{QStringLiteral("QuickRep1"), filterSpecs(), [](Database& db, const FilterValues& v) {
                 const Filter f = Filter::from(v);
                 auto job = std::make_unique<PrintJob>();
                 buildIncomeStatement(job->layout());
                 Outcome outcome = run(db, f);
                 // When run() found no lines, totals is null and the short circuit skips bind.
                 // Binding an empty result also refuses the job.
                 if (!outcome.totals || job->bind(std::move(outcome.totals)).isEmpty()) {
                     job->refuse(QStringLiteral("没有满足条件的数据！"));
                 }
                 fillIncomeStatement(job->layout(), f.startDay, f.endDay);
                 return job;
             }}};
}

QList<Drill> drills() {
    return {drillOf<Filter>(
        departmentFigure(),
        [](Database& db, const Filter& f) { return std::move(run(db, f).totals); },
        departmentLines)};
}

}  // namespace orbista::settledincome
