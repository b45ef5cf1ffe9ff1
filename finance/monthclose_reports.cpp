/*
 * Lays out and fills the month-end close sheet and offers it as the printout "closeSheet", run
 * without the window. buildCloseSheet sets up the page, bands and columns once. fillCloseSheet
 * then writes the month's title and the verdict captions, so it must come after building. The
 * column field names match the ones sheetRows gives its result set, so the rows bind directly.
 */
#include "finance/monthclose_reports.h"

#include "db/database.h"
#include "db/resultset.h"
#include "finance/monthclose_sql.h"
#include "report/reporterror.h"
#include "report/reportkit.h"
#include "screenkit/printjob.h"

namespace orbista::monthclose {

using namespace report;

namespace {

// Two decimals for each of the three money columns.
const QString kAmountMask = QStringLiteral("0.00");

// Built once and shared by every sheet. The widths 54+46+24+34+24+22+73 give 277, which is A4
// landscape's 297 less the two 10 margins, so the table fills the printable width.
const std::vector<TableColumn>& columns() {
    static const std::vector<TableColumn> list{
        {QStringLiteral("项目"), QStringLiteral("xiangmu"), 54},
        {QStringLiteral("报表甲"), QStringLiteral("leftname"), 46},
        {QStringLiteral("金额"), QStringLiteral("leftamount"), 24, kAmountMask, false,
         Qt::AlignRight},
        {QStringLiteral("报表乙"), QStringLiteral("rightname"), 34},
        {QStringLiteral("金额"), QStringLiteral("rightamount"), 24, kAmountMask, false,
         Qt::AlignRight},
        {QStringLiteral("差额"), QStringLiteral("difference"), 22, kAmountMask, false,
         Qt::AlignRight},
        {QStringLiteral("结论"), QStringLiteral("verdict"), 73}};
    return list;
}

}  // namespace

QString verdictText(int discrepancies) {
    // For example, 3 discrepancies give "3 项差异".
    return discrepancies == 0 ? QStringLiteral("全部一致")
                              : QStringLiteral("%1 项差异").arg(discrepancies);
}

void buildCloseSheet(ReportLayout& r) {
    r.page(PageSize::A4, Orientation::Landscape).margins(10).title(QStringLiteral("月结核对"));
    const double width = tableWidth(columns());
    Band& title = r.band(BandKind::Title, 24);
    // The title caption is only a placeholder until fillCloseSheet writes the month into it.
    titleLine(title, QStringLiteral("closeTitle"), QStringLiteral("月结核对"), 2, width);
    captionRow(title, columns(), 0, 15, 9);
    detailRow(r.band(BandKind::Detail, 8), columns(), 0, 8);
    Band& summary = r.band(BandKind::Summary, 10);
    // The verdict line spans the whole table width under the detail rows; fillCloseSheet sets its
    // text.
    summary.label(QStringLiteral("closeVerdict"), 0, 2, width, kInfoLineHeightMm);
}

void fillCloseSheet(ReportLayout& r, QDate month, int discrepancies) {
    const QString title = titleOf(month);
    // Both the report title and the closeTitle caption carry the month in the form titleOf gives.
    r.title(title);
    r.setCaption(QStringLiteral("closeTitle"), title);
    r.setCaption(QStringLiteral("closeVerdict"),
                 QStringLiteral("核对结论：") + verdictText(discrepancies));
}

QList<FilterSpec> closeValues() {
    return periodFilters() << FilterSpec{QStringLiteral("month"),
                                         QStringLiteral("月份 yyyy-mm；不给时为起始日期所在月")};
}

// A given month wins over the start day; a month that is not "yyyy-mm" gives an invalid date
// through monthOf instead of falling back to the start day.
QDate monthFrom(const FilterValues& values) {
    const QString month = values.value(QStringLiteral("month"));
    if (month.isEmpty()) {
        const QDate start =
            QDate::fromString(values.value(QStringLiteral("start")), QStringLiteral("yyyy-MM-dd"));
        // An unreadable start day also gives an invalid date, which the printout rejects.
        return start.isValid() ? QDate(start.year(), start.month(), 1) : QDate();
    }
    return monthOf(month);
}

QList<Printout> printouts() {
    return {{QStringLiteral("closeSheet"), closeValues(), [](Database& db, const FilterValues& v) {
                 const QDate month = monthFrom(v);
                 if (!month.isValid()) {
                     // Reports the month text; it is empty when the cause was an unreadable start
                     // day.
                     throw ReportError(QStringLiteral("月份须为 yyyy-mm：") +
                                       v.value(QStringLiteral("month")));
                 }
                 // The same closeMonth the window runs, so a printed sheet and the window agree
                 // for the same month.
                 const QList<CloseLine> lines = closeMonth(db, month);
                 auto job = std::make_unique<PrintJob>();
                 buildCloseSheet(job->layout());
                 job->bind(sheetRows(lines));
                 fillCloseSheet(job->layout(), month, discrepancies(lines));
                 return job;
             }}};
}

}  // namespace orbista::monthclose
