/*
 * Builds the two doctor income report layouts and fills their texts from a print context. The
 * window and printouts() share these builders. printouts() rebuilds each report away from the
 * window, binds the rows of a fresh query and refuses the job when there are none. drills() lets
 * the doctor totals open their lines by re-running the summary for the given period.
 */
#include "outpatient/doctorincome_reports.h"

#include "outpatient/doctorincome_sql.h"
#include "report/displaymask.h"
#include "report/reportlayout.h"

namespace orbista::doctorincome {

using namespace report;

namespace {

const QString kChargeTable = QStringLiteral("门诊医生收入明细表");
const QString kDoctorSummary = QStringLiteral("医生费用汇总表");
// The same wording the window shows when a list finds no charges.
const QString kNoCharges = QStringLiteral("没有该医生费用信息！");

// Printed charge columns: fewer than the grid, with no patient, bill number or cashier. The widths
// 30+35+35+55+35 add up to 190, which fills an A4 width less the two 10 margins.
const std::vector<TableColumn>& chargeColumns() {
    static const std::vector<TableColumn> columns{
        {QStringLiteral("医生名称"), QStringLiteral("fydoctor"), 30},
        {QStringLiteral("费用发生科室"), QStringLiteral("fydepa"), 35},
        {QStringLiteral("费用发生日期"), QStringLiteral("fydate"), 35,
         QStringLiteral("yyyy-mm-dd")},
        {QStringLiteral("费用名称"), QStringLiteral("fyname"), 55},
        {QStringLiteral("费用金额（￥）"), QStringLiteral("fyprice"), 35, kMoneyMask, true,
         Qt::AlignRight}};
    return columns;
}

const std::vector<TableColumn>& doctorColumns() {
    static const std::vector<TableColumn> columns{
        {QStringLiteral("医生名称"), QStringLiteral("fydoctor"), 40},
        {QStringLiteral("费用发生科室"), QStringLiteral("fydepa"), 40},
        {QStringLiteral("该医生收入费用"), QStringLiteral("doctorsum"), 45, kMoneyMask, false,
         Qt::AlignRight, QStringLiteral("qb_price")}};
    return columns;
}

}  // namespace

// The "合计：" caption at x 125 equals 30+35+35+55, so it ends where the amount column begins and
// sits just left of the summary row's total.
void buildChargeTable(ReportLayout& r) {
    r.page(PageSize::A4).margins(10).title(kChargeTable);
    Band& header = r.band(BandKind::ColumnHeader, 32);
    titleLine(header, QStringLiteral("cap1"), kChargeTable);
    periodLine(header, QStringLiteral("日期："), QStringLiteral("djdate"), 0, 13);
    makerLine(header, QStringLiteral("djy"), 130, 13);
    captionRow(header, chargeColumns(), 0, 22, 9);
    detailRow(r.band(BandKind::Detail, 8), chargeColumns(), 0, 8);
    Band& summary = r.band(BandKind::Summary, 10);
    summary.text(QStringLiteral("合计："), 125, 2, 30, 7);
    summaryRow(summary, chargeColumns(), 0, 2, 7);
}

// The label names cap1, djdate and djy must match those created in buildChargeTable. The period
// prints with "----" between its two days.
void fillChargeTable(ReportLayout& r, const PrintTexts& t) {
    fillTitle(r, QStringLiteral("cap1"), t.hospitalName, kChargeTable);
    fillPeriod(r, QStringLiteral("djdate"), t, QStringLiteral("----"));
    fillMaker(r, QStringLiteral("djy"), t);
}

// The doctor columns end at 40+40+45 = 125, where the period column starts. The period column is
// 65 wide, so 125+65 = 190 fills the page less its margins.
void buildDoctorSummary(ReportLayout& r) {
    r.customPage(210, 297).margins(10).title(kDoctorSummary);
    Band& header = r.band(BandKind::PageHeader, 31);
    titleLine(header, QStringLiteral("cap2"), kDoctorSummary);
    header.text(QStringLiteral("所属门诊部："), 0, 13, 28, 6);
    header.label(QStringLiteral("depa"), 28, 13, 40, 6);
    captionRow(header, doctorColumns(), 0, 21, 9);
    // The period column repeats one label on every line rather than a field.
    header.text(QStringLiteral("费用发生日期："), 125, 21, 65, 9).frame(Side::All).alignCenter();
    Band& detail = r.band(BandKind::Detail, 8);
    detailRow(detail, doctorColumns(), 0, 8);
    // One label per detail line. fillSummaryTexts gives it the period text, so every doctor's line
    // repeats the same period.
    detail.label(QStringLiteral("date"), 125, 0, 65, 8).frame(Side::All).alignCenter();

    Band& summary = r.band(BandKind::Summary, 18);
    // The caption spans 55 to 80 and the total spans 80 to 125. The total therefore sits directly
    // under the doctorsum column, which also starts at 80 and is 45 wide.
    summary.text(QStringLiteral("费用汇总："), 55, 2, 25, 7);
    summary.label(QStringLiteral("fy_sum"), 80, 2, 45, 7).alignRight();
    makerLine(summary, QStringLiteral("zby"), 0, 10);
}

void fillSummaryTexts(ReportLayout& r, const PrintTexts& t, const QString& rangeTotal) {
    // The department line always reads the fixed text, whatever departments the rows contain.
    r.setCaption(QStringLiteral("depa"), QStringLiteral("门诊部"));
    fillPeriod(r, QStringLiteral("date"), t, QStringLiteral("-"));
    r.setCaption(QStringLiteral("fy_sum"), QStringLiteral("￥") + rangeTotal);
    fillMaker(r, QStringLiteral("zby"), t);
}

void fillSummaryTitle(ReportLayout& r, const PrintTexts& t) {
    fillTitle(r, QStringLiteral("cap2"), t.hospitalName, kDoctorSummary);
}

QString rangeTotalText(const std::optional<Money>& total) {
    // No charges in the range: the total line shows "￥" alone.
    return total ? moneyText(*total) : QString();
}

// QuickRep2 takes the period and a doctor; QuickRep1 takes the period only, because runSummary
// ignores the doctor.
QList<Printout> printouts() {
    return {{QStringLiteral("QuickRep2"), filterSpecs(),
             [](Database& db, const FilterValues& v) {
                 const Filter f = Filter::from(v);
                 auto job = std::make_unique<PrintJob>();
                 buildChargeTable(job->layout());
                 // A refused job still has its texts filled below.
                 if (job->bind(run(db, f)).isEmpty()) {
                     job->refuse(kNoCharges);
                 }
                 fillChargeTable(job->layout(), sessionPrintContext(f.startDay, f.endDay));
                 return job;
             }},
            {QStringLiteral("QuickRep1"), periodFilters(), [](Database& db, const FilterValues& v) {
                 const Filter f = Filter::from(v);
                 auto job = std::make_unique<PrintJob>();
                 buildDoctorSummary(job->layout());
                 Summary summed = runSummary(db, f);
                 if (job->bind(std::move(summed.doctors)).isEmpty()) {
                     job->refuse(kNoCharges);  // the screen offers no print then
                 }
                 const PrintTexts texts = sessionPrintContext(f.startDay, f.endDay);
                 fillSummaryTexts(job->layout(), texts, rangeTotalText(summed.total));
                 fillSummaryTitle(job->layout(), texts);
                 return job;
             }}};
}

// Each drill re-runs the summary for the filter's period and keeps only its rows; the range total
// is dropped. Lines are then opened by doctorLines with the same period.
QList<Drill> drills() {
    return {drillOf<Filter>(
        doctorFigure(),
        [](Database& db, const Filter& f) { return std::move(runSummary(db, f).doctors); },
        doctorLines)};
}

}  // namespace orbista::doctorincome
