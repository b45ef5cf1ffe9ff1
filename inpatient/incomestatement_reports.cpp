/*
 * Lays out the printed income statement, fills its run-time texts and offers it as a printout and
 * a drill. buildStatement places labels named QRLabel1, QRLabel11, QRLabel7 and QRLabel9, and
 * fillStatement later finds them by those names, so the two must keep the same names. A printout
 * job builds the layout first, then runs the statement, binds its rows, sets the amount masks from
 * @retflag and fills the captions. Printouts and drills both copy the statement's report type into
 * their Filter, since Filter::from leaves it empty.
 */
#include "inpatient/incomestatement_reports.h"

#include "db/database.h"
#include "inpatient/incomestatement_sql.h"
#include "report/reportkit.h"
#include "screenkit/printjob.h"

namespace orbista::incomestatement {

using namespace report;

namespace {

// The five cells keep the proportions 113 : 115 : 112 : 115 : 113 across the page.
const std::vector<TableColumn>& cells() {
    // Static, so the one list serves both the caption row and the detail row; the two amount cells
    // start with the mask "0.00", which setAmountFormat may change.
    static const std::vector<TableColumn> columns{
        {QStringLiteral("项      目"),
         QStringLiteral("bigtype1"),
         37.8,
         {},
         false,
         Qt::AlignHCenter,
         QStringLiteral("bigtype1")},
        {QStringLiteral("金    额"), QStringLiteral("bigfee1"), 38.5, QStringLiteral("0.00"), false,
         Qt::AlignRight, QStringLiteral("bigfee1")},
        {QStringLiteral("项      目"),
         QStringLiteral("bigtype2"),
         37.4,
         {},
         false,
         Qt::AlignHCenter,
         QStringLiteral("bigtype2")},
        {QStringLiteral("金    额"), QStringLiteral("bigfee2"), 38.5, QStringLiteral("0.00"), false,
         Qt::AlignRight, QStringLiteral("bigfee2")},
        {QStringLiteral("备      注"),
         QStringLiteral("memo"),
         37.8,
         {},
         false,
         Qt::AlignHCenter,
         QStringLiteral("memo")}};
    return columns;
}

constexpr double kBodyPoints = 10;  // 13 px

}  // namespace

// The column header is 30 high: title at y 1, the range and date line at 13, and the caption row
// at 21 with height 9, ending at 21 + 9 = 30.
void buildStatement(ReportLayout& r, const Statement& s) {
    r.page(PageSize::A4).margins(10).title(s.reportName);
    Band& header = r.band(BandKind::ColumnHeader, 30);
    header.label(QStringLiteral("QRLabel1"), 0, 1, 190, 9)
        .caption(s.reportName)
        .font(QStringLiteral("宋体"), kReportTitlePoints, true)
        .alignCenter();
    header.label(QStringLiteral("QRLabel11"), 0, 13, 110, 6)
        .font(QStringLiteral("宋体"), kBodyPoints);
    // The range label spans x 0 to 110 and the date label 130 to 190, so "表(2)" fills the gap from
    // 110 to 130.
    if (s.tableTwo) {
        header.text(QStringLiteral("表(2)"), 110, 13, 20, 6)
            .font(QStringLiteral("宋体"), kBodyPoints);
    }
    header.label(QStringLiteral("QRLabel7"), 130, 13, 60, 6)
        .font(QStringLiteral("宋体"), kBodyPoints)
        .alignRight();
    captionRow(header, cells(), 0, 21, 9);
    detailRow(r.band(BandKind::Detail, 8), cells(), 0, 8);
    Band& summary = r.band(BandKind::Summary, 12);
    summary.text(QStringLiteral("会计:"), 10, 3, 20, 6).font(QStringLiteral("宋体"), kBodyPoints);
    summary.label(QStringLiteral("QRLabel9"), 120, 3, 70, 6)
        .font(QStringLiteral("宋体"), kBodyPoints);
}

void fillStatement(ReportLayout& r, const Statement& s, const QString& hospitalName,
                   const QString& operatorName, const QString& fromDay, const QString& toDay,
                   const QDate& printedOn) {
    // Only an equal start and end on a statement with a dayName count as one day: then the title
    // uses dayName and the range line reads "统计时间: " and the day; otherwise it uses reportName and
    // "统计范围: " with both days.
    const bool oneDay = fromDay == toDay && !s.dayName.isEmpty();
    const QString name = oneDay ? s.dayName : s.reportName;
    r.setCaption(QStringLiteral("QRLabel1"), hospitalName + name);
    r.title(hospitalName + name);
    r.setCaption(QStringLiteral("QRLabel11"),
                 oneDay ? QStringLiteral("统计时间: ") + fromDay
                        : QStringLiteral("统计范围: ") + fromDay + QStringLiteral("至") + toDay);
    r.setCaption(
        QStringLiteral("QRLabel7"),
        QStringLiteral("报表时间: ") + printedOn.toString(QStringLiteral("yyyy年MM月dd日")));
    r.setCaption(QStringLiteral("QRLabel9"), QStringLiteral("制表: ") + operatorName);
}

// "1" gives both amount items the mask "0.00", "0" gives them an empty mask, and any other value
// returns before touching them; an item missing from the layout is skipped.
void setAmountFormat(ReportLayout& r, const QString& retflag) {
    QString mask;
    if (retflag == u"1") {
        mask = QStringLiteral("0.00");
    } else if (retflag != u"0") {
        return;  // any other answer leaves the formats as they were
    }
    for (const char* name : {"bigfee1", "bigfee2"}) {
        if (ReportItem* item = r.item(QString::fromLatin1(name))) {
            item->mask(mask);
        }
    }
}

QList<Printout> printouts(const Statement& s) {
    return {{QStringLiteral("QuickRep1"), filterSpecs(), [s](Database& db, const FilterValues& v) {
                 Filter f = Filter::from(v);
                 f.reportType = s.reportType;
                 auto job = std::make_unique<PrintJob>();
                 buildStatement(job->layout(), s);
                 Outcome outcome = run(db, f);
                 // With no rows bound the job is refused with the no-data message, yet it still
                 // gets its masks and captions and is returned.
                 if (job->bind(std::move(outcome.rows)).isEmpty()) {
                     job->refuse(QStringLiteral("没有符合条件的数据!"));
                 }
                 setAmountFormat(job->layout(), outcome.retflag);
                 const PrintContext context = sessionPrintContext(f.startDay, f.endDay);
                 fillStatement(job->layout(), s, context.hospitalName, context.operatorName,
                               f.startDay, f.endDay, QDate::currentDate());
                 return job;
             }}};
}

QList<Drill> drills(const Statement& s) {
    // Copies only the report type, so each lambda holds that small copy instead of the whole
    // statement.
    const auto filterOf = [type = s.reportType](const FilterValues& v) {
        Filter f = Filter::from(v);
        f.reportType = type;
        return f;
    };
    Drill drill{categoryFigure(), filterSpecs(),
                [filterOf](Database& db, const FilterValues& v) {
                    return std::move(run(db, filterOf(v)).rows);
                },
                [filterOf](const FilterValues& v, const QVariantMap& group) {
                    return categoryLines(filterOf(v), group);
                }};
    drill.cells = [](Database&, const FilterValues&) { return cellsOf(); };
    return {drill};
}

}  // namespace orbista::incomestatement
