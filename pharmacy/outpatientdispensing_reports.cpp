/*
 * Builds, fills and registers the printed outpatient dispensing list. buildOutpatientList lays out
 * the bands and their named labels; fillOutpatientList and setOutpatientTotal then write captions
 * into those labels by name, so they only work on a layout already built. outpatientPrintouts
 * chains all of these for a print without the window: build, fill the period, list the lines
 * through listOutpatient, bind them, then either refuse on no lines or set the total.
 */
#include "pharmacy/outpatientdispensing_reports.h"

#include "db/database.h"
#include "report/displaymask.h"
#include "report/reportkit.h"
#include "screenkit/printjob.h"

#include <QDate>

namespace orbista::dispensing {

using namespace report;

namespace {

// These label names link the layout to its captions: buildOutpatientList creates the labels under
// them and the fill functions find the same labels by them, so a name must match in both.
const QString kTitle = QStringLiteral("QRLabel1");
const QString kTitleText = QStringLiteral("门诊药房发出药品清单");
const QString kPeriod = QStringLiteral("qrcaption");
const QString kTotal = QStringLiteral("QRLabel10");
// One height for the caption row and every detail row, so the headings line up with the lines
// beneath them.
constexpr double kRowMm = 7;

std::vector<TableColumn> lineColumns() {
    // fy_date is the text date the list query adds, and fytotal is the per-line amount added after
    // the query; "0.00" shows that amount with two decimals.
    return {{QStringLiteral("发生日期"), QStringLiteral("fy_date"), 22},
            {QStringLiteral("单据号"), QStringLiteral("fycode"), 22},
            {QStringLiteral("药品名称"), QStringLiteral("fyname"), 46},
            {QStringLiteral("单价"), QStringLiteral("fyprice"), 18, {}, false, Qt::AlignRight},
            {QStringLiteral("数量"), QStringLiteral("fynum"), 14, {}, false, Qt::AlignRight},
            {QStringLiteral("总   计"), QStringLiteral("fytotal"), 20, QStringLiteral("0.00"),
             false, Qt::AlignRight},
            {QStringLiteral("部门"), QStringLiteral("fydepa"), 24},
            {QStringLiteral("医生"), QStringLiteral("fydoctor"), 22}};
}

}  // namespace

void buildOutpatientList(ReportLayout& r) {
    r.page(PageSize::A4).margins(10).title(kTitleText);
    const std::vector<TableColumn> columns = lineColumns();
    // The table's width is the reference for the title, the period line and the total label, so
    // they span the table or align to its right edge.
    const double width = tableWidth(columns);
    Band& header = r.band(BandKind::ColumnHeader, 27);
    titleLine(header, kTitle, kTitleText, 2, width);
    header.label(kPeriod, 0, 12, width, kInfoLineHeightMm);
    captionRow(header, columns, 0, 19, kRowMm);
    detailRow(r.band(BandKind::Detail, kRowMm), columns, 0, kRowMm);
    // The total label is 70 wide and starts at width - 70, so its right-aligned text ends at the
    // table's right edge.
    r.band(BandKind::Summary, 9).label(kTotal, width - 70, 2, 70, kInfoLineHeightMm).alignRight();
}

void fillOutpatientList(ReportLayout& r, const QString& startDay, const QString& endDay) {
    r.setCaption(kTitle, kTitleText);
    r.title(kTitleText);
    r.setCaption(kPeriod, QStringLiteral("统计时间段: ") + startDay + QStringLiteral(" 至 ") +
                              endDay + QStringLiteral("           制表日期: ") +
                              QDate::currentDate().toString(Qt::ISODate));
}

void setOutpatientTotal(ReportLayout& r, Money total) {
    r.setCaption(kTotal, QStringLiteral("总金额：") + moneyText(total));
}

QList<Printout> outpatientPrintouts() {
    return {{QStringLiteral("QuickRep1"), outpatientFilterSpecs(),
             [](Database& db, const FilterValues& v) {
                 // The printout's filter is always pharmacy "01" in mode All, so it lists every
                 // line of the period with no box narrowing it.
                 const Filter f = outpatientFilterFrom(v);
                 auto print = std::make_unique<PrintJob>();
                 buildOutpatientList(print->layout());
                 fillOutpatientList(print->layout(), f.startDay, f.endDay);
                 Listed listed = listOutpatient(db, f);
                 // With no lines the job carries the refusal message and returns before any total
                 // is set.
                 if (print->bind(std::move(listed.lines)).isEmpty()) {
                     print->refuse(QStringLiteral("没有符合条件的数据!"));
                     return print;
                 }
                 // The total comes from mz_ypout_query, not from summing the fytotal column.
                 setOutpatientTotal(print->layout(), listed.total);
                 return print;
             }}};
}

}  // namespace orbista::dispensing
