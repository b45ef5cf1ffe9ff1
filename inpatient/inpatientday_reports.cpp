/*
 * Lays out and fills the inpatient one-day fee list, and offers it as a printout that runs without
 * the window. buildDayList builds a page header with the title, the department caption and the day
 * field over a caption row of nine cells. It then adds a detail row whose amount cell is computed
 * from quantity and price, and fillDayList sets the department caption. printouts() builds the
 * layout, binds the day's fee lines from run(), refuses when nothing matched and fills the
 * department.
 */
#include "inpatient/inpatientday_reports.h"

#include "db/database.h"
#include "inpatient/inpatientday_sql.h"
#include "report/reportkit.h"
#include "screenkit/printjob.h"

namespace orbista::inpatientday {

using namespace report;

namespace {

const QString kTitle = QStringLiteral("住院部一日费用清单");

// The nine cells keep the proportions 114 : 66 : 114 : 74 : 99 : 47 : 61 : 70 : 60.
const std::vector<TableColumn>& cells() {
    // The amount cell names no field, and buildDayList places its quantity-times-price expression
    // over that cell.
    static const std::vector<TableColumn> columns{
        {QStringLiteral("部门"), QStringLiteral("fydepa"), 30.7},
        {QStringLiteral("住院号"), QStringLiteral("code"), 17.8},
        {QStringLiteral("费用发生时间"), QStringLiteral("fydate"), 30.7,
         QStringLiteral("yyyy-mm-dd hh:nn")},
        {QStringLiteral("费用单号"), QStringLiteral("fycode"), 19.9},
        {QStringLiteral("费用大类"), QStringLiteral("fybigtype"), 26.7},
        {QStringLiteral("费用数"), QStringLiteral("fynum"), 12.7, {}, false, Qt::AlignRight},
        {QStringLiteral("费用价格"), QStringLiteral("fyprice"), 16.4, {}, false, Qt::AlignRight},
        {QStringLiteral("费用小计"), {}, 18.9},
        {QStringLiteral("费用状态"),
         QStringLiteral("fystatus"),
         16.2,
         {},
         false,
         Qt::AlignHCenter}};
    return columns;
}

}  // namespace

void buildDayList(ReportLayout& r) {
    r.page(PageSize::A4).margins(10).title(kTitle);
    Band& header = r.band(BandKind::PageHeader, 28);
    header.text(kTitle, 0, 1, 190, 9)
        .font(QStringLiteral("宋体"), kReportTitlePoints, true)
        .alignCenter();
    header.label(QStringLiteral("qrl_depa"), 0, 12, 60, 6);
    // The header's day field shows fydate of the bound row, masked to the date alone.
    header.field(QStringLiteral("fydate"), 80, 12, 40, 6).mask(QStringLiteral("yyyy-mm-dd"));
    captionRow(header, cells(), 0, 20, 8);
    Band& detail = r.band(BandKind::Detail, 7);
    detailRow(detail, cells(), 0, 7);
    // The amount cell: quantity times price, computed as it prints.
    double x = 0;
    // Adds the widths of the cells before the first cell without a field to find the amount cell's
    // left edge: 30.7+17.8+30.7+19.9+26.7+12.7+16.4 = 154.9 mm. Moving that column or giving it a
    // field changes where the loop stops.
    for (const TableColumn& c : cells()) {
        if (c.field.isEmpty()) {
            break;
        }
        x += c.widthMm;
    }
    detail.expression(QStringLiteral("adq_query.fynum  *  adq_query.fyprice"), x, 0, 18.9, 7)
        .name(QStringLiteral("fy_total"))
        .alignRight();
}

void fillDayList(ReportLayout& r, const QString& department) {
    r.setCaption(QStringLiteral("qrl_depa"), department);
}

QList<Printout> printouts() {
    return {{QStringLiteral("QuickRep1"), filterSpecs(), [](Database& db, const FilterValues& v) {
                 const Filter f = Filter::from(v);
                 auto job = std::make_unique<PrintJob>();
                 buildDayList(job->layout());
                 // The job is still returned after refuse, and its department caption is filled
                 // either way.
                 if (job->bind(run(db, f)).isEmpty()) {
                     job->refuse(QStringLiteral("没有满足条件的数据!"));
                 }
                 // A missing department, which means all departments, leaves the caption empty.
                 fillDayList(job->layout(), f.department.value_or(QString()));
                 return job;
             }}};
}

}  // namespace orbista::inpatientday
