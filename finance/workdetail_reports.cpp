/*
 * Lays out the work detail sheet, fills its captions, and offers it as a printout and a drill that
 * run without the window. buildWorkDetail and fillWorkDetail are used both by the window and by
 * the printout here; both go through run, so the sheet shows the same rows either way. The drill's
 * cells map an amount column to its medicine kind, and cellLines fetches that group's fee lines.
 */
#include "finance/workdetail_reports.h"

#include "db/database.h"
#include "finance/workdetail_sql.h"
#include "report/reportkit.h"
#include "screenkit/printjob.h"

namespace orbista::workdetail {

using namespace report;

namespace {

// Built once. The fields match the four columns pr_work returns (depa, xy, cy, zcy), so the detail
// row and the sums read them by name.
const std::vector<TableColumn>& columns() {
    static const std::vector<TableColumn> list{
        {QStringLiteral("科室/医生"), QStringLiteral("depa"), 54},
        // The amounts are named by their columns: a double-click in the preview opens the
        // lines of the amount's column.
        {QStringLiteral("西药费总计"), QStringLiteral("xy"), 34, kMoneyMask, true, Qt::AlignRight,
         QStringLiteral("xy")},
        {QStringLiteral("中草药费总计"), QStringLiteral("cy"), 34, kMoneyMask, true, Qt::AlignRight,
         QStringLiteral("cy")},
        {QStringLiteral("中成药费总计"), QStringLiteral("zcy"), 34, kMoneyMask, true,
         Qt::AlignRight, QStringLiteral("zcy")}};
    return list;
}

}  // namespace

void buildWorkDetail(ReportLayout& r) {
    r.page(PageSize::B5).margins(10).title(QStringLiteral("工作明细表"));
    // The title and the period line span this width so they sit over the table.
    const double width = tableWidth(columns());
    Band& title = r.band(BandKind::Title, 32);
    titleLine(title, QStringLiteral("QRLabel1"), QStringLiteral("工作明细表"), 2, width);
    title.label(QStringLiteral("QRLabel2"), 0, 14, width, kInfoLineHeightMm);
    // The caption row starts 23 mm down and is 9 mm tall, ending at the 32 mm bottom of the title
    // band.
    captionRow(title, columns(), 0, 23, 9);
    detailRow(r.band(BandKind::Detail, 8), columns(), 0, 8);
    Band& summary = r.band(BandKind::Summary, 8);
    // The label takes the first column's width so each sum lines up under its amount column.
    summary.text(QStringLiteral("合计"), 0, 0, columns().front().widthMm, 8)
        .frame(Side::All)
        .alignCenter();
    // With widths 54 and 34: the xy sum starts at 54 mm, cy at 88 mm and zcy at 122 mm.
    double x = columns().front().widthMm;
    for (std::size_t k = 1; k < columns().size(); ++k) {
        const TableColumn& c = columns()[k];
        // Named sum_xy, sum_cy, sum_zcy, the names by which a column total is found.
        summary.expression(QStringLiteral("SUM(") + c.field + u')', x, 0, c.widthMm, 8)
            .name(QStringLiteral("sum_") + c.field)
            .mask(kMoneyMask)
            .frame(Side::All)
            .alignRight();
        x += c.widthMm;
    }
}

void fillWorkDetail(ReportLayout& r, const QString& hospitalName, const QString& start,
                    const QString& end) {
    fillTitle(r, QStringLiteral("QRLabel1"), hospitalName, QStringLiteral("工作明细表"));
    // left(10) keeps the day of "yyyy-mm-dd hh:mm:ss", so the times sent are not printed.
    r.setCaption(QStringLiteral("QRLabel2"), QStringLiteral("统计日期段：") + start.left(10) +
                                                 QStringLiteral(" 至 ") + end.left(10));
}

QList<Printout> printouts() {
    return {{QStringLiteral("QuickRep1"), filterSpecs(), [](Database& db, const FilterValues& v) {
                 // The filter values pass through Filter::table, so start becomes that day at
                 // 00:00:00 and end becomes its day at 23:59:59.
                 const Filter f = Filter::from(v);
                 auto job = std::make_unique<PrintJob>();
                 buildWorkDetail(job->layout());
                 // An empty result marks the job refused with the window's message, and the layout
                 // is still filled.
                 if (job->bind(run(db, f)).isEmpty()) {
                     job->refuse(QStringLiteral("没有符合条件的数据!"));
                 }
                 fillWorkDetail(job->layout(), sessionPrintContext({}, {}).hospitalName, f.start,
                                f.end);
                 return job;
             }}};
}

QList<Drill> drills() {
    Drill drill = drillOf<Filter>(
        cellFigure(), [](Database& db, const Filter& f) { return run(db, f); }, cellLines);
    // The same column-to-kind mapping the window's drill uses.
    drill.cells = [](Database&, const FilterValues&) { return cellsOf(); };
    return {drill};
}

}  // namespace orbista::workdetail
