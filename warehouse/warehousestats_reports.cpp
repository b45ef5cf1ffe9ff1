/*
 * Builds the printed summary QuickRep1 and holds the table of the six statistics windows. Each
 * Variant decides the column set (an optional grouping column, then three amounts), the lines
 * under the title, whether a sums row is printed, and the texts filled at print time. buildSummary
 * lays out the bands once per layout, and fillSummary then sets the run's captions. printouts and
 * drills repeat the same build, fill and run steps without a window.
 */
#include "warehouse/warehousestats_reports.h"

#include "common/session.h"
#include "db/database.h"
#include "report/reportlayout.h"

#include <QDate>

namespace orbista::warehousestats {

using namespace report;

namespace {

// Amounts print with two decimals. Widths and row height are in millimetres, the same unit as
// paperMm() and the margins they are combined with.
const QString kAmountMask = QStringLiteral("0.00");
constexpr double kFirstWidthMm = 60;
constexpr double kAmountWidthMm = 40;
constexpr double kRowMm = 7;

const QString kTitle = QStringLiteral("QRLabel1");
const QString kCategory = QStringLiteral("QRLabel14");
const QString kPeriod = QStringLiteral("QRLabel3");  // the period, or the printing day

// With a grouping field the table is 60 + 3 × 40 = 180 mm wide; without one it is 120 mm. Only the
// amount columns carry the variant's sums flag, which sumsRow reads to tell sum cells from the
// label cell.
std::vector<TableColumn> columnsOf(const Variant& v) {
    std::vector<TableColumn> columns;
    if (!v.firstField.isEmpty()) {
        columns.push_back({v.firstTitle, v.firstField, kFirstWidthMm});
    }
    for (const auto& [caption, field] :
         {std::pair{QStringLiteral("批发金额"), QStringLiteral("pfmoney")},
          std::pair{QStringLiteral("零售金额"), QStringLiteral("lsmoney")},
          std::pair{QStringLiteral("批零差价"), QStringLiteral("cjmoney")}}) {
        columns.push_back({caption, field, kAmountWidthMm, kAmountMask, v.sums, Qt::AlignRight});
    }
    return columns;
}

// The table sits in the middle of the printable width.
double tableLeft(const ReportLayout& layout, const std::vector<TableColumn>& columns) {
    const double printable =
        layout.paperMm().width() - layout.pageMargins().left - layout.pageMargins().right;
    // Halving the spare width centres the table: a 190 mm printable width and a 180 mm table start
    // it 5 mm in. Header lines, heading, detail and sums all use this same x, so they stay
    // aligned.
    return (printable - tableWidth(columns)) / 2;
}

// Lines under the title; returns where the ruled heading starts.
double headerLines(Band& band, const Variant& v, double x) {
    // Info lines start at y 13 and sit 6 apart, and the heading starts 8 below the last line. That
    // gives 13, 19 and then 27 for two lines, or 13 and then 21 for one.
    switch (v.header) {
        case HeaderLines::CategoryAndPeriod:
            periodLine(band, QStringLiteral("药品类别："), kCategory, x, 13);
            periodLine(band, QStringLiteral("统计日期："), kPeriod, x, 19);
            return 27;
        case HeaderLines::Period:
            periodLine(band, QStringLiteral("统计日期："), kPeriod, x, 13);
            return 21;
        case HeaderLines::PrintDate:
            periodLine(band, QStringLiteral("打印日期："), kPeriod, x, 13, 40);
            band.text(QStringLiteral("附件："), x + 110, 13, 14, kInfoLineHeightMm);
            band.text(QStringLiteral("张"), x + 140, 13, 6, kInfoLineHeightMm);
            return 21;
    }
    // Reached only for a value outside the enum, which takes the one-line height.
    return 21;
}

// "合计金额" and the three sums in ruled cells, re-formatted "0.00".
void sumsRow(Band& band, const std::vector<TableColumn>& columns, double x) {
    // Cells are placed left to right using the table's own widths, so each sum sits under its
    // column. The grouping column, when there is one, carries the label instead of a sum.
    double left = x;
    for (const TableColumn& c : columns) {
        if (c.sums) {
            band.expression(QStringLiteral("sum(tongji.") + c.field + u')', left, 0, c.widthMm,
                            kRowMm)
                .name(QStringLiteral("sum_") + c.field)
                .mask(kAmountMask)
                .alignRight()
                .frame(Side::All);
        } else {
            band.text(QStringLiteral("合计金额"), left, 0, c.widthMm, kRowMm)
                .frame(Side::All)
                .alignCenter();
        }
        left += c.widthMm;
    }
}

// Three signature captions, 65 mm apart, starting from the table's left edge.
void signatures(Band& band, double x, double y) {
    band.text(QStringLiteral("库管："), x, y, 20, kInfoLineHeightMm);
    band.text(QStringLiteral("复核："), x + 65, y, 20, kInfoLineHeightMm);
    band.text(QStringLiteral("制表人："), x + 130, y, 20, kInfoLineHeightMm);
}

}  // namespace

const QList<Variant>& variants() {
    using S = Statistic;
    using H = HeaderLines;
    // Copied into the static list when it is first built; later calls return that list unchanged.
    const QString depa = QStringLiteral("depa_name");
    // Built once. Screens and printouts keep references or pointers into this list, which stay
    // valid for the program's life. Field order follows Variant. The two material-receipt entries
    // have no grouping field and no sums, so each prints a single row of the three amounts.
    static const QList<Variant> all{
        {QStringLiteral("Tfrm_tj_zybb"), QStringLiteral("Unit_tj_zybb"),
         QStringLiteral("药品出库统计报表"), QStringLiteral("请选择要统计的药品类型和日期范围"),
         S::DrugIssues, QString(), depa, QStringLiteral("领药部门"),
         QStringLiteral("药库药品出库报表"), H::CategoryAndPeriod, true,
         QStringLiteral("在选定的日期段中没有选定的出库药品!"), DateDefault::TodayToday, false,
         true},
        {QStringLiteral("Tfrm_tj_ckwc"), QStringLiteral("Unit_tj_ckwc"),
         QStringLiteral("卫生材料出库统计报表"),
         QStringLiteral("请选择要统计的卫生材料的出库日期范围"), S::MaterialIssues,
         QStringLiteral("30"), depa, QStringLiteral("领料部门"), QStringLiteral("卫生材料出库报表"),
         H::PrintDate, true, QStringLiteral("在选定的日期段中没有出库卫生材料!"),
         DateDefault::NowNow, false, true},
        {QStringLiteral("Tfrm_tj_dzyhp"), QStringLiteral("Unit_tj_dzyhp"),
         QStringLiteral("低值易耗品出库统计报表"),
         QStringLiteral("请选择要统计的低值易耗品的出库日期范围"), S::MaterialIssues,
         QStringLiteral("31"), depa, QStringLiteral("领料部门"),
         QStringLiteral("低值易耗品出库报表"), H::PrintDate, true,
         QStringLiteral("在选定的日期段中没有出库低值易耗品!"), DateDefault::NowNow, true, true},
        // The receipt screen words its empty result as the issue screen does.
        {QStringLiteral("Tfrm_tj_rkyp"), QStringLiteral("Unit_tj_rkyp"),
         QStringLiteral("药品入库统计报表"), QStringLiteral("请选择要统计的药品类型和日期范围"),
         S::DrugReceipts, QString(), QStringLiteral("ypbigtype"), QStringLiteral("药品类型"),
         QStringLiteral("药库药品入库报表"), H::Period, true,
         QStringLiteral("在选定的日期段中没有选定的出库药品!"), DateDefault::TodayToday, false,
         true},
        {QStringLiteral("Tfrm_tj_rkwc"), QStringLiteral("Unit_tj_rkwc"),
         QStringLiteral("卫生材料入库统计报表"),
         QStringLiteral("请选择要统计的卫生材料的入库日期范围"), S::MaterialReceipts,
         QStringLiteral("30"), QString(), QString(), QStringLiteral("卫生材料入库报表"),
         H::PrintDate, false, QStringLiteral("在选定的日期段中没有入库卫生材料!"),
         DateDefault::NowNow, false, true},
        {QStringLiteral("Tfrm_rk_dzyhp"), QStringLiteral("Unit_rk_dzyhp"),
         QStringLiteral("低值易耗品入库统计报表"),
         QStringLiteral("请选择要统计的低值易耗品的入库日期范围"), S::MaterialReceipts,
         QStringLiteral("31"), QString(), QString(), QStringLiteral("低值易耗品入库报表"),
         H::PrintDate, false, QStringLiteral("在选定的日期段中没有入库低值易耗品!"),
         DateDefault::NowNow, false, false},
    };
    return all;
}

void buildSummary(ReportLayout& r, const Variant& v) {
    // The page, margins and title are set first because tableLeft and the printable width read
    // paperMm and pageMargins back from the layout.
    r.page(PageSize::Letter, Orientation::Portrait).margins(10).title(v.reportName);
    const std::vector<TableColumn> columns = columnsOf(v);
    const double x = tableLeft(r, columns);
    const double printable = r.paperMm().width() - r.pageMargins().left - r.pageMargins().right;
    Band& header = r.band(BandKind::PageHeader, 10);
    titleLine(header, kTitle, v.reportName, 2, printable);
    const double headingTop = headerLines(header, v, x);
    captionRow(header, columns, x, headingTop, kRowMm);
    // The header band's height grows with its lines: 27 + 7 = 34 with category and period, 21 + 7
    // = 28 otherwise.
    header.height(headingTop + kRowMm);
    detailRow(r.band(BandKind::Detail, kRowMm), columns, x, kRowMm);
    Band& summary = r.band(BandKind::Summary, 10);
    // Without sums the signatures sit 4 below the band top; with them they sit under the 7 mm sums
    // row, at 11.
    double signatureTop = 4;
    if (v.sums) {
        sumsRow(summary, columns, x);
        signatureTop = kRowMm + 4;
    }
    signatures(summary, x, signatureTop);
    summary.height(signatureTop + kInfoLineHeightMm + 2);
}

void fillSummary(ReportLayout& r, const Variant& v, const Filter& run,
                 const QString& hospitalName) {
    fillTitle(r, kTitle, hospitalName, v.reportName);
    // The print-date header shows today's date instead of the period and has no category line, so
    // nothing else is set.
    if (v.header == HeaderLines::PrintDate) {
        r.setCaption(kPeriod, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        return;
    }
    r.setCaption(kPeriod, run.startDay + QStringLiteral("至") + run.endDay);
    // An empty category means every category and prints as "所有类型", matching the "%" that
    // procedureCall passes.
    r.setCaption(kCategory, run.category.isEmpty() ? QStringLiteral("所有类型") : run.category);
}

QList<Printout> printouts(const Variant& variant) {
    // The lambda keeps a pointer to the variant, so the variant must outlive the printout; entries
    // from variants() do.
    const Variant* v = &variant;
    return {{QStringLiteral("QuickRep1"), filterSpecs(variant.statistic),
             [v](Database& db, const FilterValues& values) {
                 const Filter f = Filter::from(v->statistic, values);
                 auto print = std::make_unique<PrintJob>();
                 buildSummary(print->layout(), *v);
                 fillSummary(print->layout(), *v, f, Session::current().hospitalName);
                 // A fresh layout is built and filled on every call, so the printout needs no open
                 // window. An empty result refuses the job with the variant's no-data text.
                 if (print->bind(run(db, v->statistic, v->style, f)).isEmpty()) {
                     print->refuse(v->noData);
                 }
                 return print;
             }}};
}

DrillFigure rowFigure(const Variant& variant) {
    // Without a grouping field the figure takes the window caption as its title and keys on no
    // fields, matching the single row of the material receipts.
    return {QStringLiteral("row"),
            variant.firstTitle.isEmpty() ? variant.caption : variant.firstTitle,
            variant.firstField.isEmpty() ? QStringList() : QStringList{variant.firstField},
            QStringLiteral("pfmoney"), QStringLiteral("pfmoney")};
}

QList<Drill> drills(const Variant& variant) {
    const Statistic statistic = variant.statistic;
    const QString style = variant.style;
    const QString field = variant.firstField;
    // Captures statistic, style and field by value, so the drill holds no reference to the
    // variant. The second lambda builds the lines from the same filter values the first one runs.
    return {{rowFigure(variant), filterSpecs(statistic),
             [statistic, style](Database& db, const FilterValues& v) {
                 return run(db, statistic, style, Filter::from(statistic, v));
             },
             [statistic, style, field](const FilterValues& v, const QVariantMap& group) {
                 return rowLines(statistic, style, Filter::from(statistic, v), group, field);
             }}};
}

}  // namespace orbista::warehousestats
