/*
 * Lays out the stock list for printing and offers it as a printout that runs without the window.
 * buildStockList sets an A4 page with a title band, holding the title line and the column
 * captions, and a detail band with one line per row. fillStockList rewrites the title text. The
 * printout builds a fresh PrintJob, applies both steps, binds the filtered stock and refuses when
 * nothing matches.
 */
#include "pharmacy/pharmacystock_reports.h"

#include "db/database.h"
#include "report/reportkit.h"
#include "screenkit/printjob.h"

namespace orbista::pharmacystock {

using namespace report;

namespace {

// This is the label that titleLine creates, and setCaption in fillStockList looks it up by the
// same name.
const QString kTitle = QStringLiteral("QRLabel1");
const QString kTitleText = QStringLiteral("琰蔚县中医院药房库存量查询清单");
// The caption row and each detail row share this height.
constexpr double kRowMm = 7;

// The widths add up to 30+60+40+30+30 = 170, which tableWidth passes to titleLine so the title
// spans the table.
std::vector<TableColumn> stockColumns() {
    return {
        {QStringLiteral("药品编码"), QStringLiteral("code"), 30},
        {QStringLiteral("药品名称"), QStringLiteral("name"), 60},
        {QStringLiteral("药品大类"), QStringLiteral("bigtype"), 40},
        {QStringLiteral("药品库存量"), QStringLiteral("total_num"), 30, {}, false, Qt::AlignRight},
        {QStringLiteral("库存警戒线"), QStringLiteral("alarm_num"), 30, {}, false, Qt::AlignRight}};
}

}  // namespace

void buildStockList(ReportLayout& r) {
    r.page(PageSize::A4).margins(10).title(kTitleText);
    const std::vector<TableColumn> columns = stockColumns();
    // The caption row starts at 14 and is 7 high, ending at 21 inside the band's 22.
    Band& title = r.band(BandKind::Title, 22);
    titleLine(title, kTitle, kTitleText, 2, tableWidth(columns));
    captionRow(title, columns, 0, 14, kRowMm);
    detailRow(r.band(BandKind::Detail, kRowMm), columns, 0, kRowMm);
}

void fillStockList(ReportLayout& r) {
    r.setCaption(kTitle, kTitleText);
    r.title(kTitleText);
}

QList<Printout> printouts() {
    return {{QStringLiteral("QuickRep1"), filterSpecs(), [](Database& db, const FilterValues& v) {
                 const Filter f = Filter::from(v);
                 auto print = std::make_unique<PrintJob>();
                 buildStockList(print->layout());
                 fillStockList(print->layout());
                 // The job is returned even when it is refused, carrying the message in place of
                 // the rows.
                 if (print->bind(run(db, f)).isEmpty()) {
                     print->refuse(QStringLiteral("没有符合条件的数据!"));
                 }
                 return print;
             }}};
}

}  // namespace orbista::pharmacystock
