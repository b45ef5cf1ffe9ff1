/*
 * Lays out and fills the QuickRep1 loss list, and offers it as a printout that runs without the
 * window. buildLossList must come first: it creates the bands and the two named labels that
 * fillLossList then writes, found by kTitle and kDayAndMaker. The window builds its layout once in
 * its constructor; each printout call builds a fresh PrintJob layout, fills it and binds run()'s
 * rows.
 */
#include "pharmacy/pharmacyloss_reports.h"

#include "common/session.h"
#include "db/database.h"
#include "report/reportkit.h"
#include "screenkit/printjob.h"

#include <QDate>

namespace orbista::pharmacyloss {

using namespace report;

namespace {

const QString kTitle = QStringLiteral("qrl_title");
const QString kDayAndMaker = QStringLiteral("QRLabel10");
// Height in millimetres of the column header and of each detail row.
constexpr double kRowMm = 7;

// Caption, result column and width of each printed column; the widths add up to 277, the table
// width used for the title and the day-and-maker label.
std::vector<TableColumn> lossColumns() {
    return {{QStringLiteral("报损日期"), QStringLiteral("bsdate"), 25},
            {QStringLiteral("药品名称"), QStringLiteral("pinming"), 50},
            {QStringLiteral("单位"), QStringLiteral("danwei"), 15, {}, false, Qt::AlignHCenter},
            {QStringLiteral("规格"), QStringLiteral("guige"), 25},
            {QStringLiteral("报损数量"), QStringLiteral("num"), 20, {}, false, Qt::AlignRight},
            {QStringLiteral("药品大类"), QStringLiteral("ypbigtype"), 30},
            {QStringLiteral("产地"), QStringLiteral("address"), 30},
            {QStringLiteral("批号"), QStringLiteral("ph"), 30, {}, false, Qt::AlignHCenter},
            {QStringLiteral("有效期"), QStringLiteral("ypyxq"), 22, {}, false, Qt::AlignHCenter},
            {QStringLiteral("报损原因"), QStringLiteral("bs_reason"), 30}};
}

}  // namespace

void buildLossList(ReportLayout& r) {
    r.page(PageSize::A4, Orientation::Landscape)
        .margins(10)
        .title(QStringLiteral("药品报损查询明细表"));
    const std::vector<TableColumn> columns = lossColumns();
    Band& title = r.band(BandKind::Title, 18);
    titleLine(title, kTitle, QStringLiteral("药品报损查询明细表"), 2, tableWidth(columns));
    // Right-aligned to the table's edge: with a width of 277 the label starts at 167 and is 110
    // wide, on the line below the title.
    title.label(kDayAndMaker, tableWidth(columns) - 110, 12, 110, kInfoLineHeightMm);
    Band& header = r.band(BandKind::ColumnHeader, kRowMm);
    captionRow(header, columns, 0, 0, kRowMm);
    Band& detail = r.band(BandKind::Detail, kRowMm);
    detailRow(detail, columns, 0, kRowMm);
    // The loss day only, as the grid shows it.
    for (const auto& item : detail.items()) {
        if (item->columnName() == u"bsdate") {
            item->mask(QStringLiteral("yyyy-mm-dd"));
        }
    }
}

void fillLossList(ReportLayout& r, const QString& pharmacyWord) {
    const Session& session = Session::current();
    const QString title =
        session.hospitalName + pharmacyWord + QStringLiteral("药品报损查询明细表");
    r.setCaption(kTitle, title);
    // The same text goes to the title label and to the layout's own title.
    r.title(title);
    r.setCaption(kDayAndMaker, QStringLiteral("日期: ") +
                                   QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
                                   QStringLiteral("     制表人: ") + session.operatorName);
}

QList<Printout> printouts() {
    return {{QStringLiteral("QuickRep1"), filterSpecs(), [](Database& db, const FilterValues& v) {
                 const Filter f = Filter::from(v);
                 auto print = std::make_unique<PrintJob>();
                 buildLossList(print->layout());
                 fillLossList(print->layout(), QStringLiteral("药房"));
                 // An empty result turns the print into a refusal with a message instead of a
                 // blank list.
                 if (print->bind(run(db, f)).isEmpty()) {
                     print->refuse(QStringLiteral("没有符合条件的报损记录"));
                 }
                 return print;
             }}};
}

}  // namespace orbista::pharmacyloss
