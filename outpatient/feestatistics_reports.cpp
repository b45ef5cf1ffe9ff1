/*
 * Lays out and fills the two printouts of either screen. buildChargeList and buildFeeTotals lay
 * out a title band and a numbered table once. fillChargeList and fillFeeTotals later set only the
 * scope and period captions, by label name. The wording table supplies each text that differs
 * between the department and doctor screens. printouts() repeats the screen's steps without the
 * window: read the filter values, build, fill, bind the query, and refuse the job when nothing is
 * found.
 */
#include "outpatient/feestatistics_reports.h"

#include "db/database.h"
#include "report/reportlayout.h"

namespace orbista::feestatistics {

using namespace report;

namespace {

// The same words the screen shows when a printout has no rows.
const QString kNoCharges = QStringLiteral("没有收费明细!");

// What the department and doctor printouts word differently.
struct Wording {
    QString chargeTitle;
    QString totalsTitle;
    QString scopeCaption;
    QString secondCaption;  // the charge list's second column
    QString secondField;
    // The department printouts use "----", the doctor printouts "---".
    QString separator;  // between the two days of the period
};

const Wording& wordingOf(By by) {
    static const Wording department{
        QStringLiteral("门诊科室收费明细"), QStringLiteral("门诊部门分类统计"),
        QStringLiteral("统计科室"),         QStringLiteral("费用科室"),
        QStringLiteral("fydepa"),           QStringLiteral("----")};
    static const Wording doctor{
        QStringLiteral("门诊医生收费明细"), QStringLiteral("门诊医生分类统计"),
        QStringLiteral("统计医生"),         QStringLiteral("费用医生"),
        QStringLiteral("fydoctor"),         QStringLiteral("---")};
    // Any value other than Department gets the doctor wording.
    return by == By::Department ? department : doctor;
}

// Both values are in mm: the width of the line-number column, and the height of each table row.
constexpr double kNumberWidthMm = 14;
constexpr double kRowMm = 7;

// Title, scope and period lines; the scope and period labels are named as the screen knows
// them.
void titleBand(ReportLayout& r, const QString& title, const QString& scopeCaption,
               const QString& scopeLabel, const QString& periodLabel) {
    Band& band = r.band(BandKind::Title, 24);
    // The title spans 190, which is the page width of 210 less the two margins of 10.
    band.text(title, 0, 2, 190, 9)
        .font(QStringLiteral("宋体"), kReportTitlePoints, true)
        .alignCenter();
    band.text(scopeCaption, 0, 14, 20, 6);
    // These labels are the named captions that fill() later sets through setCaption, so the names
    // passed here must match those passed to fill.
    band.label(scopeLabel, 20, 14, 60, 6);
    band.text(QStringLiteral("统计时间"), 95, 14, 20, 6);
    band.label(periodLabel, 115, 14, 75, 6);
}

// The numbered table: "编号" with the running line number, then `columns`; a summary line
// "合计:" with `sumExpression`.
void numberedTable(ReportLayout& r, const std::vector<TableColumn>& columns,
                   const QString& sumExpression) {
    const std::vector<TableColumn> numbered = [&] {
        // The number column has no field: the running row number placed below fills it.
        std::vector<TableColumn> all{{QStringLiteral("编号"), {}, kNumberWidthMm}};
        all.insert(all.end(), columns.begin(), columns.end());
        return all;
    }();
    // The header band is one mm taller than a row.
    captionRow(r.band(BandKind::ColumnHeader, kRowMm + 1), numbered, 0, 0, kRowMm);
    Band& detail = r.band(BandKind::Detail, kRowMm);
    detailRow(detail, numbered, 0, kRowMm);
    // The row number sits 1 mm inside each edge of its cell: 12 by 5 within the 14 by 7 cell.
    detail.system(SystemData::RowNumber, 1, 1, kNumberWidthMm - 2, kRowMm - 2);
    Band& summary = r.band(BandKind::Summary, 10);
    // With the widths summed, the charge list is 14+26+30+28+60+32 = 190 wide, putting "合计:" at
    // 115 and the sum at 130–190, right-aligned under the price column. The totals are 14+90+50 =
    // 154 wide, putting "合计:" at 79 and the sum at 94–154.
    const double width = tableWidth(numbered);
    summary.text(QStringLiteral("合计:"), width - 75, 2, 15, 7);
    summary.expression(sumExpression, width - 60, 2, 60, 7)
        .name(QStringLiteral("sum"))
        .alignRight();
}

void fill(ReportLayout& r, const QString& scopeLabel, const QString& periodLabel,
          const QString& scope, const PrintContext& period, const QString& separator) {
    r.setCaption(scopeLabel, scope);
    // The period caption reads startDay, then the separator, then endDay, for example start----end
    // on the department printouts.
    r.setCaption(periodLabel, period.startDay + separator + period.endDay);
}

}  // namespace

QString everyone(By by) {
    return by == By::Department ? QStringLiteral("全部科室") : QStringLiteral("全部医生");
}

QString scopeOf(By by, const QString& name) {
    // An empty name prints as everyone; any other name prints as given, though the query matches
    // it as a prefix.
    return name.isEmpty() ? everyone(by) : name;
}

void buildChargeList(ReportLayout& r, By by) {
    const Wording& w = wordingOf(by);
    r.customPage(210, 297).margins(10).title(w.chargeTitle);
    titleBand(r, w.chargeTitle, w.scopeCaption, QStringLiteral("qrdepa"),
              QStringLiteral("qrstart"));
    numberedTable(
        r,
        {{w.secondCaption, w.secondField, 26},
         {QStringLiteral("费用单号"), QStringLiteral("code"), 30},
         {QStringLiteral("费用日期"), QStringLiteral("fydate"), 28, QStringLiteral("yyyy-mm-dd")},
         {QStringLiteral("费用名称 "), QStringLiteral("fyname"), 60},
         {QStringLiteral("单价"), QStringLiteral("fyprice"), 32, QStringLiteral("0.00"), false,
          Qt::AlignRight}},
        QStringLiteral("formatnumeric('###,###,##0.00',SUM(ado_cost.fyprice))"));
}

void fillChargeList(ReportLayout& r, By by, const QString& scope, const PrintContext& period) {
    fill(r, QStringLiteral("qrdepa"), QStringLiteral("qrstart"), scope, period,
         wordingOf(by).separator);
}

void buildFeeTotals(ReportLayout& r, By by) {
    const Wording& w = wordingOf(by);
    r.customPage(210, 297).margins(10).title(w.totalsTitle);
    titleBand(r, w.totalsTitle, w.scopeCaption, QStringLiteral("qrdepa1"),
              QStringLiteral("qrstart1"));
    numberedTable(r,
                  {{QStringLiteral("费用名"), QStringLiteral("fyname"), 90},
                   {QStringLiteral("金额"), QStringLiteral("total"), 50, QStringLiteral("0.00"),
                    false, Qt::AlignRight}},
                  QStringLiteral("formatnumeric('###,###,##0.00',sum(ado_tj.total))"));
}

void fillFeeTotals(ReportLayout& r, By by, const QString& scope, const PrintContext& period) {
    fill(r, QStringLiteral("qrdepa1"), QStringLiteral("qrstart1"), scope, period,
         wordingOf(by).separator);
}

QList<Printout> printouts(By by) {
    // One lambda serves both printouts: `totals` chooses both the layout and the query.
    auto job = [by](Database& db, const FilterValues& v, bool totals) {
        const Filter f = Filter::from(by, v);
        const PrintContext period = sessionPrintContext(f.startDay, f.endDay);
        auto print = std::make_unique<PrintJob>();
        if (totals) {
            buildFeeTotals(print->layout(), by);
            fillFeeTotals(print->layout(), by, scopeOf(by, f.name), period);
        } else {
            buildChargeList(print->layout(), by);
            fillChargeList(print->layout(), by, scopeOf(by, f.name), period);
        }
        // The layout is built and filled before the query runs, so a refused job still carries its
        // captions.
        if (print->bind(totals ? runTotals(db, f) : run(db, f)).isEmpty()) {
            print->refuse(kNoCharges);
        }
        return print;
    };
    return {{QStringLiteral("QuickRep1"), filterSpecs(by),
             [job](Database& db, const FilterValues& v) { return job(db, v, false); }},
            {QStringLiteral("QuickRep2"), filterSpecs(by),
             [job](Database& db, const FilterValues& v) { return job(db, v, true); }}};
}

// A single drill: its rows are the fee totals, and a row's lines come from feeLines under the same
// filter, so both cover the same takings.
QList<Drill> drills(By by) {
    return {
        {feeFigure(), filterSpecs(by),
         [by](Database& db, const FilterValues& v) { return runTotals(db, Filter::from(by, v)); },
         [by](const FilterValues& v, const QVariantMap& group) {
             return feeLines(Filter::from(by, v), group);
         }}};
}

}  // namespace orbista::feestatistics
