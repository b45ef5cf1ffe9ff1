/*
 * Lays out and fills the price-adjustment stock-take sheet. The title band holds the title line,
 * three info labels and a two-level ruled heading. The detail band holds a row number, the goods
 * fields and two price groups. The goods columns are 10+22+36+22+15 = 105 mm and each price group
 * is 6×14 = 84 mm, so the table is 273 mm wide and fits the 277 mm between the landscape A4
 * margins. The labels are filled separately from the layout, so a layout can be built once and
 * filled at each print. printouts() builds and fills a fresh sheet without the window.
 */
#include "warehouse/priceadjustment_reports.h"

#include "common/session.h"
#include "db/database.h"
#include "report/reportlayout.h"

#include <QDate>

namespace orbista::priceadjustment {

using namespace report;

namespace {

// The reason a window-less printout is refused when the filter matches no lines.
const QString kNoLines = QStringLiteral("没有符合条件的数据!");
// Prices and values print to the fen, and to the ten-thousandth where they have one, so the
// lines of the sheet add up exactly.
const QString kMask = QStringLiteral("0.00##");
// One table row is 6 mm high, so the three-level heading is 18 mm tall.
constexpr double kRowMm = 6;
constexpr double kNumberWidthMm = 10;
constexpr double kAmountWidthMm = 14;

// The goods columns left of the price groups.
std::vector<TableColumn> goodsColumns() {
    // The number column has no field. Its value is the system row number placed over it in the
    // detail band.
    return {{QStringLiteral("编号"), {}, kNumberWidthMm},
            {QStringLiteral("药品大类"), QStringLiteral("ypbigtype"), 22},
            {QStringLiteral("药品名称"), QStringLiteral("pinming"), 36},
            {QStringLiteral("规格"), QStringLiteral("guige"), 22},
            {QStringLiteral("盘点数量"), QStringLiteral("num"), 15, {}, false, Qt::AlignRight}};
}

// One price group: old price and value, new price and value, increase and decrease.
std::vector<TableColumn> priceColumns(const QString& prefix) {
    // The prefix and the suffix give the field name. For example, "p" + "_oldprice" gives
    // "p_oldprice", the column the grid also shows.
    const auto priced = [&](const QString& caption, const char* field) {
        const QString column = prefix + QString::fromLatin1(field);
        return TableColumn{caption, column, kAmountWidthMm, kMask, false, Qt::AlignRight, column};
    };
    return {priced(QStringLiteral("单价"), "_oldprice"), priced(QStringLiteral("金额"), "_oldjine"),
            priced(QStringLiteral("单价"), "_newprice"), priced(QStringLiteral("金额"), "_newjine"),
            priced(QStringLiteral("（+）"), "_zen"),     priced(QStringLiteral("（-）"), "_jian")};
}

// "批   发   价   格" or "零   售   价   格" over its three pairs and their captions.
void priceHeading(Band& band, const QString& caption, const std::vector<TableColumn>& columns,
                  double x, double y) {
    // A pair is 28 mm. The group caption spans three pairs (84 mm) on the first row, the
    // old/new/change labels take a pair each on the second row, and the six column captions fill
    // the third row.
    const double pair = 2 * kAmountWidthMm;
    band.text(caption, x, y, 3 * pair, kRowMm).frame(Side::All).alignCenter();
    const QString groups[] = {QStringLiteral("原        价"), QStringLiteral("新        价"),
                              QStringLiteral("增 减 金 额")};
    for (int g = 0; g < 3; ++g) {
        band.text(groups[g], x + g * pair, y + kRowMm, pair, kRowMm).frame(Side::All).alignCenter();
    }
    captionRow(band, columns, x, y + 2 * kRowMm, kRowMm);
}

}  // namespace

// The heading columns below are placed by adding up their widths from x = 0, so changing a width
// moves everything to its right.
void buildStockTakeSheet(ReportLayout& r) {
    r.page(PageSize::A4, Orientation::Landscape)
        .margins(10)
        .title(QStringLiteral("调价药品盘点表"));
    const std::vector<TableColumn> goods = goodsColumns();
    const std::vector<TableColumn> wholesale = priceColumns(QStringLiteral("p"));
    const std::vector<TableColumn> retail = priceColumns(QStringLiteral("l"));
    const double goodsWidth = tableWidth(goods);
    const double groupWidth = tableWidth(wholesale);
    // 105 + 2×84 = 273 mm. This is the width of the title line, and the right info label is placed
    // from it.
    const double width = goodsWidth + 2 * groupWidth;

    // 18 mm above the heading for the title and the info line, plus three heading rows of 6 mm and
    // a 2 mm gap, gives 38 mm.
    Band& title = r.band(BandKind::Title, 18 + 3 * kRowMm + 2);
    titleLine(title, QStringLiteral("QRLabel17"), QStringLiteral("调价药品盘点表"), 1, width);
    title.label(QStringLiteral("QRLabel18"), 0, 11, 60, kInfoLineHeightMm);
    title.label(QStringLiteral("QRLabel20"), 100, 11, 70, kInfoLineHeightMm);
    // The three info labels sit at 11 mm: at x 0, x 100 and x 213 (273 − 60), the last one flush
    // with the right edge.
    title.label(QStringLiteral("QRLabel19"), width - 60, 11, 60, kInfoLineHeightMm);
    const double headingTop = 18;
    double x = 0;
    for (const TableColumn& c : goods) {
        title.text(c.caption, x, headingTop, c.widthMm, 3 * kRowMm).frame(Side::All).alignCenter();
        x += c.widthMm;
    }
    // The wholesale group starts right after the goods columns at 105 mm, and the retail group
    // starts at 105 + 84 = 189 mm.
    priceHeading(title, QStringLiteral("批   发   价   格"), wholesale, goodsWidth, headingTop);
    priceHeading(title, QStringLiteral("零   售   价   格"), retail, goodsWidth + groupWidth,
                 headingTop);

    Band& detail = r.band(BandKind::Detail, kRowMm);
    detailRow(detail, goods, 0, kRowMm);
    // Inset by 1 mm and 2 mm narrower than the number column, so the number stays inside that
    // column's frame.
    detail.system(SystemData::RowNumber, 1, 0, kNumberWidthMm - 2, kRowMm);
    detailRow(detail, wholesale, goodsWidth, kRowMm);
    detailRow(detail, retail, goodsWidth + groupWidth, kRowMm);
}

void fillStockTakeSheet(ReportLayout& r, const QString& hospitalName, const QString& operatorName) {
    fillTitle(r, QStringLiteral("QRLabel17"), hospitalName,
              QStringLiteral("药库") + QStringLiteral("调价药品盘点表"));
    r.setCaption(QStringLiteral("QRLabel18"), QStringLiteral("填报单位:药库"));
    r.setCaption(QStringLiteral("QRLabel20"), QStringLiteral("制表人: ") + operatorName);
    // The date printed is today's date at filling time, not the stock-take day of the lines.
    r.setCaption(
        QStringLiteral("QRLabel19"),
        QStringLiteral("制表日期: ") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

// A single printout named "QuickRep1". Each call builds a new sheet, fills it from the current
// session and binds the lines of the given values. With no lines it is refused with kNoLines, but
// the job is still returned.
QList<Printout> printouts() {
    return {{QStringLiteral("QuickRep1"), filterSpecs(), [](Database& db, const FilterValues& v) {
                 const Filter f = Filter::from(v);
                 auto print = std::make_unique<PrintJob>();
                 buildStockTakeSheet(print->layout());
                 const Session& session = Session::current();
                 fillStockTakeSheet(print->layout(), session.hospitalName, session.operatorName);
                 if (print->bind(run(db, f)).isEmpty()) {
                     print->refuse(kNoLines);
                 }
                 return print;
             }}};
}

}  // namespace orbista::priceadjustment
