/*
 * Builds and fills the printed list of undispensed priced lines, and offers it as a printout that
 * runs without its window. buildPricedList lays out a heading, one detail row per line and a
 * summary total. fillPricedList then sets the title and period text on labels found by the names
 * the build gave them, so it must run after the build. The printout's factory reads the filter
 * values, builds and fills a fresh job, binds the query result, and refuses the job when no line
 * matches.
 */
#include "pharmacy/pricedlines_reports.h"

#include "db/database.h"
#include "report/reportkit.h"
#include "screenkit/printjob.h"

#include <QDate>

namespace orbista::pricedlines {

using namespace report;

namespace {

// These label names are shared by the build, which creates the labels, and the fill, which sets
// their text.
const QString kTitle = QStringLiteral("QRLabel1");
const QString kCaption = QStringLiteral("qrcaption");
const QString kListName = QStringLiteral("发出药品清单");
const QString kAmountMask = QStringLiteral("0.00");
// A price to the fen, and to the ten-thousandth where it has one.
const QString kPriceMask = QStringLiteral("0.00##");
// The height of one caption row, detail row and total row, in millimetres.
constexpr double kRowMm = 7;

const std::vector<TableColumn>& listColumns() {
    // The widths add up to 190 mm, the width the title and period lines span. The fysum column
    // runs from 118 to 140 mm, which is where the summary total sits.
    static const std::vector<TableColumn> columns{
        {QStringLiteral("发生日期"), QStringLiteral("fy_date"), 22},
        {QStringLiteral("单据号"), QStringLiteral("fycode"), 18},
        {QStringLiteral("药品名称"), QStringLiteral("fyname"), 46},
        {QStringLiteral("单价"), QStringLiteral("fyprice"), 18, kPriceMask, false, Qt::AlignRight},
        {QStringLiteral("数量"), QStringLiteral("fynum"), 14, {}, false, Qt::AlignRight},
        {QStringLiteral("总  计"), QStringLiteral("fysum"), 22, kAmountMask, false, Qt::AlignRight},
        {QStringLiteral("部门"), QStringLiteral("fydepa"), 25},
        {QStringLiteral("医生"), QStringLiteral("fydoctor"), 25}};
    return columns;
}

}  // namespace

void buildPricedList(ReportLayout& r) {
    r.page(PageSize::A4).margins(10).title(kListName);
    const double width = tableWidth(listColumns());
    Band& header = r.band(BandKind::ColumnHeader, 28);
    titleLine(header, kTitle, kListName, 2, width);
    header.label(kCaption, 0, 13, width, kInfoLineHeightMm);
    // The captions start at 21 mm and are 7 mm high, so they end at 28 mm, the header band's
    // height.
    captionRow(header, listColumns(), 0, 21, kRowMm);
    detailRow(r.band(BandKind::Detail, kRowMm), listColumns(), 0, kRowMm);
    // The total sums the amounts as printed, each already to the fen.
    Band& summary = r.band(BandKind::Summary, 10);
    // The label spans 96 to 118 mm, under price and quantity, so its right edge meets the total at
    // 118 mm, under the fysum column.
    summary.text(QStringLiteral("总金额:"), 96, 2, 22, kRowMm).alignRight();
    summary.expression(QStringLiteral("SUM(ADOQuerymz_xy_hj.fysum)"), 118, 2, 22, kRowMm)
        .name(QStringLiteral("sum_fysum"))
        .mask(kAmountMask)
        .alignRight();
}

void fillPricedList(ReportLayout& r, const QString& hospitalName, const QString& pharmacyItem,
                    const QString& startDay, const QString& endDay) {
    const QString title = hospitalName + pharmacyItem + kListName;
    r.setCaption(kTitle, title);
    r.title(title);
    // The stated times show whole days, the same span the query covers: from the first day's start
    // to before the day after the last.
    r.setCaption(kCaption, QStringLiteral("统计时间段: ") + startDay + QStringLiteral(" 00:00:00") +
                               QStringLiteral(" 至 ") + endDay + QStringLiteral(" 23:59:59") +
                               QStringLiteral("           制表日期: ") +
                               QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

QList<Printout> printouts() {
    return {{QStringLiteral("QuickRep1"), filterSpecs(), [](Database& db, const FilterValues& v) {
                 const Filter f = Filter::from(v);
                 auto job = std::make_unique<PrintJob>();
                 buildPricedList(job->layout());
                 // pharmacyItemOf turns the code back into its list text, and gives empty for a
                 // code outside 01 to 05.
                 fillPricedList(job->layout(), sessionPrintContext({}, {}).hospitalName,
                                pharmacyItemOf(f.pharmacy), f.startDay, f.endDay);
                 // The job is returned in both cases; with no rows it is marked refused with the
                 // message.
                 if (job->bind(run(db, f)).isEmpty()) {
                     job->refuse(QStringLiteral("没有符合条件的数据!"));
                 }
                 return job;
             }}};
}

}  // namespace orbista::pricedlines
