/*
 * Lays out and fills QuickRep1, the drug loss list, and offers it as a printout that runs without
 * the window. buildLossList places the page header and one ruled detail row per record.
 * fillLossList then adds the hospital title and printing day on the same layout. printouts makes a
 * fresh layout for each request, binds the loss records of the given conditions, and refuses the
 * print when there are none.
 */
#include "warehouse/lossquery_reports.h"

#include "common/session.h"
#include "db/database.h"
#include "report/reportlayout.h"

#include <QDate>

namespace orbista::lossquery {

using namespace report;

namespace {

const QString kTitle = QStringLiteral("QRLabel1");
const QString kPrintDay = QStringLiteral("QRLabel9");
const QString kReportName = QStringLiteral("药品报损表");
const QString kNoLosses = QStringLiteral("没有要查询的报损药品!");
// The numbering column's width; the row number is drawn inside it, 1 mm in and 2 mm narrower.
constexpr double kNumberWidthMm = 9;
constexpr double kRowMm = 7;

// Only the number and amount columns have no field; both are filled by system data and an
// expression in buildLossList.
std::vector<TableColumn> lossColumns() {
    return {{QStringLiteral("编号"), {}, kNumberWidthMm},
            {QStringLiteral("报损日期"), QStringLiteral("bsdate"), 19},
            {QStringLiteral("药品大类"), QStringLiteral("ypbigtype"), 18},
            {QStringLiteral("药品名称"), QStringLiteral("ypname"), 30},
            {QStringLiteral("规格"), QStringLiteral("ypgg"), 16},
            {QStringLiteral("单位"), QStringLiteral("ypunit"), 9},
            {QStringLiteral("批号"), QStringLiteral("ph"), 16},
            {QStringLiteral("数量"), QStringLiteral("number"), 10, {}, false, Qt::AlignRight},
            {QStringLiteral("单价"), QStringLiteral("price"), 14, QStringLiteral("0.00##"), false,
             Qt::AlignRight},
            // The amount is worked out as the row prints; an empty quantity or price gives 0.00.
            {QStringLiteral("金额"), {}, 16},
            {QStringLiteral("产地"), QStringLiteral("address"), 18},
            {QStringLiteral("报损原因"), QStringLiteral("reason"), 20}};
}

}  // namespace

void buildLossList(ReportLayout& r) {
    r.page(PageSize::Letter, Orientation::Portrait).margins(10).title(kReportName);
    const std::vector<TableColumn> columns = lossColumns();
    Band& header = r.band(BandKind::PageHeader, 31);
    titleLine(header, kTitle, kReportName, 2, tableWidth(columns));
    periodLine(header, QStringLiteral("打印日期："), kPrintDay, 0, 14, 40);
    // The 12 mm label and the 18 mm page number end exactly at the table's right edge.
    const double pageX = tableWidth(columns) - 30;
    header.text(QStringLiteral("页码："), pageX, 14, 12, kInfoLineHeightMm);
    header.system(SystemData::PageNumber, pageX + 12, 14, 18, kInfoLineHeightMm);
    // The caption row runs from 23 to 30 mm, inside the 31 mm header band.
    captionRow(header, columns, 0, 23, kRowMm);

    Band& detail = r.band(BandKind::Detail, kRowMm);
    detailRow(detail, columns, 0, kRowMm);
    detail.system(SystemData::RowNumber, 1, 0, kNumberWidthMm - 2, kRowMm);
    // The amount sits where its column starts: 9+19+18+30+16+9+16+10+14 = 141 mm. The expression
    // keeps the column's 16 mm width.
    double amountX = 0;
    for (const TableColumn& c : columns) {
        if (c.caption == u"金额") {
            break;
        }
        amountX += c.widthMm;
    }
    detail.expression(QStringLiteral("number*price"), amountX, 0, 16, kRowMm)
        .name(QStringLiteral("QRLabel17"))
        .mask(QStringLiteral("0.00"))
        .alignRight();
}

void fillLossList(ReportLayout& r, const QString& hospitalName) {
    fillTitle(r, kTitle, hospitalName, kReportName);
    // The printing day is always today, as "yyyy-MM-dd", whatever period was searched.
    r.setCaption(kPrintDay, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

QList<Printout> printouts() {
    return {{QStringLiteral("QuickRep1"), filterSpecs(), [](Database& db, const FilterValues& v) {
                 // Filter::from always turns the date range on, so each printout covers a period.
                 const Filter f = Filter::from(v);
                 auto print = std::make_unique<PrintJob>();
                 buildLossList(print->layout());
                 fillLossList(print->layout(), Session::current().hospitalName);
                 // The refusal text is the same one the screen shows when a search finds nothing.
                 if (print->bind(run(db, f)).isEmpty()) {
                     print->refuse(kNoLosses);
                 }
                 return print;
             }}};
}

}  // namespace orbista::lossquery
