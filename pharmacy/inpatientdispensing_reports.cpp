/*
 * Lays out the printed inpatient list and registers it as a printout that takes only a period. The
 * column header band carries the title, an empty second line and the column captions; the detail
 * band prints one line per row; the summary band sums the columns marked to sum. The printout's
 * callback builds a fresh layout, binds the ward pharmacy's lines of the period to it and refuses
 * to print when there are none.
 */
#include "pharmacy/inpatientdispensing_reports.h"

#include "db/database.h"
#include "report/reportkit.h"
#include "screenkit/printjob.h"

namespace orbista::dispensing {

using namespace report;

namespace {

const QString kTitleText = QStringLiteral("门诊西药房发出药品清单");
// Height in millimetres of the caption, detail and summary rows.
constexpr double kRowMm = 7;

std::vector<TableColumn> lineColumns() {
    // Each entry is caption, field and width in millimetres; fytotal adds the format "0.00", is
    // the only column marked to sum, and is right-aligned like the price.
    return {{QStringLiteral("发生日期"), QStringLiteral("fydate"), 34},
            {QStringLiteral("单据号"), QStringLiteral("fycode"), 22},
            {QStringLiteral("西    药   名   称"), QStringLiteral("fyname"), 42},
            {QStringLiteral("单价"), QStringLiteral("fyprice"), 16, {}, false, Qt::AlignRight},
            {QStringLiteral("总   计"), QStringLiteral("fytotal"), 20, QStringLiteral("0.00"), true,
             Qt::AlignRight},
            {QStringLiteral("部门"), QStringLiteral("fydepa"), 20},
            {QStringLiteral("科室"), QStringLiteral("fydoctor"), 18},
            {QStringLiteral("发药员"), QStringLiteral("outman"), 18}};
}

}  // namespace

void buildInpatientList(ReportLayout& r) {
    r.page(PageSize::A4).margins(10).title(kTitleText);
    const std::vector<TableColumn> columns = lineColumns();
    const double width = tableWidth(columns);
    Band& header = r.band(BandKind::ColumnHeader, 27);
    titleLine(header, QStringLiteral("QRLabel1"), kTitleText, 2, width);
    // The second line: nothing the window knows belongs there, so it stays empty.
    header.label(QStringLiteral("qrcaption"), 0, 12, width, kInfoLineHeightMm);
    captionRow(header, columns, 0, 19, kRowMm);
    detailRow(r.band(BandKind::Detail, kRowMm), columns, 0, kRowMm);
    Band& summary = r.band(BandKind::Summary, 9);
    // Walks the widths to the first summing column and puts "总金额:" in the 20 mm just left of it:
    // 34 + 22 + 42 + 16 = 114, so the label spans 94 to 114.
    double x = 0;
    for (const TableColumn& c : columns) {
        if (c.sums) {
            summary.text(QStringLiteral("总金额:"), x - 20, 1, 20, kRowMm).alignRight();
            break;
        }
        x += c.widthMm;
    }
    summaryRow(summary, columns, 0, 1, kRowMm);
}

QList<Printout> inpatientPrintouts() {
    return {{QStringLiteral("QuickRep1"), inpatientFilterSpecs(),
             [](Database& db, const FilterValues& v) {
                 auto print = std::make_unique<PrintJob>();
                 buildInpatientList(print->layout());
                 // The filter is forced to pharmacy "06" whatever the values held.
                 if (print->bind(listInpatientPeriod(db, inpatientFilterFrom(v))).isEmpty()) {
                     print->refuse(QStringLiteral("没有符合条件的数据!"));
                 }
                 return print;
             }}};
}

}  // namespace orbista::dispensing
