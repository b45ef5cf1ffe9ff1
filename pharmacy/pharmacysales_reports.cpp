/*
 * Lays out QuickRep1 for the sales windows, and supplies the printouts and drills that work
 * without a window. buildSales fixes the bands once. fillSales rewrites only the two captions that
 * change with each run: the period label and the first column's heading. printouts() and drills()
 * capture a pointer to the variant, which lives in the static variants() list. They rebuild the
 * Filter from stored values before calling run() or cellLines().
 */
#include "pharmacy/pharmacysales_reports.h"

#include "db/database.h"
#include "report/reportkit.h"
#include "screenkit/printjob.h"

namespace orbista::pharmacysales {

using namespace report;

namespace {

// Millimetres: the name column is 40 mm and each of the six amount columns 25 mm, so the ruled
// table ends at 40 + 6 × 25 = 190 mm, the width of the title line.
constexpr double kRowMm = 7;
constexpr double kFirstMm = 40;
constexpr double kAmountMm = 25;

// The two labels fillSales rewrites on each run, found by these object names.
const QString kPeriod = QStringLiteral("QRLabel2");
const QString kFirstHeading = QStringLiteral("QRLabel5");

// In the order of fee1 to fee5, the goods styles 01, 20, 21, 30 and 31 that cellsOf maps.
const QStringList& classCaptions() {
    static const QStringList captions{QStringLiteral("西药"), QStringLiteral("中草药"),
                                      QStringLiteral("中成药"), QStringLiteral("卫生材料"),
                                      QStringLiteral("低值品")};
    return captions;
}

// Left edge of an amount column, 0 being fee1: column 5, the line total, starts at 40 + 5 × 25 =
// 165 mm.
double amountX(int column) {
    return kFirstMm + column * kAmountMm;
}

void titleBand(ReportLayout& r, const Variant& v) {
    Band& title = r.band(BandKind::Title, 20);
    title.text(v.heading, 0, 2, 190, 9)
        .font(QStringLiteral("宋体"), kReportTitlePoints, true)
        .alignCenter();
    title.label(kPeriod, 0, 13, 110, kInfoLineHeightMm).caption(kPeriod);
    title.text(QStringLiteral("打印时间:"), 130, 13, 20, kInfoLineHeightMm);
    title.system(SystemData::Time, 150, 13, 40, kInfoLineHeightMm);
}

void headerBand(ReportLayout& r) {
    Band& header = r.band(BandKind::ColumnHeader, kRowMm);
    // Starts as 部门; fillSales switches it to 医生 for a doctor run.
    header.label(kFirstHeading, 0, 0, kFirstMm, kRowMm)
        .caption(QStringLiteral("部门"))
        .frame(Side::All)
        .alignCenter();
    // Five class captions plus 合计 head the six amount columns.
    QStringList captions = classCaptions();
    captions << QStringLiteral("合计");
    for (int i = 0; i < captions.size(); ++i) {
        header.text(captions[i], amountX(i), 0, kAmountMm, kRowMm).frame(Side::All).alignCenter();
    }
}

void detailBand(ReportLayout& r) {
    Band& detail = r.band(BandKind::Detail, kRowMm);
    detail.field(QStringLiteral("fydepa"), 0, 0, kFirstMm, kRowMm).frame(Side::All);
    // The loop index 0 to 4 gives the field and object names fee1 to fee5.
    for (int i = 0; i < 5; ++i) {
        // Named by their columns: a double-click in the preview opens an amount's lines.
        detail.field(QStringLiteral("fee%1").arg(i + 1), amountX(i), 0, kAmountMm, kRowMm)
            .name(QStringLiteral("fee%1").arg(i + 1))
            .frame(Side::All)
            .mask(kMoneyMask)
            .alignRight();
    }
    // The line total is computed by the report from the five fields, not read from the result.
    detail.expression(QStringLiteral("fee1+fee2+fee3+fee4+fee5"), amountX(5), 0, kAmountMm, kRowMm)
        .frame(Side::All)
        .mask(kMoneyMask)
        .alignRight();
}

void summaryBand(ReportLayout& r) {
    Band& summary = r.band(BandKind::Summary, kRowMm + 12);
    summary.text(QStringLiteral("合计"), 0, 0, kFirstMm, kRowMm).frame(Side::All).alignCenter();
    QStringList sums;
    for (int i = 0; i < 5; ++i) {
        sums << QStringLiteral("SUM(adp1.fee%1)").arg(i + 1);
    }
    // The sixth expression joins the five sums with '+', giving SUM(adp1.fee1)+…+SUM(adp1.fee5),
    // the grand total.
    sums << sums.join(u'+');
    for (int i = 0; i < sums.size(); ++i) {
        ReportItem& total = summary.expression(sums[i], amountX(i), 0, kAmountMm, kRowMm)
                                .frame(Side::All)
                                .mask(kMoneyMask)
                                .alignRight();
        // A class's total opens its lines; the last is the sheet's whole.
        total.name(i < 5 ? QStringLiteral("sum_fee%1").arg(i + 1) : QStringLiteral("total"));
    }
    // The signature captions sit 4 mm below the totals row, inside the band's extra 12 mm.
    summary.text(QStringLiteral("制表"), 10, kRowMm + 4, 20, kInfoLineHeightMm);
    summary.text(QStringLiteral("审校"), 140, kRowMm + 4, 20, kInfoLineHeightMm);
}

}  // namespace

void buildSales(ReportLayout& r, const Variant& v) {
    r.page(PageSize::A4).margins(10).title(v.caption);
    titleBand(r, v);
    headerBand(r);
    detailBand(r);
    summaryBand(r);
}

void fillSales(ReportLayout& r, const QString& startDay, const QString& endDay, Grouping grouping) {
    // The days are shown exactly as passed in, joined by "---".
    r.setCaption(kPeriod, QStringLiteral("统计时间:") + startDay + QStringLiteral("---") + endDay);
    r.setCaption(kFirstHeading,
                 grouping == Grouping::Doctor ? QStringLiteral("医生") : QStringLiteral("部门"));
}

QList<Printout> printouts(const Variant& variant) {
    const Variant* v = &variant;
    return {
        {QStringLiteral("QuickRep1"), filterSpecs(), [v](Database& db, const FilterValues& values) {
             // Each print job builds a fresh layout and fills it from the stored filter values.
             const Filter f = Filter::from(values);
             auto print = std::make_unique<PrintJob>();
             buildSales(print->layout(), *v);
             fillSales(print->layout(), f.startDay, f.endDay, f.grouping);
             // An empty result refuses the job with the same message the window shows, instead of
             // printing an empty sheet.
             if (print->bind(run(db, *v, f)).isEmpty()) {
                 print->refuse(QStringLiteral("时间段内无费用发生"));
             }
             return print;
         }}};
}

QList<Drill> drills(const Variant& variant) {
    const Variant* v = &variant;
    // The drill's rows are run() of the filter, and each cell's lines come from cellLines with the
    // clicked group.
    Drill drill{
        cellFigure(), filterSpecs(),
        [v](Database& db, const FilterValues& values) { return run(db, *v, Filter::from(values)); },
        [v](const FilterValues& values, const QVariantMap& group) {
            return cellLines(*v, Filter::from(values), group);
        }};
    // The cell mapping is the same for every filter, so the database and values are ignored.
    drill.cells = [](Database&, const FilterValues&) { return cellsOf(); };
    return {drill};
}

}  // namespace orbista::pharmacysales
