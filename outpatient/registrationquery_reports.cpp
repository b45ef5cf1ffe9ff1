/*
 * Lays out the registration sheet as a detail band repeated for each bound registration, and
 * offers it as a printout that runs without the window. Each band has a centred title above three
 * ruled rows of caption and value cells built by ruledRow. The printout refuses the job, with the
 * screen's message, when the filter finds nothing.
 */
#include "outpatient/registrationquery_reports.h"

#include "outpatient/registrationquery_sql.h"
#include "report/reportkit.h"

namespace orbista::registrationquery {

using namespace report;

namespace {

const QString kSheet = QStringLiteral("门诊挂号信息单");

// One ruled cell: a framed caption followed by the framed field.
struct Cell {
    QString caption;
    QString field;
    QString mask{};
};

constexpr double kCaptionMm = 28;
constexpr double kValueMm = 35;
constexpr double kRowMm = 8;
constexpr double kFirstRowMm = 12;

// Each cell is 63 wide (28 caption plus 35 value), so three cells start at 0, 63 and 126 and end
// at 189. A mask is applied only when the cell carries one.
void ruledRow(Band& band, const std::vector<Cell>& cells, double y) {
    double x = 0;
    for (const Cell& c : cells) {
        band.text(c.caption, x, y, kCaptionMm, kRowMm).frame(Side::All).alignCenter();
        ReportItem& value = band.field(c.field, x + kCaptionMm, y, kValueMm, kRowMm);
        value.frame(Side::All).alignCenter();
        if (!c.mask.isEmpty()) {
            value.mask(c.mask);
        }
        x += kCaptionMm + kValueMm;
    }
}

}  // namespace

void buildRegistrationSheets(ReportLayout& r) {
    r.page(PageSize::A4).margins(10).title(kSheet);
    // The band height is 12 + 3×8 + 8 = 44. The title sits from 2 to 10, rows start at 12, 20 and
    // 28 and end at 36, and 8 is left spare.
    Band& sheet = r.band(BandKind::Detail, kFirstRowMm + 3 * kRowMm + 8);
    // The title width is 3×63 = 189, the full width of a three-cell row.
    sheet.text(kSheet, 0, 2, 3 * (kCaptionMm + kValueMm), 8)
        .font(QStringLiteral("宋体"), kReportTitlePoints, true)
        .alignCenter();
    ruledRow(sheet,
             {{QStringLiteral("挂号ID"), QStringLiteral("code")},
              {QStringLiteral("患者姓名"), QStringLiteral("name")},
              {QStringLiteral("挂号医生"), QStringLiteral("indoctor")}},
             kFirstRowMm);
    ruledRow(sheet,
             {{QStringLiteral("看病科室"), QStringLiteral("indepa")},
              {QStringLiteral("挂号类型"), QStringLiteral("ghtype")},
              {QStringLiteral("挂号费用(￥)"), QStringLiteral("price"), kMoneyMask}},
             kFirstRowMm + kRowMm);
    // The last row has two cells, so it ends at 126.
    ruledRow(sheet,
             {{QStringLiteral("挂号日期"), QStringLiteral("indate"), QStringLiteral("yyyy-mm-dd")},
              {QStringLiteral("操作员"), QStringLiteral("recman")}},
             kFirstRowMm + 2 * kRowMm);
}

QList<Printout> printouts() {
    return {{QStringLiteral("QuickRep1"), filterSpecs(), [](Database& db, const FilterValues& v) {
                 auto job = std::make_unique<PrintJob>();
                 buildRegistrationSheets(job->layout());
                 // Binds first and checks the bound rows, so an empty result refuses the job
                 // instead of printing blank sheets.
                 if (job->bind(run(db, Filter::from(v))).isEmpty()) {
                     job->refuse(QStringLiteral("没有符合条件的数据！！"));
                 }
                 return job;
             }}};
}

}  // namespace orbista::registrationquery
