/*
 * Builds, fills and registers the printed stock list. buildStockList lays out a title band, which
 * holds the title, the condition line, the date-and-maker line and the column captions, and then a
 * detail band of one row per drug. fillStockList writes those captions by label name, so it needs
 * a layout already built. printouts builds the same list without the window, always for pharmacy
 * "01", choosing the stock or the shortage title from the filter.
 */
#include "pharmacy/outpatientstock_reports.h"

#include "common/session.h"
#include "db/database.h"
#include "report/reportkit.h"
#include "screenkit/printjob.h"

#include <QDate>

namespace orbista::outpatientstock {

using namespace report;

namespace {

// The names link the labels made in buildStockList to the captions written in fillStockList.
const QString kTitle = QStringLiteral("QRLabel1");
const QString kCondition = QStringLiteral("QRLabel2");
const QString kDayAndMaker = QStringLiteral("QRLabel3");
constexpr double kRowMm = 7;

std::vector<TableColumn> stockColumns() {
    return {
        {QStringLiteral("药品编码"), QStringLiteral("code"), 25},
        {QStringLiteral("药品名称"), QStringLiteral("name"), 50},
        {QStringLiteral("药品大类"), QStringLiteral("bigtype"), 35},
        {QStringLiteral("药品规格"), QStringLiteral("gg"), 25},
        {QStringLiteral("药品库存量"), QStringLiteral("total_num"), 25, {}, false, Qt::AlignRight},
        {QStringLiteral("库存警戒线"), QStringLiteral("alarm_num"), 25, {}, false, Qt::AlignRight}};
}

}  // namespace

void buildStockList(ReportLayout& r) {
    r.page(PageSize::A4).margins(10).title(QStringLiteral("药品库存量查询清单"));
    const std::vector<TableColumn> columns = stockColumns();
    const double width = tableWidth(columns);
    Band& title = r.band(BandKind::Title, 28);
    titleLine(title, kTitle, QStringLiteral("药品库存量查询清单"), 2, width);
    // The condition label is 80 wide at the left; the date-and-maker label is 100 wide and starts
    // at width - 100, so it ends at the table's right edge.
    title.label(kCondition, 0, 13, 80, kInfoLineHeightMm);
    title.label(kDayAndMaker, width - 100, 13, 100, kInfoLineHeightMm);
    // The captions sit in the title band, so they print on the first page only.
    captionRow(title, columns, 0, 20, kRowMm);
    detailRow(r.band(BandKind::Detail, kRowMm), columns, 0, kRowMm);
}

void fillStockList(ReportLayout& r, const QString& title, const QString& condition) {
    r.setCaption(kTitle, title);
    r.title(title);
    r.setCaption(kCondition, condition);
    // Example caption: "日期: " + today as yyyy-MM-dd + "      制表人: " + the operator name of the
    // current session.
    r.setCaption(kDayAndMaker, QStringLiteral("日期: ") +
                                   QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
                                   QStringLiteral("      制表人: ") +
                                   Session::current().operatorName);
}

QList<Printout> printouts() {
    return {{QStringLiteral("QuickRep1"), filterSpecs(), [](Database& db, const FilterValues& v) {
                 const Filter f = Filter::from(v);
                 // The prefix is fixed, matching the window's prefix for its first pharmacy item.
                 const QString prefix = QStringLiteral("门诊药房");
                 auto print = std::make_unique<PrintJob>();
                 buildStockList(print->layout());
                 if (f.belowAlarm) {
                     fillStockList(print->layout(),
                                   prefix + QStringLiteral("库存量不足药品查询清单"), {});
                 } else {
                     // Same rule as the window's fillLabels: a category line only when the filter
                     // is by category alone and the category is not empty.
                     const QString condition = f.byCategory && !f.byPym && !f.category.isEmpty()
                                                   ? QStringLiteral("药品大类: ") + f.category
                                                   : QString();
                     fillStockList(print->layout(), prefix + QStringLiteral("药品库存量查询清单"),
                                   condition);
                 }
                 // Any empty result is refused here, the shortage list included, whereas the
                 // window's print button prints an empty list.
                 if (print->bind(run(db, f)).isEmpty()) {
                     print->refuse(QStringLiteral("没有符合条件的数据!"));
                 }
                 return print;
             }}};
}

}  // namespace orbista::outpatientstock
